// The bend-radius calculator ("Bockningsradie") without its window: the spin fields with
// their ranges and start values, and the radius they give for the grade K500C-T.
#pragma once

#include <string>

#include "shapes/InputRange.h"

namespace koltra {

class SteelCatalogue;

class BendRadiusCalculator {
 public:
  static constexpr InputRange kDiameterRange{4, 100, 1};  // "Ø"
  static constexpr InputRange kFykRange{50, 1000, 1};     // "f yk"
  static constexpr InputRange kFctk10Range{2, 100, 1};    // "f ctk(x10)"
  static constexpr InputRange kAngleRange{15, 180, 1};    // "ß"
  static constexpr InputRange kCoverX10Range{15, 35, 1};  // "c/Ø (x10)"
  // The grade whose smallest radius is the lower limit of every result.
  static constexpr const char* kGrade = "K500C-T";
  // Shown under "Resultat" when no radius can be computed.
  static constexpr const char* kFailedText = "*****";

  int Diameter = 12;
  int Fyk = 500;
  int Fctk10 = 17;
  int Angle = 180;
  int CoverX10 = 15;
  bool UseStandard = true;  // "Välj närmast högre std-radie"

  // What Ask puts in the fields: f ctk x 10 and f yk rounded, each value held within
  // its field's range as the spin fields hold it. The grade is not used: the calculator
  // always works for K500C-T.
  void Preset(int diameter, bool useStandard, double fctk, double fyk, double angle, int coverX10);
  // The radius in mm, or -1 when a field is outside its range or the computation fails.
  int Radius(const SteelCatalogue& catalogue) const;
  int Radius() const;
  // The radius as shown under "Resultat", or "*****".
  std::string ResultText(const SteelCatalogue& catalogue) const;
  std::string ResultText() const;
};

}  // namespace koltra
