// The row and block commands of the page on screen and the rules of the row tools.
#include "document/RowCommands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/FreeTextFields.h"
#include "core/NumberReading.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/SteelCatalogue.h"
#include "core/TextPadding.h"
#include "document/PageHandler.h"
#include "document/UndoHandler.h"
#include "shapes/AssembledProduct.h"
#include "shapes/BendRadiusCalculator.h"
#include "shapes/StdProducts.h"

namespace koltra {

namespace {

// Any other fromRow computes the active row alone; this value asks RefreshRows for the whole page.
constexpr int kAllRows = 99;  // RefreshRows: compute every row
constexpr std::string_view kSparSupportType = ".SS";
constexpr std::string_view kWrittenRadius = "Skriven";
constexpr std::string_view kElementHeadingRefused = "Kan inte infoga elementinfo på denna sida!";
constexpr std::string_view kSparSupportRefused = "Kan inte infoga sparstödsinfo på denna sida!";
constexpr std::string_view kBendRadiusRefused =
    "Åtminstone stålsort och dimension måste vara angiven på raden!";
constexpr std::string_view kBendListRowRefused = "Måste vara tom rad för infogning!";

bool ValidRow(int row) {
  return row >= 1 && row <= kRowsPerPage;
}

// Fields first..last, inclusive, are checked once trimmed; a range with first above last counts as
// blank.
bool FieldsBlank(const ScheduleRow& row, int first, int last) {
  for (int no = first; no <= last; ++no) {
    if (!TrimView(RowFieldText(row, no)).empty()) return false;
  }
  return true;
}

bool RowBlank(const ScheduleRow& row) {
  return FieldsBlank(row, 1, kRowFieldCount);
}

// The values the engine computed for a row travel with its Length cell.
void CopyComputedValues(const ScheduleRow& from, ScheduleRow& to) {
  to.Calculated = from.Calculated;
  to.Weight = from.Weight;
  to.RowKind = from.RowKind;
  to.LoadWidth = from.LoadWidth;
  to.LoadLength = from.LoadLength;
  to.RowNote = from.RowNote;
  to.RadiusControl = from.RadiusControl;
}

// The total wins when it reads as non-zero. Otherwise groups times pieces per group is used, so a
// blank total with 3 groups of 4 gives 12, and a row with neither gives 0.
int Pieces(const ScheduleRow& row) {
  const int total = StrToIntDefault(row.Total, 0);
  if (total != 0) return total;
  return StrToIntDefault(row.NoGrps, 0) * StrToIntDefault(row.NoStpGrp, 0);
}

// Suspends further undo snapshots until the end of a command that changes the
// page in several steps, so that the command is undone as one.
class SnapshotsSuspended {
 public:
  // Restores the earlier Enabled value rather than true, so a suspension inside another leaves
  // snapshots off until the outer one ends. The caller takes its one snapshot before constructing
  // it.
  explicit SnapshotsSuspended(UndoHandler& undo) : undo_(undo), was_(undo.Enabled) {
    undo_.SetEnabled(false);
  }
  ~SnapshotsSuspended() { undo_.SetEnabled(was_); }
  SnapshotsSuspended(const SnapshotsSuspended&) = delete;
  SnapshotsSuspended& operator=(const SnapshotsSuspended&) = delete;

 private:
  UndoHandler& undo_;
  bool was_;
};

// Pasted rows never ask about minimum dimensions; the option comes back afterwards.
class MinimumCheckOff {
 public:
  // Keeps the earlier option value and puts it back on scope exit, so the check is off only while
  // this object lives.
  explicit MinimumCheckOff(PageHandler& pages) : pages_(pages), was_(pages.MinimumLengthCheck) {
    pages_.MinimumLengthCheck = false;
  }
  ~MinimumCheckOff() { pages_.MinimumLengthCheck = was_; }
  MinimumCheckOff(const MinimumCheckOff&) = delete;
  MinimumCheckOff& operator=(const MinimumCheckOff&) = delete;

 private:
  PageHandler& pages_;
  bool was_;
};

}  // namespace

RowCommands::RowCommands(SchedulePage& page, UndoHandler& undo, PageHandler& pages,
                         UserMessages& messages)
    : page_(page), undo_(undo), pages_(pages), messages_(messages) {}

void RowCommands::TakeSnapshot() {
  undo_.Snapshot(page_, ActiveRow, ActiveCol);
}

bool RowCommands::ActiveRowValid() const {
  return ValidRow(ActiveRow);
}

// With kAllRows the whole page is recalculated, but messages are reported only for rows
// firstReported..lastReported, clamped to the page. Lines is indexed from 0, so row 5's messages
// are lines[4]. Any other fromRow recalculates ActiveRow alone, with its last flag true only when
// fromRow is ActiveRow.
void RowCommands::RefreshRows(int fromRow, int firstReported, int lastReported) {
  if (fromRow == kAllRows) {
    PageHandler::PageMessages lines;
    pages_.Computation().RecalcPage(page_, false, true, &lines);
    for (int row = std::max(firstReported, 1); row <= std::min(lastReported, kRowsPerPage); ++row) {
      Report.AddRow(row, lines[static_cast<std::size_t>(row - 1)]);
    }
    return;
  }
  if (!ActiveRowValid()) return;
  pages_.Computation().CalcRow(page_, ActiveRow, false, fromRow == ActiveRow);
  Report.AddRow(ActiveRow, pages_.Computation().LastRowMessages());
}

// --- rows ---

void RowCommands::EraseRow(int row) {
  // Takes its own undo snapshot, so each call is an undo step unless the caller has suspended
  // snapshots.
  if (!ValidRow(row)) return;
  TakeSnapshot();
  ScheduleRow& erased = page_.Row(row);
  erased.Weight = 0.0;
  erased.RadiusControl.clear();
  // A row whose bar columns are empty already loses its remark and revision too.
  const int last = FieldsBlank(erased, 1, kFieldR) ? kRowFieldCount : kFieldR;
  for (int no = 1; no <= last; ++no) SetRowField(erased, no, "");
  // An emptied row is an empty row at once, whatever it was before, so that the
  // tools that need an empty row take it.
  if (RowBlank(erased)) erased.RowKind = kKindEmpty;
  Modified = true;
  pages_.Computation().CalcRow(page_, row, false, true);
  Report.AddRow(row, pages_.Computation().LastRowMessages());
}

// The first call clears the bar columns and leaves remark and revision when the bar columns held
// anything. The second call then finds the bar columns blank and clears the rest, so the row ends
// wholly empty.
void RowCommands::EraseRowTwice(int row) {
  EraseRow(row);
  EraseRow(row);
}

// Copies rows first..last one row down or up, walking from the far end so no row is overwritten
// before it is read. Down overwrites row last+1 and leaves row first holding its old content; up
// overwrites row first-1 and leaves row last holding its old content. Callers erase that
// duplicate.
void RowCommands::ShiftRows(int first, int last, bool down) {
  if (down) {
    for (int k = last + 1; k > first; --k) page_.Row(k) = page_.Row(k - 1);
  } else {
    for (int k = first - 1; k < last; ++k) page_.Row(k) = page_.Row(k + 1);
  }
}

// Makes an empty row at ActiveRow by pushing filled rows towards an empty one, first downwards and
// then upwards. Returns false for the difference-group kinds tested, or when no empty row lies on
// either side.
bool RowCommands::InsertRow() {
  if (!ActiveRowValid()) return false;
  const int r = ActiveRow;
  const std::int32_t kind = page_.Row(r).RowKind;
  // A row inside a difference group would split it.
  if (IsDiffRow(kind) || IsDiffLast(kind)) return false;
  TakeSnapshot();
  // The two erasures below would each take a snapshot; with snapshots suspended, the insert is
  // undone as the one snapshot taken just above.
  SnapshotsSuspended suspended(undo_);
  auto empty = [this](int k) { return RowBlank(page_.Row(k)); };

  // Downwards: the rows from the first filled one at or below r move down into
  // the lowest empty row.
  int s = r;
  while (s < kRowsPerPage && empty(s)) ++s;
  // Example: r = 5, rows 5..8 filled, row 9 empty and rows 10 to the end filled. Then s stays 5
  // and e stops at 9, so rows 5..8 move to 6..9 and row 5 is emptied. If r itself is empty, s
  // first moves down to the next filled row.
  int e = kRowsPerPage;
  while (e > s && !empty(e)) --e;
  if (s < e) {
    ShiftRows(s, e - 1, true);
    EraseRowTwice(s);
    return true;
  }
  // The first bar of a difference group cannot move up away from its group.
  if (IsDiffFirst(kind)) return false;
  // Upwards: the rows from the last filled one at or above r move up into the
  // highest empty row.
  s = r;
  while (s > 1 && empty(s)) --s;
  // Mirror case, reached when nothing below is empty: r = 5, rows 1 and 3..5 filled, row 2 empty.
  // Then e stops at 2, so rows 3..5 move to 2..4 and row 5 is emptied.
  e = 1;
  while (e < s && !empty(e)) ++e;
  if (e < s) {
    ShiftRows(e + 1, s, false);
    EraseRowTwice(s);
    return true;
  }
  return false;
}

// --- cell blocks ---

void RowCommands::CopyBlock(SchedulePage& clipPage, bool cut, const CellRange* selection) {
  // The clip page is cleared first, so its cells outside the block stay empty. Rows keep their own
  // row numbers in it, and the Sel fields record the block for PasteBlock.
  PageHandler::ClearPage(clipPage);
  if (cut) TakeSnapshot();
  // Without a selection the block is the active cell alone. A block that clamps to nothing leaves
  // an empty clip page, after the snapshot when cutting.
  CellRange block{ActiveRow, ActiveRow, ActiveCol, ActiveCol};
  if (selection != nullptr) block = *selection;
  block.FirstRow = std::max(block.FirstRow, 1);
  block.LastRow = std::min(block.LastRow, kRowsPerPage);
  block.FirstCol = std::max(block.FirstCol, 1);
  block.LastCol = std::min(block.LastCol, kRowFieldCount);
  if (block.FirstRow > block.LastRow || block.FirstCol > block.LastCol) return;

  clipPage.SelFirstRow = block.FirstRow;
  clipPage.SelLastRow = block.LastRow;
  clipPage.SelFirstCol = block.FirstCol;
  clipPage.SelLastCol = block.LastCol;
  for (int row = block.FirstRow; row <= block.LastRow; ++row) {
    ScheduleRow& source = page_.Row(row);
    ScheduleRow& target = clipPage.Row(row);
    for (int col = block.FirstCol; col <= block.LastCol; ++col) {
      SetRowField(target, col, RowFieldText(source, col));
      if (col == kFieldLength) CopyComputedValues(source, target);
      // Cutting blanks each source cell only after it has been copied.
      if (cut) SetRowField(source, col, "");
    }
  }
  if (cut) Modified = true;
  // Only the active row is recalculated, whatever rows the block covered.
  RefreshRows(0);
}

// Clip rows SelFirstRow..SelLastRow go to consecutive rows from ActiveRow, or from row 1, and rows
// that would fall past the page's end are dropped. On a 20-row page, clip rows 3..6 pasted at row
// 18 land on 18..20, and row 6 is lost.
void RowCommands::PasteBlock(const SchedulePage& clipPage, bool skipEmpty, bool atActiveRow) {
  if (atActiveRow && !ActiveRowValid()) return;
  TakeSnapshot();
  const int firstCol = std::max(clipPage.SelFirstCol, 1);
  const int lastCol = std::min(clipPage.SelLastCol, kRowFieldCount);
  const int firstTarget = atActiveRow ? ActiveRow : 1;
  int target = firstTarget;
  for (int row = std::max(clipPage.SelFirstRow, 1);
       row <= std::min(clipPage.SelLastRow, kRowsPerPage) && target <= kRowsPerPage; ++row) {
    const ScheduleRow& source = clipPage.Row(row);
    ScheduleRow& destination = page_.Row(target);
    for (int col = firstCol; col <= lastCol; ++col) {
      std::string_view text = RowFieldText(source, col);
      // With skipEmpty, a blank clip cell leaves the destination's text as it was.
      if (skipEmpty && TrimView(text).empty()) continue;
      SetRowField(destination, col, text);
      if (col == kFieldLength) CopyComputedValues(source, destination);
    }
    ++target;
  }
  Modified = true;
  // The check is off for the recalculation on the next line; the destructor restores it when the
  // method returns.
  MinimumCheckOff minimumOff(pages_);
  // target - 1 is the last row written; when nothing was written it is below firstTarget, so no
  // row is reported.
  RefreshRows(kAllRows, firstTarget, target - 1);
}

void RowCommands::PasteHead(const SchedulePage& clipPage) {
  TakeSnapshot();
  // The schedule number is the page's key in the document: it stays.
  const std::string fortNo = page_.FortNo.str();
  for (int index = 0; index < kHeadFieldCount; ++index) {
    SetHeadField(page_, index, HeadFieldText(clipPage, index));
  }
  page_.FortNo = fortNo;
  Modified = true;
  pages_.StoreCurrentPage(page_);
}

// --- free text ---

std::string RowCommands::FreeTextOf(const ScheduleRow& row) {
  // Trailing spaces are cut. When the text is all spaces, find_last_not_of gives npos, npos + 1
  // wraps to 0 and the whole string is erased.
  std::string text = JoinFreeText(row, FreeTextRowMask(), false);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Row 0 stands for the active row. The row is changed on a copy and written back in one
// assignment, with its kind set to free text whatever it was. Passing refresh as false leaves the
// recalculation to the caller.
bool RowCommands::PutFreeText(int row, std::string_view text, bool refresh) {
  if (row == 0) row = ActiveRow;
  if (!ValidRow(row)) return false;
  TakeSnapshot();
  ScheduleRow changed = page_.Row(row);
  SplitFreeText(changed, text, FreeTextRowMask());
  changed.RowKind = kKindFreeText;
  page_.Row(row) = changed;
  Modified = true;
  if (refresh) RefreshRows(0);
  return true;
}

// --- row tools ---

bool RowCommands::CanPutStdProduct() const {
  if (!ActiveRowValid()) return false;
  const std::int32_t kind = page_.Row(ActiveRow).RowKind;
  // Only an empty row, or one that already holds a standard product, takes a product, so a product
  // can be replaced but no other row overwritten.
  return IsEmptyRow(kind) || IsStdProduct(kind);
}

bool RowCommands::PutStdProduct(const StdProductCatalogue& catalogue, const StdArticle& article,
                                int nr1) {
  if (!CanPutStdProduct()) return false;
  TakeSnapshot();
  ScheduleRow& row = page_.Row(ActiveRow);
  row.StlSort = catalogue.ProductGrade(article.ProductNr);
  row.Dim = StdProductCatalogue::ArticleDiameter(article);
  row.Weight = StdProductCatalogue::ArticleWeight(article);
  // When the product is found and has extra text, that text follows the trimmed article text after
  // one space.
  row.LoadWidth = 0;
  row.LoadLength = 0;
  std::string text = catalogue.ArticleText(article);
  const StdProduct* product = catalogue.Product(article.ProductNr);
  const std::string extra = product != nullptr ? StdProductCatalogue::ExtraText(*product, nr1) : "";
  if (!extra.empty()) text = Trim(text) + " " + extra;
  SplitFreeText(row, text, FreeTextRowMask());
  row.RowKind = kKindStdProduct;
  Modified = true;
  RefreshRows(0);
  return true;
}

// Needs fields 1..End1 of row 1 blank. The Can methods show the refusal; the Put methods repeat
// the test silently.
bool RowCommands::CanPutElementHeading() {
  if (FieldsBlank(page_.Row(1), 1, kFieldEnd1)) return true;
  messages_.Show(kElementHeadingRefused);
  return false;
}

bool RowCommands::PutElementHeading(std::string_view headingText) {
  if (!FieldsBlank(page_.Row(1), 1, kFieldEnd1)) return false;
  return PutFreeText(1, headingText, true);
}

bool RowCommands::CanPutSparSupport() {
  for (int row = 1; row <= kRowsPerPage; ++row) {
    if (!FieldsBlank(page_.Row(row), 1, kFieldEnd1)) {
      messages_.Show(kSparSupportRefused);
      return false;
    }
  }
  return true;
}

bool RowCommands::PutSparSupport(const ScheduleRow& row1, const ScheduleRow& row2,
                                 std::string_view mark, int count) {
  for (int row = 1; row <= kRowsPerPage; ++row) {
    if (!FieldsBlank(page_.Row(row), 1, kFieldEnd1)) return false;
  }
  TakeSnapshot();
  SnapshotsSuspended suspended(undo_);
  page_.Row(2) = row1;
  page_.Row(3) = row2;
  const int active = ActiveRow;
  // RefreshRows computes only ActiveRow, so each new row is made active in turn, and the user's
  // active row is restored afterwards.
  for (int row : {2, 3}) {
    ActiveRow = row;
    RefreshRows(row);
  }
  ActiveRow = active;
  double pageWeight = 0.0;
  // The page weight is weight times pieces for rows 2 and 3: a weight of 1.5 with a total of 4
  // adds 6.0.
  for (int row : {2, 3}) pageWeight += page_.Row(row).Weight * Pieces(page_.Row(row));
  ScheduleRow heading = page_.Row(1);
  const AssembledHeading made = SetWeight(heading, mark, kSparSupportType, pageWeight, count);
  // Written without a refresh. Row 1's weight is then set to the per-piece weight the heading was
  // built with.
  PutFreeText(1, made.Text(), false);
  page_.Row(1).Weight = made.WeightPerPiece;
  Modified = true;
  return true;
}

int RowCommands::BendRadiusFyk(std::string_view grade) {
  // The catalogue's rule, as the engine uses it.
  return static_cast<int>(SteelCatalogue::GradeStrength(grade));
}

bool RowCommands::CanAskBendRadius() {
  if (ActiveRowValid()) {
    const ScheduleRow& row = page_.Row(ActiveRow);
    // Needs a grade and a diameter reading above 0; an invalid active row also gets the refusal
    // message.
    if (!TrimView(row.StlSort).empty() && StrToFloatTolerant(row.Dim, 0.0) > 0.0) return true;
  }
  messages_.Show(kBendRadiusRefused);
  return false;
}

void RowCommands::PresetBendRadius(BendRadiusCalculator& calculator) const {
  if (!ActiveRowValid()) return;
  const ScheduleRow& row = page_.Row(ActiveRow);
  // std::nearbyint rounds in the current mode, by default to nearest with ties to even, so 12.6
  // gives 13 and 12.5 gives 12.
  const int diameter = static_cast<int>(std::nearbyint(StrToFloatTolerant(row.Dim, 0.0)));
  // The stored ConcreteFctk10 is divided by ten, so a stored 25 is passed as 2.5.
  calculator.Preset(diameter, true, page_.ConcreteFctk10 / 10.0, BendRadiusFyk(row.StlSort), 180,
                    page_.ConcreteCoverFactor10);
}

bool RowCommands::PutBendRadius(int radius) {
  // A radius of 0 or less is refused before any snapshot is taken.
  if (!ActiveRowValid() || radius <= 0) return false;
  TakeSnapshot();
  ScheduleRow& row = page_.Row(ActiveRow);
  // The radius is written as plain decimal text and marked as written, and then the whole page is
  // recalculated.
  row.R = std::to_string(radius);
  row.RadiusControl = kWrittenRadius;
  Modified = true;
  RefreshRows(kAllRows);
  return true;
}

void RowCommands::PutIntervalPage(const SchedulePage& page) {
  TakeSnapshot();
  // The whole page, head included, is replaced; the snapshot taken before lets undo bring back the
  // old one.
  page_ = page;
  Modified = true;
  RefreshRows(kAllRows);
}

bool RowCommands::PutBendListRow(const ScheduleRow& row) {
  if (!ActiveRowValid()) return false;
  // Only a row whose kind is empty may be replaced, and it is replaced whole by the given row.
  if (!IsEmptyRow(page_.Row(ActiveRow).RowKind)) {
    messages_.Show(kBendListRowRefused);
    return false;
  }
  TakeSnapshot();
  page_.Row(ActiveRow) = row;
  Modified = true;
  return true;
}

}  // namespace koltra
