// The spar support from the side (both bars, their measures and the bending angle) and
// from the end (the two bars leaning on each other at the weld angle, the height).
#include "output/SparSupportPicture.h"

#include <string>

#include "core/Concat.h"
#include "output/SketchFrame.h"

namespace koltra {
namespace {

// The picture's own units. Both views stand on one floor; the bars' tops lie on one
// ridge, seen from the side as one line and from the end as two bars in section.
constexpr int kWidth = 1230;
constexpr int kHeight = 480;
constexpr double kFloor = 20;
constexpr double kFoot = 50;  // the plugs lift the legs off the floor
constexpr double kRidge = 310;
constexpr double kSlope = 150;  // how far a leg reaches out between ridge and foot
constexpr double kBar = 8;      // pen of a bar
constexpr double kPlug = 12;    // half a plug's width

// From the side: bar 1 from the start of L to S2 before its end, bar 2 from S1 after
// the start to the end.
constexpr double kStart = 190;
constexpr double kEnd = 630;
constexpr double kS1 = 80;
constexpr double kS2 = 80;
// From the end: the ridge above the middle of the two feet.
constexpr double kApex = 1000;

constexpr CanvasColor kSecondBar{0, 80, 170};
constexpr CanvasColor kPlugColour{160, 160, 160};
constexpr CanvasColor kGuide{150, 150, 150};

void Plug(SketchFrame& frame, double x) {
  frame.SetPen(0);
  frame.SetFill(kPlugColour);
  frame.Rectangle({x - kPlug, kFoot}, {x + kPlug, kFloor});
  frame.SetNoFill();
}

// One E-shaped bar from the side: its top from `from` to `to` on the ridge and the two
// legs down and out to their plugs.
void SideBar(SketchFrame& frame, double from, double to, CanvasColor colour) {
  frame.SetPen(kBar, colour);
  frame.Polyline({{from - kSlope, kFoot}, {from, kRidge}, {to, kRidge}, {to + kSlope, kFoot}});
  Plug(frame, from - kSlope);
  Plug(frame, to + kSlope);
}

std::string AngleText(const char* letter, int degrees) {
  return Concat({letter, " = ", std::to_string(degrees), "°"});
}

void DrawSide(SketchFrame& frame, int bendAngle) {
  frame.SetPen(0);
  frame.Line({0, kFloor}, {kEnd + kSlope + 20, kFloor});
  SideBar(frame, kStart, kEnd - kS2, kCanvasBlack);
  SideBar(frame, kStart + kS1, kEnd, kSecondBar);

  frame.SetPen(0, kGuide);
  for (double x : {kStart, kEnd}) frame.Line({x, kRidge + 12}, {x, 435});
  for (double x : {kStart + kS1, kEnd - kS2}) frame.Line({x, kRidge + 12}, {x, 370});
  frame.Measure({kStart, 360}, {kStart + kS1, 360}, "S1");
  frame.Measure({kEnd - kS2, 360}, {kEnd, 360}, "S2");
  frame.Measure({kStart, 425}, {kEnd, 425}, "L");
  // E along the outside of bar 1's first leg.
  frame.Measure({kStart - kSlope - 35, kFoot + 20}, {kStart - 35, kRidge + 20}, "E");

  // β between bar 1's top and its second leg.
  const double corner = kEnd - kS2;
  frame.SetPen(0);
  frame.Arc({corner, kRidge}, 45, 180, 300);
  frame.Label({corner - 95, kRidge - 75}, AngleText("β", bendAngle));
}

void DrawEnd(SketchFrame& frame, int weldAngle) {
  constexpr double kTop = kRidge + 18;
  frame.SetPen(0);
  frame.Line({kApex - kSlope - 40, kFloor}, {kApex + kSlope + 40, kFloor});
  frame.SetPen(kBar);
  frame.Line({kApex, kRidge}, {kApex - kSlope, kFoot});
  frame.SetPen(kBar, kSecondBar);
  frame.Line({kApex, kRidge}, {kApex + kSlope, kFoot});
  Plug(frame, kApex - kSlope);
  Plug(frame, kApex + kSlope);
  // The two tops in section, welded side by side on the ridge.
  frame.SetPen(2);
  frame.Ellipse({kApex - 11, kRidge + 7}, 11, 11);
  frame.SetPen(2, kSecondBar);
  frame.Ellipse({kApex + 11, kRidge + 7}, 11, 11);

  frame.SetPen(0);
  frame.Arc({kApex, kRidge}, 70, 240, 300);
  frame.Label({kApex, 130}, AngleText("w", weldAngle));
  frame.SetPen(0, kGuide);
  frame.Line({kApex + 25, kTop}, {kApex + kSlope + 80, kTop});
  frame.Measure({kApex + kSlope + 70, kFloor}, {kApex + kSlope + 70, kTop}, "H");
}

}  // namespace

void DrawSparSupportPicture(Canvas& canvas, int width, int height, int bendAngle, int weldAngle) {
  SketchFrame frame(canvas, width, height, kWidth, kHeight);
  if (!frame.Fits()) return;
  DrawSide(frame, bendAngle);
  DrawEnd(frame, weldAngle);
}

}  // namespace koltra
