// Reading and writing the diameter codes of girder bars.
#include "girders/DiameterCode.h"

#include <algorithm>

#include "core/NumberReading.h"
#include "core/TextPadding.h"

namespace koltra {
namespace {

// Codes of two digits and more that do not end in 0 carry a decimal; plain
// diameters stop at 20.
bool HasDecimal(int code) {
  return code > 20 && code % 10 != 0;
}

}  // namespace

int DiameterCodeFromText(std::string_view text) {
  std::string digits = Trim(text);
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  return StrToIntDefault(digits, 0);
}

std::string DiameterCodeDialogText(int code) {
  if (!HasDecimal(code)) return std::to_string(code);
  return std::to_string(code / 10) + "." + std::to_string(code % 10);
}

std::string DiameterCodeLabelText(int code) {
  if (!HasDecimal(code)) return std::to_string(code);
  return std::to_string(code / 10) + "+";
}

}  // namespace koltra
