// The rules of the row tools without their windows: the heading of an assembled product
// and the bend-radius calculator.
#include <gtest/gtest.h>

#include "core/BracketFields.h"
#include "core/FreeTextFields.h"
#include "core/NumberReading.h"
#include "core/ScheduleRecords.h"
#include "shapes/AssembledProduct.h"
#include "shapes/BendRadiusCalculator.h"

namespace koltra {
namespace {

// Text brackets the mark, the type, the count with "st" and the weight per piece to one decimal
// with "kg/st", ending in a blank; 1234.56 shows as 1234.6. A mark beginning with "@" shows stars
// in place of the other three.
TEST(AssembledHeading, TextOfMainAndContinuationHeadings) {
  struct Case {
    AssembledHeading heading;
    const char* text;
  };
  const Case cases[] = {
      {{"A1", ".SV", 5, 12.34}, "[A1] [.SV] [5st] [12.3kg/st] "},
      {{"E12", ".ILF SATS", 120, 0.04}, "[E12] [.ILF SATS] [120st] [0.0kg/st] "},
      {{"B", "NAJ", 1, 1234.56}, "[B] [NAJ] [1st] [1234.6kg/st] "},
      {{"@A1", ".SV", 5, 12.3}, "[@A1] [**] [**st] [**kg/st] "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.heading.Mark << " " << c.heading.Type << " "
                                      << c.heading.Count << " " << c.heading.WeightPerPiece);
    EXPECT_EQ(c.heading.Text(), c.text);
  }
}

TEST(AssembledHeading, RoundTripThroughTheRow) {
  // Weights carry at most one decimal, since Text rounds to one and the read value must equal the
  // written one.
  const AssembledHeading headings[] = {{"A1", ".SV", 5, 12.3},
                                       {"SPSTD", ".ILF SATS", 99999, 99999.9},
                                       {"\xC5"
                                        "1",
                                        "NAJ", 0, 0.0}};
  for (const AssembledHeading& written : headings) {
    ScheduleRow row;
    row.Type = "X";  // Typ..Ä are not written and do not disturb reading
    written.Put(row);
    AssembledHeading read;
    ASSERT_TRUE(AssembledHeading::Read(row, read)) << written.Text();
    EXPECT_EQ(read.Mark, written.Mark);
    EXPECT_EQ(read.Type, written.Type);
    EXPECT_EQ(read.Count, written.Count);
    EXPECT_DOUBLE_EQ(read.WeightPerPiece, written.WeightPerPiece);
    EXPECT_EQ(row.Type, "X");
  }
}

// The summaries read a heading's count from the third bracketed field of a..g joined;
// the heading must put it there.
TEST(AssembledHeading, CountLiesWhereTheSummariesReadIt) {
  // The first two TakeBracketed calls drop the mark and the type, leaving the count field, whose
  // "st" KeepNumeric strips.
  ScheduleRow row;
  AssembledHeading{"SPSTD", ".ILF SATS", 250, 1.5}.Put(row);
  std::string aToG;
  for (int no = kFieldA; no <= kFieldG; ++no) aToG += RowFieldText(row, no);
  TakeBracketed(aToG);
  TakeBracketed(aToG);
  EXPECT_EQ(StrToIntDefault(KeepNumeric(TakeBracketed(aToG)), 0), 250);
}

TEST(AssembledHeading, ReadsHeadingsTypedWithCommasAndSpreadFromTyp) {
  ScheduleRow row;
  FreeTextMask typToR{};
  // Field numbers start at 1 and the mask is indexed from 0.
  for (int no = kFieldType; no <= kFieldR; ++no) typToR[static_cast<std::size_t>(no - 1)] = true;
  // The count written with inner blanks, "[ 1 2st]", must read as 12, and "3,5" must read as 3.5.
  SplitFreeText(row, "[K7] [.SS] [ 1 2st] [3,5kg/st] ", typToR);
  AssembledHeading read;
  ASSERT_TRUE(AssembledHeading::Read(row, read));
  EXPECT_EQ(read.Mark, "K7");
  EXPECT_EQ(read.Count, 12);
  EXPECT_DOUBLE_EQ(read.WeightPerPiece, 3.5);
}

TEST(AssembledHeading, RejectsRowsThatHoldNoHeading) {
  // Rejected rows lack brackets, lack the "st"/"kg/st" units, have an empty mark or lack the
  // weight field.
  for (const char* text : {"", "Fri text utan klamrar", "[A1] [.SV] [5] [12.3]",
                           "[] [.SV] [5st] [1.0kg/st]", "[A1] [.SV] [5st]"}) {
    ScheduleRow row;
    SplitFreeText(row, text, FreeTextRowMask());
    AssembledHeading read;
    EXPECT_FALSE(AssembledHeading::Read(row, read)) << text;
    EXPECT_FALSE(IsHeadingOf(row, "A1")) << text;
  }
}

// A continuation heading reads its starred count as 0. HeadingMark gives the mark without "@" only
// for a continuation and "" for a main heading. IsHeadingOf ignores letter case, a leading "@" and
// blanks, but needs the whole mark, so "A" and "" do not match.
TEST(AssembledHeading, MarksOfMainAndContinuationHeadings) {
  ScheduleRow main;
  AssembledHeading{"A1", ".SV", 2, 4.0}.Put(main);
  ScheduleRow continuation;
  AssembledHeading{"@a1", "", 0, 0.0}.Put(continuation);
  AssembledHeading read;
  ASSERT_TRUE(AssembledHeading::Read(continuation, read));
  EXPECT_TRUE(read.IsContinuation());
  EXPECT_EQ(read.Count, 0);  // "**st"

  EXPECT_EQ(HeadingMark(main), "");
  EXPECT_EQ(HeadingMark(continuation), "a1");
  for (const char* mark : {"A1", "a1", "@A1", " A1 "}) {
    EXPECT_TRUE(IsHeadingOf(main, mark)) << mark;
    EXPECT_TRUE(IsHeadingOf(continuation, mark)) << mark;
  }
  EXPECT_FALSE(IsHeadingOf(main, "A"));
  EXPECT_FALSE(IsHeadingOf(main, ""));
}

// Per piece is total / count, e.g. 25 / 4 = 6.25. A count of 0 or below gives 0.0 instead of a
// division, and row.Weight is overwritten from 99 with the per-piece value.
TEST(AssembledHeading, SetWeightDividesByTheCount) {
  struct Case {
    double total;
    int count;
    double perPiece;
    const char* text;
  };
  const Case cases[] = {
      {25.0, 4, 6.25, "[SPSTD] [.SS] [4st] [6.2kg/st] "},  // half to even
      {10.0, 0, 0.0, "[SPSTD] [.SS] [0st] [0.0kg/st] "},
      {10.0, -2, 0.0, "[SPSTD] [.SS] [-2st] [0.0kg/st] "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.total << " kg over " << c.count);
    ScheduleRow row;
    row.Weight = 99;
    const AssembledHeading heading = SetWeight(row, "SPSTD", ".SS", c.total, c.count);
    EXPECT_DOUBLE_EQ(heading.WeightPerPiece, c.perPiece);
    EXPECT_DOUBLE_EQ(row.Weight, c.perPiece);
    // Only the prefix the heading's own text covers is compared, so whatever else the joined row
    // holds is ignored.
    EXPECT_EQ(JoinFreeText(row, FreeTextRowMask(), false).substr(0, heading.Text().size()), c.text);
  }
}

TEST(BendRadiusCalculator, StartValuesGiveOneHundred) {
  const BendRadiusCalculator calculator;
  EXPECT_EQ(calculator.Radius(), 100);
  EXPECT_EQ(calculator.ResultText(), "100");
}

TEST(BendRadiusCalculator, FieldsOutsideTheirRangesShowStars) {
  struct Case {
    int BendRadiusCalculator::*field;
    int value;
  };
  // Each case moves one field out of range while the others keep their start values; Fyk 50 and
  // CoverX10 35 are accepted elsewhere in this file.
  const Case cases[] = {
      {&BendRadiusCalculator::Diameter, 3},  {&BendRadiusCalculator::Diameter, 101},
      {&BendRadiusCalculator::Fyk, 49},      {&BendRadiusCalculator::Fctk10, 1},
      {&BendRadiusCalculator::Angle, 14},    {&BendRadiusCalculator::Angle, 181},
      {&BendRadiusCalculator::CoverX10, 36},
  };
  for (const Case& c : cases) {
    BendRadiusCalculator calculator;
    calculator.*c.field = c.value;
    EXPECT_EQ(calculator.ResultText(), "*****") << c.value;
  }
}

// With Fyk 50 the result is held at 24. Without the standard at Fyk 500 it is 99, against the 100
// given by the start values.
TEST(BendRadiusCalculator, NeverBelowTheSmallestRadiusOfK500CT) {
  BendRadiusCalculator calculator;
  calculator.Fyk = 50;  // a weak steel asks for no radius of its own
  EXPECT_EQ(calculator.Radius(), 24);
  calculator.UseStandard = false;
  calculator.Fyk = 500;
  EXPECT_EQ(calculator.Radius(), 99);
}

TEST(BendRadiusCalculator, PresetRoundsAndHoldsTheRanges) {
  BendRadiusCalculator calculator;
  // Doubles are rounded: Fctk 1.74 becomes Fctk10 = 17, 499.6 becomes 500 and 90.4 becomes 90,
  // while a cover of 50 is held at 35.
  calculator.Preset(16, false, 1.74, 499.6, 90.4, 50);
  EXPECT_EQ(calculator.Diameter, 16);
  EXPECT_FALSE(calculator.UseStandard);
  EXPECT_EQ(calculator.Fctk10, 17);
  EXPECT_EQ(calculator.Fyk, 500);
  EXPECT_EQ(calculator.Angle, 90);
  EXPECT_EQ(calculator.CoverX10, 35);
}

}  // namespace
}  // namespace koltra
