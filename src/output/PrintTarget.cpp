// The paper and PDF target profiles.
#include "output/PrintTarget.h"

#include <cmath>

#include "core/Settings.h"

namespace koltra {
namespace {

// The PDF writer's font sizes for the sizes of the paper forms: headings 26 → 8,
// rows and values 38 → 12, labels 20 → 7, the upright summary label 60 → 20,
// titles 65 → 22, product tag and date stamp 30 → 8.
const std::vector<std::pair<int, int>> kPdfFontSizes = {{26, 8},  {38, 12}, {20, 7},
                                                        {60, 20}, {65, 22}, {30, 8}};

void CopyPrintSettings(const SettingValues& settings, PrintTarget& target) {
  target.PrintTopMargin = settings.PrintTopMargin;
  target.PrintCurrentDate = settings.PrintCurrentDate;
  target.KLogoFileName = settings.KLogoFileName;
}

}  // namespace

PrintTarget PrintTarget::Paper(const SettingValues& settings) {
  PrintTarget target;
  target.Kind = PrintTargetKind::Paper;
  target.FontRelSize = settings.FontRelSize;
  // The stored sign multiplied the printer font's orientation, which ran clockwise
  // as seen on the page: -1 (the start value, "not turned") reads upwards.
  target.AngleSign = settings.PrintAngleSign >= 0 ? -1 : 1;
  CopyPrintSettings(settings, target);
  return target;
}

PrintTarget PrintTarget::Pdf(const SettingValues& settings) {
  PrintTarget target;
  target.Kind = PrintTargetKind::Pdf;
  target.FontRelSize = settings.FontRelSize_PDF;
  target.FontSizeMap = kPdfFontSizes;
  target.UnitsPerFontSize = 2.54;
  target.TextMargin = 10;
  target.UpwardCentreWidths = 1;
  target.AngleSign = 1;  // the writer's angle: degrees, counter-clockwise, no sign
  target.TextInPenColor = true;
  target.AlwaysStretchBitmaps = true;
  target.PageColumnShift = 5;
  target.IndentedColumnShift = 4;
  target.VerticalHeadingAlign = "PUC*";
  CopyPrintSettings(settings, target);
  return target;
}

int PrintTarget::MappedFontSize(int fontSize) const {
  for (const auto& [paper, mapped] : FontSizeMap) {
    if (paper == fontSize) return mapped;
  }
  return fontSize;
}

int PrintTarget::FontHeight(int fontSize) const {
  double height = std::nearbyint(MappedFontSize(fontSize) * FontRelSize * UnitsPerFontSize);
  if (!std::isfinite(height) || height < 0.0) return 0;
  if (height > 100000.0) return 100000;
  return static_cast<int>(height);
}

}  // namespace koltra
