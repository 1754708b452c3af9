// The end-dimension sketch window of the mesh editor.
#include "shell/mesh/MeshSketchWindow.h"

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "output/MeshSketch.h"
#include "qt/QPainterCanvas.h"

namespace koltra {
namespace {

// White space around the sketch, in pixels.
constexpr int kMargin = 8;

// A white box with the sketch drawn to its size, one unit a pixel.
class SketchPicture : public QWidget {
 public:
  explicit SketchPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SketchPicture"));
    setMinimumSize(360, 300);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterCanvas canvas(painter, QPainterCanvas::Surface::Window);
    canvas.SetUnitsPerPixel(1);
    // The window canvas has y upwards from its top edge: the picture lies below zero.
    MeshSketch::DrawSketchPanel(
        canvas, PrintRect{kMargin, -kMargin, width() - kMargin, -(height() - kMargin)});
  }
};

}  // namespace

MeshSketchWindow::MeshSketchWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Armeringsnät"));
  setModal(false);
  picture_ = new SketchPicture(this);
  close_ = new QPushButton(QStringLiteral("&Stäng"), this);
  close_->setObjectName(QStringLiteral("CloseButton"));
  connect(close_, &QPushButton::clicked, this, &QDialog::close);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(picture_, 1);
  layout->addLayout(buttons);
  resize(560, 460);
}

void MeshSketchWindow::ShowSketch() {
  show();
  raise();
  activateWindow();
}

}  // namespace koltra
