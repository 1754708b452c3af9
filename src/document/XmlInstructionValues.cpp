// Writing and reading the named values of a processing instruction.
#include "XmlInstructionValues.h"

#include <charconv>

#include "core/Encoding.h"
#include "document/XmlNodes.h"

namespace koltra::xml {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr std::size_t kUsualText = 128;

bool NeedsPercent(char c) {
  return c == '%' || c == '"' || c == '>' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The value a text stands for: the text itself when it holds no "%", as most
// values do; otherwise decoded into `storage`.
std::string_view Decoded(std::string_view text, std::string& storage) {
  if (text.find('%') == std::string_view::npos) return text;
  storage.clear();
  storage.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        storage += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    storage += text[i];
  }
  return storage;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

void InstructionValues::Add(std::string_view name, std::string_view utf8) {
  if (text_.empty()) {
    // Room for a row's usual values at once, instead of growing step by step.
    text_.reserve(kUsualText);
  } else {
    text_ += ' ';
  }
  text_ += name;
  text_ += "=\"";
  // The bytes between those that need a "%" are appended a run at a time.
  std::size_t run = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (!NeedsPercent(utf8[i])) continue;
    text_.append(utf8.data() + run, i - run);
    run = i + 1;
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const char escape[3] = {'%', kHexDigits[byte >> 4], kHexDigits[byte & 0x0F]};
    text_.append(escape, sizeof escape);
  }
  text_.append(utf8.data() + run, utf8.size() - run);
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

bool NextInstructionValue(std::string_view text, std::size_t& at, std::string_view& name,
                          std::string_view& raw) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (at >= text.size()) return false;
  const std::size_t equals = text.find('=', at);
  if (equals == std::string_view::npos || equals + 1 >= text.size() || text[equals + 1] != '"')
    return false;
  const std::size_t end = text.find('"', equals + 2);
  name = text.substr(at, equals - at);
  if (name.empty() || end == std::string_view::npos) return false;
  for (char c : name) {
    if (IsBlank(c)) return false;
  }
  raw = text.substr(equals + 2, end - equals - 2);
  at = end + 1;
  return true;
}

std::string_view DecodedInstructionValue(std::string_view raw, std::string& storage) {
  return Decoded(raw, storage);
}

}  // namespace koltra::xml
