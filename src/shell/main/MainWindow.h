// The program's frame window: the document windows in a multiple-document area, one
// action list shared by the six menus and three tool bars, the recent files, the
// minimum-length option of the run, help and the start with a file named on the
// command line.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"
#include "shell/documentwindow/DocumentExports.h"

class QAction;
class QMdiArea;
class QMenu;
class QTimer;

namespace koltra {

class DocumentWindow;
class MessageBoxMessages;
class SettingsStore;
class HelpWindow;
class GradeListWindow;
class ColumnDefaults;
class OptionsDialog;
class PageSumWindow;
class BendListWindow;
class PrintChoiceDialog;
class MeshEditor;
class ContentsOverview;
class DrawingWindow;
class TypeSheetWindow;
class OwnTypeEditor;
class BeamPageDialog;
class CarpetImportDialog;
class LatticeGirderDialog;
class RecoveryCopies;
class ComparisonWindow;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Messages go to `messages` when given (tests), else to message boxes. With a
  // `store` the window takes its placement from it and writes the settings, the
  // history and the tool bar layout back at shutdown; the recent files start from the
  // history in `Settings()`, and recovery copies are written into a folder beside
  // the store.
  explicit MainWindow(UserMessages* messages = nullptr, SettingsStore* store = nullptr,
                      QWidget* parent = nullptr);
  ~MainWindow() override;

  // Opens `name`; a name of no existing file starts a new document of that name
  // (".XML" added when it has no extension). The new window, or null on failure.
  DocumentWindow* OpenFile(const QString& name);
  // A new document "NAMNLÖS" followed by the number of open documents + 1.
  DocumentWindow* NewDocument();
  // Saves the active document under `name`, refusing extensions other than KTX and
  // XML (only XML with `newDocument`) and asking before a file is written over.
  bool SaveActiveAs(const QString& name, bool newDocument, bool markSaved = true);
  // "Spara urval till fil...": the pages chosen, then the save dialog; the document
  // keeps its name and state.
  bool SaveSelection();
  PrintChoiceDialog& PrintChoice();
  // The exports of the active document's chosen pages; true when a file was written.
  bool ExportDocument(DocumentExport kind);

  // Opens `fileName` once the start timer has ticked its 13 ticks of 100 ms, when
  // it names an existing file.
  void StartWith(const QString& fileName);

  // The tool bar layout in `file`; false when it cannot be written or read.
  bool SaveLayout(const QString& file) const;
  bool RestoreLayout(const QString& file);

  // The help window at the contents (topic 0) or at a topic number.
  HelpWindow* ShowHelp(int topic = 0);
  // The help window at the page `page` ("intervall.html"); F1 comes here.
  HelpWindow* ShowHelpPage(const QString& page);

  DocumentWindow* ActiveDocument() const;
  QMdiArea& Area() const { return *area_; }
  const QString& LastFile() const { return lastFile_; }
  // The reopen list, most recent first (at most kRecentPlaces names).
  static constexpr int kRecentPlaces = 7;
  const QStringList& RecentFiles() const { return recentFiles_; }
  QMenu* RecentMenu() const { return recentMenu_; }
  QMenu* RecentToolMenu() const { return recentToolMenu_; }
  // The run's option for the minimum-dimension check ("Min-längdskontroll"). A browse
  // or page command switches it back on first (MinLengthOn).
  bool MinLengthCheck() const;
  void MinLengthOn();
  // The column defaults every document window works with.
  ColumnDefaults& Defaults() { return *defaults_; }
  // The page-sum window "SIDSUMMA", a tool window placed off the grid; null until a document
  // has shown it.
  PageSumWindow* SumWindow() const { return pageSumWindow_; }
  BendListWindow* BendWindow() const { return bendList_; }
  // The clipboard page of cut, copy and paste; paste is enabled once it holds a block.
  const SchedulePage& ClipPage() const { return clipPage_; }
  // Saves the active document: under its own name, or through the save dialog for a
  // new document. False when cancelled or failed.
  bool SaveActive();
  // Inserts the pages of `name` into the active document ("Infoga från fil").
  bool InsertFromFile(const QString& name);

  // Compares the active document, with its unsaved changes, to the file `name` and
  // shows the comparison window; false, with the reader's message, when the file
  // cannot be read.
  bool CompareActiveWith(const QString& name);
  // "Jämför med sparad version": the same with the document's own file.
  bool CompareWithSavedVersion();
  // "Markera ändringar" of the comparison window: asks, then sets the revision letters
  // of the compared document.
  bool MarkChanges();
  // The comparison window; null until a comparison was shown.
  ComparisonWindow* CompareWindow() const { return comparison_; }

  // Recovery copies of the documents with unsaved changes go into `folder`, one every
  // `intervalMs`. Made with a settings store, the folder is beside it.
  void UseRecoveryFolder(const QString& folder, int intervalMs);
  RecoveryCopies* Recovery() const { return recovery_; }
  // What an editor that ended without closing its documents left: the user chooses
  // to open the copies (as new unnamed documents, marked changed), to delete them or
  // to keep them for the next start. Asked once after the window is first shown.
  // The number of documents opened.
  int OfferRecovery();

  // The actions, for menus, tool bars and tests.
  QAction* ActionNew = nullptr;
  QAction* ActionOpen = nullptr;
  QAction* ActionSave = nullptr;
  QAction* ActionSaveAs = nullptr;
  QAction* ActionSavePartOfFort = nullptr;
  QAction* ActionClose = nullptr;
  QAction* ActionFileContent = nullptr;
  QAction* ActionExportBvbs = nullptr;  // "Exportera BVBS…"
  QAction* ActionPrintTags = nullptr;   // "Skriv ut etiketter…"
  QAction* ActionExportCsv = nullptr;   // "Exportera till kalkylark…"
  QAction* ActionExportXlsx = nullptr;  // "Exportera till Excel…"
  // "Jämför med…" and "Jämför med sparad version".
  QAction* ActionCompareWith = nullptr;
  QAction* ActionCompareSaved = nullptr;
  QAction* ActionQuit = nullptr;
  QAction* ActionRecentFiles = nullptr;  // "Tigare filer": has no effect
  QAction* EditUndo1 = nullptr;
  QAction* EditRedo = nullptr;
  QAction* ActionEditCut1 = nullptr;
  QAction* ActionEditCopy1 = nullptr;
  QAction* ActionEditPaste1 = nullptr;
  QAction* ActionEditAddVBB = nullptr;
  QAction* ActionEditPasteCB = nullptr;
  QAction* ActionEditPasteFromFile = nullptr;
  QAction* ActionEditInsertRow = nullptr;
  QAction* ActionEditEraseRow = nullptr;
  QAction* ActionToolsInsertStdProd = nullptr;
  QAction* ActionToolsFreeText = nullptr;
  QAction* ActionEditMinLength = nullptr;
  QAction* ActionOwnType = nullptr;
  QAction* ActionMeshEdit = nullptr;
  QAction* ActionIntervalBar = nullptr;
  QAction* ActionElement = nullptr;
  QAction* ActionSparStod = nullptr;
  QAction* ActionCarpets = nullptr;
  QAction* ActionLatticeGirder = nullptr;
  QAction* ActionAutoSpec = nullptr;
  QAction* ActionBrowseFirst = nullptr;
  QAction* ActionBrowsePrior = nullptr;
  QAction* ActionBrowseNext = nullptr;
  QAction* ActionBrowseLast = nullptr;
  QAction* ActionBrowseInsert = nullptr;
  QAction* ActionBrowseDelete = nullptr;
  QAction* ActionWindowSide = nullptr;
  QAction* ActionWindowOverlap = nullptr;
  QAction* CustomizeActionBars1 = nullptr;
  QAction* ActionEditCalcRadius = nullptr;
  QAction* ActionToolsSettings = nullptr;
  QAction* ActionToolsBendList = nullptr;
  QAction* ActionToolsShowB2A = nullptr;
  QAction* ActionHelpStlSorts = nullptr;
  QAction* ActionHelpHelp = nullptr;
  QAction* ActionHelpAbout = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QAction* MakeAction(const QString& caption, const QKeySequence& shortcut, const QString& hint);
  void BuildActions();
  void ConnectActions();
  void BuildMenus();
  // The export entries of the file menu, enabled with the other document commands.
  void AddExportEntries(QMenu* file);
  // The comparison entries of the file menu.
  void AddComparisonEntries(QMenu* file);
  // "Jämför med…": the file dialog, then CompareActiveWith.
  void AskCompareWith();
  // The document the comparison window compares, in front.
  void ShowComparedDocument();
  void BuildToolBars();
  DocumentWindow* AddDocumentWindow();
  // Enables the actions by whether a document is open and what it can undo.
  void UpdateActions();

  void Open();
  void CutOrCopy(bool cut);
  void Paste();
  void PasteFromSystemClipboard();
  void AddVBBPage();
  void AskInsertFromFile();
  void ShowSettings();
  // "Innehåll/Utskrifter": the chosen pages compiled into the contents overview.
  void ShowContentsOverview();
  // "Nät": the mesh editor on the active document's mesh pages.
  void EditMeshes(int index = 0);
  // "Typer": the user-shape editor on the active document's shapes.
  void EditOwnTypes();
  // "AutoFörteckning": the standard-beam window over the active document.
  void AddBeamPage();
  // "Mattor": the carpet import over the active document.
  void ImportCarpets();
  // "SB Balken": the girder window on the active document's active row.
  void EditGirder();
  // "Bockningslista": the bend list of the active document, or the open one to the front.
  void ShowBendList();
  // The SIDSUMMA window follows the document in front while the setting asks for it.
  void ShowPageSum(DocumentWindow* document, const SchedulePage& page);
  void FollowPageSum();
  // Every document window shows itself anew after the settings changed.
  void ApplySettingsToDocuments();
  void SaveAs();
  void ShowAbout();
  // The window the help belongs to: the modal window open, else this one.
  QWidget* HelpOwner();
  // The help window, made or moved to `owner`, in front.
  HelpWindow* HelpOwnedBy(QWidget* owner);
  // The save dialog, starting at `suggested` when given (else in the folder of the
  // last file); an empty name when cancelled.
  QString AskSaveName(const QString& suggested = QString());
  // Where the file dialogs start: the suggested file's folder, else the active
  // document's, else the last file's, else the user's home (never the root).
  QString StartFolder(const QString& suggested) const;
  // Before a KTX file is written: what KTX cannot keep of `document` is named and XML
  // offered. The name to write (`target`, or the same stem as XML), empty on Avbryt.
  QString KeepOrOfferXml(DocumentWindow& document, const QString& target);
  // `file` with the extension ".XML" in place of its own.
  static QString AsXml(const QString& file);
  // A copy left by a crashed editor, opened as a new unnamed document.
  DocumentWindow* OpenRecovered(const QString& copy, const QString& documentName);

  // `name` first in the reopen list unless it is there already, and first in the
  // history H1..H4.
  void RememberFile(const QString& name);
  void RebuildRecentMenus();
  void RestorePlacement();
  void SavePlacement();

  std::unique_ptr<MessageBoxMessages> ownMessages_;
  UserMessages& messages_;
  std::unique_ptr<ColumnDefaults> defaults_;
  SchedulePage clipPage_;
  bool clipFilled_ = false;
  SettingsStore* store_ = nullptr;
  QMdiArea* area_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QMenu* recentToolMenu_ = nullptr;
  QTimer* idleTimer_ = nullptr;
  QTimer* startTimer_ = nullptr;
  int startTicks_ = 0;
  QString startFile_;
  RecoveryCopies* recovery_ = nullptr;
  bool recoveryOffered_ = false;
  // Where the save dialog starts for a recovered document: its earlier name, as XML.
  QHash<const QObject*, QString> suggestedNames_;
  QString lastFile_;
  QStringList recentFiles_;
  QPointer<HelpWindow> help_;  // gone with the modal window it was moved to
  GradeListWindow* gradeList_ = nullptr;
  OptionsDialog* settingsForm_ = nullptr;
  PageSumWindow* pageSumWindow_ = nullptr;
  BendListWindow* bendList_ = nullptr;
  PrintChoiceDialog* printChoice_ = nullptr;
  MeshEditor* meshEditor_ = nullptr;
  ContentsOverview* overview_ = nullptr;
  DrawingWindow* drawingWindow_ = nullptr;
  TypeSheetWindow* typeSheet_ = nullptr;
  OwnTypeEditor* ownTypeEditor_ = nullptr;
  BeamPageDialog* beamPage_ = nullptr;
  CarpetImportDialog* carpetImport_ = nullptr;
  LatticeGirderDialog* girderDialog_ = nullptr;
  ComparisonWindow* comparison_ = nullptr;
  // The document the comparison window shows as the new version, and the connection
  // that hides the window when that document closes.
  QPointer<DocumentWindow> comparedDocument_;
  QMetaObject::Connection comparedClosed_;
};

}  // namespace koltra
