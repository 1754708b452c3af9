// Projection of a bar's chain onto the drawing sheet.
#include "PlaneProjection.h"

#include <cmath>

#include "BarChain.h"

namespace koltra {

// The view is built once here. Each rotation is multiplied in front of what is held, so the matrix
// is Rz·Ry·Rx and a point turns about x first, then y, then z, the order DrawingPlane gives for
// its angles.
PlaneProjection::PlaneProjection(const DrawingPlane& plane) : plane_(plane) {
  view_.RotateX(plane_.RotX);
  view_.RotateY(plane_.RotY);
  view_.RotateZ(plane_.RotZ);
}

SheetPoint PlaneProjection::Project(const Vector3& point) const {
  // Depth is simply dropped. Example: a turned point (120, -40) with origin (100, 0) and scale
  // 0.05 lands at (1.0, -2.0).
  const Vector3 turned = view_.Apply(point);
  return {(turned.x - plane_.OriginX) * plane_.Scale, (turned.y - plane_.OriginY) * plane_.Scale};
}

bool PlaneProjection::AddStraight(std::string_view text, int label, const StraightPart& part,
                                  int flags) {
  if (static_cast<int>(straights_.size()) >= kMaxStraightItems) return false;
  PartRec item;
  item.LabelNo = label;
  item.LabelText = std::string(text);
  item.Flags = flags;
  item.Part = &part;
  item.Start = Project(part.GetStart());
  item.End = Project(part.GetEnd());
  item.LabelPoint = Project(part.GetLabelPoint());
  // The dimension line runs beside the part, two text heights toward its normal side.
  const SheetPoint normal = Project(part.GetNormal());
  // The normal is projected like a point and measured from the projected start, so only its
  // direction on the sheet matters. Example: dx 3, dy 4 gives span 5, and with text size 3 the
  // offset is (3.6, 4.8).
  double dx = normal.x - item.Start.x, dy = normal.y - item.Start.y;
  double span = std::hypot(dx, dy);
  double ox = 0.0, oy = 0.0;
  // When the normal projects onto the start, there is no direction and the dimension line stays on
  // the part itself.
  if (span > 1e-9) {
    ox = dx / span * 2.0 * plane_.TextSize;
    oy = dy / span * 2.0 * plane_.TextSize;
  }
  item.DimStart = {item.Start.x + ox, item.Start.y + oy};
  item.DimEnd = {item.End.x + ox, item.End.y + oy};
  straights_.push_back(std::move(item));
  return true;
}

bool PlaneProjection::AddBend(std::string_view text, int label, const BendPart& part, int flags,
                              int flags2) {
  if (static_cast<int>(bends_.size()) >= kMaxBendItems) return false;
  PartRec item;
  item.LabelNo = label;
  item.LabelText = std::string(text);
  item.Flags = flags;
  item.Flags2 = flags2;
  item.Part = &part;
  item.Start = Project(part.GetStart());
  item.End = Project(part.GetEnd());
  item.Centre = Project(part.GetCentre());
  item.Corner = Project(part.GetCorner());
  bends_.push_back(std::move(item));
  return true;
}

bool PlaneProjection::AddSpiral(std::string_view text, int label, const SpiralPart& part) {
  if (static_cast<int>(spirals_.size()) >= kMaxSpiralItems) return false;
  PartRec item;
  item.LabelNo = label;
  item.LabelText = std::string(text);
  item.Part = &part;
  item.Start = Project(part.GetStart());
  item.End = Project(part.GetEnd());
  // Only scaled, not projected, so the radius keeps its size whatever the view angles.
  item.Radius = part.OuterRadius() * plane_.Scale;
  spirals_.push_back(std::move(item));
  return true;
}

int PlaneProjection::AddChain(const BarChain& chain) {
  // A full list does not stop the others: straights, then bends, then spirals are each tried.
  int refused = 0;
  for (const StraightPart& part : chain.StraightParts())
    refused += AddStraight("", part.GetIndex(), part, 0) ? 0 : 1;
  for (const BendPart& part : chain.Bends())
    refused += AddBend("", part.GetIndex(), part, 0, 0) ? 0 : 1;
  for (const SpiralPart& part : chain.Spirals())
    refused += AddSpiral("", part.GetIndex(), part) ? 0 : 1;
  return refused;
}

}  // namespace koltra
