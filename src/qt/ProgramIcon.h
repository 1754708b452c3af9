// The program's icon drawn at any size: a schedule sheet with a bent bar across it, the
// same picture as resources/icons/koltra.svg. The windows and the About box use it, and
// the build writes the PNG sizes of the desktop's icon theme from it.
#pragma once

#include <QImage>

namespace koltra {

QImage DrawProgramIcon(int size);

}  // namespace koltra
