// The comparison window "Jämför versioner": what changed from a file (the old version)
// to the open document (the new version), page by page: each changed page field, each
// added, removed or moved row and each changed field of a row with its text before and
// after, and the kg per grade and diameter that changed, page by page and in total.
// Choosing a line announces its page so that the document window can show it with the
// changed cells marked. "Markera ändringar" asks for the revision letters; the change
// sheet is previewed, printed and written to PDF from here. A tool window beside the
// editor, not modal.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "shell/printing/PrintTargets.h"
#include "shell/revisions/ComparedVersions.h"

class QCheckBox;
class QCloseEvent;
class QLabel;
class QPushButton;
class QTableWidget;

namespace koltra {

class ChangeSheetPrint;
class SettingsStore;
class UserMessages;

class ComparisonWindow : public QWidget, public AsksForPrintTargets {
  Q_OBJECT

 public:
  // The name under which the settings store keeps the window's placement.
  static constexpr const char* kPlacementName = "FormCompare";

  explicit ComparisonWindow(UserMessages& messages, SettingsStore* store = nullptr,
                            QWidget* parent = nullptr);
  ~ComparisonWindow() override;

  // Shows the comparison of `versions`, which the window keeps, and itself.
  void Show(std::unique_ptr<ComparedVersions> versions);
  // The versions shown; null before the first comparison.
  ComparedVersions* Versions() const { return versions_.get(); }
  // The list again, after the versions were compared anew.
  void Refill();

  // Line `line` (0-based) of the list chosen: its page is announced, unless the new
  // version has no such page (a removed page).
  void ChooseLine(int line);
  // The comparison's page of a list line; -1 for none.
  int PageOfLine(int line) const;

  // The change sheet in the preview, on a printer, in a PDF file.
  bool Preview();
  bool Print();
  bool WritePdf();

  QLabel* FileLabel() const { return fileLabel_; }
  QTableWidget* List() const { return list_; }
  QTableWidget* Weights() const { return weights_; }
  QCheckBox* KeepMarksBox() const { return keepMarks_; }
  QPushButton* MarkButton() const { return mark_; }
  QPushButton* PreviewButton() const { return preview_; }
  QPushButton* PrintButton() const { return print_; }
  QPushButton* PdfButton() const { return pdf_; }

 signals:
  // Page `page` of the comparison was chosen.
  void PageChosen(int page);
  // "Behåll markeringar" was switched.
  void KeepMarksChanged(bool keep);
  // "Markera ändringar" was clicked.
  void MarkRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildButtons();
  void FillList();
  void FillWeights();
  void AddLine(int page, const QStringList& texts);
  // The change sheet of the versions shown, through `run`.
  bool RunSheet(bool (ChangeSheetPrint::*run)(QWidget*));

  UserMessages& messages_;
  SettingsStore* store_ = nullptr;
  std::unique_ptr<ComparedVersions> versions_;
  // The comparison's page of each list line.
  std::vector<int> linePages_;
  QLabel* fileLabel_ = nullptr;
  QTableWidget* list_ = nullptr;
  QTableWidget* weights_ = nullptr;
  QCheckBox* keepMarks_ = nullptr;
  QPushButton* mark_ = nullptr;
  QPushButton* preview_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* pdf_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace koltra
