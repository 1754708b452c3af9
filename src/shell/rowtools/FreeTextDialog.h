// The free-text input: a prompt, one line of text and its length against a maximum.
// A text longer than the maximum turns red and cannot be accepted.
#pragma once

#include <QDialog>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;

namespace koltra {

class FreeTextDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FreeTextDialog(QWidget* parent = nullptr);

  // Shows the window modally with `text` (UTF-8) filled in; on OK `text` takes the
  // typed text and the answer is true.
  bool Ask(std::string_view caption, std::string_view prompt, std::string& text, int maxLength);

  // Fills the window as Ask does, without showing it.
  void Prepare(std::string_view caption, std::string_view prompt, std::string_view text,
               int maxLength);
  std::string Text() const;

  QLineEdit* Edit() const { return edit_; }
  QLabel* CountLabel() const { return count_; }
  QPushButton* OkButton() const { return ok_; }
  bool TooLong() const;

 private:
  void UpdateCount();

  QLabel* prompt_ = nullptr;
  QLineEdit* edit_ = nullptr;
  QLabel* count_ = nullptr;
  QPushButton* ok_ = nullptr;
  int maxLength_ = 0;
};

}  // namespace koltra
