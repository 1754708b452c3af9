// The list of available steel grades.
#include "shell/common/GradeListWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include "core/Encoding.h"
#include "core/SteelCatalogue.h"

namespace koltra {
namespace {

// The catalogue's texts are CP-1252; they are converted to UTF-8 first because fromStdString reads
// UTF-8.
QString FromCp1252(const std::string& text) {
  return QString::fromStdString(Cp1252ToUtf8(text));
}

}  // namespace

GradeListWindow::GradeListWindow(QWidget* parent) : QDialog(parent) {
  // Modeless, so show() in ShowGrades leaves the editor usable beside the list.
  setModal(false);
  list_ = new QTreeWidget(this);
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  QStringList headings;
  for (const std::string& column : GradeListColumns()) headings << QString::fromStdString(column);
  list_->setHeaderLabels(headings);
  note_ = new QLabel(QString::fromStdString(GradeListNote()), this);
  close_ = new QPushButton(QStringLiteral("Stäng"), this);
  connect(close_, &QPushButton::clicked, this, &QDialog::close);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(note_);
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  resize(420, 480);
}

void GradeListWindow::Fill(const SteelCatalogue& catalogue, int useMask) {
  setWindowTitle(QString::fromStdString(GradeListCaption(useMask)));
  // The list is cleared on each call, so filling again replaces the rows instead of adding to
  // them.
  list_->clear();
  std::vector<GradeListRow> rows;
  // ListGrades fills the vector passed in; each row gives the grade and three numeric columns as
  // text.
  catalogue.ListGrades(useMask, rows);
  for (const GradeListRow& row : rows) {
    auto* item = new QTreeWidgetItem(list_);
    item->setText(0, FromCp1252(row.Grade));
    item->setText(1, FromCp1252(row.Diameter));
    item->setText(2, FromCp1252(row.Weight));
    item->setText(3, FromCp1252(row.MinBendDim));
    // Columns 1 to 3 hold numbers and are right-aligned; the grade in column 0 stays left-aligned.
    for (int column = 1; column < 4; ++column) item->setTextAlignment(column, Qt::AlignRight);
  }
  for (int column = 0; column < list_->columnCount(); ++column)
    list_->resizeColumnToContents(column);
}

void GradeListWindow::ShowGrades(int useMask) {
  Fill(BarData(), useMask);
  show();
  // raise brings the window to the front when it is already open behind the editor.
  raise();
}

}  // namespace koltra
