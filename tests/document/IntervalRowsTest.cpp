// Tests of the interval rows: which rows can carry an interval, the counts it opens
// with, writing counts and radius, and computing the three rows together.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../ScratchFolder.h"
#include "RowFixtures.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "document/IntervalRows.h"
#include "document/PageHandler.h"

namespace koltra {
namespace {

using test::Fields;

using test::RowOf;

// A B-shaped first bar of K500C-T Ø 12.
ScheduleRow FirstBar(const Fields& more = {}) {
  ScheduleRow row = RowOf({{kFieldType, "B"},
                           {kFieldLitt, "20a"},
                           {kFieldStlSort, "K500C-T"},
                           {kFieldNoGrps, "4"},
                           {kFieldNoStpGrp, "5"},
                           {kFieldTotal, "20"},
                           {kFieldDim, "12"},
                           {kFieldA, "2000"},
                           {kFieldB, "1000"},
                           {kFieldR, "100"}});
  // The fields of `more` are set after the base ones and replace them, as Litt "30" does for the
  // bar on row 10.
  for (const auto& [no, text] : more) SetRowField(row, no, text);
  return row;
}

// An interval on rows 4..6 per group, a free bar on row 10 and a remark on row 12.
SchedulePage IntervalPage() {
  // Rows 4–6 form a per-group interval whose difference row is marked DIFF and /GR; rows 16–17
  // begin a per-bar interval (/ST) whose closing row 18 is still empty. Rows 11, 13–15, 19 and 20
  // are empty.
  SchedulePage page;
  page.FortNo = "1";
  page.Row(4) = FirstBar();
  page.Row(5) = RowOf({{kFieldNoStpGrp, "DIFF"}, {kFieldTotal, "/GR"}});
  page.Row(6) = RowOf({{kFieldType, "B"}, {kFieldA, "1400"}, {kFieldB, "1000"}});
  page.Row(10) = FirstBar({{kFieldLitt, "30"}});
  page.Row(12) = RowOf({{kFieldRemarks, "Se ritning"}});
  page.Row(16) = RowOf({{kFieldType, "B"}});
  page.Row(17) = RowOf({{kFieldNoStpGrp, "DIFF"}, {kFieldTotal, "/ST"}});
  return page;
}

TEST(IntervalRowsTest, FirstBarRowFindsTheIntervalOrFreeRows) {
  struct Case {
    const char* name;
    int row;
    int expected;
  };
  // Row 9 gives 0 because row 10 below it holds a bar. Row 19 as a first bar would need rows 20
  // and 21, and the page ends at row 20, so it gives 0; rows 0 and 21 lie outside the page.
  const std::vector<Case> cases = {
      {"the first bar itself", 4, 4},
      {"the difference row leads back one row", 5, 4},
      {"the closing bar leads back two rows", 6, 4},
      {"a bar with two free rows below", 10, 10},
      {"a free row with a bar below it", 9, 0},
      {"free rows with a remark among them", 11, 11},
      {"free rows only", 12, 12},
      {"an interval begun, its closing bar still empty", 18, 16},
      {"its difference row", 17, 16},
      {"the first bar would leave no room for the closing bar", 19, 0},
      {"outside the page", 21, 0},
      {"row 0", 0, 0},
  };
  const SchedulePage page = IntervalPage();
  for (const Case& c : cases) {
    EXPECT_EQ(IntervalRows::FirstBarRow(page, c.row), c.expected) << c.name;
  }
}

TEST(IntervalRowsTest, RowsThatAreNoBarsCarryNoInterval) {
  SchedulePage page;
  // Row 3 has sizes but no type and row 7 is length goods "FL"; neither is a bar, so neither can
  // start an interval.
  page.Row(3) = RowOf({{kFieldTotal, "2"}, {kFieldA, "10"}, {kFieldB, "20"}, {kFieldC, "30"}});
  page.Row(7) = RowOf({{kFieldType, "FL"}, {kFieldStlSort, "K500C-T"}, {kFieldLength, "60m"}});
  EXPECT_EQ(IntervalRows::FirstBarRow(page, 3), 0) << "a standard product";
  EXPECT_EQ(IntervalRows::FirstBarRow(page, 7), 0) << "length goods";

  // Rows of an element page are the element's, never an interval.
  page.Row(1).RowKind = kKindElementHeading;
  // Row 10 is empty on this page with free rows below it, yet the element heading still gives 0.
  EXPECT_EQ(IntervalRows::FirstBarRow(page, 10), 0);
}

TEST(IntervalRowsTest, CountsOfTheFirstBar) {
  struct Case {
    const char* name;
    const char* groups;
    const char* perGroup;
    const char* total;
    int expectedGroups;
    int expectedPerGroup;
  };
  // Empty or unreadable counts fall back to 1; a total without groups is one group of that total;
  // 0 groups is raised to 1 and 20000 pieces are cut to 9999.
  const std::vector<Case> cases = {
      {"groups and pieces as written", "3", "5", "15", 3, 5},
      {"no groups: the total is one group", "", "", "7", 1, 7},
      {"nothing readable", "", "", "x", 1, 1},
      {"pieces without groups", "", "5", "", 1, 5},
      {"outside the counts' ranges", "0", "20000", "", 1, 9999},
  };
  for (const Case& c : cases) {
    SchedulePage page;
    page.Row(2) =
        RowOf({{kFieldNoGrps, c.groups}, {kFieldNoStpGrp, c.perGroup}, {kFieldTotal, c.total}});
    const IntervalCounts counts = IntervalRows::CountsOf(page, 2);
    EXPECT_EQ(counts.Groups, c.expectedGroups) << c.name;
    EXPECT_EQ(counts.PerGroup, c.expectedPerGroup) << c.name;
    EXPECT_EQ(counts.Mode, IntervalMode::PerBar) << c.name << ": no difference row yet";
  }
  const SchedulePage page = IntervalPage();
  // Row 5's "/GR" mark makes row 4's interval per group; row 17's "/ST" makes row 16's per bar.
  EXPECT_EQ(IntervalRows::CountsOf(page, 4).Mode, IntervalMode::PerGroup);
  EXPECT_EQ(IntervalRows::CountsOf(page, 16).Mode, IntervalMode::PerBar);
}

TEST(IntervalRowsTest, SetCountsWritesTheFirstBarAndMarksTheDifferenceRow) {
  SchedulePage page;
  // The total written is groups × pieces, 3 × 5 = 15, and the row below becomes the difference
  // row.
  IntervalRows::SetCounts(page, 3, {3, 5, IntervalMode::PerGroup});
  EXPECT_EQ(page.Row(3).NoGrps.view(), "3");
  EXPECT_EQ(page.Row(3).NoStpGrp.view(), "5");
  EXPECT_EQ(page.Row(3).Total.view(), "15");
  EXPECT_EQ(page.Row(4).NoStpGrp.view(), "DIFF");
  EXPECT_EQ(page.Row(4).Total.view(), "/GR");
  EXPECT_EQ(page.Row(4).NoGrps.view(), "3");  // the group count steps the marks

  // Per bar, the difference row gets "/ST" and no group count.
  IntervalRows::SetCounts(page, 3, {999, 9999, IntervalMode::PerBar});
  EXPECT_EQ(page.Row(3).Total.view(), "99999");  // held, not cut to other digits
  EXPECT_EQ(page.Row(4).Total.view(), "/ST");
  EXPECT_EQ(page.Row(4).NoGrps.view(), "");

  // One group is counted by its total alone, as the files count it, and opens again
  // as one group of that many.
  for (IntervalMode mode : {IntervalMode::PerBar, IntervalMode::PerGroup}) {
    // One group writes only the total on the first bar, yet the mode read back still matches the
    // one set.
    IntervalRows::SetCounts(page, 3, {1, 4, mode});
    EXPECT_EQ(page.Row(3).NoGrps.view(), "");
    EXPECT_EQ(page.Row(3).NoStpGrp.view(), "");
    EXPECT_EQ(page.Row(3).Total.view(), "4");
    const IntervalCounts back = IntervalRows::CountsOf(page, 3);
    EXPECT_EQ(back.Groups, 1);
    EXPECT_EQ(back.PerGroup, 4);
    EXPECT_EQ(back.Mode, mode);
  }
}

// Closing row 6 has its own a, 1400; row 10's closing row 12 has none, so the first bar's 2000
// shows.
TEST(IntervalRowsTest, ClosingBarShowsTheFirstBarsValueWhereItHasNone) {
  const SchedulePage page = IntervalPage();
  EXPECT_EQ(IntervalRows::ClosingValue(page, 4, kFieldA), "1400");
  EXPECT_EQ(IntervalRows::ClosingValue(page, 4, kFieldB), "1000");
  EXPECT_EQ(IntervalRows::ClosingValue(page, 10, kFieldA), "2000");
  // Row 4 has its difference and closing rows; row 10 has only free rows below; row 19 has no room
  // for them.
  EXPECT_TRUE(IntervalRows::IsInterval(page, 4));
  EXPECT_FALSE(IntervalRows::IsInterval(page, 10));
  EXPECT_FALSE(IntervalRows::IsInterval(page, 19));
  EXPECT_TRUE(IntervalRows::IsNewInterval(page, 12));
  EXPECT_FALSE(IntervalRows::IsNewInterval(page, 10));
}

TEST(IntervalRowsTest, RadiusTextSettlesTheRadiusKind) {
  struct Case {
    const char* typed;
    const char* r;
    const char* control;
  };
  // Typing the value already there keeps the kind; a new number makes it "Skriven"; "by" and "*"
  // empty R and set the two kinds named.
  const std::vector<Case> cases = {
      {"100", "100", "Odefinierad"},  // unchanged: the kind stays
      {"125", "125", "Skriven"},
      {"by", "", "Bygel"},
      {"*", "", "Ber\xE4knadBBK"},
  };
  for (const Case& c : cases) {
    SchedulePage page;
    page.Row(2) = FirstBar();
    page.Row(2).RadiusControl = "Odefinierad";
    IntervalRows::SetRadiusText(page, 2, c.typed);
    EXPECT_EQ(page.Row(2).R.view(), c.r) << c.typed;
    EXPECT_EQ(page.Row(2).RadiusControl, c.control) << c.typed;
  }
}

// A fresh page per test; `pages` stands for the document that Recompute is given.
class IntervalRecomputeTest : public ::testing::Test {
 protected:
  PageHandler pages;
  SchedulePage page = IntervalPage();

  // Copies the field's text, so it can be compared after the page changes again.
  std::string Field(int row, int field) const {
    return std::string(RowFieldText(page.Row(row), field));
  }
};

TEST_F(IntervalRecomputeTest, DifferenceRowGetsTheStepsOfTheChosenMode) {
  struct Case {
    const char* name;
    IntervalCounts counts;
    const char* step;  // of a: 2000 down to 1400
  };
  // a falls 2000 − 1400 = 600. Per group the fall is split over groups − 1 steps: 600 / 3 = 200.
  // Per bar it is split over pieces per group − 1: 600 / 4 = 150 and 600 / 6 = 100. One group per
  // group gives no step, and the field stays empty.
  const std::vector<Case> cases = {
      {"four groups per group", {4, 5, IntervalMode::PerGroup}, "200"},
      {"three groups of five per bar", {3, 5, IntervalMode::PerBar}, "150"},
      {"one group of seven per bar", {1, 7, IntervalMode::PerBar}, "100"},
      {"one group per group has no step", {1, 7, IntervalMode::PerGroup}, ""},
  };
  for (const Case& c : cases) {
    page = IntervalPage();
    page.Row(5).A = "999";  // an old step never stays
    IntervalRows::SetCounts(page, 4, c.counts);
    IntervalRows::Recompute(page, 4, pages);
    EXPECT_EQ(Field(5, kFieldA), c.step) << c.name;
    EXPECT_EQ(Field(5, kFieldB), "") << c.name;  // both bars have b = 1000
    // Recompute also sets the kinds of the three rows and marks both bars calculated.
    EXPECT_EQ(page.Row(4).RowKind, kKindDiffFirst) << c.name;
    EXPECT_TRUE(IsDiffRow(page.Row(5).RowKind)) << c.name;
    EXPECT_EQ(page.Row(6).RowKind, kKindDiffLast) << c.name;
    EXPECT_TRUE(page.Row(4).Calculated) << c.name;
    EXPECT_TRUE(page.Row(6).Calculated) << c.name;
  }
}

TEST_F(IntervalRecomputeTest, FreeRowsBecomeAnIntervalWithTheFirstBarsShape) {
  // Row 12 holds only a remark and two sizes; Recompute turns it into the closing bar.
  page.Row(12) = RowOf({{kFieldRemarks, "Se ritning"}, {kFieldA, "1500"}, {kFieldB, "1000"}});
  IntervalRows::SetCounts(page, 10, {2, 3, IntervalMode::PerBar});
  IntervalRows::Recompute(page, 10, pages);
  EXPECT_EQ(page.Row(10).RowKind, kKindDiffFirst);
  EXPECT_EQ(page.Row(11).RowKind, kKindDiffPerPiece);
  EXPECT_EQ(page.Row(12).RowKind, kKindDiffLast);
  // The closing bar takes type and radius from the first bar but keeps its own remark, and its
  // length is computed.
  EXPECT_EQ(Field(12, kFieldType), "B");
  EXPECT_EQ(Field(12, kFieldR), "100");
  EXPECT_EQ(Field(12, kFieldRemarks), "Se ritning");
  EXPECT_EQ(Field(11, kFieldA), "250");  // (2000 - 1500) / 2
  EXPECT_FALSE(Field(12, kFieldLength).empty());
  // The former free row 11 now leads back to the first bar.
  EXPECT_EQ(IntervalRows::FirstBarRow(page, 11), 10);
}

// An interval's three rows as computed on the page are what a saved and reopened XML
// file gives back, for every count and mode.
TEST_F(IntervalRecomputeTest, SavedAndReopenedRowsAreTheRowsOnThePage) {
  // One folder for all cases; each case overwrites the same file.
  const test::ScratchFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  const std::vector<IntervalCounts> cases = {
      {1, 4, IntervalMode::PerBar},
      {1, 4, IntervalMode::PerGroup},
      {3, 5, IntervalMode::PerBar},
      {4, 5, IntervalMode::PerGroup},
  };
  for (const IntervalCounts& counts : cases) {
    SCOPED_TRACE(testing::Message() << counts.Groups << " x " << counts.PerGroup << " "
                                    << (counts.Mode == IntervalMode::PerGroup ? "/GR" : "/ST"));
    page = IntervalPage();
    IntervalRows::SetCounts(page, 4, counts);
    IntervalRows::Recompute(page, 4, pages);
    // A fresh document each round, so the saved file holds this case's page alone.
    PageHandler document;
    ASSERT_TRUE(document.AddPage(page, true, false));
    const std::string file = folder.PathOf("interval.XML");
    ASSERT_TRUE(document.SaveToFile(file));
    PageHandler reopened;
    ASSERT_TRUE(reopened.LoadFromFile(file));
    ASSERT_EQ(reopened.PageCount(), 1);
    const SchedulePage& back = reopened.PageAt(1);
    // Every field from type to revision of the three rows must come back as computed.
    for (int row = 4; row <= 6; ++row) {
      for (int no = kFieldType; no <= kFieldRevision; ++no) {
        EXPECT_EQ(RowFieldText(back.Row(row), no), Field(row, no))
            << "row " << row << " " << RowFieldName(no);
      }
    }
    // The counts and mode must also reopen as set, the one-group cases that write only a total
    // included.
    const IntervalCounts opened = IntervalRows::CountsOf(back, 4);
    EXPECT_EQ(opened.Groups, counts.Groups);
    EXPECT_EQ(opened.PerGroup, counts.PerGroup);
    EXPECT_EQ(opened.Mode, counts.Mode);
  }
}

TEST(IntervalRowsTest, RadiusNeedsGradeAndDiameterAndGoesToBothBars) {
  SchedulePage page = IntervalPage();
  ASSERT_TRUE(IntervalRows::HasGradeAndDiameter(page, 4));
  // Computed from the first bar's grade and diameter, K500C-T and 12 here.
  const int radius = IntervalRows::BendRadius(page, 4);
  EXPECT_GT(radius, 0);
  // Written to the first bar and to its closing bar on row 6, each marked "Skriven".
  ASSERT_TRUE(IntervalRows::PutRadius(page, 4, radius));
  for (int row : {4, 6}) {
    EXPECT_EQ(page.Row(row).R.view(), std::to_string(radius)) << row;
    EXPECT_EQ(page.Row(row).RadiusControl, "Skriven") << row;
  }
  // A negative radius is refused.
  EXPECT_FALSE(IntervalRows::PutRadius(page, 4, -1));

  // An empty grade or a diameter of 0 each makes the radius unavailable, which BendRadius signals
  // with -1.
  for (const Fields& lacking : {Fields{{kFieldStlSort, ""}}, Fields{{kFieldDim, "0"}}}) {
    page.Row(4) = FirstBar(lacking);
    EXPECT_FALSE(IntervalRows::HasGradeAndDiameter(page, 4));
    EXPECT_EQ(IntervalRows::BendRadius(page, 4), -1);
  }
}

}  // namespace
}  // namespace koltra
