// The small picture of one row's bent bar: built at full size and fitted into the frame.
#include "shell/documentwindow/RowPicture.h"

#include <QColor>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/NumberReading.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "document/PageHandler.h"
#include "output/BarDrawing.h"
#include "output/DrawingSheet.h"
#include "output/PrintTarget.h"
#include "qt/QPainterCanvas.h"

namespace koltra {
namespace {

// The frame draws the bar at full size and shrinks the sheet into its pixels; its
// texts are kept this many pixels high, whatever the shrinking, and the dimensions
// get room of a few text heights around the sheet.
constexpr int kTextPixels = 10;
constexpr int kDimensionRoomPixels = 3 * kTextPixels;
// The sheet margins of the frame (mm).
constexpr SheetMargins kFrameMargins{10.0, 10.0, 10.0, 10.0};
constexpr int kPaperOffsetX = 25;  // mm
constexpr int kPaperOffsetY = 40;

QColor ToQColor(const CanvasColor& colour) {
  return QColor(colour.R, colour.G, colour.B);
}

}  // namespace

RowPicture::RowPicture(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::PointingHandCursor);
  setMinimumSize(120, 80);
}

void RowPicture::SetRow(const EngineRow& row, int barCount) {
  row_ = row;
  barCount_ = barCount;
  hasRing_ = false;
  update();
}

void RowPicture::SetRing(const RingSize& ring) {
  SetRow(EngineRow(), 0);
  ring_ = ring;
  hasRing_ = true;
}

void RowPicture::ShowRow(PageHandler& pages, const SchedulePage& page, int rowIndex) {
  RingSize ring;
  if (rowIndex >= 1 && rowIndex <= kRowsPerPage && RingOfRow(page.Row(rowIndex), ring)) {
    SetRing(ring);
    return;
  }
  EngineRow total;
  if (!ComputeRow(pages, page, rowIndex, total)) {
    Clear();
    return;
  }
  SetRow(total, StrToIntDefault(page.Row(rowIndex).Total.view(), 0));
}

void RowPicture::Clear() {
  SetRow(EngineRow(), 0);
}

bool RowPicture::ComputeRow(PageHandler& pages, const SchedulePage& page, int rowIndex,
                            EngineRow& total) {
  total.Clear();
  if (rowIndex < 1 || rowIndex > kRowsPerPage) return false;
  // The engine leaves the computed row in its working state; a row it does not take
  // leaves that state cleared.
  SchedulePage copy = page;
  RowComputation& computation = pages.Computation();
  computation.ForgetComputedBar();
  computation.CalcRow(copy, rowIndex, false, false);
  if (!copy.Row(rowIndex).Calculated || computation.ComputedBar().Geometry.Code.empty()) {
    return false;
  }
  total = computation.ComputedBar();
  return true;
}

void RowPicture::SetDefaultOffsets(bool on) {
  defaultOffsets_ = on;
  update();
}

void RowPicture::SetUseLetters(bool on) {
  useLetters_ = on;
  update();
}

void RowPicture::SetPrintColours(bool on) {
  printColours_ = on;
  update();
}

bool RowPicture::PaintPicture(Canvas& canvas, int width, int height) const {
  if (width < 1 || height < 1) return false;
  const DrawingColours colours = printColours_ ? DrawingColours::Paper() : DrawingColours::Screen();
  if (hasRing_) {
    canvas.SetUnitsPerPixel(1);
    return DrawRingPicture(canvas, PrintRect{0, 0, width, -height}, ring_, kTextPixels, colours);
  }
  if (!HasDrawing()) return false;
  RowDrawingOptions options;
  options.View.AutoScale = false;  // full size: the frame does the shrinking
  options.View.Margins = kFrameMargins;
  options.OffsetX = defaultOffsets_ ? kPaperOffsetX : 0;
  options.OffsetY = defaultOffsets_ ? kPaperOffsetY : 0;
  options.UseLetters = useLetters_;
  BarDrawing drawing;
  if (!drawing.Build(row_, options.View)) return false;

  return DrawRowShrunk(drawing, row_, options, colours, canvas, width, height, kTextPixels,
                       kDimensionRoomPixels);
}

void RowPicture::paintEvent(QPaintEvent* /*event*/) {
  if (!HasDrawing() && !hasRing_) return;
  QPainter painter(this);
  const DrawingColours colours = printColours_ ? DrawingColours::Paper() : DrawingColours::Screen();
  painter.fillRect(rect(), ToQColor(colours.Background));
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterCanvas canvas(painter, QPainterCanvas::Surface::Window);
  PaintPicture(canvas, width(), height());
}

void RowPicture::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit Clicked();
  QWidget::mousePressEvent(event);
}

}  // namespace koltra
