// The schedule sheet on the recording canvas, on paper and in PDF: row values in
// their cells, free-text rows, the grouping lines, the summary block against the
// engine's figures, the title, the head values, company rows or logo, the PDF
// sheet's shift and font sizes; and the print run: page preparation, the chosen
// pages in order, cancelling between sheets, and the bend-list sheets.
#include "output/ScheduleSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../ScratchFolder.h"
#include "LayoutSheetFixture.h"
#include "SummaryTestRows.h"
#include "core/Encoding.h"
#include "core/FreeTextFields.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "core/TextPadding.h"
#include "document/PageHandler.h"
#include "output/BendList.h"
#include "output/RecordingCanvas.h"
#include "output/SchedulePrint.h"
#include "output/WeightSummary.h"

namespace koltra {
namespace {

using testing_rows::Bar;
using testing_rows::ClassifiedPage;
using testing_rows::MakeRow;
using testing_rows::Product;

// Page positions with the default top margin (16 mm).
constexpr int kRowsY = -260;
// Top of the summary and title blocks, 1200 units (twenty rows of 60) below kRowsY: -260 - 1200 =
// -1460.
constexpr int kSummaryY = -1460;
// Width of one table column in units; every x position below is a column number times 22, plus a
// shift for the PDF sheet.
constexpr int kColumn = 22;

// Row 1 starts at kRowsY and each further row lies 60 units lower; row 3, for example, gives -260
// - 120 = -380.
int RowTop(int row) {
  return kRowsY - 60 * (row - 1);
}

// A cell in units: x from Left to Right, y from Top down to Bottom.
struct Cell {
  // Y grows upwards, so a cell's Top is greater than its Bottom and the page runs into negative y.
  int Left, Right, Top, Bottom;
};

// The cell covers `columns` whole columns from firstColumn and `height` units down from `top`;
// Columns(2, 2, t, 60) gives x 44..88 and y t..t-60.
Cell Columns(int firstColumn, int columns, int top, int height) {
  return {firstColumn * kColumn, (firstColumn + columns) * kColumn, top, top - height};
}

// The recording canvas measures 6/10 of the font height per character.
int TextWidthOf(const RecordedCall& text) {
  // Counts characters, not bytes, so a multi-byte UTF-8 letter takes one character's width.
  int characters = 0;
  for (char c : text.Text) {
    // UTF-8 continuation bytes have the bit pattern 10xxxxxx; only lead bytes and ASCII bytes are
    // counted.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  }
  // Integer arithmetic truncates, e.g. "B500B" at height 38 gives 5 * 38 * 6 / 10 = 114, and "10"
  // gives 76 * 6 / 10 = 45.
  return characters * text.Font.Height * 6 / 10;
}

// True only when the whole text box fits: X1 is the left edge, Y1 the top edge, and the text
// reaches Font.Height below Y1.
bool Inside(const RecordedCall& text, const Cell& cell) {
  return text.X1 >= cell.Left && text.X1 + TextWidthOf(text) <= cell.Right && text.Y1 <= cell.Top &&
         text.Y1 - text.Font.Height >= cell.Bottom;
}

// The texts with something to read whose top-left corner lies in `area`, left to right.
std::vector<RecordedCall> TextsAnchoredIn(const RecordingCanvas& canvas, const Cell& area) {
  // Unlike Inside, only the anchor point is tested, so a text that runs past the area's right or
  // bottom edge is still found.
  std::vector<RecordedCall> found;
  for (const RecordedCall& text : canvas.CallsOf(RecordedKind::Text)) {
    // Left and top edges are inclusive and right and bottom edges exclusive, so bands that touch
    // never both claim the same text; blank texts are dropped, which is why empty cells do not
    // appear in the results.
    if (!Trim(text.Text).empty() && text.X1 >= area.Left && text.X1 < area.Right &&
        text.Y1 <= area.Top && text.Y1 > area.Bottom) {
      found.push_back(text);
    }
  }
  // The stable sort keeps drawing order among texts that start at the same x.
  std::stable_sort(found.begin(), found.end(),
                   [](const RecordedCall& a, const RecordedCall& b) { return a.X1 < b.X1; });
  return found;
}

// Reduces the recorded calls to their strings so whole rows can be compared with one EXPECT_EQ.
std::vector<std::string> TextsOf(const std::vector<RecordedCall>& calls) {
  std::vector<std::string> texts;
  for (const RecordedCall& call : calls) texts.push_back(call.Text);
  return texts;
}

// What differs between the paper sheet and the PDF sheet.
struct Profile {
  // Used as the SCOPED_TRACE label, so a failure names the sheet it came from.
  const char* Name;
  // Paper and PDF targets are both built from default PrintSettings, so only the target kind
  // differs between the two profiles.
  PrintTarget Target;
  int Shift;            // units the sheet lies further right
  int IndentedShift;    // units the head values and company rows lie further right
  int ValueFontHeight;  // rows, values, company rows
  int Margin;           // text margin in a cell
};

std::vector<Profile> Profiles() {
  // The PDF shift of 110 is five columns of 22 and its indented shift of 88 is four columns; paper
  // is the unshifted layout.
  return {{"paper", PrintTarget::Paper(PrintSettings()), 0, 0, 38, 4},
          {"pdf", PrintTarget::Pdf(PrintSettings()), 110, 88, 30, 10}};
}

// Row field widths in columns, fields 1..26, from column 4 on.
constexpr std::array<int, kRowFieldCount> kFieldColumns = {3, 6, 7, 3, 4, 5, 2, 5, 2, 5, 5, 5,  5,
                                                           5, 5, 5, 2, 5, 5, 3, 3, 3, 3, 3, 15, 2};

// Field cells start at column 4 and each field begins where the fields before it end; field 3
// starts at 4 + 3 + 6 = 13 and spans 7 columns, giving x 286..440 before the shift.
Cell FieldCell(int field, int row, int shift) {
  int column = 4;
  // Fields are numbered from 1, but the width table is indexed from 0.
  for (int no = 1; no < field; ++no) column += kFieldColumns[static_cast<std::size_t>(no - 1)];
  Cell cell = Columns(column, kFieldColumns[static_cast<std::size_t>(field - 1)], RowTop(row), 60);
  // The shift moves both edges, so the cell keeps its width on the PDF sheet.
  cell.Left += shift;
  cell.Right += shift;
  return cell;
}

// One canvas and one engine are shared by every Draw call in a test; Draw clears both, so each
// call records and sums a single sheet.
class ScheduleSheetDrawingTest : public ::testing::Test {
 protected:
  // One sheet of `page` for `target`, summed by the sheet engine; the product tag stays.
  void Draw(const SchedulePage& page, const PrintTarget& target, bool bendListTitle = false) {
    // Without clearing, the engine would keep the previous page's sums and the canvas would still
    // hold the previous sheet's calls.
    canvas.Clear();
    engine.Clear();
    engine.AddPage(page);
    ScheduleSheet form(target);
    // The canvas is attached first, then the page and engine are given, then the sheet is printed;
    // every drawing test here follows this order.
    form.SetupCanvas(0, 0, 0, 0, true, canvas);
    form.SetPage(page, engine, bendListTitle);
    form.PrintPage();
  }

  RecordingCanvas canvas;
  // Built with the same four flags as the engine the summary test creates for its expected
  // figures, so both walks produce the same groups.
  WeightSummary engine{true, true, true, false};
};

// --- rows ---

TEST_F(ScheduleSheetDrawingTest, RowValuesPrintInsideTheirOwnCells) {
  // Short values that fit their cells; the mark holds a "*", which must not end its cell.
  const std::array<std::string, kRowFieldCount> values = {
      "AB",   "1*2",  "B500B", "2",    "15",   "30",   "8",        "2350", "L",
      "1000", "1100", "1200",  "1300", "1400", "1500", "1600",     "M",    "250",
      "260",  "45",   "31",    "32",   "33",   "64",   "PLATTA 4", "B"};
  // Only row 3 is filled; the other rows print just their row numbers, which lie outside the band
  // checked below.
  SchedulePage page;
  for (int no = 1; no <= kRowFieldCount; ++no)
    SetRowField(page.Row(3), no, values[static_cast<std::size_t>(no - 1)]);

  for (const Profile& profile : Profiles()) {
    SCOPED_TRACE(profile.Name);
    Draw(page, profile.Target);
    const Cell band = {0, 3000, RowTop(3), RowTop(3) - 60};
    const std::vector<RecordedCall> texts = TextsAnchoredIn(canvas, band);
    // Twenty-six field texts plus the row number show that each field is printed as exactly one
    // non-blank text.
    ASSERT_EQ(texts.size(), static_cast<std::size_t>(kRowFieldCount + 1));  // and the row number
    EXPECT_EQ(texts.front().Text, "3");
    // The row number occupies columns 2 and 3, shifted like the rest; on the PDF sheet 110 / 22 =
    // 5, so it moves to columns 7 and 8.
    EXPECT_TRUE(Inside(texts.front(), Columns(2 + profile.Shift / kColumn, 2, RowTop(3), 60)))
        << "row number";
    for (int no = 1; no <= kRowFieldCount; ++no) {
      // Index 0 is the row number after the left-to-right sort, so field `no` sits at index `no`.
      const RecordedCall& text = texts[static_cast<std::size_t>(no)];
      EXPECT_EQ(text.Text, values[static_cast<std::size_t>(no - 1)]) << "field " << no;
      EXPECT_TRUE(Inside(text, FieldCell(no, 3, profile.Shift)))
          << "field " << no << " at " << text.X1;
      EXPECT_EQ(text.Font.Height, profile.ValueFontHeight) << "field " << no;
    }
  }
}

TEST_F(ScheduleSheetDrawingTest, TextRowsJoinTheMeasureColumnsIntoOneCell) {
  // The text is longer than any single measure field, so it can only appear whole if the sheet
  // joins the columns.
  const std::string freeText = "Kapas i lika delar enligt ritning";
  struct Case {
    std::int32_t kind;
    bool joined;
  };
  // Only the first three kinds are expected to join the columns; element info and bent bars print
  // each field in its own cell.
  const std::vector<Case> cases = {{kKindFreeText, true},
                                   {kKindStdProduct, true},
                                   {kKindElementHeading, true},
                                   {kKindElementInfo, false},
                                   {kKindBentBar, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SchedulePage page;
    ScheduleRow& row = page.Row(7);
    row.Litt = "7";
    row.NoGrps = "2";
    row.Remarks = "VAGG";
    // Spreads the text over the row's fields as the mask allows; the assert stops the case early
    // if the text cannot be placed.
    ASSERT_TRUE(SplitFreeText(row, freeText, FreeTextRowMask()));
    // The kind is set after the split, so every case carries identical field contents and differs
    // only in kind.
    row.RowKind = c.kind;
    Draw(page, PrintTarget::Paper(PrintSettings()));

    const Cell band = {0, 3000, RowTop(7), RowTop(7) - 60};
    const std::vector<std::string> texts = TextsOf(TextsAnchoredIn(canvas, band));
    const RecordedCall* joined = canvas.FindText(freeText);
    if (c.joined) {
      ASSERT_NE(joined, nullptr);
      // Left in the cell from a to R (columns 41..103), as one text.
      EXPECT_EQ(joined->X1, 41 * kColumn + 4);
      // Expected in order: the row number, Litt, NoGrps, the joined text, then the remarks.
      EXPECT_EQ(texts, (std::vector<std::string>{"7", "7", "2", freeText, "VAGG"}));
    } else {
      EXPECT_EQ(joined, nullptr);
      // Index 3 follows the row number, Litt and NoGrps, so it holds field a's share of the split
      // text.
      EXPECT_EQ(texts.at(3), "Kapas");  // a holds its own five characters
    }
    // The cells before a print as on any row.
    EXPECT_EQ(TextsOf(TextsAnchoredIn(canvas, FieldCell(kFieldLitt, 7, 0))),
              std::vector<std::string>{"7"});
  }
}

TEST_F(ScheduleSheetDrawingTest, ThickLinesGroupTheRowsByFour) {
  Draw(SchedulePage{}, PrintTarget::Paper(PrintSettings()));
  // All line calls are collected once and then filtered row by row.
  const std::vector<RecordedCall> lines = canvas.CallsOf(RecordedKind::Line);
  for (int row = 1; row <= kRowsPerPage; ++row) {
    bool fullThick = false;
    bool anyThick = false;
    for (const RecordedCall& line : lines) {
      // Only horizontal lines lying exactly on a row's top edge with pen width 4 count as thick.
      if (line.Y1 != RowTop(row) || line.Y2 != RowTop(row) || line.Pen.Width != 4) continue;
      anyThick = true;
      // A group line must cover the full table width, from column 4 to column 120 (x 88..2640).
      fullThick = fullThick || (line.X1 == 4 * kColumn && line.X2 == 120 * kColumn);
    }
    // Rows 1, 5, 9, and so on start a group of four.
    const bool groupStart = row % 4 == 1;
    // A missing line means the sheet's frame lines did not all fit the collector.
    EXPECT_EQ(fullThick, groupStart) << "row " << row;
    if (!groupStart) {
      // Between group starts, no thick line of any length may lie on the row's top edge.
      EXPECT_FALSE(anyThick) << "row " << row;
    }
  }
}

TEST_F(ScheduleSheetDrawingTest, ColumnHeadingsStandOverTheirColumns) {
  Draw(SchedulePage{}, PrintTarget::Paper(PrintSettings()));
  const std::vector<std::pair<std::string, int>> headings = {
      {"TYP", kFieldType},     {"NUMMER", kFieldLitt},
      {"GRP", kFieldNoGrps},   {"ST/GR", kFieldNoStpGrp},
      {"TOTALT", kFieldTotal}, {"a", kFieldA},
      {"b", kFieldB},          {"c", kFieldC},
      {"d", kFieldD},          {"e", kFieldE},
      {"f", kFieldF},          {"g", kFieldG},
      {"x", kFieldX},          {"y", kFieldY},
      {"v", kFieldV},          {"s", kFieldS},
      {"t", kFieldT},          {"u", kFieldU},
      {"R", kFieldR}};
  for (const auto& [heading, field] : headings) {
    // FindText presumably returns the first text with that exact string, so each heading must be
    // spelled exactly as printed.
    const RecordedCall* text = canvas.FindText(heading);
    ASSERT_NE(text, nullptr) << heading;
    const Cell column = FieldCell(field, 1, 0);
    // Headings must fit inside their field's column, within the 100 units above row 1's top edge.
    EXPECT_TRUE(Inside(*text, {column.Left, column.Right, kRowsY + 100, kRowsY})) << heading;
    EXPECT_EQ(text->Font.Height, 26) << heading;
  }
  // Split headings print their lines one under the other.
  const RecordedCall* upper = canvas.FindText("KLIPP");
  const RecordedCall* lower = canvas.FindText("LÄNGD");
  ASSERT_NE(upper, nullptr);
  ASSERT_NE(lower, nullptr);
  // The second line of a split heading sits one font height (26) below the first.
  EXPECT_EQ(lower->Y1, upper->Y1 - 26);
  // The change column and the summary label read upwards.
  for (const char* upwards : {"ÄNDR.", "SAMMANDRAG"}) {
    const RecordedCall* text = canvas.FindText(upwards);
    ASSERT_NE(text, nullptr) << upwards;
    // The absolute value accepts either sign of the rotation angle.
    EXPECT_EQ(std::abs(text->Font.Angle), 900) << upwards;
  }
}

TEST_F(ScheduleSheetDrawingTest, EmptyFormPrintsTheSameFramesAndNoValues) {
  // A page with values, an object row and a schedule number, drawn once to record its frame lines.
  SchedulePage page = ClassifiedPage({Bar("B", "B500B", "10", "4", 2.5)});
  page.FortNo = "X-12";
  page.ObjectRow1 = "Hus A";
  Draw(page, PrintTarget::Paper(PrintSettings()));
  const std::vector<RecordedCall> framesWithData = canvas.CallsOf(RecordedKind::Line);

  canvas.Clear();
  // A new sheet that is never given a page, so it prints only the bare form.
  ScheduleSheet form(PrintTarget::Paper(PrintSettings()));
  form.SetupCanvas(0, 0, 0, 0, true, canvas);
  form.PrintPage();
  const std::vector<RecordedCall> frames = canvas.CallsOf(RecordedKind::Line);
  // The same number of lines, compared one by one in drawing order, shows that page data neither
  // adds frame lines nor moves them.
  ASSERT_EQ(frames.size(), framesWithData.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(std::tie(frames[i].X1, frames[i].Y1, frames[i].X2, frames[i].Y2, frames[i].Pen.Width),
              std::tie(framesWithData[i].X1, framesWithData[i].Y1, framesWithData[i].X2,
                       framesWithData[i].Y2, framesWithData[i].Pen.Width));
  }
  // None of the filled page's values may appear on the empty form.
  for (const RecordedCall& text : canvas.CallsOf(RecordedKind::Text)) {
    EXPECT_NE(text.Text, "&S");
    EXPECT_NE(text.Text, "X-12");
    EXPECT_NE(text.Text, "Hus A");
  }
  // Row numbers and the title are part of the form.
  EXPECT_EQ(TextsOf(TextsAnchoredIn(canvas, {0, 3000, RowTop(20), RowTop(20) - 60})),
            std::vector<std::string>{"20"});
  EXPECT_NE(canvas.FindText("ARMERINGSFÖRTECKNING"), nullptr);
}

// --- summary ---

TEST_F(ScheduleSheetDrawingTest, SummaryShowsTheFirstFiveGroupsAsTheEngineSumsThem) {
  // Six grade/diameter pairs of bars plus one standard product; the second set has two pairs.
  const std::vector<ScheduleRow> sixGroups = {
      Bar("", "B500B", "8", "10", 0.395),     Bar("B", "B500B", "10", "6", 1.234),
      Bar("", "B500B", "12", "3", 2.664),     Bar("B", "K500C-T", "10", "8", 0.617),
      Bar("", "K500C-T", "16", "2", 9.47),    Bar("", "K500C-T", "20", "5", 14.8),
      Product("PLATTA", "S12", "X", "4", 3.6)};
  const std::vector<ScheduleRow> twoGroups = {Bar("", "B500B", "8", "10", 0.395),
                                              Bar("B", "K500C-T", "16", "2", 3.16)};
  for (const auto& rows : {sixGroups, twoGroups}) {
    // The row count (7 or 2) labels the trace.
    SCOPED_TRACE(rows.size());
    const SchedulePage page = ClassifiedPage(rows);
    for (const Profile& profile : Profiles()) {
      SCOPED_TRACE(profile.Name);
      Draw(page, profile.Target);

      // The engine's own walk gives the rows the block must show.
      WeightSummary sums(true, true, true, false);
      sums.AddPage(page);
      std::vector<std::vector<std::string>> expected;
      WeightSumRecord rec;
      // FirstGroup and NextGroup step through the groups, and CurGrade and CurDim are read after
      // each step to name the group.
      for (bool more = sums.FirstGroup(rec); more; more = sums.NextGroup(rec)) {
        const std::string grade = sums.CurGrade, dim = sums.CurDim;
        expected.push_back(
            {grade, dim, sums.SumText(kSumLength, grade, dim), sums.SumText(kSumWeight, grade, dim),
             sums.SumText(kSumCutWeight, grade, dim), sums.SumText(kSumBentWeight, grade, dim)});
      }
      // Seven rows means the six-group set, whose bars form six groups; the product adds no group.
      ASSERT_EQ(expected.size(), rows.size() == 7 ? 6u : 2u);

      // Cells of a summary row: grade (left), diameter and the four figures (right).
      const std::vector<std::pair<int, int>> cells = {{7, 7},  {14, 2}, {16, 6},
                                                      {22, 6}, {28, 6}, {34, 6}};
      // The block has five group rows, so the sixth group of the larger set is never shown.
      for (int k = 1; k <= 5; ++k) {
        // Summary rows are 70 units tall below kSummaryY; row 1 spans -1530..-1600.
        const int top = kSummaryY - 70 * k;
        const std::vector<RecordedCall> texts = TextsAnchoredIn(
            canvas, {profile.Shift + 7 * kColumn, profile.Shift + 40 * kColumn, top, top - 70});
        // Rows beyond the group count must stay empty.
        if (k > static_cast<int>(expected.size())) {
          EXPECT_TRUE(texts.empty()) << "row " << k;
          continue;
        }
        ASSERT_EQ(TextsOf(texts), expected[static_cast<std::size_t>(k - 1)]) << "row " << k;
        for (std::size_t i = 0; i < texts.size(); ++i) {
          // The left edges come from the column table, shifted like the rest of the sheet.
          const int left = cells[i].first * kColumn + profile.Shift;
          const int right = left + cells[i].second * kColumn;
          // The grade is left-aligned after the margin and the other cells are right-aligned; on
          // paper a "10" at height 38 is 45 wide, so in columns 14..16 (right edge 352) it starts
          // at 352 - 4 - 45 = 303.
          const int x =
              i == 0 ? left + profile.Margin : right - profile.Margin - TextWidthOf(texts[i]);
          EXPECT_EQ(texts[i].X1, x) << "row " << k << " cell " << i;
          // Texts are centred vertically in the 70-unit row: at height 38 the top sits (38 - 70) /
          // 2 = -16 below the row's top.
          EXPECT_EQ(texts[i].Y1, top + (texts[i].Font.Height - 70) / 2)
              << "row " << k << " cell " << i;
        }
      }
      // Below the rows: standard products and the page total, every group included.
      const int top = kSummaryY - 420;
      // The totals line is six rows down, at -1460 - 420 = -1880, in columns 22..40: the products
      // figure, then the page weight.
      const std::vector<RecordedCall> totals = TextsAnchoredIn(
          canvas, {profile.Shift + 22 * kColumn, profile.Shift + 40 * kColumn, top, top - 70});
      // The totals are taken from the engine over all groups, including the sixth, which the rows
      // above omit.
      EXPECT_EQ(TextsOf(totals), (std::vector<std::string>{sums.SumText(kSumProducts, "", ""),
                                                           sums.SumText(kSumPageWeight, "", "")}));
    }
  }
}

// --- title block ---

TEST_F(ScheduleSheetDrawingTest, TitleNamesTheSheet) {
  struct Case {
    bool bendList;
    const char* shown;
    const char* absent;
  };
  // Each title is checked both present and with the other title absent, on both profiles.
  for (const Case& c : {Case{false, "ARMERINGSFÖRTECKNING", "BOCKNINGSLISTA"},
                        Case{true, "BOCKNINGSLISTA", "ARMERINGSFÖRTECKNING"}}) {
    for (const Profile& profile : Profiles()) {
      SCOPED_TRACE(std::string(c.shown) + " " + profile.Name);
      // The bend-list flag is the only difference between the two titles.
      Draw(SchedulePage{}, profile.Target, c.bendList);
      EXPECT_EQ(canvas.FindText(c.absent), nullptr);
      const RecordedCall* title = canvas.FindText(c.shown);
      ASSERT_NE(title, nullptr);
      // Centred in the top 14 mm of the box from column 45 to the table's right edge.
      Cell box = Columns(45, 75, kSummaryY, 140);
      // The box moves right with the sheet's shift.
      box.Left += profile.Shift;
      box.Right += profile.Shift;
      EXPECT_TRUE(Inside(*title, box));
      // Centred: on paper the box is 990..2640 (1650 wide) and the 20-character title at height 65
      // is 780 wide, so x = 990 + 435 = 1425.
      EXPECT_EQ(title->X1, box.Left + (box.Right - box.Left - TextWidthOf(*title)) / 2);
      // The shift tells the profiles apart: paper titles are 65 high and PDF titles 56.
      EXPECT_EQ(title->Font.Height, profile.Shift == 0 ? 65 : 56);
    }
  }
}

TEST_F(ScheduleSheetDrawingTest, HeadValuesSitInTheBottomLeftOfTheirCells) {
  SchedulePage page;
  struct Case {
    // Each case sets exactly one of the two pointers: wide for the 40-character fields, narrow for
    // the 15-character ones.
    FixedText<40>* wide;
    FixedText<15>* narrow;
    // The values are stored in the page's Windows-1252 encoding.
    std::string value;  // Windows-1252
    int column;         // on paper
    int line;           // 1..5, 7 mm each below the title's 14 mm
  };
  const std::vector<Case> cases = {{&page.ObjectRow1, nullptr, "Kv Eken", 71, 1},
                                   {nullptr, &page.Date, "24-05-01", 101, 1},
                                   {nullptr, &page.DateRev, "24-06-02", 111, 1},
                                   {&page.ObjectRow2, nullptr, "Hus B", 71, 2},
                                   {nullptr, &page.ProjectNo, "4711", 101, 2},
                                   {&page.ObjectRow3, nullptr, "Plan 2", 71, 3},
                                   {nullptr, &page.Colour1, "Gr\xF6n", 101, 3},
                                   {&page.ObjectRow4, nullptr, "Bj\xE4lklag", 71, 4},
                                   {nullptr, &page.Colour2, "Bl\xE5", 101, 4},
                                   {nullptr, &page.DesignedBy, "AB", 46, 5},
                                   {nullptr, &page.CheckedBy, "CD", 59, 5},
                                   {nullptr, &page.Drawing, "K-101", 71, 5},
                                   {nullptr, &page.TypePage, "T3", 91, 5},
                                   {nullptr, &page.FortNo, "A-12", 101, 5},
                                   {nullptr, &page.PageRevision, "C", 116, 5}};
  // The page is filled once and then drawn for both profiles.
  for (const Case& c : cases) {
    if (c.wide != nullptr) *c.wide = c.value;
    if (c.narrow != nullptr) *c.narrow = c.value;
  }
  for (const Profile& profile : Profiles()) {
    SCOPED_TRACE(profile.Name);
    Draw(page, profile.Target);
    for (const Case& c : cases) {
      // The canvas records UTF-8, so the stored value is converted before it is searched for.
      const std::string shown = Cp1252ToUtf8(c.value);
      const RecordedCall* text = canvas.FindText(shown);
      ASSERT_NE(text, nullptr) << shown;
      const int top = kSummaryY - 70 - 70 * c.line;
      // X1 is the column's left edge plus the indented shift and the margin; on PDF, column 71
      // gives 1562 + 88 + 10 = 1660.
      EXPECT_EQ(text->X1, c.column * kColumn + profile.IndentedShift + profile.Margin) << shown;
      EXPECT_EQ(text->Y1, top + profile.ValueFontHeight + profile.Margin - 70) << shown;
      EXPECT_EQ(text->Font.Height, profile.ValueFontHeight) << shown;
    }
  }
}

// A 2 × 1 pixel, 24-bit Windows bitmap.
std::string TinyBitmap() {
  std::string bytes;
  // Appends `value` as `size` bytes, lowest byte first.
  auto put = [&bytes](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  bytes += "BM";
  put(54 + 8, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(2, 4);
  put(1, 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(8, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  put(0x0000FF, 3);
  put(0x00FF00, 3);
  put(0, 2);
  return bytes;
}

TEST_F(ScheduleSheetDrawingTest, CompanyRowsOrTheLogo) {
  // Files are written to a scratch folder so the logo paths exist only for this test.
  const test::ScratchFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  // Write returns the path of the file it wrote, which is then used as the logo setting.
  const std::string validLogo = folder.Write("logo.bmp", TinyBitmap());
  const std::string brokenLogo = folder.Write("broken.bmp", "not a picture");

  SchedulePage page;
  page.HeadText1 = "Bygg AB";
  page.HeadText2 = "Storgatan 1";
  page.HeadText3 = "123 45 Ume\xE5";
  page.HeadText4 = "090-12345";
  struct Case {
    const char* name;
    std::string logo;
    bool drawn;
  };
  // Only a readable picture is drawn; an empty name, an absent file or an unreadable file all fall
  // back to the company rows.
  const std::vector<Case> cases = {{"no logo", "", false},
                                   {"missing file", folder.PathOf("missing.bmp"), false},
                                   {"logo", validLogo, true},
                                   {"unreadable file", brokenLogo, false}};
  for (const Case& c : cases) {
    for (const bool pdf : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (pdf ? " pdf" : " paper"));
      SettingValues settings = PrintSettings();
      // Only the logo setting changes between cases; the page's company rows stay the same.
      settings.KLogoFileName = c.logo;
      Draw(page, pdf ? PrintTarget::Pdf(settings) : PrintTarget::Paper(settings));
      const std::vector<RecordedCall> bitmaps = canvas.CallsOf(RecordedKind::Bitmap);
      const RecordedCall* street = canvas.FindText("Storgatan 1");
      if (c.drawn) {
        ASSERT_EQ(bitmaps.size(), 1u);
        // The PDF position lies 110 units further right than the paper one (1105 against 995),
        // matching the sheet shift.
        EXPECT_EQ(std::make_tuple(bitmaps[0].X1, bitmaps[0].Y1, bitmaps[0].X2, bitmaps[0].Y2),
                  std::make_tuple(pdf ? 1105 : 995, kSummaryY - 145, 540, 270));
        // When the logo is drawn, no company row is printed.
        EXPECT_EQ(street, nullptr);
        EXPECT_EQ(canvas.FindText("Bygg AB"), nullptr);
      } else {
        EXPECT_TRUE(bitmaps.empty());
        ASSERT_NE(street, nullptr);
        // The company rows use the indented shift: on PDF 50 * 22 + 10 = 1110, on paper 46 * 22 +
        // 4 = 1016.
        EXPECT_EQ(street->X1, pdf ? 50 * kColumn + 10 : 46 * kColumn + 4);
        const int lineTop = kSummaryY - 210;
        // The street is the second company row, at -1670; its bottom sits one margin above the
        // cell bottom, e.g. on PDF -1670 + 40 - 70 = -1700.
        EXPECT_EQ(street->Y1, lineTop + (pdf ? 30 + 10 : 38 + 4) - 70);
        // The remaining rows appear as UTF-8 on the canvas.
        for (const char* other : {"Bygg AB", "123 45 Umeå", "090-12345"}) {
          EXPECT_NE(canvas.FindText(other), nullptr) << other;
        }
      }
    }
  }
}

// --- the PDF sheet ---

TEST_F(ScheduleSheetDrawingTest, PdfSheetLiesElevenMillimetresRightWithItsOwnFontSizes) {
  SchedulePage page = ClassifiedPage({Bar("B", "B500B", "10", "4", 2.5)});
  page.FortNo = "7";
  Draw(page, PrintTarget::Paper(PrintSettings()));
  // The paper recording is copied before the canvas is cleared and reused for the PDF sheet.
  const RecordingCanvas paper = canvas;
  Draw(page, PrintTarget::Pdf(PrintSettings()));

  // Every frame line, in the same order, 110 units further right.
  const std::vector<RecordedCall> paperLines = paper.CallsOf(RecordedKind::Line);
  const std::vector<RecordedCall> pdfLines = canvas.CallsOf(RecordedKind::Line);
  ASSERT_EQ(pdfLines.size(), paperLines.size());
  ASSERT_FALSE(pdfLines.empty());
  for (std::size_t i = 0; i < pdfLines.size(); ++i) {
    const RecordedCall& p = paperLines[i];
    const RecordedCall& q = pdfLines[i];
    // Same order, same y and pen width, with only x moved 110 units.
    EXPECT_EQ(std::make_tuple(q.X1, q.Y1, q.X2, q.Y2, q.Pen.Width),
              std::make_tuple(p.X1 + 110, p.Y1, p.X2 + 110, p.Y2, p.Pen.Width))
        << "line " << i;
  }

  struct FontCase {
    const char* text;
    int paperHeight;
    int pdfHeight;
  };
  // The PDF writer's sizes 8, 12, 7, 20 and 22 are hundredths of an inch.
  const std::vector<FontCase> fonts = {{"Koltra30", 30, 20},
                                       {"TYP", 26, 20},
                                       {"B500B", 38, 30},
                                       {"PROJEKT", 20, 18},
                                       {"STÅLSORT", 20, 18},
                                       {"SAMMANDRAG", 60, 51},
                                       {"ARMERINGSFÖRTECKNING", 65, 56}};
  for (const FontCase& f : fonts) {
    const RecordedCall* onPaper = paper.FindText(f.text);
    const RecordedCall* inPdf = canvas.FindText(f.text);
    ASSERT_NE(onPaper, nullptr) << f.text;
    ASSERT_NE(inPdf, nullptr) << f.text;
    EXPECT_EQ(onPaper->Font.Height, f.paperHeight) << f.text;
    EXPECT_EQ(inPdf->Font.Height, f.pdfHeight) << f.text;
  }

  // The relative sizes scale the fonts, never the cells.
  Draw(page, PrintTarget::Pdf(PrintSettings(1.0, 1.5)));
  EXPECT_EQ(canvas.FindText("B500B")->Font.Height, 46);  // 18 × 2.54
  // Scaling the fonts leaves the number of frame lines unchanged.
  EXPECT_EQ(canvas.CallsOf(RecordedKind::Line).size(), pdfLines.size());
  Draw(page, PrintTarget::Paper(PrintSettings(0.9)));
  // A paper factor of 0.9 turns the value font height of 38 into 34.
  EXPECT_EQ(canvas.FindText("B500B")->Font.Height, 34);
}

TEST_F(ScheduleSheetDrawingTest, TopMarginMovesTheWholeSheet) {
  Draw(SchedulePage{}, PrintTarget::Paper(PrintSettings()));
  const std::vector<RecordedCall> usual = canvas.CallsOf(RecordedKind::Line);
  SettingValues settings = PrintSettings();
  // This setting lowers every frame line by 100 units; x positions stay the same.
  settings.PrintTopMargin = -260;
  Draw(SchedulePage{}, PrintTarget::Paper(settings));
  const std::vector<RecordedCall> lowered = canvas.CallsOf(RecordedKind::Line);
  ASSERT_EQ(lowered.size(), usual.size());
  int lowest = 0;
  for (std::size_t i = 0; i < lowered.size(); ++i) {
    EXPECT_EQ(std::make_tuple(lowered[i].X1, lowered[i].Y1, lowered[i].X2, lowered[i].Y2),
              std::make_tuple(usual[i].X1, usual[i].Y1 - 100, usual[i].X2, usual[i].Y2 - 100))
        << "line " << i;
    // Tracks the lowest y reached by any line on the lowered sheet.
    lowest = std::min({lowest, lowered[i].Y1, lowered[i].Y2});
  }
  EXPECT_EQ(lowest, -2050);  // the summary and title blocks end 205 mm below the top
}

// --- the print run ---

// Remembers the sheets started and stops the run after `cancelAfter` of them.
class StoppingProgress : public PrintProgress {
 public:
  explicit StoppingProgress(int cancelAfter) : cancelAfter_(cancelAfter) {}
  // Records each sheet's number and the total announced, in call order.
  void SheetStarting(int sheet, int sheetCount) override {
    started.emplace_back(sheet, sheetCount);
  }
  bool CancelRequested() override {
    // Cancels once the number of started sheets reaches cancelAfter, so with 3 the third sheet is
    // still printed; 0 never cancels.
    return cancelAfter_ > 0 && static_cast<int>(started.size()) >= cancelAfter_;
  }
  std::vector<std::pair<int, int>> started;

 private:
  int cancelAfter_;
};

// The schedule numbers printed, sheet by sheet: texts starting "F-".
std::vector<std::string> PrintedFortNos(const RecordingCanvas& canvas) {
  std::vector<std::string> numbers;
  // Calls() keeps drawing order, so the numbers come out sheet by sheet.
  for (const RecordedCall& call : canvas.Calls()) {
    // rfind at position 0 tests the prefix only.
    if (call.Kind == RecordedKind::Text && call.Text.rfind("F-", 0) == 0)
      numbers.push_back(call.Text);
  }
  return numbers;
}

class SchedulePrintTest : public ::testing::Test {
 protected:
  // Ten pages numbered with two digits, F-01 to F-10, so PrintedFortNos finds exactly one number
  // per sheet.
  void SetUp() override {
    for (int i = 1; i <= 10; ++i) {
      SchedulePage page;
      page.FortNo = (i < 10 ? "F-0" : "F-") + std::to_string(i);
      ASSERT_TRUE(pages.AddPage(page, false, false));
    }
  }
  PageHandler pages;
  RecordingCanvas canvas;
};

TEST_F(SchedulePrintTest, PrintsTheChosenPagesInOrderAndStopsWhenCancelled) {
  std::vector<int> all;
  for (int i = 1; i <= 10; ++i) all.push_back(i);
  std::vector<std::string> allNumbers;
  // Built to match the numbers SetUp stored, in page order.
  for (int i = 1; i <= 10; ++i) allNumbers.push_back(i < 10 ? "F-0" + std::to_string(i) : "F-10");
  struct Case {
    const char* name;
    std::vector<int> positions;
    int cancelAfter;
    bool result;
    std::vector<std::string> printed;
    int sheetCount;  // as the progress is told
  };
  const std::vector<Case> cases = {
      {"every page", all, 0, true, allNumbers, 10},
      {"cancelled during sheet 3 of 10", all, 3, false, {"F-01", "F-02", "F-03"}, 10},
      {"chosen order, unknown pages skipped", {3, 99, 1, 0}, 0, true, {"F-03", "F-01"}, 2},
      {"nothing chosen", {}, 0, false, {}, 0},
      {"no such page", {11}, 0, false, {}, 0},
  };
  // The same ten pages serve every case; only the canvas and the progress are renewed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas.Clear();
    StoppingProgress progress(c.cancelAfter);
    // Returns false both when cancelled and when no sheet could be printed.
    EXPECT_EQ(PrintSchedulePages(pages, c.positions, canvas, PrintTarget::Paper(PrintSettings()),
                                 &progress),
              c.result);
    EXPECT_EQ(PrintedFortNos(canvas), c.printed);
    const std::size_t sheets = c.printed.size();
    // A new page starts only between sheets, so n sheets give n - 1 page breaks.
    EXPECT_EQ(canvas.CallsOf(RecordedKind::NewPage).size(), sheets > 0 ? sheets - 1 : 0);
    ASSERT_EQ(progress.started.size(), sheets);
    for (std::size_t i = 0; i < sheets; ++i) {
      // Sheets are numbered from 1 in print order, and the total counts only the pages that exist:
      // 2 for {3, 99, 1, 0}.
      EXPECT_EQ(progress.started[i].first, static_cast<int>(i) + 1);
      EXPECT_EQ(progress.started[i].second, c.sheetCount);
    }
    if (sheets == 0) {
      // With nothing to print, not even a page is prepared on the canvas.
      EXPECT_TRUE(canvas.Calls().empty());
    }
  }
}

TEST_F(SchedulePrintTest, PreparedPageIsCheckedWithoutChangingWhatWasTyped) {
  SchedulePage page;
  page.FortNo = "P-1";
  page.HeadText1 = "old company";
  // Every row built by the lambda shares Litt, grade, diameter, total and R; the extras add or
  // override fields.
  auto bar12 = [](std::initializer_list<std::pair<int, std::string_view>> extra) {
    ScheduleRow row = MakeRow({{kFieldLitt, "1"},
                               {kFieldStlSort, "K500C-T"},
                               {kFieldDim, "12"},
                               {kFieldTotal, "4"},
                               {kFieldR, "24"}});
    for (const auto& [no, text] : extra) SetRowField(row, no, text);
    return row;
  };
  // A bent bar lacking its b, stored as if valid; a valid one with a wrong typed
  // length; length goods without a code.
  page.Row(1) = bar12({{kFieldType, "B"}, {kFieldA, "1000"}, {kFieldLength, "999"}});
  // The row is stored marked as calculated with a weight of 3.0, although its b is missing.
  page.Row(1).Weight = 3.0;
  page.Row(2) =
      bar12({{kFieldType, "B"}, {kFieldA, "1000"}, {kFieldB, "500"}, {kFieldLength, "1"}});
  page.Row(2).Weight = 1.5;
  page.Row(3) =
      MakeRow({{kFieldStlSort, "K500C-T"}, {kFieldDim, "12"}, {kFieldLength, "12m"}}, 10.656);
  ASSERT_TRUE(pages.AddPage(page, false, false));
  int position = 0;
  // Finds the stored page's position by its schedule number.
  ASSERT_TRUE(pages.FindPage("P-1", position, true));

  SettingValues settings;
  settings.SourceData.CompName = "Byggföretaget i Norrland med ett långt namn AB";
  settings.SourceData.CompStreet = "Storgatan 1";
  settings.SourceData.CompBox = "Box 9";
  settings.SourceData.CompPostName = "901 01 Umeå";
  settings.SourceData.CompTel = "090-12345";
  SchedulePage prepared;
  // The page is prepared from the document's copy, with the company rows taken from the settings.
  ASSERT_TRUE(PrepareSchedulePage(pages, position, settings, prepared));

  // Row 1 fails the check, so it is no longer marked as calculated, and its typed length stays as
  // entered.
  EXPECT_FALSE(prepared.Row(1).Calculated);
  EXPECT_EQ(prepared.Row(1).Length.view(), "999");
  // Row 2 passes; its typed length and stored weight are kept unchanged.
  EXPECT_TRUE(prepared.Row(2).Calculated);
  EXPECT_EQ(prepared.Row(2).Length.view(), "1");
  EXPECT_EQ(prepared.Row(2).Weight, 1.5);
  // The row without a code is classified as length goods and given the type "FL".
  EXPECT_EQ(prepared.Row(3).RowKind, kKindLengthGoods);
  EXPECT_EQ(prepared.Row(3).Type.view(), "FL");
  // The company rows, in Windows-1252 and cut to 40 characters.
  EXPECT_EQ(prepared.HeadText1.view(), "Byggf\xF6retaget i Norrland med ett l\xE5ngt n");
  EXPECT_EQ(prepared.HeadText2.view(), "Storgatan 1");
  EXPECT_EQ(prepared.HeadText3.view(), "901 01 Ume\xE5");
  EXPECT_EQ(prepared.HeadText4.view(), "090-12345");
  // The document keeps its page.
  const SchedulePage& stored = pages.PageAt(position);
  // Preparation works on a copy: the stored page keeps its old company row, its flag and its
  // weight.
  EXPECT_EQ(stored.HeadText1.view(), "old company");
  EXPECT_TRUE(stored.Row(1).Calculated);
  EXPECT_EQ(stored.Row(1).Weight, 3.0);

  // Positions 0 and one past the last page are both rejected.
  for (int outside : {0, pages.PageCount() + 1}) {
    EXPECT_FALSE(PrepareSchedulePage(pages, outside, settings, prepared)) << outside;
  }
}

TEST_F(SchedulePrintTest, PrintedSheetSumsOnlyRowsThatPassTheCheck) {
  SchedulePage page;
  page.FortNo = "S-1";
  // A bent bar without its b, which fails the check and is left out of the sums.
  page.Row(1) = MakeRow({{kFieldType, "B"},
                         {kFieldLitt, "1"},
                         {kFieldStlSort, "K500C-T"},
                         {kFieldDim, "12"},
                         {kFieldTotal, "4"},
                         {kFieldR, "24"},
                         {kFieldA, "1000"}},
                        3.0);
  page.Row(2) =
      MakeRow({{kFieldStlSort, "K500C-T"}, {kFieldDim, "12"}, {kFieldLength, "12m"}}, 10.656);
  ASSERT_TRUE(pages.AddPage(page, false, false));
  int position = 0;
  ASSERT_TRUE(pages.FindPage("S-1", position, true));
  // No progress object is passed; the run prints the single page.
  ASSERT_TRUE(PrintSchedulePages(pages, {position}, canvas, PrintTarget::Paper(PrintSettings())));
  // Only the 12 m of length goods: 12 m, 11 kg, neither cut nor bent.
  const int top = kSummaryY - 70;
  // Only the length goods row is summed: its weight of 10.656 is shown as 11, with zero cut and
  // zero bent.
  EXPECT_EQ(TextsOf(TextsAnchoredIn(canvas, {7 * kColumn, 40 * kColumn, top, top - 70})),
            (std::vector<std::string>{"K500C-T", "12", "12", "11", "0", "0"}));
}

TEST_F(SchedulePrintTest, BendListSheetsCarryTheirTitleHeadAndNoSums) {
  SchedulePage source;
  source.FortNo = "F-01";
  // Every row on the page is filled, so the second source page's extra entry starts a second
  // sheet.
  for (int i = 1; i <= kRowsPerPage; ++i) {
    ScheduleRow& row = source.Row(i);
    row = MakeRow({{kFieldType, "B"},
                   {kFieldStlSort, "B500B"},
                   {kFieldTotal, "4"},
                   {kFieldDim, "12"},
                   {kFieldLength, "500"},
                   {kFieldA, "300"},
                   {kFieldB, "200"}},
                  1.0);
    row.Litt = std::to_string(i);
    row.RowKind = kKindBentBar;
  }
  BendListHandler list;
  list.AddPage(source);
  source.Row(1).Litt = "21";
  // The source page is added again with a changed Litt; the assert checks that this gives two
  // sheets.
  list.AddPage(source);  // one more entry: two sheets
  ASSERT_EQ(list.PageCount(), 2);

  StoppingProgress progress(0);
  ASSERT_TRUE(PrintBendListPages(list, "Hus Ö", "2024-05-01", canvas,
                                 PrintTarget::Pdf(PrintSettings()), &progress));
  // Two sheets need one page break.
  EXPECT_EQ(canvas.CallsOf(RecordedKind::NewPage).size(), 1u);
  EXPECT_EQ(progress.started, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
  int titles = 0, objects = 0;
  for (const RecordedCall& text : canvas.CallsOf(RecordedKind::Text)) {
    // Each comparison adds 1 when it matches, counting occurrences over both sheets.
    titles += text.Text == "BOCKNINGSLISTA";
    objects += text.Text == "Hus Ö";
    EXPECT_NE(text.Text, "ARMERINGSFÖRTECKNING");
  }
  EXPECT_EQ(titles, 2);
  EXPECT_EQ(objects, 2);
  // The sheets carry their own numbers, BL-01 and BL-02, rather than the source page's F-01.
  EXPECT_NE(canvas.FindText("BL-01"), nullptr);
  EXPECT_NE(canvas.FindText("BL-02"), nullptr);
  EXPECT_NE(canvas.FindText("2024-05-01"), nullptr);
  // No quantities in the rows, no groups in the summary.
  for (int k = 1; k <= 5; ++k) {
    // The PDF shift of 110 is added to the summary's column range.
    const int top = kSummaryY - 70 * k;
    EXPECT_TRUE(
        TextsAnchoredIn(canvas, {110 + 7 * kColumn, 110 + 40 * kColumn, top, top - 70}).empty())
        << k;
  }
  // (A right-aligned diameter may reach into the Total cell; no count stands there.)
  for (const RecordedCall& text : TextsAnchoredIn(canvas, FieldCell(kFieldTotal, 1, 110))) {
    // The Total cell must never show the row count of 4.
    EXPECT_NE(text.Text, "4");
  }

  canvas.Clear();
  // An empty bend list prints nothing and returns false.
  EXPECT_FALSE(
      PrintBendListPages(BendListHandler{}, "", "", canvas, PrintTarget::Paper(PrintSettings())));
  EXPECT_TRUE(canvas.Calls().empty());
}

}  // namespace
}  // namespace koltra
