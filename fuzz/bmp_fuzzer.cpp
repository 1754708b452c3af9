// libFuzzer: the Windows bitmap reader (company logo and other pictures of the forms).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "output/BmpFile.h"
#include "output/Canvas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  koltra::CanvasBitmap bitmap;
  koltra::DecodeBmp(std::string_view(reinterpret_cast<const char*>(data), size), bitmap);
  return 0;
}
