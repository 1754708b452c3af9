// Windows bitmap decoding.
#include "output/BmpFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace koltra {
namespace {

// Reads `size` bytes at `at` as little-endian, highest byte first: 36 00 00 00 gives 54. There is
// no bounds check; every header field DecodeBmp reads ends within the 54 bytes it checks for
// first.
std::uint32_t Le(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

// Pictures larger than this are refused rather than allocated.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;

}  // namespace

bool DecodeBmp(std::string_view bytes, CanvasBitmap& bitmap) {
  // 54 bytes are the 14-byte file header plus a 40-byte info header.
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const std::uint32_t dataOffset = Le(bytes, 10, 4);
  const std::uint32_t headerSize = Le(bytes, 14, 4);
  // The palette starts right after the info header, so the header must be at least 40 bytes and
  // lie within the file.
  if (headerSize < 40 || 14ULL + headerSize > bytes.size()) return false;
  const long long width = static_cast<std::int32_t>(Le(bytes, 18, 4));
  // Read as signed: a positive height stores rows bottom-up, a negative one top-down.
  const long long signedHeight = static_cast<std::int32_t>(Le(bytes, 22, 4));
  const int bits = static_cast<int>(Le(bytes, 28, 2));
  const std::uint32_t compression = Le(bytes, 30, 4);
  std::uint32_t paletteSize = Le(bytes, 46, 4);
  const bool bottomUp = signedHeight > 0;
  const long long height = bottomUp ? signedHeight : -signedHeight;
  // Both sides are below 2^31, so the product cannot overflow long long before being checked
  // against the limit.
  if (width <= 0 || height <= 0 || width * height > kMaxPixels) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  // Uncompressed only; BI_BITFIELDS at 32 bits is taken as the usual BGRA layout.
  if (compression != 0 && !(compression == 3 && bits == 32)) return false;

  const std::size_t paletteAt = 14 + headerSize;
  // A palette count of 0 means the full 2^bits entries.
  if (bits <= 8 && paletteSize == 0) paletteSize = 1u << bits;
  if (bits <= 8 && (paletteSize > 256 || paletteAt + 4ULL * paletteSize > bytes.size()))
    return false;
  // Rows are padded to 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes, 9 of
  // pixels and 3 of padding.
  const std::size_t stride = static_cast<std::size_t>((width * bits + 31) / 32 * 4);
  // dataOffset is checked first, so the subtraction cannot wrap.
  if (dataOffset > bytes.size() ||
      stride * static_cast<std::size_t>(height) > bytes.size() - dataOffset) {
    return false;
  }

  CanvasBitmap decoded;
  decoded.Width = static_cast<int>(width);
  decoded.Height = static_cast<int>(height);
  decoded.Rgb.resize(static_cast<std::size_t>(width * height * 3));
  for (long long row = 0; row < height; ++row) {
    const long long fileRow = bottomUp ? height - 1 - row : row;
    const std::size_t rowAt = dataOffset + stride * static_cast<std::size_t>(fileRow);
    for (long long col = 0; col < width; ++col) {
      std::uint8_t r, g, b;
      if (bits >= 24) {
        // At 32 bits the fourth byte of each pixel is skipped.
        const std::size_t at = rowAt + static_cast<std::size_t>(col * (bits / 8));
        b = static_cast<std::uint8_t>(bytes[at]);
        g = static_cast<std::uint8_t>(bytes[at + 1]);
        r = static_cast<std::uint8_t>(bytes[at + 2]);
      } else {
        const long long bitAt = col * bits;
        const auto byte =
            static_cast<unsigned char>(bytes[rowAt + static_cast<std::size_t>(bitAt / 8)]);
        // Pixels are packed from the high bits: at 4 bits, column 0 has shift 4 (high nibble) and
        // column 1 has shift 0.
        const unsigned shift = static_cast<unsigned>(8 - bits - bitAt % 8);
        const unsigned index = (byte >> shift) & ((1u << bits) - 1);
        // An index past the palette rejects the whole picture.
        if (index >= paletteSize) return false;
        const std::size_t entry = paletteAt + 4 * index;
        b = static_cast<std::uint8_t>(bytes[entry]);
        g = static_cast<std::uint8_t>(bytes[entry + 1]);
        r = static_cast<std::uint8_t>(bytes[entry + 2]);
      }
      // The output is RGB, three bytes per pixel, top row first.
      std::uint8_t* pixel = &decoded.Rgb[static_cast<std::size_t>((row * width + col) * 3)];
      pixel[0] = r;
      pixel[1] = g;
      pixel[2] = b;
    }
  }
  // The caller's bitmap changes only after a full decode; on any false it keeps its old contents.
  bitmap = std::move(decoded);
  return true;
}

bool LoadBmpFile(const std::string& path, CanvasBitmap& bitmap) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  if (!in) return false;
  // The whole file is read into memory, and DecodeBmp's size checks reject one that is too short.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodeBmp(bytes, bitmap);
}

}  // namespace koltra
