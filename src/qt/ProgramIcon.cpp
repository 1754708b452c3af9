/*
 * Draws the program icon at size × size pixels on a transparent image: a white rounded sheet with
 * five ruled lines and a thick red U-shaped bar, laid out in 256 units and scaled.
 */
#include "ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace koltra {

QImage DrawProgramIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Drawn in the 256-unit box of the SVG picture.
  painter.scale(size / 256.0, size / 256.0);

  painter.setPen(QPen(QColor(0x37, 0x47, 0x4f), 8));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(QRectF(40, 16, 176, 224), 12, 12);

  painter.setPen(QPen(QColor(0xb0, 0xbe, 0xc5), 4));
  // Rules at y = 56, 88, 120, 152 and 184.
  for (int y = 56; y <= 184; y += 32) painter.drawLine(QLineF(56, y, 200, y));

  QPainterPath bar;
  bar.moveTo(76, 64);
  bar.lineTo(76, 176);
  // Each 56-unit arc turns a quarter circle, rounding the U's bottom corners between x = 76 and x
  // = 180 along y = 204.
  bar.arcTo(QRectF(76, 148, 56, 56), 180, 90);
  bar.lineTo(152, 204);
  bar.arcTo(QRectF(124, 148, 56, 56), 270, 90);
  bar.lineTo(180, 64);
  painter.setPen(QPen(QColor(0x9c, 0x2b, 0x1e), 18, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(bar);
  return image;
}

}  // namespace koltra
