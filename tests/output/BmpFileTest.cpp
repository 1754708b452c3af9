// Reading bitmap files for the forms: pixel order and colours of the layouts the
// logo files come in, refusal of what is not a readable bitmap, and drawing a file
// through a form.
#include "output/BmpFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "../ScratchFolder.h"
#include "LayoutSheetFixture.h"

namespace koltra {
namespace {

// Appends `value` as `size` bytes, least significant first, the byte order of BMP headers; 40 with
// size 4 gives 0x28, 0, 0, 0.
void PutLe(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A BMP file of `bits` per pixel; `rows` are the file's rows as stored, already padded.
std::string Bmp(int width, int height, int bits, const std::vector<std::uint32_t>& palette,
                const std::string& rows) {
  std::string header;
  // Pixel data starts after the 14-byte file header, the 40-byte info header and 4 bytes per
  // palette entry; two entries give 62.
  const std::uint32_t dataOffset = 14 + 40 + 4 * static_cast<std::uint32_t>(palette.size());
  header += "BM";
  PutLe(header, dataOffset + static_cast<std::uint32_t>(rows.size()), 4);
  PutLe(header, 0, 4);
  PutLe(header, dataOffset, 4);
  PutLe(header, 40, 4);
  PutLe(header, static_cast<std::uint32_t>(width), 4);
  // A negative height keeps its two's-complement bytes through the cast, which BMP readers take as
  // top-down rows.
  PutLe(header, static_cast<std::uint32_t>(height), 4);
  PutLe(header, 1, 2);
  PutLe(header, static_cast<std::uint32_t>(bits), 2);
  // Compression 0 (none) sits at byte 30, the offset the refusal test overwrites.
  PutLe(header, 0, 4);
  PutLe(header, static_cast<std::uint32_t>(rows.size()), 4);
  PutLe(header, 2835, 4);
  PutLe(header, 2835, 4);
  PutLe(header, static_cast<std::uint32_t>(palette.size()), 4);
  PutLe(header, 0, 4);
  for (std::uint32_t bgr : palette) PutLe(header, bgr, 4);
  return header + rows;
}

// Copies the bytes into ints so a failing comparison prints numbers instead of characters.
std::vector<int> Pixels(const CanvasBitmap& bitmap) {
  return std::vector<int>(bitmap.Rgb.begin(), bitmap.Rgb.end());
}

// Each case's expected pixels are RGB triples, top row first, whatever the file's row order or
// depth.
TEST(BmpFileTest, DecodesTheCommonLayoutsTopRowFirst) {
  struct Case {
    std::string name;
    std::string file;
    std::vector<int> rgb;  // top row first
  };
  // 24 bits, bottom-up: the file's first row (blue, green) is the picture's bottom.
  const std::string rows24 = std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00", 8) +
                             std::string("\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 8);
  // 8 bits with a palette of black and a grey; 1 bit with black and white.
  const std::string rows8 = std::string("\x01\x00\x00\x00", 4);
  // 0x80 sets the first pixel's bit only, so the row reads white then black; three zero bytes pad
  // the row to four.
  const std::string rows1 = std::string("\x80\x00\x00\x00", 4);
  // Stored BGRx, so the bytes 01 02 03 decode to RGB 3, 2, 1.
  std::string topDown = Bmp(1, -2, 32, {}, std::string("\x01\x02\x03\x00\x04\x05\x06\x00", 8));
  const std::vector<Case> cases = {
      {"24 bits", Bmp(2, 2, 24, {}, rows24), {255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 255, 0}},
      {"8 bits", Bmp(2, 1, 8, {0x000000, 0x808080}, rows8), {128, 128, 128, 0, 0, 0}},
      {"1 bit", Bmp(2, 1, 1, {0x000000, 0xFFFFFF}, rows1), {255, 255, 255, 0, 0, 0}},
      {"32 bits top-down", topDown, {3, 2, 1, 6, 5, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasBitmap bitmap;
    ASSERT_TRUE(DecodeBmp(c.file, bitmap));
    EXPECT_TRUE(bitmap.IsValid());
    EXPECT_EQ(Pixels(bitmap), c.rgb);
  }
}

TEST(BmpFileTest, RefusesWhatItCannotRead) {
  const std::string good = Bmp(2, 1, 8, {0x000000, 0x808080}, std::string("\x01\x00\x00\x00", 4));
  std::string compressed = good;
  // Byte 30 is the info header's compression field (14 + 4 + 4 + 4 + 2 + 2).
  compressed[30] = 1;  // RLE8
  // A one-entry palette, so pixel index 5 has no colour.
  std::string badIndex = Bmp(2, 1, 8, {0x000000}, std::string("\x05\x00\x00\x00", 4));
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"not a bitmap", std::string(100, 'x')},
      {"cut short", good.substr(0, good.size() - 2)},
      {"compressed", compressed},
      {"index past the palette", badIndex},
      {"zero width", Bmp(0, 1, 24, {}, "")},
      {"huge", Bmp(100000, 100000, 24, {}, "")},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    CanvasBitmap bitmap;
    // A refused file must also leave the bitmap invalid, not half filled.
    EXPECT_FALSE(DecodeBmp(bytes, bitmap));
    EXPECT_FALSE(bitmap.IsValid());
  }
}

class DrawBitmapFileTest : public PrintFormFixture {
 protected:
  // An empty path means the scratch folder could not be made, and every write below would be
  // meaningless.
  void SetUp() override { ASSERT_FALSE(folder.empty()); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    return scratch.Write(name, bytes);
  }
  // Declared before `folder`, so it is constructed first and `Path()` is ready when `folder` is
  // initialised.
  test::ScratchFolder scratch;
  const std::filesystem::path folder = scratch.Path();
};

TEST_F(DrawBitmapFileTest, MissingFilesDrawNothingAndUnreadableOnesFail) {
  StartPaper();
  const PrintRect rect{100, -100, 300, -200};
  // An absent file or empty path counts as success with nothing drawn; only a file that exists but
  // cannot be decoded fails.
  EXPECT_TRUE(form->DrawBitmapFile(rect, (folder / "missing.bmp").string(), true));
  EXPECT_TRUE(form->DrawBitmapFile(rect, "", true));
  EXPECT_FALSE(form->DrawBitmapFile(rect, Write("broken.bmp", "BMnonsense"), true));
  EXPECT_TRUE(canvas.CallsOf(RecordedKind::Bitmap).empty());

  const std::string logo =
      Write("logo.bmp", Bmp(2, 1, 8, {0, 0x808080}, std::string("\x01\x00\x00\x00", 4)));
  EXPECT_TRUE(form->DrawBitmapFile(rect, logo, true));
  const std::vector<RecordedCall> drawn = canvas.CallsOf(RecordedKind::Bitmap);
  ASSERT_EQ(drawn.size(), 1u);
  // The recorded call holds the rect's left-top corner followed by its width and height: 300 − 100
  // = 200 and −100 − (−200) = 100.
  EXPECT_EQ(std::make_tuple(drawn[0].X1, drawn[0].Y1, drawn[0].X2, drawn[0].Y2),
            std::make_tuple(100, -100, 200, 100));
  EXPECT_EQ(std::make_pair(drawn[0].BitmapWidth, drawn[0].BitmapHeight), std::make_pair(2, 1));
}

}  // namespace
}  // namespace koltra
