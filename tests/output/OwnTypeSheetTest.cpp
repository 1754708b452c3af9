// The definition sheet of an own shape: the heading lines, the code and one line per
// item, top to bottom, below the print's top margin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Settings.h"
#include "output/OwnTypeSheet.h"
#include "output/PrintTarget.h"
#include "output/RecordingCanvas.h"
#include "shapes/OwnTypeBuilder.h"
#include "shapes/OwnTypeList.h"

namespace koltra {
namespace {

TEST(OwnTypeSheetTest, HeadingCodeAndItemsRunDownTheSheet) {
  OwnTypeList list;
  ASSERT_TRUE(list.Add("AC", {"A", "VL", "B"}));
  const std::vector<std::string> heading = {"Egendefinierad Specialtyp", "Objekt:   Hus B",
                                            "Ansvarig: KL", "Datum:    2026-12-13"};
  RecordingCanvas canvas;
  const PrintTarget target = PrintTarget::Paper(SettingValues());
  ASSERT_TRUE(PrintOwnTypeSheet(list.Item(1), heading, canvas, target));

  std::vector<std::string> expected = heading;
  expected.push_back("Typ AC");
  for (const std::string& line : OwnTypeBuilder::LinesOf(list.Item(1))) expected.push_back(line);
  const std::vector<RecordedCall> texts = canvas.CallsOf(RecordedKind::Text);
  ASSERT_EQ(texts.size(), expected.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].Text, expected[i]);
    EXPECT_LE(texts[i].Y1, target.PrintTopMargin);  // below the top margin
    if (i > 0) {
      EXPECT_LT(texts[i].Y1, texts[i - 1].Y1);  // each line under the one before
    }
  }
}

}  // namespace
}  // namespace koltra
