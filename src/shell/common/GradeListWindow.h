// The list of available steel grades: for bars ("ILF") or mesh ("NÄT"), every
// active grade with its diameters, weights per metre and smallest radii. Shown
// beside the editor, not modally; "Stäng" closes it.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace koltra {

class SteelCatalogue;

class GradeListWindow : public QDialog {
  Q_OBJECT

 public:
  explicit GradeListWindow(QWidget* parent = nullptr);

  // Fills the list for `useMask` (kUseBars or kUseMesh) from `catalogue`.
  void Fill(const SteelCatalogue& catalogue, int useMask);
  // Fills the list from the program's catalogue and shows the window.
  void ShowGrades(int useMask);

  QTreeWidget* List() const { return list_; }
  QLabel* NoteLabel() const { return note_; }
  QPushButton* CloseButton() const { return close_; }

 private:
  QTreeWidget* list_ = nullptr;
  QLabel* note_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace koltra
