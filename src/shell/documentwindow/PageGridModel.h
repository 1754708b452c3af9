// The schedule grid's model: the 20 rows and 26 columns of a document window's working
// page. Cells show the row fields; an edit is typed into the page editor, which runs
// every rule that follows and computes the row.
#pragma once

#include <QAbstractTableModel>

namespace koltra {

class PageEditor;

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

 signals:
  // A cell edit changed the working page.
  void CellEdited();

 private:
  PageEditor& editor_;
};

}  // namespace koltra
