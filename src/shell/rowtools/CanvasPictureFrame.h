// A framed panel of a row-tool dialog showing a picture drawn on the printed forms'
// canvas, one unit a pixel, fitted anew to the panel's size at every paint.
#pragma once

#include <QFrame>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <functional>
#include <utility>

#include "output/Canvas.h"
#include "qt/QPainterCanvas.h"

namespace koltra {

class CanvasPictureFrame : public QFrame {
 public:
  // Draws into the box `width` × `height` units from the canvas's (0, 0) downwards.
  using Drawing = std::function<void(Canvas& canvas, int width, int height)>;

  explicit CanvasPictureFrame(QWidget* parent = nullptr) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
  }

  // An empty drawing leaves the panel blank.
  void SetDrawing(Drawing drawing) {
    drawing_ = std::move(drawing);
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    if (!drawing_) return;
    const QRect box = contentsRect();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(box);
    painter.translate(box.topLeft());
    QPainterCanvas canvas(painter, QPainterCanvas::Surface::Window);
    canvas.SetUnitsPerPixel(1);
    drawing_(canvas, box.width(), box.height());
  }

 private:
  Drawing drawing_;
};

}  // namespace koltra
