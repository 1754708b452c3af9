// The row kinds and their tests.
#include "core/RowKinds.h"

#include <array>
#include <charconv>
#include <stdexcept>
#include <string>

namespace koltra {

namespace {

// A seven-digit kind gets its leading digits from one division: 7500000 / 100000 is 75. Any other
// number, or any other count, goes through DigitsOf, which gives the same result.
int FirstDigits(std::int32_t kind, int count) {
  // Kinds have seven digits, and these tests run for every row many times over.
  constexpr std::int32_t kSmallestKind = 1000000;
  constexpr std::int32_t kLargestKind = 9999999;
  if (kind >= kSmallestKind && kind <= kLargestKind) {
    if (count == 1) return kind / kSmallestKind;
    if (count == 2) return kind / (kSmallestKind / 10);
  }
  return DigitsOf(kind, 1, count);
}

// DigitsOf read off the decimal text, where a minus sign takes the first place.
int DigitsOfText(std::int32_t number, int from, int count) {
  // The minus sign counts as a character: DigitsOf(-123, 2, 2) gives 12, and from 1 with count 2
  // reads "-1" as -1.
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
  // Outside 1000000..9999999 the length is counted: 42 gives 2, and the loop stops at ten digits,
  // the most an int32 has.
  if (number < kPowersOfTen[6] || number >= kPowersOfTen[7]) {
    length = 1;
    while (length < 10 && number >= kPowersOfTen[static_cast<std::size_t>(length)]) ++length;
  }
  if (from < 1 || count < 1 || from - 1 + count > length) return 0;
  // after counts the digits right of those wanted: for 3100000 with from 2 and count 2 it is 4,
  // and 3100000 / 10^4 % 10^2 gives 10.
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
  // When the result is not one whole int32, for instance on overflow, number keeps its old value.
  if (ec == std::errc() && end == text.data() + text.size()) number = result;
}

// Like DigitsOf, but a range outside the decimal text (minus sign included) throws
// std::invalid_argument naming the kind and the digits instead of giving 0, so a real 0 digit and
// a missing one can be told apart.
int DigitsOfStrict(std::int32_t number, int from, int count) {
  std::string text = std::to_string(number);
  if (from < 1 || count < 1 || from - 1 + count > static_cast<int>(text.size())) {
    throw std::invalid_argument("row kind " + text + " has no digits " + std::to_string(from) +
                                ".." + std::to_string(from + count - 1));
  }
  return DigitsOf(number, from, count);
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
// 8100000 passes; 8000000, whose second digit is 0, does not.
bool IsElementRowWithInfo(std::int32_t kind) {
  return IsElementRow(kind) && DigitsOf(kind, 2, 1) > 0;
}
// True when the first digit is 4 or 8, or the first two are 70, 75 or 76.
bool IsSpecialRow(std::int32_t kind) {
  return IsStdProduct(kind) || IsLatticeGirder(kind) || IsElementRow(kind) || IsRingRIA(kind) ||
         IsRingRIM(kind);
}
// True for 2001000, whose digits run 2, 0, 0, 1.
bool IsFourthDigitOne(std::int32_t kind) {
  return DigitsOf(kind, 4, 1) == 1;
}

}  // namespace koltra
