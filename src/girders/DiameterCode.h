// Diameters of girder bars as integer codes: a diameter with one decimal is held
// as ten times its value, so 4.5 mm is 45 and 8 mm is 8.
#pragma once

#include <string>
#include <string_view>

namespace koltra {

// "4.5" gives 45, "8" gives 8: every "." is dropped from the trimmed text, the
// rest read as an integer; 0 when it is not one.
int DiameterCodeFromText(std::string_view text);
// The dialog's form: 45 gives "4.5", 8 gives "8".
std::string DiameterCodeDialogText(int code);
// The label's form: 45 gives "4+", 8 gives "8".
std::string DiameterCodeLabelText(int code);

}  // namespace koltra
