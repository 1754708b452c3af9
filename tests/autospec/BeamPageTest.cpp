// A beam page made from a template page in memory: the head and heading row, the rows
// of the length band with their lengths, marks and counts, the band label, refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autospec/BeamPage.h"
#include "core/FreeTextFields.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/TextPadding.h"

namespace koltra {
namespace {

// A template row: its remark tells which template row a page row came from.
void PutBar(SchedulePage& page, int index, const char* dim, const char* total) {
  // Every bar row carries the placeholders A = 9999 and mark MALL. A length rule replaces them on
  // the rows it reaches. Other rows keep them, as template 1's row 3 does in the tests below.
  ScheduleRow& row = page.Row(index);
  row.Type = "B";
  row.Litt = "MALL";
  row.StlSort = "K500C-T";
  row.Dim = dim;
  row.Total = total;
  row.A = "9999";
  row.B = "250";
  // The remark "rad N" lets a test trace a page row back to template row N, because the page
  // renumbers the copied rows from 2.
  row.Remarks = "rad " + std::to_string(index);
}

// Template 1's layout: bars in 1..3, 5..6, 8..9 and the band labels in 4, 7, 10.
SchedulePage TemplateOne() {
  // ClearPage runs first so that only the fields set here hold values. The selection and page flag
  // are set to non-zero values so the tests can see FillBeamPage reset them to 0 and false.
  SchedulePage page;
  ClearPage(page);
  page.FortNo = "PGS_BALK1";
  page.HeadText1 = "Firma AB";
  page.ObjectRow1 = "STANDARDBALK";
  // "*" here and " * " in ObjectRow4 are placeholders that the band label replaces. "**" in
  // ObjectRow3 is no placeholder and is kept as it is.
  page.ObjectRow2 = "*";
  page.ObjectRow3 = "**";
  page.ObjectRow4 = " * ";
  page.Drawing = "K-50.1";
  page.ConcreteCoverFactor10 = 20;
  page.ConcreteFctk10 = 25;
  page.SelFirstRow = 2;
  page.SelLastRow = 5;
  page.PageFlag = true;
  // Row 2 gets total 2 instead of 3, so its pieces and totals can be told apart from those of rows
  // 1, 5 and 8.
  for (int row : {1, 2, 5, 8}) PutBar(page, row, "12", row == 2 ? "2" : "3");
  for (int row : {3, 6, 9}) PutBar(page, row, "10", "40");
  // The label rows hold only a remark. The band's label text is taken from it, and these rows
  // themselves are never copied to the page.
  page.Row(4).Remarks = "PGS1 LÅNG";
  page.Row(7).Remarks = "PGS1 MELLAN";
  page.Row(10).Remarks = "PGS1 KORT";
  PutBar(page, 11, "16", "1");  // in no band
  return page;
}

// Template 2's layout: bars in 1..6, 8..12, 14..18, labels in 7, 13, 19.
SchedulePage TemplateTwo() {
  SchedulePage page;
  ClearPage(page);
  page.FortNo = "PGS_BALK2";
  // Template 2 has only ObjectRow1 as a placeholder, so its band label lands there and not in
  // ObjectRow2.
  page.ObjectRow1 = "*";
  for (int row = 1; row <= 18; ++row) {
    // Rows 7 and 13 stay free for the labels of the first two bands. The short band's bars run
    // 14..18, with its label in row 19.
    if (row != 7 && row != 13) PutBar(page, row, "10", "5");
  }
  page.Row(7).Remarks = "PGS2 LÅNG";
  page.Row(13).Remarks = "PGS2 MELLAN";
  page.Row(19).Remarks = "PGS2 KORT";
  return page;
}

BeamBatch Batch(int templateNumber, int length, int beams) {
  BeamBatch batch;
  batch.TemplateNumber = templateNumber;
  batch.Length = length;
  batch.Beams = beams;
  return batch;
}

// EXPECT_TRUE lets the test go on with the default page when FillBeamPage refuses, so the later
// checks show which fields are missing.
SchedulePage Filled(const SchedulePage& templatePage, const BeamBatch& batch) {
  SchedulePage page;
  EXPECT_TRUE(FillBeamPage(templatePage, batch, page));
  return page;
}

TEST(BeamPageTest, FourBeamsOfSixMetresFromTemplateOne) {
  // Template 1 serves 6000 mm from its long band, template rows 1..3 with the label in row 4.
  const SchedulePage page = Filled(TemplateOne(), Batch(1, 6000, 4));

  // Batch sets no FortNo, so this is the number FillBeamPage writes for a BeamBatch left at its
  // defaults.
  EXPECT_EQ(page.FortNo, "000-001-020");
  EXPECT_EQ(page.HeadText1, "Firma AB");
  EXPECT_EQ(page.Drawing, "K-50.1");
  EXPECT_EQ(page.ObjectRow1, "STANDARDBALK");
  // The label is the band's remark, then " L= ", then the length. It goes into each placeholder
  // object row.
  EXPECT_EQ(page.ObjectRow2, "PGS1 LÅNG L= 6000");
  EXPECT_EQ(page.ObjectRow3, "**");
  EXPECT_EQ(page.ObjectRow4, "PGS1 LÅNG L= 6000");
  EXPECT_EQ(page.ConcreteCoverFactor10, 20);
  EXPECT_EQ(page.ConcreteFctk10, 25);
  // The template's selection rows and page flag are not carried over to the new page.
  EXPECT_EQ(page.SelFirstRow, 0);
  EXPECT_EQ(page.SelLastRow, 0);
  EXPECT_FALSE(page.PageFlag);

  const ScheduleRow& heading = page.Row(1);
  EXPECT_EQ(heading.RowKind, kKindFreeText);
  // "[4st]" carries the beam count. The heading row is free text only, so Type, Total and Remarks
  // stay empty.
  EXPECT_EQ(JoinFreeText(heading, FreeTextRowMask(), false), "[B1002] [.SV] [4st] [0kg/st] ");
  EXPECT_TRUE(heading.Type.empty());
  EXPECT_TRUE(heading.Total.empty());
  EXPECT_TRUE(heading.Remarks.empty());

  // Worked numbers: row 2 gets A = 6000 - 130 = 5870 and row 3 gets A = 6000 - 330 = 5670. Row 4
  // keeps 9999 and MALL, but its count becomes 20 + 5000/100 - 1 = 69. Totals are pieces times 4
  // beams: 12, 8 and 276.
  struct Expected {
    int row;
    const char* remarks;  // the template row it came from
    const char* a;
    const char* litt;
    const char* pieces;
    const char* total;
  } rows[] = {
      {2, "rad 1", "5870", "12-5870", "3", "12"},
      {3, "rad 2", "5670", "12-5670", "2", "8"},
      {4, "rad 3", "9999", "MALL", "69", "276"},
  };
  for (const Expected& e : rows) {
    SCOPED_TRACE(e.row);
    const ScheduleRow& row = page.Row(e.row);
    EXPECT_EQ(row.Remarks, e.remarks);
    EXPECT_EQ(row.A, e.a);
    EXPECT_EQ(row.Litt, e.litt);
    // NoGrps holds the beam count on every copied row when there is more than one beam.
    EXPECT_EQ(row.NoGrps, "4");
    EXPECT_EQ(row.NoStpGrp, e.pieces);
    EXPECT_EQ(row.Total, e.total);
    EXPECT_EQ(row.B, "250");
    EXPECT_EQ(row.StlSort, "K500C-T");
  }
  // Only the three long-band rows are copied. The other bands, the label rows and template row 11
  // leave rows 5 onward empty.
  for (int row = 5; row <= kRowsPerPage; ++row) {
    EXPECT_TRUE(page.Row(row).Remarks.empty()) << row;
    EXPECT_TRUE(page.Row(row).Type.empty()) << row;
  }
}

// Which template rows a page's rows 2.. come from, and their groups, pieces and totals.
struct CountCase {
  const char* name;
  int templateNumber;
  int length;
  int beams;
  std::vector<std::string> from;  // the remark of each copied row
  // Empty groups and pieces mean a single beam. In that case NoGrps and NoStpGrp stay empty and
  // Total holds the row's own count.
  std::vector<std::string> groups;
  std::vector<std::string> pieces;
  std::vector<std::string> totals;
  // The expected label, read from ObjectRow2 for template 1 and from ObjectRow1 for template 2.
  const char* label;
};

TEST(BeamPageTest, BandRowsAndTheirCounts) {
  // Worked: template 2 at 6000 mm gives template row 4 a count of 4 + 50 - 1 = 53, while rows 5
  // and 6 are fixed at 14 and 2. With 2 beams every total doubles. Template 1 at 3500 mm gives row
  // 6 a count of 12 + 25 - 1 = 36.
  const std::vector<CountCase> cases = {
      {"template 1, one beam: the counts stay as the template and the rule set them",
       1,
       6000,
       1,
       {"rad 1", "rad 2", "rad 3"},
       {"", "", ""},
       {"", "", ""},
       {"3", "2", "69"},
       "PGS1 LÅNG L= 6000"},
      {"template 1, 15 mm started: one more",
       1,
       6015,
       1,
       {"rad 1", "rad 2", "rad 3"},
       {"", "", ""},
       {"", "", ""},
       {"3", "2", "70"},
       "PGS1 LÅNG L= 6015"},
      {"template 1, 9 mm started: no more",
       1,
       6009,
       1,
       {"rad 1", "rad 2", "rad 3"},
       {"", "", ""},
       {"", "", ""},
       {"3", "2", "69"},
       "PGS1 LÅNG L= 6009"},
      {"template 1, 3500 is the middle band",
       1,
       3500,
       2,
       {"rad 5", "rad 6"},
       {"2", "2"},
       {"3", "36"},
       {"6", "72"},
       "PGS1 MELLAN L= 3500"},
      {"template 1, 1101 is the short band",
       1,
       1101,
       3,
       {"rad 8", "rad 9"},
       {"3", "3"},
       {"3", "12"},
       {"9", "36"},
       "PGS1 KORT L= 1101"},
      {"template 1, 9000 uses the long band",
       1,
       9000,
       1,
       {"rad 1", "rad 2", "rad 3"},
       {"", "", ""},
       {"", "", ""},
       {"3", "2", "99"},
       "PGS1 LÅNG L= 9000"},
      {"template 2, long beams: 3 + k, then 14 and 2",
       2,
       6000,
       2,
       {"rad 1", "rad 2", "rad 3", "rad 4", "rad 5", "rad 6"},
       {"2", "2", "2", "2", "2", "2"},
       {"5", "5", "5", "53", "14", "2"},
       {"10", "10", "10", "106", "28", "4"},
       "PGS2 LÅNG L= 6000"},
      {"template 2, middle band: 3 + k, then 8 and 2",
       2,
       4000,
       1,
       {"rad 8", "rad 9", "rad 10", "rad 11", "rad 12"},
       {"", "", "", "", ""},
       {"", "", "", "", ""},
       {"5", "5", "33", "8", "2"},
       "PGS2 MELLAN L= 4000"},
      {"template 2, short band",
       2,
       2000,
       5,
       {"rad 14", "rad 15", "rad 16", "rad 17", "rad 18"},
       {"5", "5", "5", "5", "5"},
       {"5", "5", "13", "8", "2"},
       {"25", "25", "65", "40", "10"},
       "PGS2 KORT L= 2000"},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds a fresh template, so no case sees another case's changes.
    const SchedulePage templatePage = c.templateNumber == 1 ? TemplateOne() : TemplateTwo();
    const SchedulePage page = Filled(templatePage, Batch(c.templateNumber, c.length, c.beams));
    for (std::size_t i = 0; i < c.from.size(); ++i) {
      const ScheduleRow& row = page.Row(static_cast<int>(i) + 2);
      SCOPED_TRACE(testing::Message() << "page row " << i + 2);
      EXPECT_EQ(row.Remarks, c.from[i]);
      EXPECT_EQ(row.NoGrps, c.groups[i]);
      EXPECT_EQ(row.NoStpGrp, c.pieces[i]);
      EXPECT_EQ(row.Total, c.totals[i]);
    }
    // The row after the last copied one must be empty. This proves no row of a neighbouring band
    // or label row was copied.
    EXPECT_TRUE(page.Row(static_cast<int>(c.from.size()) + 2).Remarks.empty());
    const std::string_view label =
        c.templateNumber == 1 ? page.ObjectRow2.view() : page.ObjectRow1.view();
    EXPECT_EQ(label, c.label);
  }
}

// In every band A = L - 130, except the long band's second row, which takes L - 330. Rows that
// hold a count keep 9999.
TEST(BeamPageTest, LengthRowsOfEachBandGetTheirPartAAndMark) {
  struct Case {
    int templateNumber;
    int length;
    std::vector<std::string> as;  // A of page rows 2..
  } cases[] = {
      {1, 4000, {"3870", "9999"}},
      {1, 2000, {"1870", "9999"}},
      {2, 7000, {"6870", "6670", "6870", "9999"}},
      {2, 5000, {"4870", "4870", "9999"}},
      {2, 1200, {"1070", "1070", "9999"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "template " << c.templateNumber << ", L = " << c.length);
    const SchedulePage templatePage = c.templateNumber == 1 ? TemplateOne() : TemplateTwo();
    const SchedulePage page = Filled(templatePage, Batch(c.templateNumber, c.length, 1));
    // Worked: template 2 at 7000 mm gives 6870, then 7000 - 330 = 6670, then 6870. Its fourth row
    // is a count row and keeps 9999.
    for (std::size_t i = 0; i < c.as.size(); ++i) {
      const ScheduleRow& row = page.Row(static_cast<int>(i) + 2);
      EXPECT_EQ(row.A, c.as[i]);
      // The mark joins the trimmed diameter, a dash and A, as in "12-5870". Rows left at 9999 keep
      // MALL.
      const std::string mark =
          c.as[i] == "9999" ? "MALL" : std::string(TrimView(row.Dim)) + "-" + c.as[i];
      EXPECT_EQ(row.Litt, mark);
    }
  }
}

TEST(BeamPageTest, NoPageForATooShortBeamOrAnUnknownTemplate) {
  SchedulePage page;
  page.FortNo = "KVAR";
  page.Row(1).Litt = "1";
  // Template 1 serves only lengths above 1100 mm, template 2 has no band for 0, and there is no
  // template 3. Each refusal must leave the output page untouched.
  for (const BeamBatch& batch : {Batch(1, 1100, 4), Batch(2, 0, 4), Batch(3, 6000, 4)}) {
    EXPECT_FALSE(FillBeamPage(TemplateOne(), batch, page)) << batch.TemplateNumber;
    EXPECT_EQ(page.FortNo, "KVAR");
    EXPECT_EQ(page.Row(1).Litt, "1");
  }
}

TEST(BeamPageTest, ABandWithoutLabelLeavesThePlaceholders) {
  SchedulePage templatePage = TemplateOne();
  // A label of spaces only counts as no label. 4000 mm picks the middle band, whose label sits in
  // row 7.
  templatePage.Row(7).Remarks = "  ";
  const SchedulePage page = Filled(templatePage, Batch(1, 4000, 4));
  EXPECT_EQ(page.ObjectRow2, "*");
  EXPECT_EQ(page.ObjectRow4, " * ");
}

TEST(BeamPageTest, ValuesAreCutToTheirFields) {
  SchedulePage templatePage = TemplateOne();
  templatePage.Row(1).Total = "300";
  // 500 beams of 300 pieces make 150000, one digit too many for Total, so only its first five
  // digits are kept.
  BeamBatch batch = Batch(1, 6000, 500);
  // This number is 21 characters long, and the page keeps only its first 15.
  batch.FortNo = "1234567890-1234567890";
  batch.Mark = std::string(70, 'M');
  const SchedulePage page = Filled(templatePage, batch);
  EXPECT_EQ(page.FortNo, "1234567890-1234");
  EXPECT_EQ(page.Row(2).NoGrps, "500");
  EXPECT_EQ(page.Row(2).NoStpGrp, "300");
  EXPECT_EQ(page.Row(2).Total, "15000");  // 150000 has no room
  // The heading keeps what fits of "[MMM…": a..R hold 61 characters.
  const std::string heading = JoinFreeText(page.Row(1), FreeTextRowMask(), false);
  // The mark follows "[" in the heading. With 70 characters it fills the field, so the closing
  // bracket and the count fields are lost.
  EXPECT_EQ(heading, "[" + std::string(60, 'M'));
}

}  // namespace
}  // namespace koltra
