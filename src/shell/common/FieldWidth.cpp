#include "shell/common/FieldWidth.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace koltra {

int LineEditWidthFor(const QLineEdit& edit, const QString& sample) {
  // A line edit keeps 2 pixels beside its text on each side, inside its text margins.
  constexpr int kInnerMargin = 2;
  const QMargins margins = edit.textMargins();
  const int text = edit.fontMetrics().horizontalAdvance(sample) + 2 * kInnerMargin +
                   margins.left() + margins.right();
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.lineWidth =
      edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  return edit.style()
      ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, edit.fontMetrics().height()),
                         &edit)
      .width();
}

}  // namespace koltra
