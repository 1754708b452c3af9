// The small picture of one row's bent bar inside other windows (the document window's
// "Detaljdata" tab): the same drawing as the drawing window, fitted into the frame,
// without controls. A click asks for the drawing window. A ring row, which has no
// bending outline, shows its ring instead.
#pragma once

#include <QWidget>

#include "output/RingPicture.h"
#include "shapes/EngineRow.h"

namespace koltra {

class Canvas;
class PageHandler;
struct SchedulePage;

class RowPicture : public QWidget {
  Q_OBJECT

 public:
  explicit RowPicture(QWidget* parent = nullptr);

  // Copies a computed row and repaints; only a row with a bent size (BoxWidth above
  // 0) is drawn. `barCount` is the row's number of bars, kept for the drawing window.
  void SetRow(const EngineRow& row, int barCount = 0);
  // Shows a ring (and no bar).
  void SetRing(const RingSize& ring);
  // Row `rowIndex` (1..20) of `page` as the document's page handler computes it,
  // then SetRow; a ring row (RIA, RIM) with SetRing. Other rows the engine does not
  // compute (empty, free text, products ...) or cannot compute show nothing. The page
  // is not changed.
  void ShowRow(PageHandler& pages, const SchedulePage& page, int rowIndex);
  // Shows nothing.
  void Clear();

  // The computed row of row `rowIndex` of `page`, from a computation of a copy of the
  // page by `pages` (its row messages and working state are overwritten, the page's
  // rows are not). False, with `total` cleared, when the engine did not compute the
  // row or found it faulty.
  static bool ComputeRow(PageHandler& pages, const SchedulePage& page, int rowIndex,
                         EngineRow& total);

  // With the default offsets the drawing stands 25 mm from the left and 40 mm from
  // the top of its sheet, as on paper; without, the sheet fills the frame.
  void SetDefaultOffsets(bool on);
  // Dimensions are named by their letters (the row's measures are dimension codes).
  void SetUseLetters(bool on);
  // The print colours (white paper) instead of the screen's dark background.
  void SetPrintColours(bool on);

  const EngineRow& Row() const { return row_; }
  int BarCount() const { return barCount_; }
  // Whether the row is one the frame draws.
  bool HasDrawing() const { return row_.Geometry.BoxWidth > 0; }
  bool HasRing() const { return hasRing_; }
  const RingSize& Ring() const { return ring_; }

  // Draws the picture, bar or ring, on `canvas` (a window canvas) for a frame of
  // width × height pixels, everything but the background; false when there is
  // nothing to draw.
  bool PaintPicture(Canvas& canvas, int width, int height) const;

 signals:
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  EngineRow row_;
  int barCount_ = 0;
  RingSize ring_;
  bool hasRing_ = false;
  bool defaultOffsets_ = false;
  bool useLetters_ = false;
  bool printColours_ = false;
};

}  // namespace koltra
