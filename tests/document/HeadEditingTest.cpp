// Tests of the page head as the window edits it: typed dates, head fields and the
// schedule number of the working page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/UserMessages.h"
#include "document/ColumnDefaults.h"
#include "document/HeadEditing.h"
#include "document/PageEditor.h"
#include "document/PageHandler.h"
#include "document/UndoHandler.h"

namespace koltra {
namespace {

TEST(TidyHeadDateTest, SixDigitsBecomeAFullDate) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  const std::vector<Case> cases = {
      {"061231", "2006-12-31"},     {"951231", "1995-12-31"},
      {"891231", "2089-12-31"},     {"901231", "1990-12-31"},
      {"06-12-31", "2006-12-31"},   {"06-1231x", "061231x"},
      {"2006-12-31", "2006-12-31"}, {"0612", "0612"},
      {"0612a1", "0612a1"},         {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TidyHeadDate(c.typed), c.kept) << c.typed;
  }
}

class HeadEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SchedulePage page;
    page.FortNo = "K1";
    ASSERT_TRUE(handler.AddPage(page, false, false));
    page.FortNo = "K2";
    ASSERT_TRUE(handler.AddPage(page, false, false));
    ASSERT_TRUE(editor.ShowPage(1));
  }

  CollectedMessages messages;
  PageHandler handler{messages};
  UndoHandler undo;
  ColumnDefaults defaults;
  PageEditor editor{handler, undo, defaults};
};

TEST_F(HeadEditingTest, HeadFieldsAreStoredAndDatesTidied) {
  EXPECT_EQ(editor.ChangeHeadField(kHeadDate, "061231"), "2006-12-31");
  EXPECT_EQ(editor.Page.Date, "2006-12-31");
  EXPECT_EQ(editor.ChangeHeadField(kHeadDateRev, "95-12-31"), "1995-12-31");
  // Other fields keep what was typed, dates included.
  EXPECT_EQ(editor.ChangeHeadField(kHeadProjectNo, "061231"), "061231");
  EXPECT_TRUE(editor.Modified);

  // The schedule number and the fields the window does not show are not head edits.
  EXPECT_EQ(editor.ChangeHeadField(kHeadFortNo, "X9"), "K1");
  EXPECT_EQ(editor.ChangeHeadField(kHeadText1, "Firma"), "");

  editor.Modified = false;
  editor.Loading = true;
  EXPECT_EQ(editor.ChangeHeadField(kHeadDrawing, "K-1"), "");
  EXPECT_FALSE(editor.Modified);
}

TEST_F(HeadEditingTest, ScheduleNumberMustBeFreeAndNotBlank) {
  EXPECT_FALSE(editor.ChangeFortNo("k 2"));
  EXPECT_EQ(messages.texts,
            std::vector<std::string>{"Förteckningsnumret existerar redan på annan sida!"});
  EXPECT_FALSE(editor.ChangeFortNo("  "));
  EXPECT_EQ(editor.Page.FortNo, "K1");
  EXPECT_FALSE(editor.Modified);

  EXPECT_TRUE(editor.ChangeFortNo("k1"));  // its own number, spelled otherwise
  EXPECT_TRUE(editor.ChangeFortNo("K3"));
  EXPECT_EQ(editor.Page.FortNo, "K3");
  EXPECT_TRUE(editor.Modified);
}

}  // namespace
}  // namespace koltra
