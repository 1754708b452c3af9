// The mark pick-up strip.
#include "shell/documentwindow/PickUpStrip.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

#include "document/MarkPickUp.h"
#include "shell/common/QtText.h"

namespace koltra {
namespace {

// The same yellow is used for the grid's base and for each cell, so the strip shows no other
// colour.
const QColor kStripColour(Qt::yellow);

}  // namespace

// Frameless, always on top and modal: the strip covers the grid row until Enter or Escape.
PickUpStrip::PickUpStrip(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setModal(true);
  // There is a single row, with one column per pick-up column.
  grid_ = new QTableWidget(1, kPickUpColumnCount, this);
  grid_->horizontalHeader()->hide();
  // The narrow end-code columns are below the style's smallest section.
  grid_->horizontalHeader()->setMinimumSectionSize(1);
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  // The keys go to the strip itself, which answers Enter and Escape.
  grid_->setFocusPolicy(Qt::NoFocus);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette colours = grid_->palette();
  colours.setColor(QPalette::Base, kStripColour);
  grid_->setPalette(colours);
  // The width is the sum of the column widths plus the frame on both sides, and the height is one
  // row plus the frame. The scroll bars are off, so nothing else takes room.
  int width = 0;
  for (int col = 0; col < kPickUpColumnCount; ++col) {
    grid_->setColumnWidth(col, kPickUpColumns[static_cast<std::size_t>(col)].width);
    width += kPickUpColumns[static_cast<std::size_t>(col)].width;
  }
  grid_->setFixedSize(width + 2 * grid_->frameWidth(),
                      grid_->rowHeight(0) + 2 * grid_->frameWidth());

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid_);
  // With no layout margins, the dialog is exactly the size of the grid.
  setFixedSize(grid_->size());
}

// substr clamps, so a shorter field is shown whole before it is decoded from Windows-1252.
QString PickUpStrip::CellText(std::string_view field) {
  return FromCp1252(field.substr(0, kPickUpCellChars));
}

// Grid column col shows row field col + 1; each call fills every cell again.
void PickUpStrip::Prepare(const ScheduleRow& row) {
  for (int col = 0; col < kPickUpColumnCount; ++col) {
    auto* cell = new QTableWidgetItem(CellText(RowFieldText(row, col + 1)));
    const bool left = kPickUpColumns[static_cast<std::size_t>(col)].alignLeft;
    cell->setTextAlignment(Qt::AlignVCenter | (left ? Qt::AlignLeft : Qt::AlignRight));
    cell->setBackground(kStripColour);
    grid_->setItem(0, col, cell);
  }
}

// exec blocks until Enter accepts or Escape rejects.
bool PickUpStrip::Ask(const ScheduleRow& row, QPoint topLeft) {
  Prepare(row);
  move(topLeft);
  return exec() == QDialog::Accepted;
}

void PickUpStrip::keyPressEvent(QKeyEvent* event) {
  // Both Return and the keypad's Enter accept at once.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    accept();
    return;
  }
  // Escape declines (QDialog rejects on it).
  QDialog::keyPressEvent(event);
}

}  // namespace koltra
