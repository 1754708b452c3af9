// The width a line edit needs to show its text whole, in its own font, frame and margins.
#pragma once

#include <QString>

class QLineEdit;

namespace koltra {

// The width of `edit` that shows `textWidth` pixels of text without scrolling: the text
// with the edit's inner margins and its cursor, and the frame its style draws around it.
int LineEditWidthForPixels(const QLineEdit& edit, int textWidth);

// The width of `edit` that shows `sample` whole in the edit's font.
int LineEditWidthFor(const QLineEdit& edit, const QString& sample);

}  // namespace koltra
