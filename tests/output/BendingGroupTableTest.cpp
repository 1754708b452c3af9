// The bending-group table of the contents overview: kilograms per diameter and
// bending group, merged across grades, with a "TOT" row under several rows.
#include "output/BendingGroupTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SummaryTestRows.h"

namespace koltra {
namespace {

using testing_rows::Bar;
using testing_rows::ClassifiedPage;

using Columns = std::array<std::int64_t, 6>;

TEST(BendingGroupTableTest, RowsPerDiameterWithRoundedGroupsAndATotalRow) {
  BendingGroupTable table;
  table.AddPage(ClassifiedPage({Bar("B", "K500C-T", "12", "1", 10.4),   // group 1
                                Bar("C", "K500C-T", "12", "1", 5.5),    // group 2
                                Bar("H", "K500C-T", "10", "1", 2.5),    // group 4
                                Bar("", "K500C-T", "10", "1", 7.0)}));  // straight
  // Another grade of the same diameter and group joins the first.
  table.AddPage(ClassifiedPage({Bar("B", "B500B", "12", "1", 2.0)}));
  table.Build();
  ASSERT_EQ(table.Rows.size(), 3u);
  EXPECT_EQ(table.Rows[0].Dim, "10");
  EXPECT_EQ(table.Rows[0].Groups, (Columns{0, 0, 0, 2, 0, 0}));
  EXPECT_EQ(table.Rows[0].Total, 2);
  EXPECT_EQ(table.Rows[1].Dim, "12");
  EXPECT_EQ(table.Rows[1].Groups, (Columns{12, 6, 0, 0, 0, 0}));
  EXPECT_EQ(table.Rows[1].Total, 18);
  EXPECT_EQ(table.Rows[2].Dim, "TOT");
  EXPECT_EQ(table.Rows[2].Groups, (Columns{12, 6, 0, 2, 0, 0}));
  EXPECT_EQ(table.Rows[2].Total, 20);
}

TEST(BendingGroupTableTest, OneDiameterHasNoTotalRow) {
  BendingGroupTable table;
  table.AddPage(ClassifiedPage({Bar("S", "K500C-T", "8", "10", 0.45)}));
  table.Build();
  ASSERT_EQ(table.Rows.size(), 1u);
  EXPECT_EQ(table.Rows[0].Groups, (Columns{0, 0, 0, 0, 4, 0}));
  EXPECT_EQ(table.Rows[0].Total, 4);
}

TEST(BendingGroupTableTest, ADiameterMetAgainUnderALaterGradeGivesAnotherRow) {
  BendingGroupTable table;
  // The records sort by grade first: B500B 10, K500C-T 8, K500C-T 10 (group 2).
  table.AddPage(
      ClassifiedPage({Bar("B", "B500B", "10", "1", 1.0), Bar("B", "K500C-T", "8", "1", 1.0),
                      Bar("C", "K500C-T", "10", "1", 1.0)}));
  table.Build();
  std::vector<std::string> dims;
  for (const BendingGroupRow& row : table.Rows) dims.push_back(row.Dim);
  EXPECT_EQ(dims, (std::vector<std::string>{"10", "8", "10", "TOT"}));
}

TEST(BendingGroupTableTest, EmptyWithoutBars) {
  BendingGroupTable table;
  table.Build();
  EXPECT_TRUE(table.Rows.empty());
}

}  // namespace
}  // namespace koltra
