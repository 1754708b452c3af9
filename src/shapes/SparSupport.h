// The spar-support generator ("Sparstöd"): from the support's length, spacings and
// height it computes the leg E of two E-shaped bars and builds their two rows.
#pragma once

#include <string>
#include <vector>

#include "core/ScheduleRecords.h"
#include "shapes/InputRange.h"

namespace koltra {

// The inputs with their start values. Grade and Mark are Windows-1252 row texts.
struct SparSupportInput {
  static constexpr InputRange kLengthRange{100, 10000, 100};
  static constexpr InputRange kSpacingRange{0, 5000, 100};
  static constexpr InputRange kHeightRange{50, 1000, 10};
  static constexpr InputRange kCountRange{1, 10000, 1};
  static constexpr InputRange kRadiusRange{8, 400, 1};

  int Length = 500;    // L, mm
  int Spacing1 = 100;  // S1, mm
  int Spacing2 = 100;  // S2, mm
  int Height = 100;    // H, mm
  std::string Grade = "K500C-T";
  int Diameter = 10;      // Ø, mm
  int Count = 1;          // "Antal"
  int Radius = 24;        // r, mm (fixed in the window)
  int BendAngle = 120;    // β, degrees (fixed)
  int WeldAngle = 60;     // w, degrees (fixed)
  int PlugAddition = 10;  // p, mm: height added by the plastic plug (fixed)
  std::string Mark = "SPSTD";
};

// "K500C-T" and "K600B-T", the grades the window offers.
const std::vector<std::string>& SparSupportGrades();
// 10 and 12, the diameters the window offers.
const std::vector<int>& SparSupportDiameters();

class SparSupport {
 public:
  // Any change of the inputs drops the last result.
  void SetInput(const SparSupportInput& input);
  const SparSupportInput& Input() const { return input_; }

  // "Beräkna E-stänger": computes E and the two rows. False, with the failure message,
  // when an input is outside its range or the geometry gives no bar.
  bool Compute();
  // True once Compute succeeded for the current inputs (the window's OK is enabled).
  bool Computed() const { return computed_; }
  int E() const { return e_; }
  // "E1: ..." and "E2: ..." after a computation; "Ingen beräkning gjord" before one;
  // the failure message after a failed one. UTF-8.
  std::vector<std::string> ResultLines() const;

  // The two rows, the mark and the count the window hands to its caller. False when
  // nothing has been computed.
  bool Result(ScheduleRow& row1, ScheduleRow& row2, std::string& mark, int& count) const;

  // The leg E for the inputs; false when it cannot be computed.
  static bool ComputeE(const SparSupportInput& input, int& e);

 private:
  ScheduleRow BuildRow(int number) const;

  SparSupportInput input_;
  bool computed_ = false;
  bool failed_ = false;
  int e_ = 0;
};

}  // namespace koltra
