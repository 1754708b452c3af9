// Element texts of a carpet designer file read as numbers and booleans.
#include "carpets/CarpetValues.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "core/TextPadding.h"

namespace koltra {
namespace {

bool IsDigit(char c) {
  // Only ASCII digits count, so Windows-1252 bytes above 127 are never digits, whatever the
  // locale.
  return c >= '0' && c <= '9';
}

// Skips the digits at `at`; answers how many there were.
std::size_t SkipDigits(std::string_view text, std::size_t& at) {
  // `at` is left on the first non-digit, or at the end of the text.
  const std::size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at - start;
}

}  // namespace

CarpetInt ReadCarpetInt(std::string_view text) {
  std::string_view digits = TrimView(text);
  // from_chars takes no leading '+', so one is removed here and "+12" reads as 12.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Trailing text such as "12mm", or a value outside int32, gives an empty optional rather than a
  // partial number.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

CarpetFloat ReadCarpetFloat(std::string_view text, char decimalSeparator) {
  const std::string_view number = TrimView(text);
  // The shape is checked here: from_chars alone would also take "inf", "nan" and hex.
  std::size_t at = 0;
  if (at < number.size() && (number[at] == '+' || number[at] == '-')) ++at;
  // Digits on both sides of the separator count together: ".5" and "5." both pass, but a lone
  // separator or sign does not.
  std::size_t mantissa = SkipDigits(number, at);
  if (at < number.size() && number[at] == decimalSeparator) {
    ++at;
    mantissa += SkipDigits(number, at);
  }
  if (mantissa == 0) return std::nullopt;
  if (at < number.size() && (number[at] == 'e' || number[at] == 'E')) {
    ++at;
    if (at < number.size() && (number[at] == '+' || number[at] == '-')) ++at;
    if (SkipDigits(number, at) == 0) return std::nullopt;
  }
  // Anything left over fails the read, such as a '.' when ',' is expected.
  if (at != number.size()) return std::nullopt;

  // The text cannot be empty here, since at least one mantissa digit passed.
  std::string plain(number.front() == '+' ? number.substr(1) : number);
  for (char& c : plain) {
    if (c == decimalSeparator) c = '.';
  }
  double value = 0.0;
  auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (ec != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
  // "1e39" parses as a double but exceeds the float range, so it is refused rather than becoming
  // infinity.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
    return std::nullopt;
  }
  return static_cast<float>(value);
}

CarpetBool ReadCarpetBool(std::string_view text) {
  std::string word(TrimView(text));
  // Only ASCII letters are lowered, so "TRUE" and "True" both match.
  for (char& c : word) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (word == "true") return true;
  if (word == "false") return false;
  // The number is read with '.' only: "1" is true, "0.0" and "-0" are false, and "yes" cannot be
  // read.
  const CarpetFloat number = ReadCarpetFloat(word, '.');
  if (!number) return std::nullopt;
  return *number != 0.0f;
}

}  // namespace koltra
