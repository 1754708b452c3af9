// The product list: which rows become entries, their names and counts, merging of
// equal names, the order by name and the entry limit.
#include "output/ProductList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "SummaryTestRows.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "shapes/Rings.h"

namespace koltra {
namespace {

using testing_rows::Bar;
using testing_rows::ClassifiedPage;
using testing_rows::MakeRow;
using testing_rows::Product;

// Walks the list with First and then Next until one returns false, and copies each record out. An
// empty list gives an empty vector.
std::vector<ProductRecord> Entries(ProductList& list) {
  std::vector<ProductRecord> entries;
  ProductRecord rec;
  for (bool more = list.First(rec); more; more = list.Next(rec)) entries.push_back(rec);
  return entries;
}

// This row is listed under the name "SB 3000 8150200-10 (5)": type, then length 3000, then
// dimension 8, Y 150 and X 200 joined together, then "-" and B 10, then the litt in brackets.
ScheduleRow SparSupportRow(std::string_view litt) {
  return MakeRow({{kFieldType, "SB"},
                  {kFieldLitt, litt},
                  {kFieldTotal, "6"},
                  {kFieldDim, "8"},
                  {kFieldLength, "3000"},
                  {kFieldB, "10"},
                  {kFieldX, "200"},
                  {kFieldY, "150"}},
                 1.25);
}

// The plain bar row makes no entry. The product's fields are joined and upper-cased, and the
// leading space of " 20" is kept, which gives "BD 20KLOTS".
TEST(ProdListTest, NamesCountsAndWeightsOfProductAndSparSupportRows) {
  SchedulePage page = ClassifiedPage({Product("bd", " 20", "klots", "12", 0.035),
                                      SparSupportRow("5"), Bar("B", "K500C-T", "12", "4", 1.0)});
  ASSERT_EQ(page.Row(1).RowKind, kKindStdProduct);
  ASSERT_EQ(page.Row(2).RowKind, kKindLatticeGirder);

  ProductList list;
  list.AddPage(page);
  std::vector<ProductRecord> entries = Entries(list);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Name, "BD 20KLOTS");
  EXPECT_EQ(entries[0].Count, 12);
  EXPECT_FLOAT_EQ(entries[0].UnitWeight, 0.035f);
  EXPECT_EQ(entries[1].Name, "SB 3000 8150200-10 (5)");
  EXPECT_EQ(entries[1].Count, 6);
  EXPECT_FLOAT_EQ(entries[1].UnitWeight, 1.25f);
}

// "5a" and "5A" merge into one entry that keeps the first spelling, with 6 + 6 = 12 pieces. The
// product adds 3 + 2 = 5 pieces and keeps 0.035 rather than the later 0.04.
TEST(ProdListTest, EqualNamesMergeIgnoringCaseKeepingTheFirstUnitWeight) {
  ProductList list;
  list.AddPage(ClassifiedPage({SparSupportRow("5a"), Product("BD", "20", "KLOTS", "3", 0.035)}));
  list.AddPage(ClassifiedPage({SparSupportRow("5A"), Product("bd", "20", "klots", "2", 0.04)}));
  std::vector<ProductRecord> entries = Entries(list);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Name, "BD20KLOTS");
  EXPECT_EQ(entries[0].Count, 5);
  EXPECT_FLOAT_EQ(entries[0].UnitWeight, 0.035f);
  EXPECT_EQ(entries[1].Name, "SB 3000 8150200-10 (5a)");
  EXPECT_EQ(entries[1].Count, 12);
}

// Upper-casing turns the byte 0xE4 into 0xC4. Because names compare byte by byte, that byte is
// above every ASCII letter, so the name sorts after "PS25X".
TEST(ProdListTest, EntriesSortByNameBytewise) {
  ProductList list;
  list.AddPage(
      ClassifiedPage({Product("\xE4nd", "1", "x", "1", 1.0), Product("PS", "25", "x", "1", 1.0),
                      Product("DH", "20", "x", "1", 1.0), Product("BD", "20", "x", "1", 1.0)}));
  std::vector<std::string> names;
  for (const ProductRecord& rec : Entries(list)) names.push_back(rec.Name);
  const std::vector<std::string> expected = {"BD20X", "DH20X", "PS25X", "\xC4ND1X"};
  EXPECT_EQ(names, expected);
}

// Names that come in between those held move them on; a later row of the same name,
// in any case, still adds to its own entry.
TEST(ProdListTest, EntriesAddUpWhereverLaterNamesPutThem) {
  // Nine pages of 2 pieces each. Every name but "AA" comes twice in different case, giving 4 each.
  // "AA" arrives last and is inserted first, which shifts every held entry, and the later
  // duplicates must still find their moved entries.
  ProductList list;
  for (const char* name : {"PS", "DH", "\xE4nd", "BD", "ps", "Bd", "dh", "\xC4ND", "AA"})
    list.AddPage(ClassifiedPage({Product(name, "1", "x", "2", 1.0)}));
  std::vector<std::string> names;
  std::vector<int> counts;
  for (const ProductRecord& rec : Entries(list)) {
    names.push_back(rec.Name);
    counts.push_back(rec.Count);
  }
  const std::vector<std::string> expected = {"AA1X", "BD1X", "DH1X", "PS1X", "\xC4ND1X"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(counts, (std::vector<int>{2, 4, 4, 4, 4}));
}

// A ring is named by whatever RingArticle gives for its row. Its count is the row total, 4, and
// its unit weight is the row weight, 2.5.
TEST(ProdListTest, RingsAreNamedByTheirArticle) {
  ScheduleRow ring = MakeRow({{kFieldType, "RIA"},
                              {kFieldLitt, "7"},
                              {kFieldStlSort, "K500C-T"},
                              {kFieldTotal, "4"},
                              {kFieldDim, "10"},
                              {kFieldA, "600"}},
                             2.5);
  SchedulePage page = ClassifiedPage({ring});
  ASSERT_EQ(page.Row(1).RowKind, kKindRingRIA);
  ProductList list;
  list.AddPage(page);
  const std::string article = RingArticle(page.Row(1));
  std::vector<ProductRecord> entries = Entries(list);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Name, article);
  EXPECT_EQ(entries[0].Count, 4);
  EXPECT_FLOAT_EQ(entries[0].UnitWeight, 2.5f);
}

// The three-letter code BAL lists one coupler for F and one for G, and each takes the row total of
// 3. The two-letter BA row lists none. The coupler's unit weight, 0.21, is its own and not the
// bar's 2.0.
TEST(ProdListTest, CouplersNamedInFAndGOfThreeLetterCodesAreListed) {
  ScheduleRow row = Bar("BAL", "K500C-T", "16", "3", 2.0);
  row.F = "R11";
  row.G = "R11+";
  ProductList list;
  list.AddPage(ClassifiedPage({row, Bar("BA", "K500C-T", "16", "5", 2.0)}));
  std::vector<ProductRecord> entries = Entries(list);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Name, "EL-12-16-R11");
  EXPECT_EQ(entries[0].Count, 3);
  EXPECT_FLOAT_EQ(entries[0].UnitWeight, 0.21f);
  EXPECT_EQ(entries[1].Name, "EL-16-20-R11");
  EXPECT_EQ(entries[1].Count, 3);
}

// The fields A, B and C are joined into "[mat1][K1][7][2.5]" and upper-cased. The count, 7, is the
// number in the third bracket pair. The three product rows after the heading are left out.
TEST(ProdListTest, ElementHeadingIsListedWithItsBracketCountAndInfoRowsAreNot) {
  ScheduleRow heading =
      MakeRow({{kFieldA, "[mat1]"}, {kFieldB, "[K1][7"}, {kFieldC, "][2.5]"}}, 3.0);
  heading.RowKind = kKindElementHeading;
  ScheduleRow info = Product("BD", "20", "KLOTS", "3", 0.035);
  ProductList list;
  list.AddPage(ClassifiedPage({heading, info, info, info}));
  std::vector<ProductRecord> entries = Entries(list);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Name, "[MAT1][K1][7][2.5]");
  EXPECT_EQ(entries[0].Count, 7);
}

// A standard-product row with only a total and a remark has no name, so it is skipped. Both First
// and Next then report an empty list.
TEST(ProdListTest, ProductsWithoutANameAreLeftOut) {
  ScheduleRow unnamed = MakeRow({{kFieldTotal, "3"}, {kFieldRemarks, "Pall"}}, 1.0);
  unnamed.RowKind = kKindStdProduct;
  SchedulePage page = ClassifiedPage({unnamed});
  ASSERT_EQ(page.Row(1).RowKind, kKindStdProduct);
  ProductList list;
  list.AddPage(page);
  ProductRecord rec;
  EXPECT_FALSE(list.First(rec));
  EXPECT_FALSE(list.Next(rec));
}

// The pages offer names P001 onwards until at least 400 rows are filled. Entries beyond
// kMaxEntries are dropped, so the last one kept is P400XY. Item is 1-based.
TEST(ProdListTest, KeepsAtMostFourHundredEntries) {
  ProductList list;
  int number = 1;
  for (int page = 0; page < 21; ++page) {
    std::vector<ScheduleRow> rows;
    for (int row = 0; row < kRowsPerPage; ++row, ++number) {
      char name[16];
      // Padding to three digits makes byte order match number order, so entry 7 is P007. It
      // started with 1 piece and gains 4, for 5.
      std::snprintf(name, sizeof name, "P%03d", number);
      rows.push_back(Product(name, "X", "Y", "1", 1.0));
    }
    list.AddPage(ClassifiedPage(rows));
  }
  ASSERT_EQ(list.Count(), ProductList::kMaxEntries);
  EXPECT_EQ(list.Item(list.Count()).Name, "P400XY");
  // A known name still adds up.
  list.AddPage(ClassifiedPage({Product("P007", "X", "Y", "4", 1.0)}));
  EXPECT_EQ(list.Item(7).Count, 5);
}

}  // namespace
}  // namespace koltra
