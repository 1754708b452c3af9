// Tests of the working-page editor: what ending a cell edit does to the row and its
// neighbours, copying from above, the mark pick-up and adjustment, which cells are
// open, and where moves of the active cell land.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "RowFixtures.h"
#include "core/NumberReading.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"
#include "document/ColumnDefaults.h"
#include "document/MinimumConfirmation.h"
#include "document/PageEditor.h"
#include "document/PageHandler.h"
#include "document/UndoHandler.h"
#include "shapes/OwnTypeList.h"

namespace koltra {
namespace {

using test::Fields;

using test::RowOf;

// Answers the editor's questions as told and remembers them.
class RecordingCalls : public PageEditorCalls {
 public:
  // Answers a question about threaded ends. It records the row, copies the prepared `ends` into
  // `answer`, and returns `acceptThreaded`. Returning false is how a test plays a cancelled
  // question; the CL case below relies on this.
  bool AskThreadedEnds(int row, const ScheduleRow&, ThreadedEnds& answer) override {
    threadedRows.push_back(row);
    answer = ends;
    return acceptThreaded;
  }
  // Answers a mark pick-up offer. It records the row and keeps a copy of the offered row so a test
  // can inspect it. Returning false, as the letter-adjustment test does, makes the editor keep the
  // typed mark instead of taking the offered row.
  bool OfferPickUp(int row, const ScheduleRow& found) override {
    pickUpRows.push_back(row);
    offered = found;
    return acceptPickUp;
  }
  // Answers a radius question. It records the row and the question so its grade, diameter and
  // concrete values can be checked. It answers `radius`, which is 40 by default, so the radius
  // column then shows "40".
  bool AskBendRadius(int row, const BendRadiusQuestion& asked, int& answer) override {
    radiusRows.push_back(row);
    question = asked;
    answer = radius;
    return acceptRadius;
  }

  // Answer for the threaded-ends question. Tests fill EndLeft and CouplerLeft before typing a code
  // that asks it.
  ThreadedEnds ends;
  bool acceptThreaded = true;
  bool acceptPickUp = true;
  int radius = 40;
  bool acceptRadius = true;
  // Rows in the order each question was asked. Tests compare these to tell whether, and how often,
  // the editor asked.
  std::vector<int> threadedRows, pickUpRows, radiusRows;
  ScheduleRow offered;
  BendRadiusQuestion question;
};

// Fixture with one document handler, undo history, column defaults and the recording calls, all
// wired into one editor. Members are built in declaration order, so `messages` exists before
// `handler`, and all four collaborators exist before `editor`.
class PageEditorTest : public ::testing::Test {
 protected:
  // Puts `page` into the document as its only page and shows it.
  void Show(const SchedulePage& page) {
    // Both the add and the show must succeed, or the test stops here instead of checking an empty
    // editor.
    ASSERT_TRUE(handler.AddPage(page, false, false));
    ASSERT_TRUE(editor.ShowPage(1));
    // Messages from adding and showing are dropped, so `Shown` and the empty-messages checks see
    // only what the test's own edits produced.
    messages.texts.clear();
  }
  void ShowEmptyPage() {
    SchedulePage page;
    page.FortNo = "1";
    Show(page);
  }
  // Reads through RowFieldText by column number, so expectations compare the cell's text whatever
  // field type backs it.
  std::string Field(int row, int col) const {
    return std::string(RowFieldText(editor.Page.Row(row), col));
  }
  // Whether the user was shown `text` in a message box.
  bool Shown(std::string_view text) const {
    for (const std::string& shown : messages.texts) {
      if (shown == text) return true;
    }
    return false;
  }
  // Whether the last edit reported a line of row `row` beginning with `start`.
  bool Reported(int row, std::string_view start) const {
    for (const RowLines& reported : editor.Report.Rows) {
      if (reported.row != row) continue;
      for (const std::string& line : reported.lines) {
        // `rfind(start, 0)` searches only from position 0, so this is a prefix test.
        if (line.rfind(start, 0) == 0) return true;
      }
    }
    return false;
  }

  // Declared first because `handler` is constructed with it.
  CollectedMessages messages;
  PageHandler handler{messages};
  UndoHandler undo;
  ColumnDefaults defaults;
  RecordingCalls calls;
  // The editor is built from the other members, so they must stay above it.
  PageEditor editor{handler, undo, defaults, calls};
};

// --- ending a cell edit ---

TEST_F(PageEditorTest, CountsGiveTheTotalOrAStarWhenTooLarge) {
  struct Case {
    const char* name;
    Fields typed;  // column and text, in the order typed
    const char* groups;
    const char* pieces;
    const char* total;
  };
  // Worked cases: 3 groups × 4 pieces gives 12. 1000 groups, or 400 × 250 = 100000, gives "*" and
  // clears both counts. Pieces typed after a total with no groups empty the total. A total typed
  // alone stays as typed.
  const std::vector<Case> cases = {
      {"groups times pieces", {{kFieldNoGrps, "3"}, {kFieldNoStpGrp, "4"}}, "3", "4", "12"},
      {"1000 groups", {{kFieldNoStpGrp, "4"}, {kFieldNoGrps, "1000"}}, "", "", "*"},
      {"product of 100000", {{kFieldNoGrps, "400"}, {kFieldNoStpGrp, "250"}}, "", "", "*"},
      {"pieces alone empty the total", {{kFieldTotal, "7"}, {kFieldNoStpGrp, "4"}}, "", "4", ""},
      {"a typed total stands alone", {{kFieldTotal, "7"}}, "", "", "7"},
  };
  ShowEmptyPage();
  // Each case gets its own row, starting at 1, so no earlier case's counts feed a later one.
  int row = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [col, text] : c.typed) {
      // Each cell is opened with BeginEdit and then closed with EndEdit, the way a real cell edit
      // goes.
      editor.BeginEdit(row, col);
      editor.EndEdit(row, col, text);
    }
    EXPECT_EQ(Field(row, kFieldNoGrps), c.groups);
    EXPECT_EQ(Field(row, kFieldNoStpGrp), c.pieces);
    EXPECT_EQ(Field(row, kFieldTotal), c.total);
    ++row;
  }
  EXPECT_TRUE(editor.Modified);
}

TEST_F(PageEditorTest, ColumnMapExpandsShortcutsOverTheFollowingColumns) {
  SchedulePage page;
  page.FortNo = "1";
  // Row 1 holds mark 12, so "+" typed in row 2 has a mark above it to continue from (13).
  page.Row(1) = RowOf({{kFieldLitt, "12"}});
  Show(page);
  struct Case {
    int col;
    const char* typed;
    Fields expected;
  };
  // Shortcuts expand in the typed column and can spill into the next one: "g" in the pieces column
  // also writes "/GR" into the total. Typed grades are matched to the catalogue's spelling
  // whatever their case.
  const std::vector<Case> cases = {
      {kFieldStlSort, "1", {{kFieldStlSort, "K500C-T"}}},
      {kFieldStlSort, "k500c-t", {{kFieldStlSort, "K500C-T"}}},  // the catalogue's spelling
      {kFieldStlSort, "ss260s", {{kFieldStlSort, "Ss260S"}}},
      {kFieldStlSort, "X99", {{kFieldStlSort, "X99"}}},  // unknown grades stay as typed
      {kFieldNoStpGrp, "g", {{kFieldNoStpGrp, "DIFF"}, {kFieldTotal, "/GR"}}},
      {kFieldLitt, "+", {{kFieldLitt, "13"}}},     // AUTO: the mark after the one above
      {kFieldNoGrps, "1", {{kFieldNoGrps, "1"}}},  // "Grupper" has no shortcuts
      {kFieldType, "6", {{kFieldType, "EX"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in column " + std::to_string(c.col));
    // Every case edits row 2 in turn, so later cases see what earlier ones left there. Row 1 is
    // never touched.
    editor.BeginEdit(2, c.col);
    editor.EndEdit(2, c.col, c.typed);
    for (const auto& [col, text] : c.expected) EXPECT_EQ(Field(2, col), text);
  }
}

TEST_F(PageEditorTest, CodesSetEndsAskForThreadsAndCountLengthGoods) {
  ShowEmptyPage();
  calls.ends.EndLeft = "G";
  calls.ends.CouplerLeft = "R11";

  // TypeCell reports whether the cell could be typed. For "nx" both ends become L and no threaded
  // question is asked.
  ASSERT_TRUE(editor.TypeCell(1, kFieldType, "nx"));
  EXPECT_EQ(Field(1, kFieldEnd1), "L");
  EXPECT_EQ(Field(1, kFieldEnd2), "L");
  EXPECT_TRUE(calls.threadedRows.empty());

  // "blg" asks exactly once, for row 2. The code is stored in upper case, EndLeft goes to End1 and
  // CouplerLeft to the F column.
  ASSERT_TRUE(editor.TypeCell(2, kFieldType, "blg"));
  ASSERT_EQ(calls.threadedRows, std::vector<int>{2});
  EXPECT_EQ(Field(2, kFieldType), "BLG");
  EXPECT_EQ(Field(2, kFieldEnd1), "G");
  EXPECT_EQ(Field(2, kFieldF), "R11");

  // A cancelled strip leaves the ends alone.
  calls.acceptThreaded = false;
  // End1 is written straight into the page before typing. With the question now declined, this
  // preset value must survive typing CL.
  editor.Page.Row(3).End1 = "A";
  ASSERT_TRUE(editor.TypeCell(3, kFieldType, "CL"));
  EXPECT_EQ(Field(3, kFieldEnd1), "A");

  // Typing FL alone fills the total with 1.
  ASSERT_TRUE(editor.TypeCell(4, kFieldType, "FL"));
  EXPECT_EQ(Field(4, kFieldTotal), "1");
}

TEST_F(PageEditorTest, DiameterLosesLeadingZeros) {
  ShowEmptyPage();
  // Leading zeros go, but a value made only of zeros keeps a single "0": "00" gives "0", "012"
  // gives "12".
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"012", "12"}, {"08", "8"}, {"0", "0"}, {"00", "0"}};
  for (const auto& [typed, kept] : cases) {
    SCOPED_TRACE(typed);
    editor.BeginEdit(1, kFieldDim);
    editor.EndEdit(1, kFieldDim, typed);
    EXPECT_EQ(Field(1, kFieldDim), kept);
  }
}

TEST_F(PageEditorTest, RadiusColumnSettlesTheRadiusKind) {
  ShowEmptyPage();
  struct Case {
    const char* typed;
    const char* radius;
    const char* control;  // Windows-1252
  };
  // Any of BY, b and BYG sets the first control and leaves the radius empty. BBK and "*" set the
  // second control, also with an empty radius. A number stays in the cell with the "Skriven"
  // control.
  const std::vector<Case> cases = {
      {"BY", "", "Bygel"},           {"b", "", "Bygel"},          {"BYG", "", "Bygel"},
      {"BBK", "", "Ber\xE4knadBBK"}, {"*", "", "Ber\xE4knadBBK"}, {"64", "64", "Skriven"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    editor.BeginEdit(1, kFieldR);
    editor.EndEdit(1, kFieldR, c.typed);
    EXPECT_EQ(Field(1, kFieldR), c.radius);
    EXPECT_EQ(editor.Page.Row(1).RadiusControl, c.control);
  }
}

TEST_F(PageEditorTest, QuestionMarkInRadiusAsksTheCalculator) {
  SchedulePage page;
  page.FortNo = "1";
  // The concrete values are stored ×10. A stored 25 must reach the question as Fctk 2.5, and the
  // cover factor of 20 is passed on unchanged as CoverX10.
  page.ConcreteFctk10 = 25;
  page.ConcreteCoverFactor10 = 20;
  page.Row(1) = RowOf({{kFieldType, "B"},
                       {kFieldLitt, "1"},
                       {kFieldStlSort, "K600B-T"},
                       {kFieldTotal, "2"},
                       {kFieldDim, "16"},
                       {kFieldA, "1000"},
                       {kFieldB, "500"},
                       {kFieldR, "64"}});
  page.Row(2) = RowOf({{kFieldType, "B"}, {kFieldLitt, "2"}, {kFieldR, "64"}});
  Show(page);

  // "?" asks for the whole row 1. Grade K600B-T is expected to give Fyk 600, and the answer of 40
  // replaces the stored 64.
  ASSERT_TRUE(editor.TypeCell(1, kFieldR, "?"));
  ASSERT_EQ(calls.radiusRows, std::vector<int>{1});
  EXPECT_EQ(calls.question.Grade, "K600B-T");
  EXPECT_EQ(calls.question.Diameter, 16);
  EXPECT_DOUBLE_EQ(calls.question.Fctk, 2.5);
  EXPECT_DOUBLE_EQ(calls.question.Fyk, 600);
  EXPECT_EQ(calls.question.CoverX10, 20);
  EXPECT_EQ(Field(1, kFieldR), "40");

  // Without grade and diameter the tool says so and the cell keeps its radius.
  ASSERT_TRUE(editor.TypeCell(2, kFieldR, "+"));
  EXPECT_EQ(calls.radiusRows.size(), 1u);
  EXPECT_TRUE(Shown("Åtminstone stålsort och dimension måste vara angiven på raden!"));
  EXPECT_EQ(Field(2, kFieldR), "64");
}

TEST_F(PageEditorTest, TypedBentBarIsComputed) {
  ShowEmptyPage();
  // Cells typed one at a time in this order. The code B has to come first, or the measure cells
  // would still be closed.
  const Fields typed = {{kFieldType, "B"},   {kFieldLitt, "7"}, {kFieldStlSort, "1"},
                        {kFieldTotal, "10"}, {kFieldDim, "12"}, {kFieldA, "1000"},
                        {kFieldB, "500"},    {kFieldR, "by"}};
  for (const auto& [col, text] : typed) {
    ASSERT_TRUE(editor.TypeCell(5, col, text)) << "column " << col;
  }
  const ScheduleRow& row = editor.Page.Row(5);
  EXPECT_TRUE(row.Calculated);
  EXPECT_EQ(row.RowKind, kKindBentBar);
  EXPECT_EQ(row.StlSort, "K500C-T");
  EXPECT_EQ(row.RadiusControl, "Bygel");
  EXPECT_GT(StrToIntDefault(row.Length, 0), 1400);
  EXPECT_GT(row.Weight, 1.0);
  EXPECT_TRUE(editor.Modified);
  // The undo history holds the page as it was before the last cell.
  SchedulePage before = editor.Page;
  int undoRow = 0;
  int undoCol = 0;
  ASSERT_TRUE(undo.Undo(before, undoRow, undoCol));
  EXPECT_EQ(undoCol, kFieldR);
  // Before "by" went into the radius, the row had not yet got the Bygel control.
  EXPECT_NE(before.Row(5).RadiusControl, "Bygel");
}

TEST_F(PageEditorTest, ClosedCellsCannotBeTyped) {
  ShowEmptyPage();
  ASSERT_TRUE(editor.TypeCell(1, kFieldType, "B"));
  // A closed cell makes TypeCell return false and leaves the field as it was, as the next line's
  // check shows.
  EXPECT_FALSE(editor.TypeCell(1, kFieldLength, "2000"));  // a bent bar's length is computed
  EXPECT_FALSE(editor.TypeCell(2, kFieldA, "2000"));       // an empty row has no measures
  EXPECT_TRUE(editor.Page.Row(1).Length.empty());
}

// A difference group: the first bar in row 2, "DIFF" in row 3, the last bar in row 4.
SchedulePage DifferencePage() {
  // The first bar has a = 2000 and the last bar a = 1400. With 4 groups there are 3 steps, so the
  // difference row's a is (2000 - 1400) / 3 = 200.
  SchedulePage page;
  page.FortNo = "1";
  page.Row(2) = RowOf({{kFieldType, "B"},
                       {kFieldLitt, "20a"},
                       {kFieldStlSort, "K500C-T"},
                       {kFieldNoGrps, "4"},
                       {kFieldNoStpGrp, "5"},
                       {kFieldTotal, "20"},
                       {kFieldDim, "12"},
                       {kFieldA, "2000"},
                       {kFieldB, "1000"},
                       {kFieldR, "100"}});
  // "DIFF" and "/GR" are what the "g" shortcut writes, and they make this a difference row.
  page.Row(3) = RowOf(
      {{kFieldLitt, "20"}, {kFieldNoGrps, "4"}, {kFieldNoStpGrp, "DIFF"}, {kFieldTotal, "/GR"}});
  page.Row(4) =
      RowOf({{kFieldType, "B"}, {kFieldLitt, "20d"}, {kFieldA, "1400"}, {kFieldB, "1000"}});
  return page;
}

TEST_F(PageEditorTest, FirstBarOfADifferenceGroupCarriesOverToTheLastBar) {
  Show(DifferencePage());
  // Only the quotient by 100000 of the row kind is compared, not its low digits.
  ASSERT_EQ(editor.Page.Row(2).RowKind / 100000, kKindDiffFirst / 100000);
  EXPECT_EQ(Field(3, kFieldA), "200");  // (2000 - 1400) / 3

  // A new first a of 2300 gives (2300 - 1400) / 3 = 300.
  ASSERT_TRUE(editor.TypeCell(2, kFieldA, "2300"));
  EXPECT_EQ(Field(3, kFieldA), "300");  // the difference row follows the first bar

  // The radius kind set on the first bar is copied to the last bar, whose radius is then computed.
  ASSERT_TRUE(editor.TypeCell(2, kFieldR, "BY"));
  EXPECT_EQ(editor.Page.Row(4).RadiusControl, "Bygel");
  EXPECT_EQ(Field(4, kFieldR), Field(2, kFieldR));  // computed from the first bar's kind

  // An end typed on the first bar is carried to the last bar as well, and the last bar is computed
  // again.
  ASSERT_TRUE(editor.TypeCell(2, kFieldEnd1, "L"));
  EXPECT_EQ(Field(4, kFieldEnd1), "L");
  EXPECT_TRUE(editor.Page.Row(4).Calculated);
}

TEST_F(PageEditorTest, DifferenceGroupIsComputedWhateverOrderItsCellsAreTyped) {
  // Cells of a group by row within it (0 first bar, 1 difference row, 2 last bar).
  struct Cell {
    int inGroup;
    int col;
    const char* text;
  };
  using Cells = std::vector<Cell>;
  // "1" is the grade shortcut. 4 groups give 3 steps between the first and the last bar.
  const Cells firstNoMeasures = {{0, kFieldType, "B"},     {0, kFieldLitt, "5a"},
                                 {0, kFieldStlSort, "1"},  {0, kFieldNoGrps, "4"},
                                 {0, kFieldNoStpGrp, "5"}, {0, kFieldDim, "12"}};
  const Cells firstMeasures = {{0, kFieldA, "2000"}, {0, kFieldB, "1000"}};
  // "g" in the pieces column is the shortcut that turns the middle row into the difference row.
  const Cells diff = {{1, kFieldNoStpGrp, "g"}};
  const Cells lastMark = {{2, kFieldLitt, "5d"}};
  const Cells lastMeasures = {{2, kFieldA, "1400"}, {2, kFieldB, "1000"}};
  // Here the last bar gets its own code B. The expectations below still require it to end up as
  // kKindDiffLast with its code cell closed.
  const Cells lastAsOwnBar = {
      {2, kFieldType, "B"}, {2, kFieldLitt, "5d"}, {2, kFieldA, "1400"}, {2, kFieldB, "1000"}};
  // Concatenates the parts in the order given, so each case spells out its typing order.
  auto join = [](std::initializer_list<Cells> parts) {
    Cells all;
    for (const Cells& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  struct Case {
    const char* name;
    Cells typed;
  };
  const std::vector<Case> cases = {
      {"first bar, difference row, last bar",
       join({firstNoMeasures, firstMeasures, diff, lastMark, lastMeasures})},
      {"last bar's mark before the difference row (its code never typed)",
       join({firstNoMeasures, firstMeasures, lastMark, diff, lastMeasures})},
      {"first bar's measures last",
       join({firstNoMeasures, diff, lastMark, lastMeasures, firstMeasures})},
      {"last bar typed as a bar of its own, then the difference row",
       join({firstNoMeasures, firstMeasures, lastAsOwnBar, diff})},
  };
  ShowEmptyPage();
  // Groups use rows 1–3, 5–7, 9–11 and 13–15. The blank row between them keeps each group apart
  // from the previous one.
  int top = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Cell& cell : c.typed) {
      // Any closed cell stops the case, because the rest of its typing would go nowhere.
      ASSERT_TRUE(editor.TypeCell(top + cell.inGroup, cell.col, cell.text))
          << "row " << top + cell.inGroup << " column " << cell.col << " is closed";
    }
    const ScheduleRow& diffRow = editor.Page.Row(top + 1);
    const ScheduleRow& last = editor.Page.Row(top + 2);
    EXPECT_TRUE(diffRow.Calculated);
    EXPECT_EQ(Field(top + 1, kFieldA), "200");  // (2000 - 1400) / 3 steps
    EXPECT_FALSE(Field(top + 1, kFieldLength).empty());
    EXPECT_TRUE(last.Calculated);
    EXPECT_EQ(last.RowKind, kKindDiffLast);
    EXPECT_GT(last.Weight, 0.5);
    // The last bar's measures follow the first bar's code; its own code stays closed.
    EXPECT_TRUE(editor.IsCellOpen(top + 2, kFieldB));
    EXPECT_FALSE(editor.IsCellOpen(top + 2, kFieldType));
    top += 4;
  }
}

TEST_F(PageEditorTest, BrowsingShowsRowsAsStoredAndTypingRaisesToTheMinimum) {
  // Counts the questions and keeps the result with the minimum rule.
  struct CountingChooser : MinimumConfirmer {
    // Counts each question and always keeps the computation with the minimum rule.
    int ConfirmMinimum(const ScheduleRow&, const ScheduleRow&, const ScheduleRow&) override {
      ++asked;
      return kChoiceWithMinimum;
    }
    int asked = 0;
  } chooser;
  // The chooser is given to the handler and the minimum check switched on before any page is shown
  // or typed.
  handler.MinimumChooser = &chooser;
  handler.MinimumLengthCheck = true;
  SchedulePage first;
  first.FortNo = "A1";
  SchedulePage second;
  second.FortNo = "A2";
  // An a of 60 is below the practical minimum of a 12 bar.
  second.Row(1) = RowOf({{kFieldType, "B"},
                         {kFieldLitt, "4"},
                         {kFieldStlSort, "K500C-T"},
                         {kFieldTotal, "6"},
                         {kFieldDim, "12"},
                         {kFieldA, "60"},
                         {kFieldB, "500"},
                         {kFieldR, "24"}});
  // Two pages, so GotoPage(2) browses onto the second page from the first.
  ASSERT_TRUE(handler.AddPage(first, false, false));
  ASSERT_TRUE(handler.AddPage(second, false, false));
  ASSERT_TRUE(editor.ShowPage(1));

  // Browsing computes the row (Calculated, length 530) but keeps a = 60 as stored. It asks nothing
  // and leaves the document unmodified.
  ASSERT_TRUE(editor.GotoPage(2));
  EXPECT_EQ(chooser.asked, 0);
  EXPECT_EQ(Field(1, kFieldA), "60");
  EXPECT_EQ(Field(1, kFieldLength), "530");
  EXPECT_TRUE(editor.Page.Row(1).Calculated);
  EXPECT_FALSE(editor.Modified);
  // The options of the document are back as they were.
  EXPECT_TRUE(handler.MinimumLengthCheck);
  EXPECT_TRUE(handler.LorryCheck);

  // Passing through a cell without changing it is not typing: nothing is raised or asked.
  ASSERT_TRUE(editor.TypeCell(1, kFieldB, "500"));
  EXPECT_EQ(chooser.asked, 0);
  EXPECT_EQ(Field(1, kFieldA), "60");
  EXPECT_FALSE(editor.Modified);

  // Typing into the row computes it with the rule, and asks.
  ASSERT_TRUE(editor.TypeCell(1, kFieldB, "600"));
  EXPECT_EQ(chooser.asked, 1);
  EXPECT_EQ(Field(1, kFieldA), "85");
  EXPECT_EQ(Field(1, kFieldLength), "660");
}

TEST_F(PageEditorTest, AnAnsweredRowIsNotAskedAboutAgainWhenItsCellsArePassed) {
  struct WithoutTheRule : MinimumConfirmer {
    // Always keeps the computation without the minimum rule, and counts each question.
    int ConfirmMinimum(const ScheduleRow&, const ScheduleRow&, const ScheduleRow&) override {
      ++asked;
      return kChoiceWithoutMinimum;
    }
    int asked = 0;
  } chooser;
  handler.MinimumChooser = &chooser;
  handler.MinimumLengthCheck = true;
  ShowEmptyPage();
  // An a of 60 is below the practical minimum of a 12 bar.
  const Fields typed = {{kFieldType, "B"},  {kFieldLitt, "4"}, {kFieldStlSort, "1"},
                        {kFieldTotal, "6"}, {kFieldDim, "12"}, {kFieldA, "60"},
                        {kFieldB, "500"}};
  // Typing the row's cells asks exactly once in all.
  for (const auto& [col, text] : typed) ASSERT_TRUE(editor.TypeCell(1, col, text));
  ASSERT_EQ(chooser.asked, 1);
  // Taken as a copy, so later edits of row 1 cannot change what it is compared with.
  const ScheduleRow answered = editor.Page.Row(1);

  // Tab through every open cell of the row, each left as it was.
  for (int col = 1; col <= kRowFieldCount; ++col) {
    if (!editor.IsCellOpen(1, col)) continue;
    const std::string same = Field(1, col);
    ASSERT_TRUE(editor.TypeCell(1, col, same));
  }
  // Passing the cells unchanged neither asks again nor alters any field.
  EXPECT_EQ(chooser.asked, 1);
  for (int col = 1; col <= kRowFieldCount; ++col)
    EXPECT_EQ(Field(1, col), RowFieldText(answered, col)) << "field " << col;
}

TEST_F(PageEditorTest, EngineLinesAreReportedNotShownInBoxes) {
  // The check is switched on so the engine reports on a bar that is still unfinished.
  handler.MinimumLengthCheck = true;
  ShowEmptyPage();
  // A bent bar typed cell by cell is unfinished until its b: the engine says so, in
  // the report of each edit, never in a message box.
  const Fields typed = {{kFieldType, "B"},  {kFieldLitt, "1"}, {kFieldStlSort, "1"},
                        {kFieldTotal, "4"}, {kFieldDim, "12"}, {kFieldA, "1000"}};
  for (const auto& [col, text] : typed) ASSERT_TRUE(editor.TypeCell(2, col, text));
  // Prefix match on the engine's line about b, reported against row 2.
  EXPECT_TRUE(Reported(2, "02 Ej tillåtet sätta detta delmått (b) till 0"));
  ASSERT_TRUE(editor.TypeCell(2, kFieldB, "500"));
  // Once b is typed there are no lines left, yet row 2 still has an entry in the report, because
  // it was computed.
  EXPECT_FALSE(editor.Report.HasLines());
  ASSERT_EQ(editor.Report.Rows.size(), 1u);  // the row computed, now without lines
  EXPECT_EQ(editor.Report.Rows[0].row, 2);
  EXPECT_TRUE(editor.Page.Row(2).Calculated);

  // A bar too wide for a lorry is warned about while it is typed.
  const Fields wide = {{kFieldType, "C"},  {kFieldLitt, "3"}, {kFieldStlSort, "1"},
                       {kFieldTotal, "2"}, {kFieldDim, "12"}, {kFieldA, "3000"},
                       {kFieldB, "3000"},  {kFieldC, "3000"}};
  // A C bar with 3000 in each of a, b and c gets the lorry warning in the report, and no message
  // box is shown.
  for (const auto& [col, text] : wide) ASSERT_TRUE(editor.TypeCell(3, col, text));
  EXPECT_TRUE(Reported(3, "Vid ev lastbilstransport: minimibredden på"));
  EXPECT_TRUE(messages.texts.empty());
}

// --- copying from above ---

TEST_F(PageEditorTest, CopyFromAboveTakesTheFieldWithoutComputing) {
  SchedulePage page;
  page.FortNo = "1";
  page.Row(1) = RowOf({{kFieldType, "B"},
                       {kFieldLitt, "7"},
                       {kFieldStlSort, "K500C-T"},
                       {kFieldNoGrps, "3"},
                       {kFieldNoStpGrp, "5"},
                       {kFieldTotal, "15"}});
  // Row 2 has 2 groups but no pieces, so copying the pieces from row 1 lets its total be derived.
  page.Row(2) = RowOf({{kFieldType, "B"}, {kFieldNoGrps, "2"}});
  Show(page);

  // CopyFromAbove works on the Active cell, which is set directly here.
  editor.Active = {2, kFieldNoStpGrp};
  ASSERT_TRUE(editor.CopyFromAbove());
  EXPECT_EQ(Field(2, kFieldNoStpGrp), "5");
  // 2 groups × 5 pieces copied from above = 10.
  EXPECT_EQ(Field(2, kFieldTotal), "10");  // derived from the counts
  EXPECT_TRUE(editor.Modified);

  editor.Active = {2, kFieldStlSort};
  // The weight is kept so the next check can show the row was not computed again after the grade
  // was copied.
  const double weight = editor.Page.Row(2).Weight;
  ASSERT_TRUE(editor.CopyFromAbove());
  EXPECT_EQ(Field(2, kFieldStlSort), "K500C-T");
  EXPECT_EQ(editor.Page.Row(2).Weight, weight);

  editor.Active = {2, kFieldD};
  // CopyFromAbove returns false for a closed cell, for row 1, and while a cell edit is open.
  EXPECT_FALSE(editor.CopyFromAbove());  // a B bar has no d: the cell is closed
  editor.Active = {1, kFieldType};
  EXPECT_FALSE(editor.CopyFromAbove());  // nothing above row 1
  editor.BeginEdit(2, kFieldType);
  EXPECT_FALSE(editor.CopyFromAbove());  // not while a cell is edited
}

// --- marks ---

TEST_F(PageEditorTest, MarkPickUpOffersAnExistingRowAndKeepsRemarks) {
  SchedulePage page;
  page.FortNo = "1";
  page.Row(1) = RowOf({{kFieldType, "C"},
                       {kFieldLitt, "7"},
                       {kFieldStlSort, "K500C-T"},
                       {kFieldTotal, "4"},
                       {kFieldDim, "10"},
                       {kFieldA, "300"},
                       {kFieldB, "1000"},
                       {kFieldC, "300"},
                       {kFieldRemarks, "Balk"}});
  // Row 3 has only its own remark. The rows between are empty, so typing mark 7 there finds row 1.
  page.Row(3) = RowOf({{kFieldRemarks, "Egen"}});
  Show(page);
  // Pick-up must be on in the column defaults, or no offer would be made.
  ASSERT_TRUE(defaults.MarkPickUpOn());

  // Typing mark 7 offers row 1, whose remark is "Balk". Accepting copies the bar into row 3 and
  // computes it, but row 3 keeps its own remark "Egen".
  ASSERT_TRUE(editor.TypeCell(3, kFieldLitt, "7"));
  ASSERT_EQ(calls.pickUpRows, std::vector<int>{3});
  EXPECT_EQ(calls.offered.Remarks, "Balk");
  const ScheduleRow& picked = editor.Page.Row(3);
  EXPECT_EQ(picked.Type, "C");
  EXPECT_EQ(picked.B, "1000");
  EXPECT_EQ(picked.Remarks, "Egen");
  EXPECT_TRUE(picked.Calculated);
  EXPECT_GT(picked.Weight, 0.1);

  // A row that already holds measures is not offered anything.
  ASSERT_TRUE(editor.TypeCell(3, kFieldLitt, "7"));
  EXPECT_EQ(calls.pickUpRows.size(), 1u);
}

TEST_F(PageEditorTest, AutomaticMarkAdjustmentContinuesTheLetters) {
  SchedulePage first;
  first.FortNo = "A1";
  // Two rows with the same mark 5a on one page.
  first.Row(1) = RowOf({{kFieldType, "B"}, {kFieldLitt, "5a"}});
  first.Row(2) = RowOf({{kFieldType, "B"}, {kFieldLitt, "5a"}});
  SchedulePage second;
  second.FortNo = "A2";
  ASSERT_TRUE(handler.AddPage(first, false, false));
  ASSERT_TRUE(handler.AddPage(second, false, false));
  // Set before ShowPage, because the adjustment runs when the page is shown.
  editor.AutoMarkUpdate = true;
  ASSERT_TRUE(editor.ShowPage(1));

  // The second 5a is adjusted to the next letter, 5b, and the page counts as modified.
  EXPECT_EQ(Field(2, kFieldLitt), "5b");
  EXPECT_TRUE(editor.Modified);
  // The rows after the changed one are empty and a page follows: the user is told,
  // once the page is shown.
  EXPECT_EQ(editor.Report.Notes,
            std::vector<std::string>{
                "Tilläggsbokstäver har justerats, bläddra till nästa sida för att vara säker på "
                "att även den blir korrigerad!"});
  EXPECT_TRUE(messages.texts.empty());

  // The offer is declined, so the typed mark stays in row 3 and is adjusted after 5a and 5b to 5c.
  calls.acceptPickUp = false;
  ASSERT_TRUE(editor.TypeCell(3, kFieldLitt, "5a"));
  EXPECT_EQ(Field(3, kFieldLitt), "5c");
}

// --- open cells and moves ---

TEST_F(PageEditorTest, CodesAndRowKindsDecideWhichCellsAreOpen) {
  OwnTypeList ownTypes;
  // Own type AB with the given list. The cases below expect its row to open B and R and to keep C
  // closed.
  ASSERT_TRUE(ownTypes.Add("AB", {"A", "VL", "B"}));
  handler.OwnTypes = &ownTypes;
  SchedulePage page;
  page.FortNo = "1";
  page.Row(1) = RowOf({{kFieldType, "B"}});
  page.Row(2) = RowOf({{kFieldType, "AB"}});
  page.Row(3).RowKind = kKindFreeText;
  page.Row(4).RowKind = kKindStdProduct;
  page.Row(5).RowKind = kKindDiffPerGroup;
  page.Row(6).RowKind = kKindDiffLast;
  page.Row(7) = RowOf({{kFieldType, "ZZ"}});
  // The page is assigned directly, not through ShowPage, so the rows stay as set here: they are
  // not computed and their kinds are unchanged.
  editor.Page = page;

  struct Case {
    int row;
    int col;
    bool open;
  };
  // Column 0 and row 21 are outside the grid and count as closed.
  const std::vector<Case> cases = {
      {1, kFieldA, true},
      {1, kFieldLength, false},
      {1, kFieldD, false},
      {2, kFieldB, true},
      {2, kFieldC, false},
      {2, kFieldR, true},  // by definition
      {3, kFieldLitt, true},
      {3, kFieldStlSort, false},
      {3, kFieldRemarks, true},
      {4, kFieldNoGrps, true},
      {4, kFieldDim, false},
      {4, kFieldLitt, false},
      {5, kFieldNoStpGrp, true},
      {5, kFieldLitt, false},
      {5, kFieldRevision, true},
      {6, kFieldType, false},
      {6, kFieldLitt, true},
      {6, kFieldEnd2, false},
      {7, kFieldG, true},
      {1, 0, false},
      {21, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(editor.IsCellOpen(c.row, c.col), c.open) << "row " << c.row << " column " << c.col;
  }
}

TEST_F(PageEditorTest, MovesPassOverClosedCells) {
  SchedulePage page;
  page.FortNo = "1";
  // Row 1 is empty, row 2 is a B bar, row 3 a last bar and row 4 a per-piece difference row.
  page.Row(2) = RowOf({{kFieldType, "B"}});
  page.Row(3).RowKind = kKindDiffLast;
  page.Row(4).RowKind = kKindDiffPerPiece;
  editor.Page = page;

  struct Case {
    const char* name;
    GridCell from;
    MoveDirection direction;
    GridCell lands;
  };
  // Rows have 26 columns. In an empty row columns 9–24 are closed, so moving right from 8 lands on
  // 25. Up from (2,10) meets a closed cell in row 1 and steps left to column 8. Row 3's column 1
  // is closed, so down from (2,1) lands on (3,2). Left from there finds nothing open and stays.
  // Row 20 is the last row and does not wrap.
  const std::vector<Case> cases = {
      {"right over the measures of an empty row", {1, 8}, MoveDirection::Right, {1, 25}},
      {"left back over them", {1, 25}, MoveDirection::Left, {1, 8}},
      {"right at the row's end goes on to the next row", {1, 26}, MoveDirection::Right, {2, 1}},
      {"left at the row's start goes back to the row above", {2, 1}, MoveDirection::Left, {1, 26}},
      {"up into a closed cell steps left", {2, 10}, MoveDirection::Up, {1, 8}},
      {"column 1 closed: on to the right", {2, 1}, MoveDirection::Down, {3, 2}},
      {"left onto a closed column 1 stays", {3, 2}, MoveDirection::Left, {3, 2}},
      {"a difference row opens only its counts", {4, 5}, MoveDirection::Right, {4, 6}},
      {"and then its remarks", {4, 6}, MoveDirection::Right, {4, 25}},
      {"the last row does not wrap", {20, 26}, MoveDirection::Right, {20, 26}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor.Active = c.from;
    // MoveActiveCell both returns the cell it landed on and stores it in Active.
    EXPECT_EQ(editor.MoveActiveCell(c.direction), c.lands);
    EXPECT_EQ(editor.Active, c.lands);
  }
}

}  // namespace
}  // namespace koltra
