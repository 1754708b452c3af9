// The row kinds: the seven-digit code the classifier gives every row, and the tests of a
// code's family (its first digit or first two digits).
#pragma once

#include <cstdint>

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

// The `count` decimal digits of `number` from the 1-based position `from`; 0 when
// its decimal text is too short.
int DigitsOf(std::int32_t number, int from, int count);
// Overwrites those digits with `value`, zero-padded to `count` digits.
void SetDigits(std::int32_t& number, int from, int count, int value);

// DigitsOf for callers that pass valid codes only: throws std::invalid_argument
// when the code's decimal text is too short.
int DigitsOfStrict(std::int32_t number, int from, int count);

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

}  // namespace koltra
