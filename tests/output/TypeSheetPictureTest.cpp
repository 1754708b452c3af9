// The shape descriptions of the shape sheet: one cell per built-in code, sample rows
// the engine computes, and a grid that fills the picture without overlaps.
#include "output/TypeSheetPicture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CanvasBounds.h"
#include "output/RecordingCanvas.h"
#include "shapes/ShapeCatalogue.h"
#include "shapes/ShapeTokens.h"

namespace koltra {
namespace {

using P = TypeSheetPicture;

// Checks that the cells follow BuiltInShapeNumbers one for one, so a cell can be found by its
// position in code order, and that their count equals the span kShapeA to kShapeZ.
TEST(TypeSheetPictureTest, OneCellPerBuiltInCodeInCodeOrder) {
  const P picture;
  const std::vector<int> numbers = P::BuiltInShapeNumbers();
  ASSERT_EQ(numbers.size(), static_cast<std::size_t>(kShapeZ - kShapeA + 1));
  ASSERT_EQ(picture.Cells().size(), numbers.size());
  std::set<std::string> codes;
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    const TypeSheetCell& cell = picture.Cells()[k];
    EXPECT_EQ(cell.No, numbers[k]);
    EXPECT_EQ(cell.Code, ShapeName(numbers[k]));
    // ShapeCodeNo of the code, taken modulo 100, must give back the cell's own number, so code and
    // number name the same shape.
    EXPECT_EQ(ShapeCodeNo(cell.Code) % 100, cell.No) << cell.Code;
    codes.insert(cell.Code);
  }
  // The set drops duplicates, so an equal size means no two cells share a code.
  EXPECT_EQ(codes.size(), numbers.size());
}

TEST(TypeSheetPictureTest, CommonCodesAreDrawnFromTheirSampleRows) {
  const P picture;
  std::set<std::string> drawn;
  for (const TypeSheetCell& cell : picture.Cells()) {
    if (!cell.Drawable) continue;
    drawn.insert(cell.Code);
    // A drawable cell's sample row must yield a bar of positive cut length, or there would be
    // nothing to draw.
    EXPECT_GT(cell.Row.CutLength, 0) << cell.Code;
  }
  for (const char* code : {"A", "B", "C", "D", "E", "F", "J", "U", "V"})
    EXPECT_TRUE(drawn.count(code)) << code << " should be drawable";
}

TEST(TypeSheetPictureTest, EveryCodeHasAPictureAndCodesWithoutOutlineAreSketched) {
  const P picture;
  for (const TypeSheetCell& cell : picture.Cells()) EXPECT_TRUE(cell.HasPicture()) << cell.Code;
  // The helix needs its own measures (turns and pitch) to give a bar at all.
  EXPECT_TRUE(picture.Cells()[kShapeO - kShapeA].Drawable);
  for (int no : {kShapeSX, kShapeX, kShapeXX}) {
    // Indexing by shape number minus kShapeA relies on the code order checked in the first test.
    const TypeSheetCell& cell = picture.Cells()[static_cast<std::size_t>(no - kShapeA)];
    EXPECT_FALSE(cell.Drawable) << cell.Code;
    ASSERT_FALSE(cell.Sketch.IsEmpty()) << cell.Code;
    // The sketch's labels are checked from the front, and the first one must be the letter of
    // measure a.
    EXPECT_EQ(cell.Sketch.Labels().front().Text, "a") << cell.Code;
  }
}

TEST(TypeSheetPictureTest, DrawKeepsEveryCellsCaptionAndPictureInsideItsFrame) {
  const P picture;
  RecordingCanvas canvas;
  picture.Draw(canvas);
  // Each cell begins with its frame rectangle: the calls up to the next one are its own.
  std::vector<std::vector<RecordedCall>> cellCalls;
  for (const RecordedCall& call : canvas.Calls()) {
    // A rectangle opens a new cell's group while fewer groups than cells exist, and only if it is
    // the first one or its pen is not black. Black-pen rectangles after the first therefore stay
    // with the cell being drawn.
    if (call.Kind == RecordedKind::Rectangle && cellCalls.size() < picture.Cells().size() &&
        (cellCalls.empty() || call.Pen.Color != kCanvasBlack))
      cellCalls.emplace_back();
    // Calls before the first frame rectangle belong to no cell and are dropped.
    if (!cellCalls.empty()) cellCalls.back().push_back(call);
  }
  ASSERT_EQ(cellCalls.size(), picture.Cells().size());
  for (int k = 0; k < static_cast<int>(picture.Cells().size()); ++k) {
    const TypeSheetCell& cell = picture.Cells()[static_cast<std::size_t>(k)];
    const TypeSheetCellRect frame = picture.CellRect(k);
    // CellRect counts Top downward from zero, while PrintRect has Y negative downward. For
    // example, Left 10, Top 20, Width 100, Height 50 becomes {10, -20, 110, -70}.
    const PrintRect cellBox{frame.Left, -frame.Top, frame.Left + frame.Width,
                            -(frame.Top + frame.Height)};
    const test::Split split = test::SplitByBox(cellCalls[static_cast<std::size_t>(k)], cellBox);
    EXPECT_TRUE(split.Outside.empty()) << cell.Code << ": " << split.Outside.size();
    EXPECT_TRUE(test::HasText(split.Inside, cell.Code)) << cell.Code;
    const TypeSheetCellRect area = picture.DrawingRect(k);
    const PrintRect drawingBox{area.Left, -area.Top, area.Left + area.Width,
                               -(area.Top + area.Height)};
    // Only the calls inside the drawing area are counted, and at least three lines must fall
    // there.
    const std::vector<RecordedCall> drawing = test::SplitByBox(split.Inside, drawingBox).Inside;
    EXPECT_GE(test::CountOf(drawing, RecordedKind::Line), 3) << cell.Code;
  }
}

TEST(TypeSheetPictureTest, SampleRowGivesOnlyTheMeasuresTheCodeAsksFor) {
  for (int no : P::BuiltInShapeNumbers()) {
    const ScheduleRow row = P::SampleRow(no);
    const RequirementRow requirements = ShapeRequirements(no);
    EXPECT_EQ(row.Type.view(), ShapeName(no));
    const std::vector<std::pair<int, int>> measures = {
        {kTokA, kFieldA}, {kTokB, kFieldB}, {kTokG, kFieldG}, {kTokX, kFieldX},
        {kTokY, kFieldY}, {kTokV, kFieldV}, {kTokU, kFieldU}};
    for (const auto& [token, field] : measures) {
      const int need = requirements[static_cast<std::size_t>(token)];
      // A field counts as given when it holds any character other than a space, so empty and
      // all-space text both count as absent.
      const bool given = RowFieldText(row, field).find_first_not_of(' ') != std::string_view::npos;
      // A measure is filled exactly when the code's requirement for that token lies in 1..99. Any
      // other value must leave the field blank.
      EXPECT_EQ(given, need >= 1 && need <= 99) << ShapeName(no) << " token " << token;
    }
  }
}

TEST(TypeSheetPictureTest, CellsTileThePictureWithoutOverlapping) {
  const P picture;
  const int count = static_cast<int>(picture.Cells().size());
  long long area = 0;
  for (int k = 0; k < count; ++k) {
    const TypeSheetCellRect r = picture.CellRect(k);
    EXPECT_GE(r.Left, 0);
    EXPECT_GE(r.Top, 0);
    EXPECT_LE(r.Left + r.Width, P::kWidth);
    EXPECT_LE(r.Top + r.Height, P::kHeight);
    // Each cell's drawing area must be taller than 40 units.
    EXPECT_GT(picture.DrawingRect(k).Height, 40) << k;
    area += static_cast<long long>(r.Width) * r.Height;
    for (int j = 0; j < k; ++j) {
      const TypeSheetCellRect o = picture.CellRect(j);
      // Two cells are apart when one lies wholly to one side of the other. Because the comparisons
      // use >=, shared edges count as apart.
      const bool apart = r.Left >= o.Left + o.Width || o.Left >= r.Left + r.Width ||
                         r.Top >= o.Top + o.Height || o.Top >= r.Top + r.Height;
      EXPECT_TRUE(apart) << k << " overlaps " << j;
    }
  }
  // Full rows cover the picture's width; all rows its height.
  EXPECT_LE(area, static_cast<long long>(P::kWidth) * P::kHeight);
  // The last cell must end exactly at the picture's bottom edge.
  EXPECT_EQ(picture.CellRect(count - 1).Top + picture.CellRect(count - 1).Height, P::kHeight);
}

TEST(TypeSheetPictureTest, DrawBarDrawsADrawableCellAndRefusesAnEmptyRowOrCell) {
  const P picture;
  const TypeSheetCell* drawable = nullptr;
  for (const TypeSheetCell& cell : picture.Cells())
    if (cell.Drawable && drawable == nullptr) drawable = &cell;
  ASSERT_NE(drawable, nullptr);
  RecordingCanvas canvas;
  EXPECT_TRUE(P::DrawBar(drawable->Row, canvas, 180, 170));
  EXPECT_FALSE(canvas.Calls().empty());

  RecordingCanvas empty;
  EXPECT_FALSE(P::DrawBar(EngineRow(), empty, 180, 170));
  // The call must fail both for an empty EngineRow and for zero width.
  EXPECT_FALSE(P::DrawBar(drawable->Row, empty, 0, 170));
}

}  // namespace
}  // namespace koltra
