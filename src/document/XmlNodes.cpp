// Node lookups, field text and number formats shared by the XML writer and reader.
#include "XmlNodes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/Encoding.h"
#include "core/NumberReading.h"
#include "core/TextPadding.h"

namespace koltra::xml {

bool IsNamed(pugi::xml_node node, std::string_view localName) {
  const char* name = node.name();
  if (!IsText(localName, name)) {
    // The local part begins after the first colon.
    const char* colon = std::strchr(name, ':');
    if (colon == nullptr || !IsText(localName, colon + 1)) return false;
  }
  return node.type() == pugi::node_element;
}

pugi::xml_node FirstChild(pugi::xml_node parent, std::string_view localName) {
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    if (IsNamed(child, localName)) return child;
  }
  return {};
}

pugi::xml_node NextNamed(pugi::xml_node node, std::string_view localName) {
  for (pugi::xml_node next = node.next_sibling(); next; next = next.next_sibling()) {
    if (IsNamed(next, localName)) return next;
  }
  return {};
}

pugi::xml_node NextElement(pugi::xml_node node) {
  for (pugi::xml_node next = node.next_sibling(); next; next = next.next_sibling()) {
    if (next.type() == pugi::node_element) return next;
  }
  return {};
}

std::string FieldText(pugi::xml_node element) {
  std::string text;
  StoreField(text, TextOf(element));
  return text;
}

std::string ChildField(pugi::xml_node parent, std::string_view localName) {
  return FieldText(FirstChild(parent, localName));
}

std::string AttributeField(pugi::xml_node element, const char* name) {
  return Utf8ToCp1252(element.attribute(name).value());
}

std::int32_t ReadInt(std::string_view text, std::int32_t unreadable) {
  // Plain digits, as a file of ours holds them, need no trimming and no sign.
  if (!text.empty() && text.size() <= 9) {
    std::int32_t digits = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
      digits = digits * 10 + (text[i] - '0');
    if (i == text.size()) return digits;
  }
  constexpr std::int32_t kNoInteger = std::numeric_limits<std::int32_t>::min();
  std::int32_t value = StrToIntDefault(text, kNoInteger);
  if (value != kNoInteger) return value;
  // "1 200" or "12,0": read as a real number and rounded; out of range is unreadable.
  double real = StrToFloatTolerant(text, std::numeric_limits<double>::quiet_NaN());
  if (!std::isfinite(real) || std::fabs(real) > std::numeric_limits<std::int32_t>::max()) {
    return unreadable;
  }
  return static_cast<std::int32_t>(std::nearbyint(real));
}

namespace {

// Up to fifteen digits make an integer that a double holds exactly.
constexpr std::size_t kExactDigits = 15;
constexpr std::array<double, kExactDigits + 1> kPowersOfTen = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Digits with at most one point between them ("0", "4.74"), as a file of ours writes
// its numbers, read into `value`; false for any other text. Both the digits as an
// integer and the power of ten are exact doubles, so their quotient is the correctly
// rounded number that from_chars would give.
bool ReadPlainDecimal(std::string_view text, double& value) {
  if (text.empty() || text.size() > kExactDigits + 1) return false;
  std::int64_t digits = 0;
  std::size_t point = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = digits * 10 + (c - '0');
    } else if (c == '.' && point == text.size() && i > 0 && i + 1 < text.size()) {
      point = i;
    } else {
      return false;
    }
  }
  const std::size_t decimals = point == text.size() ? 0 : text.size() - point - 1;
  if (text.size() - (point == text.size() ? 0 : 1) > kExactDigits) return false;
  value = static_cast<double>(digits) / kPowersOfTen[decimals];
  return true;
}

}  // namespace

double ReadReal(std::string_view text, double unreadable) {
  // A file's weights are read without a call to the library.
  if (double value = 0.0; ReadPlainDecimal(text, value)) return value;
  // Digits and a point, as a file of ours holds them, are read as they stand; anything
  // else takes the tolerant way, which reads such a text alike.
  const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '.';
  });
  if (plain) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && end == text.data() + text.size() && std::isfinite(value)) return value;
  }
  return StrToFloatTolerant(text, unreadable);
}

std::int32_t ChildInt(pugi::xml_node parent, std::string_view localName, std::int32_t missing) {
  pugi::xml_node child = FirstChild(parent, localName);
  if (!child) return missing;
  return ReadInt(TextOf(child), 0);
}

double ChildReal(pugi::xml_node parent, std::string_view localName) {
  return ReadReal(TextOf(FirstChild(parent, localName)), 0.0);
}

bool IsTrueText(std::string_view text) {
  text = TrimView(text);
  if (text == "1") return true;
  constexpr std::string_view kTrue = "true";
  if (text.size() != kTrue.size()) return false;
  for (std::size_t i = 0; i < kTrue.size(); ++i) {
    const char c =
        text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != kTrue[i]) return false;
  }
  return true;
}

namespace {

template <typename Real>
std::string_view FormatFixed(Real value, char (&buffer)[kRealTextCapacity]) {
  // The largest double has 309 digits before the point.
  if (!std::isfinite(value) || value == 0) return "0";
  auto [end, ec] =
      std::to_chars(buffer, buffer + kRealTextCapacity, value, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string_view(buffer, static_cast<std::size_t>(end - buffer));
}

}  // namespace

std::string FormatReal(double value) {
  char buffer[kRealTextCapacity];
  return std::string(FormatFixed(value, buffer));
}
std::string FormatReal(float value) {
  char buffer[kRealTextCapacity];
  return std::string(FormatFixed(value, buffer));
}
std::string_view FormatReal(double value, char (&buffer)[kRealTextCapacity]) {
  return FormatFixed(value, buffer);
}

}  // namespace koltra::xml
