// Helpers of the schedule page types: padding, row-kind codes and their tests,
// clearing, tolerant number reading, brackets and the free-text storage of rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ScheduleRecords.h"

namespace koltra {

// Reference row-kind codes. Tests compare a code's first or first two digits.
enum RowKindCode : std::int32_t {
  kKindEmpty = 0,
  kKindLengthGoods = 1000000,
  kKindStraightBar = 2000000,
  kKindBentFamily = 3000000,
  kKindBentBar = 3100000,
  kKindDiffFirst = 3200000,
  kKindDiffRow = 3300000,
  kKindDiffPerGroup = 3310000,
  kKindDiffPerPiece = 3320000,
  kKindDiffLast = 3400000,
  kKindRemark = 3900000,
  kKindStdProduct = 4000000,
  kKindFreeText = 5000000,
  kKindLatticeGirder = 7000000,
  kKindRingRIA = 7500000,
  kKindRingRIM = 7600000,
  kKindElementHeading = 8000000,
  kKindElementInfo = 8100000,
  kKindElementRow2 = 8200000,
  kKindElementRow3 = 8300000,
};

std::string PadLeft(std::string_view text, int width);
std::string PadRight(std::string_view text, char ch, int width);
std::string PadRightSpaces(std::string_view text, int width);

// The `count` decimal digits of `number` from the 1-based position `from`; 0 when
// its decimal text is too short.
int DigitsOf(std::int32_t number, int from, int count);
// Overwrites those digits with `value`, zero-padded to `count` digits.
void SetDigits(std::int32_t& number, int from, int count, int value);

bool IsEmptyRow(std::int32_t kind);
bool IsLengthGoods(std::int32_t kind);
bool IsStraightBar(std::int32_t kind);
bool IsBentFamily(std::int32_t kind);
bool IsBentBar(std::int32_t kind);
bool IsDiffFirst(std::int32_t kind);
bool IsDiffRow(std::int32_t kind);
bool IsDiffLast(std::int32_t kind);
bool IsDiffGroup(std::int32_t kind);
bool IsRemarkRow(std::int32_t kind);
bool IsStdProduct(std::int32_t kind);
bool IsFreeText(std::int32_t kind);
bool IsLatticeGirder(std::int32_t kind);
bool IsRingRIA(std::int32_t kind);
bool IsRingRIM(std::int32_t kind);
bool IsElementRow(std::int32_t kind);
bool IsElementRowWithInfo(std::int32_t kind);
bool IsSpecialRow(std::int32_t kind);
bool IsFourthDigitOne(std::int32_t kind);

void ClearRow(ScheduleRow& row);
// Clears every row and head text and zeroes the six integers and PageFlag; whoever
// creates a new page sets the concrete values afterwards.
void ClearPage(SchedulePage& page);

void ReplaceChar(std::string& text, int position, std::string_view ch);

// Reads a number written with "." or "," and perhaps grouped with blanks; anything
// unreadable gives `fallback`.
double StrToFloatTolerant(std::string_view text, double fallback);
// Reads a decimal integer (blanks around it allowed); anything else gives `fallback`.
std::int32_t StrToIntDefault(std::string_view text, std::int32_t fallback);
std::string Trim(std::string_view text);
// Trim without a copy: blanks and control characters off both ends. Inline, as every
// field of every computed row passes through it.
inline std::string_view TrimView(std::string_view text) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string TakeBracketed(std::string& text);
std::string KeepNumeric(std::string_view text);

// Enable masks for the free-text storage, indexed by field number - 1.
using FreeTextMask = std::array<bool, kRowFieldCount>;
// Fields 10..24: the mask of a free-text row.
const FreeTextMask& FreeTextRowMask();
int FreeTextWidth(int fieldNo);
bool SplitFreeText(ScheduleRow& row, std::string_view text, const FreeTextMask& mask);
std::string JoinFreeText(const ScheduleRow& row, const FreeTextMask& mask, bool trim);

struct BracketFields {
  std::string name;
  std::string code;
  int count = 0;
  double value = 0.0;
};
bool ParseBracketFields(const ScheduleRow& row, BracketFields& out);

}  // namespace koltra
