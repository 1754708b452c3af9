// Tolerant reading of numbers.
#include "core/NumberReading.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/TextPadding.h"

namespace koltra {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A plain decimal number: sign, digits, one point, exponent. Nothing else, so
// "inf" and "nan" never pass.
bool ReadPlainNumber(std::string_view text, double& value) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsDigit(c) && c != '.' && c != '+' && c != '-' && c != 'e' && c != 'E') return false;
  }
  if (text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() == '-' || text.front() == '+') return false;
  }
  double parsed = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

// Rewrites a number from the end backwards: the last "," or "." is the decimal mark,
// earlier ones are grouping and go, as do blanks. Empty when something else is met.
std::string NormaliseNumber(std::string_view text) {
  std::string reversed;
  bool decimal_seen = false;
  for (std::size_t i = text.size(); i-- > 0;) {
    char c = text[i];
    if (c == ',' || c == '.') {
      if (!decimal_seen) reversed += '.';
      decimal_seen = true;
    } else if (c == ' ') {
      continue;
    } else if (IsDigit(c) || (i == 0 && (c == '+' || c == '-'))) {
      reversed += c;
    } else {
      return {};
    }
  }
  return {reversed.rbegin(), reversed.rend()};
}

}  // namespace

double StrToFloatTolerant(std::string_view text, double fallback) {
  const std::string_view trimmed = TrimView(text);
  if (trimmed.empty()) return fallback;
  double value = 0.0;
  if (ReadPlainNumber(trimmed, value)) return value;
  std::string normalised = NormaliseNumber(trimmed);
  if (!normalised.empty() && ReadPlainNumber(normalised, value)) return value;
  return fallback;
}

std::int32_t StrToIntDefault(std::string_view text, std::int32_t fallback) {
  std::string_view digits = TrimView(text);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return fallback;
  // Row fields hold short plain numbers: read up to nine digits directly (they cannot
  // overflow), anything longer or stranger the way from_chars reads it.
  const bool negative = digits.front() == '-';
  const std::string_view body = negative ? digits.substr(1) : digits;
  if (!body.empty() && body.size() <= 9) {
    std::int32_t magnitude = 0;
    for (char c : body) {
      if (!IsDigit(c)) return fallback;
      magnitude = magnitude * 10 + (c - '0');
    }
    return negative ? -magnitude : magnitude;
  }
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size()) return fallback;
  return value;
}

std::string KeepNumeric(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (IsDigit(c) || c == ',' || c == '.') kept += c;
  }
  return kept;
}

}  // namespace koltra
