// What the About box says: the program, its version and licence, and the libraries and
// fonts it uses with their licences.
#pragma once

#include <QString>

namespace koltra {

QString AboutText();

}  // namespace koltra
