// The schedule grid's model over the working page of a page editor.
#include "shell/documentwindow/PageGridModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <string>

#include "core/Encoding.h"
#include "core/FreeTextFields.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "document/PageEditor.h"
#include "revisions/DocumentComparison.h"
#include "shapes/EngineRow.h"
#include "shell/common/GridColumns.h"

namespace koltra {

namespace {

// The pen of a row by its state; an invalid colour draws the row normally.
QColor RowColour(const ScheduleRow& row) {
  // Red is checked before the colour-coding setting, so a row that could not be computed is red
  // even with colour coding off; FontRole makes the same row bold.
  if (!row.Calculated) return QColor(Qt::red);
  if (!Settings().UseColorCodesInBlanquet) return {};
  // Free text is tested before the radius kind, so a free-text row is green whatever its radius
  // control holds.
  if (IsFreeText(row.RowKind)) return QColor(0, 128, 0);
  // Radius kinds not listed here fall to the invalid colour and draw normally.
  switch (RadiusKindOfControlText(row.RadiusControl)) {
    case kRadiusStirrup:
      return QColor(Qt::blue);
    case kRadiusComputed:
      return QColor(128, 0, 0);
    case kRadiusWritten:
      return QColor(128, 0, 128);
    default:
      return {};
  }
}

}  // namespace

// The model keeps a reference to the editor, so the editor must outlive it.
PageGridModel::PageGridModel(PageEditor& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor) {}

QString PageGridModel::Heading(int field) {
  return IsGridField(field) ? QString::fromUtf8(GridColumnOf(field).heading) : QString();
}

// The line edit takes no more than the row field can store: with a typing width of 20 and a field
// capacity of 15, this gives 15. Fields outside the grid give 0.
int PageGridModel::TypingWidth(int field) {
  if (!IsGridField(field)) return 0;
  return std::min(GridColumnOf(field).typingWidth, RowFieldCapacity(field));
}

int PageGridModel::ShownWidth(int field) {
  return IsGridField(field) ? GridColumnOf(field).shownWidth : 0;
}

bool PageGridModel::HoldsDigits(int field) {
  return IsGridField(field) && GridColumnOf(field).digits;
}

// Rows outside 1..20 and kinds other than the three text kinds never span; one open cell among
// a..R is enough to keep the cells apart.
bool PageGridModel::ShowsAsText(int row) const {
  if (row < 1 || row > kRowsPerPage) return false;
  const std::int32_t kind = editor_.Page.Row(row).RowKind;
  if (kind != kKindFreeText && kind != kKindStdProduct && kind != kKindElementHeading) return false;
  // A row whose measure cells can be typed into keeps them apart.
  for (int field = kFieldA; field <= kFieldR; ++field)
    if (editor_.IsCellOpen(row, field)) return false;
  return true;
}

bool PageGridModel::UpperCased(int field) {
  return field == kFieldType || field == kFieldEnd1 || field == kFieldEnd2 || field == kFieldR;
}

// The table is flat: a valid parent has no children.
int PageGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kRowsPerPage;
}

int PageGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kRowFieldCount;
}

QVariant PageGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // Grid rows and columns are 0-based and page rows and fields are 1-based, so grid row 0, column
  // 0 is page row 1, field 1.
  const int row = index.row() + 1;
  const int field = FieldOfColumn(index.column());
  if (!IsGridField(field) || row < 1 || row > kRowsPerPage) return {};
  const ScheduleRow& rec = editor_.Page.Row(row);
  // The first measure cell of a text row holds the whole text; the view spans it over
  // the others.
  const bool wholeText = field == kFieldA && ShowsAsText(row);
  // Only DisplayRole shows the joined text; EditRole gives field a's own text, so editing a
  // spanned cell changes that field alone.
  switch (role) {
    case Qt::DisplayRole:
      if (wholeText)
        return QString::fromStdString(Cp1252ToUtf8(JoinFreeText(rec, FreeTextRowMask(), false)));
      return QString::fromStdString(Cp1252ToUtf8(RowFieldText(rec, field)));
    case Qt::EditRole:
      return QString::fromStdString(Cp1252ToUtf8(RowFieldText(rec, field)));
    // A spanned text cell is left-aligned even when its column is right-aligned.
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(
          Qt::AlignVCenter |
          (GridColumnOf(field).rightAligned && !wholeText ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::ForegroundRole: {
      // A row that could not be computed stands out in red bold; with colour coding
      // free text and the radius kinds have their own colours.
      const QColor colour = RowColour(rec);
      if (colour.isValid()) return QBrush(colour);
      return {};
    }
    case Qt::FontRole:
      if (!rec.Calculated) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    // A change mark takes priority over the grey of a closed cell.
    case Qt::BackgroundRole:
      if (IsChangeMarked(row, field)) return QBrush(ChangeMarkColour());
      // Cells the row cannot use are greyed.
      if (!editor_.IsCellOpen(row, field)) return QBrush(QColor(235, 235, 235));
      return {};
    default:
      return {};
  }
}

// Sections are 0-based while Active.row is 1-based, hence section + 1.
QVariant PageGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical && role == Qt::FontRole && section + 1 == editor_.Active.row) {
    QFont bold;
    bold.setBold(true);
    return bold;
  }
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return Heading(FieldOfColumn(section));
  return section + 1;
}

// Every valid cell can be selected; it can be edited only while the editor reports it open.
Qt::ItemFlags PageGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (editor_.IsCellOpen(index.row() + 1, FieldOfColumn(index.column())))
    result |= Qt::ItemIsEditable;
  return result;
}

// The text goes back to Windows-1252 before the editor sees it; when the editor refuses, no signal
// is sent.
bool PageGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const std::string text = Utf8ToCp1252(value.toString().toStdString());
  if (!editor_.TypeCell(index.row() + 1, FieldOfColumn(index.column()), text)) return false;
  // The rules of an edit reach other cells and rows: every cell is read again.
  PageChanged();
  emit CellEdited();
  return true;
}

// The number is normalised in the same way IsChangeMarked normalises it, so the keys match. Marks
// add to those already held; the set merges duplicates.
void PageGridModel::MarkChanges(const PageComparison& page) {
  const std::string fortNo = NormalisedPageNumber(page.FortNo);
  for (const RowChange& row : page.Rows) {
    if (row.Status == ChangeStatus::Removed) continue;
    if (row.Status == ChangeStatus::Added || row.Status == ChangeStatus::Moved) {
      changeMarks_.emplace(fortNo, row.Row, 0);
      continue;
    }
    // A changed field is matched to row fields by name; a name that matches no field marks
    // nothing.
    for (const FieldChange& change : row.Fields)
      for (int field = 1; field <= kRowFieldCount; ++field)
        if (RowFieldName(field) == change.Name) changeMarks_.emplace(fortNo, row.Row, field);
  }
  PageChanged();
}

// With no marks there is nothing to repaint.
void PageGridModel::ClearChangeMarks() {
  if (changeMarks_.empty()) return;
  changeMarks_.clear();
  PageChanged();
}

bool PageGridModel::IsChangeMarked(int row, int field) const {
  if (changeMarks_.empty()) return false;
  const std::string fortNo = NormalisedPageNumber(editor_.Page.FortNo.view());
  // A row-wide mark (field 0) or a mark on this exact field both count.
  return changeMarks_.contains({fortNo, row, 0}) || changeMarks_.contains({fortNo, row, field});
}

void PageGridModel::ActiveRowChanged() {
  // Every row number is refreshed, so both the old and the new active row repaint.
  emit headerDataChanged(Qt::Vertical, 0, kRowsPerPage - 1);
}

void PageGridModel::PageChanged() {
  // The range covers the whole grid, from the top-left cell to the bottom-right.
  emit dataChanged(this->index(0, 0), this->index(kRowsPerPage - 1, kRowFieldCount - 1));
}

}  // namespace koltra
