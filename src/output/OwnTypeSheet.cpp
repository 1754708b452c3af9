// The definition sheet of an own shape.
#include "output/OwnTypeSheet.h"

#include "output/Canvas.h"
#include "output/PrintTarget.h"
#include "output/SheetLayouts.h"
#include "shapes/OwnTypeBuilder.h"
#include "shapes/OwnTypeList.h"

namespace koltra {

namespace {

constexpr int kLeft = 250;         // 25 mm from the left edge
constexpr int kLineSpacing = 140;  // per cent of the text height
constexpr int kHeadingGap = 2;     // empty lines under the heading

}  // namespace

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
  return true;
}

}  // namespace koltra
