// The mark pick-up strip: a borderless yellow one-row grid that stays on top and
// offers fields 1..24 of an existing row with the mark just typed. Enter takes the
// row, Escape declines it.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>
#include <string_view>

#include "core/ScheduleRecords.h"

class QKeyEvent;
class QTableWidget;

namespace koltra {

class PickUpStrip : public QDialog {
  Q_OBJECT

 public:
  explicit PickUpStrip(QWidget* parent = nullptr);

  // Shows `row` with the strip's top left corner at `topLeft` (screen pixels) and
  // waits for the user: true when the row is to be taken.
  bool Ask(const ScheduleRow& row, QPoint topLeft);

  // Fills the grid with `row` without showing the strip.
  void Prepare(const ScheduleRow& row);
  // What a cell shows of a field (Windows-1252): no more than 15 characters.
  static QString CellText(std::string_view field);

  QTableWidget* Grid() const { return grid_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTableWidget* grid_ = nullptr;
};

}  // namespace koltra
