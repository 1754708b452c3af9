// The page chooser "Gå till sida".
#include "shell/documentwindow/GotoPageDialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Encoding.h"
#include "document/PageHandler.h"

namespace koltra {

// Enter presses OK as the default button, and a double-click on an entry accepts at once. Either
// way, Answer reads the current item afterwards.
GotoPageDialog::GotoPageDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Gå till sida"));
  list_ = new QListWidget(this);
  // Entries run down a column and on into the next, five columns to the width.
  list_->setFlow(QListView::TopToBottom);
  list_->setWrapping(true);
  list_->setResizeMode(QListView::Adjust);
  // Uniform item sizes let the list lay out its many entries without measuring each one.
  list_->setUniformItemSizes(true);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

  cancel_ = new QPushButton(QStringLiteral("Avbryt"), this);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setDefault(true);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  buttons->addWidget(ok_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  resize(460, 300);
}

// Converts each Windows-1252 number for display. It clears the selection so that, after OK, Answer
// gives 0 unless the user picked an entry.
void GotoPageDialog::Fill(const std::vector<std::string>& numbers) {
  setWindowTitle(QStringLiteral("Gå till sida"));
  list_->clear();
  for (const std::string& number : numbers)
    list_->addItem(QString::fromStdString(Cp1252ToUtf8(number)));
  list_->setCurrentRow(-1);
  FitColumns();
}

int GotoPageDialog::ChoosePage(const PageHandler& handler) {
  std::vector<std::string> numbers;
  handler.FortNoList(numbers);
  Fill(numbers);
  exec();
  return Answer();
}

// A current item that is not selected counts as no choice. Otherwise the 0-based row becomes
// 1-based, so row 4 answers page 5.
int GotoPageDialog::Answer() const {
  if (result() != QDialog::Accepted) return kCancelled;
  const QListWidgetItem* selected = list_->currentItem();
  if (!selected || !selected->isSelected()) return 0;
  return list_->row(selected) + 1;
}

void GotoPageDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitColumns();
}

// Each grid cell is a fifth of the viewport width, at least 1 px, so a 450 px viewport gives five
// 90 px columns. resizeEvent calls this again so the columns follow the width.
void GotoPageDialog::FitColumns() {
  const int rowHeight = list_->fontMetrics().height() + 4;
  list_->setGridSize(QSize(std::max(1, list_->viewport()->width() / kColumns), rowHeight));
}

}  // namespace koltra
