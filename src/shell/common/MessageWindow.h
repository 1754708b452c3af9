// The message window "Meddelande": a caption and a few lines of text in a memo
// without word wrap, closed with OK. The shape engine's longer messages use it.
// MessagePanel is the same caption and memo docked under a document's grid: it shows
// the lines of the rows an edit computed without stopping the user.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QStringList>
#include <map>
#include <string_view>

#include "document/EditReport.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace koltra {

class MessageWindow : public QDialog {
  Q_OBJECT

 public:
  explicit MessageWindow(QWidget* parent = nullptr);

  // Sets the caption and the memo lines (UTF-8; the lines as comma text) without showing.
  void SetLines(std::string_view caption, std::string_view commaText);
  // Sets them and shows the window modally.
  void ShowLines(std::string_view caption, std::string_view commaText);

  QStringList Lines() const;
  QPlainTextEdit* Memo() const { return memo_; }
  QPushButton* OkButton() const { return ok_; }

 private:
  QPlainTextEdit* memo_ = nullptr;
  QPushButton* ok_ = nullptr;
};

// The engine's lines for the rows on screen. Nothing in it takes the keyboard focus,
// so typing in the grid goes on while it shows; it stays until OK closes it or a
// later computation replaces what it says.
class MessagePanel : public QFrame {
  Q_OBJECT

 public:
  explicit MessagePanel(QWidget* parent = nullptr);

  // Takes what an edit or command computed. Rows with lines (and notes) replace what
  // is shown; when nothing has lines, the rows computed lose the lines shown for them,
  // which no longer hold. Hidden when nothing is left.
  void Take(const EditReport& report);
  // The rows now shown are those of another page: forgotten.
  void Clear();
  // A click anywhere in the panel leaves the focus with `target` (the grid) instead
  // of passing it to the window around.
  void KeepFocusWith(QWidget* target);

  QString Caption() const;
  QStringList Lines() const;
  QPlainTextEdit* Memo() const { return memo_; }
  QPushButton* OkButton() const { return ok_; }

 signals:
  // The panel was shown or hidden.
  void Shown(bool visible);

 private:
  void Fill();

  // The lines by row, and the notes, as now shown.
  std::map<int, QStringList> rows_;
  QStringList notes_;
  QLabel* caption_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace koltra
