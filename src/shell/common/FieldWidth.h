// The width a line edit needs to show a text whole, in its own font, frame and margins.
#pragma once

#include <QString>

class QLineEdit;

namespace koltra {

int LineEditWidthFor(const QLineEdit& edit, const QString& sample);

}  // namespace koltra
