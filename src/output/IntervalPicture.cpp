// The interval modes drawn as standing bars on one base line, grouped by brackets.
#include "output/IntervalPicture.h"

#include <string>

#include "output/SketchFrame.h"

namespace koltra {
namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 270;
constexpr double kBase = 70;      // where the bars stand
constexpr double kFirst = 60;     // the first bar's length
constexpr double kBarStep = 9;    // one step of Diff/Stång
constexpr double kPitch = 20;     // between the bars of a group
constexpr double kGroupGap = 50;  // between the last bar of a group and the next group's first
constexpr double kLeft = 40;
constexpr double kBar = 5;

constexpr CanvasColor kBarColour{0, 80, 170};

double BarX(int bar) {
  const int group = bar / kIntervalPicturePerGroup;
  const int inGroup = bar % kIntervalPicturePerGroup;
  return kLeft + group * ((kIntervalPicturePerGroup - 1) * kPitch + kGroupGap) + inGroup * kPitch;
}

}  // namespace

int IntervalPictureStep(IntervalMode mode, int bar) {
  return mode == IntervalMode::PerBar ? bar : bar / kIntervalPicturePerGroup;
}

void DrawIntervalPicture(Canvas& canvas, int width, int height, IntervalMode mode) {
  SketchFrame frame(canvas, width, height, kWidth, kHeight);
  if (!frame.Fits()) return;
  // A step of Diff/Grupp is a group's worth of Diff/Stång steps: both climb alike.
  const double step = mode == IntervalMode::PerBar ? kBarStep : kBarStep * kIntervalPicturePerGroup;
  constexpr int kBars = kIntervalPictureGroups * kIntervalPicturePerGroup;
  frame.SetPen(kBar, kBarColour);
  for (int bar = 0; bar < kBars; ++bar) {
    const double x = BarX(bar);
    frame.Line({x, kBase}, {x, kBase + kFirst + step * IntervalPictureStep(mode, bar)});
  }
  frame.SetPen(0);
  frame.Line({kLeft - 25, kBase}, {BarX(kBars - 1) + 25, kBase});
  // A bracket under each group, numbered.
  for (int group = 0; group < kIntervalPictureGroups; ++group) {
    const double from = BarX(group * kIntervalPicturePerGroup) - 6;
    const double to = BarX((group + 1) * kIntervalPicturePerGroup - 1) + 6;
    frame.Polyline({{from, kBase - 12}, {from, kBase - 22}, {to, kBase - 22}, {to, kBase - 12}});
    frame.Label({(from + to) / 2, kBase - 45}, std::to_string(group + 1));
  }
}

}  // namespace koltra
