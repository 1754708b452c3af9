// Widths that show the longest content of a field whole in the font it is drawn with.
// The grid's columns, the page head's edits and the boxes of "Bekräfta" are sized by
// them, so that a change of font or style never cuts a value.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QString>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

namespace koltra {

// What a field holds: digits only (measures, counts), or any text.
enum class FieldChars { Digits, Text };

// The width in pixels of `count` characters of the kind. Digits take the widest digit.
// Text takes the mean width of the capital letters: wider than small letters and digits,
// so a mark, a grade or a name of that many characters shows whole.
inline int CharsWidth(const QFont& font, int count, FieldChars chars) {
  if (count <= 0) return 0;
  // Fractional advances: a row of characters is as wide as their sum, not the sum of
  // rounded widths.
  const QFontMetricsF metrics(font);
  double width = 0.0;
  if (chars == FieldChars::Digits) {
    for (char digit = '0'; digit <= '9'; ++digit)
      width = std::max(width, metrics.horizontalAdvance(QChar(digit)));
  } else {
    static const QString kCapitals = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÅÄÖ");
    width = metrics.horizontalAdvance(kCapitals) / static_cast<double>(kCapitals.size());
  }
  return static_cast<int>(std::ceil(width * count));
}

// The width of line edit `edit` that shows `textWidth` pixels of text without scrolling:
// the text with the edit's inner margins and its cursor, and the frame its style draws
// around it. (LineEditWidthFor of common/FieldWidth.h measures a sample text instead;
// the widths here come from fractional advances, which no sample text gives.)
inline int LineEditWidthForPixels(const QLineEdit& edit, int textWidth) {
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
  option.state |= QStyle::State_Sunken;
  if (edit.isReadOnly()) option.state |= QStyle::State_ReadOnly;
  option.features = QStyleOptionFrame::None;
  return edit.style()
      ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, metrics.height()), &edit)
      .width();
}

// The width of a line edit that shows `count` characters of the kind whole.
inline int LineEditWidthForChars(const QLineEdit& edit, int count, FieldChars chars) {
  return LineEditWidthForPixels(edit, CharsWidth(edit.font(), count, chars));
}

}  // namespace koltra
