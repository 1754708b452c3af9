// The two beam templates: which band serves a beam length, the counts that grow with
// the length, and the description lines the window shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autospec/BeamTemplates.h"

namespace koltra {
namespace {

// When the number is unknown this falls back to the first template so the caller still gets a
// reference. EXPECT_NE has already marked the test failed.
const BeamTemplate& Template(int number) {
  const BeamTemplate* found = FindBeamTemplate(number);
  EXPECT_NE(found, nullptr);
  return found != nullptr ? *found : BeamTemplates()[0];
}

TEST(BeamTemplatesTest, TheTwoTemplatesAreFoundByNumberOnly) {
  EXPECT_EQ(Template(1).Name, "PGS_BALK1");
  EXPECT_EQ(Template(2).Name, "PGS_BALK2");
  // Only 1 and 2 are found. Zero, 3 and negative numbers give null.
  for (int number : {0, 3, -1}) EXPECT_EQ(FindBeamTemplate(number), nullptr) << number;
}

struct BandCase {
  int templateNumber;
  int length;
  int firstRow;  // 0: no band
  int lastRow;
  int labelRow;
};

TEST(BeamTemplatesTest, TheLengthChoosesTheBand) {
  // Template 1 has no band up to 1100 mm, the short band from 1101, the middle band from 3500 and
  // the long band from 5500. The long band has no upper end, so 9000 and 100000 mm still fall in
  // it even though the description line ends at 7500.
  const std::vector<BandCase> cases = {
      {1, 1100, 0, 0, 0},   {1, 1101, 8, 9, 10},   {1, 3499, 8, 9, 10},  {1, 3500, 5, 6, 7},
      {1, 5499, 5, 6, 7},   {1, 5500, 1, 3, 4},    {1, 7500, 1, 3, 4},   {1, 9000, 1, 3, 4},
      {2, 0, 0, 0, 0},      {2, 1101, 14, 18, 19}, {2, 3500, 8, 12, 13}, {2, 6000, 1, 6, 7},
      {2, 100000, 1, 6, 7},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "template " << c.templateNumber << ", L = " << c.length);
    const LengthBand* band = BandOf(Template(c.templateNumber), c.length);
    if (c.firstRow == 0) {
      EXPECT_EQ(band, nullptr);
      continue;
    }
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->FirstRow, c.firstRow);
    EXPECT_EQ(band->LastRow, c.lastRow);
    EXPECT_EQ(band->LabelRow, c.labelRow);
  }
}

TEST(BeamTemplatesTest, CountsGrowByTheHundredsStartedBeyondOneMetre) {
  struct Case {
    int base;
    int length;
    int count;
  } cases[] = {
      {20, 6000, 69},  // 19 + 50
      {20, 6015, 70},  // 15 mm started: one more
      {20, 6009, 69},  // 9 mm do not count
      {20, 6010, 70},  // from 10 mm on they do
      {12, 3500, 36}, {4, 1101, 4}, {4, 1110, 5}, {4, 5500, 48},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountForLength(c.base, c.length), c.count) << c.base << ", L = " << c.length;
  }
}

TEST(BeamTemplatesTest, DescriptionLinesShowTheRangeOnceABand) {
  struct Case {
    int templateNumber;
    int row;
    const char* line;
  } cases[] = {
      {1, 1, "(5500 <= L <= 7500) delmått a = L - 130"},
      {1, 2, "(-\"-              ) delmått a = L - 330"},
      {1, 3, "(-\"-              ) antal = 20 + (((L-1000) div 100) - 1) (+1 om L Mod 100 > 10)"},
      {1, 4, ""},
      {1, 5, "(3500 <= L < 5500) delmått a = L - 130"},
      {1, 8, "(L < 3500) delmått a = L - 130"},
      {1, 9, "(-\"-     ) antal = antal = 12 + (((L-1000) div 100) - 1) (+1 om L Mod 100 > 10)"},
      {1, 10, ""},
      {1, 20, ""},
      {2, 5, "(-\"-              ) antal = 14"},
      {2, 7, ""},
      {2, 11, "(-\"-             ) antal = 8"},
      {2, 14, "(L < 3500) delmått a = L - 130"},
      {2, 18, "(-\"-     ) antal = 2"},
      {2, 19, ""},
  };
  // The length range is written only on a band's first row. Later rows show the ditto mark padded
  // to the same width. Label rows and rows outside every band give empty lines.
  for (const Case& c : cases) {
    EXPECT_EQ(DescriptionLine(Template(c.templateNumber), c.row), c.line)
        << "template " << c.templateNumber << ", row " << c.row;
  }
}

TEST(BeamTemplatesTest, InfoNamesTheTemplatePageAndLinesUpTwentyRows) {
  // The first line names the template page. After it come 20 lines "Rad NN: ", with the row number
  // right-aligned in two places, each followed by that row's description line, which may be empty.
  const std::vector<std::string> lines = TemplateInfoLines(Template(2));
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0], "Malldokument: Förteckningsnr: PGS_BALK2");
  EXPECT_EQ(lines[1], "Rad  1: (5500 <= L <= 7500) delmått a = L - 130");
  EXPECT_EQ(lines[7], "Rad  7: ");
  EXPECT_EQ(lines[9], "Rad  9: (-\"-             ) delmått a = L - 130");
  EXPECT_EQ(lines[10],
            "Rad 10: (-\"-             ) antal = 4 + (((L-1000) div 100) - 1) "
            "(+1 om L Mod 100 > 10)");
  EXPECT_EQ(lines[20], "Rad 20: ");
}

}  // namespace
}  // namespace koltra
