// The projected drawing of a bar's chain: each straight part, bend and spiral rotated
// by the view angles, projected orthographically onto the x-y plane and scaled onto the
// sheet, with its label number, text and placement flags.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "BarParts.h"
#include "RotationMatrix.h"

namespace koltra {

class BarChain;

// Where and how a chain is drawn. Sheet coordinates are millimetres from the sheet's
// top-left corner, x to the right and y up (the drawing lies at negative y).
struct DrawingPlane {
  double RotX = 0.0;  // view rotation, degrees, applied about x, then y, then z
  double RotY = 0.0;
  double RotZ = 0.0;
  double Scale = 0.0;    // sheet mm per bar mm; below 0.009 means not yet set
  double OriginX = 0.0;  // model x at the sheet's left edge
  double OriginY = 0.0;  // model y at the sheet's top edge
  double OriginZ = 0.0;  // depth origin
  double Width = 0.0;    // sheet extents divided by the scale (model mm)
  double Height = 0.0;
  double TextSize = 3.0;  // mm on the sheet
};

struct SheetPoint {
  double x = 0.0;
  double y = 0.0;
};

// One projected item.
struct PartRec {
  int LabelNo = 0;
  std::string LabelText;
  int Flags = 0;  // placement flags of the text
  int Flags2 = 0;
  const GeneralPart* Part = nullptr;  // not owned
  SheetPoint Start;
  SheetPoint End;
  SheetPoint LabelPoint;  // straight parts: the projected label point
  SheetPoint DimStart;    // straight parts: the dimension line, offset to the normal side
  SheetPoint DimEnd;
  SheetPoint Centre;    // bends
  SheetPoint Corner;    // bends
  double Radius = 0.0;  // spirals: outer radius on the sheet
};

class PlaneProjection {
 public:
  static constexpr int kMaxStraightItems = 250;
  static constexpr int kMaxBendItems = 20;
  static constexpr int kMaxSpiralItems = 10;

  explicit PlaneProjection(const DrawingPlane& plane);

  // False (the item is not added) when the list is full.
  bool AddStraight(std::string_view text, int label, const StraightPart& part, int flags);
  bool AddBend(std::string_view text, int label, const BendPart& part, int flags, int flags2);
  bool AddSpiral(std::string_view text, int label, const SpiralPart& part);
  // Every part of the chain, labelled with its index and no text. The number of parts
  // that did not fit.
  int AddChain(const BarChain& chain);

  // A model point on the sheet: view rotation, orthographic onto x-y, origin, scale.
  SheetPoint Project(const Vector3& point) const;

  const DrawingPlane& Plane() const { return plane_; }
  const std::vector<PartRec>& StraightItems() const { return straights_; }
  const std::vector<PartRec>& BendItems() const { return bends_; }
  const std::vector<PartRec>& SpiralItems() const { return spirals_; }

 private:
  DrawingPlane plane_;
  RotationMatrix view_;
  std::vector<PartRec> straights_;
  std::vector<PartRec> bends_;
  std::vector<PartRec> spirals_;
};

}  // namespace koltra
