// The program's frame window: the document windows in a multiple-document area, and
// the actions of the File, Edit and Browse menus acting on the active document.
#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>

#include "core/UserMessages.h"

class QAction;
class QMdiArea;

namespace koltra {

class TDocumentWindow;
class TMessageBoxMessages;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // Messages go to `messages` when given (tests), else to message boxes.
  explicit TMainForm(UserMessages* messages = nullptr, QWidget* parent = nullptr);
  ~TMainForm() override;

  // Opens `name`; a name of no existing file starts a new document of that name
  // (".XML" added when it has no extension). The new window, or null on failure.
  TDocumentWindow* OpenFile(const QString& name);
  // A new document "NAMNLÖS" followed by the number of open documents + 1.
  TDocumentWindow* NewDocument();
  // Saves the active document under `name`, refusing extensions other than KTX and
  // XML (only XML with `newDocument`) and asking before a file is written over.
  bool SaveActiveAs(const QString& name, bool newDocument);

  TDocumentWindow* ActiveDocument() const;
  QMdiArea& Area() const { return *area_; }
  const QString& LastFile() const { return lastFile_; }

  // The actions, for menus, tool bars and tests.
  QAction* ActionNew = nullptr;
  QAction* ActionOpen = nullptr;
  QAction* ActionSave = nullptr;
  QAction* ActionSaveAs = nullptr;
  QAction* ActionClose = nullptr;
  QAction* ActionQuit = nullptr;
  QAction* EditUndo1 = nullptr;
  QAction* EditRedo = nullptr;
  QAction* ActionBrowseFirst = nullptr;
  QAction* ActionBrowsePrior = nullptr;
  QAction* ActionBrowseNext = nullptr;
  QAction* ActionBrowseLast = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QAction* MakeAction(const QString& caption, const QKeySequence& shortcut, const QString& hint);
  void BuildActions();
  void BuildMenus();
  TDocumentWindow* AddDocumentWindow();
  // Enables the actions by whether a document is open and what it can undo.
  void UpdateActions();

  void Open();
  void Save();
  void SaveAs();
  // The save dialog; an empty name when cancelled.
  QString AskSaveName();

  std::unique_ptr<TMessageBoxMessages> ownMessages_;
  UserMessages& messages_;
  QMdiArea* area_ = nullptr;
  QString lastFile_;
};

}  // namespace koltra
