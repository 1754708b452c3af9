// Tests of the undo history of the page on screen: its depth, redo, the check that a
// history belongs to the page it is used on, and which changes make a new snapshot.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ScheduleRecords.h"
#include "document/UndoHandler.h"

namespace koltra {
namespace {

class UndoHandlerTest : public ::testing::Test {
 protected:
  // State `n` of the page: its first row's mark tells which.
  static SchedulePage State(int n, std::string_view fortNo = "A-01") {
    SchedulePage page;
    page.FortNo = fortNo;
    page.Row(1).Litt = std::to_string(n);
    return page;
  }
  static std::string StateOf(const SchedulePage& page) { return page.Row(1).Litt.str(); }

  // Edits the page as the window does: a snapshot with the cell, then the change.
  void Edit(int n) {
    undo.Snapshot(page, n % 20 + 1, n % 26 + 1);
    page = State(n, page.FortNo);
  }

  int CountUndos() {
    int count = 0;
    while (undo.Undo(page, row, col)) ++count;
    return count;
  }

  UndoHandler undo;
  SchedulePage page = State(0);
  int row = 1;
  int col = 1;
};

TEST_F(UndoHandlerTest, KeepsTheLatestTwentyOneStates) {
  EXPECT_FALSE(undo.CanUndo());
  for (int n = 1; n <= 22; ++n) Edit(n);
  for (int n = 21; n >= 1; --n) {
    ASSERT_TRUE(undo.Undo(page, row, col)) << n;
    EXPECT_EQ(StateOf(page), std::to_string(n));
    // The cell that was active when the state was taken comes back with it.
    EXPECT_EQ(row, (n + 1) % 20 + 1);
    EXPECT_EQ(col, (n + 1) % 26 + 1);
  }
  // The state before the first edit was the 22nd back: it is gone.
  EXPECT_FALSE(undo.CanUndo());
  EXPECT_FALSE(undo.Undo(page, row, col));
  EXPECT_EQ(StateOf(page), "1");
}

TEST_F(UndoHandlerTest, RedoReturnsToTheStateBeforeTheUndo) {
  Edit(1);
  Edit(2);
  row = 7;
  col = 9;
  ASSERT_TRUE(undo.Undo(page, row, col));
  EXPECT_EQ(StateOf(page), "1");
  EXPECT_TRUE(undo.CanRedo());

  ASSERT_TRUE(undo.Redo(page, row, col));
  EXPECT_EQ(StateOf(page), "2");
  EXPECT_EQ(row, 7);
  EXPECT_EQ(col, 9);
  EXPECT_FALSE(undo.CanRedo());
  EXPECT_FALSE(undo.Redo(page, row, col));
  EXPECT_EQ(StateOf(page), "2");

  // What redo left can be undone again, and the history below it is intact.
  ASSERT_TRUE(undo.Undo(page, row, col));
  EXPECT_EQ(StateOf(page), "1");
  ASSERT_TRUE(undo.Undo(page, row, col));
  EXPECT_EQ(StateOf(page), "0");
  EXPECT_FALSE(undo.Undo(page, row, col));
}

TEST_F(UndoHandlerTest, EveryUndoneStepComesBackInOrder) {
  for (int n = 1; n <= 3; ++n) Edit(n);
  for (int n = 2; n >= 0; --n) {
    ASSERT_TRUE(undo.Undo(page, row, col)) << n;
    EXPECT_EQ(StateOf(page), std::to_string(n));
  }
  for (int n = 1; n <= 3; ++n) {
    ASSERT_TRUE(undo.CanRedo()) << n;
    ASSERT_TRUE(undo.Redo(page, row, col)) << n;
    EXPECT_EQ(StateOf(page), std::to_string(n));
  }
  EXPECT_FALSE(undo.CanRedo());
  // What the redos brought back can be undone again, all of it.
  EXPECT_EQ(CountUndos(), 3);
  EXPECT_EQ(StateOf(page), "0");
}

TEST_F(UndoHandlerTest, ASnapshotOfTheUnchangedPageCostsNoUndo) {
  Edit(1);
  // A cell left as it was takes a snapshot of the page as it is.
  undo.Snapshot(page, 3, 4);
  ASSERT_TRUE(undo.Undo(page, row, col));
  EXPECT_EQ(StateOf(page), "0");
  EXPECT_FALSE(undo.CanUndo());
  ASSERT_TRUE(undo.Redo(page, row, col));
  EXPECT_EQ(StateOf(page), "1");
  // Nothing but such snapshots: nothing to undo.
  UndoHandler unchanged;
  unchanged.Snapshot(page, 1, 1);
  EXPECT_FALSE(unchanged.Undo(page, row, col));
  EXPECT_EQ(StateOf(page), "1");
}

TEST_F(UndoHandlerTest, EditAfterUndoLosesNeitherState) {
  Edit(1);
  ASSERT_TRUE(undo.Undo(page, row, col));  // back to 0, redo holds 1
  Edit(5);                                 // a new edit on top of 0
  // The redo step is still there; taking it keeps the new edit undoable.
  ASSERT_TRUE(undo.CanRedo());
  ASSERT_TRUE(undo.Redo(page, row, col));
  EXPECT_EQ(StateOf(page), "1");
  ASSERT_TRUE(undo.Undo(page, row, col));
  EXPECT_EQ(StateOf(page), "5");
  ASSERT_TRUE(undo.Undo(page, row, col));
  EXPECT_EQ(StateOf(page), "0");
}

TEST_F(UndoHandlerTest, OnlyTextChangesMakeANewSnapshot) {
  struct Case {
    const char* name;
    std::function<void(SchedulePage&)> change;
    int undos;
  };
  const std::vector<Case> cases = {
      {"unchanged page", [](SchedulePage&) {}, 1},
      {"computed weight", [](SchedulePage& p) { p.Row(3).Weight = 12.5; }, 1},
      {"row kind and radius check",
       [](SchedulePage& p) {
         p.Row(3).RowKind = 3100000;
         p.Row(3).RadiusControl = "Bygel";
       },
       1},
      {"concrete value", [](SchedulePage& p) { p.ConcreteFctk10 = 30; }, 1},
      {"copy block", [](SchedulePage& p) { p.SelLastRow = 4; }, 1},
      {"row field", [](SchedulePage& p) { p.Row(20).Revision = "A"; }, 2},
      {"head text", [](SchedulePage& p) { p.ObjectRow4 = "Bro"; }, 2},
      {"spare head text", [](SchedulePage& p) { p.HeadSpare = "x"; }, 2},
  };
  for (const Case& c : cases) {
    UndoHandler fresh;
    SchedulePage snapshot = State(0);
    fresh.Snapshot(snapshot, 1, 1);
    c.change(snapshot);
    fresh.Snapshot(snapshot, 1, 1);
    SchedulePage current = State(9);
    int count = 0;
    while (fresh.Undo(current, row, col)) ++count;
    EXPECT_EQ(count, c.undos) << c.name;
  }
}

TEST_F(UndoHandlerTest, SnapshotOfAnotherPageStartsANewHistory) {
  Edit(1);
  Edit(2);
  page = State(0, "B-02");
  undo.Snapshot(page, 1, 1);
  page = State(1, "B-02");
  EXPECT_EQ(undo.LastFortNo, "B-02");
  EXPECT_EQ(CountUndos(), 1);
  EXPECT_EQ(StateOf(page), "0");
}

TEST_F(UndoHandlerTest, UndoAndRedoOnAnotherPageDropTheHistory) {
  struct Case {
    const char* name;
    const char* fortNo;
    bool changes;
  };
  const std::vector<Case> cases = {
      {"other page", "B-02", false},
      {"same number in other case", "a-01", true},
      {"page without a number", "", true},
  };
  for (bool redo : {false, true}) {
    for (const Case& c : cases) {
      undo.DropHistory();
      page = State(0);
      Edit(1);
      Edit(2);
      if (redo) undo.Undo(page, row, col);
      page.FortNo = c.fortNo;
      const std::string before = StateOf(page);
      const bool changed = redo ? undo.Redo(page, row, col) : undo.Undo(page, row, col);
      EXPECT_EQ(changed, c.changes) << c.name << (redo ? " redo" : " undo");
      if (!c.changes) {
        EXPECT_EQ(StateOf(page), before) << c.name;
        EXPECT_FALSE(undo.CanUndo()) << c.name;
        EXPECT_FALSE(undo.CanRedo()) << c.name;
        EXPECT_EQ(undo.LastFortNo, UndoHandler::kNoPageMarker) << c.name;
      }
    }
  }
}

TEST_F(UndoHandlerTest, SwedishLettersCompareUpperCased) {
  page = State(0, "\xE5-1");  // å-1
  Edit(1);
  page.FortNo = "\xC5-1";  // Å-1
  EXPECT_TRUE(undo.Undo(page, row, col));
}

TEST_F(UndoHandlerTest, DisabledHandlerTakesNoSnapshotsUntilARedo) {
  Edit(1);
  undo.Undo(page, row, col);
  undo.SetEnabled(false);
  Edit(2);
  Edit(3);
  EXPECT_FALSE(undo.CanUndo());
  // Redo switches snapshots on again and records the state it leaves.
  ASSERT_TRUE(undo.Redo(page, row, col));
  EXPECT_TRUE(undo.Enabled);
  EXPECT_EQ(StateOf(page), "1");
  ASSERT_TRUE(undo.Undo(page, row, col));
  EXPECT_EQ(StateOf(page), "3");
}

TEST_F(UndoHandlerTest, DroppedHistoryHasNothingToUndoOrRedo) {
  Edit(1);
  Edit(2);
  undo.Undo(page, row, col);
  undo.DropHistory();
  EXPECT_FALSE(undo.CanUndo());
  EXPECT_FALSE(undo.CanRedo());
  EXPECT_FALSE(undo.Undo(page, row, col));
  EXPECT_FALSE(undo.Redo(page, row, col));
  EXPECT_EQ(StateOf(page), "1");
  // The next snapshot on the same page starts again.
  Edit(3);
  EXPECT_EQ(CountUndos(), 1);
}

}  // namespace
}  // namespace koltra
