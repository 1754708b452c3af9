// Reading Windows bitmap files (the company logo and other pictures of the forms)
// into canvas bitmaps: uncompressed 1, 4, 8, 24 and 32 bits per pixel.
#pragma once

#include <string>
#include <string_view>

#include "output/Canvas.h"

namespace koltra {

// Decodes the bytes of a ".bmp" file; false (and `bitmap` untouched) when they are
// not a bitmap this reader knows.
bool DecodeBmp(std::string_view bytes, CanvasBitmap& bitmap);
// Reads and decodes the file at `path` (UTF-8).
bool LoadBmpFile(const std::string& path, CanvasBitmap& bitmap);

}  // namespace koltra
