// The row classifier: each rule with its precedence, difference groups, element
// pages, and the fields that classification fills in.
#include "document/RowClassifier.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"

namespace koltra {
namespace {

using Fields = std::vector<std::pair<int, std::string>>;

// A row to place on a test page: its row number, the field texts to write, and the kind stored in
// the row before classification; kindBefore is 0 where a case leaves it out.
struct PlacedRow {
  int no;
  Fields fields;
  std::int32_t kindBefore = 0;
};

// Starts from a default page, writes each placed row's fields in the order listed, then sets the
// stored kind after the fields. Rows that are not listed keep the default page's contents, so each
// case shows the classifier only the rows it names.
SchedulePage PageWith(const std::vector<PlacedRow>& rows) {
  SchedulePage page;
  for (const PlacedRow& placed : rows) {
    ScheduleRow& row = page.Row(placed.no);
    for (const auto& [field, text] : placed.fields) SetRowField(row, field, text);
    row.RowKind = placed.kindBefore;
  }
  return page;
}

// Appends second after first; since PageWith writes fields in list order, a field named in both
// lists ends up with the text from second.
Fields Join(Fields first, const Fields& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Grade and diameter, which most bar rules need; cases such as "no grade: not straight" drop one
// of them to show the rule failing.
const Fields kGradeAndDim = {{kFieldStlSort, "B500B"}, {kFieldDim, "12"}};
// A bent bar with everything a difference group's first row needs.
const Fields kBar =
    Join({{kFieldType, "B"}, {kFieldLitt, "3"}, {kFieldA, "300"}, {kFieldB, "200"}}, kGradeAndDim);
// Texts that are not measures in a and b; on their own they make a free text row, and they serve
// as an ordinary row next to a DIFF row.
const Fields kFreeText = {{kFieldA, "Borra"}, {kFieldB, "hal"}};

// Puts the type code first and then the other fields, so the code is written before the rest.
Fields Coded(const char* type, const Fields& rest = {}) {
  return Join({{kFieldType, type}}, rest);
}
// A difference row: "DIFF" in the group column, with a and b of its own. The total decides the
// kind: "/gr" or "/GR" gives per group, while "/ST" or a blank total gives per piece.
Fields DiffRow(const char* total) {
  return {{kFieldNoStpGrp, "DIFF"}, {kFieldTotal, total}, {kFieldA, "310"}, {kFieldB, "210"}};
}

// One row placed in the middle of an otherwise blank page.
TEST(ClassifyPage, SingleRowRulesInOrder) {
  // A bent code with a and b but no grade or diameter, used to show that an element kind already
  // stored wins even over bar data.
  const Fields bentB = Join(Coded("B"), {{kFieldA, "300"}, {kFieldB, "200"}});
  // The least a bent code needs to become a bent bar (grade, diameter and a). The "bent code
  // without a" and "without grade" cases remove one part, and the stored product kind is then
  // kept.
  const Fields bentBody = Join(kGradeAndDim, {{kFieldA, "300"}});
  // `before` is the kind stored in the row before classification and `expected` is the kind it
  // must have afterwards; the groups in the list follow the classifier's order of precedence.
  struct Case {
    const char* what;
    Fields fields;
    std::int32_t before;
    std::int32_t expected;
  };
  // Several cases store kKindStdProduct beforehand, to show that a matching bar rule replaces a
  // stored product kind while an unknown code keeps it. The same unknown code on a row stored as
  // empty becomes a bent bar.
  const Case cases[] = {
      // element codes stay; blank rows are empty
      {"blank row", {}, kKindEmpty, kKindEmpty},
      {"blanks only count as empty",
       {{kFieldType, "  "}, {kFieldA, " "}},
       kKindBentBar,
       kKindEmpty},
      {"element code stays, even blank", {}, kKindElementInfo, kKindElementInfo},
      {"element code stays over bar data", bentB, kKindElementRow3, kKindElementRow3},
      // remark rows
      {"construction part only", {{kFieldRemarks, "Vagg 1"}}, kKindEmpty, kKindRemark},
      {"revision only", {{kFieldRevision, "B"}}, kKindEmpty, kKindRemark},
      {"remark with R is no remark row",
       {{kFieldRemarks, "x"}, {kFieldR, "BYG"}},
       kKindEmpty,
       kKindFreeText},
      // length goods
      {"length in metres", Join(kGradeAndDim, {{kFieldLength, "12m"}}), kKindEmpty,
       kKindLengthGoods},
      {"length goods before straight bar", Join(Coded("A", kGradeAndDim), {{kFieldLength, "6M"}}),
       kKindEmpty, kKindLengthGoods},
      {"an end code spoils length goods",
       Join(kGradeAndDim, {{kFieldLength, "12m"}, {kFieldEnd1, "L"}}), kKindEmpty, kKindBentBar},
      {"R spoils length goods", Join(kGradeAndDim, {{kFieldLength, "12m"}, {kFieldR, "24"}}),
       kKindEmpty, kKindBentBar},
      // straight bars
      {"AV whatever it holds", Coded("av", {{kFieldEnd1, "L"}, {kFieldB, "100"}}), kKindStdProduct,
       kKindStraightBar},
      {"no code, grade, diameter, length", Join(kGradeAndDim, {{kFieldLength, "1200"}}), kKindEmpty,
       kKindStraightBar},
      {"A with a only", Coded("A", bentBody), kKindEmpty, kKindStraightBar},
      {"no grade: not straight",
       {{kFieldDim, "12"}, {kFieldLength, "1200"}},
       kKindEmpty,
       kKindBentBar},
      {"A with an end is bent", Coded("A", Join(bentBody, {{kFieldEnd2, "L"}})), kKindStdProduct,
       kKindBentBar},
      {"A with b is bent", Coded("A", Join(bentBody, {{kFieldB, "1"}})), kKindStdProduct,
       kKindBentBar},
      {"A with R is bent", Coded("A", Join(bentBody, {{kFieldR, "24"}})), kKindStdProduct,
       kKindBentBar},
      // bent bars, ahead of a product code
      {"main code", Coded("B", bentBody), kKindStdProduct, kKindBentBar},
      {"variant code", Coded("BA", bentBody), kKindStdProduct, kKindBentBar},
      {"V after one letter", Coded("BV", bentBody), kKindStdProduct, kKindBentBar},
      {"V after two letters", Coded("EXV", bentBody), kKindStdProduct, kKindBentBar},
      {"L after two letters", Coded("EXL", bentBody), kKindStdProduct, kKindBentBar},
      {"LG after one letter", Coded("ALG", bentBody), kKindStdProduct, kKindBentBar},
      {"user code", Coded("AB", bentBody), kKindStdProduct, kKindBentBar},
      {"user variant code", Coded("aba", bentBody), kKindStdProduct, kKindBentBar},
      {"FL needs nothing else", Coded("FL"), kKindStdProduct, kKindBentBar},
      {"unknown code", Coded("QQ", bentBody), kKindStdProduct, kKindStdProduct},
      {"bent code without a", Coded("B", kGradeAndDim), kKindStdProduct, kKindStdProduct},
      {"bent code without grade", Coded("B", {{kFieldDim, "12"}, {kFieldA, "300"}}),
       kKindStdProduct, kKindStdProduct},
      // standard products
      {"count and a, b, c without code and mark",
       {{kFieldTotal, "4"}, {kFieldA, "1"}, {kFieldB, "2"}, {kFieldC, "3"}},
       kKindEmpty,
       kKindStdProduct},
      {"a mark makes it a bar",
       {{kFieldLitt, "5"}, {kFieldTotal, "4"}, {kFieldA, "1"}, {kFieldB, "2"}, {kFieldC, "3"}},
       kKindEmpty,
       kKindBentBar},
      {"product code compared whole", Coded("XYZ"), 4100000, kKindBentBar},
      // girders, rings, other bars
      {"girder SB", Coded("SB", {{kFieldLitt, "1"}}), kKindEmpty, kKindLatticeGirder},
      {"girder sbe", Coded("sbe"), kKindEmpty, kKindLatticeGirder},
      {"girder kept", Coded("XYZ"), kKindLatticeGirder, kKindLatticeGirder},
      {"ring RIA", Coded("RIA"), kKindEmpty, kKindRingRIA},
      {"ring RIA kept", Coded("XYZ"), kKindRingRIA, kKindRingRIA},
      {"ring rim", Coded("rim"), kKindEmpty, kKindRingRIM},
      {"ring RIM kept", Coded("XYZ"), kKindRingRIM, kKindRingRIM},
      {"girder before ring", Coded("RIA"), kKindLatticeGirder, kKindLatticeGirder},
      {"unknown code", Coded("XYZ"), kKindEmpty, kKindBentBar},
      {"SB is no shape code", Join(Coded("SB"), bentBody), kKindEmpty, kKindLatticeGirder},
      // free text
      {"text in a and b", kFreeText, kKindEmpty, kKindFreeText},
      {"text with remark", Join(kFreeText, {{kFieldRemarks, "x"}}), kKindBentBar, kKindFreeText},
  };
  // Each case gets a fresh page and a fresh classifier, with its row in the middle at row 5, so
  // rows exist on both sides of it.
  for (const Case& c : cases) {
    SchedulePage page = PageWith({{5, c.fields, c.before}});
    RowClassifier classifier;
    classifier.ClassifyPage(page);
    EXPECT_EQ(page.Row(5).RowKind, c.expected) << c.what;
    // Rows 4 and 6 are blank and must stay empty: classifying one row must not change its
    // neighbours.
    EXPECT_EQ(page.Row(4).RowKind, kKindEmpty) << c.what;
    EXPECT_EQ(page.Row(6).RowKind, kKindEmpty) << c.what;
  }
}

// Classification also rewrites fields. Blank length goods get code "FL", mark "-" and count "1". A
// straight bar with only a moves a into Längd, cut to five characters ("123456" gives "12345").
// Type codes are upper-cased.
TEST(ClassifyPage, FillsInLengthGoodsAndStraightBars) {
  struct Case {
    const char* what;
    Fields fields;
    Fields after;  // fields checked after classification
  };
  const Case cases[] = {
      {"length goods get code, mark and count",
       Join(kGradeAndDim, {{kFieldLength, "12m"}, {kFieldLitt, " "}}),
       {{kFieldType, "FL"}, {kFieldLitt, "-"}, {kFieldTotal, "1"}}},
      {"length goods keep what is given",
       Join(kGradeAndDim,
            {{kFieldType, "fl"}, {kFieldLitt, "7"}, {kFieldTotal, "20"}, {kFieldLength, "6M"}}),
       {{kFieldType, "FL"}, {kFieldLitt, "7"}, {kFieldTotal, "20"}}},
      {"straight bar: a moves into Längd",
       Join(Coded("A", kGradeAndDim), {{kFieldA, "123456"}}),
       {{kFieldLength, "12345"}, {kFieldA, ""}, {kFieldType, "A"}, {kFieldLitt, ""}}},
      {"straight bar with Längd keeps a",
       Join(kGradeAndDim, {{kFieldLength, "1200"}, {kFieldA, "300"}}),
       {{kFieldLength, "1200"}, {kFieldA, "300"}, {kFieldType, ""}}},
      {"AV keeps a",
       Coded("AV", Join(kGradeAndDim, {{kFieldA, "300"}})),
       {{kFieldLength, ""}, {kFieldA, "300"}}},
      {"code upper-cased",
       Coded("bv", Join(kGradeAndDim, {{kFieldA, "300"}})),
       {{kFieldType, "BV"}}},
      {"bent bar keeps a",
       Coded("B", Join(kGradeAndDim, {{kFieldA, "300"}})),
       {{kFieldLength, ""}, {kFieldA, "300"}}},
  };
  // Only the fields listed in `after` are compared; all others are left unchecked.
  for (const Case& c : cases) {
    SchedulePage page = PageWith({{5, c.fields}});
    RowClassifier classifier;
    classifier.ClassifyPage(page);
    // Fields are compared as text through RowFieldText, and the field name is added to the failure
    // message so a miss points to the column.
    for (const auto& [field, text] : c.after) {
      EXPECT_EQ(RowFieldText(page.Row(5), field), text)
          << c.what << ", field " << RowFieldName(field);
    }
  }
}

// A DIFF row ties the marked bent bar above it to the row below it. DIFF on row 1 or row 20 lacks
// one of those neighbours and forms no group. Row 1 stored as an element heading turns rows 2 and
// 3 and the bar rows into element kinds, while free text and blank rows keep their own kinds.
TEST(ClassifyPage, DifferenceGroupsAndElementPages) {
  using Kinds = std::vector<std::pair<int, std::int32_t>>;  // row number, expected kind
  // Each case lists rows to place and the expected kinds as pairs of row number and kind; rows
  // that are not listed are not checked.
  struct Case {
    const char* what;
    std::vector<PlacedRow> rows;
    Kinds expected;
  };
  // "first row needs a mark" shows that a bar without a mark above DIFF keeps its stored product
  // kind, even though the DIFF row itself still becomes per group.
  const Case cases[] = {
      {"per group",
       {{4, kBar}, {5, DiffRow("/gr")}, {6, {{kFieldA, "320"}}}, {7, kBar}},
       {{4, kKindDiffFirst}, {5, kKindDiffPerGroup}, {6, kKindDiffLast}, {7, kKindBentBar}}},
      {"per piece, lower-case diff",
       {{4, kBar}, {5, Join({{kFieldNoStpGrp, " diff"}}, {{kFieldTotal, "/ST"}})}, {6, kFreeText}},
       {{4, kKindDiffFirst}, {5, kKindDiffPerPiece}, {6, kKindDiffLast}}},
      {"no total is per piece", {{4, kBar}, {5, DiffRow("")}}, {{5, kKindDiffPerPiece}}},
      {"first row needs a mark; no bent bar beside DIFF",
       {{4, Join(Coded("B", kGradeAndDim), {{kFieldA, "300"}}), kKindStdProduct},
        {5, DiffRow("/GR")}},
       {{4, kKindStdProduct}, {5, kKindDiffPerGroup}}},
      {"length goods above DIFF",
       {{4, Join(Coded("FL", kGradeAndDim), {{kFieldLitt, "3"}, {kFieldLength, "6m"}})},
        {5, DiffRow("/GR")}},
       {{4, kKindLengthGoods}, {5, kKindDiffPerGroup}}},
      {"blank and remark rows below DIFF",
       {{4, kBar}, {5, DiffRow("/GR")}, {6, {{kFieldRemarks, "x"}}}},
       {{6, kKindRemark}}},
      {"blank row below DIFF", {{4, kBar}, {5, DiffRow("/GR")}}, {{6, kKindEmpty}}},
      {"DIFF on row 2",
       {{1, kBar}, {2, DiffRow("/GR")}, {3, kBar}},
       {{1, kKindDiffFirst}, {2, kKindDiffPerGroup}, {3, kKindDiffLast}}},
      {"DIFF on row 19",
       {{18, kBar}, {19, DiffRow("/GR")}, {20, kBar}},
       {{18, kKindDiffFirst}, {19, kKindDiffPerGroup}, {20, kKindDiffLast}}},
      {"DIFF on row 1 is not",
       {{1, Join(kBar, {{kFieldNoStpGrp, "DIFF"}})}, {2, kFreeText}},
       {{1, kKindBentBar}, {2, kKindFreeText}}},
      {"DIFF on row 20 is not",
       {{19, kBar}, {20, DiffRow("/GR")}},
       {{19, kKindBentBar}, {20, kKindBentBar}}},
      {"element page",
       {{1, {{kFieldRemarks, "Element E1"}}, kKindElementHeading},
        {2, kFreeText},
        {3, {{kFieldA, "1"}}},
        {4, kBar},
        {5, DiffRow("/GR")},
        {6, kFreeText},
        {8, Join(kGradeAndDim, {{kFieldLength, "6m"}})}},
       {{1, kKindElementHeading},
        {2, kKindElementRow2},
        {3, kKindElementRow3},
        {4, kKindElementInfo},
        {5, kKindElementInfo},
        {6, kKindFreeText},
        {7, kKindEmpty},
        {8, kKindElementInfo}}},
      {"blank rows 2 and 3 of an element page",
       {{1, {}, kKindElementInfo}},
       {{1, kKindElementInfo}, {2, kKindEmpty}, {3, kKindEmpty}}},
      {"element code below row 1 makes no element page",
       {{1, kBar}, {2, {}, kKindElementInfo}, {3, kFreeText}},
       {{1, kKindBentBar}, {2, kKindElementInfo}, {3, kKindFreeText}}},
  };
  // A fresh classifier for each case; only the row numbers in `expected` are compared.
  for (const Case& c : cases) {
    SchedulePage page = PageWith(c.rows);
    RowClassifier classifier;
    classifier.ClassifyPage(page);
    for (const auto& [rowNo, kind] : c.expected)
      EXPECT_EQ(page.Row(rowNo).RowKind, kind) << c.what << ", row " << rowNo;
  }
}

// The page model classifies after loading and again after every edit: a second run
// must find the same kinds, and one classifier serves page after page.
TEST(ClassifyPage, RepeatableAndWithoutStateBetweenPages) {
  // Classified first so that its element heading could leave state behind; the bar page that
  // follows must come out as if classified alone.
  const SchedulePage elementPage =
      PageWith({{1, {{kFieldRemarks, "E1"}}, kKindElementHeading}, {4, kBar}});
  // Length goods, a straight bar, a difference group, free text and a remark from a revision only,
  // with blank rows between them.
  const SchedulePage barPage = PageWith({{1, {{kFieldLength, "12m"}}},
                                         {2, Join(Coded("A", kGradeAndDim), {{kFieldA, "900"}})},
                                         {4, kBar},
                                         {5, DiffRow("/GR")},
                                         {6, kFreeText},
                                         {9, {{kFieldRevision, "A"}}}});
  // One classifier is reused across both pages and across the repeated run.
  RowClassifier classifier;
  SchedulePage page = elementPage;
  classifier.ClassifyPage(page);
  // Row 4 is an element row here; on the bar page the same bar must become a difference group's
  // first row instead.
  ASSERT_EQ(page.Row(4).RowKind, kKindElementInfo);

  // Assignment replaces the whole page, including the kinds stored by the first run.
  page = barPage;
  classifier.ClassifyPage(page);
  // Expected kinds for rows 1 to 9 in order; rows 3, 7 and 8 were never filled and stay empty.
  const std::vector<std::int32_t> expected = {kKindLengthGoods, kKindStraightBar,  kKindEmpty,
                                              kKindDiffFirst,   kKindDiffPerGroup, kKindDiffLast,
                                              kKindEmpty,       kKindEmpty,        kKindRemark};
  for (int rowNo = 1; rowNo <= 9; ++rowNo)
    EXPECT_EQ(page.Row(rowNo).RowKind, expected[rowNo - 1]) << rowNo;

  // A copy of the classified page is classified again; no kind and no field text may change.
  SchedulePage again = page;
  classifier.ClassifyPage(again);
  // Every row and every field are compared. For example, row 2's a, already moved into Längd, must
  // not be moved or altered again.
  for (int rowNo = 1; rowNo <= kRowsPerPage; ++rowNo) {
    EXPECT_EQ(again.Row(rowNo).RowKind, page.Row(rowNo).RowKind) << rowNo;
    for (int field = 1; field <= kRowFieldCount; ++field) {
      EXPECT_EQ(RowFieldText(again.Row(rowNo), field), RowFieldText(page.Row(rowNo), field))
          << rowNo << "/" << field;
    }
  }
}

}  // namespace
}  // namespace koltra
