// The helpers every room shares for a row's fields: row kinds and their digits, padding,
// tolerant number reading, bracketed fields, free texts over the fields, angles and
// Swedish upper-casing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/AngleMath.h"
#include "core/BracketFields.h"
#include "core/FreeTextFields.h"
#include "core/NumberReading.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"

namespace koltra {
namespace {

TEST(Digits, DigitsOfReadsDecimalPositions) {
  struct Case {
    std::int32_t number;
    int from;
    int count;
    int expected;
  };
  const Case cases[] = {
      {3310000, 1, 2, 33},                        // a bent bar's family
      {3310000, 3, 1, 1},                         // one digit inside
      {3310000, 4, 4, 0},                         // the last four digits, all zeros
      {3310000, 5, 4, 0},                         // one digit beyond the number
      {8300000, 2, 1, 3},                         // an element row's second digit
      {1203040, 3, 3, 30},                        // a leading zero among the digits read
      {1000000, 1, 1, 1},                         // the smallest of seven digits
      {9999999, 7, 1, 9},                         // the largest of seven digits, its last
      {9999999, 1, 8, 0},                         // eight asked of seven
      {999999, 1, 1, 9},                          // six digits
      {999999, 7, 1, 0},                          // a seventh asked of six
      {10000000, 1, 2, 10},                       // eight digits
      {5, 1, 2, 0},                               // shorter than asked
      {5, 0, 1, 0},                               // no position 0
      {5, 1, 0, 0},                               // no digits asked for
      {0, 1, 1, 0},                               // zero has one digit
      {2147483647, 1, 10, 2147483647},            // the largest number, whole
      {2147483647, 10, 1, 7},                     // its last digit
      {2147483647, 2, 9, 147483647},              // all but its first
      {-3100000, 1, 2, -3},                       // the sign takes the first place
      {-3100000, 1, 1, 0},                        // a sign alone is no number
      {-3100000, 2, 2, 31},                       // the digits after the sign
      {-2147483647 - 1, 1, 11, -2147483647 - 1},  // the smallest number, whole
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DigitsOf(c.number, c.from, c.count), c.expected)
        << c.number << " from " << c.from << " count " << c.count;
  }
  EXPECT_THROW(DigitsOfStrict(5, 1, 2), std::invalid_argument);
  EXPECT_EQ(DigitsOfStrict(3310000, 1, 2), 33);
}

TEST(Digits, SetDigitsOverwritesZeroPadded) {
  std::int32_t kind = 3000000;
  SetDigits(kind, 2, 2, 4);
  EXPECT_EQ(kind, 3040000);
  SetDigits(kind, 4, 1, 1);
  EXPECT_EQ(kind, 3041000);
  std::int32_t huge = 2000000000;
  SetDigits(huge, 1, 1, 9);  // 9000000000 does not fit: unchanged
  EXPECT_EQ(huge, 2000000000);
}

TEST(RowKinds, FamiliesByLeadingDigits) {
  struct Case {
    std::int32_t kind;
    bool (*test)(std::int32_t);
    bool expected;
    const char* what;
  };
  const Case cases[] = {
      {0, IsEmptyRow, true, "empty"},
      {1000000, IsLengthGoods, true, "length goods"},
      {2000000, IsStraightBar, true, "straight"},
      {3100000, IsBentFamily, true, "bent family"},
      {3100000, IsBentBar, true, "bent bar"},
      {3000000, IsBentBar, false, "bent family is not a bent bar"},
      {3320000, IsDiffRow, true, "per piece diff row"},
      {3310000, IsDiffRow, true, "per group diff row"},
      {3000000, IsDiffRow, false, "bent family is no diff row"},
      {3200000, IsDiffGroup, true, "diff first in group"},
      {3400000, IsDiffGroup, true, "diff last in group"},
      {3900000, IsDiffGroup, false, "remark not in group"},
      {3900000, IsRemarkRow, true, "remark"},
      {4000000, IsStdProduct, true, "product"},
      {5000000, IsFreeText, true, "free text"},
      {7000000, IsLatticeGirder, true, "girder"},
      {7500000, IsRingRIA, true, "RIA"},
      {7600000, IsRingRIM, true, "RIM"},
      {7600000, IsLatticeGirder, false, "RIM no girder"},
      {8000000, IsElementRow, true, "element heading"},
      {8000000, IsElementRowWithInfo, false, "heading has no info"},
      {8100000, IsElementRowWithInfo, true, "element info"},
      {7500000, IsSpecialRow, true, "ring is special"},
      {3100000, IsSpecialRow, false, "bar is not special"},
      {3101000, IsFourthDigitOne, true, "fourth digit"},
      {5, IsDiffRow, false, "short code"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.test(c.kind), c.expected) << c.what;
}

TEST(Padding, LeftRightAndLongTexts) {
  EXPECT_EQ(PadLeft("12", 5), "   12");
  EXPECT_EQ(PadLeft("123456", 3), "123456");
  EXPECT_EQ(PadRight("ab", '.', 4), "ab..");
  EXPECT_EQ(PadRightSpaces("abc", 2), "abc");
}

TEST(ReplaceCharTest, OnlyExistingPositionsAndSingleCharacters) {
  std::string text = "abc";
  ReplaceChar(text, 2, "X");
  EXPECT_EQ(text, "aXc");
  ReplaceChar(text, 4, "Y");
  ReplaceChar(text, 0, "Y");
  ReplaceChar(text, 1, "YZ");
  EXPECT_EQ(text, "aXc");
}

TEST(TolerantNumbers, StrToFloatTolerant) {
  struct Case {
    const char* text;
    double fallback;
    double expected;
  };
  const Case cases[] = {
      {"1 234,5", 0, 1234.5},
      {"12a", 7, 7},
      {"", 7, 7},
      {"  12.5 ", 0, 12.5},
      {"0,154", 0, 0.154},
      {"1.000,5", 0, 1000.5},
      {"-3,5", 0, -3.5},
      {"+4", 0, 4},
      {"1e3", 0, 1000},
      {"nan", 3, 3},
      {"inf", 3, 3},
      {"1-2", 9, 9},
      {",", 6, 6},
      {"12,3456789", 0, 12.3456789},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(StrToFloatTolerant(c.text, c.fallback), c.expected) << '"' << c.text << '"';
  }
}

TEST(TolerantNumbers, StrToIntDefault) {
  struct Case {
    const char* text;
    std::int32_t fallback;
    std::int32_t expected;
  };
  // Short numbers and those of ten digits and more are read by different paths: both
  // must agree on signs, leading zeros, the range of 32 bits and text after the digits.
  const Case cases[] = {
      {" 42 ", 0, 42},
      {"-7", 0, -7},
      {"+7", 0, 7},
      {"+-7", 0, -7},
      {"++7", 3, 3},
      {"-", 3, 3},
      {"+", 3, 3},
      {"--7", 3, 3},
      {"4.5", 3, 3},
      {"12a", 3, 3},
      {"a12", 3, 3},
      {"1 2", 3, 3},
      {"0009", 3, 9},
      {"-0", 3, 0},
      {"999999999", 3, 999999999},
      {"-999999999", 3, -999999999},
      {"2147483647", 3, 2147483647},
      {"-2147483648", 3, INT32_MIN},
      {"2147483648", 3, 3},
      {"0000000000012", 3, 12},
      {"99999999999", 3, 3},
      {"", 3, 3},
      {"   ", 3, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrToIntDefault(c.text, c.fallback), c.expected) << '"' << c.text << '"';
  }
}

TEST(Brackets, TakeBracketedAndParseFields) {
  std::string text = "[Matta 1][M12][3][2,5]rest";
  EXPECT_EQ(TakeBracketed(text), "Matta 1");
  EXPECT_EQ(text, "[M12][3][2,5]rest");
  std::string none = "no brackets";
  EXPECT_EQ(TakeBracketed(none), "");
  EXPECT_EQ(none, "no brackets");
  EXPECT_EQ(KeepNumeric("a1,2.3b"), "1,2.3");

  ScheduleRow row;
  SplitFreeText(row, "[Matta 1][M12][3][2,5]", FreeTextRowMask());
  BracketFields fields;
  ASSERT_TRUE(ParseBracketFields(row, fields));
  EXPECT_EQ(fields.name, "Matta 1");
  EXPECT_EQ(fields.code, "M12");
  EXPECT_EQ(fields.count, 3);
  EXPECT_DOUBLE_EQ(fields.value, 2.5);
  ScheduleRow incomplete;
  SplitFreeText(incomplete, "[Matta 1][M12]", FreeTextRowMask());
  EXPECT_FALSE(ParseBracketFields(incomplete, fields));
}

TEST(FreeText, SplitFillsFieldsTenToTwentyFourAndJoinGivesItBack) {
  std::string text;
  for (int i = 0; i < 70; ++i) text += static_cast<char>('a' + i % 26);
  ScheduleRow row;
  row.Type = "T";
  row.Remarks = "keep";
  SplitFreeText(row, text, FreeTextRowMask());
  EXPECT_EQ(JoinFreeText(row, FreeTextRowMask(), false), text.substr(0, 61));
  EXPECT_EQ(row.A.view(), "abcde");
  EXPECT_EQ(row.End2.view(), text.substr(35, 1));
  EXPECT_EQ(row.Type.view(), "T");
  EXPECT_EQ(row.Remarks.view(), "keep");

  SplitFreeText(row, "short", FreeTextRowMask());  // later enabled fields are emptied
  EXPECT_EQ(row.A.view(), "short");
  EXPECT_TRUE(row.B.empty());
  EXPECT_TRUE(row.R.empty());
}

TEST(FreeText, JoinCanTrimEachField) {
  ScheduleRow row;
  row.A = "ab  ";
  row.B = " cd";
  EXPECT_EQ(JoinFreeText(row, FreeTextRowMask(), true), "abcd");
  EXPECT_EQ(JoinFreeText(row, FreeTextRowMask(), false), "ab   cd");
}

TEST(Angles, TanAndCotAvoidTheirPoles) {
  EXPECT_DOUBLE_EQ(TanDeg(0), TanDeg(0.3));
  EXPECT_DOUBLE_EQ(TanDeg(180), TanDeg(0.3));
  EXPECT_NEAR(TanDeg(45), 1.0, 1e-12);
  EXPECT_DOUBLE_EQ(CotDeg(90), CotDeg(89));
  EXPECT_NEAR(CotDeg(45), 1.0, 1e-12);
}

TEST(Letters, UpperSwedishMapsAaoAndAsciiOnly) {
  EXPECT_EQ(UpperSwedish("k500c-t \xE5\xE4\xF6 \xE9"), "K500C-T \xC5\xC4\xD6 \xE9");
}

}  // namespace
}  // namespace koltra
