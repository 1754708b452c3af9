// Tests of the mark pick-up: when it runs, which row it finds (working page first,
// never the active row, blank type matching any), and what accepting keeps.
#include "document/MarkPickUp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/PageHandler.h"

namespace koltra {
namespace {

ScheduleRow Bar(std::string_view type, std::string_view mark, std::string_view dim) {
  ScheduleRow row;
  row.Type = type;
  row.Litt = mark;
  row.StlSort = "B500B";
  row.Total = "4";
  row.Dim = dim;
  row.Length = "2400";
  return row;
}

TEST(MarkPickUp, RunsOnlyForAMarkInAnOtherwiseBlankRow) {
  struct WantCase {
    const char* what;
    int field;  // a field filled besides Type and Litt; 0 for none
    std::string mark;
    bool optionOn;
    bool wanted;
  };
  const std::vector<WantCase> cases = {
      {"mark alone", 0, "12", true, true},
      {"option off", 0, "12", false, false},
      {"blank mark", 0, "  ", true, false},
      {"end 1 may be filled", kFieldEnd1, "12", true, true},
      {"end 2 may be filled", kFieldEnd2, "12", true, true},
      {"remarks do not count", kFieldRemarks, "12", true, true},
      {"revision does not count", kFieldRevision, "12", true, true},
      {"grade filled", kFieldStlSort, "12", true, false},
      {"a filled", kFieldA, "12", true, false},
      {"R filled", kFieldR, "12", true, false},
  };
  for (const WantCase& c : cases) {
    ScheduleRow row;
    row.Type = "AB";
    row.Litt = c.mark;
    if (c.field != 0) SetRowField(row, c.field, "1");
    EXPECT_EQ(WantsPickUp(row, c.optionOn), c.wanted) << c.what;
  }
}

// Stored pages A-W (on screen, first in order), P1 and P2; the working page is the
// edited copy of A-W.
class MarkPickUpSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    SchedulePage p1;
    p1.FortNo = "P1";
    p1.Row(3) = Bar("AB", "12", "10");
    p1.Row(7) = Bar("U", "12", "16");
    SchedulePage p2;
    p2.FortNo = "P2";
    p2.Row(1) = Bar("AB", "12", "20");
    SchedulePage w;
    w.FortNo = "A-W";
    w.Row(5) = Bar("AB", "12", "8");  // the active row as it was stored
    for (const SchedulePage& page : {p1, p2, w}) ASSERT_TRUE(handler.AddPage(page, false, false));
    ASSERT_EQ(handler.CurrentIndex(), 1);
    workPage = w;
    workPage.Row(5) = ScheduleRow{};
    workPage.Row(5).Litt = "12";
  }
  std::string FoundDim(int activeRow = 5) {
    ScheduleRow found;
    if (!FindPickUpRow(handler, workPage, activeRow, found)) return "none";
    return found.Dim.str();
  }

  PageHandler handler;
  SchedulePage workPage;
};

TEST_F(MarkPickUpSearch, StoredPagesGiveTheLastMatchOfTheFirstPageButNeverTheActiveRow) {
  // A-W's stored row 5 is the active row's old self: P1 answers, with its last match.
  EXPECT_EQ(FoundDim(), "16");
  workPage.Row(5).Type = "AB ";  // a type narrows the search, trimmed
  EXPECT_EQ(FoundDim(), "10");
  workPage.Row(5).Type = "RIA";
  EXPECT_EQ(FoundDim(), "none");
}

TEST_F(MarkPickUpSearch, WorkingPageComesFirstInRowOrder) {
  workPage.Row(9) = Bar("U", "12", "25");
  workPage.Row(2) = Bar("AB", " 12 ", "32");
  EXPECT_EQ(FoundDim(), "32");  // blank type: any type, first in order
  workPage.Row(5).Type = "U";
  EXPECT_EQ(FoundDim(), "25");
}

TEST_F(MarkPickUpSearch, BlankMarkFindsNothing) {
  workPage.Row(5).Litt.clear();
  EXPECT_EQ(FoundDim(), "none");  // the empty rows would all match
}

TEST(MarkPickUp, AcceptingCopiesTheRowButKeepsRemarksAndRevision) {
  ScheduleRow active;
  active.Litt = "12";
  active.Remarks = "Bj\xE4lklag 1";
  active.Revision = "B";
  ScheduleRow picked = Bar("AB", "12", "12");
  picked.A = "300";
  picked.Remarks = "Pl\xE5t";
  picked.Revision = "A";
  picked.Weight = 2.13;
  picked.RowKind = 3100000;
  picked.Calculated = false;

  AcceptPickedRow(active, picked);
  ScheduleRow expected = picked;
  expected.Remarks = "Bj\xE4lklag 1";
  expected.Revision = "B";
  for (int no = 1; no <= kRowFieldCount; ++no) {
    EXPECT_EQ(RowFieldText(active, no), RowFieldText(expected, no)) << RowFieldName(no);
  }
  EXPECT_EQ(active.Weight, 2.13);
  EXPECT_EQ(active.RowKind, 3100000);
  EXPECT_FALSE(active.Calculated);
}

}  // namespace
}  // namespace koltra
