// How the values of a carpet designer file are read from their element text. The
// designer writes real numbers with the decimal separator of the machine it ran on,
// so a reader must be told which one to expect; integers and booleans are the same
// everywhere. Every reader answers an empty optional for a text it cannot read.
#pragma once

#include <string_view>

#include "carpets/CarpetProject.h"

namespace koltra {

// A whole number, blanks around it allowed: "12", "-3", " 7 ".
CarpetInt ReadCarpetInt(std::string_view text);
// A real number with `decimalSeparator` (and no other) as its decimal mark, perhaps
// with an exponent: "12.5" with '.', "12,5" with ','. No grouping of thousands.
CarpetFloat ReadCarpetFloat(std::string_view text, char decimalSeparator);
// "true" or "false" in any case, or a number (anything but 0 is true).
CarpetBool ReadCarpetBool(std::string_view text);

}  // namespace koltra
