// A file may hold its pages in any order (another program wrote it, or pages were
// appended): whatever the order, the document read from it is the same page for page,
// and it opens on the page the file holds last.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "../ScratchFolder.h"
#include "RowFixtures.h"
#include "core/Concat.h"
#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"
#include "document/PageHandler.h"

namespace koltra {
namespace {

using test::RowOf;

constexpr int kPages = 40;

// Page "S01".."S40": bars of a few shapes with the page's number in their marks, a
// difference group and a remark, so that pages mixed up would show.
SchedulePage NumberedPage(int index) {
  SchedulePage page;
  page.FortNo = Concat({index < 10 ? "S0" : "S", std::to_string(index)});
  page.ObjectRow1 = Concat({"Objekt ", page.FortNo.view()});
  const std::string mark = std::to_string(index);
  page.Row(1) = RowOf({{kFieldType, "B"},
                       {kFieldLitt, mark},
                       {kFieldStlSort, "K500C-T"},
                       {kFieldTotal, "12"},
                       {kFieldDim, "12"},
                       {kFieldA, std::to_string(1000 + index)},
                       {kFieldB, "500"}});
  page.Row(2) = RowOf({{kFieldLitt, Concat({mark, "1"})},
                       {kFieldStlSort, "K500C-T"},
                       {kFieldTotal, "4"},
                       {kFieldDim, "16"},
                       {kFieldLength, std::to_string(6000 + index)}});
  page.Row(4) = RowOf({{kFieldType, "C"},
                       {kFieldLitt, Concat({mark, "2"})},
                       {kFieldStlSort, "K500C-T"},
                       {kFieldNoGrps, "3"},
                       {kFieldNoStpGrp, "2"},
                       {kFieldDim, "10"},
                       {kFieldA, "300"},
                       {kFieldB, std::to_string(900 + index)},
                       {kFieldC, "300"}});
  page.Row(5) = RowOf({{kFieldNoStpGrp, "DIFF"}, {kFieldTotal, "/GR"}});
  page.Row(6) = RowOf({{kFieldA, "300"}, {kFieldB, "1500"}, {kFieldC, "300"}});
  page.Row(8) = RowOf({{kFieldRemarks, Concat({"Vägg ", mark})}});
  return page;
}

enum class Order { Ascending, Descending, Shuffled };

class PageOrderInFilesTest : public test::ScratchFolderTest {
 protected:
  // Writes the pages to `name` in `order`; returns the number of the page written last.
  std::string WritePages(const std::string& name, Order order) {
    PageHandler pages(messages);
    for (int i = 1; i <= kPages; ++i) EXPECT_TRUE(pages.AddPage(NumberedPage(i), false, false));
    SchedulePage* first = pages.UnsortedPagesForTests();
    auto last = first + kPages;
    if (order == Order::Descending) std::reverse(first, last);
    if (order == Order::Shuffled) std::shuffle(first, last, std::mt19937(20261214));
    EXPECT_TRUE(pages.SaveToFile(PathOf(name)));
    return pages.PageAt(kPages).FortNo.str();
  }

  // Reads `name` and saves what it read as XML; returns the bytes saved, and the
  // number of the page the document opened on in `current`.
  std::string ReadAndSaveAgain(const std::string& name, std::string& current) {
    PageHandler pages(messages);
    EXPECT_TRUE(pages.LoadFromFile(PathOf(name)));
    EXPECT_EQ(pages.PageCount(), kPages);
    current = pages.PageAt(pages.CurrentIndex()).FortNo.str();
    const std::string again = PathOf(Concat({name, ".again.XML"}));
    EXPECT_TRUE(pages.SaveToFile(again));
    return test::ReadBytes(again);
  }

  CollectedMessages messages;
};

TEST_F(PageOrderInFilesTest, EveryOrderReadsAsTheSameDocument) {
  for (const char* extension : {".XML", ".KTX"}) {
    SCOPED_TRACE(extension);
    const std::string ascendingName = Concat({"ascending", extension});
    EXPECT_EQ(WritePages(ascendingName, Order::Ascending), "S40");
    std::string current;
    const std::string expected = ReadAndSaveAgain(ascendingName, current);
    EXPECT_EQ(current, "S40");
    ASSERT_NE(expected.find("S01"), std::string::npos);
    struct Case {
      Order order;
      const char* name;
    };
    for (const Case& c :
         {Case{Order::Descending, "descending"}, Case{Order::Shuffled, "shuffled"}}) {
      SCOPED_TRACE(c.name);
      const std::string name = Concat({c.name, extension});
      const std::string writtenLast = WritePages(name, c.order);
      EXPECT_EQ(ReadAndSaveAgain(name, current), expected);
      EXPECT_EQ(current, writtenLast);
    }
  }
  EXPECT_TRUE(messages.texts.empty());
}

}  // namespace
}  // namespace koltra
