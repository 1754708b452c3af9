// The ring rule: weights of ring steel, completing RIA and RIM rows, ring article texts.
#include "shapes/Rings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Concat.h"
#include "core/NumberReading.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"

namespace koltra {
namespace {

// Entries match on grade and diameter exactly; grades are stored upper-cased because the lookup
// upper-cases its input first.
struct RingWeight {
  std::string_view Grade;  // upper-cased
  int Diameter;            // mm
  double KgPerMetre;
};

// clang-format off
constexpr RingWeight kRingWeights[] = {
    {"B500BT", 6, 0.222},  {"B500BT", 8, 0.395},  {"B500BT", 10, 0.617},  {"B500BT", 12, 0.888},  {"B500BT", 16, 1.58},
    {"K500C-T", 6, 0.222}, {"K500C-T", 8, 0.395}, {"K500C-T", 10, 0.617}, {"K500C-T", 12, 0.888}, {"K500C-T", 16, 1.58},
    {"SS260S", 6, 0.222},  {"SS260S", 8, 0.395},  {"SS260S", 10, 0.617},  {"SS260S", 12, 0.888},  {"SS260S", 16, 1.58},
    {"KS600ST", 12, 0.954}, {"KS600ST", 16, 1.67},
    {"K600B-T", 12, 0.954}, {"K600B-T", 16, 1.67},
    {"1.4301", 6, 0.225},  {"1.4301", 8, 0.4},    {"1.4301", 10, 0.624},  {"1.4301", 12, 0.899},
    {"1.4462", 6, 0.225},  {"1.4462", 8, 0.4},    {"1.4462", 10, 0.624},  {"1.4462", 12, 0.899},
    {"B500NA", 6, 0.222},  {"B500NA", 8, 0.395},  {"B500NA", 10, 0.617},  {"B500NA", 12, 0.888},  {"B500NA", 14, 1.21},
    {"B500NA", 16, 1.58},
};
// clang-format on

constexpr int kMinRingMeasure = 50;
constexpr int kMaxRingMeasure = 25000;
constexpr std::string_view kRingRemarkPrefix = "RING: R";
constexpr std::string_view kUnreadableArticle = "R**-****";

// A measure of the row as whole millimetres; 0 when it is not a number.
int Millimetres(std::string_view text) {
  // Unreadable text reads as 0.0. Values beyond 1e9 give 0 so the cast cannot overflow; the rest
  // round to whole mm, "399.6" giving 400.
  const double value = StrToFloatTolerant(text, 0.0);
  if (!std::isfinite(value) || std::fabs(value) > 1e9) return 0;
  return static_cast<int>(std::nearbyint(value));
}

std::string RingCode(const ScheduleRow& row) {
  return UpperSwedish(TrimView(row.Type));
}

bool IsRingCode(std::string_view code) {
  return code == "RIA" || code == "RIM";
}

std::string FourDigits(int value) {
  std::string text = std::to_string(value);
  // Pads only: 400 gives "0400", 12000 stays "12000".
  if (text.size() < 4) text.insert(0, 4 - text.size(), '0');
  return text;
}

// RIA: the mean circumference of a ring with outside measures a and b, with the overlap
// of the weld (10 mm under Ø7, else 15 mm) and 2 % less for an oval ring.
double RiaLength(int a, int b, double diameter) {
  // Example: a 400, b 300, Ø6 gives 700·π/2 = 1099.6, plus 10 for the weld = 1109.6, times 0.98
  // for the oval = 1087.4 mm.
  double length = (a + b) * std::numbers::pi / 2;
  if (length > 0.01) length += diameter < 7 ? 10 : 15;
  if (a != b) length *= 0.98;
  return length;
}

// Pieces of the row: Totalt, or groups times pieces per group when Totalt is 0.
int PieceCount(const ScheduleRow& row) {
  const int total = StrToIntDefault(TrimView(row.Total), 0);
  if (total != 0) return total;
  // Unreadable counts read as 0, so a row without Totalt and without both group counts has no
  // pieces.
  return StrToIntDefault(TrimView(row.NoGrps), 0) * StrToIntDefault(TrimView(row.NoStpGrp), 0);
}

void ClearNonRingFields(ScheduleRow& row) {
  // Ends, bends, parts c..g, x and y are emptied; a, b, length, diameter and grade stay.
  for (auto* field : {&row.End1, &row.End2, &row.V, &row.S, &row.T, &row.U, &row.R}) field->clear();
  for (auto* field : {&row.C, &row.D, &row.E, &row.F, &row.G}) field->clear();
  row.X.clear();
  row.Y.clear();
}

}  // namespace

double RingWeightPerMetre(std::string_view grade, int diameter) {
  const std::string upper = UpperSwedish(TrimView(grade));
  for (const RingWeight& entry : kRingWeights) {
    if (entry.Grade == upper && entry.Diameter == diameter) return entry.KgPerMetre;
  }
  return 0.0;
}

bool FillRingRow(ScheduleRow& row) {
  const std::string code = RingCode(row);
  if (!IsRingCode(code)) return false;
  const int a = Millimetres(row.A);
  int b = Millimetres(row.B);
  // An empty or zero b makes a round ring with b equal to a.
  if (b == 0) b = a;
  auto inRange = [](int measure) {
    return measure >= kMinRingMeasure && measure <= kMaxRingMeasure;
  };
  // The row is untouched only up to here; past this line the remark, row kind, weight and
  // Calculated change even when the ring turns out invalid.
  if (!inRange(a) || !inRange(b)) return false;

  // A remark in the generated form is cleared so it is rebuilt from the current measures; a remark
  // of another form is kept.
  if (row.Remarks.view().starts_with(kRingRemarkPrefix)) row.Remarks.clear();
  row.RowKind = code == "RIA" ? kKindRingRIA : kKindRingRIM;
  const double diameter = StrToFloatTolerant(TrimView(row.Dim), 0.0);
  // Rounded for the table lookup, so "8.4" finds the Ø8 entry; the 1e6 bound keeps the cast from
  // overflowing.
  const int wholeDiameter = std::isfinite(diameter) && std::fabs(diameter) < 1e6
                                ? static_cast<int>(std::nearbyint(diameter))
                                : 0;
  // RIM rows bring their own length; only RIA rings compute it.
  double length =
      code == "RIA" ? RiaLength(a, b, diameter) : StrToFloatTolerant(TrimView(row.Length), 0.0);
  if (!std::isfinite(length)) length = 0.0;
  // Weight per piece in kg. Example: B500BT Ø8 at 1271.6 mm gives 0.395 × 1.2716 = 0.502 kg; an
  // unknown grade or diameter gives 0 and so an invalid row.
  row.Weight = RingWeightPerMetre(row.StlSort, wholeDiameter) * length / 1000;
  const bool valid = row.Weight > 0.01 && length > 0.01;
  if (valid) {
    row.Length = std::to_string(static_cast<long long>(std::nearbyint(length)));
    row.A = std::to_string(a);
    row.B = std::to_string(b);
    ClearNonRingFields(row);
    // Outside measures plus one diameter: a 400, b 300, Ø8 gives 308 by 408.
    row.LoadWidth = std::min(a, b) + wholeDiameter;
    row.LoadLength = std::max(a, b) + wholeDiameter;
    if (TrimView(row.Remarks).empty()) {
      row.Remarks =
          std::string(kRingRemarkPrefix) + std::to_string(wholeDiameter) + "-" + FourDigits(a);
    }
  }
  row.Calculated = valid && PieceCount(row) >= 1;
  return valid;
}

std::string RingArticle(const ScheduleRow& row) {
  // A row counts as a ring by its stored row kind or by its code, so a row not yet completed by
  // FillRingRow still gets an article.
  const bool ring = IsRingRIA(row.RowKind) || IsRingRIM(row.RowKind) || IsRingCode(RingCode(row));
  const int diameter = Millimetres(TrimView(row.Dim));
  const int a = Millimetres(TrimView(row.A));
  if (!ring || diameter <= 0 || a <= 0) return std::string(kUnreadableArticle);
  return Concat({"R", std::to_string(diameter), "-", FourDigits(a)});
}

}  // namespace koltra
