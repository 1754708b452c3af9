// The ring rule: completing RIA and RIM rows and naming their articles.
#include "shapes/Rings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"

namespace koltra {
namespace {

// Each row gets Total "4", so it counts as having pieces and the cases below can expect Calculated
// to be true; b defaults to empty, which the ring rule reads as equal to a.
ScheduleRow Ring(const char* code, const char* grade, const char* dim, const char* a,
                 const char* b = "") {
  ScheduleRow row;
  row.Type = code;
  row.StlSort = grade;
  row.Total = "4";
  row.Dim = dim;
  row.A = a;
  row.B = b;
  return row;
}

// Compares every numbered text field through RowFieldText plus the members that have no field
// number, so a rejected row can be shown to be fully unchanged.
bool SameRow(const ScheduleRow& x, const ScheduleRow& y) {
  for (int no = 1; no <= kRowFieldCount; ++no) {
    if (RowFieldText(x, no) != RowFieldText(y, no)) return false;
  }
  return x.Calculated == y.Calculated && x.Weight == y.Weight && x.RowKind == y.RowKind &&
         x.LoadWidth == y.LoadWidth && x.LoadLength == y.LoadLength;
}

TEST(Rings, CompletesRingRows) {
  struct Case {
    ScheduleRow row;
    std::int32_t kind;
    double length;  // before rounding
    double kgPerMetre;
    const char* cut;
    const char* b;
    int width, loadLength;
    const char* remarks;
  };
  const double pi = std::numbers::pi;
  // Expected cut lengths follow from the lengths: 400π+15 ≈ 1271.7 gives "1272"; with a≠b,
  // (400+300)π/2+15 = 1114.6, times 0.98 ≈ 1092.3, gives "1092"; 50π+10 ≈ 167.1 gives "167". Load
  // width is b+Ø and load length a+Ø, e.g. 300+10 = 310 and 400+10 = 410.
  const Case cases[] = {
      {Ring("RIA", "K500C-T", "8", "400", "400"), kKindRingRIA, 400 * pi + 15, 0.395, "1272", "400",
       408, 408, "RING: R8-0400"},
      {Ring("RIA", "B500BT", "10", "400", "300"), kKindRingRIA, (700 * pi / 2 + 15) * 0.98, 0.617,
       "1092", "300", 310, 410, "RING: R10-0400"},
      // b left empty is a; under Ø7 the weld takes 10 mm
      {Ring("ria", " ss260s ", "6", "50"), kKindRingRIA, 50 * pi + 10, 0.222, "167", "50", 56, 56,
       "RING: R6-0050"},
      {Ring("RIA", "1.4301", "12", "25000", "12000"), kKindRingRIA, (37000 * pi / 2 + 15) * 0.98,
       0.899, "56972", "12000", 12012, 25012, "RING: R12-25000"},
      // RIM keeps the cut length it is given
      {[] {
         // An RIM row brings its own cut length, which the case expects back unchanged as "1234"
         // with weight 1.21 × 1234 / 1000.
         ScheduleRow row = Ring("RIM", "B500NA", "14", "300", "200");
         row.Length = "1234";
         return row;
       }(),
       kKindRingRIM, 1234, 1.21, "1234", "200", 214, 314, "RING: R14-0300"},
  };
  // End1, C, G, X, V and R are filled before completion so that the check at the end proves
  // FillRingRow empties each of them.
  for (const Case& c : cases) {
    ScheduleRow row = c.row;
    row.End1 = "L";
    row.C = "100";
    row.G = "7";
    row.X = "5";
    row.V = "90";
    row.R = "24";
    ASSERT_TRUE(FillRingRow(row)) << c.remarks;
    EXPECT_EQ(row.RowKind, c.kind);
    EXPECT_EQ(row.Length, c.cut);
    // The tolerance of 1e-12 means the weight must come from the unrounded length, e.g. 0.395 ×
    // 1271.7 / 1000, not from the rounded cut text.
    EXPECT_NEAR(row.Weight, c.kgPerMetre * c.length / 1000, 1e-12);
    EXPECT_EQ(row.B, c.b);
    EXPECT_EQ(row.LoadWidth, c.width);
    EXPECT_EQ(row.LoadLength, c.loadLength);
    EXPECT_EQ(row.Remarks, c.remarks);
    EXPECT_TRUE(row.Calculated);
    for (int no : {kFieldEnd1, kFieldC, kFieldG, kFieldX, kFieldV, kFieldR}) {
      EXPECT_EQ(RowFieldText(row, no), "") << c.remarks << " field " << no;
    }
  }
}

// A remark holding the user's own text survives, while one that already holds a generated "RING:
// …" text is rewritten for the new diameter and a.
TEST(Rings, KonstrDelOfTheUserStaysAndAGeneratedOneIsRenewed) {
  ScheduleRow own = Ring("RIA", "K500C-T", "8", "400");
  own.Remarks = "Pelare P3";
  ASSERT_TRUE(FillRingRow(own));
  EXPECT_EQ(own.Remarks, "Pelare P3");

  ScheduleRow generated = Ring("RIA", "K500C-T", "10", "500");
  generated.Remarks = "RING: R8-0400";
  ASSERT_TRUE(FillRingRow(generated));
  EXPECT_EQ(generated.Remarks, "RING: R10-0500");
}

// Rows rejected here have a = 40, b = 49, a = 25001, a non-numeric a, or a code other than
// RIA/RIM. The accepted cases above show that 50 and 25000 lie inside the range. The call returns
// false and leaves even Remarks and Calculated untouched.
TEST(Rings, MeasuresOutsideTheirRangeLeaveTheRowAsItWas) {
  const ScheduleRow rows[] = {
      Ring("RIA", "K500C-T", "8", "40"),    Ring("RIA", "K500C-T", "8", "400", "49"),
      Ring("RIM", "K500C-T", "8", "25001"), Ring("RIA", "K500C-T", "8", "x"),
      Ring("A", "K500C-T", "8", "400"),     Ring("RIB", "K500C-T", "8", "400"),
  };
  for (const ScheduleRow& original : rows) {
    ScheduleRow row = original;
    row.Remarks = "RING: R8-0040";
    row.Calculated = false;
    const ScheduleRow before = row;
    EXPECT_FALSE(FillRingRow(row)) << original.Type.view() << " " << original.A.view();
    EXPECT_TRUE(SameRow(row, before)) << original.Type.view() << " " << original.A.view();
  }
}

// Unlike an out-of-range row, a recognised RIA/RIM row still gets its RowKind, and its generated
// remark is cleared. Without a kg/m value or a usable cut length, its weight stays 0, Calculated
// stays false and Length is not written.
TEST(Rings, RowsWithoutWeightOrLengthAreNotCompleted) {
  struct Case {
    const char* code;
    const char* grade;
    const char* dim;
    const char* length;
  };
  const Case cases[] = {
      {"RIA", "K500C-T", "20", "999"},  // diameter not in the ring table
      {"RIA", "KS600ST", "10", "999"}, {"RIA", "", "8", "999"},
      {"RIM", "K500C-T", "8", ""},  // RIM without a cut length
      {"RIM", "K500C-T", "8", "abc"},
  };
  for (const Case& c : cases) {
    ScheduleRow row = Ring(c.code, c.grade, c.dim, "400");
    row.Length = c.length;
    row.Remarks = "RING: R8-0400";
    EXPECT_FALSE(FillRingRow(row)) << c.grade << " " << c.dim << " " << c.length;
    EXPECT_EQ(row.RowKind, c.code == std::string("RIA") ? kKindRingRIA : kKindRingRIM);
    EXPECT_EQ(row.Weight, 0.0);
    EXPECT_FALSE(row.Calculated);
    EXPECT_EQ(row.Length, c.length);  // not written
    EXPECT_EQ(row.Remarks, "");
  }
}

// The expected values fit Total + groups × per group needing to be at least 1: 0 + 1×1 = 1 passes,
// while 2 × empty and -1 fail. FillRingRow still succeeds in every case.
TEST(Rings, RowIsValidOnlyWithAtLeastOnePiece) {
  struct Case {
    const char* total;
    const char* groups;
    const char* perGroup;
    bool calculated;
  };
  const Case cases[] = {
      {"1", "", "", true}, {"", "2", "3", true}, {"0", "1", "1", true},
      {"", "", "", false}, {"", "2", "", false}, {"-1", "", "", false},
  };
  for (const Case& c : cases) {
    ScheduleRow row = Ring("RIA", "K500C-T", "8", "400");
    row.Total = c.total;
    row.NoGrps = c.groups;
    row.NoStpGrp = c.perGroup;
    EXPECT_TRUE(FillRingRow(row));
    EXPECT_EQ(row.Calculated, c.calculated) << c.total << "/" << c.groups << "x" << c.perGroup;
  }
}

// Lookup is by grade, ignoring blanks and letter case, and by diameter; a grade and diameter pair
// missing from the table gives 0.0.
TEST(Rings, RingWeightTable) {
  EXPECT_DOUBLE_EQ(RingWeightPerMetre(" k600b-t ", 16), 1.67);
  EXPECT_DOUBLE_EQ(RingWeightPerMetre("1.4462", 8), 0.4);
  EXPECT_DOUBLE_EQ(RingWeightPerMetre("B500NA", 14), 1.21);
  EXPECT_DOUBLE_EQ(RingWeightPerMetre("B500BT", 14), 0.0);
}

TEST(Rings, RingArticle) {
  struct Case {
    ScheduleRow row;
    const char* article;
  };
  // With an empty code, the row kind alone marks this as a ring row for the article.
  ScheduleRow byKind = Ring("", "", "16", "12000");
  byKind.RowKind = kKindRingRIM;
  // The article is R, the diameter, then a padded to at least four digits. A missing diameter, a
  // non-numeric a or a non-ring code gives the all-star form.
  const Case cases[] = {
      {Ring("RIA", "", "8", "400"), "R8-0400"},
      {Ring("RIM", "", "12", "75"), "R12-0075"},
      {byKind, "R16-12000"},
      {Ring("RIA", "", "", "400"), "R**-****"},
      {Ring("RIA", "", "8", "abc"), "R**-****"},
      {Ring("B", "", "8", "400"), "R**-****"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << c.row.Type.view() << ", kind " << c.row.RowKind
                                      << ", dim " << c.row.Dim.view() << ", a " << c.row.A.view());
    EXPECT_EQ(RingArticle(c.row), c.article);
  }
}

}  // namespace
}  // namespace koltra
