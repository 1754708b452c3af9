// A saved document, opened again, computes and saves the same values: documents made
// up from a seed are computed as opening computes them and saved, then opened,
// computed and saved again twice, as KTX and as XML. No row may change on the way.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../GeneratedDocument.h"
#include "../ScratchFolder.h"
#include "RowFixtures.h"
#include "core/Concat.h"
#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"
#include "document/PageHandler.h"

namespace koltra {
namespace {

constexpr int kPages = 30;

// The fields, weight, size, kind and radius kind of a row on one line.
std::string RowLine(const ScheduleRow& row) {
  std::string line;
  for (int no = 1; no <= kRowFieldCount; ++no) {
    line += RowFieldText(row, no);
    line += '|';
  }
  return Concat({line, " weight ", std::to_string(row.Weight), " size ",
                 std::to_string(row.LoadWidth), "x", std::to_string(row.LoadLength), " kind ",
                 std::to_string(row.RowKind), " radius ", row.RadiusControl});
}

class ReopenedDocumentTest : public test::ScratchFolderTest {
 protected:
  // Opens `file` as the editor does, every page computed, and saves it as `next`.
  void OpenAndSave(const std::string& file, const std::string& next) {
    PageHandler pages(messages);
    ASSERT_TRUE(pages.LoadFromFile(file));
    pages.RecalcAllPages(false);
    ASSERT_TRUE(pages.SaveToFile(next));
  }

  // The rows that differ between two saved files, a line each: where, then the row
  // in the first file and in the second.
  std::string ChangedRows(const std::string& before, const std::string& after) {
    PageHandler first(messages);
    PageHandler second(messages);
    EXPECT_TRUE(first.LoadFromFile(before));
    EXPECT_TRUE(second.LoadFromFile(after));
    if (first.PageCount() != second.PageCount()) return "the number of pages changed";
    std::string changes;
    for (int page = 1; page <= first.PageCount(); ++page) {
      for (int row = 1; row <= kRowsPerPage; ++row) {
        const std::string was = RowLine(first.PageAt(page).Row(row));
        const std::string is = RowLine(second.PageAt(page).Row(row));
        if (was == is) continue;
        changes += Concat({first.PageAt(page).FortNo.view(), " row ", std::to_string(row), "\n  ",
                           was, "\n  ", is, "\n"});
      }
    }
    return changes;
  }

  CollectedMessages messages;
};

TEST_F(ReopenedDocumentTest, SavedDocumentsOpenComputeAndSaveTheSame) {
  for (const std::string_view extension : {".KTX", ".XML"}) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(Concat({extension, " seed ", std::to_string(seed)}));
      test::DocumentGenerator generator(seed);
      PageHandler pages(messages);
      for (int i = 1; i <= kPages; ++i) {
        SchedulePage page = generator.Page(i);
        // A KTX file does not hold the page's concrete: a page read from one has the
        // usual values, and a computed radius the row does not hold would change.
        if (extension == ".KTX") {
          page.ConcreteFctk10 = 17;
          page.ConcreteCoverFactor10 = 15;
        }
        ASSERT_TRUE(pages.AddPage(page, false, false));
      }
      pages.RecalcAllPages(false);
      const std::string first = PathOf(Concat({"first", extension}));
      const std::string second = PathOf(Concat({"second", extension}));
      const std::string third = PathOf(Concat({"third", extension}));
      ASSERT_TRUE(pages.SaveToFile(first));
      OpenAndSave(first, second);
      OpenAndSave(second, third);
      EXPECT_EQ(ChangedRows(first, second), "");
      EXPECT_EQ(ChangedRows(second, third), "");
      // What the rows do not show: the head, the order of the pages, the file's frame.
      EXPECT_TRUE(test::ReadBytes(first) == test::ReadBytes(second));
      EXPECT_TRUE(test::ReadBytes(second) == test::ReadBytes(third));
    }
  }
}

// The XML file reads one group of pieces as its total alone; counts that say one
// group are written as such a reading finds them, so that the file a reopened
// document saves is the first one.
TEST_F(ReopenedDocumentTest, CountsOfOneGroupAreSavedAsTheyAreReadBack) {
  struct Case {
    std::string_view groups, pieces, total;
  };
  const std::vector<Case> cases = {
      {"1", "4", "4"}, {"1", "2", "3"}, {"1", "", "3"},  {"01", "5", "5"},
      {"", "", "6"},   {"3", "2", "6"}, {"3", "2", "7"}, {"1", "3", "*"},
  };
  SchedulePage page;
  page.FortNo = "C1";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    page.Row(static_cast<int>(i) + 1) = test::RowOf({{kFieldType, "B"},
                                                     {kFieldLitt, std::to_string(i + 1)},
                                                     {kFieldStlSort, "K500C-T"},
                                                     {kFieldNoGrps, cases[i].groups},
                                                     {kFieldNoStpGrp, cases[i].pieces},
                                                     {kFieldTotal, cases[i].total},
                                                     {kFieldDim, "12"},
                                                     {kFieldA, "1000"},
                                                     {kFieldB, "500"}});
  }
  PageHandler pages(messages);
  ASSERT_TRUE(pages.AddPage(page, false, false));
  pages.RecalcAllPages(false);
  const std::string first = PathOf("first.XML");
  const std::string second = PathOf("second.XML");
  ASSERT_TRUE(pages.SaveToFile(first));
  OpenAndSave(first, second);
  EXPECT_EQ(ChangedRows(first, second), "");
  EXPECT_EQ(test::ReadBytes(first), test::ReadBytes(second));
  // What each row holds once read: a single group as its total alone.
  PageHandler reopened(messages);
  ASSERT_TRUE(reopened.LoadFromFile(second));
  const ScheduleRow& single = reopened.PageAt(1).Row(2);
  EXPECT_EQ(single.NoGrps, "");
  EXPECT_EQ(single.NoStpGrp, "");
  EXPECT_EQ(single.Total, "3");
  EXPECT_EQ(reopened.PageAt(1).Row(7).Total, "7");
}

// A radius written as "0" is the user's word that the bar is bent at no radius; were
// it saved blank, the reopened row would take the computed radius (and with it other
// hooks and another cut length). One row per code that takes a radius of 0.
TEST_F(ReopenedDocumentTest, RadiusZeroStaysThroughSavingAndOpening) {
  const test::Fields bar = {{kFieldLitt, "1"}, {kFieldStlSort, "K500C-T"}, {kFieldTotal, "4"},
                            {kFieldDim, "12"}, {kFieldEnd1, "L"},          {kFieldEnd2, "M"},
                            {kFieldR, "0"}};
  const std::vector<test::Fields> shapes = {
      {{kFieldType, "A"}, {kFieldA, "3000"}},
      {{kFieldType, "FL"}, {kFieldLength, "12"}, {kFieldEnd1, ""}, {kFieldEnd2, ""}},
      {{kFieldType, "S"}, {kFieldA, "600"}, {kFieldB, "500"}, {kFieldY, "200"}},
      {{kFieldType, "O"}, {kFieldA, "600"}, {kFieldX, "3"}, {kFieldY, "100"}},
      {{kFieldType, "SH"},
       {kFieldA, "400"},
       {kFieldB, "300"},
       {kFieldC, "300"},
       {kFieldD, "400"},
       {kFieldY, "150"}},
      {{kFieldType, "Q"}, {kFieldA, "1500"}, {kFieldX, "300"}},
  };
  SchedulePage page;
  page.FortNo = "R0";
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    ScheduleRow& row = page.Row(static_cast<int>(i) + 1);
    row = test::RowOf(bar);
    for (const auto& [no, text] : shapes[i]) SetRowField(row, no, text);
  }
  for (const std::string_view extension : {".KTX", ".XML"}) {
    SCOPED_TRACE(extension);
    PageHandler pages(messages);
    ASSERT_TRUE(pages.AddPage(page, false, false));
    pages.RecalcAllPages(false);
    const std::string first = PathOf(Concat({"first", extension}));
    const std::string second = PathOf(Concat({"second", extension}));
    ASSERT_TRUE(pages.SaveToFile(first));
    OpenAndSave(first, second);
    for (int i = 1; i <= static_cast<int>(shapes.size()); ++i) {
      const ScheduleRow& computed = pages.PageAt(1).Row(i);
      SCOPED_TRACE(computed.Type.str());
      EXPECT_EQ(computed.R, "0");
      EXPECT_GT(computed.Weight, 0.0);
    }
    EXPECT_EQ(ChangedRows(first, second), "");
  }
}

}  // namespace
}  // namespace koltra
