// BF2D record text: field lookup, the writer of blocks and check sums, and the reader
// of geometry items.
#include "Bvbs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ShapeMath.h"
#include "core/Concat.h"
#include "core/NumberReading.h"

namespace koltra {
namespace {

// Only upper-case letters start a block, so the lower-case field and item letters after an "@"
// never end one.
bool IsBlockLetter(char c) {
  return c >= 'A' && c <= 'Z';
}

int ItemKindOf(char c) {
  std::size_t kind = kBF2DItemLetters.find(c);
  // The kind is the letter's position in "lrwxyzgn", for example 'w' gives 2 (kItemAngle). Any
  // other character gives -1.
  return kind == std::string_view::npos ? -1 : static_cast<int>(kind);
}

}  // namespace

double BF2DNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return 0.0;
  // Most values are plain integers: read them without the general parser.
  std::string_view digits = text.front() == '-' ? text.substr(1) : text;
  // Up to 15 digits cannot overflow long long and convert exactly to double: "-1470" gives -1470.
  // A lone "-" leaves no digits and goes to from_chars.
  if (!digits.empty() && digits.size() <= 15 &&
      std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    long long whole = 0;
    for (char c : digits) whole = whole * 10 + (c - '0');
    return static_cast<double>(text.front() == '-' ? -whole : whole);
  }
  double value = 0.0;
  // from_chars takes no leading '+', so it is dropped. A ',' or any trailing text stops from_chars
  // short of the end, and then the whole text goes to StrToFloatTolerant with 0 as its default.
  std::string_view number = text.front() == '+' ? text.substr(1) : text;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec != std::errc() || end != number.data() + number.size())
    value = StrToFloatTolerant(text, 0.0);
  // A result that is not finite reads as 0.
  return std::isfinite(value) ? value : 0.0;
}

std::size_t FormatBF2DNumber(double value, char* buffer) {
  constexpr std::size_t kRoom = 32;
  if (!std::isfinite(value)) value = 0.0;
  double rounded = std::nearbyint(value);
  // Whole values below 1e15 are written as integer digits, 1470.0 as "1470". The limit keeps the
  // cast within long long.
  if (rounded == value && std::fabs(value) < 1e15) {
    auto [end, ec] = std::to_chars(buffer, buffer + kRoom, static_cast<long long>(rounded));
    return ec == std::errc() ? static_cast<std::size_t>(end - buffer) : 0;
  }
  // Seven significant digits, at most four of them decimals.
  int integerDigits =
      std::fabs(value) < 1.0 ? 1 : static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1;
  int decimals = std::clamp(7 - integerDigits, 0, 4);
  if (std::fabs(value) >= 1e15) decimals = 0;
  int written = std::snprintf(buffer, kRoom, "%.*f", decimals, value);
  // If snprintf fails or the text does not fit in 32 characters, "0" is written.
  if (written <= 0 || written >= static_cast<int>(kRoom)) {
    buffer[0] = '0';
    return 1;
  }
  std::size_t size = static_cast<std::size_t>(written);
  // Trailing zeros are trimmed only after a point, so the zeros of an integer text stay. A bare
  // point left at the end goes too: "2.5000" becomes "2.5".
  if (std::memchr(buffer, '.', size) != nullptr) {
    while (buffer[size - 1] == '0') --size;
    if (buffer[size - 1] == '.') --size;
  }
  // A tiny negative such as -0.00001 prints "-0.0000", trims to "-0", and is written as "0".
  if (size == 2 && buffer[0] == '-' && buffer[1] == '0') {
    buffer[0] = '0';
    size = 1;
  }
  return size;
}

std::string FormatBF2DNumber(double value) {
  char buffer[32];
  return std::string(buffer, FormatBF2DNumber(value, buffer));
}

double AsWrittenBF2DNumber(double value) {
  // Whole numbers are written and read back exactly (a negative zero is written "0").
  if (std::nearbyint(value) == value && std::fabs(value) < 1e15) return value + 0.0;
  char buffer[32];
  return BF2DNumber(std::string_view(buffer, FormatBF2DNumber(value, buffer)));
}

int Bf2dRecord::FindBlock(char letter) const {
  // The search starts at index 4, the "@" after "BF2D". The position returned is that of the block
  // letter, one past its "@".
  for (std::size_t pos = text_.find('@', 4); pos != std::string::npos;
       pos = text_.find('@', pos + 1)) {
    if (pos + 1 < text_.size() && text_[pos + 1] == letter) return static_cast<int>(pos + 1);
  }
  return kNotFound;
}

int Bf2dRecord::BlockEnd(int blockPos) const {
  // The search starts at the block letter itself, so the block's own "@" is skipped. The first "@"
  // followed by an upper-case letter closes the block, and the result is that letter's position.
  for (std::size_t pos = text_.find('@', static_cast<std::size_t>(blockPos));
       pos != std::string::npos; pos = text_.find('@', pos + 1)) {
    if (pos + 1 < text_.size() && IsBlockLetter(text_[pos + 1])) return static_cast<int>(pos + 1);
  }
  return static_cast<int>(text_.size());
}

std::string_view Bf2dRecord::FieldView(char block, char letter, int from) const {
  int blockPos = FindBlock(block);
  if (blockPos == kNotFound) return {};
  int end = BlockEnd(blockPos);
  // A `from` before the block is raised to the first character after the block letter.
  int pos = from > blockPos + 1 ? from : blockPos + 1;
  for (; pos < end; ++pos) {
    std::size_t at = static_cast<std::size_t>(pos);
    // A field starts right after the block letter or right after an "@", so the same letter inside
    // a value never matches. In "Hl1470@n4@", field 'n' gives "4".
    bool startsField = pos == blockPos + 1 || text_[at - 1] == '@';
    if (!startsField || text_[at] != letter) continue;
    std::size_t valueEnd = text_.find('@', at + 1);
    if (valueEnd == std::string::npos) valueEnd = text_.size();
    return std::string_view(text_).substr(at + 1, valueEnd - at - 1);
  }
  return {};
}

std::string Bf2dRecord::FieldText(char block, char letter, int from) const {
  return std::string(FieldView(block, letter, from));
}

double Bf2dRecord::FieldFloat(char block, char letter, int from) const {
  return BF2DNumber(FieldView(block, letter, from));
}

int Bf2dRecord::FieldInt(char block, char letter, int from) const {
  return RoundToIntSafe(FieldFloat(block, letter, from));
}

void Bf2dWriter::WriteHeader(const Bf2dHeader& header) {
  // "H" has no "@" after it, so the first field follows the block letter directly. That is why
  // FieldView also accepts a field at blockPos + 1.
  Append('H', "", false);
  if (ExtendedMode) {
    Append('j', header.j, true);
    Append('r', header.r, true);
    Append('i', header.i, true);
    Append('p', header.p, true);
  }
  Append('l', header.l, true);
  Append('n', header.n, true);
  Append('e', header.e, true);
  Append('d', header.d, true);
  Append('g', header.g, true);
  Append('s', header.s, true);
  if (ExtendedMode) {
    Append('m', header.m, true);
    Append('b', header.b, true);
    Append('v', header.v, true);
  }
}

void Bf2dWriter::AppendNumber(char letter, double value) {
  // Room for the letter, the up to 32 characters FormatBF2DNumber may fill, and the "@".
  char buffer[34];
  buffer[0] = letter;
  std::size_t size = 1 + FormatBF2DNumber(value, buffer + 1);
  buffer[size++] = '@';
  text_.append(buffer, size);
}

void Bf2dWriter::Append(char letter, std::string_view value, bool withSeparator) {
  text_ += letter;
  text_ += value;
  if (withSeparator) text_ += '@';
}

std::string Bf2dWriter::CheckSumBlock() const {
  // Every byte from "BF2D" on is summed, or from the start if "BF2D" is absent, including all "@"
  // separators.
  std::size_t start = text_.find("BF2D");
  if (start == std::string::npos) start = 0;
  unsigned long sum = 0;
  for (std::size_t i = start; i < text_.size(); ++i) sum += static_cast<unsigned char>(text_[i]);
  // (sum + 67) mod 32 lies in 0..31, so the digits lie in 65..96 and are always two. A sum of 1000
  // gives 1067 mod 32 = 11, so "C85@".
  unsigned long digits = 96 - ((sum + 'C') % 32);
  return Concat({"C", std::to_string(digits), "@"});
}

bool Bf2dReader::FirstItem(int& kind, double& value) {
  blockPos_ = FindBlock('G');
  // Without a G block the cursor stays kNotFound, and NextItem returns false at once.
  cursor_ = blockPos_ == kNotFound ? kNotFound : blockPos_ + 1;
  return NextItem(kind, value);
}

bool Bf2dReader::NextItem(int& kind, double& value) {
  if (cursor_ == kNotFound) return false;
  const int size = static_cast<int>(text_.size());
  for (; cursor_ < size; ++cursor_) {
    std::size_t at = static_cast<std::size_t>(cursor_);
    char c = text_[at];
    if (c == '@' && at + 1 < text_.size() && IsBlockLetter(text_[at + 1]))
      break;  // end of the block
    // An item starts right after the 'G' or right after an "@". Characters inside a value fail
    // this test and are skipped.
    bool startsItem = cursor_ == blockPos_ + 1 || text_[at - 1] == '@';
    int itemKind = startsItem ? ItemKindOf(c) : -1;
    if (itemKind < 0) continue;
    std::size_t valueEnd = text_.find('@', at + 1);
    if (valueEnd == std::string::npos) valueEnd = text_.size();
    kind = itemKind;
    value = BF2DNumber(std::string_view(text_).substr(at + 1, valueEnd - at - 1));
    // The cursor is left on the "@" that ends the value. The next call then first sees whether
    // that "@" closes the block.
    cursor_ = static_cast<int>(valueEnd);
    return true;
  }
  // Once the block is exhausted, every further call returns false until FirstItem starts again.
  cursor_ = kNotFound;
  return false;
}

}  // namespace koltra
