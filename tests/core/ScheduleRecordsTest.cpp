// Records keep their capacities, and fields are reachable by their numbers.
#include <gtest/gtest.h>

#include "core/Concat.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"

namespace koltra {
namespace {

// Assigning a longer text truncates it without error: Litt keeps its first 10 characters, Type
// keeps 3 through SetRowField, and the page's FortNo keeps 15 of the 18 given.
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
  // Capacities are listed by field number, so field no sits at index no - 1; the smallest is 3, so
  // every number text written below fits whole and reads back unchanged.
  const int capacities[kRowFieldCount] = {3, 10, 10, 3, 5, 5, 3, 5, 3, 6, 6, 6,  6,
                                          6, 6,  6,  3, 5, 5, 3, 3, 3, 3, 3, 15, 3};
  ScheduleRow row;
  for (int no = 1; no <= kRowFieldCount; ++no) {
    EXPECT_EQ(RowFieldCapacity(no), capacities[no - 1]) << RowFieldName(no);
    SetRowField(row, no, std::to_string(no));
  }
  // Numbers outside 1..kRowFieldCount are checked at the end: fields 0 and 27 read as empty text.
  for (int no = 1; no <= kRowFieldCount; ++no) EXPECT_EQ(RowFieldText(row, no), std::to_string(no));
  // RowFieldViews is indexed from zero, unlike the field numbers, hence the no - 1.
  const auto views = RowFieldViews(row);
  for (int no = 1; no <= kRowFieldCount; ++no)
    EXPECT_EQ(views[static_cast<std::size_t>(no - 1)], std::to_string(no)) << RowFieldName(no);
  // These three pin field numbers 26, 10 and 24 to the named members Revision, A and R.
  EXPECT_EQ(row.Revision.view(), "26");
  EXPECT_EQ(row.A.view(), "10");
  EXPECT_EQ(row.R.view(), "24");
  EXPECT_EQ(RowFieldText(row, 0), "");
  EXPECT_EQ(RowFieldText(row, 27), "");
}

// The engine's text of one row is reused for the next: nothing of the earlier row
// (its marks, sum notes, flag) may remain.
TEST(FortRecords, CopyingARowIntoUsedEngineTextLeavesNothingOfTheLast) {
  ScheduleRow row;
  for (int no = 1; no <= kRowFieldCount; ++no) SetRowField(row, no, std::to_string(no));
  row.Weight = 2.5;
  row.RowKind = 3100000;
  row.LoadWidth = 40;
  row.LoadLength = 1200;
  row.RadiusControl = "Bygel";

  // Every item and mark of the reused text is first filled with other values, so each one left
  // unchanged by CopyRowToCommon would show up below.
  EngineRowText used;
  for (int no = 1; no <= kRowFieldCount; ++no)
    used.Item(no) = Concat({"a longer earlier text ", std::to_string(no)});
  used.MarkNo = 7;
  used.MarkSubNo = 2;
  used.Flag = true;
  used.MarkText = "7b";
  used.Carried = 3;
  used.SumNote1 = "b+c";
  used.SumNote2 = "d+e";
  CopyRowToCommon(row, used);

  // A text built from nothing by CommonFromRow is the reference: the reused text must end with
  // exactly its items.
  const EngineRowText fresh = CommonFromRow(row);
  EXPECT_EQ(used.ItemArray, fresh.ItemArray);
  EXPECT_EQ(used.MarkNo, 0);
  EXPECT_EQ(used.MarkSubNo, 0);
  EXPECT_FALSE(used.Flag);
  EXPECT_EQ(used.MarkText, "");
  EXPECT_EQ(used.Carried, 0);
  EXPECT_EQ(used.SumNote1, "");
  EXPECT_EQ(used.SumNote2, "");
  // Unlike the marks, these values are taken over from the row rather than reset.
  EXPECT_EQ(used.Weight, 2.5);
  EXPECT_EQ(used.RowKind, 3100000);
  EXPECT_EQ(used.LoadWidth, 40);
  EXPECT_EQ(used.LoadLength, 1200);
  EXPECT_EQ(used.RadiusControl, "Bygel");
}

TEST(FortRecords, HeadFieldsByIndexInStoredOrder) {
  SchedulePage page;
  // Head fields are numbered from 0; a 50-character text is cut to each field's capacity, 40 for
  // ObjectRow4 and 15 for Date.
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
  // A cleared row counts as calculated: Calculated becomes true while kinds, weights and texts go
  // back to zero or empty.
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
  // Clearing a page empties its rows, head fields and selection state alike.
  ClearPage(page);
  EXPECT_TRUE(page.Row(20).Litt.empty());
  EXPECT_TRUE(page.FortNo.empty());
  EXPECT_EQ(page.SelLastRow, 0);
  EXPECT_FALSE(page.PageFlag);
  EXPECT_EQ(page.ConcreteCoverFactor10, 0);  // the creator of a new page sets 15
}

}  // namespace
}  // namespace koltra
