// The picture at the right of the girder window: a lattice girder from the side, in
// section and bent, with the letters of its measures and bars as the window's
// captions name them (b height, c radius, d width, D the distance of one wave, dim the
// top bar, x the bottom bar, y the diagonal). It scales with its box and is drawn
// through the printed forms' canvas.
#pragma once

#include <QWidget>

namespace koltra {

class Canvas;

// Draws the picture into the box `width` × `height` units from the canvas's (0, 0)
// downwards; nothing when the box is too small to hold it.
void DrawGirderSketch(Canvas& canvas, int width, int height);

class GirderSketch : public QWidget {
  Q_OBJECT

 public:
  explicit GirderSketch(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace koltra
