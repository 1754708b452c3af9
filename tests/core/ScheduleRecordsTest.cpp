// Records keep their capacities, and fields are reachable by their numbers.
#include <gtest/gtest.h>

#include "core/FortPageGlobals.h"
#include "core/ScheduleRecords.h"

namespace koltra {
namespace {

TEST(FortRecords, FieldsCutSilentlyToTheirCapacity) {
  ScheduleRow row;
  row.Litt = "123456789012";
  EXPECT_EQ(row.Litt.view(), "1234567890");
  SetRowField(row, kFieldType, "ABCD");
  EXPECT_EQ(row.Type.view(), "ABC");
  SchedulePage page;
  page.FortNo = "A-1234567890123456";
  EXPECT_EQ(page.FortNo.size(), 15u);
}

TEST(FortRecords, EveryFieldNumberReachesItsOwnField) {
  const int capacities[kRowFieldCount] = {3, 10, 10, 3, 5, 5, 3, 5, 3, 6, 6, 6,  6,
                                          6, 6,  6,  3, 5, 5, 3, 3, 3, 3, 3, 15, 3};
  ScheduleRow row;
  for (int no = 1; no <= kRowFieldCount; ++no) {
    EXPECT_EQ(RowFieldCapacity(no), capacities[no - 1]) << RowFieldName(no);
    SetRowField(row, no, std::to_string(no));
  }
  for (int no = 1; no <= kRowFieldCount; ++no) EXPECT_EQ(RowFieldText(row, no), std::to_string(no));
  EXPECT_EQ(row.Revision.view(), "26");
  EXPECT_EQ(row.A.view(), "10");
  EXPECT_EQ(row.R.view(), "24");
  EXPECT_EQ(RowFieldText(row, 0), "");
  EXPECT_EQ(RowFieldText(row, 27), "");
}

TEST(FortRecords, HeadFieldsByIndexInStoredOrder) {
  SchedulePage page;
  for (int i = 0; i < kHeadFieldCount; ++i) SetHeadField(page, i, std::string(50, 'x'));
  EXPECT_EQ(page.ObjectRow4.size(), 40u);
  EXPECT_EQ(page.Date.size(), 15u);
  EXPECT_EQ(HeadFieldName(17), "FortNo");
  SetHeadField(page, 17, "K12");
  EXPECT_EQ(page.FortNo.view(), "K12");
}

TEST(FortRecords, ClearingRowsAndPages) {
  ScheduleRow row;
  row.Type = "B";
  row.Weight = 2.5;
  row.RowKind = kKindBentBar;
  row.Calculated = false;
  row.RadiusControl = "Skriven";
  ClearRow(row);
  EXPECT_TRUE(row.Calculated);
  EXPECT_EQ(row.RowKind, 0);
  EXPECT_EQ(row.Weight, 0.0);
  EXPECT_TRUE(row.Type.empty());
  EXPECT_TRUE(row.RadiusControl.empty());

  SchedulePage page;
  page.Row(20).Litt = "5";
  page.FortNo = "K1";
  page.SelLastRow = 20;
  page.PageFlag = true;
  ClearPage(page);
  EXPECT_TRUE(page.Row(20).Litt.empty());
  EXPECT_TRUE(page.FortNo.empty());
  EXPECT_EQ(page.SelLastRow, 0);
  EXPECT_FALSE(page.PageFlag);
  EXPECT_EQ(page.ConcreteCoverFactor10, 0);  // the creator of a new page sets 15
}

}  // namespace
}  // namespace koltra
