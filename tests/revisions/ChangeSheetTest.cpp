// The change sheet drawn on the recording canvas from generated documents changed in
// known ways: the changed rows old above new with the changed fields marked, added,
// removed and moved rows, the kg per grade and diameter against the comparison's, the
// pages added and removed, the schedule sheet's head, and the cutting into sheets that
// keeps a row's two lines together and loses nothing.
#include "revisions/ChangeSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../GeneratedDocument.h"
#include "core/NumberReading.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "core/TextPadding.h"
#include "document/PageHandler.h"
#include "output/RecordingCanvas.h"
#include "output/SchedulePrint.h"
#include "output/ScheduleSheet.h"
#include "output/WeightSummary.h"
#include "revisions/DocumentComparison.h"

namespace koltra {
namespace {

// The number of pages generated into each version.
constexpr int kPages = 12;
// Body texts lie above this y and title-block texts at or below it; LineAt and the head test split
// on it.
constexpr int kSummaryY = -1460;
// The x from which a text counts as part of the title block.
constexpr int kTitleBlockLeft = 45 * 22;

// A paper target with PrintCurrentDate off.
PrintTarget PaperTarget() {
  SettingValues settings;
  settings.PrintCurrentDate = false;
  return PrintTarget::Paper(settings);
}

// The texts of each sheet drawn, in drawing order.
std::vector<std::vector<RecordedCall>> SheetTexts(const RecordingCanvas& canvas) {
  // Starts with one sheet, and each NewPage call opens the next, so n calls give n + 1 sheets;
  // Draw asserts that this matches the sheets made. Texts that are blank after trimming are
  // dropped.
  std::vector<std::vector<RecordedCall>> sheets(1);
  for (const RecordedCall& call : canvas.Calls()) {
    if (call.Kind == RecordedKind::NewPage) sheets.emplace_back();
    if (call.Kind == RecordedKind::Text && !TrimView(call.Text).empty())
      sheets.back().push_back(call);
  }
  return sheets;
}

int CountText(const std::vector<std::vector<RecordedCall>>& sheets, std::string_view text) {
  int count = 0;
  for (const auto& sheet : sheets) {
    for (const RecordedCall& call : sheet) count += call.Text == text ? 1 : 0;
  }
  return count;
}

// The pointer points into `sheet` and is valid only while that vector lives.
const RecordedCall* FindOn(const std::vector<RecordedCall>& sheet,
                           const std::function<bool(const RecordedCall&)>& wanted) {
  const auto found = std::find_if(sheet.begin(), sheet.end(), wanted);
  return found == sheet.end() ? nullptr : &*found;
}

// The texts of the body line whose cells start at `top`, left to right.
std::vector<std::string> LineAt(const std::vector<RecordedCall>& sheet, int top) {
  // A text belongs to the line when its Y1 lies in (top - kRowHeight, top], so one at exactly top
  // - kRowHeight falls on the next line. The sort is stable, so texts at the same x keep their
  // drawing order.
  std::vector<RecordedCall> line;
  for (const RecordedCall& call : sheet) {
    if (call.Y1 <= top && call.Y1 > top - ChangeSheet::kRowHeight && call.Y1 > kSummaryY)
      line.push_back(call);
  }
  std::stable_sort(line.begin(), line.end(),
                   [](const RecordedCall& a, const RecordedCall& b) { return a.X1 < b.X1; });
  std::vector<std::string> texts;
  for (const RecordedCall& call : line) texts.push_back(call.Text);
  return texts;
}

using Line = std::vector<std::string>;

// Every body line of every sheet in order, each as its texts left to right.
std::vector<Line> BodyLines(const std::vector<std::vector<RecordedCall>>& sheets) {
  // Lines start at y -260 and step down by kRowHeight, kLinesPerSheet on each sheet. Empty lines
  // are skipped, so the indices run on across sheets and "the next line" may be on the next sheet.
  constexpr int kRowsY = -260;
  std::vector<Line> lines;
  for (const auto& sheet : sheets) {
    for (int k = 0; k < ChangeSheet::kLinesPerSheet; ++k) {
      Line line = LineAt(sheet, kRowsY - k * ChangeSheet::kRowHeight);
      if (!line.empty()) lines.push_back(std::move(line));
    }
  }
  return lines;
}

// The lines whose first text is `first`.
std::vector<std::size_t> LinesStarting(const std::vector<Line>& lines, std::string_view first) {
  // front() needs a non-empty line; BodyLines never keeps an empty one.
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].front() == first) found.push_back(i);
  }
  return found;
}

bool Holds(const std::vector<std::string>& texts, std::string_view text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

bool IsEmptyRow(const ScheduleRow& row) {
  // A row counts as empty only if its kind is 0 and every field trims to nothing.
  if (row.RowKind != 0) return false;
  for (std::string_view field : RowFieldViews(row)) {
    if (!TrimView(field).empty()) return false;
  }
  return true;
}

using test::IsPlainBar;

struct Place {
  // Page and row are 1-based, as PageAt and Row take them.
  int page = 0;
  int row = 0;
};

class ChangeSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both versions come from the same seed, so they start identical, and recalculating both makes
    // a comparison without edits report no change.
    Generate(before);
    Generate(after);
    before.RecalcAllPages(false);
    after.RecalcAllPages(false);
  }

  // With `replace` the pages take the place of those of the same number.
  static void Generate(PageHandler& document, bool replace = false) {
    // A fixed seed gives the same pages on every call, which lets `replace` return `after` to its
    // generated state. An ASSERT failing here returns only from Generate.
    test::DocumentGenerator generator(41);
    for (int number = 1; number <= kPages; ++number)
      ASSERT_TRUE(document.AddPage(generator.Page(number), false, replace));
  }

  // The plain bars of the new version, page by page.
  std::vector<Place> PlainBars() const {
    std::vector<Place> places;
    for (int page = 1; page <= after.PageCount(); ++page) {
      for (int row = 1; row <= kRowsPerPage; ++row) {
        if (IsPlainBar(after.PageAt(page), row)) places.push_back({page, row});
      }
    }
    return places;
  }

  // Changes page `index` of the new version through `change`.
  void Change(int index, const std::function<void(SchedulePage&)>& change) {
    // The page is edited as a copy and added back with replace set, so it takes the place of the
    // page with the same number.
    SchedulePage page = after.PageAt(index);
    change(page);
    ASSERT_TRUE(after.AddPage(page, false, true));
  }

  void LongerA(const Place& place, int by = 500) {
    Change(place.page, [&](SchedulePage& page) {
      ScheduleRow& bar = page.Row(place.row);
      // A is read as a whole number, 0 if it is not one, and written back as text: "1200" with the
      // default 500 becomes "1700".
      bar.A = std::to_string(StrToIntDefault(bar.A.view(), 0) + by);
    });
  }

  void Draw() {
    // `after` is recalculated so its derived values follow the edits. The canvas is cleared, so
    // only this drawing is split into sheets.
    after.RecalcAllPages(false);
    comparison = CompareDocuments(before, after);
    sheets = MakeChangeSheets(comparison, after, &before);
    canvas.Clear();
    ASSERT_TRUE(PrintChangeSheets(sheets, canvas, PaperTarget()));
    drawn = SheetTexts(canvas);
    ASSERT_EQ(drawn.size(), sheets.Sheets.size());
  }

  std::string FortNo(int index) const {
    return std::string(TrimView(after.PageAt(index).FortNo.view()));
  }

  PageHandler before;
  PageHandler after;
  DocumentComparison comparison;
  ChangeSheets sheets;
  RecordingCanvas canvas;
  std::vector<std::vector<RecordedCall>> drawn;
};

TEST_F(ChangeSheetTest, NoChangesGiveOneSheetSayingSo) {
  Draw();
  // An unchanged document still gives one sheet: the title, the no-changes text and "sida 1 av 1",
  // with no "före" line.
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(CountText(drawn, "Inga ändringar"), 1);
  EXPECT_EQ(CountText(drawn, "Ändringsförteckning"), 1);
  EXPECT_EQ(CountText(drawn, "sida 1 av 1"), 1);
  EXPECT_EQ(CountText(drawn, "före"), 0);
}

TEST_F(ChangeSheetTest, AChangedMeasureShowsTheOldRowAboveTheNewWithTheFieldMarked) {
  const std::vector<Place> bars = PlainBars();
  ASSERT_FALSE(bars.empty());
  const Place place = bars.front();
  const ScheduleRow old = after.PageAt(place.page).Row(place.row);
  LongerA(place);
  Draw();
  const std::vector<Line> lines = BodyLines(drawn);
  const std::vector<std::size_t> heading =
      LinesStarting(lines, "Förteckn nr " + FortNo(place.page) + ": ändrad");
  // The page heading stands on the line just above the "före" line, and the "efter" line comes
  // straight after it.
  ASSERT_EQ(heading.size(), 1u);
  const std::vector<std::size_t> olds = LinesStarting(lines, "före");
  ASSERT_EQ(olds.size(), 1u);
  EXPECT_EQ(olds[0], heading[0] + 1);
  ASSERT_LT(olds[0] + 1, lines.size());
  const Line& oldLine = lines[olds[0]];
  const Line& newLine = lines[olds[0] + 1];
  EXPECT_EQ(newLine.front(), "efter") << "the new row right below the old";
  EXPECT_EQ(LinesStarting(lines, "efter").size(), 1u);

  const std::string oldA(TrimView(old.A.view()));
  const std::string newA = std::to_string(StrToIntDefault(old.A.view(), 0) + 500);
  const std::string mark(TrimView(old.Litt.view()));
  const std::string grade(TrimView(old.StlSort.view()));
  for (const auto& [line, value] : {std::pair{oldLine, oldA}, std::pair{newLine, newA}}) {
    SCOPED_TRACE(value);
    ASSERT_GE(line.size(), 2u);
    // The second text of each line is the row number, "rad N". The changed A carries a trailing
    // "*", while the mark and the grade stand unmarked.
    EXPECT_EQ(line[1], "rad " + std::to_string(place.row));
    EXPECT_TRUE(Holds(line, value + "*"));
    EXPECT_TRUE(Holds(line, mark)) << "an unchanged field is shown unmarked";
    EXPECT_TRUE(Holds(line, grade));
  }
  // Both marked values stand in the same column.
  const RecordedCall* oldValue =
      FindOn(drawn[0], [&](const RecordedCall& c) { return c.Text == oldA + "*"; });
  const RecordedCall* newValue =
      FindOn(drawn[0], [&](const RecordedCall& c) { return c.Text == newA + "*"; });
  ASSERT_NE(oldValue, nullptr);
  ASSERT_NE(newValue, nullptr);
  // The two marked values are within 40 units in x, and the old one is drawn higher, at the
  // greater y.
  EXPECT_NEAR(oldValue->X1, newValue->X1, 40);
  EXPECT_GT(oldValue->Y1, newValue->Y1);
}

TEST_F(ChangeSheetTest, TheKgPerGradeAndDiameterAreTheComparisons) {
  const std::vector<Place> bars = PlainBars();
  ASSERT_GE(bars.size(), 2u);
  LongerA(bars.front(), 2000);
  LongerA(bars.back(), 3000);
  Draw();
  const std::vector<Line> lines = BodyLines(drawn);
  // Weights are shown rounded to whole kg.
  auto kg = [](double value) { return std::to_string(std::lround(value)); };
  auto checkWeights = [&](const std::string& caption, const std::vector<GradeWeight>& weights) {
    SCOPED_TRACE(caption);
    const std::vector<std::size_t> heading = LinesStarting(lines, caption);
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(lines[heading[0]], (Line{caption, "Stålsort", "Ø", "före", "efter", "skillnad"}));
    ASSERT_LE(heading[0] + weights.size(), lines.size() - 1);
    for (std::size_t i = 0; i < weights.size(); ++i) {
      const GradeWeight& weight = weights[i];
      // The difference is taken from the rounded values: old 12.4 and new 15.6 give 16 - 12 =
      // "+4". A negative difference keeps its own minus sign, and zero shows no sign.
      const long difference = std::lround(weight.New) - std::lround(weight.Old);
      Line expected;
      for (const std::string& text : {weight.StlSort, weight.Dim, kg(weight.Old), kg(weight.New),
                                      (difference > 0 ? "+" : "") + std::to_string(difference)}) {
        // Empty texts are left out, since SheetTexts drops blank texts and they never reach a
        // line.
        if (!text.empty()) expected.push_back(text);
      }
      EXPECT_EQ(lines[heading[0] + 1 + i], expected) << weight.StlSort << " " << weight.Dim;
    }
  };
  // Each page that is not Same has a kg block with its caption directly followed by its weights;
  // the whole comparison has the "Totalt, kg" block.
  for (const PageComparison& page : comparison.Pages) {
    if (page.Status != ChangeStatus::Same)
      checkWeights("Förteckn nr " + page.FortNo + ", kg", page.Weights);
  }
  checkWeights("Totalt, kg", comparison.Weights);
  bool grew = false;
  for (const GradeWeight& weight : comparison.Weights) grew = grew || weight.New > weight.Old + 1;
  EXPECT_TRUE(grew) << "longer bars weigh more";
}

// A row removed, added or moved on one page: its lines and their row numbers.
TEST_F(ChangeSheetTest, RemovedAddedAndMovedRowsShowTheirOwnLines) {
  // `sameMark` counts the rows carrying the bar's mark, the bar included, so 1 means the mark is
  // its own. Once `free` is set the inner loop stops, so the first match is kept.
  std::optional<Place> free;  // a plain bar with a mark of its own, on a page with an empty row
  int emptyRow = 0;
  for (const Place& place : PlainBars()) {
    const SchedulePage& page = after.PageAt(place.page);
    int sameMark = 0;
    for (int row = 1; row <= kRowsPerPage; ++row)
      sameMark += page.Row(row).Litt.view() == page.Row(place.row).Litt.view();
    for (int row = 1; row <= kRowsPerPage && !free && sameMark == 1; ++row) {
      if (IsEmptyRow(page.Row(row))) {
        free = place;
        emptyRow = row;
      }
    }
  }
  ASSERT_TRUE(free) << "the generated document has a bar beside an empty row";
  const ScheduleRow bar = after.PageAt(free->page).Row(free->row);
  const std::string mark(TrimView(bar.Litt.view()));

  struct Case {
    const char* name;
    std::function<void(SchedulePage&)> change;
    std::vector<std::pair<std::string, int>> lines;  // status word and row number, in order
  };
  // Removing gives one "borttagen" line at the old row, and adding gives one "tillagd" line at the
  // empty row. Moving gives a "före" line at the old row with a "flyttad" line at the new row
  // directly below it.
  const std::vector<Case> cases = {
      {"removed",
       [&](SchedulePage& page) { ClearRow(page.Row(free->row)); },
       {{"borttagen", free->row}}},
      {"added", [&](SchedulePage& page) { page.Row(emptyRow) = bar; }, {{"tillagd", emptyRow}}},
      {"moved",
       [&](SchedulePage& page) {
         page.Row(emptyRow) = bar;
         ClearRow(page.Row(free->row));
       },
       {{"före", free->row}, {"flyttad", emptyRow}}},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.name);
    // Each case starts again from the generated pages, so earlier changes do not pile up.
    Generate(after, true);  // the pages as generated again
    after.RecalcAllPages(false);
    Change(free->page, one.change);
    Draw();
    const std::vector<Line> lines = BodyLines(drawn);
    std::vector<std::size_t> at;
    for (const auto& [word, rowNo] : one.lines) {
      const std::vector<std::size_t> found = LinesStarting(lines, word);
      ASSERT_EQ(found.size(), 1u) << word;
      const Line& line = lines[found[0]];
      ASSERT_GE(line.size(), 2u);
      EXPECT_EQ(line[1], "rad " + std::to_string(rowNo)) << word;
      EXPECT_TRUE(Holds(line, mark)) << word << ": the row's fields, the old one's too";
      at.push_back(found[0]);
    }
    if (at.size() == 2) {
      EXPECT_EQ(at[1], at[0] + 1) << "the new line right below the old";
    }
    // No status word other than the case's own may start a line.
    for (const char* other : {"borttagen", "tillagd", "före", "efter", "flyttad"}) {
      const bool expected = std::any_of(one.lines.begin(), one.lines.end(),
                                        [&](const auto& line) { return line.first == other; });
      if (!expected) {
        EXPECT_TRUE(LinesStarting(lines, other).empty()) << other;
      }
    }
  }
}

TEST_F(ChangeSheetTest, WithoutTheOldVersionARemovedRowShowsItsMark) {
  const std::vector<Place> bars = PlainBars();
  ASSERT_FALSE(bars.empty());
  const Place place = bars.front();
  const std::string mark(TrimView(after.PageAt(place.page).Row(place.row).Litt.view()));
  Change(place.page, [&](SchedulePage& page) { ClearRow(page.Row(place.row)); });
  after.RecalcAllPages(false);
  comparison = CompareDocuments(before, after);
  // Without the old document, the removed row's first cell starts with "borttagen" and its mark
  // comes from the comparison, but its grade stays empty.
  const std::vector<ChangeLine> lines = ChangeLines(comparison, after);
  const auto removed = std::find_if(lines.begin(), lines.end(), [](const ChangeLine& line) {
    return line.Kind == ChangeLineKind::Row && line.Cells[0].rfind("borttagen", 0) == 0;
  });
  ASSERT_NE(removed, lines.end());
  EXPECT_EQ(removed->Cells[kFieldLitt], mark);
  EXPECT_TRUE(removed->Cells[kFieldStlSort].empty());
}

TEST_F(ChangeSheetTest, AddedAndRemovedPagesAreListed) {
  const std::string gone = FortNo(3);
  // Page 3 is deleted, and pages 90 and 91 from another seed are added.
  ASSERT_TRUE(after.DeletePage(gone));
  test::DocumentGenerator generator(7);
  std::vector<std::string> added;
  for (int number : {90, 91}) {
    const SchedulePage page = generator.Page(number);
    added.emplace_back(TrimView(page.FortNo.view()));
    ASSERT_TRUE(after.AddPage(page, false, false));
  }
  Draw();
  const std::vector<Line> lines = BodyLines(drawn);
  for (const std::string& text :
       {"Förteckn nr " + added[0] + ": tillagd", "Förteckn nr " + added[1] + ": tillagd",
        "Förteckn nr " + gone + ": borttagen", "Tillagda sidor: " + added[0] + ", " + added[1],
        "Borttagna sidor: " + gone, std::string("Totalt, kg")}) {
    // Each added and removed page gets its own heading, the summary lines list them
    // comma-separated, and the total block still follows.
    EXPECT_EQ(LinesStarting(lines, text).size(), 1u) << text;
  }
  EXPECT_TRUE(LinesStarting(lines, "tillagd").empty()) << "an added page lists no rows";
}

TEST_F(ChangeSheetTest, MoreChangesTakeMoreSheetsAndEveryChangeStandsOnOneOfThemOnce) {
  const std::vector<Place> bars = PlainBars();
  ASSERT_GE(bars.size(), 30u);
  std::size_t lastSheets = 0;
  // 1, 8 and 30 lengthened bars. The sheet count must never fall as changes grow, and with 30
  // changes there is more than one sheet.
  for (const std::size_t changes : {std::size_t{1}, std::size_t{8}, std::size_t{30}}) {
    SCOPED_TRACE(changes);
    Generate(after, true);
    after.RecalcAllPages(false);
    for (std::size_t i = 0; i < changes; ++i) LongerA(bars[i]);
    Draw();
    EXPECT_GE(sheets.Sheets.size(), lastSheets);
    lastSheets = sheets.Sheets.size();

    const std::vector<Line> lines = BodyLines(drawn);
    std::size_t bodyLines = 0;
    for (const auto& sheet : sheets.Sheets) bodyLines += sheet.size();
    // Every line of every sheet made is drawn, so the drawn body lines equal the total.
    EXPECT_EQ(lines.size(), bodyLines) << "every line drawn";
    std::size_t changedRows = 0;
    for (const PageComparison& page : comparison.Pages) {
      if (page.Status == ChangeStatus::Same) continue;
      EXPECT_EQ(LinesStarting(lines, "Förteckn nr " + page.FortNo + ": ändrad").size(), 1u)
          << page.FortNo;
      for (const RowChange& row : page.Rows) {
        ++changedRows;
        EXPECT_EQ(row.Status, ChangeStatus::Changed);
      }
    }
    // Each lengthened bar is exactly one Changed row, with one "före" and one "efter" line.
    EXPECT_EQ(changedRows, changes);
    EXPECT_EQ(LinesStarting(lines, "före").size(), changes);
    EXPECT_EQ(LinesStarting(lines, "efter").size(), changes);
    const std::size_t sheetCount = drawn.size();
    for (std::size_t index = 0; index < sheetCount; ++index) {
      const std::vector<ChangeLine>& sheet = sheets.Sheets[index];
      EXPECT_LE(sheet.size(), static_cast<std::size_t>(ChangeSheet::kLinesPerSheet));
      const std::vector<std::vector<RecordedCall>> one = {drawn[index]};
      // Each sheet shows its own "sida i av n" once, counting from 1.
      EXPECT_EQ(
          CountText(one, "sida " + std::to_string(index + 1) + " av " + std::to_string(sheetCount)),
          1);
      // A row's old line never ends a sheet without its new one.
      EXPECT_FALSE(sheet.back().KeepWithNext) << "sheet " << index + 1;
    }
  }
  EXPECT_GT(lastSheets, 1u);
}

// A comparison of other versions than those given (a page or rows that are not there)
// draws what it can and nothing from outside the pages.
TEST_F(ChangeSheetTest, AComparisonOfOtherVersionsDrawsWhatItCan) {
  DocumentComparison other;
  PageComparison page;
  page.FortNo = FortNo(1);
  page.Status = ChangeStatus::Changed;
  // The rows carry row numbers of 0, past kRowsPerPage and below zero, and a field name that is no
  // field. The second page names no page in the document.
  page.Rows = {{ChangeStatus::Changed, 0, 0, "X", {{"A", "1", "2"}}},
               {ChangeStatus::Removed, 21, 21, "Y", {}},
               {ChangeStatus::Added, kRowsPerPage + 5, 0, "Z", {}},
               {ChangeStatus::Moved, 2, -3, "W", {{"Nothing", "1", "2"}}}};
  other.Pages.push_back(page);
  page.FortNo = "NOT THERE";
  other.Pages.push_back(page);
  const ChangeSheets made = MakeChangeSheets(other, after, &before);
  RecordingCanvas drawnOn;
  EXPECT_TRUE(PrintChangeSheets(made, drawnOn, PaperTarget()));
  const std::vector<Line> lines = BodyLines(SheetTexts(drawnOn));
  EXPECT_EQ(LinesStarting(lines, "Förteckn nr NOT THERE: ändrad").size(), 1u);
  // Only the moved row from row 2 of the page that exists gives a "flyttad" line, yet the missing
  // page still gets its heading.
  EXPECT_EQ(LinesStarting(lines, "flyttad").size(), 1u) << "row 2 of the page given";
}

TEST(ChangeSheetCutting, LinesKeptTogetherMoveToTheNextSheetWhole) {
  auto line = [](const char* text, bool keep) {
    return ChangeLine{ChangeLineKind::Text, {text}, keep};
  };
  struct Case {
    const char* name;
    std::vector<ChangeLine> lines;
    int perSheet;
    std::vector<std::vector<std::string>> expected;
  };
  // In "pair moves", c is kept with d and would end sheet one, so both go to sheet two. In "run
  // longer than a sheet", a, b and c are all kept with the next and cannot fit with d, so they are
  // cut at three. No lines at all give one sheet with the no-changes text.
  const std::vector<Case> cases = {
      {"fits", {line("a", false), line("b", true), line("c", false)}, 3, {{"a", "b", "c"}}},
      {"pair moves",
       {line("a", false), line("b", false), line("c", true), line("d", false)},
       3,
       {{"a", "b"}, {"c", "d"}}},
      {"run longer than a sheet is cut",
       {line("a", true), line("b", true), line("c", true), line("d", false)},
       3,
       {{"a", "b", "c"}, {"d"}}},
      {"none", {}, 3, {{"Inga \xE4ndringar"}}},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.name);
    const std::vector<std::vector<ChangeLine>> cut = CutIntoSheets(one.lines, one.perSheet);
    std::vector<std::vector<std::string>> texts;
    for (const auto& sheet : cut) {
      texts.emplace_back();
      for (const ChangeLine& each : sheet) texts.back().push_back(each.Cells.at(0));
    }
    EXPECT_EQ(texts, one.expected);
  }
}

// The head is the one the schedule sheet prints for the first page (its company rows
// from the settings), without the schedule number.
TEST_F(ChangeSheetTest, TheHeadIsTheScheduleSheetsHeadOfTheFirstPage) {
  LongerA(PlainBars().front());
  Draw();
  // The reference head is the first page with its schedule number cleared and the company rows
  // from the settings, printed by the schedule sheet on a canvas of its own.
  SchedulePage first = after.PageAt(1);
  first.FortNo = "";
  PutCompanyRows(first, Settings());
  WeightSummary engine(true, true, true, false);
  RecordingCanvas schedule;
  ScheduleSheet form(PaperTarget());
  form.SetupCanvas(0, 0, 0, 0, true, schedule);
  form.SetPage(first, engine, false);
  form.PrintPage();

  auto titleBlock = [](const std::vector<RecordedCall>& texts) {
    std::vector<std::string> block;
    for (const RecordedCall& call : texts) {
      // The title block is the texts at x ≥ 990 and at or below y -1460, in drawing order.
      if (call.X1 >= kTitleBlockLeft && call.Y1 <= kSummaryY) block.push_back(call.Text);
    }
    return block;
  };
  std::vector<std::string> expected = titleBlock(SheetTexts(schedule)[0]);
  // The change sheet's head is the schedule head with only its title text swapped.
  std::replace(expected.begin(), expected.end(), std::string("ARMERINGSFÖRTECKNING"),
               std::string("Ändringsförteckning"));
  EXPECT_EQ(titleBlock(drawn[0]), expected);
  // The first object row appears among those texts whenever it is not empty.
  EXPECT_TRUE(Holds(expected, std::string(TrimView(after.PageAt(1).ObjectRow1.view()))) ||
              TrimView(after.PageAt(1).ObjectRow1.view()).empty());
}

}  // namespace
}  // namespace koltra
