// Turns a bar's BF2D record into its chain of 3D parts (straight parts, bends and, for
// the helix of code O, a spiral), places the chain, and measures the bar's smallest
// width for the lorry check.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "BarParts.h"
#include "Bvbs.h"
#include "RotationMatrix.h"

namespace koltra {

class BarChain {
 public:
  static constexpr int kMaxStraightParts = 25;
  static constexpr int kMaxBends = 25;
  static constexpr int kMaxSpirals = 10;
  static constexpr int kUnknownDirection = -99;
  // Records with more segments are traced by the simple first pass.
  static constexpr int kMaxTracedSegments = 99;

  using EndDirections = std::array<int, 2>;

  // Reads `record` and builds the chain. Parts are numbered in walking order from
  // `startLabel`. Unless `raw`, the chain is placed by the plane trace: its end at the
  // origin, its last heading along +x. `endDirections` (hook directions of end 1 and 2)
  // and `segments` are kept for the drawing. False when the record has no geometry, or
  // a list was full and parts were left out (what fitted is kept).
  bool BuildFromRecord(std::string_view record, int startLabel = 1, bool raw = false,
                       EndDirections endDirections = {kUnknownDirection, kUnknownDirection},
                       int segments = 0);
  // The same from the items of a geometry block, its bar diameter and mandrel radius.
  bool BuildFromItems(std::span<const Bf2dItem> items, double diameter, double mandrelRadius,
                      int startLabel = 1, bool raw = false,
                      EndDirections endDirections = {kUnknownDirection, kUnknownDirection},
                      int segments = 0);
  // The chain of code O: one spiral with its axis along +x from the origin.
  bool BuildHelix(double turns, double pitch, double outerDiameter, double diameter);
  void Clear();

  // The parts live in fixed lists inside the converter: building a chain for every
  // bent row must not cost a heap allocation per part.
  std::span<const StraightPart> StraightParts() const {
    return {straights_.data(), StraightCount()};
  }
  std::span<const BendPart> Bends() const { return {bends_.data(), BendCount()}; }
  std::span<const SpiralPart> Spirals() const { return {spirals_.data(), SpiralCount()}; }
  bool IsEmpty() const { return straightCount_ == 0 && bendCount_ == 0 && spiralCount_ == 0; }

  // Drawing scale of the chain; 0 until set.
  double Scale() const { return scale_; }
  void SetScale(double scale) { scale_ = scale; }

  // The smallest width of the bar in the x-y plane over the edge directions of its
  // convex hull; `length` is the bar's extent along the edge that gives it. 0 and 0 for
  // an empty chain.
  double SmallestWidth(double& length) const;

  double BarDiameter() const { return diameter_; }
  double MandrelRadius() const { return mandrelRadius_; }
  int Segments() const { return segments_; }
  int StartLabel() const { return startLabel_; }
  int EndDirection(int end) const { return end == 2 ? endDirections_[1] : endDirections_[0]; }
  // End point and heading (degrees) of the plane trace of the last build.
  Vector3 TraceEnd() const { return traceEnd_; }
  double TraceHeading() const { return traceHeading_; }

 private:
  static constexpr int kMaxItems = 256;

  void ReadItems();
  // Keeps `item`; false (and the chain refused) when the list is full.
  bool KeepItem(const Bf2dItem& item);
  bool Build(int startLabel, bool raw, EndDirections endDirections, int segments);
  void TracePlane(bool simple);
  void BuildParts(int startLabel);
  void AddStraightPart(double length, double side, int& label);
  void AddBendPieces(double angle, double radius, int& label);
  void Place();

  Bf2dReader reader_;
  RotationMatrix placing_;
  std::array<Bf2dItem, kMaxItems> items_;  // the first itemCount_ are read
  int itemCount_ = 0;
  bool refused_ = false;

  std::size_t StraightCount() const { return static_cast<std::size_t>(straightCount_); }
  std::size_t BendCount() const { return static_cast<std::size_t>(bendCount_); }
  std::size_t SpiralCount() const { return static_cast<std::size_t>(spiralCount_); }

  std::array<StraightPart, kMaxStraightParts> straights_;
  std::array<BendPart, kMaxBends> bends_;
  std::array<SpiralPart, kMaxSpirals> spirals_;
  int straightCount_ = 0;
  int bendCount_ = 0;
  int spiralCount_ = 0;

  // Walking state.
  Vector3 position_;
  Vector3 direction_{1.0, 0.0, 0.0};  // unit vector of the heading
  double heading_ = 0.0;              // degrees from +x, counter-clockwise
  double diameter_ = 0.0;
  double mandrelRadius_ = 0.0;
  int segments_ = 0;
  int startLabel_ = 1;
  EndDirections endDirections_{kUnknownDirection, kUnknownDirection};
  Vector3 traceEnd_;
  double traceHeading_ = 0.0;
  double scale_ = 0.0;
};

}  // namespace koltra
