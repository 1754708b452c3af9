// The weight-summary engine: what each kind of row adds, bending groups and hooks,
// merging by the switches, the order of records, the shown sums and the record limit.
#include "output/WeightSummary.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "SummaryTestRows.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"

namespace koltra {
namespace {

using testing_rows::Bar;
using testing_rows::ClassifiedPage;
using testing_rows::MakeRow;
using testing_rows::Product;

// Grade of most rows; MixedPage and RowsDifferingInOneKey add B500B as the second grade.
constexpr std::string_view kGrade = "K500C-T";

// The flags keep bent class, grade and diameter apart but merge bending groups; the switch tests
// show the arguments in that order.
WeightSummary PageSumEngine() {
  return WeightSummary(true, true, true, false);
}

TEST(SumPageWeightTest, LengthGoodsCountInTotalButNeitherCutNorBent) {
  // The lengths "12m" and "6M" both read as metres. Row 1 has no total and shows "1".
  SchedulePage page = ClassifiedPage(
      {MakeRow({{kFieldStlSort, kGrade}, {kFieldDim, "12"}, {kFieldLength, "12m"}}, 10.656),
       MakeRow(
           {{kFieldStlSort, kGrade}, {kFieldDim, "12"}, {kFieldLength, "6M"}, {kFieldTotal, "3"}},
           5.328)});
  const ScheduleRow& row = page.Row(1);
  EXPECT_EQ(row.RowKind, kKindLengthGoods);
  EXPECT_EQ(row.Type.view(), "FL");
  EXPECT_EQ(row.Litt.view(), "-");
  EXPECT_EQ(row.Total.view(), "1");

  WeightSummary engine = PageSumEngine();
  engine.AddPage(page);
  ASSERT_EQ(engine.Count(), 1);
  EXPECT_EQ(engine.Item(1).BendGroup, -1);
  // The two length-goods rows merge into one record with no bending group: 1 × 12000 + 3 × 6000 =
  // 30000 mm.
  EXPECT_FLOAT_EQ(engine.Item(1).Length, 12000.0f + 3 * 6000.0f);
  // Length sums show in whole metres: 30000 mm gives "30". Weight 10.656 + 3 × 5.328 = 26.64 kg
  // gives "27", counted in neither the cut nor the bent sum.
  EXPECT_EQ(engine.SumText(kSumLength, kGrade, "12"), "30");
  EXPECT_EQ(engine.SumText(kSumWeight, kGrade, "12"), "27");
  EXPECT_EQ(engine.SumText(kSumCutWeight, kGrade, "12"), "0");
  EXPECT_EQ(engine.SumText(kSumBentWeight, kGrade, "12"), "0");
  EXPECT_EQ(engine.SumText(kSumPageWeight, "", ""), "27");
}

TEST(SumPageWeightTest, StraightBarTypedUnderAIsCutWeight) {
  SchedulePage page = ClassifiedPage({MakeRow(
      {{kFieldStlSort, kGrade}, {kFieldDim, "10"}, {kFieldA, "3000"}, {kFieldTotal, "4"}}, 1.85)});
  EXPECT_EQ(page.Row(1).RowKind, kKindStraightBar);
  // The classifier moves a straight bar's A measure into Length and clears A.
  EXPECT_EQ(page.Row(1).Length.view(), "3000");
  EXPECT_TRUE(page.Row(1).A.empty());

  WeightSummary engine = PageSumEngine();
  engine.AddPage(page);
  EXPECT_DOUBLE_EQ(static_cast<double>(engine.Sum(kSumLength, kGrade, "10")), 12000.0);
  // 4 pieces × 1.85 kg = 7.4 kg shows as "7", all of it cut weight.
  EXPECT_EQ(engine.SumText(kSumCutWeight, kGrade, "10"), "7");
  EXPECT_EQ(engine.SumText(kSumBentWeight, kGrade, "10"), "0");
}

TEST(SumPageWeightTest, DifferenceGroupIsTheMeanOfFirstAndLastBarTimesTheFirstCount) {
  // The last row has no grade or diameter, and its total "99" is not used. Only the first row's
  // count of 10 multiplies the mean.
  SchedulePage page = ClassifiedPage({MakeRow({{kFieldType, "B"},
                                               {kFieldLitt, "20a"},
                                               {kFieldStlSort, kGrade},
                                               {kFieldDim, "12"},
                                               {kFieldTotal, "10"},
                                               {kFieldLength, "2000"},
                                               {kFieldA, "1500"},
                                               {kFieldB, "500"}},
                                              2.0),
                                      MakeRow({{kFieldLitt, "20"},
                                               {kFieldNoStpGrp, "DIFF"},
                                               {kFieldTotal, "/ST"},
                                               {kFieldLength, "100"}}),
                                      MakeRow({{kFieldType, "B"},
                                               {kFieldLitt, "20f"},
                                               {kFieldTotal, "99"},
                                               {kFieldLength, "1000"},
                                               {kFieldA, "700"},
                                               {kFieldB, "300"}},
                                              1.0)});
  ASSERT_EQ(page.Row(1).RowKind, kKindDiffFirst);
  ASSERT_EQ(page.Row(3).RowKind, kKindDiffLast);

  WeightSummary engine = PageSumEngine();
  engine.AddPage(page);
  ASSERT_EQ(engine.Count(), 1);
  EXPECT_EQ(engine.Item(1).RowKind, kKindDiffFirst);
  // Weight is (2.0 + 1.0) / 2 × 10 = 15 kg, and length is (2000 + 1000) / 2 × 10 = 15000 mm. The
  // DIFF row and the last row make no records of their own.
  EXPECT_FLOAT_EQ(engine.Item(1).Weight, 15.0f);
  EXPECT_FLOAT_EQ(engine.Item(1).Length, 15000.0f);
  EXPECT_EQ(engine.SumText(kSumBentWeight, kGrade, "12"), "15");
}

// One bare row's shape code, end marks, R, b, c and y, with its expected bending group and its
// counts of same-side and other-side hooks.
struct ShapeCase {
  std::string_view type;
  std::string_view end1;
  std::string_view end2;
  std::string_view radius;
  std::string_view b;
  std::string_view c;
  std::string_view y;
  std::int32_t group;
  std::int32_t sameHooks;
  std::int32_t otherHooks;
};

TEST(SumPageWeightTest, BendingGroupAndHooksOfARow) {
  // For example, B with both ends L counts two same-side hooks at R 32 but two other-side hooks at
  // R 40, in group 1 both times. Filling both b and c turns CA into group 0, and S moves from
  // group 5 to 6 as y goes from 500 to 600.
  const std::vector<ShapeCase> cases = {
      {"A", "L", "L", "", "", "", "", 1, 1, 0},       {"A", "L", "", "", "", "", "", 1, 0, 0},
      {"A", "", "", "", "", "", "", 0, 0, 0},         {"ALG", "M", "L", "", "", "", "", 1, 1, 0},
      {"B", "", "", "", "", "", "", 1, 0, 0},         {"BV", "", "", "", "", "", "", 1, 0, 0},
      {"B", "L", "L", "32", "", "", "", 1, 2, 0},     {"B", "L", "L", "40", "", "", "", 1, 0, 2},
      {"BA", "", "", "", "", "", "", 0, 0, 0},        {"BA", "L", "", "40", "", "", "", 1, 1, 0},
      {"C", "", "", "", "", "", "", 2, 0, 0},         {"CA", "", "", "", "", "", "", 1, 0, 0},
      {"CA", "", "", "", "a+b", "", "", 1, 0, 0},     {"CA", "", "", "", "a+b", "b+c", "", 0, 0, 0},
      {"CA", "L", "", "", "a+b", "b+c", "", 1, 1, 0}, {"EXA", "", "", "", "", "", "", 1, 0, 0},
      {"H", "", "", "", "", "", "", 4, 0, 0},         {"HA", "", "", "", "", "", "", 3, 0, 0},
      {"S", "", "", "", "", "", "500", 5, 0, 0},      {"S", "", "", "", "", "", "600", 6, 0, 0},
      {"SA", "", "", "", "", "", "600", 5, 0, 0},     {"U", "L", "L", "", "", "", "", 4, 0, 0},
      {"FL", "L", "L", "", "", "", "", -1, 0, 0},     {"AB", "", "", "", "", "", "", 6, 0, 0},
      {"ABA", "", "", "", "", "", "", 6, 0, 0},       {"c", "", "", "", "", "", "", 0, 0, 0},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " ends " + std::string(c.end1) + "/" + std::string(c.end2) +
                 " R " + std::string(c.radius) + " b " + std::string(c.b) + " y " +
                 std::string(c.y));
    // The row is not classified; RowBendGroup and RowEndHooks read the raw fields.
    ScheduleRow row = MakeRow({{kFieldType, c.type},
                               {kFieldEnd1, c.end1},
                               {kFieldEnd2, c.end2},
                               {kFieldR, c.radius},
                               {kFieldB, c.b},
                               {kFieldC, c.c},
                               {kFieldY, c.y}});
    EXPECT_EQ(RowBendGroup(row), c.group);
    // Both start at -1, so the checks fail unless RowEndHooks writes both outputs, zero included.
    std::int32_t same = -1;
    std::int32_t other = -1;
    RowEndHooks(row, same, other);
    EXPECT_EQ(same, c.sameHooks);
    EXPECT_EQ(other, c.otherHooks);
  }
}

TEST(SumPageWeightTest, HooksCountPerPieceAcrossPagesUntilCleared) {
  ScheduleRow hooked = Bar("B", kGrade, "12", "10", 1.0);
  hooked.End1 = "L";
  hooked.End2 = "L";
  ScheduleRow wide = Bar("B", kGrade, "12", "3", 1.0);
  wide.End1 = "M";
  wide.R = "100";
  SchedulePage page = ClassifiedPage({hooked, wide});

  WeightSummary engine = PageSumEngine();
  engine.AddPage(page);
  engine.AddPage(page);
  std::int32_t same = 0;
  std::int32_t other = 0;
  engine.HookCounts(same, other);
  // Hooks count per piece and per end over both pages: 10 pieces × 2 L ends × 2 pages = 40
  // same-side. The M end at R 100 gives 3 pieces × 1 end × 2 pages = 6 other-side.
  EXPECT_EQ(same, 40);
  EXPECT_EQ(other, 6);

  // Clear resets the hook counts along with the records.
  engine.Clear();
  engine.HookCounts(same, other);
  EXPECT_EQ(same, 0);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(engine.Count(), 0);
}

TEST(SumPageWeightTest, ShapeAIsBentWeightOnlyWithHookedEnds) {
  ScheduleRow bare = Bar("A", kGrade, "16", "2", 3.0);
  ScheduleRow hooked = Bar("A", kGrade, "12", "2", 3.0);
  hooked.End1 = "L";
  hooked.End2 = "L";
  WeightSummary engine = PageSumEngine();
  engine.AddPage(ClassifiedPage({bare, hooked}));
  // Shape A without end marks is cut weight: 2 × 3 kg = 6. With both ends L the same weight goes
  // to the bent sum.
  EXPECT_EQ(engine.SumText(kSumBentWeight, kGrade, "16"), "0");
  EXPECT_EQ(engine.SumText(kSumCutWeight, kGrade, "16"), "6");
  EXPECT_EQ(engine.SumText(kSumBentWeight, kGrade, "12"), "6");
}

// A selector, the row's length in mm, the weight of its single piece, and the text SumText must
// show.
struct SumTextCase {
  int selector;
  std::string_view length;
  double weight;
  std::string_view shown;
};

TEST(SumPageWeightTest, SumTextShowsWholeUnitsAboveOneHalfRoundingHalvesToEven) {
  // Halves round to even: 0.5 gives "0", 2.5 gives "2", 3.5 gives "4". Lengths show in metres, so
  // 500 mm (0.5 m) gives "0" and 2500 mm gives "2".
  const std::vector<SumTextCase> cases = {
      {kSumWeight, "1000", 0.5, "0"},     {kSumWeight, "1000", 0.6, "1"},
      {kSumWeight, "1000", 2.5, "2"},     {kSumWeight, "1000", 3.5, "4"},
      {kSumWeight, "1000", 0.0, "0"},     {kSumLength, "1499", 1.0, "1"},
      {kSumLength, "500", 1.0, "0"},      {kSumLength, "2500", 1.0, "2"},
      {kSumPageWeight, "1000", 3.5, "4"},
  };
  for (const SumTextCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.selector) + " " + std::string(c.length) + " mm " +
                 std::to_string(c.weight) + " kg");
    ScheduleRow row = Bar("", kGrade, "12", "1", c.weight);
    row.Length = c.length;
    WeightSummary engine = PageSumEngine();
    engine.AddPage(ClassifiedPage({row}));
    // The page weight covers all grades and is asked for with empty grade and diameter.
    const bool overall = c.selector == kSumPageWeight;
    EXPECT_EQ(engine.SumText(c.selector, overall ? "" : kGrade, overall ? "" : "12"), c.shown);
  }
}

TEST(SumPageWeightTest, RowsWithoutGradeOrDiameterAddNothingButProductsDo) {
  // An empty grade, a diameter of "0" or " ", or no grade on a straight bar each make the row add
  // no record and no weight.
  const std::vector<ScheduleRow> unsummable = {
      Bar("B", "", "12", "5", 2.0),
      Bar("B", kGrade, "0", "5", 2.0),
      Bar("B", kGrade, " ", "5", 2.0),
      Bar("", "", "12", "5", 2.0),
  };
  for (const ScheduleRow& row : unsummable) {
    SCOPED_TRACE("grade '" + row.StlSort.str() + "' dim '" + row.Dim.str() + "'");
    WeightSummary engine = PageSumEngine();
    engine.AddPage(ClassifiedPage({row}));
    EXPECT_EQ(engine.Count(), 0);
    EXPECT_EQ(engine.TotalWeight(), 0.0);
  }
  WeightSummary engine = PageSumEngine();
  // A product needs no grade or diameter: 10 pieces × 0.035 kg = 0.35 kg.
  engine.AddPage(ClassifiedPage({Product("BD", "20", "KLOTS", "10", 0.035)}));
  ASSERT_EQ(engine.Count(), 1);
  EXPECT_NEAR(engine.TotalWeight(), 0.35, 1e-6);
}

TEST(SumPageWeightTest, RowsOutsideTheSumAddNeitherWeightNorFittings) {
  // End A on a BV row would count as a threaded end, but Calculated false keeps the row out. A
  // remarks-only row and free text under A add nothing either.
  ScheduleRow uncalculated = Bar("BV", kGrade, "16", "10", 2.0);
  uncalculated.End1 = "A";
  uncalculated.Calculated = false;
  SchedulePage page = ClassifiedPage(
      {uncalculated, MakeRow({{kFieldRemarks, "V\xE4gg 1"}}), MakeRow({{kFieldA, "fri text"}})});
  WeightSummary engine = PageSumEngine();
  engine.AddPage(page);
  EXPECT_EQ(engine.Count(), 0);
}

struct FittingCase {
  std::string_view type;
  std::string_view dim;
  std::string_view end1;
  std::string_view end2;
  std::string_view f;
  // Product weight expected from the fittings of the row's 10 pieces.
  double productKg;  // of 10 pieces
};

TEST(SumPageWeightTest, FittingsOfThreadedEndsAreSummedAsProducts) {
  const std::vector<FittingCase> cases = {
      {"BV", "16", "A", "", "", 10 * 0.24},  // HA looked up as 17
      {"BV", "20", "A", "M", "", 10 * (0.41 + 0.31)},
      {"BV", "32", "S", "", "", 10 * 1.75},      // 32 stays 32
      {"BV", "16", "L", "", "", 0.0},            // not a fitted end
      {"B", "16", "A", "", "", 0.0},             // not a threaded code
      {"BAL", "16", "G", "", "R11", 10 * 0.21},  // coupler named in f
      {"BAL", "16", "G", "", "", 0.0},           // nothing named
      {"BAL", "16", "", "", "R11", 0.0},         // end not threaded
  };
  for (const FittingCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::string(c.dim) + " ends " + std::string(c.end1) +
                 "/" + std::string(c.end2) + " f " + std::string(c.f));
    // Every case is 10 pieces of 2.0 kg, so the bar's own weight stays 20 kg whatever its fittings
    // add.
    ScheduleRow row = Bar(c.type, kGrade, c.dim, "10", 2.0);
    row.End1 = c.end1;
    row.End2 = c.end2;
    row.F = c.f;
    WeightSummary engine = PageSumEngine();
    engine.AddPage(ClassifiedPage({row}));
    EXPECT_NEAR(static_cast<double>(engine.Sum(kSumProducts, "", "")), c.productKg, 1e-5);
    // The bar itself stays a bar of its grade and diameter.
    EXPECT_NEAR(static_cast<double>(engine.Sum(kSumWeight, kGrade, c.dim)), 20.0, 1e-5);
  }
}

// Rows of two grades and diameters, bent and straight, and a product.
SchedulePage MixedPage() {
  // Per-piece weights 1, 2, 4, 8, 16 and 32 kg, one piece each, total 63. Every merge therefore
  // shows as a sum of distinct powers of two.
  return ClassifiedPage({Bar("B", kGrade, "12", "1", 1.0), Bar("", kGrade, "12", "1", 2.0),
                         Bar("B", kGrade, "10", "1", 4.0), Bar("B", "B500B", "12", "1", 8.0),
                         Product("BD", "20", "KLOTS", "1", 16.0),
                         Bar("C", kGrade, "12", "1", 32.0)});
}

struct SwitchCase {
  // Constructor flags in order; each one set keeps rows apart that differ in that key.
  bool sameBentClass, sameGrade, sameDim, sameGroup;
  // (grade, diameter, weight) of the records in order.
  std::vector<std::tuple<std::string, std::string, float>> records;
};

TEST(SumPageWeightTest, SwitchesDecideWhichRecordsMergeAndRecordsSortByGradeDiameterGroup) {
  // The product record, with empty grade and diameter, sorts first, and a straight record before a
  // bent one of the same key. With all flags off, every bar merges into 1 + 2 + 4 + 8 + 32 = 47
  // under the first bar's grade and diameter. With grades merged, the B500B bar joins the K500C-T
  // group-1 record: 1 + 8 = 9.
  const std::vector<SwitchCase> cases = {
      {false, false, false, false, {{"", "", 16.0f}, {"K500C-T", "12", 47.0f}}},
      {true,
       true,
       true,
       false,
       {{"", "", 16.0f},
        {"B500B", "12", 8.0f},
        {"K500C-T", "10", 4.0f},
        {"K500C-T", "12", 2.0f},
        {"K500C-T", "12", 33.0f}}},
      {true,
       true,
       true,
       true,
       {{"", "", 16.0f},
        {"B500B", "12", 8.0f},
        {"K500C-T", "10", 4.0f},
        {"K500C-T", "12", 2.0f},
        {"K500C-T", "12", 1.0f},
        {"K500C-T", "12", 32.0f}}},
      {true,
       false,
       true,
       true,
       {{"", "", 16.0f},
        {"K500C-T", "10", 4.0f},
        {"K500C-T", "12", 2.0f},
        {"K500C-T", "12", 9.0f},
        {"K500C-T", "12", 32.0f}}},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.sameBentClass << c.sameGrade << c.sameDim << c.sameGroup);
    WeightSummary engine(c.sameBentClass, c.sameGrade, c.sameDim, c.sameGroup);
    engine.AddPage(MixedPage());
    ASSERT_EQ(engine.Count(), static_cast<int>(c.records.size()));
    for (int i = 1; i <= engine.Count(); ++i) {
      const auto& [grade, dim, weight] = c.records[static_cast<std::size_t>(i - 1)];
      EXPECT_EQ(engine.Item(i).StlSort, grade) << "record " << i;
      EXPECT_EQ(engine.Item(i).Dim, dim) << "record " << i;
      EXPECT_FLOAT_EQ(engine.Item(i).Weight, weight) << "record " << i;
    }
    EXPECT_NEAR(engine.TotalWeight(), 63.0, 1e-6);
  }
}

TEST(SumPageWeightTest, DiametersSortByValueAndGroupsWalkEachGradeAndDiameterOnce) {
  WeightSummary engine = PageSumEngine();
  // "8" and "10" would sort the other way as text. The walk visits 8 before 10 and 12, so
  // diameters sort by value.
  engine.AddPage(ClassifiedPage({Bar("B", kGrade, "10", "1", 1.0), Bar("B", kGrade, "8", "1", 1.0),
                                 Product("BD", "20", "KLOTS", "1", 1.0)}));
  engine.AddPage(MixedPage());
  std::vector<std::pair<std::string, std::string>> walked;
  WeightSumRecord rec;
  // FirstGroup and NextGroup step through each grade and diameter once, skip the products, and set
  // CurGrade and CurDim to the record's keys.
  for (bool more = engine.FirstGroup(rec); more; more = engine.NextGroup(rec)) {
    EXPECT_EQ(rec.StlSort, engine.CurGrade);
    EXPECT_EQ(rec.Dim, engine.CurDim);
    walked.emplace_back(engine.CurGrade, engine.CurDim);
  }
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"B500B", "12"}, {"K500C-T", "8"}, {"K500C-T", "10"}, {"K500C-T", "12"}};
  EXPECT_EQ(walked, expected);
  // K500C-T 10 collects 1 kg from the first page and 4 kg from MixedPage. Products give 1 + 16 =
  // 17.
  EXPECT_EQ(engine.SumText(kSumWeight, kGrade, "10"), "5");
  EXPECT_EQ(engine.SumText(kSumProducts, "", ""), "17");
}

TEST(SumPageWeightTest, AnEngineOfOnlyProductsHasNoGroups) {
  WeightSummary engine = PageSumEngine();
  engine.AddPage(ClassifiedPage({Product("BD", "20", "KLOTS", "4", 1.0)}));
  WeightSumRecord rec;
  // With no bar records, the walk has nothing to start at, and NextGroup also fails.
  EXPECT_FALSE(engine.FirstGroup(rec));
  EXPECT_FALSE(engine.NextGroup(rec));
  EXPECT_EQ(engine.SumText(kSumProducts, "", ""), "4");
}

TEST(SumPageWeightTest, ElementHeadingCountsThePiecesOfItsThirdBracket) {
  // Read across fields A to D, the brackets are [MAT1][K1][7st][2.5]. The third one gives 7
  // pieces, and the heading's total of 99 is not used.
  ScheduleRow heading = MakeRow({{kFieldA, "[MAT1]"},
                                 {kFieldB, "[K1][7"},
                                 {kFieldC, "st][2"},
                                 {kFieldD, ".5]"},
                                 {kFieldTotal, "99"}},
                                3.0);
  heading.RowKind = kKindElementHeading;
  ScheduleRow info = Bar("B", kGrade, "12", "5", 100.0);
  SchedulePage page = ClassifiedPage({heading, info, info, info});
  ASSERT_EQ(page.Row(4).RowKind, kKindElementInfo);
  // 7 pieces × 3.0 kg = 21 kg, counted as products. The bars below the heading are element info
  // and make no record of their own.
  EXPECT_EQ(RowPieceCount(page, 1), 7);

  WeightSummary engine = PageSumEngine();
  engine.AddPage(page);
  ASSERT_EQ(engine.Count(), 1);
  EXPECT_FLOAT_EQ(engine.Item(1).Weight, 21.0f);
  EXPECT_EQ(engine.SumText(kSumProducts, "", ""), "21");
}

TEST(SumPageWeightTest, KeepsAtMostFourHundredRecords) {
  WeightSummary engine = PageSumEngine();
  int dim = 1;
  // Every row has a new diameter. Once 400 records exist, rows with further new diameters are
  // dropped together with their weight, so the total stays 400 kg.
  for (int page = 0; page < 21; ++page) {
    std::vector<ScheduleRow> rows;
    for (int row = 0; row < kRowsPerPage; ++row, ++dim)
      rows.push_back(Bar("", kGrade, std::to_string(dim), "1", 1.0));
    engine.AddPage(ClassifiedPage(rows));
  }
  ASSERT_EQ(engine.Count(), WeightSummary::kMaxRecords);
  EXPECT_EQ(engine.Item(engine.Count()).Dim, "400");
  EXPECT_DOUBLE_EQ(engine.TotalWeight(), 400.0);
  // A further row of a kept group still merges.
  engine.AddPage(ClassifiedPage({Bar("", kGrade, "7", "1", 1.0)}));
  EXPECT_EQ(engine.SumText(kSumWeight, kGrade, "7"), "2");
}

// Rows that each differ from the first in one thing a record is kept apart by: the
// grade, the diameter, the bending group, the class of bending, the row class, and the
// diameter's text alone ("012" sorts with "12" but is another diameter). Each weighs
// a power of two, so a weight tells which rows a record holds.
std::vector<ScheduleRow> RowsDifferingInOneKey() {
  // Weights run 1 to 64, one power of two per row.
  return {Bar("B", kGrade, "12", "1", 1.0),       Bar("B", "B500B", "12", "1", 2.0),
          Bar("B", kGrade, "16", "1", 4.0),       Bar("C", kGrade, "12", "1", 8.0),
          Bar("", kGrade, "12", "1", 16.0),       Bar("B", kGrade, "012", "1", 32.0),
          Product("BD", "20", "KLOTS", "1", 64.0)};
}

struct PagesCase {
  bool sameBentClass, sameGrade, sameDim, sameGroup;
  std::vector<std::vector<int>> pages;  // indexes into RowsDifferingInOneKey, page by page
  // (grade, diameter, weight) of the records in order.
  std::vector<std::tuple<std::string, std::string, float>> records;
};

TEST(SumPageWeightTest, PagesAddedOneAfterAnotherMergeOnlyEqualKeysAndTiesKeepTheOrderMade) {
  // The final page repeats all seven rows, so each record weighs twice its rows' sum, and the
  // total is 2 × 127 = 254. tieFirst makes "012" before "12" in group 1, and tieLast makes it
  // after.
  const std::vector<std::vector<int>> tieFirst = {{5, 2}, {0, 1}, {3, 4, 6}, {6, 5, 4, 3, 2, 1, 0}};
  const std::vector<std::vector<int>> tieLast = {
      {0, 1}, {2, 3}, {4, 6}, {5}, {6, 5, 4, 3, 2, 1, 0}};
  // "012" and "12" of group 1 tie in sort order and keep the order made. For example, 64 kg of
  // "012" lies before or after the 2 kg of "12" depending on which page came first.
  const std::vector<PagesCase> cases = {
      {true,
       true,
       true,
       true,
       tieFirst,
       {{"", "", 128.0f},
        {"B500B", "12", 4.0f},
        {"K500C-T", "12", 32.0f},
        {"K500C-T", "012", 64.0f},
        {"K500C-T", "12", 2.0f},
        {"K500C-T", "12", 16.0f},
        {"K500C-T", "16", 8.0f}}},
      {true,
       true,
       true,
       true,
       tieLast,
       {{"", "", 128.0f},
        {"B500B", "12", 4.0f},
        {"K500C-T", "12", 32.0f},
        {"K500C-T", "12", 2.0f},
        {"K500C-T", "012", 64.0f},
        {"K500C-T", "12", 16.0f},
        {"K500C-T", "16", 8.0f}}},
      {true,
       true,
       true,
       false,
       tieFirst,
       {{"", "", 128.0f},
        {"B500B", "12", 4.0f},
        {"K500C-T", "12", 32.0f},
        {"K500C-T", "012", 64.0f},
        {"K500C-T", "12", 18.0f},
        {"K500C-T", "16", 8.0f}}},
      {true,
       false,
       false,
       false,
       tieLast,
       {{"", "", 128.0f}, {"K500C-T", "12", 32.0f}, {"K500C-T", "12", 94.0f}}},
      {false, false, false, false, tieFirst, {{"", "", 128.0f}, {"K500C-T", "012", 126.0f}}},
  };
  const std::vector<ScheduleRow> rows = RowsDifferingInOneKey();
  for (const PagesCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.sameBentClass << c.sameGrade << c.sameDim << c.sameGroup
                                      << " pages " << c.pages.size());
    WeightSummary engine(c.sameBentClass, c.sameGrade, c.sameDim, c.sameGroup);
    for (const std::vector<int>& page : c.pages) {
      std::vector<ScheduleRow> pageRows;
      for (int index : page) pageRows.push_back(rows[static_cast<std::size_t>(index)]);
      engine.AddPage(ClassifiedPage(pageRows));
    }
    ASSERT_EQ(engine.Count(), static_cast<int>(c.records.size()));
    for (int i = 1; i <= engine.Count(); ++i) {
      const auto& [grade, dim, weight] = c.records[static_cast<std::size_t>(i - 1)];
      EXPECT_EQ(engine.Item(i).StlSort, grade) << "record " << i;
      EXPECT_EQ(engine.Item(i).Dim, dim) << "record " << i;
      EXPECT_FLOAT_EQ(engine.Item(i).Weight, weight) << "record " << i;
    }
    EXPECT_NEAR(engine.TotalWeight(), 254.0, 1e-6);
  }
}

TEST(SumPageWeightTest, RecordsMadeInDescendingOrderUpToTheLimitStillMergeWithTheirOwn) {
  WeightSummary engine(true, true, true, true);
  int dim = WeightSummary::kMaxRecords;
  while (dim > 0) {
    std::vector<ScheduleRow> rows;
    // The dim > 0 check ends the last page early, once diameter 1 is added.
    for (int row = 0; row < kRowsPerPage && dim > 0; ++row, --dim)
      rows.push_back(Bar("", kGrade, std::to_string(dim), "1", 1.0));
    engine.AddPage(ClassifiedPage(rows));
  }
  ASSERT_EQ(engine.Count(), WeightSummary::kMaxRecords);
  // Made from 400 down to 1, the records still sort ascending by diameter value.
  EXPECT_EQ(engine.Item(1).Dim, "1");
  EXPECT_EQ(engine.Item(WeightSummary::kMaxRecords).Dim, "400");

  // With every place taken, a row merges only into the record of its own key; rows
  // differing in grade, bending or row class have no place and add nothing.
  engine.AddPage(
      ClassifiedPage({Bar("", kGrade, "7", "1", 2.0), Bar("", "B500B", "7", "1", 4.0),
                      Bar("B", kGrade, "7", "1", 8.0), Bar("", kGrade, "07", "1", 16.0),
                      Product("BD", "20", "KLOTS", "1", 32.0), Bar("", kGrade, "398", "1", 64.0)}));
  ASSERT_EQ(engine.Count(), WeightSummary::kMaxRecords);
  for (int i = 1; i <= engine.Count(); ++i) {
    const WeightSumRecord& rec = engine.Item(i);
    // After the sort, record i holds diameter i.
    ASSERT_EQ(rec.Dim, std::to_string(i));
    const float expected = i == 7 ? 3.0f : (i == 398 ? 65.0f : 1.0f);
    EXPECT_FLOAT_EQ(rec.Weight, expected) << "record " << i;
  }
  // Only "7" (2 kg) and "398" (64 kg) merge, giving 400 + 2 + 64 = 466. The other four rows would
  // need new records and add nothing.
  EXPECT_DOUBLE_EQ(engine.TotalWeight(), 466.0);
}

}  // namespace
}  // namespace koltra
