// The parts of a bar's 3D chain: straight parts, bends and the helix of code O, built
// from a BF2D record and drawn by the projection.
#pragma once

#include "RotationMatrix.h"
#include "Vector3.h"

namespace koltra {

class GeneralPart {
 public:
  virtual ~GeneralPart() = default;

  int Index = 0;  // the part's number in the chain, in walking order
  Vector3 StartPoint;
  Vector3 EndPoint;
  bool SideFlag =
      false;  // set by the creator: the part turns (or its next bend turns) to the positive side
  bool Marked = false;  // cleared at creation; free for the drawing code

  virtual int GetIndex() const { return Index; }
  virtual Vector3 GetStart() const { return StartPoint; }
  virtual Vector3 GetEnd() const { return EndPoint; }
  // Moves every point of the part (directions are only turned).
  virtual void Transform(const RotationMatrix& matrix);
};

class StraightPart : public GeneralPart {
 public:
  // A point beside the start, on the side where the part's dimension is drawn: the
  // start moved half a diameter toward the side of the next bend.
  Vector3 Normal;

  virtual Vector3 GetNormal() const { return Normal; }
  // Where the dimension text goes: the end moved like the normal point.
  virtual Vector3 GetLabelPoint() const { return EndPoint + (Normal - StartPoint); }
  double PartLength() const { return Length(EndPoint - StartPoint); }
  void Transform(const RotationMatrix& matrix) override;
};

// One piece (at most 180 degrees) of a bend, on the bar's centre line.
class BendPart : public GeneralPart {
 public:
  Vector3 Centre;
  Vector3 Corner;  // intersection of the outer tangents, where outside dimensions meet
  Vector3 Axis;    // unit vector; the bend turns counter-clockwise about it
  double Diameter = 0.0;

  virtual Vector3 GetCentre() const { return Centre; }
  virtual Vector3 GetCorner() const { return Corner; }
  virtual Vector3 GetAxis() const { return Axis; }
  // Mean distance of start and end from the centre less half the diameter.
  double InnerRadius() const;
  // Degrees between the radii to start and end; 0 when the cosine exceeds 1.
  double BendAngle() const;
  void Transform(const RotationMatrix& matrix) override;
};

// The helix of code O. Its axis runs from StartPoint to EndPoint.
class SpiralPart : public GeneralPart {
 public:
  struct Geometry {
    double Radius = 0.0;    // inner radius: outer diameter / 2 - diameter
    double Diameter = 0.0;  // bar diameter
    double Pitch = 0.0;
    double Turns = 0.0;
  };

  Geometry Helix;

  virtual Geometry GetGeometry() const { return Helix; }
  double OuterRadius() const { return Helix.Radius + Helix.Diameter; }
};

}  // namespace koltra
