// The values of a STEP physical file (ISO 10303-21) as IFC files hold them: strings
// with their escapes, reals that always carry a decimal point, and IFC's 22-character
// GlobalIds.
#pragma once

#include <string>
#include <string_view>

namespace koltra {

// `utf8` as a quoted STEP string: "'" doubled, "\" doubled, printable ASCII as it is,
// every other character (controls and all beyond ASCII) in "\X2\…\X0\" as UTF-16 code
// units in upper-case hex (beyond the basic plane in "\X4\…\X0\" as 32-bit code points).
// Bytes that are not UTF-8 become U+FFFD.
std::string StepString(std::string_view utf8);

// A REAL: the shortest text that reads back to `value`, always with a "." ("12.",
// "0.5", "1.E-05"); "0." for minus zero and for values that are not finite.
std::string StepReal(double value);

// A GlobalId made from `key`: the same key always gives the same id, different keys
// different ids (a 128-bit hash), written in IFC's base-64 alphabet as 22 characters
// whose first is 0..3.
std::string IfcGlobalId(std::string_view key);

// The 128 bits of `high` and `low` in IFC's compressed form.
std::string CompressGlobalId(unsigned long long high, unsigned long long low);

}  // namespace koltra
