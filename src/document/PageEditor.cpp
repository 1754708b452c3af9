// The working page of a document window: open cells, moves, cell edits with every rule
// that follows them, copying from above, head fields and the adjustment of marks.
#include "PageEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/NumberReading.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/SteelCatalogue.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "document/ColumnDefaults.h"
#include "document/HeadEditing.h"
#include "document/MarkPickUp.h"
#include "document/RowClassifier.h"
#include "document/UndoHandler.h"
#include "shapes/EngineRow.h"
#include "shapes/ShapeCatalogue.h"
#include "shapes/ThreadedBar.h"

namespace koltra {
namespace {

constexpr int kAllRows = 99;  // RefreshRows: compute every row

constexpr std::string_view kMarksAdjustedMessage =
    "Tilläggsbokstäver har justerats, bläddra till nästa sida för att vara säker på att även "
    "den blir korrigerad!";
constexpr std::string_view kNoGradeOrDiameterMessage =
    "Åtminstone stålsort och dimension måste vara angiven på raden!";
constexpr std::string_view kFortNoTakenMessage =
    "Förteckningsnumret existerar redan på annan sida!";

// How many characters the grid takes in each column 1..26.
constexpr int kTypingWidths[kRowFieldCount] = {3, 10, 10, 3, 4, 5, 2, 5, 1, 5, 5, 5,  4,
                                               4, 4,  4,  1, 5, 5, 3, 3, 3, 3, 3, 15, 1};

// The mark "AUTO" of the column map stands for the next free mark.
constexpr std::string_view kAutoMark = "AUTO";
// A value of the column map spreads over the following columns at these separators.
constexpr char kValueSeparator = '\\';

bool ValidCell(int row, int col) {
  return row >= 1 && row <= kRowsPerPage && col >= 1 && col <= kRowFieldCount;
}

// Whether row `row` of `page` is the difference row of a group, the rows above and
// below it being the group's first and last bar.
bool IsDifferenceRowAt(const SchedulePage& page, int row) {
  if (row < 2 || row >= kRowsPerPage) return false;
  return UpperSwedish(PageHandler::JoinedRowText(page.Row(row))).find("DIFF") != std::string::npos;
}

// A page shown by browsing is computed as after opening: no measure is raised to its
// minimum (nor asked about) and no lorry warning is given; the options come back
// afterwards.
class ComputedAsStored {
 public:
  explicit ComputedAsStored(PageHandler& pages)
      : pages_(pages), minimum_(pages.MinimumLengthCheck), lorry_(pages.LorryCheck) {
    pages_.MinimumLengthCheck = false;
    pages_.LorryCheck = false;
  }
  ~ComputedAsStored() {
    pages_.MinimumLengthCheck = minimum_;
    pages_.LorryCheck = lorry_;
  }
  ComputedAsStored(const ComputedAsStored&) = delete;
  ComputedAsStored& operator=(const ComputedAsStored&) = delete;

 private:
  PageHandler& pages_;
  bool minimum_;
  bool lorry_;
};

bool IsBlank(std::string_view text) {
  return TrimView(text).empty();
}

std::vector<std::string> SplitValues(std::string_view text) {
  std::vector<std::string> values;
  for (;;) {
    const std::size_t at = text.find(kValueSeparator);
    values.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) return values;
    text.remove_prefix(at + 1);
  }
}

// Columns a row kind keeps closed whatever its code says.
bool RowKindClosesColumn(std::int32_t kind, int col) {
  if (IsDiffLast(kind)) {
    return col == kFieldType || (col >= kFieldStlSort && col <= kFieldEnd1) || col == kFieldEnd2 ||
           col == kFieldR;
  }
  if (IsDiffRow(kind)) {
    return col != kFieldNoStpGrp && col != kFieldTotal && col != kFieldRemarks &&
           col != kFieldRevision;
  }
  if (IsStdProduct(kind)) {
    return col != kFieldNoGrps && col != kFieldNoStpGrp && col != kFieldTotal &&
           col != kFieldRemarks && col != kFieldRevision;
  }
  if (IsFreeText(kind)) return col >= kFieldStlSort && col <= kFieldR;
  return false;
}

void ClassifyRows(SchedulePage& page) {
  RowClassifier classifier;
  classifier.ClassifyPage(page);
}

// The mark of the last row of the earlier pages that was computed with a weight:
// where the marks of the page on screen go on from.
std::string StartMarkBefore(const PageHandler& pages, int pageIndex) {
  for (int p = std::min(pageIndex, pages.PageCount() + 1) - 1; p >= 1; --p) {
    const SchedulePage& page = pages.PageAt(p);
    for (int row = kRowsPerPage; row >= 1; --row) {
      const ScheduleRow& candidate = page.Row(row);
      if (candidate.Calculated && candidate.Weight > 0.01 && !IsBlank(candidate.Litt)) {
        return Trim(candidate.Litt);
      }
    }
  }
  return {};
}

}  // namespace

PageEditor::PageEditor(PageHandler& pages, UndoHandler& undo, const ColumnDefaults& defaults,
                       PageEditorCalls& calls)
    : pages_(pages), undo_(undo), defaults_(defaults), calls_(calls) {}

// --- the working page ---

void PageEditor::TakeCurrentPage() {
  editing_ = false;
  pages_.GetPage(pages_.CurrentIndex(), false, Page);
  RowMessages = {};
}

void PageEditor::StorePage() {
  pages_.StoreCurrentPage(Page);
}

bool PageEditor::GotoPage(int index) {
  if (index == pages_.CurrentIndex()) return false;
  return ShowPage(index);
}

bool PageEditor::ShowPage(int index) {
  if (index < 1 || index > pages_.PageCount()) return false;
  editing_ = false;
  Loading = true;
  if (Modified) StorePage();
  pages_.GetPage(index, true, Page);
  RowMessages = {};
  Report.Clear();
  {
    ComputedAsStored asStored(pages_);
    ComputePage();
  }
  AdjustMarks();
  undo_.DropHistory();
  Loading = false;
  return true;
}

void PageEditor::RefreshRows(int fromRow) {
  Report.Clear();
  if (fromRow == kAllRows) {
    ComputePage();
    return;
  }
  const int row = Active.row;
  if (row < 1 || row > kRowsPerPage) return;
  pages_.Computation().CalcRow(Page, row, false, fromRow == row);
  RowMessages[static_cast<std::size_t>(row - 1)] = pages_.Computation().LastRowMessages();
  Report.AddRow(row, pages_.Computation().LastRowMessages());
}

void PageEditor::ComputePage() {
  pages_.Computation().RecalcPage(Page, false, true, &RowMessages);
  for (int row = 1; row <= kRowsPerPage; ++row) {
    Report.AddRow(row, RowMessages[static_cast<std::size_t>(row - 1)]);
  }
}

// --- cells ---

bool PageEditor::IsColumnUsed(int row, int col) const {
  if (!ValidCell(row, col)) return false;
  // The document's own shapes, as the row computation finds them.
  const OwnTypeList* ownTypes = pages_.OwnTypes != nullptr ? pages_.OwnTypes : ActiveOwnTypes();
  // The last bar takes its code from the first bar when computed: its own may still be
  // blank, and its code column is closed, so the first bar's code opens its measures.
  const bool lastBar = row >= 3 && IsDiffLast(Page.Row(row).RowKind);
  const std::string_view code = lastBar ? Page.Row(row - 2).Type.view() : Page.Row(row).Type.view();
  return defaults_.IsColumnOpen(code, col, ownTypes);
}

bool PageEditor::IsCellOpen(int row, int col) const {
  return IsColumnUsed(row, col) && !RowKindClosesColumn(Page.Row(row).RowKind, col);
}

GridCell PageEditor::MoveActiveCell(MoveDirection direction) {
  const GridCell target = GridTarget(Active, direction);
  Active = LandingCell(Active, direction, target,
                       [this](GridCell cell) { return IsCellOpen(cell.row, cell.col); });
  return Active;
}

void PageEditor::BeginEdit(int row, int col) {
  if (!ValidCell(row, col)) return;
  Active = {row, col};
  editing_ = true;
  editCell_ = Active;
  editStartText_ = RowFieldText(Page.Row(row), col);
  Snapshot();
}

void PageEditor::EndEdit(int row, int col, std::string_view text) {
  if (!ValidCell(row, col)) {
    editing_ = false;
    return;
  }
  // An edit that was never begun still gets its snapshot and its start text.
  if (!editing_ || !(editCell_ == GridCell{row, col})) BeginEdit(row, col);
  editing_ = false;
  Report.Clear();
  ScheduleRow& edited = Page.Row(row);
  const double weightBefore = edited.Weight;
  SetRowField(edited, col, text);

  if (text != editStartText_) {
    Modified = true;
    if (col >= kFieldNoGrps && col <= kFieldTotal) DeriveTotal(edited, col, text);
  }
  SpreadColumnMap(row, col, text);
  if (col == kFieldLitt) AfterMarkEntered(row);
  if (col == kFieldStlSort) NormaliseGrade(edited);
  if (col == kFieldType) AfterCodeEntered(row);
  if (col == kFieldDim) TrimDiameterZeros(edited);
  // Passing through the R cell must not turn a stirrup or computed radius, shown as
  // its number, into a written one.
  if (col == kFieldR && text != editStartText_) SettleRadiusKind(row);

  {
    // Passing through a cell without changing it is not typing: the row is computed as
    // stored, so the minimum rule neither raises nor asks again about what the user
    // already answered.
    std::optional<ComputedAsStored> untouched;
    if (text == editStartText_) untouched.emplace(pages_);
    ComputeRow(row);
    ComputeDifferenceGroups(row, col);
  }
  AdjustMarks();
  if (Page.Row(row).Weight != weightBefore) Modified = true;
}

std::string PageEditor::GridTypedText(int col, std::string_view text) {
  if (col < 1 || col > kRowFieldCount) return {};
  std::string typed(text.substr(0, static_cast<std::size_t>(kTypingWidths[col - 1])));
  if (col == kFieldType || col == kFieldEnd1 || col == kFieldEnd2 || col == kFieldR) {
    typed = UpperSwedish(typed);
  }
  return typed;
}

bool PageEditor::TypeCell(int row, int col, std::string_view text) {
  if (!IsCellOpen(row, col)) return false;
  BeginEdit(row, col);
  EndEdit(row, col, GridTypedText(col, text));
  return true;
}

bool PageEditor::CopyFromAbove() {
  const int row = Active.row;
  const int col = Active.col;
  // A closed cell takes no text, typed or copied.
  if (editing_ || !ValidCell(row, col) || row < 2 || !IsCellOpen(row, col)) return false;
  Snapshot();
  ScheduleRow& target = Page.Row(row);
  const std::string before(RowFieldText(target, col));
  SetRowField(target, col, RowFieldText(Page.Row(row - 1), col));
  const std::string copied(RowFieldText(target, col));
  if (copied != before) Modified = true;
  if (col == kFieldType && IsThreadedBarCode(copied)) {
    ThreadedEnds ends;
    if (calls_.AskThreadedEnds(row, target, ends)) ApplyThreadedEnds(target, ends);
  }
  if (col >= kFieldNoGrps && col <= kFieldTotal) DeriveTotal(target, col, copied);
  if (col == kFieldLitt) AfterMarkEntered(row);
  return true;
}

bool PageEditor::CopyAboveWithEnter() const {
  return defaults_.CopyAboveWithEnter();
}

// --- steps of ending a cell edit ---

void PageEditor::DeriveTotal(ScheduleRow& row, int col, std::string_view typed) {
  // The typed text counts as it was typed: "1000" is read before the three-character
  // field cuts it.
  const std::int64_t groups = StrToIntDefault(col == kFieldNoGrps ? typed : row.NoGrps.view(), 0);
  const std::int64_t pieces =
      StrToIntDefault(col == kFieldNoStpGrp ? typed : row.NoStpGrp.view(), 0);
  const bool bothCounted = groups >= 1 && pieces >= 1;
  if (groups >= 1000 || pieces >= 10000 || (bothCounted && groups * pieces >= 100000)) {
    row.NoGrps.clear();
    row.NoStpGrp.clear();
    row.Total = "*";
  } else if (bothCounted) {
    row.Total = std::to_string(groups * pieces);
  } else if (groups >= 1 || pieces >= 1) {
    row.Total.clear();
  }
}

void PageEditor::SpreadColumnMap(int row, int col, std::string_view typed) {
  const std::string translated = defaults_.TranslateCell(typed, col);
  if (translated == typed) return;
  int column = col;
  for (std::string& value : SplitValues(translated)) {
    if (column > kRowFieldCount) break;
    if (column == kFieldLitt && value == kAutoMark) value = pages_.NextMark(Page, row, true);
    SetRowField(Page.Row(row), column, value);
    ++column;
  }
}

void PageEditor::AfterCodeEntered(int row) {
  ScheduleRow& edited = Page.Row(row);
  const std::string code = UpperSwedish(TrimView(edited.Type));
  if (code == "N" || code == "NX" || code == "U" || code == "V") {
    edited.End1 = "L";
    edited.End2 = "L";
  }
  if (IsThreadedBarCode(code)) {
    ThreadedEnds ends;
    if (calls_.AskThreadedEnds(row, edited, ends)) ApplyThreadedEnds(edited, ends);
  }
  if (code == "FL" && IsBlank(edited.NoGrps) && IsBlank(edited.NoStpGrp) && IsBlank(edited.Total)) {
    edited.Total = "1";
  }
}

void PageEditor::AfterMarkEntered(int row) {
  if (!WantsPickUp(Page.Row(row), defaults_.MarkPickUpOn())) return;
  ScheduleRow found;
  if (!FindPickUpRow(pages_, Page, row, found)) return;
  if (!calls_.OfferPickUp(row, found)) return;
  Snapshot();
  AcceptPickedRow(Page.Row(row), found);
  Modified = true;
}

void PageEditor::NormaliseGrade(ScheduleRow& row) const {
  const std::string typed = UpperSwedish(TrimView(row.StlSort));
  const SteelCatalogue& catalogue = BarData();
  for (int i = 0; i < catalogue.GradeCount(); ++i) {
    const GradeRecord& grade = catalogue.Grades()[static_cast<std::size_t>(i)];
    if (grade.UpperName == typed) row.StlSort = grade.SortName;
  }
}

void PageEditor::TrimDiameterZeros(ScheduleRow& row) {
  const std::string dim = Trim(row.Dim);
  std::size_t zeros = 0;
  // A zero goes only while a digit follows it.
  while (zeros + 1 < dim.size() && dim[zeros] == '0' && dim[zeros + 1] >= '0' &&
         dim[zeros + 1] <= '9') {
    ++zeros;
  }
  row.Dim = dim.substr(zeros);
}

void PageEditor::SettleRadiusKind(int row) {
  ScheduleRow& edited = Page.Row(row);
  const std::string kind = UpperSwedish(TrimView(edited.R));
  if (kind == "B" || kind == "BY" || kind == "BYG") {
    edited.RadiusControl = RadiusKindText(kRadiusStirrup);
    edited.R.clear();
  } else if (kind == "BBK" || kind == "*") {
    edited.RadiusControl = RadiusKindText(kRadiusComputed);
    edited.R.clear();
  } else if (kind == "?" || kind == "+") {
    RunBendRadiusTool(row);
  } else {
    edited.RadiusControl = RadiusKindText(kRadiusWritten);
  }
}

void PageEditor::RunBendRadiusTool(int row) {
  ScheduleRow& edited = Page.Row(row);
  // "?" and "+" ask for a radius; without one the cell gets back what it held.
  const std::string grade = Trim(edited.StlSort);
  const double diameter = StrToFloatTolerant(edited.Dim, 0.0);
  if (grade.empty() || diameter <= 0) {
    Messages().Show(kNoGradeOrDiameterMessage);
    edited.R = editStartText_;
    return;
  }
  BendRadiusQuestion question;
  question.Grade = grade;
  question.Diameter = static_cast<int>(std::nearbyint(diameter));
  question.Fctk = Page.ConcreteFctk10 / 10.0;
  question.Fyk = SteelCatalogue::GradeStrength(grade);
  question.CoverX10 = Page.ConcreteCoverFactor10;
  int radius = 0;
  if (!calls_.AskBendRadius(row, question, radius)) {
    edited.R = editStartText_;
    return;
  }
  edited.R = std::to_string(radius);
  edited.RadiusControl = RadiusKindText(kRadiusWritten);
  ComputePage();
}

void PageEditor::PropagateToLastBar(int row, int col) {
  if (row + 2 > kRowsPerPage) return;
  const ScheduleRow& first = Page.Row(row);
  ScheduleRow& last = Page.Row(row + 2);
  if (col == kFieldStlSort || col == kFieldDim || col == kFieldEnd1 || col == kFieldEnd2) {
    SetRowField(last, col, RowFieldText(first, col));
  }
  if (col == kFieldR) {
    last.RadiusControl = first.RadiusControl;
    last.R.clear();
  }
}

// The rows of a difference group hang together: the last bar is computed from the
// first bar, the difference row from both. Whichever of them was typed, the rows that
// depend on it are computed again (the last bar before the difference row), so the
// order in which the user fills the group does not matter.
void PageEditor::ComputeDifferenceGroups(int row, int col) {
  if (IsDifferenceRowAt(Page, row + 1)) {
    PropagateToLastBar(row, col);
    ComputeRow(row + 2);
    ComputeRow(row + 1);
  }
  if (IsDifferenceRowAt(Page, row)) {
    ComputeRow(row + 1);
    ComputeRow(row);
  }
  if (IsDifferenceRowAt(Page, row - 1)) ComputeRow(row - 1);
}

void PageEditor::ComputeRow(int row) {
  ClassifyRows(Page);
  pages_.Computation().CalcEditedRow(Page, row, false);
  RowMessages[static_cast<std::size_t>(row - 1)] = pages_.Computation().LastRowMessages();
  Report.AddRow(row, pages_.Computation().LastRowMessages());
  pages_.Computation().CheckMarkers(Page);
  ClassifyRows(Page);
}

void PageEditor::Snapshot() {
  undo_.Snapshot(Page, Active.row, Active.col);
}

// --- marks ---

bool PageEditor::AdjustMarks() {
  if (!AutoMarkUpdate) return false;
  const std::string start = StartMarkBefore(pages_, pages_.CurrentIndex());
  bool changed = false;
  bool restEmpty = false;
  pages_.RenumberMarks(start, Page, changed, restEmpty);
  if (!changed) return false;
  Modified = true;
  if (restEmpty && pages_.CurrentIndex() < pages_.PageCount()) {
    Report.AddNote(kMarksAdjustedMessage);
  }
  return true;
}

// --- head ---

std::string PageEditor::ChangeHeadField(int index, std::string_view text) {
  if (Loading || HeadTypingWidth(index) == 0) return std::string(HeadFieldText(Page, index));
  SetHeadField(Page, index, IsHeadDateField(index) ? TidyHeadDate(text) : std::string(text));
  Modified = true;
  return std::string(HeadFieldText(Page, index));
}

bool PageEditor::ChangeFortNo(std::string_view fortNo) {
  if (IsBlank(fortNo)) return false;
  int index = pages_.CurrentIndex();
  if (pages_.FindPage(fortNo, index, false)) {
    Messages().Show(kFortNoTakenMessage);
    return false;
  }
  Page.FortNo = fortNo;
  Modified = true;
  return true;
}

}  // namespace koltra
