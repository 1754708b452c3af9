// The weight table of girder bars.
#include "girders/GirderWeights.h"

#include <array>

#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"

namespace koltra {
namespace {

// One entry of the table: a grade text, a diameter code and the bar's weight in kilograms per
// metre.
struct GirderBarWeight {
  std::string_view grade;
  int code;
  double kgPerMetre;
};

constexpr std::array<GirderBarWeight, 40> kGirderWeights = {{
    {"B500BT", 6, 0.222},    {"B500BT", 8, 0.395},    {"B500BT", 10, 0.617},
    {"B500BT", 12, 0.888},   {"K500C-T", 6, 0.222},   {"K500C-T", 8, 0.395},
    {"K500C-T", 10, 0.617},  {"K500C-T", 12, 0.888},  {"B500C", 6, 0.222},
    {"B500C", 8, 0.395},     {"B500C", 10, 0.617},    {"B500C", 12, 0.888},
    {"PS500", 4, 0.099},     {"PS500", 5, 0.154},     {"PS500", 6, 0.222},
    {"PS500", 7, 0.302},     {"PS500", 8, 0.395},     {"PS500", 9, 0.499},
    {"PS500", 10, 0.617},    {"PS500", 11, 0.746},    {"PS500", 12, 0.888},
    {"K500AB-W", 4, 0.099},  {"K500AB-W", 5, 0.154},  {"K500AB-W", 6, 0.222},
    {"K500AB-W", 7, 0.302},  {"K500AB-W", 8, 0.395},  {"K500AB-W", 9, 0.499},
    {"K500AB-W", 10, 0.617}, {"K500AB-W", 11, 0.746}, {"K500AB-W", 12, 0.888},
    {"SDS500", 4, 0.099},    {"SDS500", 45, 0.114},   {"SDS500", 5, 0.154},
    {"SDS500", 6, 0.222},    {"SDS500", 7, 0.302},    {"SDS500", 8, 0.395},
    {"SDS500", 9, 0.499},    {"SDS500", 10, 0.617},   {"SDS500", 11, 0.746},
    {"SDS500", 12, 0.888},
}};

}  // namespace

double GirderUnitWeight(std::string_view grade, int code) {
  // The grade is trimmed and upper-cased before the comparison, and the code must match exactly:
  // ("ps500 ", 8) is looked up as ("PS500", 8) and gives 0.395.
  const std::string wanted = UpperSwedish(TrimView(grade));
  double found = 0.0;
  for (const GirderBarWeight& entry : kGirderWeights) {
    // The loop does not stop at a match, so the last matching entry would win; no match leaves
    // 0.0.
    if (entry.grade == wanted && entry.code == code) found = entry.kgPerMetre;
  }
  return found;
}

std::string WholeGirderGrade(std::string_view grade) {
  // The width is the capacity of the row's G field, the six characters the header speaks of.
  constexpr std::size_t width = decltype(ScheduleRow::G)::kCapacity;
  const std::string cut = UpperSwedish(TrimView(grade));
  // Only a text exactly as long as the field can be a cut grade; any other length comes back
  // untrimmed, as given.
  if (cut.size() != width) return std::string(grade);
  for (const GirderBarWeight& entry : kGirderWeights) {
    // The first table grade longer than the field whose beginning equals the cut text is returned;
    // grades no longer than the field, such as "B500BT", never match.
    if (entry.grade.size() > width && entry.grade.substr(0, width) == cut) {
      return std::string(entry.grade);
    }
  }
  return std::string(grade);
}

}  // namespace koltra
