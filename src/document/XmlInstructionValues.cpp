// Writing and reading the named values of a processing instruction.
#include "XmlInstructionValues.h"

#include <charconv>

#include "core/Encoding.h"
#include "document/XmlNodes.h"

namespace koltra::xml {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool NeedsPercent(char c) {
  return c == '%' || c == '"' || c == '>' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string Decoded(std::string_view text) {
  std::string value;
  value.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        value += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    value += text[i];
  }
  return value;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

void InstructionValues::Add(std::string_view name, std::string_view utf8) {
  if (!text_.empty()) text_ += ' ';
  text_ += name;
  text_ += "=\"";
  for (char c : utf8) {
    if (NeedsPercent(c)) {
      const auto byte = static_cast<unsigned char>(c);
      text_ += '%';
      text_ += kHexDigits[byte >> 4];
      text_ += kHexDigits[byte & 0x0F];
    } else {
      text_ += c;
    }
  }
  text_ += '"';
}

void InstructionValues::Add(std::string_view name, std::int64_t value) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  Add(name, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void InstructionValues::AddField(std::string_view name, std::string_view cp1252) {
  // Most fields are ASCII, the same in both encodings.
  if (IsAscii(cp1252)) {
    Add(name, cp1252);
  } else {
    Add(name, Cp1252ToUtf8(cp1252));
  }
}

void ForEachInstructionValue(
    std::string_view text,
    const std::function<void(std::string_view name, std::string_view utf8)>& use) {
  std::size_t at = 0;
  while (true) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at >= text.size()) return;
    const std::size_t equals = text.find('=', at);
    if (equals == std::string_view::npos || equals + 1 >= text.size() || text[equals + 1] != '"')
      return;
    const std::string_view name = text.substr(at, equals - at);
    const std::size_t end = text.find('"', equals + 2);
    if (name.empty() || end == std::string_view::npos) return;
    for (char c : name) {
      if (IsBlank(c)) return;
    }
    use(name, Decoded(text.substr(equals + 2, end - equals - 2)));
    at = end + 1;
  }
}

}  // namespace koltra::xml
