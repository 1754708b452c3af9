// Tests of the commands on the page on screen: erasing and inserting rows, cutting,
// copying and pasting blocks and heads, free text, and the rules of the row tools.
// Each command is checked to be undone in one step.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "RowFixtures.h"
#include "core/FreeTextFields.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/TextPadding.h"
#include "core/UserMessages.h"
#include "document/MinimumConfirmation.h"
#include "document/PageHandler.h"
#include "document/RowCommands.h"
#include "document/UndoHandler.h"
#include "shapes/AssembledProduct.h"
#include "shapes/BendRadiusCalculator.h"
#include "shapes/SparSupport.h"
#include "shapes/StdProducts.h"

namespace koltra {
namespace {

using test::Fields;

using test::RowOf;

// A bent bar whose short leg a = 60 the minimum rule would raise.
ScheduleRow ShortLegBar() {
  // Tests that compute this row as it stands, without raising the short leg, expect a cut length
  // of "530".
  return RowOf({{kFieldType, "B"},
                {kFieldLitt, "1"},
                {kFieldStlSort, "K500C-T"},
                {kFieldTotal, "4"},
                {kFieldDim, "12"},
                {kFieldA, "60"},
                {kFieldB, "500"},
                {kFieldR, "24"}});
}

// What fields 10..24 show of a text: its first 61 characters, blanks at the end dropped.
std::string StoredFreeText(const std::string& text) {
  // Keeps at most 61 characters, the room of fields 10 to 24.
  std::string kept = text.substr(0, 61);
  // Drops trailing blanks. For an all-blank text, find_last_not_of gives npos, and npos + 1 wraps
  // to 0, so the whole text is erased.
  kept.erase(kept.find_last_not_of(' ') + 1);
  return kept;
}

// A minimum confirmer that always answers kChoiceWithMinimum and counts how often it is asked;
// tests read `calls` to see whether a computation asked for confirmation.
class CountingChooser : public MinimumConfirmer {
 public:
  int ConfirmMinimum(const ScheduleRow&, const ScheduleRow&, const ScheduleRow&) override {
    ++calls;
    return kChoiceWithMinimum;
  }
  int calls = 0;
};

// Fixture with one page, undo history, page handler and message sink. `commands` is declared last
// because members are initialised in declaration order, and it is built from page, undo, pages and
// messages.
class RowCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    page.FortNo = "1";
    // Routes the page handler's minimum confirmation to the counting chooser, so that no dialog
    // can run.
    pages.MinimumChooser = &chooser;
  }

  // Row n holds mark "Ln" and construction part "Kn", so moved rows can be traced.
  void FillRows(const std::set<int>& rows) {
    // Writes only the mark and the construction part, replacing the whole row with RowOf.
    for (int n : rows) {
      page.Row(n) =
          RowOf({{kFieldLitt, "L" + std::to_string(n)}, {kFieldRemarks, "K" + std::to_string(n)}});
    }
  }
  // Which former row each row holds (0 = empty).
  std::vector<int> Layout() const {
    // Reads the number after the "L" of each mark, so it only works on pages filled by FillRows.
    // For rows 1 to 5 with a row inserted at 3, the result starts {1, 2, 0, 3, 4, 5, 0, …}.
    std::vector<int> layout;
    for (int n = 1; n <= kRowsPerPage; ++n) {
      std::string_view mark = page.Row(n).Litt.view();
      layout.push_back(mark.empty() ? 0 : std::stoi(std::string(mark.substr(1))));
    }
    return layout;
  }
  // Undoes the last command; the page must then be `before` again.
  void ExpectOneUndo(const SchedulePage& before) {
    // Requires the history to have been empty before the command. After one Undo, the texts must
    // match `before` and nothing may be left to undo, which shows the command was recorded as
    // exactly one step.
    int row = 0;
    int col = 0;
    ASSERT_TRUE(undo.Undo(page, row, col));
    EXPECT_TRUE(UndoHandler::SamePageTexts(page, before));
    EXPECT_FALSE(undo.CanUndo());
  }

  CollectedMessages messages;
  PageHandler pages{messages};
  CountingChooser chooser;
  UndoHandler undo;
  SchedulePage page;
  RowCommands commands{page, undo, pages, messages};
};

// --- EraseRow ---

TEST_F(RowCommandsTest, EraseRowEmptiesBarColumnsBeforeRemarks) {
  struct Case {
    const char* name;
    Fields fields;
    std::string remarks;  // what Konstr del holds after one erase
  };
  // A bar row keeps its construction part after one erase. A row whose bar columns hold only
  // blanks counts as having no bar data, so the same erase goes on to clear the remarks and the
  // revision.
  const std::vector<Case> cases = {
      {"bar row", {{kFieldType, "B"}, {kFieldA, "100"}, {kFieldRemarks, "Balk"}}, "Balk"},
      {"blank bar columns", {{kFieldA, "  "}, {kFieldRemarks, "Balk"}, {kFieldRevision, "A"}}, ""},
  };
  for (const Case& c : cases) {
    // History is dropped for each case so that ExpectOneUndo sees only this erase.
    undo.DropHistory();
    page.Row(4) = RowOf(c.fields);
    // A weight and a radius-check text are set so the test can see that erasing clears computed
    // values too.
    page.Row(4).Weight = 3.5;
    page.Row(4).RadiusControl = "Bygel";
    const SchedulePage before = page;
    commands.EraseRow(4);
    const ScheduleRow& row = page.Row(4);
    EXPECT_EQ(row.Remarks.view(), c.remarks) << c.name;
    EXPECT_TRUE(row.Type.empty() && row.A.empty()) << c.name;
    EXPECT_EQ(row.Weight, 0.0) << c.name;
    EXPECT_EQ(row.RadiusControl, "") << c.name;
    EXPECT_TRUE(commands.Modified) << c.name;
    ExpectOneUndo(before);
  }
}

// The first erase clears the bar columns but leaves the remark, so the ring kind is kept. The
// second erase clears the remark, and the row then counts as empty and calculated and can take a
// standard product.
TEST_F(RowCommandsTest, ErasedRowBecomesAnEmptyRow) {
  page.Row(6) = RowOf({{kFieldType, "RIA"}, {kFieldA, "400"}, {kFieldRemarks, "RING: R8-0400"}});
  page.Row(6).RowKind = kKindRingRIA;
  commands.EraseRow(6);
  EXPECT_EQ(page.Row(6).RowKind, kKindRingRIA);  // the remark is still there
  commands.EraseRow(6);
  EXPECT_TRUE(page.Row(6).Remarks.empty());
  EXPECT_EQ(page.Row(6).RowKind, kKindEmpty);
  EXPECT_TRUE(page.Row(6).Calculated);
  commands.ActiveRow = 6;
  EXPECT_TRUE(commands.CanPutStdProduct());
}

TEST_F(RowCommandsTest, EraseRowOutsideThePageDoesNothing) {
  // Rows 0, 21 and -3 lie outside rows 1 to 20; none of them may modify the page or record an undo
  // step.
  for (int row : {0, 21, -3}) commands.EraseRow(row);
  EXPECT_FALSE(commands.Modified);
  EXPECT_FALSE(undo.CanUndo());
}

// --- InsertRow ---

TEST_F(RowCommandsTest, InsertRowMovesRowsIntoTheNearestEmptyRow) {
  // Inclusive range of row numbers, first through last.
  auto range = [](int first, int last) {
    std::set<int> rows;
    for (int n = first; n <= last; ++n) rows.insert(n);
    return rows;
  };
  auto all = range(1, 20);
  // The layout of a page where nothing moved: row n holds former row n.
  auto identity = [](std::set<int> rows) {
    std::vector<int> layout(20, 0);
    for (int n : rows) layout[static_cast<std::size_t>(n - 1)] = n;
    return layout;
  };
  struct Case {
    const char* name;
    std::set<int> filled;
    std::map<int, std::int32_t> kinds;
    int active;
    bool made;
    std::vector<int> layout;
  };
  // Row 2 is the only empty row and lies above active row 10. Rows 3 to 10 move up one, and row 10
  // becomes the empty row.
  std::set<int> allButTwo = all;
  allButTwo.erase(2);
  // Rows 1 to 19 filled; with row 20 active, the only empty row is the active row itself, so no
  // row is made.
  std::set<int> oneToNineteen = range(1, 19);
  // Row 5 is empty and active, with rows 6 to 8 below it. Those rows move down one, which empties
  // row 6 as well.
  std::set<int> gapAtFive = range(1, 8);
  gapAtFive.erase(5);
  // Inside a difference group, the per-group row and the last bar refuse an insert. The first bar
  // only accepts one when rows can move down, because moving rows up would split the group from
  // the bars above it.
  const std::vector<Case> cases = {
      {"rows 1-5, active 3", range(1, 5), {}, 3, true, {1, 2, 0, 3, 4, 5, 0, 0, 0, 0,
                                                        0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"empty active row above filled rows", gapAtFive, {}, 5, true, {1, 2, 3, 4, 0, 0, 6,
                                                                      7, 8, 0, 0, 0, 0, 0,
                                                                      0, 0, 0, 0, 0, 0}},
      {"no empty row below: rows move up", allButTwo, {}, 10, true, {1,  3,  4,  5,  6,  7,  8,
                                                                     9,  10, 0,  11, 12, 13, 14,
                                                                     15, 16, 17, 18, 19, 20}},
      {"last row active", range(1, 19), {}, 19, true, {1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                                       11, 12, 13, 14, 15, 16, 17, 18, 0, 19}},
      {"all rows filled", all, {}, 10, false, identity(all)},
      {"only the active row is empty", oneToNineteen, {}, 20, false, identity(oneToNineteen)},
      {"difference row", range(1, 5), {{3, kKindDiffPerGroup}}, 3, false, identity(range(1, 5))},
      {"last bar of a difference group",
       range(1, 5),
       {{4, kKindDiffLast}},
       4,
       false,
       identity(range(1, 5))},
      {"first bar of a difference group, room below",
       range(1, 5),
       {{2, kKindDiffFirst}},
       2,
       true,
       {1, 0, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"first bar of a difference group, room above only",
       allButTwo,
       {{10, kKindDiffFirst}},
       10,
       false,
       identity(allButTwo)},
  };
  for (const Case& c : cases) {
    // Page, history and the Modified flag are reset for each case, so each case starts from its
    // own filled rows.
    page = SchedulePage{};
    page.FortNo = "1";
    undo.DropHistory();
    commands.Modified = false;
    FillRows(c.filled);
    for (const auto& [row, kind] : c.kinds) page.Row(row).RowKind = kind;
    const SchedulePage before = page;
    commands.ActiveRow = c.active;
    EXPECT_EQ(commands.InsertRow(), c.made) << c.name;
    EXPECT_EQ(Layout(), c.layout) << c.name;
    EXPECT_EQ(commands.Modified, c.made) << c.name;
    // A refused insert must be silent: no case may leave a message.
    EXPECT_TRUE(messages.texts.empty()) << c.name;
    for (int n = 1; n <= kRowsPerPage; ++n) {
      // A made row is wholly empty, construction part and revision too.
      if (c.layout[static_cast<std::size_t>(n - 1)] == 0) {
        EXPECT_TRUE(page.Row(n).Remarks.empty()) << c.name << " row " << n;
      }
    }
    // Only a made row is undone. In every case, undo recording must be left switched on
    // afterwards.
    if (c.made) ExpectOneUndo(before);
    EXPECT_TRUE(undo.Enabled) << c.name;
  }
}

// Weight, kind and radius check travel with the moved row. The freed row 2 is left with weight 0
// and an empty kind.
TEST_F(RowCommandsTest, InsertRowMovesComputedValuesWithTheRow) {
  FillRows({1, 2, 3});
  page.Row(2).Weight = 2.25;
  page.Row(2).RowKind = kKindBentBar;
  page.Row(2).RadiusControl = "Skriven";
  commands.ActiveRow = 2;
  ASSERT_TRUE(commands.InsertRow());
  EXPECT_EQ(page.Row(3).Weight, 2.25);
  EXPECT_EQ(page.Row(3).RowKind, kKindBentBar);
  EXPECT_EQ(page.Row(3).RadiusControl, "Skriven");
  EXPECT_EQ(page.Row(2).Weight, 0.0);
  EXPECT_EQ(page.Row(2).RowKind, kKindEmpty);
}

// --- CopyBlock and PasteBlock ---

TEST_F(RowCommandsTest, CutCellPastesIntoTheSameColumnOfAnotherRow) {
  // Stale content on the clipboard page, which must be cleared before the new block is stored.
  SchedulePage clip;
  clip.Row(9).Litt = "old";  // a previous block is forgotten
  page.Row(2).StlSort = "K500C-T";
  commands.ActiveRow = 2;
  // With no selection given, the block is the active cell; its column is StlSort, which is column
  // 3 in the expected selection.
  commands.ActiveCol = kFieldStlSort;
  commands.CopyBlock(clip, true);
  EXPECT_TRUE(page.Row(2).StlSort.empty());
  EXPECT_TRUE(commands.Modified);
  EXPECT_TRUE(clip.Row(9).Litt.empty());
  EXPECT_EQ(clip.Row(2).StlSort.view(), "K500C-T");
  EXPECT_EQ(
      (std::vector<int>{clip.SelFirstRow, clip.SelLastRow, clip.SelFirstCol, clip.SelLastCol}),
      (std::vector<int>{2, 2, 3, 3}));

  // The active column is 1, yet the paste lands in the StlSort column the block came from; only
  // the row follows the active row.
  commands.ActiveRow = 5;
  commands.ActiveCol = 1;
  commands.PasteBlock(clip, false, true);
  EXPECT_EQ(page.Row(5).StlSort.view(), "K500C-T");
  EXPECT_TRUE(page.Row(5).Type.empty());
  // Undo takes back the paste, then the cut.
  int row = 0;
  int col = 0;
  // Each command is its own undo step: the first Undo removes the paste, and the second restores
  // the cut cell and moves the cursor back to it.
  ASSERT_TRUE(undo.Undo(page, row, col));
  EXPECT_TRUE(page.Row(5).StlSort.empty());
  ASSERT_TRUE(undo.Undo(page, row, col));
  EXPECT_EQ(page.Row(2).StlSort.view(), "K500C-T");
  EXPECT_EQ(row, 2);
  EXPECT_EQ(col, kFieldStlSort);
}

// Copying must not touch the page or the history. Computed values (weight, kind, load width, note,
// radius check) go with the block only when its columns reach Längd, column 8.
TEST_F(RowCommandsTest, CopyLeavesThePageAndCarriesComputedValuesWithLength) {
  for (int n = 2; n <= 4; ++n) {
    page.Row(n) = RowOf({{kFieldType, "A"},
                         {kFieldLitt, std::to_string(n)},
                         {kFieldLength, "900"},
                         {kFieldRemarks, "V\xE4gg"}});
    // The weight equals the row number, so row 3 carries weight 3.0 on the clipboard page.
    page.Row(n).Weight = n;
    page.Row(n).RowKind = kKindStraightBar;
    page.Row(n).LoadWidth = 12;
    page.Row(n).RowNote = "note";
    page.Row(n).RadiusControl = "Skriven";
  }
  const SchedulePage before = page;
  SchedulePage clip;
  const CellRange withLength{2, 4, 1, 8};
  commands.CopyBlock(clip, false, &withLength);
  EXPECT_FALSE(commands.Modified);
  EXPECT_FALSE(undo.CanUndo());
  EXPECT_TRUE(UndoHandler::SamePageTexts(page, before));
  EXPECT_EQ(clip.Row(3).Litt.view(), "3");
  EXPECT_TRUE(clip.Row(3).Remarks.empty());  // column 25 lies outside the block
  EXPECT_EQ(clip.Row(3).Weight, 3.0);
  EXPECT_EQ(clip.Row(3).RowKind, kKindStraightBar);
  EXPECT_EQ(clip.Row(3).LoadWidth, 12);
  EXPECT_EQ(clip.Row(3).RowNote, "note");
  EXPECT_EQ(clip.Row(3).RadiusControl, "Skriven");

  // A second copy replaces the clipboard. With columns 1 to 7, Längd is left out, so no weight and
  // no radius check are carried.
  const CellRange withoutLength{2, 4, 1, 7};
  commands.CopyBlock(clip, false, &withoutLength);
  EXPECT_EQ(clip.Row(3).Weight, 0.0);
  EXPECT_EQ(clip.Row(3).RadiusControl, "");
}

TEST_F(RowCommandsTest, SelectionIsHeldToTheGrid) {
  page.Row(1).Type = "A";
  page.Row(20).Revision = "B";
  SchedulePage clip;
  // Rows below 1 and above 20, and columns below 1 and above 26, are clamped to the grid: rows 1
  // to 20 and columns 1 to 26.
  const CellRange beyond{-2, 30, 0, 40};
  commands.CopyBlock(clip, false, &beyond);
  EXPECT_EQ(
      (std::vector<int>{clip.SelFirstRow, clip.SelLastRow, clip.SelFirstCol, clip.SelLastCol}),
      (std::vector<int>{1, 20, 1, 26}));
  EXPECT_EQ(clip.Row(20).Revision.view(), "B");
}

// A three-row block pasted from row 19 fills rows 19 and 20, and the third row is dropped. Row 18
// above the start is not touched.
TEST_F(RowCommandsTest, PasteDropsRowsBelowTheLastRow) {
  SchedulePage clip;
  for (int n = 1; n <= 3; ++n) clip.Row(n).Remarks = "K" + std::to_string(n);
  clip.SelFirstRow = 1;
  clip.SelLastRow = 3;
  clip.SelFirstCol = clip.SelLastCol = kFieldRemarks;
  commands.ActiveRow = 19;
  commands.PasteBlock(clip, false, true);
  EXPECT_EQ(page.Row(19).Remarks.view(), "K1");
  EXPECT_EQ(page.Row(20).Remarks.view(), "K2");
  EXPECT_TRUE(page.Row(18).Remarks.empty());

  // From row 1 when not at the active row.
  commands.PasteBlock(clip, false, false);
  EXPECT_EQ(page.Row(3).Remarks.view(), "K3");
}

// The block covers Type and Littera on row 1. Its Littera is blank, and whether that blank
// overwrites the page's "7" depends on the skip flag.
TEST_F(RowCommandsTest, PasteWritesBlanksUnlessToldToSkipThem) {
  SchedulePage clip;
  clip.Row(1).Type = "A";  // Littera blank in the block
  clip.SelFirstRow = clip.SelLastRow = 1;
  clip.SelFirstCol = kFieldType;
  clip.SelLastCol = kFieldLitt;
  for (bool skip : {true, false}) {
    // The page's mark is reset before each run, so the second run sees "7" again.
    page.Row(1).Litt = "7";
    commands.ActiveRow = 1;
    commands.PasteBlock(clip, skip, true);
    EXPECT_EQ(page.Row(1).Type.view(), "A") << skip;
    EXPECT_EQ(page.Row(1).Litt.view(), skip ? "7" : "") << skip;
  }
}

// First shows that this row does ask for confirmation when computed as typed with
// MinimumLengthCheck on. A pasted copy of the same row must then be computed without asking, and
// the option must be left on.
TEST_F(RowCommandsTest, PasteComputesWithoutTheMinimumConfirmation) {
  // The row asks for confirmation when computed as typed with the option on.
  pages.MinimumLengthCheck = true;
  SchedulePage typed;
  typed.Row(1) = ShortLegBar();
  pages.Computation().CalcRow(typed, 1, true, true);
  ASSERT_EQ(chooser.calls, 1);
  chooser.calls = 0;

  SchedulePage clip;
  clip.Row(1) = ShortLegBar();
  clip.SelFirstRow = clip.SelLastRow = 1;
  clip.SelFirstCol = 1;
  clip.SelLastCol = 26;
  commands.ActiveRow = 6;
  commands.PasteBlock(clip, false, true);
  EXPECT_EQ(chooser.calls, 0);
  EXPECT_TRUE(pages.MinimumLengthCheck);
  // Computed as it stands: the leg is not raised, the cut length is filled in.
  EXPECT_EQ(page.Row(6).A.view(), "60");
  EXPECT_EQ(page.Row(6).Length.view(), "530");
  EXPECT_TRUE(page.Row(6).Calculated);
  EXPECT_GT(page.Row(6).Weight, 0.0);
  EXPECT_TRUE(commands.Modified);
}

// A default clipboard page has a selection of all zeros, outside the grid, so pasting leaves row 1
// as it was.
TEST_F(RowCommandsTest, PasteOfANeverFilledClipboardPageChangesNothing) {
  page.Row(1) = ShortLegBar();
  SchedulePage clip;  // block fields all 0
  commands.ActiveRow = 1;
  commands.PasteBlock(clip, false, true);
  EXPECT_EQ(page.Row(1).Litt.view(), "1");
  EXPECT_EQ(page.Row(1).Type.view(), "B");
}

// --- PasteHead ---

TEST_F(RowCommandsTest, PasteHeadTakesTheHeadTextsAndStoresThePage) {
  page.FortNo = "A-01";
  ASSERT_TRUE(pages.AddPage(page, false, false));
  SchedulePage clip;
  for (int index = 0; index < kHeadFieldCount; ++index) {
    SetHeadField(clip, index, "h" + std::to_string(index));
  }
  clip.FortNo = "B-02";
  clip.ConcreteFctk10 = 40;
  const SchedulePage before = page;
  commands.PasteHead(clip);
  EXPECT_EQ(page.ObjectRow1.view(), clip.ObjectRow1.view());
  EXPECT_EQ(page.Drawing.view(), clip.Drawing.view());
  EXPECT_EQ(page.HeadSpare.view(), clip.HeadSpare.view());
  EXPECT_EQ(page.FortNo.view(), "A-01");
  EXPECT_EQ(page.ConcreteFctk10, 17);
  EXPECT_TRUE(commands.Modified);
  EXPECT_EQ(pages.PageAt(pages.CurrentIndex()).ObjectRow1.view(), clip.ObjectRow1.view());
  EXPECT_EQ(pages.PageCount(), 1);
  ExpectOneUndo(before);
}

// --- free text ---

TEST_F(RowCommandsTest, FreeTextFillsTheMeasureColumnsFromTheLeft) {
  // Free text fills fields 10 to 24 from the left, up to 61 characters. Each case ends with an
  // undo, so the page is restored every time; the final check on a = "999" shows that undo brought
  // back the column the text had overwritten.
  struct Case {
    const char* name;
    std::string text;
    std::string kept;
  };
  // A 50-character text, short enough to be kept whole.
  const std::string fifty = "Armering enligt ritning K-12, se anm. i sektion 3!";
  const std::string seventy(70, 'x');
  const std::vector<Case> cases = {
      {"50 characters", fifty, fifty},
      {"70 characters", seventy, std::string(61, 'x')},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    undo.DropHistory();
    page.Row(5) =
        RowOf({{kFieldLitt, "5"}, {kFieldA, "999"}, {kFieldR, "24"}, {kFieldRemarks, "V\xE4gg"}});
    commands.ActiveRow = 5;
    const SchedulePage before = page;
    // Row 0 stands for the active row, here row 5.
    ASSERT_TRUE(commands.PutFreeText(0, c.text, true)) << c.name;
    const ScheduleRow& row = page.Row(5);
    EXPECT_EQ(row.RowKind, kKindFreeText) << c.name;
    // The text read back through the free-text mask and through FreeTextOf must both equal the
    // stored, cut and trimmed text.
    EXPECT_EQ(JoinFreeText(row, FreeTextRowMask(), false), c.kept) << c.name;
    EXPECT_EQ(RowCommands::FreeTextOf(row), c.kept) << c.name;
    // Fields outside 10..24 keep their meaning.
    EXPECT_EQ(row.Litt.view(), "5") << c.name;
    EXPECT_EQ(row.Remarks.view(), "V\xE4gg") << c.name;
    ExpectOneUndo(before);
  }
  EXPECT_EQ(page.Row(5).A.view(), "999");
}

// An explicit row number wins over the active row. Row 21 is outside the page and refused, and row
// 0 with no active row is refused too.
TEST_F(RowCommandsTest, FreeTextGoesToTheRowAsked) {
  commands.ActiveRow = 2;
  ASSERT_TRUE(commands.PutFreeText(7, "Obs", false));
  EXPECT_EQ(page.Row(7).A.view(), "Obs");
  EXPECT_EQ(page.Row(2).RowKind, kKindEmpty);
  EXPECT_EQ(RowCommands::FreeTextOf(page.Row(7)), "Obs");
  EXPECT_FALSE(commands.PutFreeText(21, "x", false));
  commands.ActiveRow = 0;
  EXPECT_FALSE(commands.PutFreeText(0, "x", false));
}

// --- row tools ---

TEST_F(RowCommandsTest, StandardProductFillsAnEmptyOrProductRowOnly) {
  // The first article of the catalogue is used; its fields are compared against what the catalogue
  // itself gives, so the test depends on no particular article.
  const StdProductCatalogue& catalogue = StdProducts();
  ASSERT_FALSE(catalogue.Articles().empty());
  const StdArticle& article = catalogue.Articles().front();

  // A bent bar row must refuse a product: its type stays "B" and no undo step is recorded.
  page.Row(3) = ShortLegBar();
  page.Row(3).RowKind = kKindBentBar;
  commands.ActiveRow = 3;
  EXPECT_FALSE(commands.CanPutStdProduct());
  EXPECT_FALSE(commands.PutStdProduct(catalogue, article, 0));
  EXPECT_EQ(page.Row(3).Type.view(), "B");
  EXPECT_FALSE(undo.CanUndo());

  // An empty row keeps its total when a product is put there, while its load width is reset to 0.
  commands.ActiveRow = 4;
  page.Row(4).Total = "8";
  page.Row(4).LoadWidth = 50;
  ASSERT_TRUE(commands.CanPutStdProduct());
  ASSERT_TRUE(commands.PutStdProduct(catalogue, article, 0));
  const ScheduleRow& row = page.Row(4);
  EXPECT_EQ(row.RowKind, kKindStdProduct);
  // Grade and diameter are cut to the field widths, 10 and 3 characters. The row counts as
  // calculated only when the article's weight is at least 0.0001.
  EXPECT_EQ(row.StlSort.view(), catalogue.ProductGrade(article.ProductNr).substr(0, 10));
  EXPECT_EQ(row.Dim.view(), StdProductCatalogue::ArticleDiameter(article).substr(0, 3));
  EXPECT_EQ(row.Weight, article.Weight);
  EXPECT_EQ(row.LoadWidth, 0);
  EXPECT_EQ(row.Total.view(), "8");
  EXPECT_EQ(RowCommands::FreeTextOf(row), StoredFreeText(catalogue.ArticleText(article)));
  EXPECT_EQ(row.Calculated, article.Weight >= 0.0001);
  // A product row can take another product.
  EXPECT_TRUE(commands.CanPutStdProduct());
}

// Uses the first product that asks for a number and has articles. Its label is the trimmed article
// text, a blank and the extra text for the number 7, stored cut to 61 characters. The test is
// skipped when the catalogue has no such product.
TEST_F(RowCommandsTest, StandardProductWithANumberAddsItsLabel) {
  const StdProductCatalogue& catalogue = StdProducts();
  for (const StdProduct& product : catalogue.Products()) {
    const auto articles = catalogue.ArticlesOf(product.ProductNr);
    if (!product.NeedNr1Info || articles.empty()) continue;
    commands.ActiveRow = 1;
    ASSERT_TRUE(commands.PutStdProduct(catalogue, *articles.front(), 7));
    const std::string expected = Trim(catalogue.ArticleText(*articles.front())) + " " +
                                 StdProductCatalogue::ExtraText(product, 7);
    EXPECT_EQ(RowCommands::FreeTextOf(page.Row(1)), StoredFreeText(expected));
    return;
  }
  GTEST_SKIP() << "no product asks for a number";
}

// An element heading needs row 1 free, apart from columns 25 and 26. When it is refused, the
// message is given both by the check and by the put. The stored heading must read back with its
// mark and count, and the row's kind is free text.
TEST_F(RowCommandsTest, ElementHeadingNeedsRowOneFree) {
  page.Row(1).Type = "A";
  EXPECT_FALSE(commands.CanPutElementHeading());
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Kan inte infoga elementinfo på denna sida!"});
  EXPECT_FALSE(commands.PutElementHeading("[E1] [.SV] [2st] [10.0kg/st] "));

  page.Row(1).Type = "";
  page.Row(1).Remarks = "V\xE4gg";  // columns 25 and 26 do not count
  messages.texts.clear();
  EXPECT_TRUE(commands.CanPutElementHeading());
  EXPECT_TRUE(messages.texts.empty());
  ASSERT_TRUE(commands.PutElementHeading("[E1] [.SV] [2st] [10.0kg/st] "));
  AssembledHeading heading;
  ASSERT_TRUE(AssembledHeading::Read(page.Row(1), heading));
  EXPECT_EQ(heading.Mark, "E1");
  EXPECT_EQ(heading.Count, 2);
  EXPECT_EQ(page.Row(1).RowKind, kKindFreeText);
}

// The spar-support result for a count of 2 fills rows 1 to 3: a heading in row 1 and the two bar
// rows below it. Row 1's weight is the per-piece weight of rows 2 and 3, that is total / count.
// The active row stays at 8.
TEST_F(RowCommandsTest, SparSupportFillsAnEmptyPage) {
  SparSupport support;
  SparSupportInput input;
  input.Count = 2;
  support.SetInput(input);
  ASSERT_TRUE(support.Compute());
  ScheduleRow row1;
  ScheduleRow row2;
  std::string mark;
  int count = 0;
  ASSERT_TRUE(support.Result(row1, row2, mark, count));

  // A remark in row 8 lies outside fields 1 to 9, so the page still counts as free for a support.
  page.Row(8).Remarks = "Obs";  // only fields 1..9 count
  EXPECT_TRUE(commands.CanPutSparSupport());
  const SchedulePage before = page;
  commands.ActiveRow = 8;
  ASSERT_TRUE(commands.PutSparSupport(row1, row2, mark, count));
  EXPECT_EQ(page.Row(2).Type.view(), row1.Type.view());
  EXPECT_EQ(page.Row(3).Remarks.view(), row2.Remarks.view());
  ASSERT_TRUE(page.Row(2).Calculated);
  ASSERT_GT(page.Row(2).Weight, 0.0);
  const double total = (page.Row(2).Weight + page.Row(3).Weight) * count;
  AssembledHeading heading;
  ASSERT_TRUE(AssembledHeading::Read(page.Row(1), heading));
  EXPECT_EQ(heading.Mark, mark);
  EXPECT_EQ(heading.Type, ".SS");
  EXPECT_EQ(heading.Count, count);
  EXPECT_DOUBLE_EQ(page.Row(1).Weight, total / count);
  EXPECT_EQ(commands.ActiveRow, 8);
  EXPECT_TRUE(commands.Modified);
  ExpectOneUndo(before);

  // Now the page holds bars: a second support is refused.
  ASSERT_TRUE(commands.PutSparSupport(row1, row2, mark, count));
  EXPECT_FALSE(commands.CanPutSparSupport());
  EXPECT_EQ(messages.texts.back(), "Kan inte infoga sparstödsinfo på denna sida!");
  EXPECT_FALSE(commands.PutSparSupport(row1, row2, mark, count));
}

TEST_F(RowCommandsTest, BendRadiusFykFollowsTheGrade) {
  // Fyk is taken from the digits in the grade: "K600B-T" gives 600. A grade with no digits, such
  // as an empty one, gives 500.
  const std::vector<std::pair<std::string_view, int>> cases = {
      {"B500B", 500}, {"K700", 700}, {"Ss260S", 260}, {"K600B-T", 600}, {"", 500}};
  for (const auto& [grade, fyk] : cases) EXPECT_EQ(RowCommands::BendRadiusFyk(grade), fyk) << grade;
}

TEST_F(RowCommandsTest, BendRadiusNeedsGradeAndDiameter) {
  struct Case {
    const char* name;
    const char* grade;
    const char* dim;
    bool asks;
  };
  // Asking for a bend radius needs a grade that is not blank and a diameter that is not 0 or
  // empty; every refusal shows the same message.
  const std::vector<Case> cases = {
      {"both", "B500B", "12", true},
      {"no grade", " ", "12", false},
      {"diameter 0", "B500B", "0", false},
      {"no diameter", "B500B", "", false},
  };
  commands.ActiveRow = 2;
  for (const Case& c : cases) {
    messages.texts.clear();
    page.Row(2) = RowOf({{kFieldStlSort, c.grade}, {kFieldDim, c.dim}});
    EXPECT_EQ(commands.CanAskBendRadius(), c.asks) << c.name;
    EXPECT_EQ(messages.texts.empty(), c.asks) << c.name;
    if (!c.asks) {
      EXPECT_EQ(messages.texts.front(),
                "Åtminstone stålsort och dimension måste vara angiven på raden!");
    }
  }
}

// The calculator is preset from the active row's diameter and grade and from the page's concrete
// values, with an angle of 180 and standard values in use.
TEST_F(RowCommandsTest, BendRadiusPresetAndResult) {
  page.Row(2) = RowOf({{kFieldType, "B"}, {kFieldStlSort, "K700"}, {kFieldDim, "16"}});
  page.ConcreteFctk10 = 25;
  page.ConcreteCoverFactor10 = 30;
  commands.ActiveRow = 2;
  BendRadiusCalculator calculator;
  commands.PresetBendRadius(calculator);
  EXPECT_EQ(calculator.Diameter, 16);
  EXPECT_EQ(calculator.Fyk, 700);
  EXPECT_EQ(calculator.Fctk10, 25);
  EXPECT_EQ(calculator.CoverX10, 30);
  EXPECT_EQ(calculator.Angle, 180);
  EXPECT_TRUE(calculator.UseStandard);

  // A negative radius is refused and records no undo step. An accepted radius is written to R and
  // marks the radius check "Skriven".
  EXPECT_FALSE(commands.PutBendRadius(-1));
  EXPECT_FALSE(undo.CanUndo());
  ASSERT_TRUE(commands.PutBendRadius(160));
  EXPECT_EQ(page.Row(2).R.view(), "160");
  EXPECT_EQ(page.Row(2).RadiusControl, "Skriven");
  EXPECT_TRUE(undo.CanUndo());
}

// The whole working page is replaced by the interval page and computed again, which fills in row
// 3's cut length "530", all as one undo step.
TEST_F(RowCommandsTest, IntervalPageReplacesTheWorkingPage) {
  SchedulePage cut = page;
  cut.Row(3) = ShortLegBar();
  const SchedulePage before = page;
  commands.PutIntervalPage(cut);
  EXPECT_EQ(page.Row(3).Length.view(), "530");  // computed again
  EXPECT_TRUE(commands.Modified);
  ExpectOneUndo(before);
}

// A row from the bend list only goes into an empty row. A remark row is refused with a message and
// keeps its remark.
TEST_F(RowCommandsTest, BendListRowGoesIntoAnEmptyRowOnly) {
  const ScheduleRow chosen = ShortLegBar();
  page.Row(4) = RowOf({{kFieldRemarks, "x"}});
  page.Row(4).RowKind = kKindRemark;
  commands.ActiveRow = 4;
  EXPECT_FALSE(commands.PutBendListRow(chosen));
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Måste vara tom rad för infogning!"});
  EXPECT_EQ(page.Row(4).Remarks.view(), "x");

  commands.ActiveRow = 5;
  ASSERT_TRUE(commands.PutBendListRow(chosen));
  EXPECT_EQ(page.Row(5).Type.view(), "B");
  EXPECT_TRUE(commands.Modified);
  EXPECT_TRUE(undo.CanUndo());
}

}  // namespace
}  // namespace koltra
