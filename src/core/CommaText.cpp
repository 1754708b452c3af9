/*
 * Splits and builds comma-separated lines. SplitCommaText walks the line once: it skips blanks,
 * then reads a value either quoted or up to a blank, control character or comma, then skips blanks
 * and at most one comma. QuoteCommaValue quotes exactly the values that the split would otherwise
 * cut or change, so JoinCommaText output splits back into the same values.
 */
#include "CommaText.h"

namespace koltra {
namespace {

bool IsBlankOrControl(char c) {
  // Compared unsigned so that bytes from 0x80 up, such as Windows-1252 letters, are not blanks.
  return static_cast<unsigned char>(c) <= ' ';
}

// Reads a quoted value starting at the opening quote; `pos` ends after the closing
// quote (or at the end of an unterminated value).
void ReadQuoted(std::string_view line, std::size_t& pos, std::string& value) {
  value.clear();
  ++pos;
  while (pos < line.size()) {
    char c = line[pos++];
    if (c != '"') {
      value += c;
    } else if (pos < line.size() && line[pos] == '"') {
      value += '"';
      ++pos;
    } else {
      break;
    }
  }
}

}  // namespace

std::vector<std::string> SplitCommaText(std::string_view line) {
  std::vector<std::string> values;
  SplitCommaText(line, values);
  return values;
}

void SplitCommaText(std::string_view line, std::vector<std::string>& values) {
  std::size_t count = 0;
  // Reuses the strings already in `values`; only a longer line grows it.
  auto next_value = [&]() -> std::string& {
    if (count == values.size()) values.emplace_back();
    return values[count++];
  };
  std::size_t pos = 0;
  auto skip_blanks = [&] {
    while (pos < line.size() && IsBlankOrControl(line[pos])) ++pos;
  };
  skip_blanks();
  while (pos < line.size()) {
    if (line[pos] == '"') {
      // Text right after a closing quote starts the next value: "\"a\"b" splits into "a" and "b".
      ReadQuoted(line, pos, next_value());
    } else {
      std::size_t start = pos;
      while (pos < line.size() && !IsBlankOrControl(line[pos]) && line[pos] != ',') ++pos;
      next_value().assign(line.substr(start, pos - start));
    }
    skip_blanks();
    // Between two commas an empty value is read: "a, ,b" gives "a", "" and "b".
    if (pos < line.size() && line[pos] == ',') {
      // Only a comma at the very end adds its empty value here: "a," gives "a" and "".
      if (pos + 1 == line.size()) next_value().clear();
      ++pos;
      skip_blanks();
    }
  }
  // Drops strings left over from a longer earlier line.
  values.resize(count);
}

std::string QuoteCommaValue(std::string_view value) {
  bool needs_quotes = false;
  for (char c : value) {
    if (IsBlankOrControl(c) || c == ',' || c == '"') {
      needs_quotes = true;
      break;
    }
  }
  if (!needs_quotes) return std::string(value);
  std::string quoted = "\"";
  for (char c : value) {
    // Each quote is doubled, as ReadQuoted expects.
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string JoinCommaText(const std::vector<std::string>& values) {
  std::string line;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) line += ',';
    line += QuoteCommaValue(values[i]);
  }
  return line;
}

}  // namespace koltra
