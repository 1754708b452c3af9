// The definition sheet of an own shape: the heading lines, the code and one line per
// item, top to bottom, below the print's top margin; beside them the shape's picture
// with its letters, an arc shape with the note on x and b.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CanvasBounds.h"
#include "core/Settings.h"
#include "output/OwnTypePicture.h"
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
  // The texts left of the picture.
  std::vector<RecordedCall> texts;
  for (const RecordedCall& call : canvas.CallsOf(RecordedKind::Text))
    if (call.X1 < OwnTypePictureArea(target).Left) texts.push_back(call);
  ASSERT_EQ(texts.size(), expected.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].Text, expected[i]);
    EXPECT_LE(texts[i].Y1, target.PrintTopMargin);  // below the top margin
    if (i > 0) {
      EXPECT_LT(texts[i].Y1, texts[i - 1].Y1);  // each line under the one before
    }
  }
}

TEST(OwnTypeSheetTest, PictureShowsTheShapeWithItsLettersInsideItsArea) {
  struct Case {
    std::vector<std::string> items;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {{"A", "VL", "B", "YM", "C"}, {"a", "v", "b", "y", "c"}},
      {{"A", "X", "C"}, {"a", "x", "c", OwnTypePicture::kArcNote}},
  };
  const PrintTarget target = PrintTarget::Paper(SettingValues());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items[1]);
    OwnTypeList list;
    ASSERT_TRUE(list.Add("AD", c.items));
    RecordingCanvas canvas;
    ASSERT_TRUE(PrintOwnTypeSheet(list.Item(1), {"Egendefinierad Specialtyp"}, canvas, target));
    const test::Split split = test::SplitByBox(canvas.Calls(), OwnTypePictureArea(target));
    EXPECT_GE(test::CountOf(split.Inside, RecordedKind::Line), 4);
    for (const std::string& text : c.texts) EXPECT_TRUE(test::HasText(split.Inside, text)) << text;
    // Outside the picture only the sheet's own lines.
    EXPECT_EQ(test::CountOf(split.Outside, RecordedKind::Line), 0);
  }
}

}  // namespace
}  // namespace koltra
