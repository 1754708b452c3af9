// BVBS export: the records of the bar rows of chosen pages against the format's rules
// (head fields in order, geometry block, check sum, CR LF), a few worked bars, the rows
// that are left out on purpose and the rows that are reported instead of exported.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../GeneratedDocument.h"
#include "ComputedDemo.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/TextPadding.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "document/RowClassifier.h"
#include "output/BvbsExport.h"
#include "output/ExportRows.h"
#include "shapes/Bvbs.h"
#include "shapes/OwnTypeList.h"

namespace koltra {
namespace {

using Fields = std::vector<std::pair<int, std::string_view>>;

ScheduleRow RowOf(const Fields& fields) {
  ScheduleRow row;
  for (const auto& [no, text] : fields) SetRowField(row, no, text);
  return row;
}

// The check sum as the format defines it, over the record up to the "@" that ends its
// geometry block.
int CheckDigits(std::string_view recordWithoutCheckBlock) {
  unsigned sum = 0;
  for (char c : recordWithoutCheckBlock) sum += static_cast<unsigned char>(c);
  return 96 - static_cast<int>((sum + 'C') % 32);
}

// Checks one record against the format: "BF2D@", the extended head's fields in order,
// a geometry block ending in "w0@", a valid check block, CR LF at the end.
void ExpectWellFormed(const std::string& record) {
  SCOPED_TRACE(record);
  ASSERT_TRUE(record.starts_with("BF2D@H"));
  ASSERT_TRUE(record.ends_with("@\r\n"));
  const std::size_t check = record.rfind("@C");
  ASSERT_NE(check, std::string::npos);
  const std::string body = record.substr(0, check + 1);
  const std::string digits = record.substr(check + 2, record.size() - check - 5);
  EXPECT_EQ(std::stoi(digits), CheckDigits(body));
  EXPECT_GE(std::stoi(digits), 65);
  EXPECT_LE(std::stoi(digits), 96);

  std::size_t at = 5;
  for (char letter : std::string_view("Hjriplnedgs")) {
    if (letter == 'H') {
      ++at;
      continue;
    }
    ASSERT_EQ(record[at], letter) << "head field " << letter;
    at = record.find('@', at) + 1;
  }
  EXPECT_EQ(record[at], 'G');
  EXPECT_TRUE(body.ends_with("w0@"));
}

class BvbsDemo : public test::ComputedDemo {};

TEST_F(BvbsDemo, EveryRecordKeepsTheFormatsRules) {
  const ExportRows rows = CollectBarRows(pages, {1, 2, 3});
  ASSERT_FALSE(rows.Rows.empty());
  EXPECT_TRUE(rows.Problems.empty()) << ProblemLines(rows.Problems);
  for (const ExportRow& row : rows.Rows) ExpectWellFormed(row.Record);

  // The file is the records one after the other.
  std::string joined;
  for (const ExportRow& row : rows.Rows) joined += row.Record;
  EXPECT_EQ(BvbsFileText(rows), joined);
}

TEST_F(BvbsDemo, ADifferenceGroupIsExportedBarByBar) {
  // K2: 20a, DIFF/GR, 20d (4 groups of 5, Klipplängd and a 200 apart); 21; 22; free text;
  // 23a, DIFF/ST, 23f (6 bars, Klipplängd and a 150 apart).
  const ExportRows rows = CollectBarRows(pages, {2});
  EXPECT_TRUE(rows.Problems.empty()) << ProblemLines(rows.Problems);
  std::vector<std::string> marks;
  std::vector<int> counts;
  std::vector<int> lengths;
  std::vector<int> rowIndexes;
  for (const ExportRow& row : rows.Rows) {
    marks.push_back(row.Mark);
    counts.push_back(row.Count);
    lengths.push_back(row.Bar.CutLength);
    rowIndexes.push_back(row.RowIndex);
  }
  // The ends keep their marks; the bars between take the first bar's and their step.
  EXPECT_EQ(marks, (std::vector<std::string>{"20a", "20a-1", "20a-2", "20d", "21", "22", "23a",
                                             "23a-1", "23a-2", "23a-3", "23a-4", "23f"}));
  // A step of a group difference is one group's bars; of a piece difference, one bar.
  EXPECT_EQ(counts, (std::vector<int>{5, 5, 5, 5, 44, 64, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(lengths, (std::vector<int>{2940, 2740, 2540, 2340, 1890, 3200, 3170, 3020, 2870, 2720,
                                       2570, 2420}));
  EXPECT_EQ(rowIndexes, (std::vector<int>{1, 1, 1, 3, 4, 5, 9, 9, 9, 9, 9, 11}));

  // Each bar's measures step with its cut length; its weight is the grade's 0.888 kg/m
  // (K500C-T Ø12) for that length; the ends weigh what their rows hold.
  const std::vector<std::pair<std::string, std::string>> records = {
      {"20a", "@l2940@n5@e2.611@d12@gK500C-T@s200@Gl2000@w90@l1000@w0@C"},
      {"20a-1", "@l2740@n5@e2.433@d12@gK500C-T@s200@Gl1800@w90@l1000@w0@C"},
      {"20a-2", "@l2540@n5@e2.256@d12@gK500C-T@s200@Gl1600@w90@l1000@w0@C"},
      {"20d", "@l2340@n5@e2.078@d12@gK500C-T@s200@Gl1400@w90@l1000@w0@C"},
      {"23a-3", "@l2720@n1@e4.298@d16@gK500C-T@s250@Gl1350@w60@l1400@w0@C"},
  };
  for (const auto& record : records) {
    // Named, not bound: a lambda may not capture a structured binding under clang 14.
    const std::string& mark = record.first;
    const std::string& part = record.second;
    const auto bar = std::find_if(rows.Rows.begin(), rows.Rows.end(),
                                  [&](const ExportRow& row) { return row.Mark == mark; });
    ASSERT_NE(bar, rows.Rows.end()) << mark;
    EXPECT_NE(bar->Record.find("@p" + mark + part), std::string::npos) << bar->Record;
  }
  // K3's standard product and ring are no bars for the bending machine.
  for (const ExportRow& row : CollectBarRows(pages, {3}).Rows) EXPECT_NE(row.Row.Litt.str(), "40");
}

// The editor computes typed rows with the minimum-dimension option as the user has it;
// an export must still send each row as the grid shows it, not computed once more.
TEST_F(BvbsDemo, EveryRecordIsTheRowAsTheDocumentHoldsIt) {
  const ExportRows without = CollectBarRows(pages, {1, 2, 3});
  pages.MinimumLengthCheck = true;
  const ExportRows with = CollectBarRows(pages, {1, 2, 3});
  EXPECT_TRUE(pages.MinimumLengthCheck);
  EXPECT_EQ(BvbsFileText(with), BvbsFileText(without));
  int own = 0;
  for (const ExportRow& bar : with.Rows) {
    if (bar.Step > 0 && !IsDiffLast(bar.Row.RowKind)) continue;  // a bar between the ends
    Bf2dRecord record;
    record.SetText(bar.Record);
    const ScheduleRow& row = pages.PageAt(bar.Position).Row(bar.RowIndex);
    EXPECT_EQ(record.FieldText('H', 'l'), Trim(row.Length.view())) << bar.Record;
    EXPECT_NEAR(record.FieldFloat('H', 'e'), row.Weight, 0.0006) << bar.Record;
    ++own;
  }
  EXPECT_EQ(own, 21);
  // U 11 of K1: 2240 mm with b 180 on the page (the minimum rule would make them 2540 and 255).
  const auto u = std::find_if(with.Rows.begin(), with.Rows.end(),
                              [](const ExportRow& row) { return row.Mark == "11"; });
  ASSERT_NE(u, with.Rows.end());
  EXPECT_NE(u->Record.find("@l2240@n25@e1.382@d10@"), std::string::npos) << u->Record;
  EXPECT_NE(u->Record.find("@l180@"), std::string::npos) << u->Record;
  EXPECT_EQ(u->Record.find("@l255@"), std::string::npos) << u->Record;
}

TEST_F(BvbsDemo, HeadCarriesThePagesProjectDrawingAndRevision) {
  const ExportRows rows = CollectBarRows(pages, {3});
  ASSERT_FALSE(rows.Rows.empty());
  Bf2dRecord record;
  record.SetText(rows.Rows.front().Record);
  EXPECT_EQ(record.FieldText('H', 'j'), "24117");
  EXPECT_EQ(record.FieldText('H', 'r'), "K-20.1-03");
  EXPECT_EQ(record.FieldText('H', 'i'), "B");
  EXPECT_EQ(record.FieldText('H', 'p'), "30");
  EXPECT_EQ(record.FieldText('H', 'n'), "120");
  EXPECT_EQ(record.FieldText('H', 'd'), "8");
  EXPECT_EQ(record.FieldText('H', 'g'), "K500C-T");
}

// A page of its own rows, recomputed as after opening.
class BvbsPage : public ::testing::Test {
 protected:
  ExportRows Export(const std::vector<std::pair<int, ScheduleRow>>& rows) {
    SchedulePage page;
    page.FortNo = "P1";
    page.ProjectNo = "4711";
    page.Drawing = "R@12";  // the field separator cannot stand in a field
    page.PageRevision = "C";
    for (const auto& [index, row] : rows) page.Row(index) = row;
    pages.AddPage(page, false, false);
    pages.RecalcAllPages(false);
    return CollectBarRows(pages, {1});
  }
  PageHandler pages;
};

TEST_F(BvbsPage, WorkedBars) {
  struct Case {
    Fields fields;
    const char* head;      // from "l" to the end of the head
    const char* geometry;  // the geometry block
  };
  const std::vector<Case> cases = {
      // A straight bar has no mandrel.
      {{{2, "1"}, {3, "K500C-T"}, {6, "10"}, {7, "12"}, {8, "6000"}},
       "l6000@n10@e5.328@d12@gK500C-T@s0@",
       "Gl6000@w0@"},
      {{{1, "B"}, {2, "2"}, {3, "K500C-T"}, {6, "4"}, {7, "12"}, {10, "1000"}, {11, "500"}},
       "l1440@n4@e1.279@d12@gK500C-T@s200@",
       "Gl1000@w90@l500@w0@"},
      {{{1, "C"},
        {2, "3"},
        {3, "K500C-T"},
        {6, "2"},
        {7, "10"},
        {10, "300"},
        {11, "1000"},
        {12, "300"}},
       "l1490@n2@e0.919@d10@gK500C-T@s200@",
       "Gl300@w90@l1000@w90@l300@w0@"},
  };
  std::vector<std::pair<int, ScheduleRow>> rows;
  for (std::size_t i = 0; i < cases.size(); ++i)
    rows.emplace_back(static_cast<int>(i) + 1, RowOf(cases[i].fields));
  const ExportRows exported = Export(rows);
  ASSERT_EQ(exported.Rows.size(), cases.size()) << ProblemLines(exported.Problems);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(::testing::PrintToString(cases[i].fields));
    const std::string& record = exported.Rows[i].Record;
    ExpectWellFormed(record);
    const std::string mark = exported.Rows[i].Row.Litt.str();
    const std::string start = "BF2D@Hj4711@rR12@iC@p" + mark + "@";
    EXPECT_EQ(record.substr(0, start.size()), start);
    EXPECT_NE(record.find(std::string("@") + cases[i].head + cases[i].geometry + "C"),
              std::string::npos)
        << record;
  }
}

TEST_F(BvbsPage, RowsThatCannotBeWrittenAreNamedNotExported) {
  const ExportRows exported = Export({
      {1, RowOf({{2, "1"}, {3, "K500C-T"}, {6, "10"}, {7, "12"}, {8, "6000"}})},
      // B without its second leg cannot be computed.
      {3, RowOf({{1, "B"}, {2, "7"}, {3, "K500C-T"}, {6, "4"}, {7, "12"}, {10, "1000"}})},
      // A free text and a remark are not bars; they are neither exported nor reported.
      {5, RowOf({{10, "Skarv"}, {11, "600"}})},
      {6, RowOf({{25, "Anm"}})},
  });
  ASSERT_EQ(exported.Rows.size(), 1u);
  ASSERT_EQ(exported.Problems.size(), 1u);
  EXPECT_EQ(exported.Problems[0].RowIndex, 3);
  EXPECT_EQ(exported.Problems[0].Mark, "7");
  EXPECT_EQ(ProblemLines(exported.Problems), "Sida P1, rad 3, littera 7: inte beräknad\n");
}

// A sum note ("c+" typed in g) gives c and d as one leg. The engine writes the note into
// the row's first empty column, x for L with all of a..g in use; the variant LAV (ends
// "A", no x, y, t, u as measures) keeps it there.
TEST_F(BvbsPage, ASumNoteJoinsItsPartsAsOnTheGrid) {
  const Fields lengths = {{3, "K500C-T"}, {6, "2"},    {7, "12"},   {10, "300"}, {11, "400"},
                          {12, "500"},    {13, "600"}, {14, "700"}, {15, "800"}, {16, "c+"}};
  Fields plain = lengths;
  plain.insert(plain.end(), {{1, "L"}, {2, "1"}});
  Fields variant = lengths;
  variant.insert(variant.end(), {{1, "LAV"}, {2, "2"}});
  const ExportRows exported = Export({{1, RowOf(plain)}, {2, RowOf(variant)}});
  ASSERT_EQ(exported.Rows.size(), 2u) << ProblemLines(exported.Problems);
  for (const ExportRow& bar : exported.Rows) {
    const ScheduleRow& row = pages.PageAt(1).Row(bar.RowIndex);
    EXPECT_EQ(row.X.view(), "c+d") << bar.Record;
    EXPECT_NE(bar.Record.find("@Gl300@w90@l400@w90@l1040@w90@l700@w90@l800@w0@C"),
              std::string::npos)
        << bar.Record;
  }
}

TEST_F(BvbsPage, RowsAreExportedAsStoredNotComputedAgain) {
  // A row as a file left it: its Klipplängd and weight are not what the engine would
  // give for its measures today (1440 mm, 1.279 kg), and the grid shows them as stored.
  ScheduleRow row = RowOf({{1, "B"},
                           {2, "2"},
                           {3, "K500C-T"},
                           {6, "4"},
                           {7, "12"},
                           {8, "1450"},
                           {10, "1000"},
                           {11, "500"},
                           {24, "100"}});
  row.Weight = 1.5;
  SchedulePage page;
  page.FortNo = "P1";
  page.Row(1) = row;
  pages.AddPage(page, false, false);
  const ExportRows exported = CollectBarRows(pages, {1});
  ASSERT_EQ(exported.Rows.size(), 1u) << ProblemLines(exported.Problems);
  EXPECT_NE(
      exported.Rows[0].Record.find("@p2@l1450@n4@e1.5@d12@gK500C-T@s200@Gl1000@w90@l500@w0@C"),
      std::string::npos)
      << exported.Rows[0].Record;
  EXPECT_EQ(pages.PageAt(1).Row(1).Length.view(), "1450");  // the page is not changed
}

TEST_F(BvbsPage, RecordsABendingMachineCannotReadAreNamedWithTheirReason) {
  struct Case {
    Fields fields;
    const char* reason;
  };
  const std::vector<Case> cases = {
      // A helix has no outline in the plane.
      {{{1, "O"},
        {2, "1"},
        {3, "K500C-T"},
        {6, "2"},
        {7, "10"},
        {10, "400"},
        {18, "5"},
        {19, "100"}},
       "ingen geometri"},
      // An arc starts with its bend.
      {{{1, "Q"}, {2, "2"}, {3, "K500C-T"}, {6, "2"}, {7, "12"}, {10, "2000"}, {18, "300"}},
       "geometrin börjar inte med ett rakt ben"},
      // A loop bends through 270°.
      {{{1, "R"},
        {2, "3"},
        {3, "K500C-T"},
        {6, "2"},
        {7, "12"},
        {10, "500"},
        {12, "300"},
        {13, "200"},
        {19, "100"}},
       "bockning över 180°"},
      {{{3, "K500C-T"}, {6, "10"}, {7, "12"}, {8, "6000"}}, "littera saknas"},
  };
  std::vector<std::pair<int, ScheduleRow>> rows;
  for (std::size_t i = 0; i < cases.size(); ++i)
    rows.emplace_back(static_cast<int>(i) + 1, RowOf(cases[i].fields));
  rows.emplace_back(10, RowOf({{2, "9"}, {3, "K500C-T"}, {6, "10"}, {7, "12"}, {8, "6000"}}));
  const ExportRows exported = Export(rows);
  ASSERT_EQ(exported.Rows.size(), 1u);
  EXPECT_EQ(exported.Rows[0].Mark, "9");
  ASSERT_EQ(exported.Problems.size(), cases.size()) << ProblemLines(exported.Problems);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(exported.Problems[i].RowIndex, static_cast<int>(i) + 1);
    EXPECT_EQ(exported.Problems[i].Reason, cases[i].reason) << ProblemLines(exported.Problems);
  }
}

// Documents made up from a seed (every built-in code, hooks, radius texts, reference
// measures, sum notes, difference groups ...), computed as after opening: every bar row
// is either sent as the row stands or named with its reason, never both, never lost.
TEST(BvbsGenerated, EveryBarRowIsSentAsItStandsOrNamed) {
  PageHandler pages;
  test::DocumentGenerator generator(30);
  for (int number = 1; number <= 60; ++number) pages.AddPage(generator.Page(number), false, false);
  pages.RecalcAllPages(false);
  std::vector<int> positions;
  for (int position = 1; position <= pages.PageCount(); ++position) positions.push_back(position);
  pages.MinimumLengthCheck = true;
  const ExportRows exported = CollectBarRows(pages, positions);

  std::map<std::pair<int, int>, int> seen;  // (page, row) -> how often sent or named
  std::map<std::string, int> reasons;
  for (const ExportProblem& problem : exported.Problems) {
    int position = 0;
    ASSERT_TRUE(pages.FindPage(problem.FortNo, position, true));
    ++seen[{position, problem.RowIndex}];
    ++reasons[problem.Reason];
  }
  int bars = 0;
  for (const ExportRow& bar : exported.Rows) {
    SCOPED_TRACE(bar.Record);
    EXPECT_EQ(BvbsRecordProblem(bar.Record), "");
    if (bar.Step <= 0 || IsDiffLast(bar.Row.RowKind)) {
      const ScheduleRow& row = pages.PageAt(bar.Position).Row(bar.RowIndex);
      Bf2dRecord record;
      record.SetText(bar.Record);
      EXPECT_EQ(record.FieldText('H', 'l'), Trim(row.Length.view()));
      EXPECT_NEAR(record.FieldFloat('H', 'e'), row.Weight, 0.0006);
      if (bar.Step < 0) {
        EXPECT_EQ(record.FieldText('H', 'n'), Trim(row.Total.view()));
      }
      ++seen[{bar.Position, bar.RowIndex}];
    }
    ++bars;
  }
  int barRows = 0;
  for (int position : positions) {
    SchedulePage page = pages.PageAt(position);
    RowClassifier().ClassifyPage(page);
    for (int i = 1; i <= kRowsPerPage; ++i) {
      if (!IsExportedBarKind(page.Row(i).RowKind)) continue;
      EXPECT_EQ((seen[{position, i}]), 1) << page.FortNo.str() << " row " << i;
      ++barRows;
    }
  }
  // Most rows named are "inte beräknad": the documents hold invalid measures on purpose.
  std::string summary;
  for (const auto& [reason, count] : reasons)
    summary += reason + ": " + std::to_string(count) + "\n";
  EXPECT_GT(bars, 300) << barRows << " bar rows\n" << summary;
  EXPECT_GT(reasons["bockning över 180°"] + reasons["geometrin börjar inte med ett rakt ben"], 0)
      << summary;
}

TEST(BvbsRecordProblem, TheGeometryMustBeLegsAndBendsInTurn) {
  const std::string head = "BF2D@Hj@r@i@p7@l1500@n1@e1.2@d12@gK500C-T@s48@";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {head + "Gl1000@w90@l500@w0@C81@\r\n", ""},
      {head + "Gl600@r67@w-180@l700@w0@C81@\r\n", ""},
      {"BF2D@Hj@r@i@p@l1500@n1@e@d12@gK500C-T@s48@Gl1500@w0@C81@\r\n", "littera saknas"},
      {"BF2D@Hj@r@i@p7@l0@n1@e@d12@gK500C-T@s48@Gl1500@w0@C81@\r\n", "klipplängd saknas"},
      {head + "GC65@\r\n", "ingen geometri"},
      {head + "Gw0@r288@w389.7672@C81@\r\n", "geometrin börjar inte med ett rakt ben"},
      {head + "Gl600@w0@r38@w270@l400@w90@l200@w0@C81@\r\n", "bockning över 180°"},
      {head + "Gl130@w180@w0@C81@\r\n", "ben och bockningar växlar inte"},
      {head + "Gl1000@l500@w0@C81@\r\n", "ben och bockningar växlar inte"},
      {head + "Gl1000@w90@l0@w0@C81@\r\n", "ett ben saknar längd"},
      {head + "Gl1000@r40@l500@w0@C81@\r\n", "radien står inte före en bockning"},
      {head + "Gl1000@w90@l500@C81@\r\n", "geometrin slutar inte med w0"},
      {head + "Gl1000@w90@l500@w45@C81@\r\n", "geometrin slutar inte med w0"},
      {head + "Gl1000@x5@w0@C81@\r\n", "geometrin kan inte läsas"},
  };
  for (const auto& [record, reason] : cases) EXPECT_EQ(BvbsRecordProblem(record), reason) << record;
}

TEST(BvbsRecord, OutlinesTheFormatCannotExpressGiveNoRecord) {
  ExportRow row;
  row.Count = 1;
  row.Bar.Grade = "K500C-T";
  row.Bar.CutLength = 1000;
  row.Bar.Geometry.Diameter = 12;
  row.Bar.Geometry.A = 1000;
  for (const char* code : {"X", "XX", "SX", "FL", "??"}) {
    row.Bar.Geometry.Code = code;
    EXPECT_EQ(BvbsRecord(row), "") << code;
  }
  row.Bar.Geometry.Code = "A";
  EXPECT_TRUE(BvbsRecord(row).starts_with("BF2D@Hj@r@i@p@l1000@n1@")) << BvbsRecord(row);
}

TEST(BvbsFieldText, DropsTheSeparatorAndControlCharacters) {
  EXPECT_EQ(BvbsFieldText(" 12@3\t4 "), "1234");
  EXPECT_EQ(BvbsFieldText("K\xE5"), "K\xE5");  // Windows-1252 letters stay
  EXPECT_EQ(BvbsFieldText(""), "");
}

}  // namespace
}  // namespace koltra
