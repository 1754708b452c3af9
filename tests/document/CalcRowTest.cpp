// Tests of the row computation of the page handler: validity of special rows, code
// suffixes, counts, bar rows through the shape engine, difference groups, writing
// results back, the minimum-length confirmation, and whole-document recomputation.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "RowFixtures.h"
#include "core/NumberReading.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"
#include "document/MinimumConfirmation.h"
#include "document/PageHandler.h"
#include "shapes/OwnTypeList.h"

namespace koltra {
namespace {

using test::Fields;
using Lines = std::vector<std::string>;

// The grade of every bar built here; the tests take 24 as its smallest radius and 0.888 kg/m for Ø
// 12.
constexpr const char* kGrade = "K500C-T";

using test::RowOf;

// A bar of K500C-T Ø 12 bent at a written radius of 24 (the grade's smallest).
ScheduleRow Bar12(const Fields& fields) {
  ScheduleRow row =
      RowOf({{kFieldStlSort, kGrade}, {kFieldDim, "12"}, {kFieldTotal, "4"}, {kFieldR, "24"}});
  // The given fields are set after the defaults, so a test can override or clear the grade,
  // diameter, total or radius.
  for (const auto& [no, text] : fields) SetRowField(row, no, text);
  return row;
}

bool Contains(const Lines& lines, std::string_view wanted) {
  for (const std::string& line : lines) {
    // A substring search, because an engine line can hold more than the fragment a test looks for.
    if (line.find(wanted) != std::string::npos) return true;
  }
  return false;
}

// Answers as told and remembers what it was shown.
class RecordingChooser : public MinimumConfirmer {
 public:
  int ConfirmMinimum(const ScheduleRow& typed, const ScheduleRow& withMinimum,
                     const ScheduleRow& withoutMinimum) override {
    // Counts each question and keeps the three rows shown, so tests can check when it was asked
    // and with which values.
    ++calls;
    shownTyped = typed;
    shownWith = withMinimum;
    shownWithout = withoutMinimum;
    return answer;
  }
  int answer = kChoiceWithMinimum;
  int calls = 0;
  ScheduleRow shownTyped, shownWith, shownWithout;
};

class CalcRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    page.FortNo = "1";
    // Every minimum-length question of the handler goes to the recording chooser, whose answer
    // each test sets.
    handler.MinimumChooser = &chooser;
  }
  // Returns a reference into the page, so a later Calc changes what it shows; tests that compare
  // two runs copy the row first.
  const ScheduleRow& Calc(int index, bool showMessages = true, bool apply = true) {
    handler.Computation().CalcRow(page, index, showMessages, apply);
    return page.Row(index);
  }

  CollectedMessages messages;
  // messages is declared first, so it exists when the handler is built with it.
  PageHandler handler{messages};
  RecordingChooser chooser;
  SchedulePage page;
};

// --- rows the engine does not compute ---

TEST_F(CalcRowTest, RingsGirdersElementsAndProductsAreValidByWeightAndCount) {
  struct Case {
    const char* name;
    std::int32_t kind;
    double weight;
    const char* total;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"ring RIA", kKindRingRIA, 2.5, "4", true},
      {"ring RIM without pieces", kKindRingRIM, 2.5, "0", false},
      {"ring without weight", kKindRingRIA, 0.0, "4", false},
      {"ring of a tonne", kKindRingRIA, 1000.0, "4", false},
      {"girder", kKindLatticeGirder, 12.0, "2", true},
      {"girder with unreadable total", kKindLatticeGirder, 12.0, "x", false},
      {"element row ignores the count", kKindElementInfo, 5.0, "", true},
      {"element row too light", kKindElementInfo, 0.00005, "3", false},
      {"element row of ten tonnes", kKindElementHeading, 10000.0, "3", false},
      {"product", kKindStdProduct, 0.5, "2", true},
      {"product without pieces", kKindStdProduct, 0.5, "", false},
      {"product without weight", kKindStdProduct, 0.00001, "2", false},
  };
  // Each case covers kind, weight and count: a ring needs pieces and a weight below 1000, an
  // element row ignores its count but not a weight outside its range, and a product needs pieces
  // and weight.
  for (const Case& c : cases) {
    page.Row(5) = RowOf({{kFieldStlSort, kGrade}, {kFieldTotal, c.total}, {kFieldA, "Bygel"}});
    page.Row(5).RowKind = c.kind;
    page.Row(5).Weight = c.weight;
    // The flag starts as the opposite of the expected result, so an unchanged flag fails the case.
    page.Row(5).Calculated = !c.expected;
    const ScheduleRow before = page.Row(5);
    Calc(5);
    EXPECT_EQ(page.Row(5).Calculated, c.expected) << c.name;
    // Weight and measure text stay as written; for these kinds only Calculated changes.
    EXPECT_DOUBLE_EQ(page.Row(5).Weight, before.Weight) << c.name;
    EXPECT_EQ(page.Row(5).A.view(), "Bygel") << c.name;
    EXPECT_TRUE(handler.Computation().LastRowMessages().empty()) << c.name;
  }
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(CalcRowTest, RowsWithoutBarTextAreValid) {
  page.Row(3).Calculated = false;  // blank
  page.Row(4) = RowOf({{kFieldRemarks, "Se ritning"}, {kFieldRevision, "A"}});
  page.Row(4).Calculated = false;
  // A measure of blanks only counts as no bar text.
  page.Row(5) = RowOf({{kFieldA, "  "}, {kFieldRemarks, "blanks only"}});
  page.Row(5).Calculated = false;
  for (int index : {3, 4, 5}) EXPECT_TRUE(Calc(index).Calculated) << index;
  EXPECT_EQ(page.Row(4).Remarks.view(), "Se ritning");
  EXPECT_TRUE(messages.texts.empty());
}

// A "DIFF" on the first or the last row is no difference group: the engine leaves
// the row alone and only its counts decide.
TEST_F(CalcRowTest, RowsTheEngineLeavesMustCountTheirPieces) {
  struct Case {
    int index;
    const char* litt;
    const char* groups;
    const char* pieces;
    const char* total;
    bool expected;
  };
  const std::vector<Case> cases = {
      {1, "", "4", "DIFF", "/GR", false},  {20, "", "", "DIFF", "/ST", false},
      {1, "DIFF7", "2", "3", "6", true},   {20, "DIFF7", "2", "3", "7", false},
      {20, "DIFF7", "", "", "5", true},    {20, "DIFF7", "0", "9", "5", true},
      {1, "DIFF7", "", "", "99998", true}, {1, "DIFF7", "", "", "99999", false},
      {1, "DIFF7", "", "", "0", false},
  };
  // Where groups and pieces are both given, their product must equal the total: 2 x 3 = 6 passes
  // and 7 fails. A zero group count passes with pieces 9 and total 5. A total alone must lie
  // between 1 and 99998.
  for (const Case& c : cases) {
    page.Row(c.index) = RowOf({{kFieldLitt, c.litt},
                               {kFieldNoGrps, c.groups},
                               {kFieldNoStpGrp, c.pieces},
                               {kFieldTotal, c.total}});
    EXPECT_EQ(Calc(c.index).Calculated, c.expected)
        << c.index << " " << c.litt << " " << c.groups << "*" << c.pieces << "=" << c.total;
  }
}

// --- code suffixes ---

TEST_F(CalcRowTest, CodeSuffixesAreTakenOffForTheComputationAndPutBack) {
  struct Case {
    const char* code;
    const char* end1;
    const char* f;
    const char* g;
    const char* expectedEnd1;
    const char* expectedF;
    const char* expectedG;
    bool xyTuKept;
  };
  const std::vector<Case> cases = {
      {"BV", "L", "", "", "A", "", "", false},  // a welded end is an "A" end
      {"BV", "", "", "", "", "", "", false},    // an empty end stays empty
      {"BLG", "", "m1", "k", "", "M1", "K", true}, {"EXL", "L", "m2", "", "L", "M2", "", true},
      {"B", "L", "", "", "L", "", "", true},
  };
  // Cases: a V code clears x, y, t and u and turns a written "L" end into "A"; the G and L
  // stock-length codes keep x, y, t and u and give back f and g upper-cased.
  for (const Case& c : cases) {
    page.Row(2) = Bar12({{kFieldType, c.code},
                         {kFieldEnd1, c.end1},
                         {kFieldA, "1000"},
                         {kFieldB, "500"},
                         {kFieldF, c.f},
                         {kFieldG, c.g},
                         {kFieldX, "300"},
                         {kFieldY, "200"},
                         {kFieldT, "30"},
                         {kFieldU, "45"}});
    const ScheduleRow& row = Calc(2);
    // The code is unchanged although its suffix letters were taken off for the computation.
    EXPECT_EQ(row.Type.view(), c.code);
    EXPECT_EQ(row.End1.view(), c.expectedEnd1) << c.code;
    EXPECT_EQ(row.F.view(), c.expectedF) << c.code;
    EXPECT_EQ(row.G.view(), c.expectedG) << c.code;
    EXPECT_EQ(row.X.empty(), !c.xyTuKept) << c.code;
    EXPECT_EQ(row.Y.empty(), !c.xyTuKept) << c.code;
    EXPECT_EQ(row.T.empty(), !c.xyTuKept) << c.code;
    EXPECT_EQ(row.U.empty(), !c.xyTuKept) << c.code;
  }
}

// The engine writes a row's sum notes into its first empty columns, which for a
// variant with all of c..g in use are x, y, t or u: the variant drops those columns
// as measures, not the notes in them.
TEST_F(CalcRowTest, SumNotesOfAVariantStayThroughEveryComputation) {
  page.Row(2) = Bar12({{kFieldType, "LAV"},
                       {kFieldA, "300"},
                       {kFieldB, "400"},
                       {kFieldC, "500"},
                       {kFieldD, "600"},
                       {kFieldE, "700"},
                       {kFieldF, "800"},
                       {kFieldG, "c+"}});
  // Copied, because the second Calc writes into the same page row.
  const ScheduleRow once = Calc(2);
  // g receives "BPP" and the note "c+" moves on to x as "c+d"; a second run must find and keep
  // these as they are.
  EXPECT_EQ(once.G, "BPP");
  EXPECT_EQ(once.X, "c+d");
  const ScheduleRow twice = Calc(2);
  EXPECT_EQ(PageHandler::JoinedRowText(twice), PageHandler::JoinedRowText(once));
  EXPECT_EQ(twice.LoadWidth, once.LoadWidth);
}

// Mounting data in f and g belongs to stock-length rows of code G only.
// F and G of a stock-length row name the couplers of its threaded ends.
TEST_F(CalcRowTest, StockLengthRowsNeedThreadedEndsForTheirCouplers) {
  struct Case {
    Fields fields;
    bool expected;
  };
  // Cases: f is refused without End1 "G" and g without End2 "G"; End2 "G" with g passes, but End1
  // "G" with f and g set fails, as g has no End2 "G".
  const std::vector<Case> cases = {
      {{{kFieldType, "BLG"}, {kFieldA, "1000"}, {kFieldB, "500"}, {kFieldF, "m1"}}, false},
      {{{kFieldType, "BLG"}, {kFieldA, "1000"}, {kFieldB, "500"}}, true},
      {{{kFieldType, "BAL"}, {kFieldA, "1000"}, {kFieldB, "500"}, {kFieldG, "k"}}, false},
      {{{kFieldType, "BAL"},
        {kFieldA, "1000"},
        {kFieldB, "500"},
        {kFieldEnd2, "G"},
        {kFieldG, "R11"}},
       true},
      {{{kFieldType, "BLG"},
        {kFieldA, "1000"},
        {kFieldB, "500"},
        {kFieldEnd1, "G"},
        {kFieldF, "R11"},
        {kFieldG, "R11"}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.fields));
    page.Row(2) = Bar12(c.fields);
    const ScheduleRow& row = Calc(2);
    EXPECT_EQ(row.Calculated, c.expected) << row.Type.view();
    // Even a row found invalid gets a cut length.
    EXPECT_FALSE(row.Length.empty()) << row.Type.view();
  }
}

TEST_F(CalcRowTest, StockLengthRowsKeepTheirSumNotesOutOfTheMountingColumns) {
  // EX with two notes: after "BPP" the second note would land in f, which holds the
  // mounting data of a stock-length row and is put back after the computation.
  page.Row(2) = Bar12({{kFieldType, "EXL"},
                       {kFieldA, "1000"},
                       {kFieldC, "1000"},
                       {kFieldY, "300"},
                       {kFieldV, "45"},
                       {kFieldD, "a+"},
                       {kFieldE, "c+"}});
  const ScheduleRow once = Calc(2, false);
  EXPECT_TRUE(once.Calculated);
  // f stays empty, and the note "c+d" is found elsewhere in the joined row text.
  EXPECT_EQ(once.F.view(), "");
  EXPECT_NE(PageHandler::JoinedRowText(once).find("c+d"), std::string::npos);
  // Computed again (a reopened file), the row is the same.
  const ScheduleRow twice = Calc(2, false);
  EXPECT_EQ(PageHandler::JoinedRowText(twice), PageHandler::JoinedRowText(once));
  EXPECT_EQ(twice.LoadWidth, once.LoadWidth);
  EXPECT_EQ(twice.LoadLength, once.LoadLength);
}

TEST_F(CalcRowTest, ABarThatCannotBeComputedStaysAsWritten) {
  // Longer with its hooks than Klipplängd can hold: the computation fails after the
  // radius "F" was settled; the row keeps its own texts and weighs nothing.
  page.Row(3) = Bar12({{kFieldType, "A"},
                       {kFieldA, "99990"},
                       {kFieldEnd1, "L"},
                       {kFieldEnd2, "L"},
                       {kFieldR, "F"},
                       {kFieldLength, "99990"}});
  page.Row(3).Weight = 5.0;
  const ScheduleRow before = page.Row(3);
  const ScheduleRow& row = Calc(3, false);
  EXPECT_FALSE(row.Calculated);
  // The weight written before is zeroed, while the joined text shows every written field
  // unchanged.
  EXPECT_EQ(row.Weight, 0.0);
  EXPECT_TRUE(Contains(handler.Computation().LastRowMessages(), "Klipplängd kunde ej beräknas!"));
  EXPECT_EQ(PageHandler::JoinedRowText(row), PageHandler::JoinedRowText(before));
}

TEST_F(CalcRowTest, ATypedRowKeepsItsRadiusKindWhateverTheMinimumAnswer) {
  handler.MinimumLengthCheck = true;
  // For both answers the row ends with the radius kind that a computation on opening gives it.
  for (int answer : {kChoiceWithMinimum, kChoiceWithoutMinimum}) {
    chooser.answer = answer;
    page.Row(7) = Bar12({{kFieldType, "B"}, {kFieldA, "60"}, {kFieldB, "500"}, {kFieldR, "F"}});
    const ScheduleRow& row = Calc(7, false);
    EXPECT_TRUE(row.Calculated) << answer;
    // As the row computed on opening says, so that a saved file does not change.
    EXPECT_EQ(row.RadiusControl, "Ber\xE4knadBBK") << answer;
  }
}

// --- bar rows through the engine ---

TEST_F(CalcRowTest, BarRowsGetTheirCutLengthWeightAndRadiusKind) {
  struct Case {
    const char* name;
    ScheduleRow row;
    const char* length;
    const char* a;
    double weight;  // 0.888 kg/m for Ø 12
    const char* radiusControl;
  };
  // Weights are 0.888 kg/m times the cut length in metres. For the plain bend 1000 + 500 - 25 =
  // 1475 is brought down to 1470 mm, about 1.305 kg; a hook adds 130, 1605 to 1600.
  const std::vector<Case> cases = {
      {"bent", Bar12({{kFieldType, "B"}, {kFieldA, "1000"}, {kFieldB, "500"}}), "1470", "1000",
       0.888 * 1.47, "Skriven"},
      {"bent with a hook",
       Bar12({{kFieldType, "B"}, {kFieldEnd1, "L"}, {kFieldA, "1000"}, {kFieldB, "500"}}), "1600",
       "1000", 0.888 * 1.6, "Skriven"},
      {"straight A keeps its exact length",
       Bar12({{kFieldType, "A"}, {kFieldA, "6000"}, {kFieldR, ""}}), "6000", "", 0.888 * 6.0, ""},
      {"length only", Bar12({{kFieldLength, "1200"}, {kFieldR, ""}}), "1200", "", 0.888 * 1.2, ""},
      {"stirrup radius",
       Bar12({{kFieldType, "B"}, {kFieldA, "1000"}, {kFieldB, "500"}, {kFieldR, "BYG"}}), "1470",
       "1000", 0.888 * 1.47, "Bygel"},
  };
  for (const Case& c : cases) {
    page.Row(4) = c.row;
    // Reset so that only this computation can mark the row valid.
    page.Row(4).Calculated = false;
    const ScheduleRow& row = Calc(4);
    EXPECT_TRUE(row.Calculated) << c.name;
    EXPECT_EQ(row.Length.view(), c.length) << c.name;
    EXPECT_EQ(row.A.view(), c.a) << c.name;
    EXPECT_NEAR(row.Weight, c.weight, 0.0005) << c.name;
    // A written radius gives "Skriven", "BYG" gives "Bygel", and a row without radius gets no
    // kind.
    EXPECT_EQ(row.RadiusControl, c.radiusControl) << c.name;
    EXPECT_EQ(row.Type.view(), c.row.Type.view()) << c.name;
    EXPECT_EQ(row.Total.view(), "4") << c.name;
  }
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(CalcRowTest, FatalRowsKeepTheirMeasuresAndShowTheirLinesOnce) {
  struct Case {
    ScheduleRow row;
    const char* line;
  };
  // The three fatal cases: a required measure b left empty, a code that does not exist, and radius
  // 20 below the grade's 24.
  const std::vector<Case> cases = {
      {Bar12({{kFieldType, "B"}, {kFieldA, "1000"}}),
       "02 Ej tillåtet sätta detta delmått (b) till 0"},
      {Bar12({{kFieldType, "ZZ"}, {kFieldA, "1000"}}), "Typen ZZ existerar inte som standard"},
      {Bar12({{kFieldType, "B"}, {kFieldA, "1000"}, {kFieldB, "500"}, {kFieldR, "20"}}),
       "Minimiradien är 24 !"},
  };
  for (const Case& c : cases) {
    messages.texts.clear();
    page.Row(6) = c.row;
    // Length and weight are preset so the test sees that a fatal row keeps its length and loses
    // its weight.
    page.Row(6).Length = "999";
    page.Row(6).Weight = 3.0;
    const ScheduleRow& row = Calc(6);
    EXPECT_FALSE(row.Calculated) << c.line;
    EXPECT_EQ(row.Weight, 0.0) << c.line;
    EXPECT_EQ(row.Length.view(), "999") << c.line;
    EXPECT_EQ(row.A.view(), "1000") << c.line;
    EXPECT_TRUE(Contains(handler.Computation().LastRowMessages(), c.line)) << c.line;
    // The row's lines reach the user as exactly one message.
    ASSERT_EQ(messages.texts.size(), 1u) << c.line;
    EXPECT_NE(messages.texts[0].find(c.line), std::string::npos) << c.line;
  }
}

TEST_F(CalcRowTest, MessagesAreShownOnlyWhenAskedForAndApplied) {
  struct Case {
    bool showMessages;
    bool apply;
    bool shown;
  };
  // A message is shown only when showMessages and apply are both true; the row's lines are kept in
  // every case.
  for (const Case& c :
       {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    messages.texts.clear();
    page.Row(6) = Bar12({{kFieldType, "B"}, {kFieldA, "1000"}});
    Calc(6, c.showMessages, c.apply);
    EXPECT_EQ(messages.texts.size(), c.shown ? 1u : 0u) << c.showMessages << c.apply;
    EXPECT_FALSE(handler.Computation().LastRowMessages().empty());
  }
}

// Several engine lines reach the user as one message, one line each.
TEST_F(CalcRowTest, LinesOfARowAreJoinedIntoOneMessage) {
  // Three 3000 measures make a bar wide enough for the two lorry-transport warning lines.
  page.Row(2) = Bar12({{kFieldType, "C"}, {kFieldA, "3000"}, {kFieldB, "3000"}, {kFieldC, "3000"}});
  Calc(2);
  ASSERT_EQ(handler.Computation().LastRowMessages().size(), 2u);
  EXPECT_EQ(handler.Computation().LastRowMessages()[0],
            "Vid ev lastbilstransport: minimibredden på");
  ASSERT_EQ(messages.texts.size(), 1u);
  // The message is the row's lines joined by a newline, in order.
  EXPECT_EQ(messages.texts[0], handler.Computation().LastRowMessages()[0] + "\n" +
                                   handler.Computation().LastRowMessages()[1]);
  EXPECT_TRUE(page.Row(2).Calculated);  // a warning does not stop the row
}

TEST_F(CalcRowTest, LengthGoodsAreOrderedInWholeMetres) {
  struct Case {
    const char* length;
    const char* total;
    bool expected;
    const char* expectedTotal;
  };
  // "12m" with no total gets total 1, "12M" keeps 3 (either case of m), and 0 m or 10000 m is
  // rejected with its weight zeroed.
  const std::vector<Case> cases = {
      {"12m", "", true, "1"},
      {"12M", "3", true, "3"},
      {"0m", "", false, ""},
      {"10000m", "", false, ""},
  };
  for (const Case& c : cases) {
    page.Row(8) = RowOf({{kFieldType, "FL"},
                         {kFieldLitt, "-"},
                         {kFieldStlSort, kGrade},
                         {kFieldDim, "12"},
                         {kFieldLength, c.length},
                         {kFieldTotal, c.total}});
    page.Row(8).Weight = 1.0;
    const ScheduleRow& row = Calc(8);
    EXPECT_EQ(row.Calculated, c.expected) << c.length;
    EXPECT_EQ(row.Total.view(), c.expectedTotal) << c.length;
    if (!c.expected) {
      EXPECT_EQ(row.Weight, 0.0) << c.length;
    }
  }
  EXPECT_TRUE(messages.texts.empty());
}

// --- user-defined codes ---

// A user code the document does not define (every one read from a KTX file) is a bar of
// its given length; only the variant names must have a complete definition.
TEST_F(CalcRowTest, UndefinedUserCodesUseTheirGivenLength) {
  // Every measure and end is filled, so only the given length can decide the row.
  const Fields allMeasures = {
      {kFieldA, "100"}, {kFieldB, "100"}, {kFieldC, "100"}, {kFieldD, "100"},  {kFieldE, "100"},
      {kFieldF, "100"}, {kFieldG, "100"}, {kFieldX, "100"}, {kFieldY, "100"},  {kFieldV, "30"},
      {kFieldS, "30"},  {kFieldT, "30"},  {kFieldU, "30"},  {kFieldEnd1, "A"}, {kFieldEnd2, "A"}};
  struct Case {
    const char* length;
    bool calculated;
    double weight;
  };
  // 2000 mm at 0.888 kg/m is 1.776 kg; an empty or negative length makes the row invalid.
  for (const Case& c : {Case{"2000", true, 1.776}, Case{"", false, 0.0}, Case{"-5", false, 0.0}}) {
    ScheduleRow row = Bar12({{kFieldType, "AQ"}, {kFieldLength, c.length}});
    for (const auto& [no, text] : allMeasures) SetRowField(row, no, text);
    // Validity must not depend on apply; the weight is checked only when the row is written.
    for (bool apply : {false, true}) {
      page.Row(3) = row;
      const ScheduleRow& computed = Calc(3, false, apply);
      EXPECT_EQ(computed.Calculated, c.calculated) << c.length << " apply " << apply;
      if (apply) {
        EXPECT_NEAR(computed.Weight, c.weight, 1e-4) << c.length;
      }
    }
  }
}

TEST_F(CalcRowTest, UserCodesNeedACompleteDefinition) {
  OwnTypeList ownTypes;
  ASSERT_TRUE(ownTypes.Add("AB", {"A", "VL", "B"}));
  ASSERT_TRUE(ownTypes.Add("AC", {"A", "YL", "B"}));
  handler.OwnTypes = &ownTypes;
  // The definitions feed the requirement check; it is reset at the end, before ownTypes goes out
  // of scope.
  RefreshRequirements(&ownTypes);
  struct Case {
    ScheduleRow row;
    bool expected;
  };
  // AD and ADA are not defined and fail even with a length, unlike AQ above. AB with angle v and
  // no radius fails, while AC with y and no radius passes.
  const std::vector<Case> cases = {
      {Bar12({{kFieldType, "AD"}, {kFieldLength, "1200"}, {kFieldA, "1000"}}), false},
      {Bar12({{kFieldType, "ADA"}, {kFieldLength, "1200"}, {kFieldA, "1000"}}), false},
      {Bar12({{kFieldType, "AB"}, {kFieldA, "1000"}, {kFieldB, "500"}, {kFieldV, "90"}}), true},
      // built-in variants are numbered above 200 too, and need no definition
      {Bar12({{kFieldType, "BA"}, {kFieldA, "1000"}, {kFieldB, "500"}}), true},
      // an angle bend of a user shape needs a written radius
      {Bar12({{kFieldType, "AB"},
              {kFieldA, "1000"},
              {kFieldB, "500"},
              {kFieldV, "90"},
              {kFieldR, ""}}),
       false},
      {Bar12({{kFieldType, "AC"},
              {kFieldA, "1000"},
              {kFieldB, "500"},
              {kFieldY, "200"},
              {kFieldR, ""}}),
       true},
  };
  for (const Case& c : cases) {
    page.Row(3) = c.row;
    EXPECT_EQ(Calc(3).Calculated, c.expected) << c.row.Type.view() << " R=" << c.row.R.view();
  }
  RefreshRequirements(nullptr);
}

// --- difference groups ---

class DifferenceGroupTest : public CalcRowTest {
 protected:
  // First bar on row 4, the difference row on 5, the last bar on 6.
  void Group(const Fields& first, const Fields& diff, const Fields& last) {
    // The group is 4 groups of 5 = 20 pieces, from a first bar 3000 long (a 2000) down to a last
    // bar 2400 long (a 1400), with b 1000 on both.
    page.Row(4) = Bar12({{kFieldType, "B"},
                         {kFieldLitt, "20a"},
                         {kFieldNoGrps, "4"},
                         {kFieldNoStpGrp, "5"},
                         {kFieldTotal, "20"},
                         {kFieldLength, "3000"},
                         {kFieldA, "2000"},
                         {kFieldB, "1000"}});
    for (const auto& [no, text] : first) SetRowField(page.Row(4), no, text);
    page.Row(5) = RowOf({{kFieldLitt, "20"}, {kFieldNoStpGrp, "DIFF"}});
    for (const auto& [no, text] : diff) SetRowField(page.Row(5), no, text);
    page.Row(6) =
        RowOf({{kFieldLitt, "20d"}, {kFieldLength, "2400"}, {kFieldA, "1400"}, {kFieldB, "1000"}});
    for (const auto& [no, text] : last) SetRowField(page.Row(6), no, text);
  }
};

TEST_F(DifferenceGroupTest, DifferenceRowGetsOneStepOfTheGroup) {
  struct Case {
    const char* name;
    Fields first;
    Fields diff;
    const char* length;
    const char* a;
  };
  // The step is the difference over the number of steps: /GR over 4 groups gives 600 / 3 = 200;
  // /ST with 5 per group gives 600 / 4 = 150; 7 pieces give 600 / 6 = 100, in one group or as a
  // total.
  const std::vector<Case> cases = {
      {"per group, counted on the difference row",
       {},
       {{kFieldNoGrps, "4"}, {kFieldTotal, "/GR"}},
       "200",
       "200"},
      {"per group, counted on the first bar", {}, {{kFieldTotal, "/GR"}}, "200", "200"},
      {"per piece within groups",
       {{kFieldNoGrps, "3"}, {kFieldNoStpGrp, "5"}, {kFieldTotal, "15"}},
       {{kFieldTotal, "/ST"}},
       "150",
       "150"},
      {"per piece in one group",
       {{kFieldNoGrps, "1"}, {kFieldNoStpGrp, "7"}, {kFieldTotal, "7"}},
       {{kFieldTotal, "/ST"}},
       "100",
       "100"},
      {"per piece, pieces only as a total",
       {{kFieldNoGrps, ""}, {kFieldNoStpGrp, ""}, {kFieldTotal, "7"}},
       {{kFieldTotal, "/st"}},
       "100",
       "100"},
  };
  for (const Case& c : cases) {
    Group(c.first, c.diff, {});
    const ScheduleRow& row = Calc(5);
    EXPECT_TRUE(row.Calculated) << c.name;
    EXPECT_EQ(row.Length.view(), c.length) << c.name;
    EXPECT_EQ(row.A.view(), c.a) << c.name;
    EXPECT_EQ(row.B.view(), "") << c.name;  // both bars have b = 1000
    EXPECT_EQ(row.NoStpGrp.view(), "DIFF") << c.name;
    EXPECT_TRUE(handler.Computation().LastRowMessages().empty()) << c.name;
  }
}

TEST_F(DifferenceGroupTest, DifferenceRowWithoutStepsIsNotValid) {
  struct Case {
    const char* name;
    Fields first;
    Fields diff;
  };
  // No step can be formed without a mode, with one group or one piece, or with no cut length on
  // the first bar.
  const std::vector<Case> cases = {
      {"no mode", {}, {{kFieldNoGrps, "4"}}},
      {"one group", {{kFieldNoGrps, "1"}}, {{kFieldNoGrps, "1"}, {kFieldTotal, "/GR"}}},
      {"no groups at all", {{kFieldNoGrps, ""}}, {{kFieldTotal, "/GR"}}},
      {"a single piece",
       {{kFieldNoGrps, ""}, {kFieldNoStpGrp, ""}, {kFieldTotal, "1"}},
       {{kFieldTotal, "/ST"}}},
      {"first bar without cut length", {{kFieldLength, ""}}, {{kFieldTotal, "/GR"}}},
  };
  for (const Case& c : cases) {
    Group(c.first, c.diff, {});
    // A preset length shows an invalid difference row keeps what it had.
    page.Row(5).Length = "77";
    const ScheduleRow& row = Calc(5);
    EXPECT_FALSE(row.Calculated) << c.name;
    EXPECT_EQ(row.Length.view(), "77") << c.name;
  }
}

TEST_F(DifferenceGroupTest, DifferenceRowIsOnlyWrittenWhenApplied) {
  Group({}, {{kFieldNoGrps, "4"}, {kFieldTotal, "/GR"}}, {});
  // Not applied, the row is valid but its length is not written.
  Calc(5, true, false);
  EXPECT_TRUE(page.Row(5).Calculated);
  EXPECT_EQ(page.Row(5).Length.view(), "");
}

TEST_F(DifferenceGroupTest, LastBarIsComputedWithTheFirstBarsGradeDiameterEndsAndRadius) {
  // The last bar's length is cleared so it must be computed from its own measures with the first
  // bar's ends.
  Group({{kFieldEnd1, "L"}}, {{kFieldNoGrps, "4"}, {kFieldTotal, "/GR"}}, {{kFieldLength, ""}});
  page.Row(6).Remarks = "V1";
  const ScheduleRow& last = Calc(6);
  EXPECT_TRUE(last.Calculated);
  // b 1000 + a 1400 - 25 for the bend + 130 for the hook, in whole centimetres
  EXPECT_EQ(last.Length.view(), "2500");
  EXPECT_NEAR(last.Weight, 0.888 * 2.5, 0.0005);
  // Grade, counts and diameter stay with the first bar; code, ends and radius come along.
  for (int no : {kFieldStlSort, kFieldNoGrps, kFieldNoStpGrp, kFieldTotal, kFieldDim}) {
    EXPECT_EQ(RowFieldText(last, no), "") << RowFieldName(no);
  }
  EXPECT_EQ(last.Type.view(), "B");
  EXPECT_EQ(last.End1.view(), "L");
  EXPECT_EQ(last.R.view(), "24");
  EXPECT_EQ(last.Remarks.view(), "V1");
  EXPECT_EQ(last.Litt.view(), "20d");
}

// A page is computed top down, so the difference row comes before the last bar it
// depends on; the page's computation must still end with the group's real step.
TEST_F(DifferenceGroupTest, PageComputationGivesTheStepOfTheNewLengths) {
  // The stale lengths 1111 and 9999 must be replaced before the step is formed: (2970 - 2370) / 3
  // = 200.
  Group({{kFieldLength, "1111"}}, {{kFieldNoGrps, "4"}, {kFieldTotal, "/GR"}},
        {{kFieldLength, "9999"}});
  handler.Computation().RecalcPage(page, false, true);
  EXPECT_EQ(page.Row(4).Length.view(), "2970");  // 2000 + 1000 - 25
  EXPECT_EQ(page.Row(6).Length.view(), "2370");  // 1400 + 1000 - 25
  EXPECT_EQ(page.Row(5).Length.view(), "200");
  EXPECT_EQ(page.Row(4).RowKind, kKindDiffFirst);
  EXPECT_EQ(page.Row(5).RowKind, kKindDiffPerGroup);
  EXPECT_EQ(page.Row(6).RowKind, kKindDiffLast);
  // After the page, no marker is left beside any row.
  for (int i = 1; i <= kRowsPerPage; ++i)
    EXPECT_TRUE(handler.Computation().MarkerOf(i).empty()) << i;
}

// A "DIFF" written where the step goes is gone once the row is computed: the page's
// second round over its difference rows must not take the row for one any more.
TEST_F(DifferenceGroupTest, ARowWhoseStepReplacesItsDiffIsComputedOnce) {
  Group({}, {{kFieldNoStpGrp, ""}, {kFieldA, "DIFF"}, {kFieldNoGrps, "4"}, {kFieldTotal, "/GR"}},
        {});
  // Had the second round taken row 5 again, the last bar's new 2370 would give (2970 - 2370) / 3 =
  // 200, not the 190 checked below.
  handler.Computation().RecalcPage(page, false, true);
  EXPECT_EQ(page.Row(5).A.view(), "200");       // (2000 - 1400) / 3
  EXPECT_EQ(page.Row(5).Length.view(), "190");  // (2970 - 2400) / 3: the last bar not yet computed
  EXPECT_TRUE(page.Row(5).Calculated);
}

TEST_F(DifferenceGroupTest, MarkersAreSetBesideDifferenceRowsAndCleared) {
  Group({}, {{kFieldNoGrps, "4"}, {kFieldTotal, "/GR"}}, {});
  // Two different marker texts are used: one below the first bar and one above the last bar.
  Calc(4);  // the first bar: the two rows below are marked
  EXPECT_EQ(handler.Computation().MarkerOf(5), "*\xF6*");
  EXPECT_EQ(handler.Computation().MarkerOf(6), "*\xF6*");
  EXPECT_TRUE(handler.Computation().DifferenceBelow());
  Calc(6);  // the last bar: the row above is marked
  EXPECT_EQ(handler.Computation().MarkerOf(5), "*\xD6*");
  EXPECT_TRUE(handler.Computation().DifferenceAbove());
  // CheckMarkers clears every marker and leaves the row texts alone.
  handler.Computation().CheckMarkers(page);
  for (int i = 1; i <= kRowsPerPage; ++i)
    EXPECT_TRUE(handler.Computation().MarkerOf(i).empty()) << i;
  EXPECT_EQ(page.Row(4).Type.view(), "B");
}

// --- the engine's form of a row, and back ---

TEST(RowToCommonTest, RowUnderADifferenceRowInheritsFromTheFirstBar) {
  SchedulePage page;
  page.Row(7) = RowOf({{kFieldType, "D"},
                       {kFieldLitt, "9a"},
                       {kFieldStlSort, kGrade},
                       {kFieldNoGrps, "3"},
                       {kFieldNoStpGrp, "2"},
                       {kFieldTotal, "6"},
                       {kFieldDim, "16"},
                       {kFieldEnd1, "L"},
                       {kFieldEnd2, "M"},
                       {kFieldV, "60"},
                       {kFieldR, "BYG"}});
  page.Row(7).RadiusControl = "Bygel";
  page.Row(8) = RowOf({{kFieldNoStpGrp, "DIFF"}, {kFieldTotal, "/ST"}});
  const ScheduleRow last = RowOf({{kFieldLitt, "9f"},
                                  {kFieldLength, "2400"},
                                  {kFieldA, "1050"},
                                  {kFieldB, "1400"},
                                  {kFieldDim, "8"},
                                  {kFieldRemarks, "V2"}});
  // Inheriting, row 9 takes code, grade, counts, diameter, ends, radius and radius kind from the
  // first bar two rows up, and keeps its own number, length, a, b and remarks; v is not taken.
  EngineRowText common;
  RowComputation::RowToCommon(page, last, common, true, 9);
  const std::vector<std::pair<int, std::string>> expected = {
      {kFieldType, "D"},     {kFieldLitt, "9f"}, {kFieldStlSort, kGrade}, {kFieldNoGrps, "3"},
      {kFieldNoStpGrp, "2"}, {kFieldTotal, "6"}, {kFieldDim, "16"},       {kFieldLength, "2400"},
      {kFieldEnd1, "L"},     {kFieldA, "1050"},  {kFieldB, "1400"},       {kFieldEnd2, "M"},
      {kFieldV, ""},         {kFieldR, "BYG"},   {kFieldRemarks, "V2"},
  };
  for (const auto& [no, text] : expected) EXPECT_EQ(common.Item(no), text) << RowFieldName(no);
  EXPECT_EQ(common.RadiusControl, "Bygel");
  EXPECT_EQ(common.MarkNo, 0);
  EXPECT_TRUE(common.MarkText.empty());

  // Without inheriting, the row gives only its own texts: no code and diameter 8.
  RowComputation::RowToCommon(page, last, common, false, 9);
  EXPECT_EQ(common.Item(kFieldType), "");
  EXPECT_EQ(common.Item(kFieldDim), "8");
}

// The bars of a difference group are loaded from views into the page: they must give
// the engine what their all-text rows give it.
TEST(RowToCommonTest, ARowLoadedFromThePageIsItsAllTextRow) {
  SchedulePage page;
  page.Row(7) = RowOf({{kFieldType, "D"},
                       {kFieldStlSort, kGrade},
                       {kFieldNoGrps, "3"},
                       {kFieldNoStpGrp, "2"},
                       {kFieldTotal, "6"},
                       {kFieldDim, "16"},
                       {kFieldEnd1, "L"},
                       {kFieldEnd2, "M"},
                       {kFieldV, "60"},
                       {kFieldR, "BYG"}});
  page.Row(7).RadiusControl = "Bygel";
  ScheduleRow last = RowOf({{kFieldType, "E"},
                            {kFieldLitt, "9f"},
                            {kFieldDim, "8"},
                            {kFieldLength, "2400"},
                            {kFieldA, "1050"},
                            {kFieldB, "(1400)"},
                            {kFieldC, "b+c"},
                            {kFieldR, "24"},
                            {kFieldRemarks, "V2"},
                            {kFieldRevision, "A"}});
  last.Weight = 1.25;
  last.LoadWidth = 300;
  last.LoadLength = 2100;
  last.RadiusControl = "Skriven";
  struct Case {
    bool inherit;
    int rowIndex;
  };
  // Row 2 and row 21 are tried as well as 9; both forms must agree field by field and load into
  // equal engine rows.
  for (const Case c : {Case{false, 9}, Case{true, 9}, Case{true, 2}, Case{true, 21}}) {
    SCOPED_TRACE(std::string(c.inherit ? "inherits" : "its own") + ", row " +
                 std::to_string(c.rowIndex));
    EngineRowText common;
    RowComputation::RowToCommon(page, last, common, c.inherit, c.rowIndex);
    const RowToLoad loaded = RowComputation::RowAsLoaded(page, last, c.inherit, c.rowIndex);
    for (int no = 1; no <= kRowFieldCount; ++no)
      EXPECT_EQ(loaded.Item(no), common.Item(no)) << RowFieldName(no);
    EXPECT_EQ(loaded.RadiusControl, common.RadiusControl);
    EngineRow fromText;
    EngineRow fromPage;
    ASSERT_TRUE(fromText.LoadRow(common));
    ASSERT_TRUE(fromPage.LoadRow(loaded));
    EXPECT_TRUE(fromPage == fromText);
  }
}

TEST(CommonToRowTest, ResultsAreWrittenBackByTheRowsRules) {
  struct Case {
    const char* name;
    ScheduleRow row;  // as it stood
    Fields result;    // what the engine left in the common form
    bool diffNeighbour;
    Fields expected;
  };
  const ScheduleRow counted = RowOf({{kFieldStlSort, kGrade},
                                     {kFieldNoGrps, "2"},
                                     {kFieldNoStpGrp, "3"},
                                     {kFieldTotal, "6"},
                                     {kFieldDim, "12"},
                                     {kFieldR, "0"}});
  const std::vector<Case> cases = {
      {"straight bar shows its length only",
       counted,
       {{kFieldType, "A"}, {kFieldLength, "6000"}, {kFieldA, "6000"}},
       false,
       {{kFieldA, ""}, {kFieldLength, "6000"}, {kFieldTotal, "6"}}},
      {"empty code is a straight bar too",
       counted,
       {{kFieldLength, "1200"}, {kFieldA, "1200"}},
       false,
       {{kFieldA, ""}, {kFieldType, ""}}},
      {"a hook keeps a",
       counted,
       {{kFieldType, "A"}, {kFieldLength, "6130"}, {kFieldA, "6130"}, {kFieldEnd2, "L"}},
       false,
       {{kFieldA, "6130"}, {kFieldEnd2, "L"}}},
      {"bent bar keeps a",
       counted,
       {{kFieldType, "B"}, {kFieldLength, "500"}, {kFieldA, "500"}},
       false,
       {{kFieldA, "500"}}},
      {"difference neighbour leaves grade, counts and diameter",
       counted,
       {{kFieldType, "B"},
        {kFieldStlSort, kGrade},
        {kFieldNoGrps, "2"},
        {kFieldTotal, "6"},
        {kFieldDim, "12"}},
       true,
       {{kFieldStlSort, ""},
        {kFieldNoGrps, ""},
        {kFieldNoStpGrp, ""},
        {kFieldTotal, ""},
        {kFieldDim, ""},
        {kFieldType, "B"}}},
      {"user shape keeps a typed radius 0",
       counted,
       {{kFieldType, "AB"}, {kFieldR, " "}},
       false,
       {{kFieldR, "0"}}},
      {"a computed radius replaces 0",
       counted,
       {{kFieldType, "AB"}, {kFieldR, "24"}},
       false,
       {{kFieldR, "24"}}},
      {"built-in code keeps a typed radius 0",
       counted,
       {{kFieldType, "S"}, {kFieldR, " "}},
       false,
       {{kFieldR, "0"}}},
      {"AV keeps a typed radius 0",
       counted,
       {{kFieldType, "AV"}, {kFieldR, ""}},
       false,
       {{kFieldR, "0"}}},
      {"straight bar keeps a typed radius 0",
       counted,
       {{kFieldType, "A"}, {kFieldLength, "6000"}, {kFieldA, "6000"}},
       false,
       {{kFieldR, "0"}}},
      {"a row without a typed radius takes the engine's",
       ScheduleRow(),
       {{kFieldType, "B"}, {kFieldR, "24"}},
       false,
       {{kFieldR, "24"}}},
      {"lone blanks are empty cells",
       counted,
       {{kFieldType, " B "},
        {kFieldB, " "},
        {kFieldX, " "},
        {kFieldEnd1, " "},
        {kFieldLength, " 1470"}},
       false,
       {{kFieldType, "B"}, {kFieldB, ""}, {kFieldX, ""}, {kFieldEnd1, ""}, {kFieldLength, "1470"}}},
  };
  for (const Case& c : cases) {
    EngineRowText common = CommonFromRow(c.row);
    for (int no = 1; no <= kRowFieldCount; ++no) {
      if (no != kFieldStlSort && no != kFieldNoGrps && no != kFieldNoStpGrp && no != kFieldTotal &&
          no != kFieldDim && no != kFieldRemarks && no != kFieldRevision) {
        // Every field but the seven count, grade, diameter and remark columns is cleared, so each
        // case's result alone stands for what the engine wrote.
        common.Item(no).clear();
      }
    }
    for (const auto& [no, text] : c.result) common.Item(no) = std::string(text);
    common.Weight = 1.5f;
    common.LoadWidth = 300;
    common.LoadLength = 1200;
    common.RowKind = 1;
    common.RadiusControl = "Bygel";
    ScheduleRow row = c.row;
    row.RowKind = kKindBentBar;
    row.RadiusControl = "Skriven";
    // Weight and load sizes come from the engine's form, but RowKind and RadiusControl keep the
    // row's own values.
    RowComputation::CommonToRow(row, common, c.diffNeighbour);
    for (const auto& [no, text] : c.expected)
      EXPECT_EQ(RowFieldText(row, no), text) << c.name << " " << RowFieldName(no);
    EXPECT_DOUBLE_EQ(row.Weight, 1.5) << c.name;
    EXPECT_EQ(row.LoadWidth, 300) << c.name;
    EXPECT_EQ(row.LoadLength, 1200) << c.name;
    EXPECT_EQ(row.RowKind, kKindBentBar) << c.name;
    EXPECT_EQ(row.RadiusControl, "Skriven") << c.name;
  }
}

// --- the minimum-length confirmation ---

TEST(MinimumConfirmationTest, ComparesTheTwentyOneFieldsOnly) {
  const ScheduleRow base = Bar12({{kFieldType, "B"},
                                  {kFieldLitt, "4"},
                                  {kFieldLength, "560"},
                                  {kFieldA, "85"},
                                  {kFieldB, "500"},
                                  {kFieldRemarks, "Balk"},
                                  {kFieldRevision, "A"}});
  for (int no = 1; no <= kRowFieldCount; ++no) {
    ScheduleRow other = base;
    SetRowField(other, no, std::string(RowFieldText(base, no)) + "9");
    // Only fields up to the grade and from the diameter to R count: appending "9" to any other
    // field leaves the rows equal.
    const bool compared = no <= kFieldStlSort || (no >= kFieldDim && no <= kFieldR);
    EXPECT_EQ(RowsDifferForConfirmation(base, other), compared) << RowFieldName(no);
  }
  ScheduleRow computed = base;
  computed.Weight = 7.0;
  computed.Calculated = false;
  computed.RadiusControl = "Bygel";
  // Weight, the Calculated flag and radius kind are ignored.
  EXPECT_FALSE(RowsDifferForConfirmation(base, computed));
  ScheduleRow lower = base;
  lower.Type = "b";
  // The comparison is case-sensitive: "b" differs from "B".
  EXPECT_TRUE(RowsDifferForConfirmation(base, lower));
}

TEST(MinimumConfirmationTest, HighlightsTheBoxesThatChanged) {
  const ScheduleRow typed = Bar12({{kFieldType, "B"}, {kFieldA, "60"}, {kFieldB, "500"}});
  ScheduleRow with = typed;
  with.A = "85";
  with.Length = "560";
  ScheduleRow without = typed;
  without.Length = "530";
  // a is marked on the side without the minimum too, though it keeps the typed 60: the marks
  // follow where the two results differ, a 85 against 60 and length 560 against 530.
  const HighlightedBoxes marks = ConfirmHighlights(typed, with, without);
  for (std::size_t k = 0; k < kConfirmFields.size(); ++k) {
    const int no = kConfirmFields[k];
    EXPECT_EQ(marks.withMinimum[k], no == kFieldA || no == kFieldLength) << kConfirmCaptions[k];
    EXPECT_EQ(marks.withoutMinimum[k], no == kFieldA || no == kFieldLength) << kConfirmCaptions[k];
  }
  // The captions run in field order, the first with a leading blank.
  EXPECT_EQ(kConfirmCaptions.front(), " Typ");
  EXPECT_EQ(kConfirmCaptions[6], "a");
  EXPECT_EQ(kConfirmCaptions.back(), "R");
}

TEST(MinimumConfirmationTest, HeadlessChooserKeepsTheRule) {
  const ScheduleRow row;
  EXPECT_EQ(HeadlessMinimumChooser().ConfirmMinimum(row, row, row), kChoiceWithMinimum);
}

TEST_F(CalcRowTest, MinimumRuleIsConfirmedOnlyWhenTheResultsDiffer) {
  handler.MinimumLengthCheck = true;
  struct Case {
    const char* name;
    const char* a;
    int answer;
    int calls;
    const char* expectedA;
    const char* expectedLength;
  };
  // a 1000 gives the same row with and without the rule, so no question. For a 60 the rule raises
  // a to 85: 85 + 500 - 25 = 560, and without it 60 + 500 - 25 = 535, brought down to 530. A
  // closed window keeps the rule.
  const std::vector<Case> cases = {
      {"results agree", "1000", kChoiceWithoutMinimum, 0, "1000", "1470"},
      {"with the rule", "60", kChoiceWithMinimum, 1, "85", "560"},
      {"without the rule", "60", kChoiceWithoutMinimum, 1, "60", "530"},
      {"window closed", "60", kChoiceClosed, 1, "85", "560"},
  };
  for (const Case& c : cases) {
    // A fresh chooser per case, so calls and the shown rows belong to this case only.
    chooser = RecordingChooser();
    chooser.answer = c.answer;
    page.Row(7) =
        Bar12({{kFieldType, "B"}, {kFieldA, c.a}, {kFieldB, "500"}, {kFieldRemarks, "Balk"}});
    page.Row(7).RadiusControl = "Skriven";
    const ScheduleRow& row = Calc(7);
    EXPECT_EQ(chooser.calls, c.calls) << c.name;
    EXPECT_TRUE(row.Calculated) << c.name;
    EXPECT_EQ(row.A.view(), c.expectedA) << c.name;
    EXPECT_EQ(row.Length.view(), c.expectedLength) << c.name;
    EXPECT_EQ(row.Remarks.view(), "Balk") << c.name;
    EXPECT_EQ(row.RadiusControl, "Skriven") << c.name;
    // The lines kept are those of the result kept: the correction report or nothing.
    EXPECT_EQ(
        Contains(handler.Computation().LastRowMessages(), "uppfyller kraven på minsta delmått"),
        std::string_view(c.expectedA) == "85")
        << c.name;
    if (c.calls > 0) {
      EXPECT_EQ(chooser.shownTyped.A.view(), "60") << c.name;
      EXPECT_EQ(chooser.shownWith.A.view(), "85") << c.name;
      EXPECT_EQ(chooser.shownWithout.A.view(), "60") << c.name;
    }
  }
  EXPECT_TRUE(messages.texts.empty());  // this path never opens the message window
}

TEST_F(CalcRowTest, MinimumRuleAsksNothingWhenNotApplied) {
  handler.MinimumLengthCheck = true;
  page.Row(7) = Bar12({{kFieldType, "B"}, {kFieldA, "60"}, {kFieldB, "500"}});
  // Not applied, no question is asked and nothing is written; the row is only found valid.
  const ScheduleRow& row = Calc(7, true, false);
  EXPECT_EQ(chooser.calls, 0);
  EXPECT_TRUE(row.Calculated);
  EXPECT_EQ(row.A.view(), "60");
  EXPECT_EQ(row.Length.view(), "");
}

// --- whole pages ---

// A page computed again as a whole (after a tool, the user shapes, the concrete
// values) keeps each row as it stands: the rows were not typed, so none is raised
// to the minimum nor asked about, and the option stays on for the next typed row.
TEST_F(CalcRowTest, WholePageRecomputeNeitherAsksNorRaises) {
  handler.MinimumLengthCheck = true;
  chooser.answer = kChoiceWithMinimum;
  page.Row(4) = Bar12({{kFieldType, "B"}, {kFieldLitt, "4"}, {kFieldA, "60"}, {kFieldB, "500"}});
  PageHandler::PageMessages rowMessages;
  handler.Computation().RecalcPage(page, false, true, &rowMessages);
  EXPECT_EQ(chooser.calls, 0);
  EXPECT_EQ(page.Row(4).A.view(), "60");
  // 60 + 500 - 25 = 535 brought down to 530, the result without the minimum.
  EXPECT_EQ(page.Row(4).Length.view(), "530");
  EXPECT_TRUE(page.Row(4).Calculated);
  EXPECT_TRUE(handler.MinimumLengthCheck);

  // Typed, the same row is asked about.
  Calc(4);
  EXPECT_EQ(chooser.calls, 1);
  EXPECT_EQ(page.Row(4).A.view(), "85");
}

TEST_F(CalcRowTest, RecalcAllPagesRunsWithoutMinimumRuleAndLorryCheck) {
  page.Row(1) = Bar12({{kFieldType, "B"}, {kFieldLitt, "1"}, {kFieldA, "60"}, {kFieldB, "500"}});
  page.Row(2) = Bar12({{kFieldType, "C"},
                       {kFieldLitt, "2"},
                       {kFieldA, "3000"},
                       {kFieldB, "3000"},
                       {kFieldC, "3000"}});
  page.Row(3) = Bar12({{kFieldType, "B"}, {kFieldLitt, "3"}, {kFieldA, "1000"}});
  ASSERT_TRUE(handler.AddPage(page, false, false));
  handler.MinimumLengthCheck = true;
  std::vector<PageHandler::PageMessages> rowMessages;
  // Row 1 is too short for the minimum, row 2 is wide enough for the lorry lines, and row 3 lacks
  // b.
  handler.RecalcAllPages(false, &rowMessages);

  // Both checks are on again after the run.
  EXPECT_TRUE(handler.MinimumLengthCheck);
  EXPECT_TRUE(handler.LorryCheck);
  EXPECT_EQ(chooser.calls, 0);
  EXPECT_TRUE(messages.texts.empty());
  const SchedulePage& done = handler.PageAt(1);
  EXPECT_EQ(done.Row(1).A.view(), "60");
  EXPECT_EQ(done.Row(1).Length.view(), "530");
  EXPECT_EQ(done.Row(1).RowKind, kKindBentBar);
  // 3000 x 3 - 2 x 25 = 8950 for the two bends.
  EXPECT_EQ(done.Row(2).Length.view(), "8950");
  EXPECT_FALSE(done.Row(3).Calculated);
  // One message list per page, indexed from 0 for row 1, so entry 2 holds row 3's line about b.
  ASSERT_EQ(rowMessages.size(), 1u);
  EXPECT_TRUE(rowMessages[0][0].empty());
  EXPECT_TRUE(rowMessages[0][1].empty());  // no lorry lines for a whole document
  EXPECT_TRUE(Contains(rowMessages[0][2], "(b)"));
}

TEST_F(CalcRowTest, RecalcPageUsesThePagesConcrete) {
  // The computed radius grows with the cover and shrinks with the concrete's strength.
  SchedulePage weak = page;
  // No radius is written, so each page's concrete decides the computed radius.
  weak.Row(1) = Bar12({{kFieldType, "B"}, {kFieldA, "1000"}, {kFieldB, "1000"}, {kFieldR, ""}});
  SchedulePage strong = weak;
  weak.ConcreteFctk10 = 12;
  strong.ConcreteFctk10 = 40;
  handler.Computation().RecalcPage(weak, false, true);
  handler.Computation().RecalcPage(strong, false, true);
  EXPECT_EQ(weak.Row(1).RadiusControl, "Ber\xE4knadBBK");
  EXPECT_GT(StrToIntDefault(weak.Row(1).R, 0), StrToIntDefault(strong.Row(1).R, 0));
  // The weaker concrete gives the larger radius and the shorter cut length.
  EXPECT_LT(StrToIntDefault(weak.Row(1).Length, 0), StrToIntDefault(strong.Row(1).Length, 0));
}

}  // namespace
}  // namespace koltra
