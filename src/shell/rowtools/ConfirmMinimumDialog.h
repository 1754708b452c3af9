// The minimum-length confirmation "Bekräfta": the typed row, the row computed with
// the minimum part dimensions and the row computed without them, one above the
// other; the user keeps one of the two results with its "Använd" button.
#pragma once

#include <QDialog>
#include <array>

#include "document/MinimumConfirmation.h"

class QLineEdit;
class QPushButton;

namespace koltra {

class ConfirmMinimumDialog : public QDialog, public MinimumConfirmer {
  Q_OBJECT

 public:
  // The three rows of boxes, top to bottom.
  enum RowIndex { kTypedRow = 0, kWithRow = 1, kWithoutRow = 2 };

  explicit ConfirmMinimumDialog(QWidget* parent = nullptr);

  // Returns kChoiceWithMinimum at once when the two results agree in every compared
  // field; otherwise shows the window modally and returns the choice made there.
  int ConfirmMinimum(const ScheduleRow& typed, const ScheduleRow& withMinimum,
                     const ScheduleRow& withoutMinimum) override;

  // Fills the boxes and their highlighting without showing the window.
  void Fill(const ScheduleRow& typed, const ScheduleRow& withMinimum,
            const ScheduleRow& withoutMinimum);
  // The choice of the last showing; kChoiceClosed until a button is pressed.
  int Choice() const { return choice_; }

  QLineEdit* Box(int row, int field) const;
  QPushButton* UseWithButton() const { return useWith_; }
  QPushButton* UseWithoutButton() const { return useWithout_; }

 private:
  void FillRow(int row, const ScheduleRow& values,
               const std::array<bool, kConfirmFieldCount>* marks, const QColor& markColour);
  void Choose(int choice);

  std::array<std::array<QLineEdit*, kConfirmFieldCount>, 3> boxes_{};
  QPushButton* useWith_ = nullptr;
  QPushButton* useWithout_ = nullptr;
  int choice_ = kChoiceClosed;
};

}  // namespace koltra
