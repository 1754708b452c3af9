// The change sheet's lines, their cutting into sheets, and the sheet's layout lines.
#include "revisions/ChangeSheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/Encoding.h"
#include "core/FreeTextFields.h"
#include "core/RowKinds.h"
#include "core/Settings.h"
#include "core/TextPadding.h"
#include "document/PageHandler.h"
#include "output/Canvas.h"
#include "output/SchedulePrint.h"
#include "output/SheetLayouts.h"
#include "revisions/DocumentComparison.h"

namespace koltra {
using namespace sheet;

namespace {

// Layout lines in Windows-1252: \xC5 Å, \xC4 Ä, \xD6 Ö, \xD8 Ø, \xA3 £ (line break). The
// rows keep the schedule sheet's columns from "TYP" on; the status cell before them takes
// its room from the remarks column.
constexpr std::string_view kHeadingLayout =
    "UX2 UY%d H%d PMC* h4 v4 W5 *RAD* W3 *TYP* W6 *NUMMER* W7 *ST\xC5L\xA3SORT* W3 *GR* "
    "W4 *ST/GR* W5 *TOTALT* W2 *\xD8\xA3mm* W5 *KLIPP\xA3L\xC4NGD* W2 *\xC4* W5 *a* W5 *b* "
    "W5 *c* W5 *d* W5 *e* W5 *f* W5 *g* W2 *\xC4* W5 *x* W5 *y* W3 *v* W3 *s* W3 *t* W3 *u* "
    "W3 *R* W10 *KONSTR.\xA3"
    "DEL* W2 *\\\xC4NDR.* ";

// One cell for the status text built by Status. Its \xA3 break puts the word above "rad N", which
// is why the cell can be narrow.
constexpr std::string_view kStatusLayout = "UX2 UY%d H%d PML* h2 v2 W5 *&S* ";

// Its 26 cells take, in order, the values of a Row line after its status cell, one per row field.
// The %d pair is filled with the line's y and the row height.
constexpr std::string_view kRowLayout =
    "UX7 UY%d H%d h2 v2 PML* W3 *&S* PMR* W6 *&S* PML* W7 *&S* PMR* W3 *&S* W4 *&S* W5 *&S* "
    "W2 *&S* W5 *&S* W2 *&S* W5 *&S* W5 *&S* W5 *&S* W5 *&S* W5 *&S* W5 *&S* W5 *&S* W2 *&S* "
    "W5 *&S* W5 *&S* W3 *&S* W3 *&S* W3 *&S* W3 *&S* W3 *&S* PML* W10 *&S* W2 *&S* ";

// The cells before the wide one take fields 1 to kFieldEnd1 of a text row. The wide cell takes the
// joined measures, and the last two take the remarks and the revision, as RowLine pushes them.
constexpr std::string_view kTextRowLayout =
    "UX7 UY%d H%d h2 v2 PML* W3 *&S* PMR* W6 *&S* PML* W7 *&S* PMR* W3 *&S* W4 *&S* W5 *&S* "
    "W2 *&S* W5 *&S* W2 *&S* PML* W62 *&S* W10 *&S* W2 *&S* ";

// One cell, filled with the single text of a Text line.
constexpr std::string_view kTextLayout = "UX2 UY%d H%d PML* h2 v2 W116 *&S* ";

// Six cells, matching the six values that AddWeightLines gives each heading and weight line.
constexpr std::string_view kWeightLayout =
    "UX2 UY%d H%d h2 v2 PML* W20 *&S* W10 *&S* PMR* W4 *&S* W8 *&S* W8 *&S* W8 *&S* ";

// One cell for the "sida N av M" text and the legend that PrintSheetNumber builds.
constexpr std::string_view kSheetNumberLayout = "UX4 UY%d H%d PUL* h4 v4 W41 *&S* ";

// The schedule sheet's title block, its title replaced.
constexpr std::string_view kTitleLayout = "UX%d UY%d H%d h4 v4 W%d PMC* * * H%d *&S*";

// Its twelve %d are filled by PrintTitleBlock in order: first the position and two heights of the
// block, then four position pairs.
constexpr std::string_view kHeadLabelLayout =
    "UX%d UY%d H%d W25 h2 v2 * * W30 PUL* *PROJEKT* H%d W10 *DATUM* W10 *\xC4NDRINGSDATUM* "
    "UX%d UY%d W20 *UPPDRAG NR* UX%d UY%d W20 *F\xC4RG 1* UX%d UY%d W20 *F\xC4RG 2* UX%d UY%d "
    "W13 *UTF\xD6RD AV* W12 *GRANSKAD AV* W20 *TILLH\xD6R RITNING* W10 *TYPBLAD* W15 *F\xD6RT.NR* "
    "W5 *\xC4NDRING*";

// Every text put on the sheet goes through here, because the layout lines and the canvas work in
// Windows-1252 while the source texts are UTF-8.
std::string Cp(std::string_view utf8) {
  return Utf8ToCp1252(utf8);
}

// The head fields under the names the editor shows them by.
std::string HeadLabel(std::string_view name) {
  // Built once on first use. A name not listed is shown as it is, after conversion.
  static const std::unordered_map<std::string_view, std::string_view> labels = {
      {"ObjectRow1", "Objekt 1"},
      {"ObjectRow2", "Objekt 2"},
      {"ObjectRow3", "Objekt 3"},
      {"ObjectRow4", "Objekt 4"},
      {"Date", "Datum"},
      {"DateRev", "Rev dat"},
      {"ProjectNo", "Uppdr nr"},
      {"Colour1", "Färg 1"},
      {"Colour2", "Färg 2"},
      {"DesignedBy", "Utförd av"},
      {"CheckedBy", "Granskad av"},
      {"Drawing", "Tillh ritn"},
      {"TypePage", "Tillh typblad"},
      {"FortNo", "Förteckn nr"},
      {"PageRevision", "Rev"},
      {"ConcreteCoverFactor10", "Täckande betong c/Ø × 10"},
      {"ConcreteFctk10", "fctk × 10"}};
  const auto found = labels.find(name);
  return Cp(found != labels.end() ? found->second : name);
}

// Whole kg, as the summaries print them.
std::string KgText(double kg) {
  char text[32];
  // The value is rounded before formatting, so printf's own rounding of halves never differs from
  // KgDifference. Under the default rounding mode 12.5 prints as "12".
  std::snprintf(text, sizeof text, "%.0f", std::nearbyint(kg));
  return text;
}

// The difference of the two whole kg shown beside it, so that the line adds up as read.
std::string KgDifference(double before, double after) {
  // Both sides are rounded first, so 10.4 before and 10.6 after show as 10, 11 and "+1", not as
  // the "0" their raw difference would give.
  const double difference = std::nearbyint(after) - std::nearbyint(before);
  char text[32];
  // Only a positive difference gets a "+". A negative one carries its own minus, and zero prints
  // as "0".
  std::snprintf(text, sizeof text, difference > 0 ? "+%.0f" : "%.0f", difference);
  return text;
}

// Rows of these three kinds print their measures joined into one text, as the schedule sheet does.
bool PrintsAsTextRow(const ScheduleRow& row) {
  return row.RowKind == kKindFreeText || row.RowKind == kKindStdProduct ||
         row.RowKind == kKindElementHeading;
}

// Gives 0 for a name that is no row field, which AddRowLines uses to skip the field. The search is
// linear over all the row fields.
int RowFieldNumber(std::string_view name) {
  for (int no = 1; no <= kRowFieldCount; ++no) {
    if (RowFieldName(no) == name) return no;
  }
  return 0;
}

using ChangedFields = std::array<bool, kRowFieldCount + 1>;  // by field number 1..26

// The appended '*' is what the "* ändrat värde" legend of PrintSheetNumber explains.
std::string Marked(std::string value, bool changed) {
  if (changed) value += '*';
  return value;
}

// A row line: the status cell, then the fields as the schedule sheet prints the row (a
// text row with its measures joined into one text).
ChangeLine RowLine(const std::string& status, const ScheduleRow& row, const ChangedFields& changed,
                   bool keepWithNext) {
  ChangeLine line;
  line.KeepWithNext = keepWithNext;
  line.Cells.push_back(status);
  const bool textRow = PrintsAsTextRow(row);
  line.Kind = textRow ? ChangeLineKind::TextRow : ChangeLineKind::Row;
  // A text row prints only the fields up to kFieldEnd1 one by one. The rest go into the joined
  // text, remarks and revision cells below.
  const int lastSingle = textRow ? kFieldEnd1 : kRowFieldCount;
  for (int no = 1; no <= lastSingle; ++no)
    line.Cells.push_back(Marked(std::string(RowFieldText(row, no)), changed[std::size_t(no)]));
  if (textRow) {
    bool textChanged = false;
    // The joined text is marked when any field from kFieldA to kFieldR changed, because they all
    // print in that single cell.
    for (int no = kFieldA; no <= kFieldR; ++no)
      textChanged = textChanged || changed[std::size_t(no)];
    line.Cells.push_back(Marked(JoinFreeText(row, FreeTextRowMask(), false), textChanged));
    line.Cells.push_back(Marked(row.Remarks.str(), changed[kFieldRemarks]));
    line.Cells.push_back(Marked(row.Revision.str(), changed[kFieldRevision]));
  }
  return line;
}

// For example, Status("före", 12) gives "före", a line break and "rad 12", with the word converted
// to Windows-1252.
std::string Status(std::string_view word, int rowNo) {
  return Cp(word) + "\xA3rad " + std::to_string(rowNo);
}

// A single-cell line, printed through kTextLayout.
ChangeLine TextLine(std::string text, bool keepWithNext = false) {
  return ChangeLine{ChangeLineKind::Text, {std::move(text)}, keepWithNext};
}

// The pages of a version by their normalised schedule number.
class PageFinder {
 public:
  // With no version given, the index stays empty and every Find answers nullptr. When two pages
  // normalise to the same number, emplace keeps the first one.
  explicit PageFinder(const PageHandler* pages) : pages_(pages) {
    if (pages == nullptr) return;
    for (int index = 1; index <= pages->PageCount(); ++index)
      index_.emplace(NormalisedPageNumber(pages->PageAt(index).FortNo.view()), index);
  }
  const SchedulePage* Find(std::string_view fortNo) const {
    const auto found = index_.find(NormalisedPageNumber(fortNo));
    // Page indices are 1-based, as PageAt takes them.
    return found == index_.end() ? nullptr : &pages_->PageAt(found->second);
  }

 private:
  const PageHandler* pages_;
  std::unordered_map<std::string, int> index_;
};

void AddRowLines(std::vector<ChangeLine>& lines, const RowChange& change,
                 const SchedulePage* newPage, const SchedulePage* oldPage) {
  // A comparison made of other versions than those given names rows that may not be there.
  if (change.Row < 1 || change.Row > kRowsPerPage) return;
  // Added and removed rows mark no field, because the whole row is new or gone.
  ChangedFields none{};
  if (change.Status == ChangeStatus::Removed) {
    ScheduleRow old;
    // Without the old version the removed row cannot be shown whole. Its line then carries only
    // the mark in the Litt field.
    if (oldPage != nullptr) {
      old = oldPage->Row(change.Row);
    } else {
      SetRowField(old, kFieldLitt, change.Mark);
    }
    lines.push_back(RowLine(Status(ChangeStatusWord(change.Status), change.Row), old, none, false));
    return;
  }
  // A row of a page missing from the new version prints nothing.
  if (newPage == nullptr) return;
  const ScheduleRow& now = newPage->Row(change.Row);
  if (change.Status == ChangeStatus::Added) {
    lines.push_back(RowLine(Status(ChangeStatusWord(change.Status), change.Row), now, none, false));
    return;
  }
  // The old row is the new one with the changed fields put back.
  ScheduleRow old = now;
  // Indexed by field number, so index 0 stays unused.
  ChangedFields changed{};
  for (const FieldChange& field : change.Fields) {
    const int no = RowFieldNumber(field.Name);
    if (no == 0) continue;  // the computed weight a piece shows in the kg below
    SetRowField(old, no, field.Old);
    changed[static_cast<std::size_t>(no)] = true;
  }
  const std::string_view newWord = change.Status == ChangeStatus::Moved ? "flyttad" : "efter";
  // The old row is shown at its old row number, and KeepWithNext holds it on the same sheet as the
  // new row after it. Both lines mark the same changed fields.
  lines.push_back(RowLine(Status("före", change.OldRow), old, changed, true));
  lines.push_back(RowLine(Status(newWord, change.Row), now, changed, false));
}

void AddWeightLines(std::vector<ChangeLine>& lines, std::string caption,
                    const std::vector<GradeWeight>& weights) {
  // A page with no weight changes gets neither a heading nor weight lines.
  if (weights.empty()) return;
  // The heading is kept with the first weight line, so it never ends a sheet alone.
  lines.push_back(
      {ChangeLineKind::WeightHeading,
       {std::move(caption), Cp("Stålsort"), Cp("Ø"), Cp("före"), Cp("efter"), Cp("skillnad")},
       true});
  for (const GradeWeight& weight : weights) {
    // The caption column stays empty on the weight lines, under the caption of the heading.
    lines.push_back({ChangeLineKind::Weight,
                     {"", weight.StlSort, weight.Dim, KgText(weight.Old), KgText(weight.New),
                      KgDifference(weight.Old, weight.New)},
                     false});
  }
}

// "Tillagda sidor: 3, 4, …", as many lines as the numbers take.
void AddPageList(std::vector<ChangeLine>& lines, std::string_view caption,
                 const std::vector<std::string>& fortNos) {
  // Measured in bytes of the converted text. Each Windows-1252 character is one byte.
  constexpr std::size_t kLineLength = 110;
  if (fortNos.empty()) return;
  std::string text = Cp(caption) + ":";
  for (std::size_t i = 0; i < fortNos.size(); ++i) {
    // Every number but the last is followed by a comma.
    const std::string item = " " + fortNos[i] + (i + 1 < fortNos.size() ? "," : "");
    // A number that would pass 110 bytes starts a new line. That line then begins with the
    // number's leading space.
    if (text.size() + item.size() > kLineLength) {
      lines.push_back(TextLine(std::move(text)));
      text.clear();
    }
    text += item;
  }
  lines.push_back(TextLine(std::move(text)));
}

}  // namespace

std::vector<ChangeLine> ChangeLines(const DocumentComparison& comparison,
                                    const PageHandler& newVersion, const PageHandler* oldVersion) {
  const PageFinder newPages(&newVersion);
  const PageFinder oldPages(oldVersion);
  std::vector<ChangeLine> lines;
  std::vector<std::string> added;
  std::vector<std::string> removed;
  for (const PageComparison& page : comparison.Pages) {
    // Unchanged pages give no lines and do not appear in the page lists.
    if (page.Status == ChangeStatus::Same) continue;
    if (page.Status == ChangeStatus::Added) added.push_back(page.FortNo);
    if (page.Status == ChangeStatus::Removed) removed.push_back(page.FortNo);
    const std::string fortNo = Cp(std::string("Förteckn nr ")) + page.FortNo;
    // Kept with the next line, so a page's heading stays with its first head, row or weight line.
    lines.push_back(TextLine(fortNo + ": " + Cp(ChangeStatusWord(page.Status)), true));
    for (const FieldChange& field : page.Head) {
      lines.push_back(TextLine(HeadLabel(field.Name) + Cp(": före \"") + field.Old +
                               Cp("\", efter \"") + field.New + "\""));
    }
    const SchedulePage* newPage = newPages.Find(page.FortNo);
    // Pages are looked up by the normalised number in both versions, so a row can be found even
    // when the number is written differently.
    const SchedulePage* oldPage = oldPages.Find(page.FortNo);
    for (const RowChange& row : page.Rows) AddRowLines(lines, row, newPage, oldPage);
    AddWeightLines(lines, fortNo + ", kg", page.Weights);
  }
  // With nothing changed, no page lists or totals are added either. CutIntoSheets then prints
  // "Inga ändringar".
  if (lines.empty()) return lines;
  AddPageList(lines, "Tillagda sidor", added);
  AddPageList(lines, "Borttagna sidor", removed);
  AddWeightLines(lines, Cp("Totalt, kg"), comparison.Weights);
  return lines;
}

std::vector<std::vector<ChangeLine>> CutIntoSheets(std::vector<ChangeLine> lines,
                                                   int linesPerSheet) {
  std::vector<std::vector<ChangeLine>> sheets;
  // Even an empty comparison gives one sheet, so a sheet is always printed.
  if (lines.empty()) {
    sheets.push_back({TextLine(Cp("Inga ändringar"))});
    return sheets;
  }
  // A count below 1 is taken as 1, so the loop always advances.
  const auto capacity = static_cast<std::size_t>(std::max(1, linesPerSheet));
  std::vector<ChangeLine> current;
  std::size_t at = 0;
  while (at < lines.size()) {
    // The lines that must stand together, up to the first that lets the next go.
    std::size_t end = at + 1;
    while (end < lines.size() && lines[end - 1].KeepWithNext) ++end;
    // Example with capacity 5: four lines on the sheet and a run of 2 start a new sheet. With
    // three lines on the sheet and a run of 7, which could never fit, 2 lines fill this sheet and
    // the remaining 5 are taken as a new run.
    std::size_t count = end - at;
    if (current.size() + count > capacity && !current.empty() && count <= capacity) {
      sheets.push_back(std::move(current));
      current.clear();
    }
    // A run longer than a sheet is cut where the sheet ends.
    count = std::min(count, capacity - current.size());
    for (std::size_t i = 0; i < count; ++i) current.push_back(std::move(lines[at + i]));
    at += count;
    // A full sheet is closed here, so the next run always starts on an empty one.
    if (current.size() == capacity) {
      sheets.push_back(std::move(current));
      current.clear();
    }
  }
  if (!current.empty()) sheets.push_back(std::move(current));
  return sheets;
}

// The sheet belongs to the whole delivery rather than to one page: the shop files it with
// the schedule by the object, project, drawing and dates that the first page carries, as
// the first sheet of the bundle does. The first page's schedule number would name one page
// among those listed, so it is left out.
SchedulePage ChangeSheetHead(const PageHandler& newVersion) {
  SchedulePage head;
  // A version with no pages gives an empty head.
  if (newVersion.PageCount() >= 1) head = newVersion.PageAt(1);
  head.FortNo = "";
  return head;
}

ChangeSheets MakeChangeSheets(const DocumentComparison& comparison, const PageHandler& newVersion,
                              const PageHandler* oldVersion) {
  // Every sheet shares the one head, and each holds at most ChangeSheet::kLinesPerSheet lines.
  return {
      ChangeSheetHead(newVersion),
      CutIntoSheets(ChangeLines(comparison, newVersion, oldVersion), ChangeSheet::kLinesPerSheet)};
}

bool PrintChangeSheets(const ChangeSheets& sheets, Canvas& canvas, const PrintTarget& target,
                       PrintProgress* progress) {
  SchedulePage head = sheets.Head;
  // The company rows come from the current settings at print time, not from the stored head.
  PutCompanyRows(head, Settings());
  const int count = static_cast<int>(sheets.Sheets.size());
  // Sheet numbers reach the callback 1-based, hence the index sheet - 1. Each sheet gets a fresh
  // form, set up on the canvas before its content is given.
  return RunSheets(count, canvas, progress, [&](int sheet) {
    ChangeSheet form(target);
    form.SetupCanvas(0, 0, 0, 0, true, canvas);
    form.SetContent(head, sheets.Sheets[static_cast<std::size_t>(sheet - 1)], sheet, count);
    form.PrintPage();
    return true;
  });
}

ChangeSheet::ChangeSheet(PrintTarget target) : LayoutSheet(std::move(target)) {
  // The page shift is the form's usual column shift. PrintTitleBlock changes it for a moment and
  // then puts it back.
  ColumnShift = Target().PageColumnShift;
}

void ChangeSheet::SetContent(const SchedulePage& head, const std::vector<ChangeLine>& lines,
                             int sheet, int sheetCount) {
  head_ = head;
  lines_ = lines;
  sheet_ = sheet;
  sheetCount_ = sheetCount;
}

void ChangeSheet::PrintPage() {
  // A form without a canvas prints nothing, so SetupCanvas must come before this call.
  if (GetCanvas() == nullptr) return;
  UseSheetFont();
  PrintHeading();
  PrintLines();
  PrintSheetNumber();
  PrintTitleBlock();
  // The frames are drawn last, after all the text.
  DrawFrames();
}

void ChangeSheet::PrintHeading() {
  // The heading is filled with the top y and its height down to RowsY, because logical y grows
  // upwards.
  PrintLine(kHeadingFont, FillNumbers(kHeadingLayout, {TopY, TopY - RowsY}), false);
}

void ChangeSheet::PrintLines() {
  // Line i stands at RowsY - i × kRowHeight. The count per sheet is limited only by CutIntoSheets.
  int y = RowsY;
  for (const ChangeLine& line : lines_) {
    PrintLineAt(line, y);
    y -= kRowHeight;
  }
}

void ChangeSheet::PrintLineAt(const ChangeLine& line, int y) {
  // Every cell but the first, the status cell. The check keeps begin() + 1 from passing the end of
  // an empty line.
  const std::vector<std::string> rest(line.Cells.begin() + (line.Cells.empty() ? 0 : 1),
                                      line.Cells.end());
  switch (line.Kind) {
    case ChangeLineKind::Text:
      PrintLine(kValueFont, FillValues(FillNumbers(kTextLayout, {y, kRowHeight}), line.Cells),
                false);
      return;
    case ChangeLineKind::Row:
    case ChangeLineKind::TextRow: {
      // A Row or TextRow line always starts with its status cell, as RowLine pushes it first.
      const std::vector<std::string> status(line.Cells.begin(), line.Cells.begin() + 1);
      PrintLine(kHeadingFont, FillValues(FillNumbers(kStatusLayout, {y, kRowHeight}), status),
                false);
      const std::string_view layout =
          line.Kind == ChangeLineKind::Row ? kRowLayout : kTextRowLayout;
      // The row's own cells are printed after the status cell, at the same y.
      PrintLine(kValueFont, FillValues(FillNumbers(layout, {y, kRowHeight}), rest), false);
      return;
    }
    case ChangeLineKind::WeightHeading:
    case ChangeLineKind::Weight:
      // Weight headings print in the heading font, weight lines in the value font, both on the
      // six-column layout.
      PrintLine(line.Kind == ChangeLineKind::Weight ? kValueFont : kHeadingFont,
                FillValues(FillNumbers(kWeightLayout, {y, kRowHeight}), line.Cells), false);
      return;
  }
}

void ChangeSheet::PrintSheetNumber() {
  // For example, "sida 2 av 3", a line break, then the legend of the '*' added by Marked.
  const std::string text = "sida " + std::to_string(sheet_) + " av " + std::to_string(sheetCount_) +
                           "\xA3" + Cp("* ändrat värde");
  PrintLine(kValueFont,
            FillValues(FillNumbers(kSheetNumberLayout, {SummaryY, kBlockHeight}), {text}), false);
}

void ChangeSheet::PrintTitleBlock() {
  PrintLine(
      kTitleFont,
      FillValues(FillNumbers(kTitleLayout, {45, SummaryY, kBlockHeight, PageColumns - 43, 140}),
                 {Cp(kChangeSheetTitle)}),
      false);
  PrintLine(kLabelFont,
            FillNumbers(kHeadLabelLayout,
                        {45, SummaryY - 140, 280, kLineHeight, PageColumns - 18, SummaryY - 210,
                         100, SummaryY - 280, 100, SummaryY - 350, 45, SummaryY - 420}),
            false);
  // The head values sit as the schedule sheet sets them, indented on paper.
  ColumnShift = Target().IndentedColumnShift;
  PrintLine(kValueFont,
            FillValues(FillNumbers(kHeadValueLayout,
                                   {71, SummaryY - 140, kLineHeight, 71, SummaryY - 210, 71,
                                    SummaryY - 280, 71, SummaryY - 350, 46, SummaryY - 420}),
                       HeadValues(head_)),
            false);
  // Restored before the company rows, so they and any later output use the page shift again.
  ColumnShift = Target().PageColumnShift;
  PrintCompanyRows(
      PrintRect{995, SummaryY - 145, 1535, SummaryY - 415}, 46, SummaryY - 140,
      {head_.HeadText1.str(), head_.HeadText2.str(), head_.HeadText3.str(), head_.HeadText4.str()},
      true);
}

}  // namespace koltra
