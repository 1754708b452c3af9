// Bar tags: the label layouts that can be printed, where each label lies on the sheet,
// what a tag shows, the sheets of a run, and the QR code drawn as rectangles exactly
// over its dark modules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ComputedDemo.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "output/BarcodeMatrix.h"
#include "output/ExportRows.h"
#include "output/RecordingCanvas.h"
#include "output/TagSheet.h"
#include "shapes/OwnTypeList.h"

namespace koltra {
namespace {

TEST(TagLayout, OnlyLayoutsThatFitTheSheetAndHoldATag) {
  const std::vector<std::pair<TagLabelLayout, bool>> cases = {
      {{70, 37, 3, 8}, true},    // the usual sheet: 210 × 296 mm
      {{105, 297, 2, 1}, true},  // exactly the sheet
      {{70, 37, 3, 9}, false},   // one row too many
      {{71, 37, 3, 8}, false},   // too wide
      {{49, 37, 4, 8}, false},   // too small for a tag
      {{70, 24, 3, 8}, false},  {{70, 37, 0, 8}, false}, {{70, 37, 3, -1}, false},
  };
  for (const auto& [layout, usable] : cases) {
    EXPECT_EQ(TagLayoutProblem(layout).empty(), usable)
        << layout.WidthMm << "x" << layout.HeightMm << " " << layout.Columns << "x" << layout.Rows;
  }
}

TEST(TagLayout, LabelsStandEdgeToEdgeCentredOnTheSheet) {
  const TagLabelLayout usual{70, 37, 3, 8};
  EXPECT_EQ(TagsPerSheet(usual), 24);
  // 296 of 297 mm are used: half a millimetre above the first row.
  EXPECT_EQ(TagBoxAt(usual, 0), (TagBox{0, -5, 700, 370}));
  EXPECT_EQ(TagBoxAt(usual, 4), (TagBox{700, -375, 700, 370}));
  EXPECT_EQ(TagBoxAt(usual, 23), (TagBox{1400, -2595, 700, 370}));
  const TagLabelLayout wide{100, 50, 2, 5};
  EXPECT_EQ(TagBoxAt(wide, 0), (TagBox{50, -235, 1000, 500}));
  EXPECT_EQ(TagBoxAt(wide, 3), (TagBox{1050, -735, 1000, 500}));
}

TEST(BarcodeMatrix, DrawsEachRunOfDarkModulesInsideTheSquare) {
  BarcodeMatrix matrix;
  ASSERT_TRUE(matrix.EncodeQr("BF2D@Hj1@r@i@p1@l6000@n1@e1@d12@gB500B@s0@Gl6000@w0@C81@"));
  ASSERT_EQ(matrix.Rows(), matrix.Columns());  // a QR code is square
  int runs = 0;
  for (int r = 0; r < matrix.Rows(); ++r)
    for (int c = 0; c < matrix.Columns(); ++c)
      if (matrix.IsDark(r, c) && (c == 0 || !matrix.IsDark(r, c - 1))) ++runs;
  // The three finder patterns have dark corners.
  EXPECT_TRUE(matrix.IsDark(0, 0));
  EXPECT_TRUE(matrix.IsDark(0, matrix.Columns() - 1));
  EXPECT_TRUE(matrix.IsDark(matrix.Rows() - 1, 0));
  EXPECT_FALSE(matrix.IsDark(matrix.Rows() - 1, matrix.Columns() - 1));

  RecordingCanvas canvas;
  const int side = 300;
  matrix.Draw(canvas, 1000, -200, side);
  const std::vector<RecordedCall> rectangles = canvas.CallsOf(RecordedKind::Rectangle);
  EXPECT_EQ(static_cast<int>(rectangles.size()), runs);
  const double module = static_cast<double>(side) / (matrix.Columns() + 8);
  long long area = 0;
  for (const RecordedCall& call : rectangles) {
    EXPECT_EQ(call.Brush.Style, CanvasBrushStyle::Solid);
    EXPECT_EQ(call.Pen.Style, CanvasPenStyle::Clear);
    // The quiet zone of four modules stays light.
    EXPECT_GE(call.X1, 1000 + 4 * module - 1);
    EXPECT_LE(call.X2, 1000 + side - 4 * module + 1);
    EXPECT_LE(call.Y1, -200 - 4 * module + 1);
    EXPECT_GE(call.Y2, -200 - side + 4 * module - 1);
    area += static_cast<long long>(call.X2 - call.X1) * (call.Y1 - call.Y2);
  }
  int dark = 0;
  for (int r = 0; r < matrix.Rows(); ++r)
    for (int c = 0; c < matrix.Columns(); ++c) dark += matrix.IsDark(r, c) ? 1 : 0;
  EXPECT_NEAR(static_cast<double>(area), dark * module * module, dark * module * 0.6);
}

TEST(BarcodeMatrix, TooMuchTextIsRefusedWithAReason) {
  BarcodeMatrix matrix;
  std::string error;
  EXPECT_FALSE(matrix.EncodeQr(std::string(8000, 'x'), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(matrix.IsEmpty());
}

std::string TextsOf(const RecordingCanvas& canvas) {
  std::string texts;
  for (const RecordedCall& call : canvas.CallsOf(RecordedKind::Text)) texts += call.Text + "\n";
  return texts;
}

class TagDemo : public test::ComputedDemo {
 protected:
  void SetUp() override {
    ComputedDemo::SetUp();
    rows = CollectBarRows(pages, {1, 2, 3});
  }
  ExportRows rows;
};

TEST_F(TagDemo, ATagShowsTheBarItIsFor) {
  // 20d, the last bar of a group difference: its grade comes from the first bar.
  const ExportRow* last = nullptr;
  for (const ExportRow& row : rows.Rows)
    if (row.Row.Litt.str() == "20d") last = &row;
  ASSERT_NE(last, nullptr);
  RecordingCanvas canvas(kTagPaperWidth, kTagPaperHeight);
  const TagBox box{0, -5, 700, 370};
  ASSERT_TRUE(DrawTag(*last, box, canvas));
  // The project line is cut where the QR code begins.
  for (const char* text : {"24117  KV. STENHUGGAREN", "Förteckning K2", "Littera 20d",
                           "K500C-T  Ø12  5 st", "L 2340 mm  10,4 kg"}) {
    EXPECT_NE(canvas.FindText(text), nullptr) << text << "\n" << TextsOf(canvas);
  }
  // Everything stays on its label, the texts left of the QR code.
  int codeLeft = box.Left + box.Width;
  for (const RecordedCall& call : canvas.CallsOf(RecordedKind::Rectangle))
    codeLeft = std::min(codeLeft, call.X1);
  for (const RecordedCall& call : canvas.Calls()) {
    if (call.Kind == RecordedKind::Text) {
      CanvasFont font = call.Font;
      canvas.SetFont(font);
      EXPECT_LE(call.X1 + canvas.TextWidth(call.Text), codeLeft) << call.Text;
      EXPECT_LE(call.Y1, box.Top);
      EXPECT_GE(call.Y1 - call.Font.Height, box.Top - box.Height);
      continue;
    }
    EXPECT_GE(std::min(call.X1, call.X2), box.Left);
    EXPECT_LE(std::max(call.X1, call.X2), box.Left + box.Width);
    EXPECT_LE(std::max(call.Y1, call.Y2), box.Top);
    EXPECT_GE(std::min(call.Y1, call.Y2), box.Top - box.Height);
  }
  EXPECT_FALSE(canvas.CallsOf(RecordedKind::Line).empty());  // the bar's drawing
  EXPECT_EQ(TagBarcodeText(*last) + "\r\n", last->Record);
}

// A tag per bar as made: the bars between the ends of a difference group too, each with
// its mark, count, cut length and weight; every one as the grid shows its row, also when
// the minimum-dimension option is on.
TEST_F(TagDemo, TagsShowTheBarsAsTheGridShowsThem) {
  pages.MinimumLengthCheck = true;
  const ExportRows shown = CollectBarRows(pages, {1, 2});
  const std::vector<std::pair<std::string, std::vector<const char*>>> cases = {
      // U 11 of K1: 2240 mm and 1,382 kg a bar on the page, 25 bars.
      {"11", {"Littera 11", "K500C-T  Ø10  25 st", "L 2240 mm  34,6 kg"}},
      // The second group of 20a (2940 mm) .. 20d (2340 mm): 200 mm shorter, 5 bars.
      {"20a-1", {"Littera 20a-1", "K500C-T  Ø12  5 st", "L 2740 mm  12,2 kg"}},
      {"23a-4", {"Littera 23a-4", "K500C-T  Ø16  1 st", "L 2570 mm  4,1 kg"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    // Named, not bound: a lambda may not capture a structured binding under clang 14.
    const std::string& mark = c.first;
    const std::vector<const char*>& texts = c.second;
    const auto bar = std::find_if(shown.Rows.begin(), shown.Rows.end(),
                                  [&](const ExportRow& row) { return row.Mark == mark; });
    ASSERT_NE(bar, shown.Rows.end()) << mark;
    RecordingCanvas canvas(kTagPaperWidth, kTagPaperHeight);
    ASSERT_TRUE(DrawTag(*bar, {0, -5, 700, 370}, canvas));
    for (const char* text : texts)
      EXPECT_NE(canvas.FindText(text), nullptr) << text << "\n" << TextsOf(canvas);
  }
}

TEST_F(TagDemo, ARunFillsSheetAfterSheet) {
  ASSERT_EQ(rows.Rows.size(), 27u);
  const std::vector<std::pair<TagLabelLayout, int>> cases = {
      {{70, 37, 3, 8}, 1},   // 24 + 3
      {{100, 50, 2, 5}, 2},  // 10 + 10 + 7
      {{210, 297, 1, 1}, 26},
  };
  for (const auto& [layout, newPages] : cases) {
    SCOPED_TRACE(::testing::Message() << layout.WidthMm << " x " << layout.HeightMm << " mm, "
                                      << layout.Columns << " x " << layout.Rows << " labels");
    RecordingCanvas canvas(kTagPaperWidth, kTagPaperHeight);
    ASSERT_TRUE(PrintTags(rows, layout, canvas));
    EXPECT_EQ(canvas.CallsOf(RecordedKind::NewPage).size(), static_cast<std::size_t>(newPages));
    int marks = 0;
    for (const RecordedCall& call : canvas.CallsOf(RecordedKind::Text))
      marks += call.Text.starts_with("Littera ") ? 1 : 0;
    EXPECT_EQ(marks, 27);
  }
  RecordingCanvas canvas;
  EXPECT_FALSE(PrintTags(rows, {70, 37, 3, 9}, canvas));
  EXPECT_FALSE(PrintTags(ExportRows{}, {70, 37, 3, 8}, canvas));
  EXPECT_TRUE(canvas.Calls().empty());
}

}  // namespace
}  // namespace koltra
