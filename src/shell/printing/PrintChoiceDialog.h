// The page-choice dialog: the schedule pages of a document in a list to pick from,
// printed on a printer or written into a PDF file sheet by sheet ("Skriv ut"), or
// picked for saving a selection of pages ("OK").
#pragma once

#include <QString>
#include <string>
#include <vector>
#include "shell/printing/PrintDialogs.h"
#include "shell/printing/PrintTargets.h"

class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace koltra {

class SettingsStore;
class MeshPageHandler;
class PageHandler;
class UserMessages;

class PrintChoiceDialog : public PrintRunDialog, public AsksForPrintTargets {
  Q_OBJECT

 public:
  // What "Skriv ut" does: print, write a PDF file, or close with the chosen pages.
  enum class Mode { Printer, Pdf, Choose };

  // The name the dialog's placement is kept under in the settings store.
  static constexpr const char* kPlacementName = "FormPrintChoice";

  explicit PrintChoiceDialog(UserMessages& messages, SettingsStore* store = nullptr,
                             QWidget* parent = nullptr);

  // The caller stores its working page into `pages` first: the sheets are printed
  // from the page handler only. `currentPage` (1..Count) is the entry selected at
  // the start. Both show the dialog modally until the user closes it.
  void ShowForPrinter(int currentPage, PageHandler& pages);
  void ShowForPdf(int currentPage, PageHandler& pages);

  // The selection mode: the schedule pages, then the mesh pages, under `caption`.
  // On "OK" the numbers of the chosen entries (Windows-1252) replace the page
  // handler's SaveSelection and the answer is true; otherwise SaveSelection is
  // left empty and the answer is false.
  bool ChoosePages(MeshPageHandler& meshPages, PageHandler& pages, const QString& caption);

  // The fill steps of the calls above, without showing the dialog.
  void PrepareForPrinter(int currentPage, PageHandler& pages);
  void PrepareForPdf(int currentPage, PageHandler& pages);
  void PrepareChoosePages(MeshPageHandler& meshPages, PageHandler& pages, const QString& caption);
  // "OK" of the selection mode: stores the chosen numbers into SaveSelection; false
  // (storing nothing) when no entry is chosen.
  bool AcceptChoice();
  // Gives "Skriv ut" its caption back after the selection mode.
  void EndChoice();

  // "Skriv ut" in the print modes: asks for the printer or the file, then prints the
  // chosen pages in list order. True only when every chosen sheet was printed and
  // the document was completed; false when nothing was chosen, the printer or file
  // dialog was cancelled, the run was cancelled with "Avbryt" or a sheet failed.
  bool RunPrint();
  // "Förhandsgranska": the chosen pages' sheets in the preview; printing from it runs
  // RunPrint. False when nothing was chosen or printed.
  bool Preview();

  void SelectAll();        // "Välj alla"
  void InvertSelection();  // "Invertera val"

  Mode CurrentMode() const { return mode_; }
  // The positions (1..Count) of the chosen schedule pages, in list order.
  std::vector<int> SelectedPositions() const;
  // The numbers of the chosen entries (Windows-1252), in list order.
  std::vector<std::string> SelectedNumbers() const;

  QTreeWidget* List() const { return list_; }
  QPushButton* SelectAllButton() const { return selectAll_; }
  QPushButton* InvertButton() const { return invert_; }
  QPushButton* PreviewButton() const { return preview_; }
  QPushButton* PrintButton() const { return print_; }
  QPushButton* CancelButton() const { return cancel_; }
  QProgressBar* Progress() const { return progress_; }

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void Prepare(Mode mode, PageHandler& pages, const QString& caption);
  void AddSchedulePages(const PageHandler& pages);
  void AddMeshPages(const MeshPageHandler& meshPages);
  // Columns as wide as their texts, the window wide enough to show them.
  void FitColumns();
  void SelectPosition(int position);
  void PrintClicked();
  bool PrintOnPrinter(const std::vector<int>& positions);
  bool PrintToPdf(const std::vector<int>& positions);
  void SetRunning(bool running);
  void UpdateButtons();
  void RestorePlacement();
  void SavePlacement();

  UserMessages& messages_;
  SettingsStore* store_ = nullptr;
  PageHandler* pages_ = nullptr;
  Mode mode_ = Mode::Printer;

  QTreeWidget* list_ = nullptr;
  QPushButton* selectAll_ = nullptr;
  QPushButton* invert_ = nullptr;
  QPushButton* preview_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QProgressBar* progress_ = nullptr;
};

}  // namespace koltra
