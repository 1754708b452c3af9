// The message window "Meddelande": a caption and a few lines of text in a memo
// without word wrap, closed with OK. The shape engine's longer messages use it.
#pragma once

#include <QDialog>
#include <QStringList>
#include <string_view>

class QPlainTextEdit;
class QPushButton;

namespace koltra {

class TFormMessage : public QDialog {
  Q_OBJECT

 public:
  explicit TFormMessage(QWidget* parent = nullptr);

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

}  // namespace koltra
