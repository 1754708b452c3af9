// The steel catalogue: the grades that may be used in schedules, their diameters with
// weight per metre and smallest bending radius, the standard bending radii, and the
// bending-radius and hook rules built on them. Loaded once from the reference tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace koltra {

class TextTable;

constexpr int kSwedishCountryIndex = 46;

// One diameter of a grade.
struct GradeDiameterRecord {
  double Weight = 0.0;  // kg per metre
  int MinBendDim = 0;   // smallest allowed bending radius, mm
  int NormBendDim = 0;
  int HookBendDim = 0;
  int AnchorBendDim = 0;
  int CorrHook = 0;
  int CorrAnchor = 0;
  int UseIndex = 0;
  bool Active = false;  // false: a grade/diameter to be avoided
};

// One steel grade with its diameters. Texts are Windows-1252 bytes.
struct GradeRecord {
  static constexpr int kMaxDims = 30;

  std::string SortName;   // as read, e.g. "K500C-T"
  std::string UpperName;  // upper-cased; used for name matching
  double Num1 = 0.0;
  double Num2 = 0.0;
  double Num3 = 0.0;
  bool Active = false;
  int UseIndex = 0;                                  // bit set: 1 bars, 2 welded mesh
  std::array<int, kMaxDims> Diameters;               // mm, -1 when the slot is unused
  std::array<GradeDiameterRecord, kMaxDims> Dims{};  // parallel to Diameters

  GradeRecord() { Diameters.fill(-1); }
};

// One row of the list of available grades (Windows-1252 texts): the grade name on the
// first row of a grade only, the diameter with "*" when it is to be avoided, the weight
// per metre and the smallest radius; an all-empty row ends each grade.
struct GradeListRow {
  std::string Grade;
  std::string Diameter;
  std::string Weight;
  std::string MinBendDim;
};

// Use masks of GradeNames and ListGrades.
constexpr int kUseBars = 1;
constexpr int kUseMesh = 2;

class SteelCatalogue {
 public:
  static constexpr int kMaxGrades = 25;
  static constexpr int kMaxRadii = 30;

  SteelCatalogue();
  virtual ~SteelCatalogue() = default;

  // Reads the compiled-in tables T_STLSORT, T_DIMS and T_STRADIER. False when a table is
  // missing or malformed; what was read until then stays.
  bool LoadCatalogue(int countryIndex);
  // The same from tables already loaded (for other data and for tests).
  bool LoadCatalogueFrom(int countryIndex, TextTable& grades, TextTable& dims, TextTable& radii);
  int CountryIndex() const { return countryIndex_; }

  int GradeCount() const { return gradeCount_; }
  int RadiusCount() const { return radiusCount_; }
  // Standard radii in table order; -1 beyond RadiusCount.
  const std::array<int, kMaxRadii>& Radii() const { return radii_; }
  // Held grades are Grades()[0 .. GradeCount - 1].
  const std::array<GradeRecord, kMaxGrades>& Grades() const { return grades_; }

  // Concrete values of the current schedule page, used by the computed radius (kind 4).
  int ConcreteFctk10() const { return fctk10_; }
  int ConcreteCoverFactor10() const { return coverFactor10_; }
  void SetConcreteFctk10(int fctk10) { fctk10_ = fctk10; }
  void SetConcreteCoverFactor10(int coverFactor10) { coverFactor10_ = coverFactor10; }

  // Finds the grade (upper-cased name) and the rounded diameter; the last match wins.
  // `gradeNo` indexes Grades(), `dimNo` that grade's Diameters and Dims.
  bool FindGradeDim(std::string_view name, double diameter, int& gradeNo, int& dimNo) const;
  virtual bool HasGradeDim(std::string_view name, double diameter) const;
  // kg for `length` mm; 0 for an unknown grade or diameter.
  double BarWeight(std::string_view name, double length, double diameter) const;
  // Kind 1 or 3: the smallest radius; kind 4: the computed radius for the page's concrete
  // values; any other kind, or an unknown grade or diameter: 0.
  int BendDim(std::string_view name, int kind, double angle, double diameter) const;

  // Names of the grades used as `useMask` says that, when `diameter` rounds to non-zero,
  // have that diameter. True when any was added.
  bool GradeNames(int useMask, std::vector<std::string>& list, double diameter) const;
  // The diameters 4..32 of the grade named exactly `name`, or the default list when no
  // grade has that exact name. `useMask` is not consulted.
  bool GradeDiameters(int useMask, std::string_view name, std::vector<std::string>& list) const;
  // The rows of the list of available, active grades for `useMask`.
  bool ListGrades(int useMask, std::vector<GradeListRow>& rows) const;

  // The first standard radius >= R / 1.05 (rounded); R itself when there is none.
  int NextStandardRadius(int radius) const;
  // Smallest bending radius (mm) so that the concrete inside a bend does not split;
  // never below the grade's smallest radius; -1 on an arithmetic failure.
  int CalcBendRadius(std::string_view name, int diameter, int coverX10, bool useStandard,
                     double fctk, double fyk, double angle) const;
  // Extra length (mm) of an end hook bent `angle` degrees (90..180) at `radius`: six
  // diameters of tail plus the arc, less what the outside dimension already counts.
  static int HookAddition(double angle, double radius, double diameter);
  // The characteristic yield strength fyk (MPa) the bend-radius rules take for a grade,
  // read from its name: 260, 700, 600 or else 500.
  static double GradeStrength(std::string_view name);

 private:
  void Reset();
  bool ReadGrades(TextTable& grades, TextTable& dims);
  bool ReadRadii(TextTable& radii);
  // The grade's smallest radius, or that of B500BT when the grade has none.
  int SmallestRadiusOrDefault(std::string_view name, int diameter) const;
  bool SearchGradeDim(std::string_view trimmed, int rounded, int& gradeNo, int& dimNo) const;

  // The last few questions FindGradeDim answered: every computed row asks for its grade
  // and diameter several times over, and a document's rows take turns among a handful
  // of them. Forgotten whenever the tables are read anew. (Rows are computed on one
  // thread only.)
  struct GradeDimAnswer {
    std::string name;  // trimmed, as asked
    int rounded = 0;
    bool found = false;
    int gradeNo = 0;
    int dimNo = 0;
  };
  static constexpr int kRememberedAnswers = 16;
  const GradeDimAnswer& AnswerGradeDim(std::string_view trimmed, int rounded) const;
  mutable std::array<GradeDimAnswer, kRememberedAnswers> gradeDimAnswers_;
  mutable int gradeDimAnswerCount_ = 0;
  mutable int nextGradeDimAnswer_ = 0;
  mutable int lastGradeDimAnswer_ = 0;
  // The grades each of the last few names asked for matches (bit g for grade g): a
  // document uses a handful of grades, and a new diameter of one of them then only
  // looks through that grade's diameters. Forgotten with the tables, as above.
  struct NamedGrades {
    std::string name;  // trimmed, as asked
    std::uint32_t grades = 0;
  };
  static constexpr int kRememberedNames = 8;
  static_assert(kMaxGrades <= 32, "a grade's bit must fit NamedGrades::grades");
  std::uint32_t GradesNamed(std::string_view trimmed) const;
  mutable std::array<NamedGrades, kRememberedNames> namedGrades_;
  mutable int namedGradeCount_ = 0;
  mutable int nextNamedGrade_ = 0;

  int countryIndex_ = 0;
  int gradeCount_ = 0;
  int radiusCount_ = 0;
  std::array<int, kMaxRadii> radii_;
  std::array<GradeRecord, kMaxGrades> grades_;
  int fctk10_ = 17;
  int coverFactor10_ = 15;
};

// Captions of the grade list window (UTF-8): "Tillgängliga stålsorter (ILF)" for bars,
// "... (NÄT)" for mesh; its column headings and its footnote.
std::string GradeListCaption(int useMask);
const std::vector<std::string>& GradeListColumns();
std::string GradeListNote();

// The process-wide catalogue, loaded for country 46 on first use.
SteelCatalogue& BarData();

}  // namespace koltra
