// The window of one open document inside the main window: the working page's grid, the
// editable page head below it, the tabs with the page list, the page sum and the concrete
// values, and a status line. It owns the document's page handler, mesh pages, user
// shapes, undo history and page editor, and the lock file that marks the document open
// (DocumentLock).
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/UserMessages.h"
#include "document/ColumnDefaults.h"
#include "document/MeshPageHandler.h"
#include "document/PageEditor.h"
#include "document/PageEditorCalls.h"
#include "document/PageHandler.h"
#include "document/RowCommands.h"
#include "document/UndoHandler.h"
#include "qt/DocumentLock.h"
#include "revisions/RevisionMarking.h"
#include "shapes/EngineRow.h"
#include "shapes/OwnTypeList.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableView;
class QTableWidget;
class QTimer;

namespace koltra {

class PageGridModel;
class ConfirmMinimumDialog;
class BendRadiusDialog;
class PickUpStrip;
class SparSupportDialog;
class BendListWindow;
class MeshEditor;
class OwnTypeEditor;
class RowPicture;
class ThreadedBarStrip;
class InsertPagesDialogs;
class MessagePanel;
class BeamPageDialog;
class CarpetImportDialog;
class LatticeGirderDialog;

class DocumentWindow : public QWidget {
  Q_OBJECT

 public:
  // The prefix of the caption of a document that has no file yet.
  static const QString kUnnamed;

  // `defaults` are the program's column defaults, shared by every document window;
  // without them the window keeps the built-in defaults of its own.
  explicit DocumentWindow(UserMessages& messages, ColumnDefaults* defaults = nullptr,
                          QWidget* parent = nullptr);
  ~DocumentWindow() override;

  // Opens the file `name`, or starts a new document of that name with one page "A-01".
  // False, with a message, when the file cannot be read.
  bool OpenDocument(const QString& name, bool newDocument);
  // Saves under `name` (empty: the document's own file). With `markSaved` the document
  // takes the name and counts as saved.
  bool SaveDocument(const QString& name, bool markSaved);
  // The document leaves its file: it becomes a new document named `caption` (which
  // begins with kUnnamed), holds no lock and counts as changed. A recovered copy is
  // opened so, and saving it asks for a name.
  void TakeAsNewDocument(const QString& caption);
  // When modified, asks whether to save first; false when the user cancels or the
  // save fails. Yes saves through SaveCommand when one is set (the main window's
  // save, which asks a new document for its name).
  bool SaveQuery();
  std::function<bool()> SaveCommand;
  // Told the working page whenever the page sum is shown anew (the SIDSUMMA window
  // follows the document in front).
  std::function<void(const SchedulePage&)> PageSumShown;
  // Shows the page sum of the working page again.
  void RefreshPageSum() { FillPageSum(); }

  // The program's settings changed: grid options and the company rows are shown anew.
  void ApplySettings();
  // "Min-längdskontroll" of the run, handed to the page handler's computations.
  void SetMinimumLengthCheck(bool on);
  // This document's user shapes become the ones the shape engine computes with.
  void UseOwnShapes();
  // Every page computed again, as after opening; the document counts as changed.
  void RecomputeAllPages();
  // The working page written back into the document (before printing or saving a
  // selection of its pages).
  void StoreWorkingPage();

  // A new page after the pages: with an empty number the new-number dialog asks.
  bool NewPage(const QString& fortNo = QString());
  // After "Är du säker på att du vill radera denna sida?": the page shown goes (the
  // only page is emptied instead).
  void DeleteCurrentPage();
  // The "..." button beside "Förteckn nr": the new-number dialog, then ChangeFortNo.
  bool AskFortNo();

  // --- commands on the working page ---
  // The grid's selected cells (the active cell without a selection) into `clipPage`;
  // with `cut` they are emptied here.
  void CopyBlock(SchedulePage& clipPage, bool cut);
  // The block of `clipPage` from the active row down.
  void PasteBlock(const SchedulePage& clipPage);
  // Tab-separated text of another program read into `clipPage` and laid in from the
  // active cell.
  bool PasteText(const QString& text, SchedulePage& clipPage);
  // A page copied from a spreadsheet in the VBB layout, read into `clipPage`, becomes
  // a new page.
  bool AddVBBPage(const QString& text, SchedulePage& clipPage);
  // The pages of another document file, after the user's three steps.
  bool InsertFromFile(const QString& name, InsertPagesDialogs* dialogs = nullptr);
  // "AutoFörteckning": the page of a batch of standard beams from a template document,
  // made in `dialog`, added to the document and shown computed.
  bool AddBeamPage(BeamPageDialog& dialog);
  // "Mattor": the carpets chosen in `dialog` from a carpet designer file become pages
  // after the document's own; the document's last page is shown. False when no file
  // was chosen or the dialog was left with "Avbryt".
  bool ImportCarpets(CarpetImportDialog& dialog);
  // Free text on `row` (0: the active row); without `text` the free-text dialog asks.
  bool PutFreeText(int row, const QString* text = nullptr);
  // "Radie": the bend-radius calculator for the active row.
  bool AskBendRadius();
  // "Std-prod": a standard product picked in its dialog fills the active row.
  bool PutStdProduct();
  // "Element": the heading of an assembled product in row 1.
  bool PutElementHeading();
  // The row chosen in the bend list goes into the active row, which must be empty.
  bool PutBendListRow(BendListWindow& list);
  // "Intervall": the interval dialog on a copy of the page at the active row.
  bool EditInterval();
  // "Typer": the user-shape editor on the document's own shapes; the rows are
  // computed again with what it leaves.
  bool EditOwnTypes(OwnTypeEditor& ownTypeEditor);
  // "Nät": the mesh editor on a copy of the document's mesh pages, at page `index`;
  // the document takes the copy on OK.
  bool EditMeshes(MeshEditor& meshEditor, int index = 0);
  // "Sparstöd": a spar support computed in its dialog fills rows 1..3 of an empty page.
  bool PutSparSupport();
  // "SB Balken": the girder window on the active row, when it is empty or a girder;
  // the girder given on OK replaces the row.
  bool EditGirder(LatticeGirderDialog& dialog);

  // Browsing; nothing happens for the page shown or one that does not exist.
  void GotoPage(int index);
  void BrowseFirst();
  void BrowsePrior();  // nothing before the first page
  void BrowseNext();
  void BrowseLast();
  // Moves the active cell as the grid's keys do, passing over closed cells.
  void MoveActiveCell(MoveDirection direction);
  // Copies the field above into the active cell (F12, or Enter when so chosen).
  bool CopyFromAbove();
  // A new schedule number for the page shown; refused when another page has it.
  bool ChangeFortNo(const QString& fortNo);
  // The concrete values of the page shown; every row is computed again.
  void SetConcreteValues(int fctk10, int coverFactor10);
  // The grid menu's row commands on the active row.
  void EraseActiveRow();
  bool InsertActiveRow();
  // Computes the rows (99: all of them) and shows the result.
  void RefreshRows(int fromRow);

  // Back to the page as it was before the last edit, and forward again.
  bool Undo();
  bool Redo();
  bool CanUndo() const;
  bool CanRedo() const;

  // --- comparing versions ---
  // Shows the page of `page`, a page of a comparison with this document as its new
  // version, with its changed cells marked in the grid. False when the document has no
  // such page.
  bool ShowChanges(const PageComparison& page);
  // "Markera ändringar": the revision letters of `marks` set on every page they name,
  // as one undo step whatever page is on screen. False when nothing changed.
  bool MarkRevisions(const RevisionMarks& marks);

  QString Caption() const { return caption_; }
  MeshPageHandler& MeshPages() { return meshPages_; }
  OwnTypeList& OwnTypes() { return ownTypes_; }
  bool Modified() const { return editor_.Modified; }
  PageEditor& Editor() { return editor_; }
  PageHandler& Pages() { return pages_; }
  // The column defaults, among them which key copies the field above.
  ColumnDefaults& Defaults() { return defaults_; }
  PageGridModel& GridModel() { return *model_; }
  QTableView& Grid() { return *grid_; }
  QLineEdit& HeadEdit(int headIndex);
  QListWidget& PageList() { return *pageList_; }
  // The "Typer" and "Nät" lists of the "Listor" tab.
  QListWidget& OwnTypeListBox() { return *ownTypeList_; }
  QListWidget& MeshList() { return *meshList_; }
  QTableWidget& PageSumTable() { return *pageSum_; }
  QString StatusText(int panel) const;
  // The texts of the detail tab: 0 type and mark, 1 weight per piece, 2 load width
  // and length, 3 the radius kind.
  QString DetailText(int line) const;
  // The bar picture of the "Detaljdata" tab.
  RowPicture& Picture() { return *rowPicture_; }
  // The engine's lines of the rows last computed, under the grid.
  MessagePanel& LinePanel() { return *messagePanel_; }

 signals:
  // The caption, the page shown or the modified state changed.
  void StateChanged();
  // A program-wide grid option was switched in this window's grid menu.
  void GridOptionsChanged();
  // A double click in the "Nät" list: the mesh editor at that page.
  void MeshEditorRequested(int index);
  // A double click in the "Typer" list: the user-shape editor.
  void OwnTypeEditorRequested();
  // A click on the bar of the "Detaljdata" tab: the drawing window on that row.
  void DrawingRequested(const EngineRow& row, int barCount);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // F11 shows the first page, F12 the last (unless F12 copies the field above).
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shows the working page again after a change of the whole page.
  void PageShown();
  void FillHead();
  void FillPageList();
  void FillShapeAndMeshLists();
  void FillPageSum();
  void FitPageSum();
  void FillConcrete();
  void FillDetail();
  void UpdateStatus();
  void SetCaption(const QString& caption);
  QWidget* BuildHead();
  QWidget* BuildTabs();
  void BuildGridMenu();
  void ApplyGridOptions();
  void FillCompany();
  void FitHeadFields();
  void HeadEdited(int headIndex, bool finished);
  void ToggleHead();
  void EndCellEdit();
  // Closes an open cell editor without storing its text.
  void DropCellEdit();
  // Takes the grid's current cell as the editor's active cell.
  void SyncActiveCell();
  void ShowActiveCell();
  // Where the strips of row `row` appear on the screen.
  QPoint StripPlace(int row) const;
  // A command object over the working page at the active cell.
  RowCommands Commands();
  // Takes what a row command changed and shows the page again.
  void AfterRowCommand(const RowCommands& commands);
  // Shows what a computation has for the user in the message panel, once the page
  // is on screen; `newPage` forgets the lines of the page shown before.
  void ShowReport(const EditReport& report, bool newPage = false);
  // The grid's change marks go when the user edits or browses, unless kept.
  void DropChangeMarks();
  // The revision marking done again (forward) or taken back; false when that step is
  // not the one to redo or undo.
  bool StepRevisionMarks(bool forward);
  // The page on screen again after the revision step changed the document.
  void ShowRevisionStep();

  // What the page editor asks of the user, answered with this window's strips and
  // dialogs.
  class WindowCalls : public PageEditorCalls {
   public:
    explicit WindowCalls(DocumentWindow& window) : window_(window) {}
    bool AskThreadedEnds(int row, const ScheduleRow& current, ThreadedEnds& ends) override;
    bool OfferPickUp(int row, const ScheduleRow& found) override;
    bool AskBendRadius(int row, const BendRadiusQuestion& question, int& radius) override;

   private:
    DocumentWindow& window_;
  };

  UserMessages& messages_;
  PageHandler pages_;
  MeshPageHandler meshPages_;
  OwnTypeList ownTypes_;
  UndoHandler undo_;
  // The last revision marking: the one undo step that spans pages. The page history
  // is dropped when it is done or undone, so any page snapshot is newer than it.
  enum class RevisionStep { None, Done, Undone };
  RevisionMarks revisionMarks_;
  RevisionStep revisionStep_ = RevisionStep::None;
  std::unique_ptr<ColumnDefaults> ownDefaults_;
  ColumnDefaults& defaults_;
  WindowCalls calls_;
  PageEditor editor_;
  QString caption_;
  // The lock of the document's file; none for a new document or one whose folder
  // takes no lock file.
  DocumentLock lock_;

  PageGridModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  QWidget* head_ = nullptr;
  // The head's edits by head field index (HeadEditing.h); null where none is shown.
  std::array<QLineEdit*, 20> headEdits_{};
  std::array<QComboBox*, 2> colourBoxes_{};
  QListWidget* pageList_ = nullptr;
  // The schedule numbers the page list shows, in its order: the list is filled anew
  // only when they change, as laying out a thousand numbers takes longer than a frame.
  std::vector<std::string> listedNumbers_;
  QListWidget* ownTypeList_ = nullptr;
  QListWidget* meshList_ = nullptr;
  QTableWidget* pageSum_ = nullptr;
  QLabel* productsSum_ = nullptr;
  QLabel* totalSum_ = nullptr;
  std::array<QLabel*, 4> details_{};
  std::array<QLabel*, 4> company_{};
  QLabel* logo_ = nullptr;
  RowPicture* rowPicture_ = nullptr;
  MessagePanel* messagePanel_ = nullptr;
  QSpinBox* fctk_ = nullptr;
  QSpinBox* cover_ = nullptr;
  QLabel* pageStatus_ = nullptr;
  QLabel* modifiedStatus_ = nullptr;
  QPushButton* headToggle_ = nullptr;
  QTimer* statusTimer_ = nullptr;
  ConfirmMinimumDialog* confirmation_ = nullptr;
  BendRadiusDialog* bendRadius_ = nullptr;
  PickUpStrip* pickUp_ = nullptr;
  SparSupportDialog* sparSupport_ = nullptr;
  ThreadedBarStrip* threadedBar_ = nullptr;
};

}  // namespace koltra
