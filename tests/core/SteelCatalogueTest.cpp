// The steel catalogue as shipped: grades, diameters, weights and radii, the lookups on
// them, the computed bending radius and the hook allowance.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/SteelCatalogue.h"
#include "core/TextTable.h"

namespace koltra {
namespace {

using Names = std::vector<std::string>;

// Each test gets a freshly loaded catalogue for the Swedish country index, so a grade remembered
// by one test's lookups cannot answer another's; a failed load stops the test in SetUp.
class BarDataModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    catalogue_ = std::make_unique<SteelCatalogue>();
    ASSERT_TRUE(catalogue_->LoadCatalogue(kSwedishCountryIndex));
  }
  SteelCatalogue& Catalogue() { return *catalogue_; }
  std::unique_ptr<SteelCatalogue> catalogue_;
};

TEST_F(BarDataModuleTest, HoldsTheFirstTwentyFiveGradesAndTheSwedishRadii) {
  // Names are listed in the order the loader stores the grades, which is the order Grades() is
  // indexed by.
  const Names expected = {"K500C-T",  "K500C-TR", "K600B-T", "NK500AB-W", "NK500C-T",
                          "K500AB-W", "NPs500",   "NPs700",  "B500BT",    "Ks600ST",
                          "Ss260S",   "SB600",    "B500C",   "Ps500",     "Ps700",
                          "1.4301",   "1.4311",   "1.4362",  "1.4436",    "1.4462",
                          "1.4571",   "K500S",    "SB500",   "Ks60S",     "Ks550TS"};
  EXPECT_EQ(Catalogue().CountryIndex(), 46);
  ASSERT_EQ(Catalogue().GradeCount(), 25);
  for (int g = 0; g < 25; ++g) EXPECT_EQ(Catalogue().Grades()[g].SortName, expected[g]);
  // Keys 4626..4630 qualify but come after the 25th grade.
  for (const char* name : {"B500B", "B500A", "K500B-T", "B550B", "NB500A"}) {
    EXPECT_FALSE(Catalogue().HasGradeDim(name, 12)) << name;
  }

  // The radius slots run to at least 30; those past RadiusCount hold -1.
  const std::vector<int> radii = {12, 16, 24, 32, 64, 100, 125, 160, 200, 250, 320, 400};
  ASSERT_EQ(Catalogue().RadiusCount(), 12);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(Catalogue().Radii()[i], i < 12 ? radii[i] : -1);
}

// Weights are in kg per metre and radii in mm, as the grade list's column captions name them.
TEST_F(BarDataModuleTest, ShippedWeightsAndSmallestRadii) {
  struct Case {
    const char* grade;
    int diameter;
    double weight;
    int minRadius;
  };
  const Case cases[] = {
      {"K500C-T", 6, 0.222, 12},    {"K500C-T", 8, 0.395, 16},    {"K500C-T", 10, 0.617, 24},
      {"K500C-T", 12, 0.888, 24},   {"K500C-T", 14, 1.21, 32},    {"K500C-T", 16, 1.58, 32},
      {"K500C-T", 20, 2.47, 32},    {"K500C-T", 25, 3.85, 64},    {"K500C-T", 32, 6.31, 64},
      {"K600B-T", 10, 0.617, 24},   {"K600B-T", 12, 0.888, 24},   {"B500BT", 12, 0.888, 24},
      {"NK500AB-W", 5, 0.154, 12},  {"NK500AB-W", 7, 0.302, 16},  {"NK500AB-W", 9, 0.499, 24},
      {"NK500AB-W", 11, 0.746, 24}, {"NK500AB-W", 12, 0.888, 24}, {"Ps500", 4, 0.099, 12},
      {"1.4301", 6, 0.225, 12},     {"1.4462", 12, 0.899, 24},    {"1.4362", 16, 1.598, 32},
      {"1.4362", 32, 6.394, 64},
  };
  // FindGradeDim gives two indices: grade_no into Grades() and dim_no into that grade's Diameters
  // and Dims, which share their slots.
  for (const Case& c : cases) {
    int grade_no = -1;
    int dim_no = -1;
    ASSERT_TRUE(Catalogue().FindGradeDim(c.grade, c.diameter, grade_no, dim_no))
        << c.grade << " " << c.diameter;
    const GradeDiameterRecord& dim = Catalogue().Grades()[grade_no].Dims[dim_no];
    EXPECT_DOUBLE_EQ(dim.Weight, c.weight) << c.grade << " " << c.diameter;
    EXPECT_EQ(dim.MinBendDim, c.minRadius) << c.grade << " " << c.diameter;
  }
}

// A grade's diameters run from slot 0 up to the first -1 or kMaxDims; NextStandardRadius returning
// MinBendDim unchanged shows that each smallest radius is already a standard one.
TEST_F(BarDataModuleTest, EveryHeldDiameterHasAWeightAndAStandardSmallestRadius) {
  for (int g = 0; g < Catalogue().GradeCount(); ++g) {
    const GradeRecord& grade = Catalogue().Grades()[g];
    EXPECT_NE(grade.Diameters[0], -1) << grade.SortName;
    for (int slot = 0; slot < GradeRecord::kMaxDims && grade.Diameters[slot] != -1; ++slot) {
      const GradeDiameterRecord& dim = grade.Dims[slot];
      EXPECT_GT(dim.Weight, 0.0) << grade.SortName << " " << grade.Diameters[slot];
      EXPECT_EQ(Catalogue().NextStandardRadius(dim.MinBendDim), dim.MinBendDim)
          << grade.SortName << " " << grade.Diameters[slot];
      // Schedules write radius 24 on spar supports and hooks of Ø 12 and below.
      if (grade.Diameters[slot] <= 12) {
        EXPECT_LE(dim.MinBendDim, 24) << grade.SortName;
      }
    }
  }
}

TEST_F(BarDataModuleTest, FindGradeDimMatchesUpperCasedNameAndRoundedDiameter) {
  int grade_no = -1;
  int dim_no = -1;
  ASSERT_TRUE(Catalogue().FindGradeDim("k500c-t", 11.6, grade_no, dim_no));
  EXPECT_EQ(Catalogue().Grades()[grade_no].SortName, "K500C-T");
  EXPECT_EQ(Catalogue().Grades()[grade_no].Diameters[dim_no], 12);
  EXPECT_TRUE(Catalogue().HasGradeDim("ss260s", 12.5));  // half to even: 12
  EXPECT_FALSE(Catalogue().HasGradeDim("K500C-T", 13));  // not made
  EXPECT_FALSE(Catalogue().HasGradeDim("", 12));
  EXPECT_FALSE(Catalogue().HasGradeDim("K500C-T", 0.4));
  EXPECT_FALSE(Catalogue().HasGradeDim("K500C-T", std::nan("")));
  EXPECT_FALSE(Catalogue().HasGradeDim("K500C-T", 1e300));
  // A diameter that is not a number reads as -1, the mark of an unused slot.
  EXPECT_FALSE(Catalogue().HasGradeDim("K500C-T", -1));
  EXPECT_EQ(Catalogue().BarWeight("K500C-T", 1000, -1), 0.0);
}

// The length is in mm and the weight per metre: 0.888 × 6000 / 1000 = 5.328 kg. An unknown
// diameter or grade gives 0.
TEST_F(BarDataModuleTest, BarWeightAndBendDim) {
  EXPECT_DOUBLE_EQ(Catalogue().BarWeight("K500C-T", 6000, 12), 0.888 * 6);
  // The weight is the decimal one, so that a file holds "4.2624", not the binary
  // product 4.2623999999999995.
  EXPECT_EQ(Catalogue().BarWeight("K500C-T", 4800, 12), 4.2624);
  EXPECT_EQ(Catalogue().BarWeight("K500C-T", 6000, 13), 0.0);
  EXPECT_EQ(Catalogue().BarWeight("X", 6000, 12), 0.0);

  // BendDim takes grade, a kind number, an angle and a diameter; it answers 0 where the grade
  // lacks the diameter (Ø 13), the grade is unknown, or, as for kind 2 at Ø 20 here, no radius
  // results.
  EXPECT_EQ(Catalogue().BendDim("K500C-T", 1, 180, 20), 32);
  EXPECT_EQ(Catalogue().BendDim("K500C-T", 3, 90, 12), 24);
  EXPECT_EQ(Catalogue().BendDim("K500C-T", 2, 180, 20), 0);
  EXPECT_EQ(Catalogue().BendDim("K500C-T", 3, 180, 13), 0);
  EXPECT_EQ(Catalogue().BendDim("X", 4, 180, 12), 0);
}

// Kind 4 is computed from the page's concrete values, not read from the table; SetConcreteFctk10
// takes fctk times ten, so 30 means 3.0.
TEST_F(BarDataModuleTest, ComputedKindUsesThePageConcreteValues) {
  EXPECT_EQ(Catalogue().BendDim("K500C-T", 4, 180, 12), 100);  // fctk 1.7, c/Ø 1.5
  Catalogue().SetConcreteFctk10(30);  // k = 6.09: R = Round(3.59 × 12) = 43 → 64
  EXPECT_EQ(Catalogue().BendDim("K500C-T", 4, 180, 12), 64);
  // At angle 0 the computed kind falls back to the smallest radius of Ø 12, which is 24.
  EXPECT_EQ(Catalogue().BendDim("K500C-T", 4, 0, 12), 24);
}

// A radius is taken down to a standard one up to five percent below it: 105 → 100 but 106 → 125,
// 13 → 12, 420 → 400; below the smallest it rises to 12, and above 400 by more than that (421,
// 500) it stays as given.
TEST_F(BarDataModuleTest, NextStandardRadiusAllowsFivePercent) {
  const std::pair<int, int> cases[] = {{99, 100}, {105, 100}, {106, 125}, {500, 500},
                                       {0, 12},   {13, 12},   {420, 400}, {421, 421}};
  for (auto [radius, expected] : cases) {
    EXPECT_EQ(Catalogue().NextStandardRadius(radius), expected) << radius;
  }
}

// coverX10 is c/Ø times ten, so 15 means 1.5; it is held between 1.5 and 3.5 before use.
TEST_F(BarDataModuleTest, CalcBendRadius) {
  struct Case {
    const char* grade;
    int diameter;
    int coverX10;
    bool useStandard;
    double fctk;
    double fyk;
    double angle;
    int expected;
  };
  const Case cases[] = {
      {"K500C-T", 12, 15, true, 1.7, 500, 180, 100},  // the worked example
      {"K500C-T", 12, 15, false, 1.7, 500, 180, 99},  // without the standard radius
      {"K500C-T", 12, 15, true, 0.0, 500, 180, 100},  // fctk below 0.1 taken as 1.7
      {"K500C-T", 12, 0, true, 1.7, 500, 180, 100},   // c/Ø raised to 1.5
      {"K500C-T", 12, 35, false, 1.7, 500, 180, 75},  // Round(6.2417 × 12)
      {"K500C-T", 12, 99, false, 1.7, 500, 180, 75},  // c/Ø cut to 3.5
      {"K500C-T", 12, 15, true, 10, 500, 180, 24},    // negative R: the smallest radius
      {"K500C-T", 20, 15, true, 1.7, 500, 0, 32},     // straight: the smallest radius
      {"UNKNOWN", 20, 15, true, 1.7, 500, 0, 32},     // ... or that of B500BT
      {"UNKNOWN", 13, 15, false, 10, 500, 180, 0},    // neither has Ø 13
      {"K500C-T", 12, 15, true, 1.7, 500, 90, 100},   // Round(7.4133 × 12) = 89 → 100
      {"K500C-T", 12, 15, true, 1.7, std::nan(""), 180, -1},
  };
  // With useStandard the raw radius passes through NextStandardRadius: 99 becomes 100, and 89 at
  // 90° also becomes 100 since 64 is too far below it.
  for (const Case& c : cases) {
    EXPECT_EQ(Catalogue().CalcBendRadius(c.grade, c.diameter, c.coverX10, c.useStandard, c.fctk,
                                         c.fyk, c.angle),
              c.expected)
        << c.grade << " Ø" << c.diameter << " c/Ø " << c.coverX10 << " fctk " << c.fctk << " angle "
        << c.angle;
  }
}

// HookAddition is static and needs no loaded catalogue; it returns a whole number of mm.
TEST(BarDataHook, HookAddition) {
  struct Case {
    double angle;
    double radius;
    double diameter;
    int expected;
  };
  const Case cases[] = {
      {180, 24, 12, 130},  // Round(72 + 30π − 36)
      {135, 24, 12, 107},  // Round(36 + 22.5π)
      {90, 24, 12, 83},    // Round(36 + 15π)
      {45, 24, 12, 83},    // below 90: taken as 90
      {200, 24, 12, 130},  // above 180: taken as 180
      {180, 32, 16, 174},  // Round(96 + 40π − 48)
      {180, 0.1, 12, 0},  {180, 24, 0, 0}, {180, std::nan(""), 12, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SteelCatalogue::HookAddition(c.angle, c.radius, c.diameter), c.expected)
        << c.angle << " " << c.radius << " " << c.diameter;
  }
}

// The cases fit the rule that the first three digits in the name give the strength, so X260700
// gives 260; a name without digits gives 500.
TEST(BarDataStrength, GradeStrengthReadsTheName) {
  const std::pair<const char*, double> cases[] = {{"Ss260S", 260},  {"NPs700", 700},
                                                  {"K600B-T", 600}, {"K500C-T", 500},
                                                  {"X260700", 260}, {"", 500}};
  for (auto [name, expected] : cases) {
    SCOPED_TRACE(::testing::Message() << "grade \"" << name << "\"");
    EXPECT_EQ(SteelCatalogue::GradeStrength(name), expected);
  }
}

// The use flags form a bit mask; diameter 0 asks for every grade of the use, any other diameter
// only grades holding it. With no match the call returns false and leaves the list empty.
TEST_F(BarDataModuleTest, GradeNamesByUseAndDiameter) {
  Names names;
  ASSERT_TRUE(Catalogue().GradeNames(kUseMesh, names, 0));
  EXPECT_EQ(names,
            (Names{"NK500AB-W", "NK500C-T", "K500AB-W", "NPs500", "NPs700", "Ps500", "Ps700"}));
  ASSERT_TRUE(Catalogue().GradeNames(kUseMesh, names, 16));
  EXPECT_EQ(names, Names{"NK500C-T"});
  ASSERT_TRUE(Catalogue().GradeNames(kUseBars, names, 4));
  EXPECT_EQ(names, Names{"Ps500"});
  EXPECT_FALSE(Catalogue().GradeNames(kUseBars | kUseMesh, names, 40));
  EXPECT_TRUE(names.empty());
}

// Here the name is compared exactly as typed: lower-case k500c-t matches no grade, and the call
// still succeeds with the default diameter list, replacing what the list held.
TEST_F(BarDataModuleTest, GradeDiametersComparesTheNameAsTyped) {
  const Names defaults = {"4",  "5",  "6",  "7",  "8",  "9",  "10",
                          "11", "12", "14", "16", "20", "25", "32"};
  Names diameters = {"stale"};
  ASSERT_TRUE(Catalogue().GradeDiameters(kUseBars, "k500c-t", diameters));
  EXPECT_EQ(diameters, defaults);
  ASSERT_TRUE(Catalogue().GradeDiameters(kUseBars, "K500C-T", diameters));
  EXPECT_EQ(diameters, (Names{"6", "8", "10", "12", "14", "16", "20", "25", "32"}));
  ASSERT_TRUE(Catalogue().GradeDiameters(kUseMesh, "NK500AB-W", diameters));
  EXPECT_EQ(diameters, (Names{"5", "6", "7", "8", "9", "10", "11", "12"}));
}

// One row per diameter; only a grade's first row carries its name, a star marks a diameter to
// avoid (Ø 14 of K500C-T), and a row of four empty fields closes each grade, the last one too.
TEST_F(BarDataModuleTest, ListGradesShowsActiveGradesWithAvoidedDiametersStarred) {
  std::vector<GradeListRow> rows;
  ASSERT_TRUE(Catalogue().ListGrades(kUseBars, rows));
  ASSERT_GE(rows.size(), 10u);
  auto text = [](const GradeListRow& row) {
    return row.Grade + "|" + row.Diameter + "|" + row.Weight + "|" + row.MinBendDim;
  };
  const Names first_grade = {"K500C-T|6|0.222|12", "|8|0.395|16", "|10|0.617|24", "|12|0.888|24",
                             "|14*|1.21|32",       "|16|1.58|32", "|20|2.47|32",  "|25|3.85|64",
                             "|32|6.31|64",        "|||"};
  for (std::size_t i = 0; i < first_grade.size(); ++i) EXPECT_EQ(text(rows[i]), first_grade[i]);
  EXPECT_EQ(rows[first_grade.size()].Grade, "K500C-TR");

  Names listed;
  for (const GradeListRow& row : rows) {
    if (!row.Grade.empty()) listed.push_back(row.Grade);
  }
  // Inactive grades (SB600, 1.4311, K500S, ...) and mesh-only grades are left out.
  EXPECT_EQ(listed, (Names{"K500C-T", "K500C-TR", "K600B-T", "B500BT", "Ks600ST", "Ss260S", "B500C",
                           "Ps500", "Ps700", "1.4301", "1.4362", "1.4436", "1.4462", "1.4571"}));
  EXPECT_EQ(text(rows.back()), "|||");

  EXPECT_EQ(GradeListCaption(kUseBars), "Tillgängliga stålsorter (ILF)");
  EXPECT_EQ(GradeListCaption(kUseMesh), "Tillgängliga stålsorter (NÄT)");
  EXPECT_EQ(GradeListNote(), "*) Stålsort/Dimension som skall undvikas");
  EXPECT_EQ(GradeListColumns(), (Names{"Stålsort", "Dim (mm)", "Vikt (kg/m)", "MinRadie (mm)"}));
}

// Small tables in the shipped format, for the rules of loading.
struct SmallTables {
  TextTable grades;
  TextTable dims;
  TextTable radii;
  // Each table is given its column names one per line, then the line -..-, then comma-separated
  // records; a quoted field may hold a decimal comma, as "12,4" and "540,5".
  SmallTables(const Names& gradeRows, const Names& dimRows, const Names& radiusRows) {
    Names lines = {"ShowOrder",    "StSortIndex", "SortName", "Altsortname", "Countryindex",
                   "Compindex",    "UseIndex",    "Num1",     "Num2",        "Num3",
                   "Manufactured", "Active",      "Info",     "-..-"};
    lines.insert(lines.end(), gradeRows.begin(), gradeRows.end());
    EXPECT_TRUE(grades.LoadFromStrings(lines));
    lines = {"StSortIndex",   "Diameter", "Weight",     "MinBendDim", "NormBendDim", "HookBendDim",
             "AnchorBendDim", "CorrHook", "CorrAnchor", "Active",     "UseIndex",    "-..-"};
    lines.insert(lines.end(), dimRows.begin(), dimRows.end());
    EXPECT_TRUE(dims.LoadFromStrings(lines));
    lines = {"Countryindex", "Radius", "Bendformer", "-..-"};
    lines.insert(lines.end(), radiusRows.begin(), radiusRows.end());
    EXPECT_TRUE(radii.LoadFromStrings(lines));
  }
};

// Only B loads: DK1 has country 45 and EDGE2 country 47, and EDGE with key 4600 is skipped though
// its country column says 46. B is kept although it is inactive.
TEST(BarDataLoad, KeysOutsideTheCountryAreSkippedAndDiametersRounded) {
  SmallTables tables(
      {"1,4501,DK1,,45,0,1,500,1,1,x,TRUE,", "2,4600,EDGE,,46,0,1,1,1,1,x,TRUE,",
       "3,4602,B,,46,0,3,500,\"540,5\",435,x,FALSE,", "4,4700,EDGE2,,47,0,1,1,1,1,x,TRUE,"},
      {"4602,\"12,4\",0.888,24,24,24,64,130,110,TRUE,1", "4602,16,1.58,32,32,32,64,180,130,FALSE,1",
       "46020,8,0.395,16,16,16,32,90,70,TRUE,1"},
      {"45,14,26", "46,24,45", "46,32,58"});
  SteelCatalogue catalogue;
  ASSERT_TRUE(catalogue.LoadCatalogueFrom(46, tables.grades, tables.dims, tables.radii));
  ASSERT_EQ(catalogue.GradeCount(), 1);
  const GradeRecord& grade = catalogue.Grades()[0];
  EXPECT_EQ(grade.SortName, "B");
  // The quoted "540,5" is read with its decimal comma as 540.5, and "12,4" as a diameter rounds to
  // 12.
  EXPECT_DOUBLE_EQ(grade.Num2, 540.5);
  EXPECT_FALSE(grade.Active);
  EXPECT_EQ(grade.UseIndex, 3);
  EXPECT_EQ(grade.Diameters[0], 12);
  EXPECT_EQ(grade.Diameters[1], 16);
  EXPECT_EQ(grade.Diameters[2], -1);  // the key is matched as text: 46020 is not 4602
  EXPECT_FALSE(grade.Dims[1].Active);
  // Only the two radii of country 46 are kept, so 20 goes up to 24, the smaller of them.
  EXPECT_EQ(catalogue.RadiusCount(), 2);
  EXPECT_EQ(catalogue.NextStandardRadius(20), 24);
}

// The diameter table need not be grouped by grade: each grade takes its records in table
// order, and two grades of the same key take the same diameters.
TEST(BarDataLoad, DiametersFollowTheTableOrderWhereverTheirRecordsStand) {
  // A takes 20 then 10 from the 4601 records, B 16 then 8 from 4602, and A2, sharing key 4601,
  // takes the same as A.
  SmallTables tables(
      {"1,4601,A,,46,0,1,500,1,1,x,TRUE,", "2,4602,B,,46,0,1,500,1,1,x,TRUE,",
       "3,4601,A2,,46,0,1,500,1,1,x,TRUE,"},
      {"4602,16,1.58,32,32,32,64,180,130,TRUE,1", "4601,20,2.47,40,40,40,80,200,150,TRUE,1",
       "4602,8,0.395,16,16,16,32,90,70,FALSE,1", "4601,10,0.617,20,20,20,40,110,90,TRUE,1"},
      {});
  SteelCatalogue catalogue;
  ASSERT_TRUE(catalogue.LoadCatalogueFrom(46, tables.grades, tables.dims, tables.radii));
  ASSERT_EQ(catalogue.GradeCount(), 3);
  const auto diameters = [&](int g) {
    const GradeRecord& grade = catalogue.Grades()[static_cast<std::size_t>(g)];
    return std::vector<int>(grade.Diameters.begin(), grade.Diameters.begin() + 3);
  };
  EXPECT_EQ(diameters(0), (std::vector<int>{20, 10, -1}));
  EXPECT_EQ(diameters(1), (std::vector<int>{16, 8, -1}));
  EXPECT_EQ(diameters(2), (std::vector<int>{20, 10, -1}));
  EXPECT_FALSE(catalogue.Grades()[1].Dims[1].Active);
  // Weight per metre times 1000 mm: the 0.617 of A2's Ø 10 record.
  EXPECT_DOUBLE_EQ(catalogue.BarWeight("A2", 1000, 10), 0.617);
}

// A diameter record without its grade key spoils the table: nothing of it is read.
TEST(BarDataLoad, ADiameterRecordWithoutAKeyEndsTheLoad) {
  // The empty second line is a diameter record with no key: the load fails after the grade table
  // was read, so the grade exists with no diameters and the radius table is never read.
  SmallTables tables({"1,4601,A,,46,0,1,500,1,1,x,TRUE,"},
                     {"4601,12,0.888,24,24,24,64,130,110,TRUE,1", ""}, {"46,24,45"});
  SteelCatalogue catalogue;
  EXPECT_FALSE(catalogue.LoadCatalogueFrom(46, tables.grades, tables.dims, tables.radii));
  EXPECT_EQ(catalogue.GradeCount(), 1);
  EXPECT_FALSE(catalogue.HasGradeDim("A", 12));
  EXPECT_EQ(catalogue.RadiusCount(), 0);
}

TEST(BarDataLoad, AMalformedRowEndsTheLoadAndKeepsWhatWasRead) {
  // The weight heavy is no number: the load stops there, keeping both grades and A's Ø 12 record,
  // which still answers BendDim, but the radius table is not reached.
  SmallTables tables(
      {"1,4601,A,,46,0,1,500,1,1,x,TRUE,", "2,4602,B,,46,0,1,500,1,1,x,TRUE,"},
      {"4601,12,0.888,24,24,24,64,130,110,TRUE,1", "4602,16,heavy,32,32,32,64,180,130,TRUE,1"},
      {"46,24,45"});
  SteelCatalogue catalogue;
  EXPECT_FALSE(catalogue.LoadCatalogueFrom(46, tables.grades, tables.dims, tables.radii));
  EXPECT_EQ(catalogue.GradeCount(), 2);
  EXPECT_TRUE(catalogue.HasGradeDim("A", 12));
  EXPECT_EQ(catalogue.RadiusCount(), 0);  // not reached
  EXPECT_EQ(catalogue.BendDim("A", 1, 180, 12), 24);
}

TEST(BarDataLoad, AtMostThirtyDiametersPerGrade) {
  // Thirty-two records with diameters 1 to 32 for one grade; only the first thirty are kept.
  Names dim_rows;
  for (int d = 1; d <= 32; ++d)
    dim_rows.push_back("4601," + std::to_string(d) + ",1,24,0,0,0,0,0,TRUE,1");
  SmallTables tables({"1,4601,A,,46,0,1,500,1,1,x,TRUE,"}, dim_rows, {});
  SteelCatalogue catalogue;
  ASSERT_TRUE(catalogue.LoadCatalogueFrom(46, tables.grades, tables.dims, tables.radii));
  EXPECT_TRUE(catalogue.HasGradeDim("A", 30));
  EXPECT_FALSE(catalogue.HasGradeDim("A", 31));
  EXPECT_EQ(catalogue.RadiusCount(), 0);
  EXPECT_EQ(catalogue.NextStandardRadius(77), 77);  // no radii: unchanged
}

// The grade found last is remembered; reading other tables must forget it.
TEST(BarDataLoad, LookupsAnswerFromTheTablesReadLast) {
  // Both tables hold one grade of the same name and key but differ in diameter, so a lookup
  // remembered from the first load would give a wrong answer after the second.
  SmallTables first({"1,4601,B\xC4,,46,0,1,500,1,1,x,TRUE,"},
                    {"4601,12,0.888,24,24,24,64,130,110,TRUE,1"}, {});
  SmallTables second({"1,4601,B\xC4,,46,0,1,500,1,1,x,TRUE,"},
                     {"4601,16,1.58,32,32,32,64,180,130,TRUE,1"}, {});
  SteelCatalogue catalogue;
  ASSERT_TRUE(catalogue.LoadCatalogueFrom(46, first.grades, first.dims, first.radii));
  // Name matching trims blanks and upper-cases ä to Ä before comparing.
  EXPECT_TRUE(catalogue.HasGradeDim(" b\xE4 ", 12));  // ä typed for Ä, blanks around
  EXPECT_FALSE(catalogue.HasGradeDim("b\xE5", 12));   // å is not ä
  // After the second load BÄ holds only Ø 16, so the Ø 12 found before must now fail.
  ASSERT_TRUE(catalogue.LoadCatalogueFrom(46, second.grades, second.dims, second.radii));
  EXPECT_FALSE(catalogue.HasGradeDim(" b\xE4 ", 12));
  EXPECT_TRUE(catalogue.HasGradeDim("B\xC4", 16));
  EXPECT_DOUBLE_EQ(catalogue.BarWeight("b\xE4", 1000, 16), 1.58);
}

// Each name's grades are remembered for the next diameter asked: a name must find its
// own grades wherever the tables read last put them, and the last grade with the name
// and the diameter wins.
TEST(BarDataLoad, NamesFindTheirGradesInTheTablesReadLast) {
  // In the first tables name A is on grades 0 and 2; only grade 0 has Ø 12, while both have Ø 16,
  // where the later grade 2 wins. The second tables put B first and A second, so a remembered
  // grade index would point at the wrong name.
  SmallTables first(
      {"1,4601,A,,46,0,1,500,1,1,x,TRUE,", "2,4602,B,,46,0,1,500,1,1,x,TRUE,",
       "3,4603,A,,46,0,1,500,1,1,x,TRUE,"},
      {"4601,12,0.888,24,24,24,64,130,110,TRUE,1", "4601,16,1.58,32,32,32,64,180,130,TRUE,1",
       "4602,16,1.58,32,32,32,64,180,130,TRUE,1", "4603,16,1.6,32,32,32,64,180,130,TRUE,1"},
      {});
  SmallTables second(
      {"1,4601,B,,46,0,1,500,1,1,x,TRUE,", "2,4602,A,,46,0,1,500,1,1,x,TRUE,"},
      {"4601,12,0.888,24,24,24,64,130,110,TRUE,1", "4602,20,2.47,40,40,40,80,200,150,TRUE,1"}, {});
  struct Case {
    const char* name;
    int diameter;
    int grade;  // -1: not found
  };
  const std::vector<Case> firstCases = {{"a", 12, 0}, {"A", 16, 2},  {"b", 16, 1},
                                        {"a", 16, 2}, {"b", 12, -1}, {"C", 12, -1}};
  const std::vector<Case> secondCases = {
      {"a", 20, 1}, {"A", 16, -1}, {"b", 12, 0}, {"a", 12, -1}, {"b", 16, -1}};
  SteelCatalogue catalogue;
  const auto check = [&catalogue](SmallTables& tables, const std::vector<Case>& cases) {
    ASSERT_TRUE(catalogue.LoadCatalogueFrom(46, tables.grades, tables.dims, tables.radii));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.diameter));
      int grade_no = -1;
      int dim_no = -1;
      // A miss must also leave grade_no at -1, as the second check requires.
      EXPECT_EQ(catalogue.FindGradeDim(c.name, c.diameter, grade_no, dim_no), c.grade >= 0);
      EXPECT_EQ(grade_no, c.grade);
    }
  };
  check(first, firstCases);
  check(second, secondCases);
}

// More names than are remembered, asked in turn: each still finds its own grade.
TEST_F(BarDataModuleTest, EveryGradeIsFoundWhateverWasAskedBefore) {
  // Two rounds over every grade, so each name is asked again after all the others have been
  // remembered in between.
  for (int round = 0; round < 2; ++round) {
    for (int g = 0; g < Catalogue().GradeCount(); ++g) {
      const GradeRecord& grade = Catalogue().Grades()[static_cast<std::size_t>(g)];
      int grade_no = -1;
      int dim_no = -1;
      ASSERT_TRUE(Catalogue().FindGradeDim(grade.SortName, grade.Diameters[0], grade_no, dim_no))
          << grade.SortName;
      // Names are compared rather than indices, since a later grade with the same name and
      // diameter may be the one found.
      EXPECT_EQ(Catalogue().Grades()[static_cast<std::size_t>(grade_no)].UpperName,
                grade.UpperName);
      EXPECT_EQ(Catalogue()
                    .Grades()[static_cast<std::size_t>(grade_no)]
                    .Diameters[static_cast<std::size_t>(dim_no)],
                grade.Diameters[0]);
    }
  }
}

// BarData returns the same object on each call, loaded with the Swedish catalogue of 25 grades, so
// its lookups answer like the fixture's.
TEST(BarDataGlobal, LoadedOnceForSweden) {
  SteelCatalogue& catalogue = BarData();
  EXPECT_EQ(&catalogue, &BarData());
  EXPECT_EQ(catalogue.CountryIndex(), 46);
  EXPECT_EQ(catalogue.GradeCount(), 25);
  EXPECT_EQ(catalogue.BendDim("K500C-T", 1, 180, 20), 32);
}

}  // namespace
}  // namespace koltra
