// Node lookups, field text and number formats shared by the XML writer and reader.
#include "XmlNodes.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/Encoding.h"
#include "core/FortPageGlobals.h"

namespace koltra::xml {

std::string_view LocalName(pugi::xml_node node) {
  std::string_view name = node.name();
  std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool IsNamed(pugi::xml_node node, std::string_view localName) {
  return node.type() == pugi::node_element && LocalName(node) == localName;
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
  const char* text = element.text().get();
  std::size_t length = 0;
  bool ascii = true;
  for (; text[length] != '\0'; ++length) {
    if (static_cast<unsigned char>(text[length]) >= 0x80) ascii = false;
  }
  // Most fields are plain ASCII, which is the same in both encodings.
  return ascii ? std::string(text, length) : Utf8ToCp1252(std::string_view(text, length));
}

std::string ChildField(pugi::xml_node parent, std::string_view localName) {
  return FieldText(FirstChild(parent, localName));
}

std::string AttributeField(pugi::xml_node element, const char* name) {
  return Utf8ToCp1252(element.attribute(name).value());
}

std::int32_t ReadInt(std::string_view text, std::int32_t unreadable) {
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

std::int32_t ChildInt(pugi::xml_node parent, std::string_view localName, std::int32_t missing) {
  pugi::xml_node child = FirstChild(parent, localName);
  if (!child) return missing;
  return ReadInt(child.text().get(), 0);
}

double ChildReal(pugi::xml_node parent, std::string_view localName) {
  return StrToFloatTolerant(FirstChild(parent, localName).text().get(), 0.0);
}

bool IsTrueText(std::string_view text) {
  std::string value = Trim(text);
  if (value == "1") return true;
  if (value.size() != 4) return false;
  for (char& c : value) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return value == "true";
}

namespace {

template <typename Real>
std::string FormatFixed(Real value) {
  if (!std::isfinite(value) || value == 0) return "0";
  char buffer[400];  // the largest double has 309 digits before the point
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

}  // namespace

std::string FormatReal(double value) {
  return FormatFixed(value);
}
std::string FormatReal(float value) {
  return FormatFixed(value);
}

}  // namespace koltra::xml
