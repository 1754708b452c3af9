/*
 * Holds the free functions behind the schedule page types: padding, reading and rewriting the
 * decimal digits of row-kind codes, kind tests on the leading digits, clearing rows and pages,
 * tolerant number reading, bracketed text and the free-text storage of rows. Every kind test goes
 * through FirstDigits and DigitsOf, so a code is classed by its leading digits whatever its
 * length. Numbers are first read in plain form and only then rewritten by NormaliseNumber. Free
 * texts are split over row fields and joined from them through SetRowField and RowFieldText, in
 * field order, under an enable mask.
 */
#include "FortPageGlobals.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace koltra {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads the leading digits of any number, whatever its length, so a short kind is classed by its
// own first digit: FirstDigits(5, 1) is 5, so IsFreeText(5) is true, and a one-digit number asked
// for two digits gives 0.
int FirstDigits(std::int32_t kind, int count) {
  return DigitsOf(kind, 1, count);
}

// A plain decimal number: sign, digits, one point, exponent. Nothing else, so
// "inf" and "nan" never pass.
bool ReadPlainNumber(std::string_view text, double& value) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsDigit(c) && c != '.' && c != '+' && c != '-' && c != 'e' && c != 'E') return false;
  }
  // std::from_chars takes no leading plus, so it is stripped here; a second sign after it, as in
  // "+-1", is refused rather than read.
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
  // Walks from the end so that the first mark met is the decimal one: "1.234,5" and "1 234,5" both
  // become "1234.5", while "1,234" becomes "1.234", because the last mark is always taken as
  // decimal.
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

constexpr std::array<int, kRowFieldCount> kFreeTextWidths = {
    3, 6, 7, 3, 4, 5, 2, 5, 1, 5, 5, 5, 5, 5, 5, 5, 1, 5, 5, 3, 3, 3, 3, 3, 15, 1};

}  // namespace

// The result, padded or not, is then cut to its first 255 bytes; PadRight never cuts.
std::string PadLeft(std::string_view text, int width) {
  std::string result(text);
  if (static_cast<int>(result.size()) < width)
    result.insert(0, static_cast<std::size_t>(width) - result.size(), ' ');
  if (result.size() > 255) result.resize(255);
  return result;
}

std::string PadRight(std::string_view text, char ch, int width) {
  std::string result(text);
  if (static_cast<int>(result.size()) < width)
    result.append(static_cast<std::size_t>(width) - result.size(), ch);
  return result;
}

std::string PadRightSpaces(std::string_view text, int width) {
  return PadRight(text, ' ', width);
}

namespace {

// DigitsOf read off the decimal text, where a minus sign takes the first place.
int DigitsOfText(std::int32_t number, int from, int count) {
  std::string text = std::to_string(number);
  if (from < 1 || count < 1 || from - 1 + count > static_cast<int>(text.size())) return 0;
  int value = 0;
  const char* first = text.data() + from - 1;
  auto [end, ec] = std::from_chars(first, first + count, value);
  if (ec != std::errc() || end != first + count) return 0;
  return value;
}

}  // namespace

int DigitsOf(std::int32_t number, int from, int count) {
  // Every row is asked its kind's digits many times over: a number that has no sign
  // is taken apart with two divisions instead of being written out and read back.
  if (number < 0) return DigitsOfText(number, from, count);
  static constexpr std::array<std::int64_t, 11> kPowersOfTen = {
      1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000, 10000000000};
  // Row kinds have seven digits: their length is known without a search.
  int length = 7;
  // Outside the seven-digit range the length is counted: 42 gives 2, and the loop stops at ten
  // digits, the most an int32 has.
  if (number < kPowersOfTen[6] || number >= kPowersOfTen[7]) {
    length = 1;
    while (length < 10 && number >= kPowersOfTen[static_cast<std::size_t>(length)]) ++length;
  }
  if (from < 1 || count < 1 || from - 1 + count > length) return 0;
  // after counts the digits right of those wanted: for 3100000, from 2 and count 2 it is 4, and
  // 3100000 / 10^4 % 10^2 gives 10.
  const int after = length - (from - 1 + count);
  return static_cast<int>(number / kPowersOfTen[static_cast<std::size_t>(after)] %
                          kPowersOfTen[static_cast<std::size_t>(count)]);
}

// Works on the decimal text: 3100000 with from 3, count 2 and value 5 becomes "3105000". A from
// past the end appends, a count of 0 only inserts, and a value wider than count lengthens the
// number.
void SetDigits(std::int32_t& number, int from, int count, int value) {
  if (from < 1 || count < 0) return;
  std::string text = std::to_string(number);
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < count)
    digits.insert(0, static_cast<std::size_t>(count) - digits.size(), '0');
  std::size_t position = std::min(static_cast<std::size_t>(from - 1), text.size());
  text.erase(position, static_cast<std::size_t>(count));
  text.insert(position, digits);
  std::int32_t result = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
  // When the rewritten text is not one whole int32 (it overflows, or a minus of value lands inside
  // it), number keeps its old value.
  if (ec == std::errc() && end == text.data() + text.size()) number = result;
}

bool IsEmptyRow(std::int32_t kind) {
  return kind == 0;
}
bool IsLengthGoods(std::int32_t kind) {
  return FirstDigits(kind, 1) == 1;
}
bool IsStraightBar(std::int32_t kind) {
  return FirstDigits(kind, 1) == 2;
}
bool IsBentFamily(std::int32_t kind) {
  return FirstDigits(kind, 1) == 3;
}
bool IsBentBar(std::int32_t kind) {
  return FirstDigits(kind, 2) == 31;
}
bool IsDiffFirst(std::int32_t kind) {
  return FirstDigits(kind, 2) == 32;
}
bool IsDiffRow(std::int32_t kind) {
  return FirstDigits(kind, 2) == 33;
}
bool IsDiffLast(std::int32_t kind) {
  return FirstDigits(kind, 2) == 34;
}
bool IsDiffGroup(std::int32_t kind) {
  return IsDiffFirst(kind) || IsDiffRow(kind) || IsDiffLast(kind);
}
bool IsRemarkRow(std::int32_t kind) {
  return FirstDigits(kind, 2) == 39;
}
bool IsStdProduct(std::int32_t kind) {
  return FirstDigits(kind, 1) == 4;
}
bool IsFreeText(std::int32_t kind) {
  return FirstDigits(kind, 1) == 5;
}
bool IsLatticeGirder(std::int32_t kind) {
  return FirstDigits(kind, 2) == 70;
}
bool IsRingRIA(std::int32_t kind) {
  return FirstDigits(kind, 2) == 75;
}
bool IsRingRIM(std::int32_t kind) {
  return FirstDigits(kind, 2) == 76;
}
bool IsElementRow(std::int32_t kind) {
  return FirstDigits(kind, 1) == 8;
}
bool IsElementRowWithInfo(std::int32_t kind) {
  return IsElementRow(kind) && DigitsOf(kind, 2, 1) > 0;
}
bool IsSpecialRow(std::int32_t kind) {
  return IsStdProduct(kind) || IsLatticeGirder(kind) || IsElementRow(kind) || IsRingRIA(kind) ||
         IsRingRIM(kind);
}
bool IsFourthDigitOne(std::int32_t kind) {
  return DigitsOf(kind, 4, 1) == 1;
}

void ClearRow(ScheduleRow& row) {
  row = ScheduleRow{};
}

void ClearPage(SchedulePage& page) {
  page = SchedulePage{};
  // The two concrete values are zeroed explicitly, whatever defaults SchedulePage gives them, so a
  // cleared page has none until its creator sets them.
  page.ConcreteCoverFactor10 = 0;
  page.ConcreteFctk10 = 0;
}

// position is 1-based; a ch that is not exactly one byte, or a position outside the text, leaves
// text unchanged.
void ReplaceChar(std::string& text, int position, std::string_view ch) {
  if (ch.size() != 1 || position < 1 || position > static_cast<int>(text.size())) return;
  text[static_cast<std::size_t>(position - 1)] = ch.front();
}

std::string Trim(std::string_view text) {
  return std::string(TrimView(text));
}

double StrToFloatTolerant(std::string_view text, double fallback) {
  const std::string_view trimmed = TrimView(text);
  if (trimmed.empty()) return fallback;
  double value = 0.0;
  // A plain form such as "-2.5" or "1e3" is read directly; only when that fails is the text
  // rewritten, so "1,5" gives 1.5.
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
  // Nine digits reach at most 999999999, below the int32 limit, so the loop cannot overflow; a
  // bare "-" leaves body empty, fails in from_chars and gives fallback.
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

// Takes the first "]" and the last "[" before it, and removes everything up to that "]" from text:
// "ab[x]c[y]" gives "x" and leaves "c[y]". With no "[" all text before "]" is the content; with no
// "]" the result is empty and text untouched.
std::string TakeBracketed(std::string& text) {
  std::size_t close = text.find(']');
  if (close == std::string::npos) return {};
  std::size_t open = text.rfind('[', close);
  std::string content =
      open == std::string::npos ? text.substr(0, close) : text.substr(open + 1, close - open - 1);
  text.erase(0, close + 1);
  return content;
}

std::string KeepNumeric(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (IsDigit(c) || c == ',' || c == '.') kept += c;
  }
  return kept;
}

const FreeTextMask& FreeTextRowMask() {
  static const FreeTextMask mask = [] {
    FreeTextMask m{};
    for (int no = kFieldA; no <= kFieldR; ++no) m[static_cast<std::size_t>(no - 1)] = true;
    return m;
  }();
  return mask;
}

int FreeTextWidth(int fieldNo) {
  if (fieldNo < 1 || fieldNo > kRowFieldCount) return 0;
  return kFreeTextWidths[static_cast<std::size_t>(fieldNo - 1)];
}

// Enabled fields take consecutive pieces of text, each up to its width; once text runs out the
// remaining enabled fields are set empty, and text past the total width is dropped. Always returns
// true.
bool SplitFreeText(ScheduleRow& row, std::string_view text, const FreeTextMask& mask) {
  std::size_t taken = 0;
  for (int no = 1; no <= kRowFieldCount; ++no) {
    if (!mask[static_cast<std::size_t>(no - 1)]) continue;
    std::size_t width = static_cast<std::size_t>(FreeTextWidth(no));
    std::string_view piece = taken < text.size() ? text.substr(taken, width) : std::string_view();
    taken += piece.size();
    SetRowField(row, no, piece);
  }
  return true;
}

std::string JoinFreeText(const ScheduleRow& row, const FreeTextMask& mask, bool trim) {
  std::string joined;
  for (int no = 1; no <= kRowFieldCount; ++no) {
    if (!mask[static_cast<std::size_t>(no - 1)]) continue;
    std::string_view field = RowFieldText(row, no);
    joined += trim ? Trim(field) : std::string(field);
  }
  return joined;
}

// Joins fields kFieldA through kFieldU untrimmed and takes four bracketed pieces in order: name,
// code, count, value. True only when the name, count and value texts are non-empty; code may be
// empty, and an unreadable count or value becomes 0.
bool ParseBracketFields(const ScheduleRow& row, BracketFields& out) {
  std::string joined;
  for (int no = kFieldA; no <= kFieldU; ++no) joined += RowFieldText(row, no);
  out.name = TakeBracketed(joined);
  out.code = TakeBracketed(joined);
  std::string count_text = TakeBracketed(joined);
  std::string value_text = TakeBracketed(joined);
  out.count = StrToIntDefault(count_text, 0);
  out.value = StrToFloatTolerant(value_text, 0.0);
  return !out.name.empty() && !count_text.empty() && !value_text.empty();
}

}  // namespace koltra
