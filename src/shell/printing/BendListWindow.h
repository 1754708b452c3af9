// The bend-list window "Bockningslista": every distinct bar of a document once, in
// the order chosen under "Sortera". A line chosen with "Infoga" or a double click is
// announced by RowChosen and taken by the document window into its active row. A
// tool window beside the editor, not modal.
#pragma once

#include <QWidget>

#include "core/ScheduleRecords.h"
#include "output/BendList.h"
#include "shell/printing/PrintTargets.h"

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QPrinter;
class QPushButton;
class QTableWidget;

namespace koltra {

class SettingsStore;
class PageHandler;

class BendListWindow : public QWidget, public AsksForPrintTargets {
  Q_OBJECT

 public:
  // The name under which the settings store keeps the window's placement.
  static constexpr const char* kPlacementName = "FormBendList";
  static constexpr int kHelpContext = 1280;

  // The placement is restored from `store` (none in tests).
  explicit BendListWindow(SettingsStore* store = nullptr, QWidget* parent = nullptr);

  // The list of every page of `pages` in page order, sorted by the chosen order,
  // shown in the window, which then shows itself. The caller stores its working
  // page into `pages` first.
  void Fill(PageHandler& pages);
  // The chosen line's row without quantities (see BendListHandler::TakeChosenRow);
  // the choice is gone afterwards. False when no line was chosen.
  bool TakeChosenRow(ScheduleRow& row);

  // The sort choice of "Sortera" (0..8); the compiled bundle sorts by it too.
  int SortChoice() const;
  void SetSortChoice(int choice);
  // Remembers list line `line` (1-based) as chosen and announces it.
  void ChooseLine(int line);

  // The list as shown; the compiled bundle prints its own handler's pages.
  BendListHandler& Handler() { return handler_; }

  // "Förhandsgranska": the list as shown on the bend-list sheets of the bundle, dated
  // today, in the preview; printing from it runs Print. False unless printed.
  bool Preview();
  // The system print dialog, then those sheets on the printer. False for an empty
  // list, a cancelled dialog or a failed print.
  bool Print();

  // Keeps the window's placement in the store (also done when the user closes it).
  void SavePlacement();

  QComboBox* SortBox() const { return sortBox_; }
  QTableWidget* List() const { return list_; }
  QPushButton* InsertButton() const { return insert_; }
  QPushButton* PreviewButton() const { return preview_; }
  QCheckBox* StayOnTopBox() const { return stayOnTop_; }
  QPushButton* CloseButton() const { return close_; }

 signals:
  // A line was chosen: TakeChosenRow now gives its row.
  void RowChosen();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildSortRow();
  void BuildList();
  QWidget* BuildButtonRow();
  // The entries in the chosen order, put again from the list as it was built.
  void SortAndShow();
  void FillList();
  void InsertClicked();
  void HeadingClicked(int column);
  void SetStayOnTop(bool on);
  void RestorePlacement();

  SettingsStore* store_ = nullptr;
  // The entries in the order they were met, so every sort starts from the same list
  // and gives what a fresh fill would.
  BendListHandler metOrder_;
  BendListHandler handler_;
  QComboBox* sortBox_ = nullptr;
  QTableWidget* list_ = nullptr;
  QPushButton* insert_ = nullptr;
  QPushButton* preview_ = nullptr;
  QCheckBox* stayOnTop_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace koltra
