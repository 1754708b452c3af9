// The schedule grid's model over the working page of a page editor.
#include "shell/documentwindow/PageGridModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <array>
#include <string>

#include "core/Encoding.h"
#include "core/FortPageGlobals.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "document/PageEditor.h"
#include "shapes/EngineRow.h"

namespace koltra {

namespace {

struct ColumnInfo {
  const char* heading;
  int typingWidth;
  bool rightAligned;
  // The most characters the column shows: what can be typed, or more where the rules
  // write longer values (raised measures of five digits in d..g).
  int shownWidth;
  bool digits;
};

// Columns 1..26 of the grid, in field order.
constexpr std::array<ColumnInfo, kRowFieldCount> kColumns = {{
    {"Typ", 3, false, 3, false},
    {"Littera", 10, true, 10, false},
    {"Stålsort", 10, false, 10, false},
    {"Gr", 3, true, 3, true},
    {"St/Gr", 4, true, 4, true},
    {"Totalt", 5, true, 5, true},
    {"Ø", 2, true, 2, true},
    {"Längd", 5, true, 5, true},
    {"Ä", 1, false, 1, false},
    {"a", 5, true, 5, true},
    {"b", 5, true, 5, true},
    {"c", 5, true, 5, true},
    {"d", 4, true, 5, true},
    {"e", 4, true, 5, true},
    {"f", 4, true, 5, true},
    {"g", 4, true, 5, true},
    {"Ä", 1, false, 1, false},
    {"x", 5, true, 5, true},
    {"y", 5, true, 5, true},
    {"v", 3, true, 3, true},
    {"s", 3, true, 3, true},
    {"t", 3, true, 3, true},
    {"u", 3, true, 3, true},
    {"R", 3, true, 3, true},
    {"Konstr del", 15, false, 15, false},
    {"r", 1, false, 1, false},
}};

bool ValidField(int field) {
  return field >= 1 && field <= kRowFieldCount;
}

const ColumnInfo& Column(int field) {
  return kColumns[static_cast<std::size_t>(field - 1)];
}

// The pen of a row by its state; an invalid colour draws the row normally.
QColor RowColour(const ScheduleRow& row) {
  if (!row.Calculated) return QColor(Qt::red);
  if (!Settings().UseColorCodesInBlanquet) return {};
  if (IsFreeText(row.RowKind)) return QColor(0, 128, 0);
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

PageGridModel::PageGridModel(PageEditor& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor) {}

QString PageGridModel::Heading(int field) {
  return ValidField(field) ? QString::fromUtf8(Column(field).heading) : QString();
}

int PageGridModel::TypingWidth(int field) {
  if (!ValidField(field)) return 0;
  return std::min(Column(field).typingWidth, RowFieldCapacity(field));
}

int PageGridModel::ShownWidth(int field) {
  return ValidField(field) ? Column(field).shownWidth : 0;
}

bool PageGridModel::HoldsDigits(int field) {
  return ValidField(field) && Column(field).digits;
}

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

int PageGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kRowsPerPage;
}

int PageGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kRowFieldCount;
}

QVariant PageGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row() + 1;
  const int field = FieldOfColumn(index.column());
  if (!ValidField(field) || row < 1 || row > kRowsPerPage) return {};
  const ScheduleRow& rec = editor_.Page.Row(row);
  // The first measure cell of a text row holds the whole text; the view spans it over
  // the others.
  const bool wholeText = field == kFieldA && ShowsAsText(row);
  switch (role) {
    case Qt::DisplayRole:
      if (wholeText)
        return QString::fromStdString(Cp1252ToUtf8(JoinFreeText(rec, FreeTextRowMask(), false)));
      return QString::fromStdString(Cp1252ToUtf8(RowFieldText(rec, field)));
    case Qt::EditRole:
      return QString::fromStdString(Cp1252ToUtf8(RowFieldText(rec, field)));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(
          Qt::AlignVCenter |
          (Column(field).rightAligned && !wholeText ? Qt::AlignRight : Qt::AlignLeft));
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
    case Qt::BackgroundRole:
      // Cells the row cannot use are greyed.
      if (!editor_.IsCellOpen(row, field)) return QBrush(QColor(235, 235, 235));
      return {};
    default:
      return {};
  }
}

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

Qt::ItemFlags PageGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (editor_.IsCellOpen(index.row() + 1, FieldOfColumn(index.column())))
    result |= Qt::ItemIsEditable;
  return result;
}

bool PageGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const std::string text = Utf8ToCp1252(value.toString().toStdString());
  if (!editor_.TypeCell(index.row() + 1, FieldOfColumn(index.column()), text)) return false;
  // The rules of an edit reach other cells and rows: every cell is read again.
  PageChanged();
  emit CellEdited();
  return true;
}

void PageGridModel::ActiveRowChanged() {
  emit headerDataChanged(Qt::Vertical, 0, kRowsPerPage - 1);
}

void PageGridModel::PageChanged() {
  emit dataChanged(this->index(0, 0), this->index(kRowsPerPage - 1, kRowFieldCount - 1));
}

}  // namespace koltra
