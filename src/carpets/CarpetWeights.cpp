// The carpet import's weight table: 63 entries in a fixed order, since a diameter
// that ROSTFRI lacks weighs as the last entry that has it.
#include "carpets/CarpetWeights.h"

#include <array>
#include <string>

#include "core/SwedishLetters.h"
#include "core/TextPadding.h"

namespace koltra {
namespace {

// One row of the table: the grade upper-cased as it is looked up, the diameter in mm and the
// weight in kg per metre.
struct CarpetBarWeight {
  std::string_view grade;
  int diameter;
  double kgPerMetre;
};

// The order matters: the last search runs from the end, so moving entries changes which weight an
// unknown grade at an unknown diameter gets.
constexpr std::array<CarpetBarWeight, 63> kCarpetWeights = {{
    {"B500BT", 6, 0.222},    {"B500BT", 8, 0.395},   {"B500BT", 10, 0.617},
    {"B500BT", 12, 0.888},   {"B500BT", 14, 1.21},   {"B500BT", 16, 1.58},
    {"B500BT", 20, 2.47},    {"B500BT", 25, 3.85},   {"B500BT", 28, 4.83},
    {"B500BT", 32, 6.31},    {"B500BT", 40, 9.865},  {"K500C-T", 6, 0.222},
    {"K500C-T", 8, 0.395},   {"K500C-T", 10, 0.617}, {"K500C-T", 12, 0.888},
    {"K500C-T", 14, 1.21},   {"K500C-T", 16, 1.58},  {"K500C-T", 20, 2.47},
    {"K500C-T", 25, 3.85},   {"K500C-T", 28, 4.83},  {"K500C-T", 32, 6.31},
    {"K500C-T", 40, 9.865},  {"KS600ST", 12, 0.954}, {"KS600ST", 16, 1.67},
    {"KS600ST", 20, 2.59},   {"KS600ST", 25, 4.02},  {"K600B-T", 12, 0.954},
    {"K600B-T", 16, 1.67},   {"K600B-T", 20, 2.59},  {"K600B-T", 25, 4.02},
    {"SS260S", 6, 0.222},    {"SS260S", 8, 0.395},   {"SS260S", 10, 0.617},
    {"SS260S", 12, 0.888},   {"SS260S", 16, 1.58},   {"SS260S", 20, 2.47},
    {"SS260S", 25, 3.85},    {"SS260S", 32, 6.31},   {"PS500", 5, 0.154},
    {"PS500", 6, 0.222},     {"PS500", 7, 0.302},    {"PS500", 8, 0.395},
    {"PS500", 9, 0.499},     {"PS500", 10, 0.617},   {"PS500", 12, 0.888},
    {"K500AB-W", 5, 0.154},  {"K500AB-W", 6, 0.222}, {"K500AB-W", 7, 0.302},
    {"K500AB-W", 8, 0.395},  {"K500AB-W", 9, 0.499}, {"K500AB-W", 10, 0.617},
    {"K500AB-W", 12, 0.888}, {"ROSTFRI", 5, 0.156},  {"ROSTFRI", 6, 0.225},
    {"ROSTFRI", 7, 0.306},   {"ROSTFRI", 8, 0.4},    {"ROSTFRI", 10, 0.624},
    {"ROSTFRI", 12, 0.899},  {"ROSTFRI", 16, 1.598}, {"ROSTFRI", 20, 2.498},
    {"ROSTFRI", 25, 3.902},  {"ROSTFRI", 32, 6.394}, {"ROSTFRI", 40, 9.99},
}};

// Grades are held upper-cased ("Ks600ST" as "KS600ST") so that any spelling finds them.
double Lookup(std::string_view upperGrade, int diameter) {
  // A linear scan in which the first entry matching both grade and diameter wins. 0 means not
  // found, since no entry weighs 0.
  for (const CarpetBarWeight& entry : kCarpetWeights) {
    if (entry.grade == upperGrade && entry.diameter == diameter) return entry.kgPerMetre;
  }
  return 0.0;
}

}  // namespace

double CarpetWeightPerMetre(std::string_view grade, int diameter) {
  double weight = Lookup(UpperSwedish(TrimView(grade)), diameter);
  // Any grade that lacks the diameter falls back to ROSTFRI, so "XYZ" at 16 mm weighs 1.598.
  if (weight == 0.0) weight = Lookup("ROSTFRI", diameter);
  if (weight != 0.0) return weight;
  // The last search runs from the end. "PS500" at 14 mm is found neither in PS500 nor in ROSTFRI,
  // so it takes K500C-T 14 mm at 1.21. At 9 mm it takes K500AB-W at 0.499.
  for (auto entry = kCarpetWeights.rbegin(); entry != kCarpetWeights.rend(); ++entry) {
    if (entry->diameter == diameter) return entry->kgPerMetre;
  }
  // This happens for a diameter no entry has, such as 11 mm.
  return 0.0;
}

}  // namespace koltra
