// The shapes room: the rules of bent bars (the shape catalogue, this engine that checks
// and computes a row, the row tools, BF2D records and the 3D bar model).
//
// The shape engine's working state for one row, driven in the order Prepare,
// Validate, Compute, GetResult: settles radius and hooks, checks the row against
// the shape catalogue and the grade's bending rules, raises measures below their
// manufacturing minimum, computes derived measures, cut length, weight and the
// size of the bent bar. Implemented over a file per step: ShapeEngine.cpp (Prepare and
// the frame of Compute), ShapeValidation.cpp, ShapeDimensions.cpp (derived angles,
// minimum and derived measures) and ShapeCutLength.cpp.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "EngineRow.h"
#include "ShapeTokens.h"

namespace koltra {

class SteelCatalogue;

// Message lines of the engine (UTF-8), shown together in the message window.
using MessageLines = std::vector<std::string>;

class ShapeEngine {
 public:
  explicit ShapeEngine(const SteelCatalogue& catalogue);

  // Copies the row and settles its radius kind, bending radius and hooks.
  void Prepare(const EngineRow& total, bool autoRadius);
  // Appends message lines; true when any line was added. `fatal` is set when the row
  // cannot be computed.
  bool Validate(const EngineRow& total, MessageLines& messages, bool& fatal);
  // Corrections, derived measures, cut length, weight and bent size. False (with
  // "Klipplängd kunde ej beräknas!") when the arithmetic fails.
  bool Compute(MessageLines& messages, bool enforceMinimum);
  // The working row with its results.
  void GetResult(EngineRow& total) const { total = Total; }

  // The length change of one bend of `angle` degrees at the settled radius.
  int BendDeduction(int angle) const;
  // The length computation alone (part of Compute).
  void CutLength();

  // The lorry-width check: on except while a whole document is recomputed at once.
  bool LorryCheck = true;

  // Working state, readable for tests and the drawing code.
  std::array<int, 17> MinDim{};  // indexed by token 7..16
  RequirementRow Req{};
  bool LastLegZero = false;
  int DroppedBend = 0;  // token whose bend count is one less when the last part is left out
  int CodeNo = 0;       // code number modulo 100
  EngineRow Total;
  int RadiusKind = kRadiusNone;
  bool AutoRadius = true;
  int MinRadius = 0;
  int BendRadius = 0;
  double Diameter = 0.0;
  bool EnforceMinimum = true;
  bool Corrected = false;
  std::array<bool, 17> CorrectedDim{};  // indexed by token 7..16
  std::array<int, 3> HookAllowance{};   // [1] end 1, [2] end 2; signed by the hook's side
  int CutLengthValue = 0;
  bool TooLong = false;
  bool TooWide = false;

 private:
  // The angles the code computes from its other measures, set in `g`.
  void DeriveAngles(ShapeMeasures& g) const;
  // The invalid-angle message naming the first angle of `g` that breaks the code's
  // rules; empty when all hold.
  std::string InvalidAngleLine(const ShapeMeasures& g) const;
  void FindLastLegLeftOut();
  void MinimumDims();
  bool ApplyMinimumDims();
  bool DeriveDimensions();
  bool DerivePart(int part, int driver, const std::function<double()>& formula);
  bool SideOfPart(const TokenArray& tokens, int position, int step, int& angle, double& rho) const;
  void AppendCorrectionLines(MessageLines& messages) const;
  // ">>>  a, x  <<<": the measures corrected so far.
  std::string CorrectedLettersLine() const;
  // The message that U or V measures contradict each other (x > a, y > c); empty when not.
  std::string InvalidUShapeLine(const ShapeMeasures& g) const;

  const SteelCatalogue& catalogue_;
};

// The radius kind named by the R column text ("F", "B", a number ...); -1 outside Sweden.
int RadiusKindOfText(std::string_view text, int countryIndex);

// The length change of one bend of `angle` degrees (taken modulo 256) at radius
// `radius` for a bar of `diameter`: negative for ordinary bends, positive for sharp returns.
int BendDeduction(int angle, double radius, double diameter);

}  // namespace koltra
