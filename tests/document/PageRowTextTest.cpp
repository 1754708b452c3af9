// The words that mark difference rows are found in a row's fields 1..24 as if they
// were joined: across two fields, in any letter case, never in Konstr del or Rev.
#include "document/PageRowText.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <utility>

namespace koltra::page_rows {
namespace {

ScheduleRow RowOf(std::initializer_list<std::pair<int, std::string_view>> fields) {
  ScheduleRow row;
  for (const auto& [no, text] : fields) SetRowField(row, no, text);
  return row;
}

TEST(RowTextHasTest, FindsTheWordAsInTheJoinedFields) {
  struct Case {
    const char* name;
    ScheduleRow row;
    std::string_view word;
    bool found;
  };
  const Case cases[] = {
      {"in one field", RowOf({{kFieldNoStpGrp, "DIFF"}}), "DIFF", true},
      {"lower case", RowOf({{kFieldNoStpGrp, "diff"}}), "DIFF", true},
      {"across two fields", RowOf({{kFieldNoGrps, "xDI"}, {kFieldNoStpGrp, "FF"}}), "DIFF", true},
      {"after a false start", RowOf({{kFieldA, "DDIDIF"}, {kFieldB, "F"}}), "DIFF", true},
      {"broken by a field",
       RowOf({{kFieldNoGrps, "DI"}, {kFieldTotal, "FF"}, {kFieldNoStpGrp, "x"}}), "DIFF", false},
      {"in Konstr del only", RowOf({{kFieldRemarks, "DIFF"}}), "DIFF", false},
      {"per group", RowOf({{kFieldTotal, "/gr"}}), "/GR", true},
      {"in the radius column", RowOf({{kFieldR, "/ST"}}), "/ST", true},
      {"an empty row", ScheduleRow(), "DIFF", false},
      // A word that begins as it ends needs the joined text: "AAB" in "AAAB".
      {"overlapping start", RowOf({{kFieldA, "AA"}, {kFieldB, "AB"}}), "AAB", true},
  };
  for (const Case& c : cases) {
    JoinBuffer buffer;
    EXPECT_EQ(RowTextHas(c.row, c.word), c.found) << c.name;
    EXPECT_EQ(ContainsWord(JoinFields(c.row, buffer), c.word), c.found) << c.name;
  }
}

// The difference word is found in every joined field that holds four letters and across
// each pair of fields; a "D" that a longer text left past a field's end is no word.
TEST(IsDifferenceRowTest, FindsTheWordInEveryJoinedField) {
  for (int no = 1; no <= static_cast<int>(kJoinedFields); ++no) {
    if (RowFieldCapacity(no) >= 4) {
      ScheduleRow row;
      SetRowField(row, no, "Diff");
      EXPECT_TRUE(IsDifferenceRow(row)) << "field " << no;
    }
    if (no < static_cast<int>(kJoinedFields)) {
      ScheduleRow split;
      SetRowField(split, no, "d");
      SetRowField(split, no + 1, "iff");
      EXPECT_TRUE(IsDifferenceRow(split)) << "fields " << no << " and " << no + 1;
    }
    ScheduleRow stale;
    SetRowField(stale, no, "DD");
    SetRowField(stale, no, "");
    EXPECT_FALSE(IsDifferenceRow(stale)) << "field " << no;
  }
  ScheduleRow remarks;
  remarks.Remarks = "DIFF";
  remarks.Revision = "D";
  EXPECT_FALSE(IsDifferenceRow(remarks));
}

}  // namespace
}  // namespace koltra::page_rows
