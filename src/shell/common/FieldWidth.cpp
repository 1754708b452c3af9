/*
 * Turns a text width in pixels into a line edit width. It adds the edit's fixed inner margins, its
 * text margins and its cursor width, then asks the edit's style for the frame around that content,
 * so the result follows the current style. LineEditWidthFor measures a sample in the edit's font
 * and then takes the same path.
 */
#include "shell/common/FieldWidth.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace koltra {

int LineEditWidthForPixels(const QLineEdit& edit, int textWidth) {
  // QLineEdit keeps two pixels free on either side of its text.
  constexpr int kInnerMargin = 2;
  const QFontMetrics metrics = edit.fontMetrics();
  const QMargins margins = edit.textMargins();
  const int cursor = edit.style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, &edit);
  const int inner = textWidth + 2 * kInnerMargin + margins.left() + margins.right() + cursor;
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.rect = edit.contentsRect();
  option.lineWidth =
      edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  option.midLineWidth = 0;
  // The option is filled as QLineEdit describes its own frame, so the style sizes the frame it
  // actually draws.
  option.state |= QStyle::State_Sunken;
  if (edit.isReadOnly()) option.state |= QStyle::State_ReadOnly;
  option.features = QStyleOptionFrame::None;
  return edit.style()
      ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, metrics.height()), &edit)
      .width();
}

int LineEditWidthFor(const QLineEdit& edit, const QString& sample) {
  return LineEditWidthForPixels(edit, edit.fontMetrics().horizontalAdvance(sample));
}

}  // namespace koltra
