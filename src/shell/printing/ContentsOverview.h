// The overview window "Innehåll/Sammandrag": a chosen set of schedule and mesh pages
// compiled into a contents list, a weight summary and the product and mesh lists,
// shown in grids and printed or written to PDF as one bundle.
#pragma once

#include <QString>
#include <array>
#include "shell/printing/PrintDialogs.h"

#include "output/BundlePrint.h"
#include "output/ContentsBundle.h"
#include "shell/printing/PrintTargets.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPrinter;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace koltra {

class SettingsStore;
class PrintChoiceDialog;
class MeshPageHandler;
class OwnTypeList;
class PageHandler;
class UserMessages;

class ContentsOverview : public PrintRunDialog, public AsksForPrintTargets {
  Q_OBJECT

 public:
  // The name the window's placement is kept under in the settings store.
  static constexpr const char* kPlacementName = "FormOverView";

  explicit ContentsOverview(UserMessages& messages, SettingsStore* store = nullptr,
                            QWidget* parent = nullptr);

  // Lets the user choose the pages with `chooser` ("Sammanställ sidor..."), compiles
  // them and shows the window modally. The caller stores its working page into
  // `pages` first. `bendListSort` is the sort choice of the bend list window (0..8;
  // -1 keeps the list's own order). False when no page was chosen or compiling
  // failed. The page handler's list of chosen pages is empty afterwards.
  bool Open(MeshPageHandler& meshPages, PageHandler& pages, OwnTypeList& ownTypes,
            PrintChoiceDialog& chooser, int bendListSort = -1);

  // The fill step of Open without asking or showing: compiles the pages named in
  // pages.SaveSelection into the grids and check boxes. The handlers must outlive
  // the runs that follow. False when compiling failed.
  bool Prepare(MeshPageHandler& meshPages, PageHandler& pages, const OwnTypeList& ownTypes,
               int bendListSort = -1);

  // The runs behind "Skriv ut" and "PDF": ask for the printer or the file, then print
  // every checked part. True only when every sheet was drawn and the document was
  // completed; false when nothing is to be printed, the dialog was cancelled, the run
  // was cancelled or a sheet failed.
  bool PrintOnPrinter();
  bool PrintToPdf();
  // "Förhandsgranska": every sheet of the checked parts, in the preview; printing from
  // it runs PrintOnPrinter. False unless printed from the preview.
  bool Preview();

  // The checked boxes, and every sheet they add up to.
  BundleChoice Choice() const;
  int TotalSheets() const;

  const ContentsBundle& Bundle() const { return bundle_; }

  QTabWidget* Tabs() const { return tabs_; }
  QTableWidget* ContentsGrid() const { return grids_[0]; }
  QTableWidget* SummaryGrid() const { return grids_[1]; }
  QTableWidget* BendingGroupsGrid() const { return grids_[2]; }
  QTableWidget* HooksGrid() const { return grids_[3]; }
  QTableWidget* ProductsGrid() const { return grids_[4]; }
  QTableWidget* MeshesGrid() const { return grids_[5]; }
  QLineEdit* ObjectEdit() const { return object_; }
  QLineEdit* ResponsibleEdit() const { return responsible_; }
  QDateEdit* DateEdit() const { return date_; }
  QCheckBox* PartBox(BundlePart part) const { return boxes_[static_cast<std::size_t>(part)]; }
  QLabel* TotalLabel() const { return total_; }
  QPushButton* PreviewButton() const { return preview_; }
  QPushButton* PrintButton() const { return print_; }
  QPushButton* PdfButton() const { return pdf_; }
  QPushButton* CloseButton() const { return close_; }
  QProgressBar* Progress() const { return progress_; }

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  QWidget* MakeTabs();
  QWidget* MakeFields();
  void ShowGrids();
  void ShowParts();
  void UpdateTotal();
  // The run of the checked parts with the window's marking.
  void SetUpRun(BundlePrint& run) const;
  void SetRunning(bool running);

  UserMessages& messages_;
  SettingsStore* store_ = nullptr;
  PageHandler* pages_ = nullptr;
  MeshPageHandler* meshPages_ = nullptr;
  const OwnTypeList* ownTypes_ = nullptr;
  ContentsBundle bundle_;

  QTabWidget* tabs_ = nullptr;
  std::array<QTableWidget*, 6> grids_{};
  QLineEdit* object_ = nullptr;
  QLineEdit* responsible_ = nullptr;
  QDateEdit* date_ = nullptr;
  std::array<QCheckBox*, kBundlePartCount> boxes_{};
  QLabel* total_ = nullptr;
  QPushButton* preview_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* pdf_ = nullptr;
  QPushButton* close_ = nullptr;
  QProgressBar* progress_ = nullptr;
};

}  // namespace koltra
