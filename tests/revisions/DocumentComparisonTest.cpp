// The comparison of two versions of a document: generated documents changed in known
// ways must show exactly those changes, the weights moving with them; rows are paired
// by number, by mark when they moved, and pages by their schedule number.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../GeneratedDocument.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/TextPadding.h"
#include "document/PageHandler.h"
#include "revisions/DocumentComparison.h"

namespace koltra {
namespace {

constexpr int kPages = 30;

// Fills the document with kPages pages numbered firstNumber upward, taken from a generator seeded
// with seed. The fixture builds both versions from seed 35 and expects them to compare as
// identical, so it relies on one seed always giving the same pages. The disjoint test uses numbers
// 101 to 130 so that no page number is shared with 1 to 30.
void Generate(PageHandler& document, std::uint32_t seed, int firstNumber = 1) {
  test::DocumentGenerator generator(seed);
  for (int number = firstNumber; number < firstNumber + kPages; ++number)
    ASSERT_TRUE(document.AddPage(generator.Page(number), false, false));
}

// Gives writable access to the page at a 1-based position, the same numbering Find reports. Tests
// edit the after version in place, and Compare recalculates it afterwards.
SchedulePage& Slot(PageHandler& document, int index) {
  return document.EditPage(index);
}

using test::InDifferenceGroup;
using test::IsPlainBar;

// Position of a row as found by Find. Both numbers are 1-based, matching the loops there.
struct Place {
  int page = 0;  // position in the document
  int row = 0;
};

// Scans pages in document order and rows from top to bottom, and returns the first place where
// wanted holds, or nullopt if there is none. Callers ASSERT on the result because only the
// generated content decides whether a match exists.
std::optional<Place> Find(const PageHandler& document,
                          const std::function<bool(const SchedulePage&, int)>& wanted) {
  for (int page = 1; page <= document.PageCount(); ++page) {
    for (int row = 1; row <= kRowsPerPage; ++row) {
      if (wanted(document.PageAt(page), row)) return Place{page, row};
    }
  }
  return std::nullopt;
}

// Linear search of a row change's fields by name. It returns null when that field is not reported,
// which tests use to check that a field did or did not change.
const FieldChange* FieldNamed(const RowChange& row, std::string_view name) {
  for (const FieldChange& field : row.Fields) {
    if (field.Name == name) return &field;
  }
  return nullptr;
}

// The fields only a user types; the others the computation may fill in.
bool IsTypedOnly(std::string_view name) {
  // Built once on first call. The string_views point at literals, so they stay valid, and lookups
  // compare them directly against reported field names.
  static const std::set<std::string_view> typed = {"Type",     "Litt",  "StlSort", "NoGrps",
                                                   "NoStpGrp", "Total", "Dim",     "End1",
                                                   "End2",     "R",     "Remarks", "Revision"};
  return typed.contains(name);
}

// Returns the entry for one grade and diameter pair, or null if there is none. It is used both on
// a page's weights and on the document's totals.
const GradeWeight* WeightOf(const std::vector<GradeWeight>& weights, std::string_view grade,
                            std::string_view dim) {
  for (const GradeWeight& weight : weights) {
    if (weight.StlSort == grade && weight.Dim == dim) return &weight;
  }
  return nullptr;
}

// Both versions come from seed 35. before is recalculated once in SetUp; after is recalculated
// only in Compare, so every edit a test makes to after is recalculated before the comparison.
class DocumentComparisonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Generate(before, 35);
    Generate(after, 35);
    before.RecalcAllPages(false);
  }

  // Call this only after the test's edits. Recalculating here is what lets derived fields such as
  // Weight follow an edited measure or grade.
  DocumentComparison Compare() {
    after.RecalcAllPages(false);
    return CompareDocuments(before, after);
  }

  // Every page but `changed` compares as the same with equal weights.
  static void ExpectOthersSame(const DocumentComparison& comparison,
                               const std::set<std::string>& changed) {
    // Pages are matched by FortNo, and changed must hold trimmed numbers, because the comparison
    // stores FortNo trimmed. For every unlisted page, each weight must have equal old and new
    // values.
    for (const PageComparison& page : comparison.Pages) {
      if (changed.contains(page.FortNo)) continue;
      EXPECT_EQ(page.Status, ChangeStatus::Same) << page.FortNo;
      for (const GradeWeight& weight : page.Weights)
        EXPECT_DOUBLE_EQ(weight.Old, weight.New) << page.FortNo << " " << weight.StlSort;
    }
  }

  // Adds a non-fatal failure when the number is missing. The caller's ASSERT_NE on the null result
  // then stops the test after the message is logged.
  const PageComparison* PageNamed(const DocumentComparison& comparison, std::string_view fortNo) {
    for (const PageComparison& page : comparison.Pages) {
      if (page.FortNo == fortNo) return &page;
    }
    ADD_FAILURE() << "no page " << fortNo;
    return nullptr;
  }

  PageHandler before;
  PageHandler after;
};

// With no edits, there is one entry per page in after's order, and none has row or head changes.
// The check that the totals are non-empty keeps the final loop from passing with nothing in it.
TEST_F(DocumentComparisonTest, IdenticalVersionsAreTheSameEverywhere) {
  const DocumentComparison comparison = Compare();
  ASSERT_EQ(comparison.Pages.size(), static_cast<std::size_t>(kPages));
  for (int index = 1; index <= kPages; ++index) {
    const PageComparison& page = comparison.Pages[static_cast<std::size_t>(index - 1)];
    EXPECT_EQ(page.FortNo, TrimView(after.PageAt(index).FortNo.view()));
    EXPECT_EQ(page.Status, ChangeStatus::Same);
    EXPECT_TRUE(page.Rows.empty());
    EXPECT_TRUE(page.Head.empty());
  }
  ExpectOthersSame(comparison, {});
  ASSERT_FALSE(comparison.Weights.empty());
  for (const GradeWeight& weight : comparison.Weights) EXPECT_DOUBLE_EQ(weight.Old, weight.New);
}

// Adds 500 to the A measure of the first plain bar, so an A of 1200 would become 1700. Exactly one
// row is reported, as Changed at its own row number and with its mark.
TEST_F(DocumentComparisonTest, AChangedMeasureChangesItsRowAndItsWeight) {
  const std::optional<Place> place = Find(before, IsPlainBar);
  ASSERT_TRUE(place);
  const ScheduleRow old = before.PageAt(place->page).Row(place->row);
  const std::string longer = std::to_string(StrToIntDefault(old.A.view(), 0) + 500);
  Slot(after, place->page).Row(place->row).A = longer;

  const DocumentComparison comparison = Compare();
  const std::string fortNo(TrimView(after.PageAt(place->page).FortNo.view()));
  ExpectOthersSame(comparison, {fortNo});
  const PageComparison* page = PageNamed(comparison, fortNo);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Status, ChangeStatus::Changed);
  EXPECT_TRUE(page->Head.empty());
  ASSERT_EQ(page->Rows.size(), 1u);
  const RowChange& row = page->Rows[0];
  EXPECT_EQ(row.Status, ChangeStatus::Changed);
  EXPECT_EQ(row.Row, place->row);
  EXPECT_EQ(row.Mark, TrimView(old.Litt.view()));
  const FieldChange* a = FieldNamed(row, "A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Old, TrimView(old.A.view()));
  EXPECT_EQ(a->New, longer);
  // Weight must appear because recalculation lengthens the bar. No typed-only field may be listed,
  // since A is not in that set and everything else follows from recalculation.
  ASSERT_NE(FieldNamed(row, "Weight"), nullptr) << "a longer bar weighs more";
  for (const FieldChange& field : row.Fields) EXPECT_FALSE(IsTypedOnly(field.Name)) << field.Name;
  // Only the bar's own grade and diameter gained weight.
  for (const GradeWeight& weight : page->Weights) {
    if (weight.StlSort == old.StlSort.view() && weight.Dim == old.Dim.view())
      EXPECT_GT(weight.New, weight.Old);
    else
      EXPECT_DOUBLE_EQ(weight.New, weight.Old) << weight.StlSort << " " << weight.Dim;
  }
}

// Retyping a K500C-T bar as B500BT must take weight from the old grade at that diameter. It must
// add the same amount, within 0.01, to the new grade, both on the page and in the document's
// B500BT total.
TEST_F(DocumentComparisonTest, AChangedGradeMovesTheWeightToTheOtherGrade) {
  const std::optional<Place> place = Find(before, [](const SchedulePage& page, int row) {
    return IsPlainBar(page, row) && page.Row(row).StlSort.view() == "K500C-T";
  });
  ASSERT_TRUE(place);
  const ScheduleRow old = before.PageAt(place->page).Row(place->row);
  Slot(after, place->page).Row(place->row).StlSort = "B500BT";

  const DocumentComparison comparison = Compare();
  const std::string fortNo(TrimView(after.PageAt(place->page).FortNo.view()));
  ExpectOthersSame(comparison, {fortNo});
  const PageComparison* page = PageNamed(comparison, fortNo);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->Rows.size(), 1u);
  const FieldChange* grade = FieldNamed(page->Rows[0], "StlSort");
  ASSERT_NE(grade, nullptr);
  EXPECT_EQ(grade->Old, "K500C-T");
  EXPECT_EQ(grade->New, "B500BT");
  // StlSort is the only typed-only field allowed here, because it was the one typed; every other
  // reported field must be derived.
  for (const FieldChange& field : page->Rows[0].Fields)
    EXPECT_TRUE(field.Name == "StlSort" || !IsTypedOnly(field.Name)) << field.Name;
  const GradeWeight* from = WeightOf(page->Weights, "K500C-T", old.Dim.view());
  const GradeWeight* to = WeightOf(page->Weights, "B500BT", old.Dim.view());
  ASSERT_NE(from, nullptr);
  ASSERT_NE(to, nullptr);
  // A positive loss shows the bar carried weight, so the balance check below cannot pass on two
  // zeros.
  EXPECT_GT(from->Old - from->New, 0.0);
  EXPECT_NEAR(from->Old - from->New, to->New - to->Old, 0.01);
  const GradeWeight* total = WeightOf(comparison.Weights, "B500BT", old.Dim.view());
  ASSERT_NE(total, nullptr);
  EXPECT_NEAR(total->New - total->Old, to->New - to->Old, 0.01);
}

// The target is a bar with a row that is truly empty: RowKind 0, blank Type and Litt, outside any
// difference group, and at least two rows away. The scan runs from the last row upward, so it
// picks the highest-numbered free row. emptyRow is captured by reference, and Find stops at the
// first match, so it holds the target for the bar that was returned.
TEST_F(DocumentComparisonTest, ARowMovedWithinItsPageIsFoundByItsMark) {
  // A bar that can go to an empty row with no difference group around it.
  int emptyRow = 0;
  const std::optional<Place> place = Find(before, [&emptyRow](const SchedulePage& page, int row) {
    if (!IsPlainBar(page, row)) return false;
    for (int free = kRowsPerPage; free >= 1; --free) {
      const ScheduleRow& slot = page.Row(free);
      if (slot.RowKind == 0 && TrimView(slot.Type.view()).empty() &&
          TrimView(slot.Litt.view()).empty() && !InDifferenceGroup(page, free) &&
          std::abs(free - row) > 1) {
        emptyRow = free;
        return true;
      }
    }
    return false;
  });
  ASSERT_TRUE(place);
  SchedulePage& page = Slot(after, place->page);
  // Copying the whole row and then clearing its old slot changes only the row's position. The
  // comparison must report a single Moved row, with the new and old row numbers and the mark, and
  // no field or weight changes.
  page.Row(emptyRow) = page.Row(place->row);
  ClearRow(page.Row(place->row));

  const DocumentComparison comparison = Compare();
  const std::string fortNo(TrimView(page.FortNo.view()));
  ExpectOthersSame(comparison, {fortNo});
  const PageComparison* changed = PageNamed(comparison, fortNo);
  ASSERT_NE(changed, nullptr);
  ASSERT_EQ(changed->Rows.size(), 1u);
  const RowChange& row = changed->Rows[0];
  EXPECT_EQ(row.Status, ChangeStatus::Moved);
  EXPECT_EQ(row.Row, emptyRow);
  EXPECT_EQ(row.OldRow, place->row);
  EXPECT_EQ(row.Mark, TrimView(page.Row(emptyRow).Litt.view()));
  EXPECT_TRUE(row.Fields.empty());
  for (const GradeWeight& weight : changed->Weights) EXPECT_DOUBLE_EQ(weight.Old, weight.New);
}

// Deletes the page at position 4 and adds a page numbered 500 from another seed. The expected list
// is after's pages in order, followed by the removed page: 30 - 1 + 1 + 1 = 31 entries.
TEST_F(DocumentComparisonTest, PagesAddedAndRemovedAreListedInTheNewOrderThenTheRemoved) {
  const std::string removed(TrimView(before.PageAt(4).FortNo.view()));
  ASSERT_TRUE(after.DeletePage(removed));
  test::DocumentGenerator generator(7);
  SchedulePage added = generator.Page(500);
  const std::string addedNo(TrimView(added.FortNo.view()));
  ASSERT_TRUE(after.AddPage(added, false, false));

  const DocumentComparison comparison = Compare();
  ExpectOthersSame(comparison, {removed, addedNo});
  ASSERT_EQ(comparison.Pages.size(), static_cast<std::size_t>(kPages + 1));
  for (int index = 1; index <= after.PageCount(); ++index)
    EXPECT_EQ(comparison.Pages[static_cast<std::size_t>(index - 1)].FortNo,
              TrimView(after.PageAt(index).FortNo.view()));
  const PageComparison& last = comparison.Pages.back();
  EXPECT_EQ(last.FortNo, removed);
  EXPECT_EQ(last.Status, ChangeStatus::Removed);
  const PageComparison* fresh = PageNamed(comparison, addedNo);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Status, ChangeStatus::Added);
  // A removed page has only old weight, and an added page has only new weight.
  for (const GradeWeight& weight : last.Weights) EXPECT_EQ(weight.New, 0.0);
  for (const GradeWeight& weight : fresh->Weights) EXPECT_EQ(weight.Old, 0.0);
  // The totals are the pages' weights summed.
  for (const GradeWeight& total : comparison.Weights) {
    // The sum runs over every entry, including the removed and added pages, and must match each
    // total within 1e-6.
    double old = 0.0;
    double now = 0.0;
    for (const PageComparison& page : comparison.Pages) {
      if (const GradeWeight* weight = WeightOf(page.Weights, total.StlSort, total.Dim)) {
        old += weight->Old;
        now += weight->New;
      }
    }
    EXPECT_NEAR(total.Old, old, 1e-6);
    EXPECT_NEAR(total.New, now, 1e-6);
  }
}

// Looks for a row whose next row has NoStpGrp "DIFF" and whose row after that has a positive A;
// the first row must also have weight. The bound check comes first, so Row(row + 2) is never asked
// beyond the last row. The third row's A is lengthened by 700.
TEST_F(DocumentComparisonTest, AChangedDifferenceGroupShowsOnlyItsRows) {
  const std::optional<Place> place = Find(before, [](const SchedulePage& page, int row) {
    return row + 2 <= kRowsPerPage && TrimView(page.Row(row + 1).NoStpGrp.view()) == "DIFF" &&
           StrToIntDefault(page.Row(row + 2).A.view(), 0) > 0 && page.Row(row).Weight > 0.0;
  });
  ASSERT_TRUE(place);
  const int lastRow = place->row + 2;
  const std::string longer =
      std::to_string(StrToIntDefault(before.PageAt(place->page).Row(lastRow).A.view(), 0) + 700);
  Slot(after, place->page).Row(lastRow).A = longer;

  const DocumentComparison comparison = Compare();
  const std::string fortNo(TrimView(after.PageAt(place->page).FortNo.view()));
  ExpectOthersSame(comparison, {fortNo});
  const PageComparison* page = PageNamed(comparison, fortNo);
  ASSERT_NE(page, nullptr);
  ASSERT_FALSE(page->Rows.empty());
  bool lastChanged = false;
  // Every reported row must be Changed and lie within the three rows from place->row to lastRow.
  // The edited row must be among them and carry the new A.
  for (const RowChange& row : page->Rows) {
    EXPECT_EQ(row.Status, ChangeStatus::Changed);
    EXPECT_GE(row.Row, place->row);
    EXPECT_LE(row.Row, lastRow);
    if (row.Row != lastRow) continue;
    const FieldChange* a = FieldNamed(row, "A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->New, longer);
    lastChanged = true;
  }
  EXPECT_TRUE(lastChanged);
}

// Different seeds and number ranges mean no FortNo is shared. This gives 60 entries: after's 30
// pages as Added in its order, then before's 30 as Removed in its order, with no row details on
// either. No recalculation runs here.
TEST(DocumentComparison, VersionsWithNothingInCommonAreAllRemovedAndAllAdded) {
  PageHandler before;
  PageHandler after;
  Generate(before, 3, 1);
  Generate(after, 4, 101);
  const DocumentComparison comparison = CompareDocuments(before, after);
  ASSERT_EQ(comparison.Pages.size(), static_cast<std::size_t>(2 * kPages));
  for (int index = 1; index <= kPages; ++index) {
    const PageComparison& added = comparison.Pages[static_cast<std::size_t>(index - 1)];
    EXPECT_EQ(added.Status, ChangeStatus::Added);
    EXPECT_EQ(added.FortNo, TrimView(after.PageAt(index).FortNo.view()));
    const PageComparison& removed = comparison.Pages[static_cast<std::size_t>(kPages + index - 1)];
    EXPECT_EQ(removed.Status, ChangeStatus::Removed);
    EXPECT_EQ(removed.FortNo, TrimView(before.PageAt(index).FortNo.view()));
    EXPECT_TRUE(added.Rows.empty());
    EXPECT_TRUE(removed.Rows.empty());
  }
}

// Rows by hand: a mark and a remark each, compared as they stand.
SchedulePage MarkedPage(std::string_view fortNo, const std::vector<std::string>& marks) {
  SchedulePage page;
  page.FortNo = fortNo;
  int row = 1;
  for (const std::string& mark : marks) {
    if (!mark.empty()) {
      page.Row(row).Litt = mark;
      page.Row(row).Remarks = "Vägg " + mark;
    }
    ++row;
  }
  return page;
}

struct PairingCase {
  const char* what;
  std::vector<std::string> before;
  std::vector<std::string> after;
  // Expected row changes as "row status mark [old row]".
  std::vector<std::string> changes;
};

// Formats a change as the row, the status name and the mark, then "from N" for a move, then the
// changed field names, as in "2 changed 7 Litt Remarks".
std::string Describe(const RowChange& row) {
  std::string text =
      std::to_string(row.Row) + " " + std::string(ChangeStatusName(row.Status)) + " " + row.Mark;
  if (row.Status == ChangeStatus::Moved) text += " from " + std::to_string(row.OldRow);
  for (const FieldChange& field : row.Fields) text += " " + field.Name;
  return text;
}

// When a 9 is inserted at row 1, rows 2 to 4 hold marks 1 to 3 and each is reported as moved from
// the row one above. A mark retyped at the same row counts as Changed, not removed and added. For
// the duplicate 4, the one left at row 1 stays, and the one at row 2 is reported as moved to 3.
// Every case leaves the page Changed.
TEST(DocumentComparison, RowsArePairedByNumberThenByMark) {
  const std::vector<PairingCase> cases = {
      {"a row inserted above shifts the rows below",
       {"1", "2", "3"},
       {"9", "1", "2", "3"},
       {"1 added 9", "2 moved 1 from 1", "3 moved 2 from 2", "4 moved 3 from 3"}},
      {"a row removed in the middle", {"1", "2", "3"}, {"1", "", "3"}, {"2 removed 2"}},
      {"two rows swapped", {"1", "2"}, {"2", "1"}, {"1 moved 2 from 2", "2 moved 1 from 1"}},
      {"a mark retyped in place", {"1", "2"}, {"1", "7"}, {"2 changed 7 Litt Remarks"}},
      {"a row emptied and another typed lower",
       {"1", "2"},
       {"1", "", "", "5"},
       {"2 removed 2", "4 added 5"}},
      {"the same mark twice, one moved", {"4", "4", ""}, {"4", "", "4"}, {"3 moved 4 from 2"}},
  };
  for (const PairingCase& test : cases) {
    PageHandler before;
    PageHandler after;
    ASSERT_TRUE(before.AddPage(MarkedPage("P1", test.before), false, false));
    ASSERT_TRUE(after.AddPage(MarkedPage("P1", test.after), false, false));
    const DocumentComparison comparison = CompareDocuments(before, after);
    ASSERT_EQ(comparison.Pages.size(), 1u);
    std::vector<std::string> found;
    for (const RowChange& row : comparison.Pages[0].Rows) found.push_back(Describe(row));
    EXPECT_EQ(found, test.changes) << test.what;
    EXPECT_EQ(comparison.Pages[0].Status, ChangeStatus::Changed) << test.what;
  }
}

// Sets the revision, the revision date and ConcreteFctk10 on an otherwise identical page. The head
// must list them in the order DateRev, PageRevision, ConcreteFctk10, whatever order they were set
// in. No rows should be reported, and the old PageRevision of the default page is empty.
TEST(DocumentComparison, ThePageHeadIsComparedFieldByField) {
  PageHandler before;
  PageHandler after;
  SchedulePage page = MarkedPage("P1", {"1"});
  ASSERT_TRUE(before.AddPage(page, false, false));
  page.PageRevision = "B";
  page.DateRev = "2026-12-14";
  page.ConcreteFctk10 = 25;
  ASSERT_TRUE(after.AddPage(page, false, false));
  const DocumentComparison comparison = CompareDocuments(before, after);
  ASSERT_EQ(comparison.Pages.size(), 1u);
  const PageComparison& changed = comparison.Pages[0];
  EXPECT_EQ(changed.Status, ChangeStatus::Changed);
  EXPECT_TRUE(changed.Rows.empty());
  std::vector<std::string> names;
  for (const FieldChange& field : changed.Head) names.push_back(field.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"DateRev", "PageRevision", "ConcreteFctk10"}));
  EXPECT_EQ(changed.Head[1].Old, "");
  EXPECT_EQ(changed.Head[1].New, "B");
}

}  // namespace
}  // namespace koltra
