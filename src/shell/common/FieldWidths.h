// Widths that show the longest content of a field whole in the font it is drawn with.
// The grid's columns, the page head's edits and the boxes of "Bekräfta" are sized by
// them, so that a change of font or style never cuts a value.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QString>
#include <algorithm>
#include <cmath>

#include "shell/common/FieldWidth.h"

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

// The width of a line edit that shows `count` characters of the kind whole.
inline int LineEditWidthForChars(const QLineEdit& edit, int count, FieldChars chars) {
  return LineEditWidthForPixels(edit, CharsWidth(edit.font(), count, chars));
}

}  // namespace koltra
