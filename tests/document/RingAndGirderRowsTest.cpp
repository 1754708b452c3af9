// Tests that ring and girder rows are recomputed by their own rules when rows are
// computed as if just typed, and left as stored when a document is opened.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "RowFixtures.h"
#include "core/FreeTextFields.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"
#include "document/PageHandler.h"

namespace koltra {
namespace {

using test::Fields;

using test::RowOf;

// Stands in for the girder room's rule: marks what it was given.
struct StandInGirderRule {
  int* calls;
  bool operator()(ScheduleRow& row) const {
    ++*calls;
    row.Weight = 5.0;
    row.Length = "4321";
    row.RowKind = kKindLatticeGirder;
    return true;
  }
};

class RingAndGirderRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    page.FortNo = "1";
    // A ring 400 across of B500BT 8 and a double girder.
    page.Row(1) = RowOf({{kFieldType, "RIA"},
                         {kFieldLitt, "1"},
                         {kFieldStlSort, "B500BT"},
                         {kFieldTotal, "4"},
                         {kFieldDim, "8"},
                         {kFieldA, "400"},
                         {kFieldB, "400"}});
    page.Row(2) = RowOf({{kFieldType, "SB"},
                         {kFieldLitt, "2"},
                         {kFieldStlSort, "Ps500"},
                         {kFieldTotal, "3"},
                         {kFieldDim, "8"},
                         {kFieldA, "5000"},
                         {kFieldB, "150"},
                         {kFieldX, "8"},
                         {kFieldY, "6"}});
    handler.GirderRule = StandInGirderRule{&girderCalls};
  }

  CollectedMessages messages;
  PageHandler handler{messages};
  SchedulePage page;
  int girderCalls = 0;
};

TEST_F(RingAndGirderRowsTest, OpeningLeavesRingsAndGirdersAsStored) {
  ASSERT_TRUE(handler.AddPage(page, false, false));
  handler.RecalcAllPages(false);
  const SchedulePage& opened = handler.PageAt(1);
  EXPECT_EQ(girderCalls, 0);
  EXPECT_EQ(opened.Row(1).Length, "");
  EXPECT_EQ(opened.Row(1).RowKind, kKindRingRIA);
  EXPECT_FALSE(opened.Row(1).Calculated);  // no weight until the ring is computed
  EXPECT_EQ(opened.Row(2).Length, "");
  EXPECT_EQ(opened.Row(2).RowKind, kKindLatticeGirder);
}

TEST_F(RingAndGirderRowsTest, RowsComputedAsTypedRunTheirOwnRules) {
  ASSERT_TRUE(handler.AddPage(page, false, false));
  handler.RecalcAllPages(false);
  handler.RecalcEveryPage(false);
  const SchedulePage& edited = handler.PageAt(1);
  const ScheduleRow& ring = edited.Row(1);
  EXPECT_EQ(ring.Length, "1272");  // 400 pi + 15
  EXPECT_EQ(ring.RowKind, kKindRingRIA);
  EXPECT_GT(ring.Weight, 0.0);
  EXPECT_TRUE(ring.Calculated);
  EXPECT_EQ(girderCalls, 1);
  const ScheduleRow& girder = edited.Row(2);
  EXPECT_EQ(girder.Length, "4321");
  EXPECT_TRUE(girder.Calculated);  // weight 5 kg and a count of 3
}

TEST_F(RingAndGirderRowsTest, WhichRowsTheGirderRuleTakes) {
  struct Case {
    const char* name;
    std::string_view type;
    std::int32_t kind;
    bool taken;
  };
  const std::vector<Case> cases = {
      {"double girder code on a new row", "SB", kKindEmpty, true},
      {"single girder code on a new row", "SBE", kKindEmpty, true},
      {"girder kind with its code", "SBE", kKindLatticeGirder, true},
      {"girder kind without a code", "", kKindLatticeGirder, true},
      {"girder kind retyped as a bar", "AB", kKindLatticeGirder, false},
      {"bar", "AB", kKindBentBar, false},
      {"girder code on an element row", "SB", kKindElementInfo, false},
      {"girder code on an element's third row", "SBE", kKindElementRow3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    girderCalls = 0;
    SchedulePage edited = page;
    edited.Row(2).Type = c.type;
    edited.Row(2).RowKind = c.kind;
    handler.Computation().CalcEditedRow(edited, 2, false);
    EXPECT_EQ(girderCalls, c.taken ? 1 : 0);
    EXPECT_EQ(edited.Row(2).Length == "4321", c.taken);
  }
}

// The rows under an element heading hold what the element tool wrote: computing the
// page as typed must neither run the girder or ring rules on them nor compute them.
TEST_F(RingAndGirderRowsTest, ElementPageRowsKeepWhatTheyHoldWhenComputedAsTyped) {
  SchedulePage element;
  element.FortNo = "E1";
  SplitFreeText(element.Row(1), "[E1] [MATTA] [2st] [125.5kg/st] ", FreeTextRowMask());
  element.Row(1).RowKind = kKindElementHeading;
  element.Row(1).Weight = 125.5;
  const Fields girder = {{kFieldLitt, "2"}, {kFieldStlSort, "Ps500"}, {kFieldTotal, "3"},
                         {kFieldDim, "8"},  {kFieldLength, "4800"},   {kFieldA, "4800"},
                         {kFieldB, "150"},  {kFieldX, "8"},           {kFieldY, "6"}};
  for (int i : {2, 3, 4, 5}) element.Row(i) = RowOf(girder);
  element.Row(2).Type = "SB";
  element.Row(3).Type = "SBE";  // the third row of an element page has a kind of its own
  element.Row(4).Type = "RIA";
  element.Row(5).Type = "B";
  for (int i : {2, 3, 4, 5}) element.Row(i).Weight = 4.8;
  ASSERT_TRUE(handler.AddPage(element, false, false));
  handler.RecalcAllPages(false);
  const SchedulePage opened = handler.PageAt(1);
  handler.RecalcEveryPage(false);
  const SchedulePage& edited = handler.PageAt(1);
  EXPECT_EQ(girderCalls, 0);
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(IsElementRow(edited.Row(i).RowKind));
    EXPECT_EQ(PageHandler::JoinedRowText(edited.Row(i)), PageHandler::JoinedRowText(opened.Row(i)));
    EXPECT_EQ(edited.Row(i).Weight, opened.Row(i).Weight);
    EXPECT_TRUE(edited.Row(i).Calculated);
  }
  EXPECT_EQ(edited.Row(2).Length, "4800");
  EXPECT_EQ(edited.Row(4).Length, "4800");  // not the ring rule's 400 pi + 15
}

TEST_F(RingAndGirderRowsTest, WithoutAGirderRuleGirderRowsAreOnlyChecked) {
  handler.GirderRule = nullptr;
  page.Row(2).RowKind = kKindLatticeGirder;
  page.Row(2).Weight = 8.0;
  handler.Computation().CalcEditedRow(page, 2, false);
  EXPECT_EQ(page.Row(2).Length, "");
  EXPECT_TRUE(page.Row(2).Calculated);
  handler.Computation().CalcEditedRow(page, 0, false);  // outside the page: nothing happens
  handler.Computation().CalcEditedRow(page, 21, false);
}

}  // namespace
}  // namespace koltra
