// Tests of the girder window's answer on the page on screen: the rows it opens on,
// the answer replacing the row as one step that can be undone, and the page
// handler's check of the row it leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../ScratchFolder.h"

#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"
#include "document/EditReport.h"
#include "document/PageHandler.h"
#include "document/UndoHandler.h"
#include "girders/GirderComputation.h"
#include "girders/GirderModel.h"
#include "girders/GirderRow.h"
#include "girders/GirderRowPlacement.h"
#include "girders/GirderRules.h"

namespace koltra {
namespace {

class GirderRowPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    page.FortNo = "1";
    SetRowField(page.Row(1), kFieldType, "AB");
    SetRowField(page.Row(1), kFieldLitt, "101");
    page.Row(1).RowKind = kKindBentBar;
  }

  // The girder the window gives back for `rows` girders, written over `row`.
  static ScheduleRow Answer(int girders, ScheduleRow row = {}) {
    Girder girder;
    GirderDefaults(girder);
    girder.NrGirders = girders;
    girder.Mark = "SB1";
    ComputeGirder(girder);
    GirderToRow(girder, row);
    return row;
  }

  CollectedMessages messages;
  PageHandler pages{messages};
  UndoHandler undo;
  EditReport report;
  SchedulePage page;
};

TEST_F(GirderRowPlacementTest, OpensOnEmptyAndGirderRowsOnly) {
  struct Case {
    std::int32_t kind;
    bool opens;
  };
  const std::vector<Case> cases = {
      {kKindEmpty, true},       {kKindLatticeGirder, true}, {kKindBentBar, false},
      {kKindStdProduct, false}, {kKindFreeText, false},
  };
  for (const Case& c : cases) {
    ScheduleRow row;
    row.RowKind = c.kind;
    EXPECT_EQ(OpensGirderWindow(row), c.opens) << c.kind;
  }
}

TEST_F(GirderRowPlacementTest, AnswerReplacesTheRowAsOneUndoableStep) {
  ASSERT_TRUE(PutGirderRow(Answer(4), {page, 3, kFieldType}, undo, pages, report));
  const ScheduleRow& put = page.Row(3);
  EXPECT_EQ(put.Type, "SB");
  EXPECT_EQ(put.Litt, "SB1");
  EXPECT_EQ(put.Total, "4");
  EXPECT_EQ(put.RowKind, kKindLatticeGirder);
  EXPECT_TRUE(put.Calculated);
  EXPECT_NEAR(put.Weight, 10.2096, 1e-4);
  ASSERT_EQ(report.Rows.size(), 1u);
  EXPECT_EQ(report.Rows[0].row, 3);

  // The girder row edited again, then both steps undone.
  ASSERT_TRUE(PutGirderRow(Answer(6, put), {page, 3, kFieldTotal}, undo, pages, report));
  EXPECT_EQ(page.Row(3).Total, "6");
  int row = 0;
  int col = 0;
  ASSERT_TRUE(undo.Undo(page, row, col));
  EXPECT_EQ(page.Row(3).Total, "4");
  EXPECT_EQ(col, kFieldTotal);
  ASSERT_TRUE(undo.Undo(page, row, col));
  EXPECT_EQ(row, 3);
  EXPECT_EQ(page.Row(3).Type, "");
  EXPECT_EQ(page.Row(1).Litt, "101");
}

TEST_F(GirderRowPlacementTest, RowsTheWindowDoesNotOpenOnStayAsTheyAre) {
  for (int row : {1, 0, kRowsPerPage + 1}) {
    EXPECT_FALSE(PutGirderRow(Answer(4), {page, row, 1}, undo, pages, report)) << row;
  }
  EXPECT_EQ(page.Row(1).Type, "AB");
  EXPECT_FALSE(undo.CanUndo());
  EXPECT_TRUE(report.Rows.empty());
}

TEST_F(GirderRowPlacementTest, ThePageHandlerDecidesWhetherTheRowIsValid) {
  // No girders at all: the girder weighs something, but the row counts none.
  ScheduleRow answer = Answer(0);
  ASSERT_TRUE(answer.Calculated);
  ASSERT_TRUE(PutGirderRow(answer, {page, 2, 1}, undo, pages, report));
  EXPECT_FALSE(page.Row(2).Calculated);
}

// The row the window leaves is what the document's files give back: g holds the bottom
// grade (or is blank where that reads the same), and recomputing the reopened row
// changes nothing.
TEST_F(GirderRowPlacementTest, TheGirderRowComesBackFromItsFilesAsItWasPut) {
  struct Case {
    const char* top;
    const char* bottom;
    const char* g;
  };
  const std::vector<Case> cases = {
      {"K500C-T", "B500C", "B500C"},
      {"Ps500", "Ps500", "Ps500"},
      {"K500C-T", "K500C-T", ""},
      {"B500C", "K500AB-W", "K500AB"},
  };
  const test::ScratchFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bottom);
    Girder girder;
    GirderDefaults(girder);
    girder.TopBar.SteelGrade = c.top;
    girder.BottomBar.SteelGrade = c.bottom;
    girder.BottomBar.Dimension = 10;
    ComputeGirder(girder);
    ScheduleRow answer;
    GirderToRow(girder, answer);
    SchedulePage onScreen = page;
    ASSERT_TRUE(PutGirderRow(answer, {onScreen, 3, kFieldType}, undo, pages, report));
    const ScheduleRow& put = onScreen.Row(3);
    EXPECT_EQ(put.G, c.g);
    ASSERT_TRUE(put.Calculated);

    CollectedMessages quiet;
    PageHandler document(quiet);
    InstallGirderRules(document);
    ASSERT_TRUE(document.AddPage(onScreen, true, false));
    for (const char* name : {"girder.XML", "girder.KTX"}) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(document.SaveToFile(folder.PathOf(name)));
      PageHandler reopened(quiet);
      ASSERT_TRUE(reopened.LoadFromFile(folder.PathOf(name)));
      ASSERT_EQ(reopened.PageCount(), 1);
      ScheduleRow back = reopened.PageAt(1).Row(3);
      for (int no = kFieldType; no <= kFieldRevision; ++no)
        EXPECT_EQ(RowFieldText(back, no), RowFieldText(put, no)) << RowFieldName(no);
      EXPECT_TRUE(RecalcGirderRow(back));
      for (int no = kFieldType; no <= kFieldRevision; ++no)
        EXPECT_EQ(RowFieldText(back, no), RowFieldText(put, no)) << RowFieldName(no);
      EXPECT_NEAR(back.Weight, put.Weight, 1e-9);
    }
    EXPECT_TRUE(quiet.texts.empty());
  }
}

}  // namespace
}  // namespace koltra
