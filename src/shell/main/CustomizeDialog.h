// "Anpassa": which of the main window's tool bars are shown. The choice is kept with the
// tool bar layout the main window saves at shutdown.
#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QToolBar;

namespace koltra {

class CustomizeDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CustomizeDialog(const QList<QToolBar*>& toolBars, QWidget* parent = nullptr);

  // One box per tool bar, in the order given, checked while the bar is shown.
  QCheckBox* Box(int index) const { return boxes_.value(index); }

 private:
  QList<QCheckBox*> boxes_;
};

}  // namespace koltra
