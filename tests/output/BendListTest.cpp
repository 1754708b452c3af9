// The bend list: which rows are listed and merged, the keys of an entry, the nine
// sort choices, the tie of a difference group's last bar to its first bar, the
// printed pages and taking a chosen bar back into a schedule.
#include "output/BendList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "document/PageHandler.h"

namespace koltra {
namespace {

using Fields = std::vector<std::pair<int, std::string>>;
using Marks = std::vector<std::string>;

// A computed bent bar: code B, grade B500B, diameter 12, a = 300, b = 200, 4 pieces.
ScheduleRow Bar(const std::string& litt, const Fields& changes = {}) {
  // Bar sets the base fields first and applies changes after them. A change to a base field, for
  // example kFieldType, therefore replaces that field's value.
  ScheduleRow row;
  const Fields base = {{kFieldType, "B"},  {kFieldLitt, litt}, {kFieldStlSort, "B500B"},
                       {kFieldTotal, "4"}, {kFieldDim, "12"},  {kFieldLength, "500"},
                       {kFieldA, "300"},   {kFieldB, "200"}};
  for (const auto& [field, text] : base) SetRowField(row, field, text);
  for (const auto& [field, text] : changes) SetRowField(row, field, text);
  row.Weight = 1.0;
  row.RowKind = kKindBentBar;
  return row;
}

ScheduleRow WithKind(ScheduleRow row, std::int32_t kind) {
  // WithKind takes the row by value and returns a changed copy; the argument passed in is left as
  // it was.
  row.RowKind = kind;
  return row;
}

SchedulePage PageOf(const std::string& fortNo, const std::vector<ScheduleRow>& rows) {
  SchedulePage page;
  page.FortNo = fortNo;
  // Schedule rows are numbered from 1, so rows[0] goes to Row(1).
  for (std::size_t i = 0; i < rows.size(); ++i) page.Row(static_cast<int>(i) + 1) = rows[i];
  return page;
}

Marks ListedMarks(const BendListHandler& list) {
  Marks marks;
  // ListedMarks reads the marks in the handler's current item order. The sort tests compare orders
  // with it.
  for (const BendListItem& item : list.Items()) marks.push_back(item.Row.Litt.str());
  return marks;
}

// --- which rows are listed, and how they merge ---

struct ExpectedEntry {
  // total is the summed Total of the merged rows, for example 4 + 4 = 8. count is how many rows
  // were merged. fortNos lists each schedule number once, joined by ';'. unique becomes 0 when
  // another entry has the same mark and code but a different shape.
  std::string litt;
  std::int32_t total;
  std::int32_t count;
  std::string fortNos;
  std::int32_t unique;
};

struct MergeCase {
  const char* name;
  std::vector<SchedulePage> pages;
  std::vector<ExpectedEntry> expected;
};

TEST(BendListAdd, MergesIdenticalBarsAndMarksRepeatedMarks) {
  // A weight of exactly 0.01 kg is not listed and 0.011 is, so a row must weigh more than 0.01 to
  // be listed.
  ScheduleRow notCalculated = Bar("5");
  notCalculated.Calculated = false;
  ScheduleRow tooLight = Bar("5");
  tooLight.Weight = 0.01;
  ScheduleRow justHeavyEnough = Bar("5");
  justHeavyEnough.Weight = 0.011;

  // clang-format off
  const std::vector<MergeCase> cases = {
      {"the same bar on two schedules", {PageOf("3", {Bar("5")}), PageOf("7", {Bar("5")})},
       {{"5", 8, 2, "3;7", 1}}},
      {"twice on one schedule names it once", {PageOf("3", {Bar("5"), Bar("5")})},
       {{"5", 8, 2, "3", 1}}},
      {"a number that only contains the new one is no match",
       {PageOf("112", {Bar("5")}), PageOf("12", {Bar("5")})}, {{"5", 8, 2, "112;12", 1}}},
      {"counts, remarks and revision do not part bars",
       {PageOf("3", {Bar("5"), Bar("5", {{kFieldNoGrps, "2"}, {kFieldNoStpGrp, "3"},
                                         {kFieldTotal, "6"}, {kFieldRemarks, "Platta"},
                                         {kFieldRevision, "B"}})})},
       {{"5", 10, 2, "3", 1}}},
      {"the grade is compared trimmed and upper-cased",
       {PageOf("3", {Bar("5"), Bar("5", {{kFieldStlSort, " b500b"}})})}, {{"5", 8, 2, "3", 1}}},
      {"a different b makes a second entry, both not unique",
       {PageOf("3", {Bar("5"), Bar("5", {{kFieldB, "250"}}), Bar("6")})},
       {{"5", 4, 1, "3", 0}, {"5", 4, 1, "3", 0}, {"6", 4, 1, "3", 1}}},
      {"a third shape of the mark", {PageOf("3", {Bar("5"), Bar("5", {{kFieldB, "250"}}),
                                                  Bar("5", {{kFieldB, "260"}})})},
       {{"5", 4, 1, "3", 0}, {"5", 4, 1, "3", 0}, {"5", 4, 1, "3", 0}}},
      {"another code with the same mark stays unique",
       {PageOf("3", {Bar("5"), Bar("5", {{kFieldType, "C"}})})},
       {{"5", 4, 1, "3", 1}, {"5", 4, 1, "3", 1}}},
      {"marks compare as stored", {PageOf("3", {Bar("5"), Bar(" 5")})},
       {{"5", 4, 1, "3", 1}, {" 5", 4, 1, "3", 1}}},
      {"a measure compares as stored", {PageOf("3", {Bar("5"), Bar("5", {{kFieldA, " 300"}})})},
       {{"5", 4, 1, "3", 0}, {"5", 4, 1, "3", 0}}},
      {"an unreadable total counts 0", {PageOf("3", {Bar("5"), Bar("5", {{kFieldTotal, "x"}})})},
       {{"5", 4, 2, "3", 1}}},
      {"rows that are not listed",
       {PageOf("3", {Bar("  "), Bar("5", {{kFieldType, " "}}), notCalculated, tooLight, ScheduleRow{}})},
       {}},
      {"a weight just above 0.01 kg is listed", {PageOf("3", {justHeavyEnough})},
       {{"5", 4, 1, "3", 1}}},
  };
  // clang-format on
  for (const MergeCase& c : cases) {
    // Each case uses a fresh handler, so no entries carry over from one case to the next.
    BendListHandler list;
    for (const SchedulePage& page : c.pages) list.AddPage(page);
    // Count is the number of entries, not the number of rows added. The case with counts, remarks
    // and revision merges a total of 6 into the first bar's 4, giving 10.
    ASSERT_EQ(list.Count(), static_cast<int>(c.expected.size())) << c.name;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      const BendListItem& item = list.Items()[i];
      const ExpectedEntry& want = c.expected[i];
      EXPECT_EQ(item.Row.Litt.str(), want.litt) << c.name << " entry " << i + 1;
      EXPECT_EQ(item.Total, want.total) << c.name << " entry " << i + 1;
      EXPECT_EQ(item.Count, want.count) << c.name << " entry " << i + 1;
      EXPECT_EQ(item.FortNos, want.fortNos) << c.name << " entry " << i + 1;
      EXPECT_EQ(item.Unique, want.unique) << c.name << " entry " << i + 1;
    }
  }
}

// When rows merge, the entry keeps the remarks of the first row met; later rows do not overwrite
// them.
TEST(BendListAdd, KeepsTheRowAsFirstMet) {
  BendListHandler list;
  list.AddPage(
      PageOf("3", {Bar("5", {{kFieldRemarks, "V\xE4gg"}}), Bar("5", {{kFieldRemarks, "Tak"}})}));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Items()[0].Row.Remarks.str(), "V\xE4gg");
}

TEST(BendListAdd, FullListStillMergesButTakesNoNewEntry) {
  BendListHandler list;
  // kMaxItems is 1000, as the next assertion shows.
  for (int mark = 1; mark <= BendListHandler::kMaxItems; ++mark) {
    list.AddPage(PageOf("1", {Bar(std::to_string(mark))}));
  }
  ASSERT_EQ(list.Count(), 1000);
  // With the list full, the new mark 1001 is dropped, while mark 1 still merges and gains schedule
  // 2. The bar with mark 2 and a different b finds no room.
  list.AddPage(PageOf("2", {Bar("1001"), Bar("1"), Bar("2", {{kFieldB, "250"}})}));
  EXPECT_EQ(list.Count(), 1000);
  EXPECT_EQ(list.Items()[0].FortNos, "1;2");
  EXPECT_EQ(list.Items()[0].Count, 2);
  // The bar with mark 2 that found no room does not make mark 2 ambiguous.
  EXPECT_EQ(list.Items()[1].Unique, 1);
}

// --- the keys of an entry ---

TEST(BendListItemKeys, MarkGradeAndLengthAreDerived) {
  // littNo is the leading number of the mark, and littRest is the rest, trimmed and upper-cased. A
  // mark without leading digits gives 0 and keeps all its text. A number too large to read gives 0
  // and an empty rest.
  struct Case {
    Fields fields;
    std::int32_t littNo;
    std::string littRest;
    std::string grade;
    std::int32_t length;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {{{kFieldLitt, "10a"}}, 10, "A", "B500B", 500},
      {{{kFieldLitt, " 7 "}}, 7, "", "B500B", 500},
      {{{kFieldLitt, "007b\xE4"}}, 7, "B\xC4", "B500B", 500},
      {{{kFieldLitt, "A1"}}, 0, "A1", "B500B", 500},
      {{{kFieldLitt, "9999999999"}}, 0, "", "B500B", 500},
      {{{kFieldStlSort, " k500c-t "}}, 5, "", "K500C-T", 500},
      {{{kFieldLength, " 1234 "}}, 5, "", "B500B", 1234},
      {{{kFieldLength, "12m"}}, 5, "", "B500B", 12000},
      {{{kFieldLength, "6 M"}}, 5, "", "B500B", 6000},
      {{{kFieldLength, "1,5M"}}, 5, "", "B500B", 1500},
      {{{kFieldLength, "M"}}, 5, "", "B500B", 0},
      {{{kFieldLength, "abc"}}, 5, "", "B500B", 0},
      {{{kFieldLength, ""}}, 5, "", "B500B", 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    // A new entry carries the schedule it came from, a count of 1 and the row's Total of 4.
    const BendListItem item = NewBendListItem(Bar("5", c.fields), "3");
    const std::string what = c.fields.front().second;
    EXPECT_EQ(item.LittNo, c.littNo) << what;
    EXPECT_EQ(item.LittRest, c.littRest) << what;
    EXPECT_EQ(item.Grade, c.grade) << what;
    EXPECT_EQ(item.Length, c.length) << what;
    EXPECT_EQ(item.FortNos, "3");
    EXPECT_EQ(item.Count, 1);
    EXPECT_EQ(item.Total, 4);
  }
}

// --- sorting ---

// Six bars added in this order; every choice orders them differently.
BendListHandler SortTable() {
  auto bar = [](const char* litt, const char* type, const char* grade, const char* dim,
                const char* length) {
    return Bar(
        litt,
        {{kFieldType, type}, {kFieldStlSort, grade}, {kFieldDim, dim}, {kFieldLength, length}});
  };
  BendListHandler list;
  // This insertion order, 10A, 2, 10, 7, 1, 3, is also what an unsorted list keeps.
  list.AddPage(
      PageOf("1", {bar("10A", "B", "B500B", "12", "2000"), bar("2", "A", "K500", "10", "3000"),
                   bar("10", "B", "B500B", "8", "1000"), bar("7", "A", "B500B", "12", "1500"),
                   bar("1", "C", "K500", "10", "500"), bar("3", "A", "B500B", "12", "900")}));
  return list;
}

TEST(BendListSort, EachChoiceGivesTheOrderItsCaptionNames) {
  // Ties keep the insertion order. Under Typ, for example, the A bars come out as 2, 7, 3, the
  // order in which they were added. Littera sorts by number, then by rest, so 10 comes before 10A.
  const std::vector<std::pair<std::string, Marks>> expected = {
      {"Typ", {"2", "7", "3", "10A", "10", "1"}},
      {"Littera", {"1", "2", "3", "7", "10", "10A"}},
      {"Stålsort", {"10A", "10", "7", "3", "2", "1"}},
      {"Dimension", {"10", "2", "1", "10A", "7", "3"}},
      {"Längd", {"1", "3", "10", "7", "10A", "2"}},
      {"Stålsort/Dimension/Typ", {"10", "7", "3", "10A", "2", "1"}},
      {"Typ/Stålsort/Dimension", {"7", "3", "2", "10", "10A", "1"}},
      {"Typ/Stålsort/Dimension/Längd", {"3", "7", "2", "10", "10A", "1"}},
      {"Stålsort/Dimension/Typ/Längd", {"10", "3", "7", "10A", "2", "1"}},
  };
  // There are nine sort choices, indexed 0 to 8, and each caption is matched by its position.
  ASSERT_EQ(expected.size(), kBendListSortChoices.size());
  for (std::size_t choice = 0; choice < expected.size(); ++choice) {
    EXPECT_EQ(kBendListSortChoices[choice].Caption, expected[choice].first);
    BendListHandler list = SortTable();
    ASSERT_TRUE(list.Sort(static_cast<int>(choice)));
    EXPECT_EQ(ListedMarks(list), expected[choice].second) << expected[choice].first;
  }
  // Choice 7 is the Typ/Stålsort/Dimension/Längd order.
  EXPECT_EQ(kBendListDefaultSortChoice, 7);
}

TEST(BendListSort, ABasicOrderKeepsThePreviousOrderAmongEquals) {
  BendListHandler list = SortTable();
  // SortBy is stable. After Litt then Type, the A bars read 2, 3, 7 and the B bars read 10, 10A.
  // After Length then Grade, the B500B bars run by length (900, 1000, 1500, 2000) and the K500
  // bars read 1 (500), then 2 (3000).
  list.SortBy(BendListKey::Litt);
  list.SortBy(BendListKey::Type);
  EXPECT_EQ(ListedMarks(list), (Marks{"2", "3", "7", "10", "10A", "1"}));
  list.SortBy(BendListKey::Length);
  list.SortBy(BendListKey::Grade);
  EXPECT_EQ(ListedMarks(list), (Marks{"3", "10", "7", "10A", "1", "2"}));
}

TEST(BendListSort, UnknownChoiceKeepsTheOrder) {
  // Choices -1 and 9 fall outside 0 to 8. Sort then returns false and leaves the list as added.
  for (int choice : {-1, 9}) {
    BendListHandler list = SortTable();
    EXPECT_FALSE(list.Sort(choice));
    EXPECT_EQ(ListedMarks(list), (Marks{"10A", "2", "10", "7", "1", "3"}));
  }
}

TEST(BendListSort, TypeComparesBytesAndDimComparesNumbers) {
  BendListHandler list;
  // Under Type, AB sorts before Z by its first byte, and the row whose type is a non-ASCII byte
  // sorts last.
  list.AddPage(PageOf("1", {Bar("1", {{kFieldType, "\xC5"}, {kFieldDim, "16"}}),
                            Bar("2", {{kFieldType, "Z"}, {kFieldDim, "x"}}),
                            Bar("3", {{kFieldType, "AB"}, {kFieldDim, "8"}})}));
  list.SortBy(BendListKey::Type);
  EXPECT_EQ(ListedMarks(list), (Marks{"3", "2", "1"}));
  list.SortBy(BendListKey::Dim);  // an unreadable diameter counts 0
  // The diameters compare as numbers: "x" counts as 0, and 8 comes before 16. A text comparison
  // would put 16 before 8.
  EXPECT_EQ(ListedMarks(list), (Marks{"2", "3", "1"}));
}

TEST(BendListSort, SortChoiceOfColumn) {
  // Columns 0 to 4 map to the sort choice of the same index, and any other column gives -1. The
  // column table reaches at least index 20.
  for (int column = 0; column <= 4; ++column) EXPECT_EQ(SortChoiceOfColumn(column), column);
  for (int column : {-1, 5, 20}) EXPECT_EQ(SortChoiceOfColumn(column), -1);
  EXPECT_EQ(kBendListColumns[3].Field, kFieldDim);
  EXPECT_EQ(kBendListColumns[20].Field, kFieldR);
}

// --- the difference tie ---

class BendListDifferenceTest : public ::testing::Test {
 protected:
  // A difference group on schedule 1 between two plain bars. The last bar has a
  // smaller mark, no grade or diameter and another length, so every key but the
  // tie would move it away from its first bar.
  void SetUp() override {
    ScheduleRow diffRow =
        Bar("", {{kFieldType, ""}, {kFieldNoStpGrp, "DIFF"}, {kFieldTotal, "/ST"}});
    diffRow.Weight = 0.0;
    diffRow.RowKind = kKindDiffPerPiece;
    // Order on the schedule: bar 5 (code C, 700), first bar 8 (B, 900), the difference row, last
    // bar 1 (D, 100, no grade or diameter), then bar 6 (A, 300).
    list.AddPage(PageOf(
        "1",
        {Bar("5", {{kFieldType, "C"}, {kFieldLength, "700"}}),
         WithKind(Bar("8", {{kFieldLength, "900"}}), kKindDiffFirst), diffRow,
         WithKind(
             Bar("1",
                 {{kFieldStlSort, ""}, {kFieldDim, ""}, {kFieldType, "D"}, {kFieldLength, "100"}}),
             kKindDiffLast),
         Bar("6", {{kFieldType, "A"}, {kFieldLength, "300"}})}));
  }
  BendListHandler list;
};

TEST_F(BendListDifferenceTest, LastBarFollowsItsFirstBarInEveryOrder) {
  ASSERT_EQ(ListedMarks(list), (Marks{"5", "8", "1", "6"}));
  // Each of the nine choices must leave mark 1 directly after mark 8.
  for (int choice = 0; choice < static_cast<int>(kBendListSortChoices.size()); ++choice) {
    ASSERT_TRUE(list.Sort(choice));
    const Marks marks = ListedMarks(list);
    const auto first = std::find(marks.begin(), marks.end(), "8");
    ASSERT_NE(first, marks.end());
    ASSERT_NE(first + 1, marks.end()) << "choice " << choice;
    EXPECT_EQ(*(first + 1), "1") << "choice " << choice;
  }
}

TEST_F(BendListDifferenceTest, PairSortsByItsFirstBar) {
  // By length, 6 (300), 5 (700) and 8 (900) are ordered, and 1 follows 8 even though its length of
  // 100 would otherwise put it first. By mark, 5, 6, 8 are ordered and 1 again follows 8.
  list.SortBy(BendListKey::Length);
  EXPECT_EQ(ListedMarks(list), (Marks{"6", "5", "8", "1"}));
  list.SortBy(BendListKey::Litt);
  EXPECT_EQ(ListedMarks(list), (Marks{"5", "6", "8", "1"}));
}

TEST(BendListDifference, LastBarAfterAnotherEntryIsNotTied) {
  BendListHandler list;
  // Bar 5 becomes an entry between the first and the last bar, so the last bar sorts on its own
  // mark and comes first.
  list.AddPage(PageOf("1", {WithKind(Bar("8"), kKindDiffFirst), Bar("5"),
                            WithKind(Bar("1", {{kFieldB, "100"}}), kKindDiffLast)}));
  list.SortBy(BendListKey::Litt);
  EXPECT_EQ(ListedMarks(list), (Marks{"1", "5", "8"}));
}

// --- pages for printing ---

TEST(BendListPages, FortyOneEntriesGiveThreePages) {
  BendListHandler list;
  // 41 separate entries at 20 rows per page give pages of 20, 20 and 1 rows.
  for (int mark = 1; mark <= 41; ++mark) {
    list.AddPage(
        PageOf("7", {Bar(std::to_string(mark), {{kFieldNoGrps, "2"}, {kFieldNoStpGrp, "2"}})}));
  }
  EXPECT_EQ(list.PageCount(), 3);

  // The page is prefilled with old head texts to show that FirstPage and NextPage clear them.
  SchedulePage page;
  page.ObjectRow1 = "old";
  page.HeadText2 = "old";
  std::vector<std::string> numbers;
  std::vector<int> filledRows;
  // FirstPage and NextPage overwrite the same page object, so after the loop it holds the last
  // page, BL-03.
  for (bool more = list.FirstPage(page); more; more = list.NextPage(page)) {
    numbers.push_back(page.FortNo.str());
    int filled = 0;
    // A row counts as filled when its mark is not empty, checked across all kRowsPerPage rows.
    for (int i = 1; i <= kRowsPerPage; ++i) filled += page.Row(i).Litt.empty() ? 0 : 1;
    filledRows.push_back(filled);
    EXPECT_TRUE(page.ObjectRow1.empty());
    EXPECT_TRUE(page.HeadText2.empty());
    EXPECT_EQ(page.ConcreteCoverFactor10, 0);
    EXPECT_EQ(page.ConcreteFctk10, 0);
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"BL-01", "BL-02", "BL-03"}));
  EXPECT_EQ(filledRows, (std::vector<int>{20, 20, 1}));

  // The last page holds entry 41 without quantities, and its other rows are clear.
  const ScheduleRow& row = page.Row(1);
  EXPECT_EQ(row.Litt.str(), "41");
  EXPECT_TRUE(row.NoGrps.empty());
  EXPECT_TRUE(row.NoStpGrp.empty());
  EXPECT_TRUE(row.Total.empty());
  EXPECT_EQ(row.Dim.str(), "12");
  EXPECT_EQ(row.RowKind, kKindBentBar);
  // Kind 0 on row 2 shows that rows after the last entry are cleared.
  EXPECT_EQ(page.Row(2).RowKind, 0);

  // Reading starts over.
  ASSERT_TRUE(list.FirstPage(page));
  EXPECT_EQ(page.FortNo.str(), "BL-01");
}

TEST(BendListPages, PageNumbersAndLimits) {
  BendListHandler list;
  SchedulePage page;
  EXPECT_EQ(list.PageCount(), 0);
  EXPECT_FALSE(list.FirstPage(page));

  // 240 entries fill exactly 12 pages. ListPage counts pages from 1, so 0 and 13 are rejected, and
  // row 20 of page 12 holds entry 240.
  for (int mark = 1; mark <= 240; ++mark) list.AddPage(PageOf("1", {Bar(std::to_string(mark))}));
  EXPECT_EQ(list.PageCount(), 12);
  ASSERT_TRUE(list.ListPage(12, page));
  EXPECT_EQ(page.FortNo.str(), "BL-12");
  EXPECT_EQ(page.Row(20).Litt.str(), "240");
  EXPECT_FALSE(list.ListPage(13, page));
  EXPECT_FALSE(list.ListPage(0, page));
}

// --- reading and taking a chosen bar ---

TEST(BendListRead, FirstNextAndItemInListOrder) {
  BendListHandler list = SortTable();
  // Choice 1 is Littera, which puts 10A last.
  list.Sort(1);
  Marks read;
  BendListItem item;
  for (bool more = list.First(item); more; more = list.Next(item))
    read.push_back(item.Row.Litt.str());
  EXPECT_EQ(read, ListedMarks(list));

  ScheduleRow row;
  ASSERT_TRUE(list.Item(6, row));
  EXPECT_EQ(row.Litt.str(), "10A");
  EXPECT_FALSE(list.Item(0, row));
  EXPECT_FALSE(list.Item(7, row));
}

TEST(BendListTake, ChosenRowComesWithoutQuantitiesAndAsAPlainBar) {
  BendListHandler list;
  // Taking a row turns each difference kind into a plain bent bar, while a straight bar keeps its
  // kind.
  list.AddPage(PageOf(
      "1", {Bar("1"), WithKind(Bar("2"), kKindDiffFirst), WithKind(Bar("3"), kKindDiffPerGroup),
            WithKind(Bar("4"), kKindDiffLast), WithKind(Bar("5"), kKindStraightBar)}));
  ASSERT_EQ(list.Count(), 5);
  struct Case {
    int line;
    bool taken;
    std::string litt;
    std::int32_t kind;
  };
  const std::vector<Case> cases = {
      {0, false, "", 0},
      {6, false, "", 0},
      {-1, false, "", 0},
      {1, true, "1", kKindBentBar},
      {2, true, "2", kKindBentBar},
      {3, true, "3", kKindBentBar},
      {4, true, "4", kKindBentBar},
      {5, true, "5", kKindStraightBar},
  };
  for (const Case& c : cases) {
    list.ChooseLine(c.line);
    ScheduleRow row;
    EXPECT_EQ(list.TakeChosenRow(row), c.taken) << c.line;
    EXPECT_EQ(list.ChosenLine(), 0) << c.line;
    if (!c.taken) continue;
    EXPECT_EQ(row.Litt.str(), c.litt);
    EXPECT_EQ(row.RowKind, c.kind) << c.line;
    // Quantities are cleared, but measures such as A and the weight are kept.
    EXPECT_TRUE(row.NoGrps.empty() && row.NoStpGrp.empty() && row.Total.empty()) << c.line;
    EXPECT_EQ(row.A.str(), "300");
    EXPECT_DOUBLE_EQ(row.Weight, 1.0);
  }
  // The choice is taken once.
  list.ChooseLine(1);
  ScheduleRow row;
  ASSERT_TRUE(list.TakeChosenRow(row));
  EXPECT_FALSE(list.TakeChosenRow(row));
}

// --- the whole document ---

TEST(BendListFill, ListsEveryPageInPageOrderAndSorts) {
  PageHandler document;
  ASSERT_TRUE(
      document.AddPage(PageOf("7", {Bar("5"), Bar("2", {{kFieldType, "A"}})}), false, false));
  ASSERT_TRUE(
      document.AddPage(PageOf("3", {Bar("5"), Bar("9", {{kFieldType, "C"}})}), false, false));

  // The list starts with a stray entry 77 and a chosen line. Fill replaces both: 77 is gone and
  // the choice is 0.
  BendListHandler list;
  list.AddPage(PageOf("99", {Bar("77")}));
  list.ChooseLine(1);
  list.Fill(document, 1);
  EXPECT_EQ(ListedMarks(list), (Marks{"2", "5", "9"}));
  // The expected "3;7" shows that schedule 3 is read before schedule 7, although 7 was added to
  // the document first.
  EXPECT_EQ(list.Items()[1].FortNos, "3;7");
  EXPECT_EQ(list.Items()[1].Total, 8);
  EXPECT_EQ(list.ChosenLine(), 0);
}

}  // namespace
}  // namespace koltra
