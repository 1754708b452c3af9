// Numbers read from the texts of rows and files tolerantly, never through the locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace koltra {

// Reads a number written with "." or "," and perhaps grouped with blanks; anything
// unreadable gives `fallback`.
double StrToFloatTolerant(std::string_view text, double fallback);
// Reads a decimal integer (blanks around it allowed); anything else gives `fallback`.
std::int32_t StrToIntDefault(std::string_view text, std::int32_t fallback);
// The digits, "," and "." of `text`, in order; everything else dropped.
std::string KeepNumeric(std::string_view text);

}  // namespace koltra
