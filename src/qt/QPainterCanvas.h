// The Canvas of printed forms drawn through a QPainter: on paper and in PDF files
// (one unit = 0.1 mm, whatever the device resolution) or in a window (a chosen
// number of units per pixel). Logical y grows upwards; the painter's own transform
// is left alone, so a window may scroll by translating the painter first.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "output/Canvas.h"

class QPainter;

namespace koltra {

class QPainterCanvas : public Canvas {
 public:
  enum class Surface {
    Paper,   // printer or PDF writer: 0.1 mm units from the device resolution
    Window,  // screen: SetUnitsPerPixel decides the scale (10 units a pixel at start)
  };

  // `painter` is active on its device and outlives the canvas.
  QPainterCanvas(QPainter& painter, Surface surface);

  int TextWidth(std::string_view text) const override;
  int TextHeight(std::string_view text) const override;
  void TextOut(int x, int y, std::string_view text) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void DrawBitmap(int left, int top, int width, int height, const CanvasBitmap& bitmap) override;
  void NewPage() override;
  int PageWidth() const override;
  int PageHeight() const override;
  bool SetUnitsPerPixel(int unitsPerPixel) override;

  // The face drawn for a face name of the forms: the metric-compatible Liberation
  // faces for "Arial", "Courier New" and "Times New Roman"; other names as they are.
  static QString FaceFor(const std::string& name);

 private:
  // A Qt font made for one face, style and cell height, with its metrics and the
  // widths of the texts measured in it (forms measure the same texts again and again).
  struct FontState {
    QFont font;
    QFontMetricsF metrics{QFont()};
    double ascent = 0;  // device pixels from the cell top to the baseline
    std::unordered_map<std::string, int> widths;
  };
  using FontKey = std::tuple<std::string, int, bool, bool>;

  FontState& CurrentFont() const;
  FontState MakeFont(const CanvasFont& wanted) const;
  double CellPerEm(const QFont& face) const;
  void ApplyPen();
  void ApplyBrush();
  QPointF Device(int x, int y) const;
  QRectF DeviceBox(int x1, int y1, int x2, int y2) const;

  QPainter& painter_;
  Surface surface_;
  double pixelsPerUnit_ = 1.0;
  mutable std::map<FontKey, FontState> fonts_;
  mutable std::map<std::tuple<QString, bool, bool>, double> cellPerEm_;
  mutable FontState* lastFont_ = nullptr;  // the font of the last call, found again cheaply
  mutable FontKey lastFontKey_;
  const FontState* painterFont_ = nullptr;  // the font set on the painter
  // What the painter's pen is: the canvas pen, or the colour of the last text.
  std::optional<CanvasPen> appliedPen_;
  std::optional<QColor> textPenColor_;
  std::optional<CanvasBrush> appliedBrush_;
};

}  // namespace koltra
