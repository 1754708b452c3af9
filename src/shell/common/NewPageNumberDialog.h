// The new-number dialog "Förteckningsnummer": one number typed against the list of
// numbers already in use; OK only for a valid number that is free.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "document/FortNumbers.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace koltra {

class NewPageNumberDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxLength = kFortNoLength;

  explicit NewPageNumberDialog(QWidget* parent = nullptr);

  // Shows the window modally over the page and mesh page numbers in use
  // (Windows-1252); on OK `number` takes the typed number (Windows-1252).
  bool Ask(const std::vector<std::string>& usedNumbers, std::string& number);

  // Fills the window as Ask does, without showing it.
  void Prepare(const std::vector<std::string>& usedNumbers, const std::string& number);
  std::string Number() const;  // Windows-1252

  QLineEdit* Edit() const { return edit_; }
  QListWidget* UsedList() const { return used_; }
  QPushButton* OkButton() const { return ok_; }

 private:
  void Check();

  std::vector<std::string> usedNumbers_;
  QLineEdit* edit_ = nullptr;
  QListWidget* used_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace koltra
