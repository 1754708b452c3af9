// The tool bar choice: a box per bar that shows or hides it at once.
#include "shell/main/CustomizeDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace koltra {

CustomizeDialog::CustomizeDialog(const QList<QToolBar*>& toolBars, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Anpassa"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Visa verktygsfält:"), this));
  // Each box starts checked unless its bar is hidden, and toggling it shows or hides that bar at
  // once, so closing needs no separate apply step.
  for (QToolBar* bar : toolBars) {
    auto* box = new QCheckBox(bar->windowTitle(), this);
    box->setChecked(!bar->isHidden());
    connect(box, &QCheckBox::toggled, bar, &QToolBar::setVisible);
    // Kept in the order of toolBars, so Box(index) answers the box of the bar at that index.
    boxes_.append(box);
    layout->addWidget(box);
  }
  auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
  close->button(QDialogButtonBox::Close)->setText(QStringLiteral("Stäng"));
  connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(close);
}

}  // namespace koltra
