// Walking an outline into a polyline with letters, and fitting it into a box.
#include "output/ShapeSketch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "output/Canvas.h"

namespace koltra {
namespace {

// Every heading and angle in this file is kept in degrees; this factor turns them into radians for
// the trigonometric calls.
constexpr double kDegree = std::numbers::pi / 180.0;
// Arcs are drawn as chords of at most this many degrees.
constexpr double kArcStep = 10.0;
// A length or radius that would make the sketch meaningless is drawn at this size.
constexpr double kLeastLength = 1.0;

// The unit vector of a heading measured counter-clockwise from the x axis, e.g. 90 gives (0, 1)
// and 180 gives (-1, 0).
SketchPoint Direction(double degrees) {
  return {std::cos(degrees * kDegree), std::sin(degrees * kDegree)};
}

// A zero-length vector comes back as (0, 0) rather than dividing by zero, which lets the caller
// detect a missing direction.
SketchPoint Unit(SketchPoint v) {
  const double length = std::hypot(v.X, v.Y);
  if (length < 1e-9) return {0.0, 0.0};
  return {v.X / length, v.Y / length};
}

// Tokens from kTokA to kTokG become letters by offset from 'a', so kTokA gives "a" and kTokA + 2
// gives "c"; any token without a letter gets an empty text, which Draw skips.
std::string MeasureLetter(int token) {
  if (token >= kTokA && token <= kTokG)
    return std::string(1, static_cast<char>('a' + token - kTokA));
  switch (token) {
    case kTokX:
      return "x";
    case kTokY:
      return "y";
    case kTokV:
      return "v";
    case kTokS:
      return "s";
    case kTokT:
      return "t";
    case kTokU:
      return "u";
    default:
      return {};
  }
}

}  // namespace

// The walk starts at the origin heading along the x axis, and each token either adds points
// (straight parts and arcs) or only turns the heading.
ShapeSketch ShapeSketch::FromTokens(const TokenArray& tokens,
                                    const std::function<int(int)>& measure) {
  ShapeSketch sketch;
  sketch.points_.push_back({0.0, 0.0});
  for (std::size_t entry = 2; entry < tokens.size(); ++entry) {
    const int token = tokens[entry];
    // The token's magnitude picks what it is and its sign picks the side: side 1 turns
    // counter-clockwise and side -1 clockwise.
    const int kind = std::abs(token);
    const int side = token < 0 ? -1 : 1;
    if (token == 0 || kind == kTokEnd) break;
    if (kind >= kTokA && kind <= kTokG) {
      sketch.Straight(measure(kind), MeasureLetter(kind));
    } else if (kind == kTokX) {
      sketch.Arc(measure(kTokX), measure(kTokU), side, "x");
    } else if (kind == kTokBend180) {
      // The 180° bend is a half circle whose radius is half of y, so the two legs end up y apart.
      sketch.Arc(measure(kTokY) / 2.0, 180.0, side, "y");
    } else if (kind >= kTokV && kind <= kTokU) {
      // A bend turns at the current last point, so no point is added and its letter is placed at
      // the corner.
      sketch.Turn(measure(kind), side);
      // The letter stands in the opening of the bend, between the two legs.
      const SketchPoint in = Direction(sketch.heading_ - side * measure(kind));
      const SketchPoint out = Direction(sketch.heading_);
      SketchPoint away = Unit({out.X - in.X, out.Y - in.Y});
      // A turn of 0 or 360 makes in equal to out, and then the letter is pushed sideways to the
      // turning side instead.
      if (away.X == 0.0 && away.Y == 0.0) away = Direction(sketch.heading_ + 90.0 * side);
      sketch.labels_.push_back({MeasureLetter(kind), sketch.points_.back(), away});
    } else if (kind == kTokBend90 || kind == kTokCalc) {
      // These turns carry no letter of their own.
      sketch.Turn(90.0, side);
    }
  }
  // This runs only after the walk because the side of each straight part's letter depends on the
  // middle of all points.
  sketch.PlacePartLabels();
  // Turns alone add no points, so a sketch without a straight part or an arc also drops the corner
  // letters they left.
  if (sketch.IsEmpty()) sketch.labels_.clear();
  return sketch;
}

void ShapeSketch::Turn(double degrees, int side) {
  heading_ += side * degrees;
}

void ShapeSketch::Straight(double length, const std::string& letter) {
  const SketchPoint from = points_.back();
  const SketchPoint d = Direction(heading_);
  // A zero or negative measure still draws a 1 mm part, so the direction and the following parts
  // stay visible.
  const double l = std::max(kLeastLength, length);
  points_.push_back({from.X + l * d.X, from.Y + l * d.Y});
  // The label's index is taken before the push, so it is the position the label below is stored
  // at.
  partLabels_.emplace_back(labels_.size(), d);
  labels_.push_back({letter, {from.X + l * d.X / 2.0, from.Y + l * d.Y / 2.0}, {0.0, 0.0}});
}

// The centre lies a radius to the side of the turn, square to the heading, so the arc leaves the
// last point along the current heading.
void ShapeSketch::Arc(double radius, double degrees, int side, const std::string& letter) {
  const double r = std::max(kLeastLength, radius);
  const SketchPoint from = points_.back();
  const SketchPoint toCentre = Direction(heading_ + 90.0 * side);
  const SketchPoint centre{from.X + r * toCentre.X, from.Y + r * toCentre.Y};
  const double start = std::atan2(from.Y - centre.Y, from.X - centre.X) / kDegree;
  // At least two chords, otherwise one per 10 degrees rounded up, e.g. 180 degrees gives 18 chords
  // and 25 gives 3.
  const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(degrees) / kArcStep)));
  // k starts at 1 because the arc's starting point is already the last point.
  for (int k = 1; k <= steps; ++k) {
    const SketchPoint p = Direction(start + side * degrees * k / steps);
    points_.push_back({centre.X + r * p.X, centre.Y + r * p.Y});
  }
  // The letter sits on the arc's middle and is pushed outwards along the radius, since middle is
  // the unit vector from the centre.
  const SketchPoint middle = Direction(start + side * degrees / 2.0);
  labels_.push_back({letter, {centre.X + r * middle.X, centre.Y + r * middle.Y}, middle});
  heading_ += side * degrees;
}

// A part's letter goes on the side of the part away from the middle of the shape.
void ShapeSketch::PlacePartLabels() {
  // A plain average over every point, so arc chords weigh more than a straight part's single end
  // point.
  SketchPoint middle;
  for (const SketchPoint& p : points_) {
    middle.X += p.X / static_cast<double>(points_.size());
    middle.Y += p.Y / static_cast<double>(points_.size());
  }
  for (const auto& [index, d] : partLabels_) {
    SketchLabel& label = labels_[index];
    SketchPoint normal{-d.Y, d.X};
    // A positive dot product means the left normal points towards the middle, so it is flipped to
    // point away.
    const double toMiddle = (middle.X - label.At.X) * normal.X + (middle.Y - label.At.Y) * normal.Y;
    if (toMiddle > 0.0) normal = {-normal.X, -normal.Y};
    label.Away = normal;
  }
  partLabels_.clear();
}

bool ShapeSketch::Draw(Canvas& canvas, const PrintRect& box, int textHeight, int penWidth) const {
  if (IsEmpty()) return false;
  double minX = points_[0].X, maxX = minX, minY = points_[0].Y, maxY = minY;
  for (const SketchPoint& p : points_) {
    minX = std::min(minX, p.X);
    maxX = std::max(maxX, p.X);
    minY = std::min(minY, p.Y);
    maxY = std::max(maxY, p.Y);
  }
  // Room for a letter on every side of the bar.
  const int room = 2 * textHeight;
  // Taking min and max accepts a box given with its edges in either order; y grows upwards here,
  // so top is the larger value.
  const int left = std::min(box.Left, box.Right) + room;
  const int right = std::max(box.Left, box.Right) - room;
  const int top = std::max(box.Top, box.Bottom) - room;
  const int bottom = std::min(box.Top, box.Bottom) + room;
  if (right <= left || top <= bottom) return false;
  // A flat extent is floored so a straight sketch does not divide by zero; the smaller scale then
  // comes from the other axis.
  const double width = std::max(maxX - minX, 1e-6);
  const double height = std::max(maxY - minY, 1e-6);
  const double scale = std::min((right - left) / width, (top - bottom) / height);
  // The offsets centre the scaled extent in the box, e.g. a shape 100 wide scaled by 2 in a
  // 300-wide gap leaves 50 on each side.
  const double offsetX = left + ((right - left) - scale * (maxX - minX)) / 2.0 - scale * minX;
  const double offsetY = bottom + ((top - bottom) - scale * (maxY - minY)) / 2.0 - scale * minY;
  auto x = [&](double mm) { return static_cast<int>(std::lround(offsetX + scale * mm)); };
  auto y = [&](double mm) { return static_cast<int>(std::lround(offsetY + scale * mm)); };

  CanvasPen pen = canvas.Pen();
  pen.Width = penWidth;
  pen.Style = CanvasPenStyle::Solid;
  canvas.SetPen(pen);
  for (std::size_t k = 1; k < points_.size(); ++k)
    canvas.Line(x(points_[k - 1].X), y(points_[k - 1].Y), x(points_[k].X), y(points_[k].Y));

  CanvasFont font = canvas.Font();
  font.Height = textHeight;
  font.Angle = 0;
  canvas.SetFont(font);
  for (const SketchLabel& label : labels_) {
    if (label.Text.empty()) continue;
    const int w = canvas.TextWidth(label.Text);
    const int h = canvas.TextHeight(label.Text);
    // The centre of the text, one text height beside the bar.
    const double cx = offsetX + scale * label.At.X + label.Away.X * h;
    const double cy = offsetY + scale * label.At.Y + label.Away.Y * h;
    // TextOut takes the text's upper-left corner, which lies half a width left of and half a
    // height above the centre.
    canvas.TextOut(static_cast<int>(std::lround(cx - w / 2.0)),
                   static_cast<int>(std::lround(cy + h / 2.0)), label.Text);
  }
  return true;
}

}  // namespace koltra
