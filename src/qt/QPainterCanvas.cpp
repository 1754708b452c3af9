// Drawing of the printed forms through a QPainter.
#include "QPainterCanvas.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace koltra {

namespace {

// 254 dots an inch is ten dots a millimetre: one unit.
constexpr double kUnitsPerInch = 254.0;
constexpr int kStartUnitsPerPixel = 10;

QColor ToQColor(CanvasColor color) {
  return QColor(color.R, color.G, color.B);
}

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Qt::PenStyle ToQtPenStyle(CanvasPenStyle style) {
  switch (style) {
    case CanvasPenStyle::Dash:
      return Qt::DashLine;
    case CanvasPenStyle::Dot:
      return Qt::DotLine;
    case CanvasPenStyle::Clear:
      return Qt::NoPen;
    case CanvasPenStyle::Solid:
      break;
  }
  return Qt::SolidLine;
}

}  // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter, Surface surface)
    : painter_(painter), surface_(surface) {
  if (surface_ == Surface::Paper) {
    pixelsPerUnit_ = painter_.device()->logicalDpiX() / kUnitsPerInch;
  } else {
    pixelsPerUnit_ = 1.0 / kStartUnitsPerPixel;
  }
}

QString QPainterCanvas::FaceFor(const std::string& name) {
  if (name == "Arial") return QStringLiteral("Liberation Sans");
  if (name == "Courier New") return QStringLiteral("Liberation Mono");
  if (name == "Times New Roman") return QStringLiteral("Liberation Serif");
  return QString::fromStdString(name);
}

// The canvas font height is the cell height (ascent + descent); Qt sizes a font by
// its em. The cell of a face is a fixed multiple of its em, so one measurement at a
// large size gives the em for any cell height.
double QPainterCanvas::CellPerEm(const QFont& face) const {
  const auto key = std::make_tuple(face.family(), face.bold(), face.italic());
  auto known = cellPerEm_.find(key);
  if (known != cellPerEm_.end()) return known->second;
  constexpr double kProbeEm = 1000.0;
  QFont probe = face;
  probe.setPixelSize(static_cast<int>(kProbeEm));
  const QFontMetricsF metrics(probe);
  double ratio = (metrics.ascent() + metrics.descent()) / kProbeEm;
  if (!(ratio > 0)) ratio = 1.0;
  cellPerEm_.emplace(key, ratio);
  return ratio;
}

QPainterCanvas::FontState QPainterCanvas::MakeFont(const CanvasFont& wanted) const {
  QFont font(FaceFor(wanted.Name));
  font.setBold(wanted.Bold);
  font.setItalic(wanted.Italic);
  font.setHintingPreference(QFont::PreferNoHinting);
  // As the printer drivers wrote text: advance by advance, without kerning or ligatures.
  font.setKerning(false);
  font.setStyleStrategy(QFont::PreferNoShaping);
  const double cellPixels = std::max(1, wanted.Height) * pixelsPerUnit_;
  const double emPixels = cellPixels / CellPerEm(font);
  const double dpi = painter_.device()->logicalDpiY();
  font.setPointSizeF(std::max(0.01, emPixels * 72.0 / dpi));

  FontState state{font, QFontMetricsF(font, painter_.device()), 0, {}};
  const double measuredCell = state.metrics.ascent() + state.metrics.descent();
  state.ascent = measuredCell > 0 ? cellPixels * state.metrics.ascent() / measuredCell : 0;
  return state;
}

// Colour and angle do not change the Qt font: fonts are kept by face, style and height.
QPainterCanvas::FontState& QPainterCanvas::CurrentFont() const {
  const CanvasFont& wanted = Font();
  if (lastFont_ != nullptr && std::get<1>(lastFontKey_) == wanted.Height &&
      std::get<2>(lastFontKey_) == wanted.Bold && std::get<3>(lastFontKey_) == wanted.Italic &&
      std::get<0>(lastFontKey_) == wanted.Name)
    return *lastFont_;
  FontKey key{wanted.Name, wanted.Height, wanted.Bold, wanted.Italic};
  auto found = fonts_.find(key);
  if (found == fonts_.end()) found = fonts_.emplace(key, MakeFont(wanted)).first;
  lastFontKey_ = std::move(key);
  lastFont_ = &found->second;
  return *lastFont_;
}

QPointF QPainterCanvas::Device(int x, int y) const {
  return QPointF(x * pixelsPerUnit_, -y * pixelsPerUnit_);
}

QRectF QPainterCanvas::DeviceBox(int x1, int y1, int x2, int y2) const {
  return QRectF(Device(x1, y1), Device(x2, y2)).normalized();
}

void QPainterCanvas::ApplyPen() {
  if (appliedPen_ && *appliedPen_ == Pen()) return;
  const CanvasPen& pen = Pen();
  // Width 0 is Qt's cosmetic pen: the thinnest line of the device.
  QPen qpen(ToQColor(pen.Color), pen.Width * pixelsPerUnit_, ToQtPenStyle(pen.Style), Qt::RoundCap,
            Qt::RoundJoin);
  painter_.setPen(qpen);
  appliedPen_ = pen;
  textPenColor_.reset();
}

void QPainterCanvas::ApplyBrush() {
  if (appliedBrush_ && *appliedBrush_ == Brush()) return;
  const CanvasBrush& brush = Brush();
  if (brush.Style == CanvasBrushStyle::Solid) {
    painter_.setBrush(ToQColor(brush.Color));
  } else {
    painter_.setBrush(Qt::NoBrush);
  }
  appliedBrush_ = brush;
}

// Widths are remembered per font; the memory is dropped when it grows large.
int QPainterCanvas::TextWidth(std::string_view text) const {
  FontState& state = CurrentFont();
  constexpr std::size_t kMaxRemembered = 4096;
  const std::string key(text);
  auto known = state.widths.find(key);
  if (known != state.widths.end()) return known->second;
  const double pixels = state.metrics.horizontalAdvance(ToQString(text));
  const int width = static_cast<int>(std::lround(pixels / pixelsPerUnit_));
  if (state.widths.size() >= kMaxRemembered) state.widths.clear();
  state.widths.emplace(key, width);
  return width;
}

int QPainterCanvas::TextHeight(std::string_view) const {
  return Font().Height;
}

void QPainterCanvas::TextOut(int x, int y, std::string_view text) {
  if (text.empty()) return;
  const FontState& state = CurrentFont();
  const QString qtext = ToQString(text);
  if (painterFont_ != &state) {
    painter_.setFont(state.font);
    painterFont_ = &state;
  }
  // The text is drawn with the painter's pen in the font's colour.
  const QColor color = ToQColor(Font().Color);
  if (!textPenColor_ || *textPenColor_ != color) {
    painter_.setPen(color);
    textPenColor_ = color;
    appliedPen_.reset();
  }

  const QPointF topLeft = Device(x, y);
  const int angle = Font().Angle;
  QPointF origin = topLeft;
  if (angle != 0) {
    painter_.save();
    painter_.translate(topLeft);
    // Counter-clockwise on the page is a negative angle in Qt's y-down device.
    painter_.rotate(-angle / 10.0);
    origin = QPointF(0, 0);
  }
  if (Brush().Style == CanvasBrushStyle::Solid) {
    const QRectF cell(
        origin, QSizeF(state.metrics.horizontalAdvance(qtext), Font().Height * pixelsPerUnit_));
    painter_.fillRect(cell, ToQColor(Brush().Color));
  }
  painter_.drawText(QPointF(origin.x(), origin.y() + state.ascent), qtext);
  if (angle != 0) painter_.restore();
}

void QPainterCanvas::Line(int x1, int y1, int x2, int y2) {
  ApplyPen();
  painter_.drawLine(Device(x1, y1), Device(x2, y2));
}

void QPainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  ApplyPen();
  ApplyBrush();
  painter_.drawRect(DeviceBox(x1, y1, x2, y2));
}

void QPainterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  ApplyPen();
  ApplyBrush();
  painter_.drawEllipse(DeviceBox(x1, y1, x2, y2));
}

void QPainterCanvas::DrawBitmap(int left, int top, int width, int height,
                                const CanvasBitmap& bitmap) {
  if (!bitmap.IsValid() || width == 0 || height == 0) return;
  const QImage image(bitmap.Rgb.data(), bitmap.Width, bitmap.Height, bitmap.Width * 3,
                     QImage::Format_RGB888);
  const QRectF target(Device(left, top), QSizeF(width * pixelsPerUnit_, height * pixelsPerUnit_));
  painter_.drawImage(target.normalized(), image);
}

void QPainterCanvas::NewPage() {
  if (surface_ != Surface::Paper) return;
  if (auto* paged = dynamic_cast<QPagedPaintDevice*>(painter_.device())) paged->newPage();
}

// A paged device answers with its page in millimetres; other devices by pixels.
int QPainterCanvas::PageWidth() const {
  if (auto* paged = dynamic_cast<QPagedPaintDevice*>(painter_.device())) {
    return static_cast<int>(
        std::lround(paged->pageLayout().paintRect(QPageLayout::Millimeter).width() * 10));
  }
  return static_cast<int>(std::lround(painter_.device()->width() / pixelsPerUnit_));
}

int QPainterCanvas::PageHeight() const {
  if (auto* paged = dynamic_cast<QPagedPaintDevice*>(painter_.device())) {
    return static_cast<int>(
        std::lround(paged->pageLayout().paintRect(QPageLayout::Millimeter).height() * 10));
  }
  return static_cast<int>(std::lround(painter_.device()->height() / pixelsPerUnit_));
}

bool QPainterCanvas::SetUnitsPerPixel(int unitsPerPixel) {
  if (surface_ != Surface::Window || unitsPerPixel < 1) return false;
  pixelsPerUnit_ = 1.0 / unitsPerPixel;
  // Fonts and pen widths were made for the old scale.
  fonts_.clear();
  lastFont_ = nullptr;
  painterFont_ = nullptr;
  appliedPen_.reset();
  return true;
}

}  // namespace koltra
