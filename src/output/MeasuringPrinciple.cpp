// The measuring principle drawn with lines and letters on a grid of ten units a pixel.
#include "output/MeasuringPrinciple.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "output/Canvas.h"

namespace koltra {
namespace {

// Units a pixel: fine enough for the bends, whatever the box the picture lands in.
constexpr int kUnitsPerPixel = 10;
constexpr int kCaptionHeight = 160;
constexpr int kLetterHeight = 200;
constexpr int kBarPen = 20;
constexpr int kTick = 40;       // half length of the ticks at dimension ends
constexpr int kLetterGap = 40;  // free room around a letter that breaks a dimension line

// The bar of the first figure: the first leg lies along y, the second along x.
constexpr int kBarWidth = 60;  // the diameter, drawn thick enough to show its faces
constexpr int kRadius = 140;   // the inner bending radius
constexpr int kLegAStart = 420;
constexpr int kOuterA = -880;  // the outer face of leg a
constexpr int kOuterB = 1900;  // the outer face of leg b
constexpr int kLegBTop = -260;
constexpr int kDimensionA = -1060;
constexpr int kDimensionB = 2080;

// The second figure: leg c along y, then a bend of kAngle degrees.
constexpr int kLegCStart = 2600;
constexpr int kCornerX = 3900;  // where the outer faces meet
constexpr int kLegD = 650;
constexpr double kAngle = 45.0;
constexpr int kAngleArc = 300;

constexpr double kDegree = std::numbers::pi / 180.0;

int Round(double value) {
  return static_cast<int>(std::lround(value));
}

void UsePen(Canvas& canvas, int width, CanvasPenStyle style) {
  canvas.SetPen(CanvasPen{width, kCanvasBlack, style});
}

// A letter centred on (x, y).
void Letter(Canvas& canvas, int x, int y, std::string_view text) {
  canvas.TextOut(x - canvas.TextWidth(text) / 2, y + canvas.TextHeight(text) / 2, text);
}

void Arc(Canvas& canvas, double cx, double cy, double radius, double from, double to) {
  constexpr int kSteps = 12;
  for (int k = 0; k < kSteps; ++k) {
    const double a0 = (from + (to - from) * k / kSteps) * kDegree;
    const double a1 = (from + (to - from) * (k + 1) / kSteps) * kDegree;
    canvas.Line(Round(cx + radius * std::cos(a0)), Round(cy + radius * std::sin(a0)),
                Round(cx + radius * std::cos(a1)), Round(cy + radius * std::sin(a1)));
  }
}

// A horizontal dimension from x1 to x2 at height y, broken by its letter.
void HorizontalDimension(Canvas& canvas, int x1, int x2, int y, std::string_view letter) {
  UsePen(canvas, 0, CanvasPenStyle::Solid);
  const int middle = (x1 + x2) / 2;
  const int half = canvas.TextWidth(letter) / 2 + kLetterGap;
  canvas.Line(x1, y, middle - half, y);
  canvas.Line(middle + half, y, x2, y);
  for (int x : {x1, x2}) canvas.Line(x - kTick, y - kTick, x + kTick, y + kTick);
  Letter(canvas, middle, y, letter);
}

// A vertical dimension from y1 to y2 at x, broken by its letter.
void VerticalDimension(Canvas& canvas, int y1, int y2, int x, std::string_view letter) {
  UsePen(canvas, 0, CanvasPenStyle::Solid);
  const int middle = (y1 + y2) / 2;
  const int half = canvas.TextHeight(letter) / 2 + kLetterGap;
  canvas.Line(x, y1, x, middle - half);
  canvas.Line(x, middle + half, x, y2);
  for (int y : {y1, y2}) canvas.Line(x - kTick, y - kTick, x + kTick, y + kTick);
  Letter(canvas, x, middle, letter);
}

// A bar bent 90°: a and b to the outer faces, R inside the bend, Ø across the bar.
void DrawRightAngle(Canvas& canvas) {
  const int innerA = kOuterA + kBarWidth;
  const int innerB = kOuterB - kBarWidth;
  const int centreX = innerB - kRadius;
  const int centreY = innerA + kRadius;

  UsePen(canvas, kBarPen, CanvasPenStyle::Solid);
  canvas.Line(kLegAStart, kOuterA, centreX, kOuterA);
  canvas.Line(kLegAStart, innerA, centreX, innerA);
  canvas.Line(kLegAStart, kOuterA, kLegAStart, innerA);
  canvas.Line(kOuterB, centreY, kOuterB, kLegBTop);
  canvas.Line(innerB, centreY, innerB, kLegBTop);
  canvas.Line(innerB, kLegBTop, kOuterB, kLegBTop);
  Arc(canvas, centreX, centreY, kRadius, -90.0, 0.0);
  Arc(canvas, centreX, centreY, kRadius + kBarWidth, -90.0, 0.0);

  // The outer faces run on to the corner the measures are taken to.
  UsePen(canvas, 0, CanvasPenStyle::Dash);
  canvas.Line(centreX, kOuterA, kDimensionB + kTick, kOuterA);
  canvas.Line(kOuterB, centreY, kOuterB, kDimensionA - kTick);
  UsePen(canvas, 0, CanvasPenStyle::Solid);
  canvas.Line(kLegAStart, kOuterA, kLegAStart, kDimensionA - kTick);
  canvas.Line(kOuterB, kLegBTop, kDimensionB + kTick, kLegBTop);
  HorizontalDimension(canvas, kLegAStart, kOuterB, kDimensionA, "a");
  VerticalDimension(canvas, kOuterA, kLegBTop, kDimensionB, "b");

  // R from the bend's centre to the inner face; Ø beside the bar's end.
  const double toFace = kRadius * std::cos(45.0 * kDegree);
  canvas.Line(centreX, centreY, Round(centreX + toFace), Round(centreY - toFace));
  Letter(canvas, centreX - kLetterHeight / 2, centreY + kLetterHeight / 2, "R");
  Letter(canvas, kLegAStart - kLetterHeight / 2 - kLetterGap, kOuterA + kBarWidth / 2, "Ø");
}

// A bar with an oblique bend: c to where the outer faces meet, v the bending angle.
void DrawObliqueBend(Canvas& canvas) {
  const int innerC = kOuterA + kBarWidth;
  const double cosA = std::cos(kAngle * kDegree);
  const double sinA = std::sin(kAngle * kDegree);
  // The inner face of the second leg lies a bar width from its outer face.
  const double shiftX = -kBarWidth * sinA;
  const double shiftY = kBarWidth * cosA;
  const double innerCornerX = kCornerX + shiftX + (innerC - (kOuterA + shiftY)) * cosA / sinA;
  const int endX = Round(kCornerX + kLegD * cosA);
  const int endY = Round(kOuterA + kLegD * sinA);

  UsePen(canvas, kBarPen, CanvasPenStyle::Solid);
  canvas.Line(kLegCStart, kOuterA, kCornerX, kOuterA);
  canvas.Line(kLegCStart, innerC, Round(innerCornerX), innerC);
  canvas.Line(kLegCStart, kOuterA, kLegCStart, innerC);
  canvas.Line(kCornerX, kOuterA, endX, endY);
  canvas.Line(Round(innerCornerX), innerC, Round(endX + shiftX), Round(endY + shiftY));
  canvas.Line(endX, endY, Round(endX + shiftX), Round(endY + shiftY));

  // The first leg's line runs on; the angle is turned from it to the second leg.
  UsePen(canvas, 0, CanvasPenStyle::Dash);
  canvas.Line(kCornerX, kOuterA, kCornerX + kLegD, kOuterA);
  UsePen(canvas, 0, CanvasPenStyle::Solid);
  Arc(canvas, kCornerX, kOuterA, kAngleArc, 0.0, kAngle);
  const double letterAt = kAngleArc + kLetterHeight / 2.0 + kLetterGap;
  Letter(canvas, Round(kCornerX + letterAt * std::cos(kAngle / 2 * kDegree)),
         Round(kOuterA + letterAt * std::sin(kAngle / 2 * kDegree)), "v");

  for (int x : {kLegCStart, kCornerX}) canvas.Line(x, kOuterA, x, kDimensionA - kTick);
  HorizontalDimension(canvas, kLegCStart, kCornerX, kDimensionA, "c");
}

}  // namespace

void MeasuringPrinciple::Draw(Canvas& canvas) {
  canvas.SetUnitsPerPixel(kUnitsPerPixel);
  CanvasFont font = canvas.Font();
  font.Name = "Arial";
  font.Angle = 0;
  font.Color = kCanvasBlack;
  font.Bold = true;
  font.Height = kCaptionHeight;
  canvas.SetFont(font);
  canvas.SetBrush(CanvasBrush{CanvasBrushStyle::Clear, kCanvasWhite});
  canvas.TextOut(40, -20, kCaption);

  font.Bold = false;
  font.Height = kLetterHeight;
  canvas.SetFont(font);
  DrawRightAngle(canvas);
  DrawObliqueBend(canvas);
}

}  // namespace koltra
