// From BF2D record to the chain of parts: a plane trace along the outside of the bends
// that fixes where the chain is placed, then the parts walked on the bar's centre line;
// and the smallest width of the bar's outline.
#include "BarChain.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ShapeMath.h"

namespace koltra {
namespace {

constexpr double kSmallestAngle = 0.05;  // degrees; smaller w items are no bend

// The unit vector a quarter turn to the left of `direction` (in the x-y plane).
Vector3 LeftOf(const Vector3& direction) {
  return {-direction.y, direction.x, 0.0};
}
// `v` turned in the x-y plane by the angle whose cosine and sine are given.
Vector3 Turned(const Vector3& v, double cosine, double sine) {
  return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine, v.z};
}
double SideOf(double angle) {
  return angle < 0 ? -1.0 : 1.0;
}
bool IsBend(int kind, double value) {
  return kind == kItemAngle && std::fabs(value) > kSmallestAngle;
}

struct Point2 {
  double x;
  double y;
};

double Cross(const Point2& o, const Point2& a, const Point2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain over points[0, n) (sorted in place); the hull is written
// counter-clockwise to `hull` (room for n + 1 points) without repeating its first
// point. Returns its size.
std::size_t ConvexHull(Point2* points, std::size_t n, Point2* hull) {
  std::sort(points, points + n, [](const Point2& a, const Point2& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  // A part starts where the one before it ends: half the points come twice. The chain
  // below drops a repeated point anyway; leaving it out first saves the work.
  n = static_cast<std::size_t>(
      std::unique(points, points + n,
                  [](const Point2& a, const Point2& b) { return a.x == b.x && a.y == b.y; }) -
      points);
  std::size_t k = 0;
  for (std::size_t i = 0; i < n; ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  for (std::size_t i = n - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  return k > 1 ? k - 1 : k;
}

// The narrowest strip over the edge directions of a convex polygon (counter-clockwise)
// and the polygon's extent along that edge, by rotating calipers: for each edge the
// farthest point and the two extreme points along it move on monotonically.
double NarrowestStrip(const Point2* hull, std::size_t m, double& length) {
  length = 0.0;
  if (m < 2) return 0.0;
  if (m == 2) {
    length = std::sqrt((hull[1].x - hull[0].x) * (hull[1].x - hull[0].x) +
                       (hull[1].y - hull[0].y) * (hull[1].y - hull[0].y));
    return 0.0;
  }
  auto next = [m](std::size_t i) { return i + 1 == m ? 0 : i + 1; };
  std::size_t far = 1, ahead = 1, behind = 0;
  double best = -1.0;
  for (std::size_t i = 0; i < m; ++i) {
    const Point2& a = hull[i];
    const Point2& b = hull[next(i)];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double span = std::sqrt(dx * dx + dy * dy);
    if (!(span > 1e-12)) continue;
    const double ux = dx / span, uy = dy / span;
    auto across = [&](std::size_t k) { return (hull[k].y - a.y) * ux - (hull[k].x - a.x) * uy; };
    auto along = [&](std::size_t k) { return (hull[k].x - a.x) * ux + (hull[k].y - a.y) * uy; };
    // Each pointer takes at most one lap per edge, so degenerate input cannot hang.
    for (std::size_t n = 0; n < m && across(next(far)) >= across(far); ++n) far = next(far);
    for (std::size_t n = 0; n < m && along(next(ahead)) >= along(ahead); ++n) ahead = next(ahead);
    if (best < 0.0) behind = far;
    for (std::size_t n = 0; n < m && along(next(behind)) <= along(behind); ++n)
      behind = next(behind);
    const double width = std::fabs(across(far));
    if (best < 0.0 || width < best) {
      best = width;
      length = along(ahead) - along(behind);
    }
  }
  return std::max(best, 0.0);
}

// The most nodes a chain can have: every part of every kind.
constexpr std::size_t kMaxChainPoints =
    BarChain::kMaxStraightParts * 2 + BarChain::kMaxBends * 4 + BarChain::kMaxSpirals * 2;

// The nodes of the chain in the plane: start and end of every straight part; start,
// end, centre and corner of every bend; start and end of every spiral. The corners carry
// the outside dimensions, so the width is that of the bar as it is dimensioned: a
// straight bar has width 0, the "not measured" value of the load checks. They are
// written to `points` (room for kMaxChainPoints), leaving out any that is not finite;
// returns how many.
std::size_t CollectChainPoints(const BarChain& chain, Point2* points) {
  std::size_t n = 0;
  auto add = [&](const Vector3& p) {
    if (std::isfinite(p.x) && std::isfinite(p.y)) points[n++] = {p.x, p.y};
  };
  for (const StraightPart& part : chain.StraightParts()) {
    add(part.StartPoint);
    add(part.EndPoint);
  }
  for (const BendPart& bend : chain.Bends()) {
    add(bend.StartPoint);
    add(bend.EndPoint);
    add(bend.Centre);
    add(bend.Corner);
  }
  for (const SpiralPart& spiral : chain.Spirals()) {
    add(spiral.StartPoint);
    add(spiral.EndPoint);
  }
  return n;
}

}  // namespace

void BarChain::Clear() {
  straightCount_ = bendCount_ = spiralCount_ = 0;
  itemCount_ = 0;
  refused_ = false;
  position_ = {};
  direction_ = {1.0, 0.0, 0.0};
  heading_ = 0.0;
  traceEnd_ = {};
  traceHeading_ = 0.0;
}

bool BarChain::KeepItem(const Bf2dItem& item) {
  if (itemCount_ >= kMaxItems) {
    refused_ = true;
    return false;
  }
  items_[static_cast<std::size_t>(itemCount_++)] = item;
  return true;
}

void BarChain::ReadItems() {
  int kind = 0;
  double value = 0.0;
  for (bool found = reader_.FirstItem(kind, value); found; found = reader_.NextItem(kind, value)) {
    if (!KeepItem({kind, value})) break;
  }
}

bool BarChain::BuildFromRecord(std::string_view record, int startLabel, bool raw,
                               EndDirections endDirections, int segments) {
  Clear();
  reader_.SetText(std::string(record));
  diameter_ = reader_.BarDiameter();
  mandrelRadius_ = reader_.MandrelRadius();
  ReadItems();
  return Build(startLabel, raw, endDirections, segments);
}

bool BarChain::BuildFromItems(std::span<const Bf2dItem> items, double diameter,
                              double mandrelRadius, int startLabel, bool raw,
                              EndDirections endDirections, int segments) {
  Clear();
  diameter_ = diameter;
  mandrelRadius_ = mandrelRadius;
  for (const Bf2dItem& item : items) {
    if (!KeepItem(item)) break;
  }
  return Build(startLabel, raw, endDirections, segments);
}

bool BarChain::Build(int startLabel, bool raw, EndDirections endDirections, int segments) {
  segments_ = segments;
  startLabel_ = startLabel;
  endDirections_ = endDirections;
  if (itemCount_ == 0) return false;

  TracePlane(segments > kMaxTracedSegments);
  BuildParts(startLabel);
  if (!raw) Place();
  return !refused_;
}

// First pass: the outline along the outside of the bends. Where the turning side
// changes, the trace steps across the bar to the other outside. A bend over 90 degrees
// (not the last one) is a 90 degree turn and a chord over the rest. The simple trace
// turns plainly.
void BarChain::TracePlane(bool simple) {
  Vector3 point;
  Vector3 direction{1.0, 0.0, 0.0};
  double heading = 0.0;
  double lastSide = 0.0;
  double radius = mandrelRadius_;
  int lastBend = -1;
  for (int i = 0; i < itemCount_; ++i) {
    if (IsBend(items_[static_cast<std::size_t>(i)].kind, items_[static_cast<std::size_t>(i)].value))
      lastBend = i;
  }
  for (int i = 0; i < itemCount_; ++i) {
    const Bf2dItem& item = items_[static_cast<std::size_t>(i)];
    if (item.kind == kItemLength) {
      point = point + item.value * direction;
    } else if (item.kind == kItemRadius) {
      radius = item.value;
    } else if (IsBend(item.kind, item.value)) {
      const double side = SideOf(item.value);
      if (!simple && lastSide != 0.0 && side != lastSide)
        point = point + (diameter_ * lastSide) * LeftOf(direction);
      const double angle = std::fabs(item.value);
      if (!simple && angle > 90.0 && i != lastBend) {
        const double half = (angle - 90.0) / 2.0;
        direction = RotateXY(direction, side * (90.0 + half));
        point = point + 2.0 * std::sqrt(2.0) * (diameter_ + radius) * SinDeg(half) * direction;
        direction = RotateXY(direction, side * half);
      } else {
        direction = RotateXY(direction, item.value);
      }
      heading += item.value;
      lastSide = side;
      radius = mandrelRadius_;
    }
  }
  traceEnd_ = point;
  traceHeading_ = heading;
}

// Second pass: the parts on the centre line, half a diameter inside the traced outside
// of the first bend. Straight parts are shortened by the reach of the bends beside them
// so that their outside dimensions meet at the bends' corners. A leg shorter than the
// reach of its two bends gives a part that runs backwards: the bends then overlap, and
// only so do the corners stay one leg apart, as the measures say.
void BarChain::BuildParts(int startLabel) {
  double firstSide = 1.0;
  for (int i = 0; i < itemCount_; ++i) {
    const Bf2dItem& item = items_[static_cast<std::size_t>(i)];
    if (IsBend(item.kind, item.value)) {
      firstSide = SideOf(item.value);
      break;
    }
  }
  heading_ = 0.0;
  direction_ = {1.0, 0.0, 0.0};
  position_ = (diameter_ / 2.0 * firstSide) * LeftOf(direction_);
  int label = startLabel;
  double previousAngle = 0.0;
  double previousRadius = mandrelRadius_;
  double pendingRadius = mandrelRadius_;
  for (int i = 0; i < itemCount_; ++i) {
    const Bf2dItem& item = items_[static_cast<std::size_t>(i)];
    if (item.kind == kItemRadius) {
      pendingRadius = item.value;
    } else if (IsBend(item.kind, item.value)) {
      AddBendPieces(item.value, pendingRadius, label);
      previousAngle = item.value;
      previousRadius = pendingRadius;
      pendingRadius = mandrelRadius_;
    } else if (item.kind == kItemLength) {
      double nextAngle = 0.0;
      double nextRadius = pendingRadius;
      for (int j = i + 1; j < itemCount_; ++j) {
        const Bf2dItem& ahead = items_[static_cast<std::size_t>(j)];
        if (ahead.kind == kItemLength) break;
        if (ahead.kind == kItemRadius) nextRadius = ahead.value;
        if (IsBend(ahead.kind, ahead.value)) {
          nextAngle = ahead.value;
          break;
        }
      }
      double length = item.value;
      if (previousAngle != 0.0) length -= TangentReach(previousAngle, previousRadius + diameter_);
      if (nextAngle != 0.0) length -= TangentReach(nextAngle, nextRadius + diameter_);
      double side = nextAngle != 0.0       ? SideOf(nextAngle)
                    : previousAngle != 0.0 ? SideOf(previousAngle)
                                           : firstSide;
      AddStraightPart(length, side, label);
      previousAngle = 0.0;
    }
  }
}

void BarChain::AddStraightPart(double length, double side, int& label) {
  const Vector3 end = position_ + length * direction_;
  if (straightCount_ >= kMaxStraightParts) {
    refused_ = true;
  } else {
    StraightPart& part = straights_[StraightCount()];
    part = StraightPart();
    part.Index = label++;
    part.StartPoint = position_;
    part.EndPoint = end;
    part.Normal = position_ + (diameter_ / 2.0 * side) * LeftOf(direction_);
    part.SideFlag = side > 0;
    ++straightCount_;
  }
  position_ = end;
}

// A bend in pieces of at most 180 degrees. The centre lies radius + half a diameter
// to the side of the turn; the corner is where the outer tangents meet (for a piece
// over 90 degrees: the outer tangent of the incoming part and the one 90 degrees on).
void BarChain::AddBendPieces(double angle, double radius, int& label) {
  const double side = SideOf(angle);
  const double outer = radius + diameter_;
  double remaining = std::fabs(angle);
  // Bounded: every piece but the last takes 180 degrees.
  if (!(remaining <= 3600.0)) remaining = std::isfinite(remaining) ? 3600.0 : 0.0;
  while (remaining > kSmallestAngle) {
    const double piece = std::min(remaining, 180.0);
    // Half the piece's turn; the whole turn follows from it by the double-angle rules.
    double halfSin = 0.0, halfCos = 0.0;
    SinCosDeg(piece / 2.0, halfSin, halfCos);
    halfSin *= side;
    const double turnCos = halfCos * halfCos - halfSin * halfSin;
    const double turnSin = 2.0 * halfSin * halfCos;
    const Vector3 toSide = side * LeftOf(direction_);
    const Vector3 centre = position_ + (radius + diameter_ / 2.0) * toSide;
    const Vector3 fromCentre = -toSide;
    // A piece over 90 degrees has no meeting point of its tangents within reach: its
    // corner is the midpoint of two 45 degree steps of (radius + diameter) / cos 45, one
    // 45 degrees past the start and one 45 degrees before the end. Both ways agree at 90
    // degrees; at 180 the corner is the bend's outer extreme.
    const double reach = piece <= 90.0 ? outer / halfCos
                                       : outer * std::numbers::sqrt2 * CosDeg((piece - 90.0) / 2.0);
    const Vector3 corner = centre + reach * Turned(fromCentre, halfCos, halfSin);
    const Vector3 end = centre + Turned(position_ - centre, turnCos, turnSin);
    if (bendCount_ >= kMaxBends) {
      refused_ = true;
    } else {
      BendPart& part = bends_[BendCount()];
      part = BendPart();
      part.Index = label++;
      part.StartPoint = position_;
      part.EndPoint = end;
      part.Centre = centre;
      part.Corner = corner;
      part.Axis = {0.0, 0.0, side};
      part.Diameter = diameter_;
      part.SideFlag = angle >= 0;
      ++bendCount_;
    }
    position_ = end;
    direction_ = Turned(direction_, turnCos, turnSin);
    heading_ += side * piece;
    remaining -= piece;
  }
}

// Moves the chain by minus the trace's end point and turns it by minus its heading.
void BarChain::Place() {
  placing_.SetIdentity();
  placing_.Translate(-traceEnd_);
  placing_.RotateZ(-traceHeading_);
  for (int i = 0; i < straightCount_; ++i)
    straights_[static_cast<std::size_t>(i)].Transform(placing_);
  for (int i = 0; i < bendCount_; ++i) bends_[static_cast<std::size_t>(i)].Transform(placing_);
  for (int i = 0; i < spiralCount_; ++i) spirals_[static_cast<std::size_t>(i)].Transform(placing_);
}

bool BarChain::BuildHelix(double turns, double pitch, double outerDiameter, double diameter) {
  Clear();
  diameter_ = diameter;
  auto finite = [](double v) { return std::isfinite(v); };
  if (!finite(turns) || !finite(pitch) || !finite(outerDiameter) || !finite(diameter)) return false;
  if (!(turns > 0.0) || !(outerDiameter > 0.0) || diameter < 0.0) return false;
  SpiralPart& spiral = spirals_[0];
  spiral = SpiralPart();
  spiral.Index = 1;
  spiral.StartPoint = {};
  spiral.EndPoint = {turns * pitch, 0.0, 0.0};
  spiral.Helix = {outerDiameter / 2.0 - diameter, diameter, pitch, turns};
  spiralCount_ = 1;
  return true;
}

double BarChain::SmallestWidth(double& length) const {
  length = 0.0;
  // The outline points first, room for their hull after them; on the stack, as every
  // bent row of a document passes through here.
  std::array<Point2, 2 * kMaxChainPoints + 1> points;
  const std::size_t n = CollectChainPoints(*this, points.data());
  if (n < 2) return 0.0;
  const std::size_t m = ConvexHull(points.data(), n, points.data() + n);
  return NarrowestStrip(points.data() + n, m, length);
}

}  // namespace koltra
