// The threaded-bar strip: its coupler lists and where an answer goes in the row.
#include "shapes/ThreadedBar.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "shapes/StdProducts.h"

namespace koltra {
namespace {

// The first entry is the "not mounted" choice with an empty code. Each later entry names a
// coupler, and its code is the last three characters of its name, so "Skarvhylsa konisk gänga R11"
// gives "R11".
TEST(ThreadedBar, CouplerListOfTheBuiltInProducts) {
  std::vector<CouplerChoice> choices;
  // The error starts non-empty so the check below shows that a successful call clears it rather
  // than leaving it as it was.
  std::string error = "old";
  ASSERT_TRUE(CouplerChoices(StdProducts(), choices, error));
  EXPECT_EQ(error, "");
  ASSERT_GE(choices.size(), 3u);
  EXPECT_EQ(choices[0].Name, "Ej monterad hylsa");
  EXPECT_EQ(choices[0].Code, "");
  std::vector<std::string> codes;
  for (std::size_t i = 1; i < choices.size(); ++i) {
    // The name is upper-cased before the search, so the match does not depend on how the name is
    // cased.
    EXPECT_NE(UpperSwedish(choices[i].Name).find("HYLSA"), std::string::npos) << choices[i].Name;
    EXPECT_EQ(choices[i].Code, choices[i].Name.substr(choices[i].Name.size() - 3));
    codes.push_back(choices[i].Code);
  }
  EXPECT_NE(std::find(codes.begin(), codes.end(), "R11"), codes.end());
}

// A coupler picked in the strip must be found again when the summaries count it.
TEST(ThreadedBar, EveryOfferedCouplerIsFoundByTheSummaries) {
  std::vector<CouplerChoice> choices;
  std::string error;
  ASSERT_TRUE(CouplerChoices(StdProducts(), choices, error));
  // Starting at 1 skips the first entry, whose empty code names no coupler. Each code must be
  // found in four bar dimensions with a positive weight, so a summary counting it has something to
  // add.
  for (std::size_t i = 1; i < choices.size(); ++i) {
    for (const char* dim : {"12", "16", "20", "25"}) {
      std::string article;
      double weight = 0;
      EXPECT_TRUE(StdProducts().FindArticle(dim, choices[i].Code, article, weight))
          << choices[i].Code << " " << dim;
      EXPECT_GT(weight, 0.0);
    }
  }
}

// An empty catalogue makes the call fail with the user message, yet the list still holds the "not
// mounted" entry.
TEST(ThreadedBar, NoProductsGiveOnlyTheFirstEntryAndTheMessage) {
  StdProductCatalogue unloaded;
  unloaded.Load({}, {});
  std::vector<CouplerChoice> choices;
  std::string error;
  EXPECT_FALSE(CouplerChoices(unloaded, choices, error));
  EXPECT_EQ(error, "Lyckades ej ta fram lista över hylsor till montage!");
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0].Name, "Ej monterad hylsa");
}

// End1 with F is the left end and its coupler code, and End2 with G is the right. A checked end
// gets "G" and its coupler's code (empty for none), and an unchecked end clears both, whatever
// coupler was picked.
TEST(ThreadedBar, AnswerGoesToTheEndsAndToFAndG) {
  const CouplerChoice none{"Ej monterad hylsa", ""};
  const CouplerChoice r11{"Skarvhylsa konisk g\xE4nga R11", "R11"};
  const CouplerChoice p11{"Positionshylsa konisk g\xE4nga P11", "P11"};
  struct Case {
    bool left;
    CouplerChoice leftCoupler;
    bool right;
    CouplerChoice rightCoupler;
    const char *end1, *f, *end2, *g;
  };
  const Case cases[] = {
      {true, r11, true, p11, "G", "R11", "G", "P11"},
      {true, r11, false, p11, "G", "R11", "", ""},  // an unchecked end keeps no coupler
      {false, r11, true, none, "", "", "G", ""},    // threaded without a coupler
      {false, none, false, none, "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "left " << (c.left ? c.leftCoupler.Name : "unchecked") << ", right "
                 << (c.right ? c.rightCoupler.Name : "unchecked"));
    // Every field starts non-empty, so a case expecting "" shows the field being cleared and not
    // just left blank. A is not an end field and must survive unchanged.
    ScheduleRow row;
    row.Type = "BLG";
    row.End1 = "L";
    row.End2 = "M";
    row.F = "250";
    row.G = "S11";
    row.A = "1000";
    ApplyThreadedEnds(row, AcceptThreadedEnds(c.left, c.leftCoupler, c.right, c.rightCoupler));
    EXPECT_EQ(row.End1, c.end1);
    EXPECT_EQ(row.F, c.f);
    EXPECT_EQ(row.End2, c.end2);
    EXPECT_EQ(row.G, c.g);
    EXPECT_EQ(row.A, "1000");
  }
}

// Lower case opens the strip as upper case does ("bag"), while a leading space, two-letter codes
// and the empty code do not.
TEST(ThreadedBar, CodesThatOpenTheStrip) {
  struct Case {
    const char* code;
    bool opens;
  };
  const Case cases[] = {{"ALG", true}, {"BL", false}, {"bag", true},  {" AL", false},
                        {"ABL", true}, {"AB", false}, {"RIA", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(IsThreadedBarCode(c.code), c.opens) << c.code;
}

}  // namespace
}  // namespace koltra
