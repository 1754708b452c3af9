// The page-sum window "SIDSUMMA": a small tool window of the main window that shows
// the weights of the current page per grade and diameter, with the standard-product
// weight and the page total below. Closing it switches the setting ShowPageSum off.
// It stays above the main window only: dialogs and other programs' windows go above it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include "core/ScheduleRecords.h"
#include "output/PageSumView.h"

class QCloseEvent;
class QHeaderView;
class QLabel;
class QTableWidget;

namespace koltra {

class SettingsStore;

class PageSumWindow : public QWidget {
  Q_OBJECT

 public:
  // The name under which the settings store keeps the window's position.
  static constexpr const char* kPlacementName = "FortSumForm";

  // The position is restored from `store` (none in tests).
  explicit PageSumWindow(SettingsStore* store = nullptr, QWidget* parent = nullptr);

  // Sums `page` and shows its figures; the page itself is not changed.
  void ShowPage(const SchedulePage& page);
  // Keeps the window's position in the store (also done when the user closes it).
  void SavePlacement();
  // Whether the window has a place: one restored from the store or given by PlaceBeside.
  bool HasPlace() const { return placed_; }
  // Puts the window where it hides none of the grid `grid` of the main window whose frame
  // is `mainFrame` (global coordinates), as far as `screen` allows.
  void PlaceBeside(const QRect& mainFrame, const QRect& grid, const QRect& screen);

  // The top left corner of a window of frame size `size` outside `grid`: beside the main
  // window when the screen has room on its right, else under the grid, else left of the
  // main window, else right of the grid; else the bottom right corner of the screen.
  static QPoint FreePlace(const QRect& mainFrame, const QRect& grid, const QSize& size,
                          const QRect& screen);

  QHeaderView* Header() const { return header_; }
  QTableWidget* Grid() const { return grid_; }
  QLabel* ProductsValue() const { return products_; }
  QLabel* TotalValue() const { return total_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildHeader();
  void BuildGrid();
  void RestorePlacement();

  SettingsStore* store_ = nullptr;
  bool placed_ = false;
  PageSumView view_{PageSumView::Display::Window};
  QHeaderView* header_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QLabel* products_ = nullptr;
  QLabel* total_ = nullptr;
};

}  // namespace koltra
