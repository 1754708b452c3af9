// Writes the BF2D record of a bent bar from its shape code and measures: the header
// written by the caller, then the geometry block walked from the shape's outline (with
// sum notes, left-out parts, end hooks and special arcs), the mandrel correction and
// the check sum.
#pragma once

#include <array>
#include <span>

#include "Bvbs.h"
#include "ShapeMeasures.h"
#include "ShapeTokens.h"

namespace koltra {

class ShapeRecordWriter : public Bf2dWriter {
 public:
  // Starts the record with "BF2D@".
  ShapeRecordWriter();

  // Appends the geometry block, the check sum and CR LF to the header written so far.
  // A code without an outline (SX, X, XX, FL, unknown) leaves the text "Ogiltig typ".
  virtual void WriteGeometry(const ShapeMeasures& geometry);
  // The same with `tokens` as the outline (entry 1 the lead, then the tokens); used for
  // user-defined shapes, also while they are being defined.
  virtual void WriteGeometryWith(const TokenArray& tokens, const ShapeMeasures& geometry);

  // What a reader gets back from the record of `geometry` under a header with the
  // mandrel radius `mandrelRadius`, found without writing the text: the geometry block's
  // items, each value as its written form reads back, and the header's mandrel radius
  // (an own radius below it takes its place). False for a code without an outline.
  bool WalkAsRead(const ShapeMeasures& geometry, double mandrelRadius);
  std::span<const Bf2dItem> ItemsAsRead() const {
    return {readItems_.data(), static_cast<std::size_t>(readCount_)};
  }
  double MandrelRadiusAsRead() const { return readMandrel_; }

  // The geometry as written: sum notes may have joined parts.
  const ShapeMeasures& LastGeometry() const { return geometry_; }

 private:
  struct Item {
    char letter;
    double value;
  };
  // A working copy of an outline, start token to end token.
  struct Outline {
    std::array<int, 100> tokens{};
    int count = 0;
    void Erase(int from, int n);
  };

  void Write(const ShapeMeasures& geometry);
  // The items of the outline of `geometry` in items_; false for a code without one.
  bool WalkItems(const ShapeMeasures& geometry);
  bool IsWritable() const;
  bool TakeOutline(Outline& outline) const;
  void ApplySumNotes(Outline& outline);
  void JoinParts(char first, Outline& outline);
  void DropZeroParts(Outline& outline) const;

  void WriteArcOfQ();
  void WriteLoopOfR();
  void WriteArcShape();
  void WalkOutline(const Outline& outline);
  void WriteHook(char end, int sign, bool atStart);
  int HookAngle() const;

  double CorrectMandrel();
  static void SetHeaderMandrelDiameter(std::string& header, double diameter);
  // Items beyond the capacity are left out; no outline comes near it.
  void Add(char letter, double value) {
    if (itemCount_ < kMaxItems) items_[static_cast<std::size_t>(itemCount_++)] = {letter, value};
  }
  double RoundedDiameter() const;  // Round(Ø)

  TokenArray preset_{};
  bool presetSet_ = false;
  ShapeMeasures geometry_;
  int codeNo_ = 0;
  double mandrelRadius_ = 0.0;
  static constexpr int kMaxItems = 256;
  std::array<Item, kMaxItems> items_;  // the first itemCount_ are written
  int itemCount_ = 0;
  std::array<Bf2dItem, kMaxItems> readItems_;  // the first readCount_ are set
  int readCount_ = 0;
  double readMandrel_ = 0.0;
};

}  // namespace koltra
