// The spar-support generator: the leg E, the result texts and the two rows.
#include "shapes/SparSupport.h"

#include <gtest/gtest.h>

namespace koltra {
namespace {

// A default-constructed support shows a single placeholder line until Compute succeeds, and the
// start values need no SetInput.
TEST(SparSupport, StartValuesGiveTwoEqualBars) {
  SparSupport support;
  EXPECT_EQ(support.ResultLines(), std::vector<std::string>{"Ingen beräkning gjord"});
  ASSERT_TRUE(support.Compute());
  EXPECT_EQ(support.E(), 91);  // 90.88
  // Each line reads E + B + E for one bar; with the start values both middle parts are 400, so the
  // two bars come out equal.
  EXPECT_EQ(support.ResultLines(),
            (std::vector<std::string>{"E1: 91 + 400 + 91", "E2: 91 + 400 + 91"}));

  ScheduleRow row1, row2;
  std::string mark;
  int count = 0;
  // Result fills both rows, the mark and the piece count, and returns true only while a computed
  // result stands.
  ASSERT_TRUE(support.Result(row1, row2, mark, count));
  EXPECT_EQ(mark, "SPSTD");
  EXPECT_EQ(count, 1);
  struct Field {
    int no;
    const char* row1;
    const char* row2;
  };
  // Expected text of each field in both rows, where an empty string means the field stays blank; A
  // and C carry E, B the middle part, and the rows differ only in Litt and Remarks, with row 1
  // noting V and H and row 2 the two spacings.
  const Field fields[] = {
      {kFieldType, "E", "E"},
      {kFieldLitt, "SPS1", "SPS2"},
      {kFieldStlSort, "K500C-T", "K500C-T"},
      {kFieldNoGrps, "", ""},
      {kFieldTotal, "1", "1"},
      {kFieldDim, "10", "10"},
      {kFieldLength, "", ""},
      {kFieldA, "91", "91"},
      {kFieldB, "400", "400"},
      {kFieldC, "91", "91"},
      {kFieldD, "", ""},
      {kFieldV, "120", "120"},
      {kFieldS, "", ""},
      {kFieldU, "120", "120"},
      {kFieldR, "24", "24"},
      {kFieldRemarks, "V=60,H=100", "S1=100,S2=100"},
  };
  for (const Field& f : fields) {
    // RowFieldName puts the failing field's name into the test message.
    EXPECT_EQ(RowFieldText(row1, f.no), f.row1) << RowFieldName(f.no);
    EXPECT_EQ(RowFieldText(row2, f.no), f.row2) << RowFieldName(f.no);
  }
}

TEST(SparSupport, SpacingsGiveEachBarItsOwnLength) {
  SparSupportInput input;
  input.Length = 3000;
  input.Spacing1 = 200;
  input.Spacing2 = 700;
  input.Height = 200;
  input.Diameter = 12;
  input.Grade = "K600B-T";
  input.Count = 40;
  input.Mark = "SP3";
  SparSupport support;
  support.SetInput(input);
  ASSERT_TRUE(support.Compute());
  // The expected middle parts equal L minus the other bar's spacing: 3000 - 700 = 2300 for E1 and
  // 3000 - 200 = 2800 for E2.
  EXPECT_EQ(support.E(), 222);  // 221.91
  EXPECT_EQ(support.ResultLines(),
            (std::vector<std::string>{"E1: 222 + 2300 + 222", "E2: 222 + 2800 + 222"}));
  ScheduleRow row1, row2;
  std::string mark;
  int count = 0;
  ASSERT_TRUE(support.Result(row1, row2, mark, count));
  EXPECT_EQ(row1.B, "2300");
  EXPECT_EQ(row2.B, "2800");
  // The piece count lands both in each row's Total and in the count passed back, and the grade
  // lands in StlSort.
  EXPECT_EQ(row1.Total, "40");
  EXPECT_EQ(row1.StlSort, "K600B-T");
  EXPECT_EQ(row1.Remarks, "V=60,H=200");
  EXPECT_EQ(row2.Remarks, "S1=200,S2=700");
  EXPECT_EQ(mark, "SP3");
  EXPECT_EQ(count, 40);
}

TEST(SparSupport, AnyChangeDropsTheResult) {
  SparSupport support;
  ASSERT_TRUE(support.Compute());
  // Input() hands back the current values, so only Height changes; even a change that leaves the
  // input valid drops the result.
  SparSupportInput input = support.Input();
  input.Height = 110;
  support.SetInput(input);
  EXPECT_FALSE(support.Computed());
  EXPECT_EQ(support.ResultLines(), std::vector<std::string>{"Ingen beräkning gjord"});
  ScheduleRow row1, row2;
  std::string mark;
  int count = 0;
  EXPECT_FALSE(support.Result(row1, row2, mark, count));
}

TEST(SparSupport, ImpossibleInputsFail) {
  struct Case {
    const char* what;
    void (*change)(SparSupportInput&);
  };
  const Case cases[] = {
      {"L below 100", [](SparSupportInput& in) { in.Length = 90; }},
      {"S1 above 5000", [](SparSupportInput& in) { in.Spacing1 = 5100; }},
      {"S2 as long as L", [](SparSupportInput& in) { in.Spacing2 = 500; }},
      {"H below 50", [](SparSupportInput& in) { in.Height = 40; }},
      {"no pieces", [](SparSupportInput& in) { in.Count = 0; }},
      {"radius too large for H",
       [](SparSupportInput& in) {
         // Height 50 is not below 50, the bound of the case above, so this case turns on the
         // radius of 400.
         in.Radius = 400;
         in.Height = 50;
       }},
      {"no diameter", [](SparSupportInput& in) { in.Diameter = 0; }},
  };
  // Each case starts from the start values with only its own change applied, on a fresh support.
  for (const Case& c : cases) {
    SparSupportInput input;
    c.change(input);
    SparSupport support;
    support.SetInput(input);
    // A failed Compute leaves Computed false and shows the failure line instead of the
    // placeholder.
    EXPECT_FALSE(support.Compute()) << c.what;
    EXPECT_FALSE(support.Computed()) << c.what;
    EXPECT_EQ(support.ResultLines(),
              std::vector<std::string>{"Beräkning kunde ej utföras, kontrollera parametrar!"})
        << c.what;
  }
}

}  // namespace
}  // namespace koltra
