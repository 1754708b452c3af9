// The mesh picture box: the picture drawn on a window canvas, one unit a pixel.
#include "shell/mesh/MeshPicture.h"

#include <QPaintEvent>
#include <QPainter>

#include "output/MeshDiagram.h"
#include "qt/QPainterCanvas.h"

namespace koltra {

// graph_ is created here, so it is never null. Auto-fill with a white window colour gives the
// white background.
MeshPicture::MeshPicture(QWidget* parent)
    : QWidget(parent), graph_(std::make_unique<MeshDiagram>()) {
  setObjectName("MeshPicture");
  setMinimumSize(200, 120);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
}

// The destructor is defined here, where MeshDiagram is a complete type, as std::unique_ptr needs.
MeshPicture::~MeshPicture() = default;

// Each setter only changes the diagram and asks for a repaint; drawing happens in paintEvent.
void MeshPicture::SetMesh(const MeshRecord& mesh) {
  graph_->SetMesh(mesh);
  update();
}

void MeshPicture::SetCoordinates(const MeshCoordinates& coords) {
  graph_->SetCoordinates(coords);
  update();
}

void MeshPicture::ClearPicture() {
  graph_->ClearCoordinates();
  update();
}

// Target and zero margins are set again on every paint before drawing, one unit per pixel.
void MeshPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterCanvas canvas(painter, QPainterCanvas::Surface::Window);
  canvas.SetUnitsPerPixel(1);
  graph_->SetTarget(false, false);
  graph_->SetMargins(canvas, false, 0, 0, 0, 0);
  graph_->Draw(canvas);
}

}  // namespace koltra
