// The window of one open document inside the main window: the working page's grid, the
// page head below it and a status line. It owns the document's page handler, mesh
// pages, user shapes, undo history and page editor.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <memory>

#include "core/UserMessages.h"
#include "document/ColHandler.h"
#include "document/MeshPageHandler.h"
#include "document/PageEditor.h"
#include "document/PageHandler.h"
#include "document/UndoHandler.h"
#include "shapes/OwnTypeList.h"

class QLabel;
class QTableView;

namespace koltra {

class TPageGridModel;

class TDocumentWindow : public QWidget {
  Q_OBJECT

 public:
  // The prefix of the caption of a document that has no file yet.
  static const QString kUnnamed;

  explicit TDocumentWindow(UserMessages& messages, QWidget* parent = nullptr);
  ~TDocumentWindow() override;

  // Opens the file `name`, or starts a new document of that name with one page "A-01".
  // False, with a message, when the file cannot be read.
  bool OpenDocument(const QString& name, bool newDocument);
  // Saves under `name` (empty: the document's own file). With `markSaved` the document
  // takes the name and counts as saved.
  bool SaveDocument(const QString& name, bool markSaved);
  // When modified, asks whether to save first; false when the user cancels or the
  // save fails.
  bool SaveQuery();

  // Browsing; nothing happens for the page shown or one that does not exist.
  void GotoPage(int index);
  void BrowseFirst();
  void BrowsePrior();
  void BrowseNext();
  void BrowseLast();
  // Back to the page as it was before the last edit, and forward again.
  bool Undo();
  bool Redo();
  bool CanUndo() const { return undo_.CanUndo(); }
  bool CanRedo() const { return undo_.CanRedo(); }

  QString Caption() const { return caption_; }
  bool Modified() const { return editor_.Modified; }
  TPageEditor& Editor() { return editor_; }
  TPageHandler& Pages() { return pages_; }
  TPageGridModel& GridModel() { return *model_; }
  QTableView& Grid() { return *grid_; }

 signals:
  // The caption, the page shown or the modified state changed.
  void StateChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Shows the working page again after a change of the whole page.
  void PageShown();
  void FillHead();
  void UpdateStatus();
  void SetCaption(const QString& caption);

  UserMessages& messages_;
  TPageHandler pages_;
  TMeshPageHandler meshPages_;
  TOwnTypeList ownTypes_;
  TUndoHandler undo_;
  TColHandler defaults_;
  TPageEditor editor_;
  QString caption_;

  TPageGridModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  std::array<QLabel*, 16> headValues_{};
  QLabel* pageStatus_ = nullptr;
  QLabel* modifiedStatus_ = nullptr;
};

}  // namespace koltra
