// The mesh picture box: the picture drawn on a window canvas, one unit a pixel.
#include "shell/mesh/MeshPicture.h"

#include <QPainter>
#include <QPaintEvent>

#include "output/Graph2DMesh.h"
#include "qt/QPainterCanvas.h"

namespace koltra {

TMeshPicture::TMeshPicture(QWidget* parent)
    : QWidget(parent), graph_(std::make_unique<TFrame2DGraph_Mesh>()) {
  setObjectName("MeshPicture");
  setMinimumSize(200, 120);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
}

TMeshPicture::~TMeshPicture() = default;

void TMeshPicture::SetMesh(const TMeshFormat_B2A& mesh) {
  graph_->SetMesh(mesh);
  update();
}

void TMeshPicture::SetCoordinates(const TMeshCoordinates& coords) {
  graph_->SetCoordinates(coords);
  update();
}

void TMeshPicture::ClearPicture() {
  graph_->ClearCoordinates();
  update();
}

void TMeshPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterCanvas canvas(painter, QPainterCanvas::Surface::Window);
  canvas.SetUnitsPerPixel(1);
  graph_->SetTarget(false, false);
  graph_->SetMargins(canvas, false, 0, 0, 0, 0);
  graph_->Draw(canvas);
}

}  // namespace koltra
