// Tests of girder rows: reading a girder from its row, writing it back, and
// recomputing a row without the dialog.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "girders/GirderComputation.h"
#include "girders/GirderModel.h"
#include "girders/GirderRow.h"
#include "girders/GirderRules.h"

namespace koltra {
namespace {

using Fields = std::vector<std::pair<int, std::string_view>>;

// Builds a row by setting each numbered field's text through SetRowField, then sets its kind,
// which defaults to lattice girder.
ScheduleRow RowOf(const Fields& fields, std::int32_t kind = kKindLatticeGirder) {
  ScheduleRow row;
  for (const auto& [no, text] : fields) SetRowField(row, no, text);
  row.RowKind = kind;
  return row;
}

// A stored double girder: 10 pieces, 5000 x 150, width 85, diagonal 6, bars 8.
Fields GirderFields() {
  // The RowToGirder test reads these columns as follows: StlSort is the top grade, Y the
  // diagonal's size, A the desired length, B the height, C the radius, D the width, Remarks the
  // notes and Litt the mark. A g column, when present, gives the bottom grade.
  return {{kFieldType, "SB"},  {kFieldLitt, "101"}, {kFieldStlSort, "Ps500"},
          {kFieldTotal, "10"}, {kFieldDim, "8"},    {kFieldA, "5000"},
          {kFieldB, "150"},    {kFieldC, "0"},      {kFieldD, "85"},
          {kFieldX, "8"},      {kFieldY, "6"},      {kFieldRemarks, "Balk 1"}};
}

// Starts from the stored girder and applies `changes` on top, so each change replaces the stored
// text of its field.
ScheduleRow GirderRow(const Fields& changes = {}) {
  ScheduleRow row = RowOf(GirderFields());
  for (const auto& [no, text] : changes) SetRowField(row, no, text);
  return row;
}

// Compares the text of each field from kFieldType to kFieldRevision, then the flag, the kind and
// the weight. The weight is compared with exact equality, so a recomputation must give the very
// same double.
void ExpectSameRow(const ScheduleRow& a, const ScheduleRow& b) {
  for (int no = kFieldType; no <= kFieldRevision; ++no) {
    EXPECT_EQ(RowFieldText(a, no), RowFieldText(b, no)) << RowFieldName(no);
  }
  EXPECT_EQ(a.Calculated, b.Calculated);
  EXPECT_EQ(a.Weight, b.Weight);
  EXPECT_EQ(a.RowKind, b.RowKind);
}

// A blank row becomes the default double girder. The actual length goes to the Length column, g
// repeats the top grade, the four option columns show "-" when off, and Litt stays blank.
TEST(GirderRowTest, EmptyRowBecomesTheDefaultGirder) {
  ScheduleRow row;
  EXPECT_TRUE(RecalcGirderRow(row));
  const Fields expected = {{kFieldType, "SB"}, {kFieldStlSort, "Ps500"}, {kFieldTotal, "1"},
                           {kFieldDim, "8"},   {kFieldLength, "5000"},   {kFieldA, "5000"},
                           {kFieldB, "150"},   {kFieldC, "0"},           {kFieldD, "85"},
                           {kFieldG, "Ps500"}, {kFieldX, "8"},           {kFieldY, "6"},
                           {kFieldV, "-"},     {kFieldS, "-"},           {kFieldT, "-"},
                           {kFieldU, "-"},     {kFieldLitt, ""}};
  for (const auto& [no, text] : expected)
    EXPECT_EQ(RowFieldText(row, no), text) << RowFieldName(no);
  EXPECT_TRUE(row.Calculated);
  EXPECT_NEAR(row.Weight, 10.2096, 1e-9);
  EXPECT_EQ(row.RowKind, kKindLatticeGirder);
}

// On a row of empty kind with only SBE typed, the default is built as a single girder, weighing
// one of each bar: 6.0923.
TEST(GirderRowTest, TypedSingleCodeOnAnEmptyRowGivesTheSingleDefault) {
  ScheduleRow row = RowOf({{kFieldType, "SBE"}}, kKindEmpty);
  EXPECT_TRUE(RecalcGirderRow(row));
  EXPECT_EQ(row.Type, "SBE");
  EXPECT_NEAR(row.Weight, 6.0923, 1e-9);
}

// A row of empty kind that already holds girder data is read as it stands. Its length, mark and
// count survive instead of being replaced by the defaults.
TEST(GirderRowTest, UnclassifiedRowWithDataIsReadNotReplaced) {
  ScheduleRow row = GirderRow({{kFieldA, "5100"}});
  row.RowKind = kKindEmpty;
  RecalcGirderRow(row);
  EXPECT_EQ(row.A, "5100");
  EXPECT_EQ(row.Litt, "101");
  EXPECT_EQ(row.Total, "10");
}

// Each input column is read. SBE gives the type Single, and an empty Total takes the groups'
// product, 2 × 3 = 6. "x", "X" and " X" set an option, while "-" clears it. Y's "4.5" becomes code
// 45, and g gives the bottom grade. The diagonal's grade comes out as Sds500, and the Length
// column's 123 is not read.
TEST(GirderRowTest, RowToGirderReadsEveryInput) {
  ScheduleRow row = GirderRow({{kFieldType, "SBE"},
                               {kFieldG, "K500C-T"},
                               {kFieldY, "4.5"},
                               {kFieldC, "10000"},
                               {kFieldU, "x"},
                               {kFieldV, "X"},
                               {kFieldS, "-"},
                               {kFieldT, " X"},
                               {kFieldTotal, ""},
                               {kFieldNoGrps, "2"},
                               {kFieldNoStpGrp, "3"},
                               {kFieldLength, "123"}});
  Girder girder;
  ASSERT_TRUE(RowToGirder(row, girder));
  EXPECT_EQ(girder.GirderType, "Single");
  EXPECT_EQ(girder.Mark, "101");
  EXPECT_EQ(girder.Notes, "Balk 1");
  EXPECT_EQ(girder.NrGirders, 6);
  EXPECT_TRUE(girder.EvenTop);
  EXPECT_TRUE(girder.HeatTreat);
  EXPECT_FALSE(girder.Paint);
  EXPECT_TRUE(girder.HalfStep);
  EXPECT_EQ(girder.Height, 150);
  EXPECT_EQ(girder.DesiredLength, 5000);
  EXPECT_EQ(girder.DesiredWidth, 85);
  EXPECT_EQ(girder.Radius, 10000);
  EXPECT_EQ(girder.ActualLength, 0);  // computed, never read
  EXPECT_EQ(girder.DiagonalBar.SteelGrade, "Sds500");
  EXPECT_EQ(girder.DiagonalBar.Dimension, 45);
  EXPECT_EQ(girder.TopBar.SteelGrade, "Ps500");
  EXPECT_EQ(girder.TopBar.Dimension, 8);
  EXPECT_EQ(girder.BottomBar.SteelGrade, "K500C-T");
  EXPECT_EQ(girder.BottomBar.Dimension, 8);
}

// A girder written to a row, read back and computed again gives the same inputs, label and weight,
// including the notes' byte 0xE4.
TEST(GirderRowTest, GirderSurvivesTheRoundTripThroughItsRow) {
  Girder girder;
  GirderDefaults(girder);
  girder.Mark = "12a";
  girder.Notes = "Bj\xE4lklag";
  girder.NrGirders = 7;
  girder.GirderType = "Single";
  girder.Height = 200;
  girder.DesiredLength = 5100;
  girder.Radius = 10000;
  girder.DesiredWidth = 120;
  girder.Paint = girder.EvenTop = true;
  girder.TopBar = {"B500C", 10, 0, 0.0};
  girder.BottomBar = {"K500AB-W", 12, 0, 0.0};
  girder.DiagonalBar.Dimension = 45;
  ASSERT_TRUE(ComputeGirder(girder));
  ScheduleRow row;
  ASSERT_TRUE(GirderToRow(girder, row));
  Girder back;
  ASSERT_TRUE(RowToGirder(row, back));
  ASSERT_TRUE(ComputeGirder(back));
  EXPECT_EQ(back.Mark, girder.Mark);
  EXPECT_EQ(back.Notes, girder.Notes);
  EXPECT_EQ(back.NrGirders, girder.NrGirders);
  EXPECT_EQ(back.GirderType, girder.GirderType);
  EXPECT_EQ(back.Height, girder.Height);
  EXPECT_EQ(back.DesiredLength, girder.DesiredLength);
  EXPECT_EQ(back.Radius, girder.Radius);
  EXPECT_EQ(back.DesiredWidth, girder.DesiredWidth);
  EXPECT_EQ(back.Paint, girder.Paint);
  EXPECT_EQ(back.EvenTop, girder.EvenTop);
  EXPECT_EQ(back.HeatTreat, girder.HeatTreat);
  EXPECT_EQ(back.HalfStep, girder.HalfStep);
  EXPECT_EQ(back.TopBar.SteelGrade, "B500C");
  EXPECT_EQ(back.TopBar.Dimension, 10);
  EXPECT_EQ(back.BottomBar.SteelGrade, "K500AB-W");
  EXPECT_EQ(back.BottomBar.Dimension, 12);
  EXPECT_EQ(back.DiagonalBar.Dimension, 45);
  EXPECT_EQ(back.Designation, girder.Designation);
  EXPECT_EQ(back.GirderWeight, girder.GirderWeight);
}

// The g column holds the bottom grade in its six characters. A longer one is left out
// when it is the top grade (a blank g reads as that) and kept cut otherwise, read
// whole again; either way the row reads back the same girder.
TEST(GirderRowTest, TheGColumnHoldsTheBottomGrade) {
  struct Case {
    const char* top;
    const char* bottom;
    const char* g;
  };
  // The comparison with the top grade ignores case, so "k500ab-w" under "K500AB-W" leaves g blank.
  // Blanks around the bottom grade are trimmed. "Sds500" has six characters and stays whole, while
  // "K500C-T" under another top grade is cut to "K500C-".
  const std::vector<Case> cases = {
      {"B500C", "B500C", "B500C"},     {"Ps500", "Ps500", "Ps500"},
      {"K500C-T", "Sds500", "Sds500"}, {"K500C-T", " B500C ", "B500C"},
      {"K500C-T", "K500C-T", ""},      {"K500AB-W", "k500ab-w", ""},
      {"B500C", "K500AB-W", "K500AB"}, {"B500C", "K500C-T", "K500C-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bottom);
    Girder girder;
    GirderDefaults(girder);
    girder.TopBar.SteelGrade = c.top;
    girder.BottomBar.SteelGrade = c.bottom;
    ComputeGirder(girder);
    ScheduleRow row;
    GirderToRow(girder, row);
    EXPECT_EQ(row.G, c.g);
    const ScheduleRow once = row;
    // Recomputing must leave the row exactly as GirderToRow wrote it, and the weight must stay the
    // girder's own.
    EXPECT_TRUE(RecalcGirderRow(row));
    ExpectSameRow(row, once);
    EXPECT_NEAR(row.Weight, girder.GirderWeight, 1e-9);
  }
}

// A second recomputation changes nothing. This holds also for rows that fail to fit, hold
// unreadable numbers or an unknown grade, or whose groups multiply out to 999 × 99999 = 99899001.
TEST(GirderRowTest, RecomputingTwiceGivesTheSameRow) {
  struct Case {
    const char* name;
    Fields changes;
  };
  const std::vector<Case> cases = {
      {"stored girder", {}},
      {"single, options, curved",
       {{kFieldType, "SBE"}, {kFieldV, "x"}, {kFieldT, "X"}, {kFieldC, "9000"}}},
      {"half diameter written with a point", {{kFieldY, "4.5"}}},
      {"long bottom grade in g", {{kFieldG, "K500AB-W"}}},
      {"bottom grade equal to the top grade", {{kFieldG, "PS500"}}},
      {"too short", {{kFieldA, "250"}}},
      {"length no whole waves make", {{kFieldA, "300"}}},
      {"count from groups", {{kFieldTotal, ""}, {kFieldNoGrps, "2"}, {kFieldNoStpGrp, "5"}}},
      {"count too large for Total",
       {{kFieldTotal, ""}, {kFieldNoGrps, "999"}, {kFieldNoStpGrp, "99999"}}},
      {"negative count", {{kFieldTotal, "-3"}}},
      {"unreadable numbers", {{kFieldA, "5 000"}, {kFieldB, "abc"}, {kFieldDim, "8mm"}}},
      {"unknown grade", {{kFieldStlSort, "B500B"}}},
      {"end and radius column", {{kFieldEnd1, "A"}, {kFieldR, "24"}, {kFieldRevision, "B"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScheduleRow row = GirderRow(c.changes);
    RecalcGirderRow(row);
    const ScheduleRow once = row;
    RecalcGirderRow(row);
    ExpectSameRow(row, once);
  }
}

// The groups stay only when their product equals Total. 2 × 5 = 10 stays, while against 12 both
// group columns are cleared and Total is kept.
TEST(GirderRowTest, GroupsStayOnlyWhenTheyMakeTheCount) {
  ScheduleRow ten = GirderRow({{kFieldNoGrps, "2"}, {kFieldNoStpGrp, "5"}, {kFieldTotal, "10"}});
  RecalcGirderRow(ten);
  EXPECT_EQ(ten.NoGrps, "2");
  EXPECT_EQ(ten.NoStpGrp, "5");
  EXPECT_EQ(ten.Total, "10");

  ScheduleRow twelve = GirderRow({{kFieldNoGrps, "2"}, {kFieldNoStpGrp, "5"}, {kFieldTotal, "12"}});
  RecalcGirderRow(twelve);
  EXPECT_EQ(twelve.NoGrps, "");
  EXPECT_EQ(twelve.NoStpGrp, "");
  EXPECT_EQ(twelve.Total, "12");
}

// The half step set in T makes the girder 5100 long against the 5000 in A. Length then gets the
// actual 5100, Y is rewritten as the code 45, V gets the "-" of a cleared option, and End1 is
// emptied.
TEST(GirderRowTest, WhatTheGirderWritesAndWhatItLeaves) {
  ScheduleRow row = GirderRow({{kFieldEnd1, "A"},
                               {kFieldE, "7"},
                               {kFieldF, "8"},
                               {kFieldEnd2, "B"},
                               {kFieldR, "24"},
                               {kFieldRevision, "C"},
                               {kFieldLength, "1"},
                               {kFieldT, "X"},
                               {kFieldY, "4.5"}});
  row.RadiusControl = "Skriven";
  EXPECT_FALSE(RecalcGirderRow(row));  // the half step makes it 5100 long
  EXPECT_EQ(row.End1, "");
  EXPECT_EQ(row.Length, "5100");
  EXPECT_EQ(row.Y, "45");
  EXPECT_EQ(row.T, "X");
  EXPECT_EQ(row.V, "-");
  // Fields a girder does not use keep what they held.
  EXPECT_EQ(row.E, "7");
  EXPECT_EQ(row.F, "8");
  EXPECT_EQ(row.End2, "B");
  EXPECT_EQ(row.R, "24");
  EXPECT_EQ(row.Revision, "C");
  EXPECT_EQ(row.RadiusControl, "Skriven");
}

TEST(GirderRowTest, InvalidGirdersAreStoredWithoutWeight) {
  const std::vector<std::pair<const char*, Fields>> cases = {
      {"bar not in the weight table", {{kFieldStlSort, "B500B"}}},
      {"shorter than 300", {{kFieldA, "299"}}},
      {"not the length asked for", {{kFieldA, "300"}}},
  };
  for (const auto& [name, changes] : cases) {
    SCOPED_TRACE(name);
    ScheduleRow row = GirderRow(changes);
    row.Weight = 12.0;
    RecalcGirderRow(row);
    EXPECT_EQ(row.RowKind, kKindLatticeGirder);
    EXPECT_FALSE(row.Calculated);
    EXPECT_EQ(row.Weight, 0.0);
  }
}

// Every field of a row holds the same bad text: 20 bytes of 0xFF, numbers out of range, a lone
// point, a plus sign or a blank. Whatever the text, the recompute keeps the girder kind and writes
// SB or SBE into Type.
TEST(GirderRowTest, BadRowsNeverCrash) {
  const std::string full(20, '\xFF');
  std::vector<ScheduleRow> rows;
  for (std::string_view text :
       {std::string_view(full), std::string_view("-999999"), std::string_view("999999"),
        std::string_view("."), std::string_view("+"), std::string_view(" ")}) {
    ScheduleRow row;
    for (int no = kFieldType; no <= kFieldRevision; ++no) SetRowField(row, no, text);
    row.RowKind = kKindLatticeGirder;
    rows.push_back(row);
  }
  for (ScheduleRow& row : rows) {
    RecalcGirderRow(row);
    EXPECT_EQ(row.RowKind, kKindLatticeGirder);
    EXPECT_TRUE(row.Type == "SB" || row.Type == "SBE");
  }
}

}  // namespace
}  // namespace koltra
