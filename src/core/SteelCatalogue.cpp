// Loading of the steel catalogue from its three tables, the lookups on it, and the
// computed bending radius and hook allowance.
#include "SteelCatalogue.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <optional>

#include "SwedishLetters.h"
#include "TextPadding.h"
#include "TextTable.h"

namespace koltra {
namespace {

// The grade whose smallest radii stand in for a grade that has none.
constexpr std::string_view kFallbackGrade = "B500BT";

// Round half to even (the default rounding mode); false when the value has no int.
bool RoundToInt(double value, int& result) {
  // nearbyint follows the current rounding mode, half to even by default: 2.5 gives 2, 3.5 gives
  // 4. The range check comes before the cast because converting an out-of-range double to int is
  // undefined.
  double rounded = std::nearbyint(value);
  if (!std::isfinite(rounded) || rounded < INT_MIN || rounded > INT_MAX) return false;
  result = static_cast<int>(rounded);
  return true;
}

// A non-finite or out-of-range diameter becomes 0, which SearchGradeDim treats as no match.
int RoundedDiameter(double diameter) {
  int rounded = 0;
  return RoundToInt(diameter, rounded) ? rounded : 0;
}

bool HasDiameter(const GradeRecord& grade, int diameter) {
  return std::find(grade.Diameters.begin(), grade.Diameters.end(), diameter) !=
         grade.Diameters.end();
}

// "###0.###": at most three decimals, no trailing zeros, no lone decimal point.
std::string FormatWeight(double weight) {
  char buffer[64];
  // For example, 1.5 prints as "1.500" and ends up as "1.5", 2.0 ends up as "2", and -0.0001
  // prints "-0.000", becomes "-0" and then "0".
  std::snprintf(buffer, sizeof buffer, "%.3f", weight);
  std::string text = buffer;
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

// The records of the diameter table by their grade key, as text (as a filter on the key
// compares it), each list in table order.
using DimRecordsByKey = std::map<std::string, std::vector<int>, std::less<>>;

// Empty when a record has no key.
std::optional<DimRecordsByKey> GroupByKey(TextTable& dims) {
  try {
    dims.ClearFilter();
    DimRecordsByKey records;
    int index = 0;
    // index is the record's position in the order FindFirst and FindNext visit, and ReadGrades
    // later passes it to GotoRecord.
    for (bool found = dims.FindFirst(); found; found = dims.FindNext(), ++index) {
      records[dims.FieldAsString("StSortIndex")].push_back(index);
    }
    return records;
  } catch (const ETextTableError&) {
    // A table error while grouping gives no map, and ReadGrades then fails.
    return std::nullopt;
  }
}

}  // namespace

SteelCatalogue::SteelCatalogue() {
  // -1 marks an unused radius slot.
  radii_.fill(-1);
}

bool SteelCatalogue::LoadCatalogue(int countryIndex) {
  countryIndex_ = countryIndex;
  TextTable grades;
  TextTable dims;
  TextTable radii;
  const std::pair<std::string_view, TextTable*> tables[] = {
      {"T_STLSORT", &grades}, {"T_DIMS", &dims}, {"T_STRADIER", &radii}};
  for (const auto& [name, table] : tables) {
    // If any of the three resources fails to load, the previous catalogue stays as it was,
    // although countryIndex_ has already changed.
    if (!table->LoadResource(name)) return false;
  }
  return LoadCatalogueFrom(countryIndex, grades, dims, radii);
}

bool SteelCatalogue::LoadCatalogueFrom(int countryIndex, TextTable& grades, TextTable& dims,
                                       TextTable& radii) {
  countryIndex_ = countryIndex;
  try {
    // Any exception from a table read, such as the one thrown for an unroundable diameter, becomes
    // false and leaves a partly filled catalogue behind.
    Reset();
    return ReadGrades(grades, dims) && ReadRadii(radii);
  } catch (...) {
    return false;
  }
}

void SteelCatalogue::Reset() {
  // The remembered answers hold grade and slot numbers of the old catalogue, so they are dropped
  // as well.
  gradeDimAnswerCount_ = 0;
  nextGradeDimAnswer_ = 0;
  lastGradeDimAnswer_ = 0;
  namedGradeCount_ = 0;
  nextNamedGrade_ = 0;
  gradeCount_ = 0;
  radiusCount_ = 0;
  radii_.fill(-1);
  grades_.fill(GradeRecord{});
}

bool SteelCatalogue::ReadGrades(TextTable& grades, TextTable& dims) {
  // Keys of a country C run from C*100 + 1 to C*100 + 99.
  const int first_key = countryIndex_ * 100;
  // For country 1 this accepts keys 101 to 199; the keys 100 and 200 are skipped.
  const int last_key = first_key + 100;
  // The diameters of every grade, found in one pass over the table when the first grade
  // asks for its own (a filter per grade would read the whole table each time).
  std::optional<DimRecordsByKey> dims_by_key;
  // Once kMaxGrades grades are stored, the remaining records are not read.
  for (bool found = grades.FindFirst(); found && gradeCount_ < kMaxGrades;
       found = grades.FindNext()) {
    std::int32_t key = grades.FieldAsInteger("StSortIndex");
    if (key <= first_key || key >= last_key) continue;
    // The grade number is its position in grades_, and it is also its bit in the masks of
    // GradesNamed.
    GradeRecord& grade = grades_[static_cast<std::size_t>(gradeCount_++)];
    grade.SortName = grades.FieldAsString("SortName");
    grade.UpperName = UpperSwedish(grade.SortName);
    grade.Num1 = grades.FieldAsFloat("Num1");
    grade.Num2 = grades.FieldAsFloat("Num2");
    grade.Num3 = grades.FieldAsFloat("Num3");
    grade.Active = grades.FieldAsBoolean("Active");
    grade.UseIndex = grades.FieldAsInteger("UseIndex");

    // The diameter table is read only if at least one grade of the country exists.
    if (!dims_by_key) {
      dims_by_key = GroupByKey(dims);
      if (!dims_by_key) return false;
    }
    const auto records = dims_by_key->find(grades.FieldAsString("StSortIndex"));
    // A grade with no diameter records keeps the slots of a default GradeRecord.
    if (records == dims_by_key->end()) continue;
    std::size_t slot = 0;
    for (auto record = records->second.begin();
         record != records->second.end() && slot < grade.Diameters.size(); ++record, ++slot) {
      dims.GotoRecord(*record);
      int diameter = 0;
      if (!RoundToInt(dims.FieldAsFloat("Diameter"), diameter)) throw EInvalidFieldType();
      grade.Diameters[slot] = diameter;
      GradeDiameterRecord& dim = grade.Dims[slot];
      dim.Weight = dims.FieldAsFloat("Weight");
      dim.MinBendDim = dims.FieldAsInteger("MinBendDim");
      dim.NormBendDim = dims.FieldAsInteger("NormBendDim");
      dim.HookBendDim = dims.FieldAsInteger("HookBendDim");
      dim.AnchorBendDim = dims.FieldAsInteger("AnchorBendDim");
      dim.CorrHook = dims.FieldAsInteger("CorrHook");
      dim.CorrAnchor = dims.FieldAsInteger("CorrAnchor");
      dim.UseIndex = dims.FieldAsInteger("UseIndex");
      dim.Active = dims.FieldAsBoolean("Active");
    }
  }
  return true;
}

bool SteelCatalogue::ReadRadii(TextTable& radii) {
  // The country is compared as text. A failing filter ends the load with false.
  if (!radii.Filter("Countryindex", std::to_string(countryIndex_))) return false;
  for (bool found = radii.FindFirst(); found && radiusCount_ < kMaxRadii;
       found = radii.FindNext()) {
    int radius = radii.FieldAsInteger("Radius");
    // The radii are kept in table order, and NextStandardRadius returns the first one that is
    // large enough.
    radii_[static_cast<std::size_t>(radiusCount_++)] = radius;
  }
  radii.ClearFilter();
  return true;
}

bool SteelCatalogue::FindGradeDim(std::string_view name, double diameter, int& gradeNo,
                                  int& dimNo) const {
  // The name is trimmed and the diameter rounded before the lookup, so " B500B" and "B500B", or
  // 12.4 and 12, share one remembered answer.
  const GradeDimAnswer& answer = AnswerGradeDim(TrimView(name), RoundedDiameter(diameter));
  if (answer.found) {
    gradeNo = answer.gradeNo;
    dimNo = answer.dimNo;
  }
  return answer.found;
}

const SteelCatalogue::GradeDimAnswer& SteelCatalogue::AnswerGradeDim(std::string_view trimmed,
                                                                     int rounded) const {
  auto answers = [&](int i) {
    const GradeDimAnswer& known = gradeDimAnswers_[static_cast<std::size_t>(i)];
    return known.rounded == rounded && known.name == trimmed;
  };
  // The same row asks the same question several times over: the last answer first.
  if (gradeDimAnswerCount_ > 0 && answers(lastGradeDimAnswer_)) {
    return gradeDimAnswers_[static_cast<std::size_t>(lastGradeDimAnswer_)];
  }
  for (int i = 0; i < gradeDimAnswerCount_; ++i) {
    if (answers(i)) {
      lastGradeDimAnswer_ = i;
      return gradeDimAnswers_[static_cast<std::size_t>(i)];
    }
  }
  // The oldest answer gives way once all places are taken.
  lastGradeDimAnswer_ = nextGradeDimAnswer_;
  GradeDimAnswer& slot = gradeDimAnswers_[static_cast<std::size_t>(nextGradeDimAnswer_)];
  slot.name.assign(trimmed);
  slot.rounded = rounded;
  slot.found = SearchGradeDim(trimmed, rounded, slot.gradeNo, slot.dimNo);
  nextGradeDimAnswer_ = (nextGradeDimAnswer_ + 1) % kRememberedAnswers;
  gradeDimAnswerCount_ = std::min(gradeDimAnswerCount_ + 1, kRememberedAnswers);
  return slot;
}

bool SteelCatalogue::SearchGradeDim(std::string_view trimmed, int rounded, int& gradeNo,
                                    int& dimNo) const {
  // Unused diameter slots hold -1: a diameter that is not a positive number never matches.
  if (trimmed.empty() || rounded <= 0) return false;
  // The last grade and slot that match count: searched from the end, the first match
  // found is the answer.
  const std::uint32_t named = GradesNamed(trimmed);
  for (int g = gradeCount_ - 1; g >= 0; --g) {
    if ((named >> g & 1U) == 0) continue;
    const GradeRecord& grade = grades_[static_cast<std::size_t>(g)];
    for (int d = GradeRecord::kMaxDims - 1; d >= 0; --d) {
      if (grade.Diameters[static_cast<std::size_t>(d)] == rounded) {
        gradeNo = g;
        dimNo = d;
        return true;
      }
    }
  }
  return false;
}

std::uint32_t SteelCatalogue::GradesNamed(std::string_view trimmed) const {
  for (int i = 0; i < namedGradeCount_; ++i) {
    const NamedGrades& known = namedGrades_[static_cast<std::size_t>(i)];
    // Names are remembered exactly as given, so spellings that differ only in case get separate
    // places, although the match itself compares upper-case forms.
    if (known.name == trimmed) return known.grades;
  }
  std::uint32_t grades = 0;
  for (int g = 0; g < gradeCount_; ++g) {
    if (EqualsUpperSwedish(trimmed, grades_[static_cast<std::size_t>(g)].UpperName)) {
      grades |= std::uint32_t{1} << g;
    }
  }
  // The oldest name gives way once all places are taken.
  NamedGrades& slot = namedGrades_[static_cast<std::size_t>(nextNamedGrade_)];
  slot.name.assign(trimmed);
  slot.grades = grades;
  nextNamedGrade_ = (nextNamedGrade_ + 1) % kRememberedNames;
  namedGradeCount_ = std::min(namedGradeCount_ + 1, kRememberedNames);
  return grades;
}

bool SteelCatalogue::HasGradeDim(std::string_view name, double diameter) const {
  int grade_no = 0;
  int dim_no = 0;
  return FindGradeDim(name, diameter, grade_no, dim_no);
}

double SteelCatalogue::BarWeight(std::string_view name, double length, double diameter) const {
  int grade_no = 0;
  int dim_no = 0;
  if (!FindGradeDim(name, diameter, grade_no, dim_no)) return 0.0;
  const GradeRecord& grade = grades_[static_cast<std::size_t>(grade_no)];
  // The weight is per metre and the length in mm: 0.888 kg/m times 4800 mm / 1000 gives 4.2624 kg.
  const double kg = grade.Dims[static_cast<std::size_t>(dim_no)].Weight * length / 1000.0;
  // To the microgram: 0.888 kg/m times 4.8 m is 4.2624 kg, not the binary product's
  // 4.2623999999999995, which files would otherwise carry digit for digit.
  return std::round(kg * 1e9) / 1e9;
}

int SteelCatalogue::BendDim(std::string_view name, int kind, double angle, double diameter) const {
  int grade_no = 0;
  int dim_no = 0;
  if (!FindGradeDim(name, diameter, grade_no, dim_no)) return 0;
  const GradeRecord& grade = grades_[static_cast<std::size_t>(grade_no)];
  const std::size_t slot = static_cast<std::size_t>(dim_no);
  // Kinds 1 and 3 give the table's smallest radius. Kind 4 computes the radius from the
  // catalogue's concrete values, and only kind 4 uses the angle. Any other kind gives 0.
  switch (kind) {
    case 1:
    case 3:
      return grade.Dims[slot].MinBendDim;
    case 4:
      // The stored values are tenths: fctk10_ of 17 passes 1.7 MPa.
      return CalcBendRadius(name, grade.Diameters[slot], coverFactor10_, true, fctk10_ / 10.0,
                            GradeStrength(name), angle);
    default:
      return 0;
  }
}

bool SteelCatalogue::GradeNames(int useMask, std::vector<std::string>& list,
                                double diameter) const {
  list.clear();
  int rounded = RoundedDiameter(diameter);
  for (int g = 0; g < gradeCount_; ++g) {
    const GradeRecord& grade = grades_[static_cast<std::size_t>(g)];
    // A grade is listed when its UseIndex shares any bit with useMask.
    if ((grade.UseIndex & useMask) < 1) continue;
    // A diameter that rounds to 0 lists every grade, whatever diameters it has.
    if (rounded != 0 && !HasDiameter(grade, rounded)) continue;
    list.push_back(grade.SortName);
  }
  return !list.empty();
}

bool SteelCatalogue::GradeDiameters(int /*useMask*/, std::string_view name,
                                    std::vector<std::string>& list) const {
  list.clear();
  const GradeRecord* named = nullptr;
  for (int g = 0; g < gradeCount_; ++g) {
    // The name is compared exactly and case-sensitively here, unlike FindGradeDim, and the last
    // grade with that name wins.
    if (grades_[static_cast<std::size_t>(g)].SortName == name) {
      named = &grades_[static_cast<std::size_t>(g)];
    }
  }
  if (named == nullptr) {
    // A grade name that is not found gets this fixed list, so the method always returns true.
    list = {"4", "5", "6", "7", "8", "9", "10", "11", "12", "14", "16", "20", "25", "32"};
    return true;
  }
  for (int diameter = 4; diameter <= 32; ++diameter) {
    if (HasDiameter(*named, diameter)) list.push_back(std::to_string(diameter));
  }
  return true;
}

bool SteelCatalogue::ListGrades(int useMask, std::vector<GradeListRow>& rows) const {
  rows.clear();
  for (int g = 0; g < gradeCount_; ++g) {
    const GradeRecord& grade = grades_[static_cast<std::size_t>(g)];
    if ((grade.UseIndex & useMask) <= 0 || !grade.Active) continue;
    for (std::size_t slot = 0; slot < grade.Diameters.size() && grade.Diameters[slot] != -1;
         ++slot) {
      const GradeDiameterRecord& dim = grade.Dims[slot];
      // The grade name appears only on its first line, "*" marks an inactive diameter, and an
      // empty row follows each grade.
      rows.push_back({slot == 0 ? grade.SortName : std::string(),
                      std::to_string(grade.Diameters[slot]) + (dim.Active ? "" : "*"),
                      FormatWeight(dim.Weight), std::to_string(dim.MinBendDim)});
    }
    rows.push_back({});
  }
  return true;
}

int SteelCatalogue::NextStandardRadius(int radius) const {
  int lowest = 0;
  // Dividing by 1.05 accepts a standard radius up to about 5 % below the computed one: 200 gives a
  // lowest value of 190, so a standard 190 is accepted. When no radius is large enough, the radius
  // is returned unchanged.
  if (!RoundToInt(radius / 1.05, lowest)) return radius;
  for (int i = 0; i < radiusCount_; ++i) {
    if (radii_[static_cast<std::size_t>(i)] >= lowest) return radii_[static_cast<std::size_t>(i)];
  }
  return radius;
}

int SteelCatalogue::SmallestRadiusOrDefault(std::string_view name, int diameter) const {
  // The smallest radius is 0 when the grade and diameter are not in the catalogue, and then the
  // fallback grade's radius is used.
  int smallest = BendDim(name, 3, 0, diameter);
  return smallest != 0 ? smallest : BendDim(kFallbackGrade, 3, 0, diameter);
}

int SteelCatalogue::CalcBendRadius(std::string_view name, int diameter, int coverX10,
                                   bool useStandard, double fctk, double fyk, double angle) const {
  if (angle == 0) return SmallestRadiusOrDefault(name, diameter);
  // For example, a coverX10 of 15 gives 1.5, and 40 is held to 3.5.
  const double cover_ratio = std::clamp(coverX10 / 10.0, 1.5, 3.5);
  if (fctk < 0.1) fctk = 1.7;
  // Steel stress over the concrete's design tensile strength, as the concrete code's
  // splitting rule for the inside of a bend has it.
  const double k = (fyk / 1.15) * 0.028 / (fctk / 1.5);
  // s = 1/sin(angle/2): at 90° s ≈ 1.414, and at 180° s = 1.
  const double s = 1.0 / std::sin(angle * std::numbers::pi / 180.0 / 2.0);
  // At 90°, with a cover ratio of 1.5 and d = 12: (10.742 − 0.5 − 2 × 1.414) × 12 ≈ 88.96, which
  // rounds to 89.
  const double raw = (k - 0.5 - (cover_ratio + 0.5) * s) * diameter;
  if (!std::isfinite(raw)) return -1;
  int radius = 0;
  // A raw value of zero or below leaves the radius at 0, so the result comes from the standard
  // radius and the smallest radius.
  if (raw > 0 && !RoundToInt(raw, radius)) return -1;
  const int smallest = SmallestRadiusOrDefault(name, diameter);
  if (useStandard) radius = NextStandardRadius(radius);
  // The result is never below the table minimum; it can still be 0 when even the fallback grade
  // lacks the diameter.
  return std::max(radius, smallest);
}

int SteelCatalogue::HookAddition(double angle, double radius, double diameter) {
  // Written as negated comparisons, so that NaN inputs also give 0.
  if (!(radius > 0.1) || !(diameter > 0.1)) return 0;
  // The angle is held to 90..180 after rounding: 45 counts as 90.
  if (std::nearbyint(angle) < 90) angle = 90;
  if (std::nearbyint(angle) > 180) angle = 180;
  // The arc runs along the bar's centre line: radius plus half the diameter, times the angle in
  // radians.
  const double arc = (radius + diameter / 2) * (angle / 180 * std::numbers::pi);
  int addition = 0;
  // For 180°, r = 48 and d = 12: 72 + 54π − 48 − 12 ≈ 181.65, which rounds to 182.
  return RoundToInt(6 * diameter + arc - radius - diameter, addition) ? addition : 0;
}

double SteelCatalogue::GradeStrength(std::string_view name) {
  // The first substring found decides, in the order 260, 700, 600; any other name counts as 500.
  if (name.find("260") != std::string_view::npos) return 260;
  if (name.find("700") != std::string_view::npos) return 700;
  if (name.find("600") != std::string_view::npos) return 600;
  return 500;
}

std::string GradeListCaption(int useMask) {
  return useMask == kUseMesh ? "Tillgängliga stålsorter (NÄT)" : "Tillgängliga stålsorter (ILF)";
}

const std::vector<std::string>& GradeListColumns() {
  static const std::vector<std::string> columns = {"Stålsort", "Dim (mm)", "Vikt (kg/m)",
                                                   "MinRadie (mm)"};
  return columns;
}

std::string GradeListNote() {
  return "*) Stålsort/Dimension som skall undvikas";
}

SteelCatalogue& BarData() {
  static SteelCatalogue catalogue;
  // The catalogue is loaded once, on the first call. A failed load is not retried, and the
  // catalogue is then left as that load left it.
  static const bool loaded = catalogue.LoadCatalogue(kSwedishCountryIndex);
  static_cast<void>(loaded);
  return catalogue;
}

}  // namespace koltra
