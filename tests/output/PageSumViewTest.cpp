// The page-sum window and frame: at most five groups in order, padded figures, and
// the two totals below.
#include "output/PageSumView.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "SummaryTestRows.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"

namespace koltra {
namespace {

using testing_rows::Bar;
using testing_rows::MakeRow;
using testing_rows::Product;

// A page as typed, not yet classified.
SchedulePage TypedPage(const std::vector<ScheduleRow>& rows) {
  // Fills rows 1, 2, … in the order given, leaving every later row of the page untouched and no
  // row classified, so the code under test has to classify them itself.
  SchedulePage page;
  for (std::size_t i = 0; i < rows.size(); ++i) page.Row(static_cast<int>(i) + 1) = rows[i];
  return page;
}

// Six (grade, diameter) pairs of 2 pieces of 1.5 kg and 1000 mm.
SchedulePage SixGroupPage() {
  // The fifth bar has an empty first field, yet it still counts as its own grade and diameter
  // group. The six rows weigh 6 × 2 × 1.5 = 18 in all.
  return TypedPage({Bar("B", "K500C-T", "10", "2", 1.5), Bar("B", "K500C-T", "8", "2", 1.5),
                    Bar("B", "B500B", "25", "2", 1.5), Bar("B", "K500C-T", "12", "2", 1.5),
                    Bar("", "K500C-T", "20", "2", 1.5), Bar("B", "K500C-T", "16", "2", 1.5)});
}

// Groups sort by grade, then by diameter as a number: 8, 10, 12, 16, 20. K500C-T/20 comes sixth
// and is not shown, yet the total of 18 still includes it.
TEST(PageSumViewTest, ShowsTheFirstFiveGroupsInGradeAndDiameterOrder) {
  struct DisplayCase {
    PageSumView::Display display;
    int width;
  };
  // The figure columns are padded on the left to the display's width: 6 in the window and 8 in the
  // frame.
  for (const DisplayCase& c : {DisplayCase{PageSumView::Display::Window, 6},
                               DisplayCase{PageSumView::Display::Frame, 8}}) {
    SCOPED_TRACE(c.width);
    PageSumView view(c.display);
    view.ShowPage(SixGroupPage());
    ASSERT_EQ(view.Rows.size(), 5u);
    std::vector<std::string> shown;
    for (const auto& row : view.Rows) shown.push_back(row[0] + "/" + row[1]);
    const std::vector<std::string> expected = {"B500B/ 25", "K500C-T/  8", "K500C-T/ 10",
                                               "K500C-T/ 12", "K500C-T/ 16"};
    EXPECT_EQ(shown, expected);
    // With width 6 this is five spaces and then "3". 3 is one row's 2 × 1.5.
    const std::string three = std::string(static_cast<std::size_t>(c.width - 1), ' ') + "3";
    const std::string two = std::string(static_cast<std::size_t>(c.width - 1), ' ') + "2";
    // Row index 1 is K500C-T/8. After the grade and the diameter (padded to three places) it shows
    // the count 2, then 3 in each of the last three columns.
    const std::array<std::string, 6> expectedRow = {"K500C-T", "  8", two, three, three, three};
    EXPECT_EQ(view.Rows[1], expectedRow);
    EXPECT_EQ(view.TotalWeightText, "18");
    EXPECT_EQ(view.ProductsText, "0");
    EXPECT_DOUBLE_EQ(view.TotalWeight(), 18.0);
  }
}

// The second page replaces the six groups of the first. Its one product row (10 × 0.5) gives a
// products text of "5", while the total text is left blank rather than "0".
TEST(PageSumViewTest, PageOfOnlyProductsShowsNoGroupsAndNoTotal) {
  PageSumView view(PageSumView::Display::Window);
  view.ShowPage(SixGroupPage());
  view.ShowPage(TypedPage({Product("BD", "20", "KLOTS", "10", 0.5)}));
  EXPECT_TRUE(view.Rows.empty());
  EXPECT_EQ(view.TotalWeightText, "");
  EXPECT_EQ(view.ProductsText, "5");
}

// When a caller passes its own summary, the view shows no groups. The engine had an empty page
// added before, and it now holds just one item: the typed page's row, classified as length goods,
// whose "12m" sums to a length of 12.
TEST(PageSumViewTest, ACallersEngineGetsTheClassifiedPageAndNothingIsShown) {
  PageSumView view(PageSumView::Display::Frame);
  WeightSummary engine(true, true, true, false);
  engine.AddPage(TypedPage({}));
  view.ShowPage(
      TypedPage({MakeRow({{kFieldStlSort, "K500C-T"}, {kFieldDim, "12"}, {kFieldLength, "12m"}},
                         10.656)}),
      &engine);
  EXPECT_TRUE(view.Rows.empty());
  ASSERT_EQ(engine.Count(), 1);
  EXPECT_EQ(engine.Item(1).RowKind, kKindLengthGoods);
  EXPECT_EQ(engine.SumText(kSumLength, "K500C-T", "12"), "12");
}

}  // namespace
}  // namespace koltra
