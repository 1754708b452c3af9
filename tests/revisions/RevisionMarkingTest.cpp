// Marking a revision: the next letter after the highest on a page, which rows of a
// comparison take it (changed, added, moved; never removed), the heads' "Rev" and
// "Rev dat", and taking the marks back without touching what the user typed since.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ScheduleRecords.h"
#include "core/TextPadding.h"
#include "document/PageHandler.h"
#include "revisions/DocumentComparison.h"
#include "revisions/RevisionMarking.h"

namespace koltra {
namespace {

// Each case maps the highest letter found on a page to the next one. An empty highest gives "A",
// and so does a text that starts with no letter. A small letter counts as its capital ("a" gives
// "B"). Only the first letter after leading spaces counts: "B2" gives "C" and "  C " gives "D".
// The last letter of the sequence gives itself again rather than wrapping.
TEST(RevisionMarking, TheNextLetterFollowsTheHighestInTheSwedishAlphabet) {
  const struct {
    const char* highest;
    const char* next;
  } cases[] = {
      {"", "A"},        {"A", "B"},       {"a", "B"},       {"Y", "Z"},       {"Z", "\xC5"},
      {"\xC5", "\xC4"}, {"\xC4", "\xD6"}, {"\xD6", "\xD6"}, {"\xF6", "\xD6"}, {"\xE5", "\xC4"},
      {"1", "A"},       {"-", "A"},       {"B2", "C"},      {"  C ", "D"},
  };
  for (const auto& c : cases) {
    // Names the input in every failure, so the one case that fails among the fourteen can be
    // found.
    SCOPED_TRACE(std::string("after \"") + c.highest + "\"");
    EXPECT_EQ(NextRevisionLetter(c.highest), c.next);
  }
}

// The head's PageRevision and every row's Revision are searched together. A row holding "1" adds
// no letter. The small "c" in a row ranks as "C", so it beats the head's "B", and the result comes
// back as a capital.
TEST(RevisionMarking, TheHighestLetterIsLookedForInRowsAndHead) {
  const struct {
    const char* what;
    const char* head;
    std::vector<std::string> rows;
    const char* highest;
  } cases[] = {
      {"nothing", "", {"", "1"}, ""},
      {"the head only", "B", {"", ""}, "B"},
      {"a small letter in a row above the head", "B", {"A", "c"}, "C"},
      {"the head above the rows", "\xC4", {"Z", ""}, "\xC4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SchedulePage page;
    page.PageRevision = c.head;
    // Rows are numbered from 1, so entry i of the case sets row i + 1.
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      page.Row(static_cast<int>(i) + 1).Revision = c.rows[i];
    EXPECT_EQ(HighestRevisionLetter(page), c.highest);
  }
}

// A page of marked rows: each mark has a remark of its own, so that a changed remark is
// a changed row.
SchedulePage MarkedPage(std::string_view fortNo, const std::vector<std::string>& marks) {
  SchedulePage page;
  page.FortNo = fortNo;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    // An empty mark leaves its row blank but still uses up a position, so mark i always lands on
    // row i + 1.
    if (marks[i].empty()) continue;
    ScheduleRow& row = page.Row(static_cast<int>(i) + 1);
    row.Litt = marks[i];
    // Deriving the remark from the mark gives each row a different content, so that moving a row
    // or editing its remark shows up in the comparison.
    row.Remarks = "V\xE4gg " + marks[i];
  }
  return page;
}

class RevisionMarkingTest : public ::testing::Test {
 protected:
  // Each page is built, added to `before`, then edited and added to `after`. The edits give the
  // comparison each kind of row change on one page.
  void SetUp() override {
    // P1: row 2 changed, row 3 removed, row 5 moved to 6, row 8 added; its highest
    // letter is "B" (row 1). P2: only its head changed. P3 the same in both. P4 added,
    // P5 removed.
    SchedulePage p1 = MarkedPage("P1", {"1", "2", "3", "", "5", "", "7"});
    p1.Row(1).Revision = "B";
    p1.Row(2).Revision = "A";
    p1.DateRev = "2025-01-01";
    p1.PageRevision = "A";
    Add(before, p1);
    p1.Row(2).Remarks = "Bjälklag";
    // A cleared row counts as removed: it takes no mark.
    ClearRow(p1.Row(3));
    // Copying row 5 into row 6 and then clearing row 5 makes the comparison see row 5 moved to 6.
    p1.Row(6) = p1.Row(5);
    ClearRow(p1.Row(5));
    // A row that holds only Litt is enough to count as added.
    p1.Row(8).Litt = "8";
    Add(after, p1);
    SchedulePage p2 = MarkedPage("P2", {"1"});
    Add(before, p2);
    // Only a head field changes, so P2 is a changed page with no changed rows.
    p2.ObjectRow1 = "Hus 2";
    Add(after, p2);
    Add(before, MarkedPage("P3", {"1", "2"}));
    Add(after, MarkedPage("P3", {"1", "2"}));
    SchedulePage p4 = MarkedPage("P4", {"", "2", "", "4"});
    // The small "c" makes "C" the highest letter on P4, so its next letter is "D".
    p4.Row(4).Revision = "c";
    Add(after, p4);
    Add(before, MarkedPage("P5", {"1"}));
  }

  static void Add(PageHandler& document, const SchedulePage& page) {
    // A failed ASSERT here returns only from Add, not from the test calling it.
    ASSERT_TRUE(document.AddPage(page, false, false));
  }

  RevisionMarks Plan() {
    // The date given here becomes the New date of every page marked.
    return PlanRevisionMarks(CompareDocuments(before, after), after, "2026-12-14");
  }

  // "FortNo row:old>new ..., Rev old>new, date old>new" for each page marked.
  static std::vector<std::string> Describe(const RevisionMarks& marks) {
    std::vector<std::string> lines;
    for (const PageRevisionMarks& page : marks.Pages) {
      std::string line = page.FortNo;
      for (const RowRevision& row : page.Rows)
        line += " " + std::to_string(row.Row) + ":" + row.Letter.Old + ">" + row.Letter.New;
      line += ", Rev " + page.Letter.Old + ">" + page.Letter.New;
      line += ", " + page.Date.Old + ">" + page.Date.New;
      lines.push_back(line);
    }
    return lines;
  }

  PageHandler before;
  PageHandler after;
};

// P1's highest letter is "B" (row 1), so "C" goes to changed row 2, moved row 6 and added row 8;
// removed row 3 is absent. P2 has no letters, so its head takes "A". P4 takes "D". P3 and the
// removed P5 are not listed, and RowCount is 3 + 0 + 2 = 5.
TEST_F(RevisionMarkingTest, ChangedAddedAndMovedRowsOfChangedAndAddedPagesTakeTheNextLetter) {
  const RevisionMarks marks = Plan();
  EXPECT_EQ(Describe(marks), (std::vector<std::string>{
                                 "P1 2:A>C 6:>C 8:>C, Rev A>C, 2025-01-01>2026-12-14",
                                 "P2, Rev >A, >2026-12-14",
                                 "P4 2:>D 4:c>D, Rev >D, >2026-12-14",
                             }));
  EXPECT_EQ(marks.RowCount(), 5);
}

TEST_F(RevisionMarkingTest, MarkingSetsTheLettersAndTakingThemBackRestoresEveryPage) {
  const RevisionMarks marks = Plan();
  int current = 0;
  // The page shown before marking is remembered to check that marking returns to it.
  ASSERT_TRUE(after.FindPage("P3", current, true));
  SchedulePage shown;
  after.GetPage(current, true, shown);
  // The result counts pages changed: P1, P2 and P4.
  EXPECT_EQ(ApplyRevisionMarks(marks, after, true), 3);
  EXPECT_EQ(after.CurrentIndex(), current);
  SchedulePage p1;
  ASSERT_TRUE(after.FindPageByFortNo("P1", p1));
  std::string letters;
  for (const ScheduleRow& row : p1.RowArray)
    letters += row.Revision.empty() ? "." : row.Revision.str();
  // Row 1 keeps its old "B" because it was not marked; RowArray holds 20 rows.
  EXPECT_EQ(letters, "BC...C.C............");
  EXPECT_EQ(p1.PageRevision.view(), "C");
  EXPECT_EQ(p1.DateRev.view(), "2026-12-14");
  // Marking once more changes nothing: every field already holds its letter.
  EXPECT_EQ(ApplyRevisionMarks(marks, after, true), 0);

  // Taking back also touches the same 3 pages.
  EXPECT_EQ(ApplyRevisionMarks(marks, after, false), 3);
  const DocumentComparison back = CompareDocuments(before, after);
  const RevisionMarks again = PlanRevisionMarks(back, after, "2026-12-14");
  // If every page is restored, comparing again must give exactly the first plan.
  EXPECT_EQ(Describe(again), Describe(marks)) << "the document is as it was before marking";
  EXPECT_EQ(after.CurrentIndex(), current);
}

TEST_F(RevisionMarkingTest, TakingBackLeavesWhatTheUserTypedSinceAndPassesOverGonePages) {
  const RevisionMarks marks = Plan();
  ApplyRevisionMarks(marks, after, true);
  int index = 0;
  ASSERT_TRUE(after.FindPage("P1", index, true));
  SchedulePage p1;
  after.GetPage(index, true, p1);
  // These stand for the user's own edits after marking: row 6 no longer holds the mark's letter,
  // and the date no longer holds the plan's date.
  p1.Row(6).Revision = "X";
  p1.DateRev = "2026-12-24";
  after.StoreCurrentPage(p1);
  ASSERT_TRUE(after.DeletePage("P4"));

  // Only P1 and P2 are restored; the deleted P4 is passed over without failing.
  EXPECT_EQ(ApplyRevisionMarks(marks, after, false), 2);
  ASSERT_TRUE(after.FindPageByFortNo("P1", p1));
  // Row 2 still held the mark "C", so it goes back to "A". Row 6 holds "X" instead, so it is left
  // as the user typed it.
  EXPECT_EQ(p1.Row(2).Revision.view(), "A");
  EXPECT_EQ(p1.Row(6).Revision.view(), "X");
  EXPECT_EQ(p1.Row(8).Revision.view(), "");
  EXPECT_EQ(p1.PageRevision.view(), "A");
  // The user's date is kept because it is not the date the marking wrote.
  EXPECT_EQ(p1.DateRev.view(), "2026-12-24");
}

TEST(RevisionMarking, IdenticalDocumentsHaveNothingToMark) {
  PageHandler before;
  PageHandler after;
  ASSERT_TRUE(before.AddPage(MarkedPage("P1", {"1", "2"}), false, false));
  ASSERT_TRUE(after.AddPage(MarkedPage("P1", {"1", "2"}), false, false));
  // With nothing to mark, the date text plays no part.
  const RevisionMarks marks = PlanRevisionMarks(CompareDocuments(before, after), after, "x");
  EXPECT_TRUE(marks.Empty());
  EXPECT_EQ(marks.RowCount(), 0);
}

}  // namespace
}  // namespace koltra
