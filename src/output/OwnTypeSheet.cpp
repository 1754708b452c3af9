// The definition sheet of an own shape.
#include "output/OwnTypeSheet.h"

#include "output/Canvas.h"
#include "output/OwnTypePicture.h"
#include "output/PrintTarget.h"
#include "output/SheetLayouts.h"
#include "shapes/OwnTypeBuilder.h"
#include "shapes/OwnTypeList.h"

namespace koltra {

namespace {

constexpr int kLeft = 250;         // 25 mm from the left edge
constexpr int kLineSpacing = 140;  // per cent of the text height
constexpr int kHeadingGap = 2;     // empty lines under the heading
// The picture stands right of the item lines, 110 × 130 mm.
constexpr int kPictureLeft = 1100;
constexpr int kPictureWidth = 1700;
constexpr int kPictureHeight = 1300;
constexpr int kPictureBelowTop = 100;
constexpr int kPicturePen = 5;  // 0.5 mm

}  // namespace

PrintRect OwnTypePictureArea(const PrintTarget& target) {
  const int top = target.PrintTopMargin - kPictureBelowTop;
  return {kPictureLeft, top, kPictureLeft + kPictureWidth, top - kPictureHeight};
}

bool PrintOwnTypeSheet(const OwnType& type, const std::vector<std::string>& headingLines,
                       Canvas& canvas, const PrintTarget& target) {
  CanvasFont font = canvas.Font();
  font.Name = "Arial";
  font.Height = target.FontHeight(sheet::kValueFont);
  font.Angle = 0;
  canvas.SetFont(font);
  const int step = font.Height * kLineSpacing / 100;
  int y = target.PrintTopMargin;
  for (const std::string& line : headingLines) {
    canvas.TextOut(kLeft, y, line);
    y -= step;
  }
  y -= step * kHeadingGap;
  canvas.TextOut(kLeft, y, "Typ " + type.Name);
  y -= step;
  for (const std::string& line : OwnTypeBuilder::LinesOf(type)) {
    canvas.TextOut(kLeft + step, y, line);
    y -= step;
  }
  OwnTypePicture::Draw(canvas, OwnTypePictureArea(target), type.Items, font.Height, kPicturePen);
  return true;
}

}  // namespace koltra
