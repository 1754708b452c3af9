// The page-sum window "SIDSUMMA": a small tool window that stays on top and shows
// the weights of the current page per grade and diameter, with the standard-product
// weight and the page total below. Closing it switches the setting ShowPageSum off.
#pragma once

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
  PageSumView view_{PageSumView::Display::Window};
  QHeaderView* header_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QLabel* products_ = nullptr;
  QLabel* total_ = nullptr;
};

}  // namespace koltra
