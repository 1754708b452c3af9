// A print form drawing on a recording canvas, set up as a sheet without the date
// stamp, and the canvas cleared of the product tag; shared by the print tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Settings.h"
#include "output/LayoutSheet.h"
#include "output/PrintTarget.h"
#include "output/RecordingCanvas.h"

namespace koltra {

// Settings with the stamp off and the given relative sizes and angle sign.
inline SettingValues PrintSettings(double fontRelSize = 1.0, double fontRelSizePdf = 1.0,
                                   int printAngleSign = -1) {
  SettingValues settings;
  settings.PrintCurrentDate = false;
  settings.FontRelSize = fontRelSize;
  settings.FontRelSize_PDF = fontRelSizePdf;
  settings.PrintAngleSign = printAngleSign;
  return settings;
}

class PrintFormFixture : public ::testing::Test {
 protected:
  void Start(PrintTarget target, bool frameMode = true) {
    form = std::make_unique<LayoutSheet>(std::move(target));
    form->SetupCanvas(0, 0, 0, 0, frameMode, canvas);
    canvas.Clear();
  }
  void StartPaper(bool frameMode = true) { Start(PrintTarget::Paper(PrintSettings()), frameMode); }

  std::vector<RecordedCall> Texts() const { return canvas.CallsOf(RecordedKind::Text); }
  std::vector<RecordedCall> Lines() const { return canvas.CallsOf(RecordedKind::Line); }
  // The one text drawn; fails the test when there is not exactly one.
  RecordedCall OnlyText() const {
    const std::vector<RecordedCall> texts = Texts();
    EXPECT_EQ(texts.size(), 1u);
    return texts.empty() ? RecordedCall{} : texts.front();
  }

  RecordingCanvas canvas;
  std::unique_ptr<LayoutSheet> form;
};

}  // namespace koltra
