// The schedule grid's model: the 20 rows and 26 columns of a document window's working
// page. Cells show the row fields; an edit is typed into the page editor, which runs
// every rule that follows and computes the row.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <set>
#include <string>
#include <tuple>

namespace koltra {

class PageEditor;
struct PageComparison;

class PageGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit PageGridModel(PageEditor& editor, QObject* parent = nullptr);

  // The grid column (0-based) of row field `field` (1..26) and back.
  static int ColumnOfField(int field) { return field - 1; }
  static int FieldOfColumn(int column) { return column + 1; }
  // The heading of row field `field` as the grid shows it.
  static QString Heading(int field);
  // How many characters can be typed into the field's column.
  static int TypingWidth(int field);
  // Whether letters typed into the field's column become capitals.
  static bool UpperCased(int field);
  // The most characters the field's column shows, and whether they are digits only.
  static int ShownWidth(int field);
  static bool HoldsDigits(int field);

  // Whether row `row` (1..20) shows its text over the measure cells a..R as one text in
  // the first of them: free text, standard products and element headings, when none of
  // those cells can be typed into.
  bool ShowsAsText(int row) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Types the text into the cell; false, changing nothing, for a closed cell.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // The working page changed as a whole (browsing, undo, computation): every cell is
  // read again.
  void PageChanged();
  // The active row moved: the row numbers mark it.
  void ActiveRowChanged();

  // --- the cells a comparison marks as changed ---
  // Marks what changed on `page` of a comparison: each changed field of a changed row,
  // every cell of an added or moved row. Marks are kept by schedule number, row and
  // field, so that those of several pages stand at once; a removed row has no cell.
  void MarkChanges(const PageComparison& page);
  void ClearChangeMarks();
  bool HasChangeMarks() const { return !changeMarks_.empty(); }
  // Whether cell (row 1..20, field 1..26) of the working page is marked.
  bool IsChangeMarked(int row, int field) const;
  // "Behåll markeringar": the marks stay while the user edits and browses.
  bool KeepChangeMarks = false;
  // The background of a marked cell.
  static QColor ChangeMarkColour() { return QColor(255, 200, 120); }

 signals:
  // A cell edit changed the working page.
  void CellEdited();

 private:
  PageEditor& editor_;
  // (normalised schedule number, row, field); field 0 marks the whole row.
  std::set<std::tuple<std::string, int, int>> changeMarks_;
};

}  // namespace koltra
