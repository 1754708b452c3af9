// The page chooser "Gå till sida": the schedule numbers of all pages in five
// columns; OK or a double-click chooses the selected page.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace koltra {

class PageHandler;

class GotoPageDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kColumns = 5;
  // What ChoosePage answers when the window is closed without OK.
  static constexpr int kCancelled = -1;

  explicit GotoPageDialog(QWidget* parent = nullptr);

  // Lists the pages of `handler` and shows the window modally: the 1-based index of
  // the chosen page, 0 after OK with nothing selected, kCancelled otherwise.
  int ChoosePage(const PageHandler& handler);

  // Lists `numbers` (Windows-1252), as ChoosePage does, without showing the window.
  void Fill(const std::vector<std::string>& numbers);
  // The answer ChoosePage gives for how the window was closed.
  int Answer() const;

  QListWidget* List() const { return list_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FitColumns();

  QListWidget* list_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace koltra
