// Sample rows of the built-in codes, computed by the shape engine and drawn small in
// the cells of the shape descriptions.
#include "output/TypeSheetPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/Settings.h"
#include "document/PageHandler.h"
#include "output/BarDrawing.h"
#include "output/BoxCanvas.h"
#include "output/Canvas.h"
#include "output/DrawingSheet.h"
#include "output/PrintTarget.h"
#include "shapes/ShapeCatalogue.h"

namespace koltra {
namespace {

// The measures a code may ask for, in the order of the sample sets below.
struct SampleMeasure {
  int token;
  int field;
};
constexpr std::array<SampleMeasure, 13> kSampleMeasures = {{
    {kTokA, kFieldA},
    {kTokB, kFieldB},
    {kTokC, kFieldC},
    {kTokD, kFieldD},
    {kTokE, kFieldE},
    {kTokF, kFieldF},
    {kTokG, kFieldG},
    {kTokX, kFieldX},
    {kTokY, kFieldY},
    {kTokV, kFieldV},
    {kTokS, kFieldS},
    {kTokT, kFieldT},
    {kTokU, kFieldU},
}};
using SampleSet = std::array<std::string_view, 13>;
// Sample values, tried in order until the engine takes one: the second set has x and
// y longer than a and c (U, V) and other angles (J), the third obtuse angles.
constexpr std::array<SampleSet, 3> kSampleSets = {{
    {"800", "750", "700", "650", "600", "550", "500", "450", "300", "45", "60", "90", "120"},
    {"800", "750", "700", "650", "600", "550", "500", "1200", "1000", "60", "45", "30", "60"},
    {"800", "750", "700", "650", "600", "550", "500", "1200", "1000", "135", "120", "150", "90"},
}};

// The drawing is built at full size and shrunk into the cell; its texts stay this
// many pixels high, and the dimensions get room of a few text heights.
constexpr int kTextPixels = 8;
constexpr int kDimensionRoomPixels = 2 * kTextPixels;
constexpr SheetMargins kCellMargins{10.0, 10.0, 10.0, 10.0};
// The letters of a sketch, and its bar's pen, in pixels.
constexpr int kSketchTextPixels = 12;
constexpr int kSketchPenPixels = 2;
constexpr int kCaptionTextPixels = 22;
constexpr CanvasColor kCellFrame{160, 160, 160};

// The helix O is measured by its outer diameter a, turns x and pitch y: the common
// sample lengths would make it longer than a bar can be.
constexpr std::array<SampleMeasure, 3> kHelixMeasures = {{
    {kTokA, kFieldA},
    {kTokX, kFieldX},
    {kTokY, kFieldY},
}};
constexpr std::array<std::string_view, 3> kHelixSample = {"400", "4", "150"};

bool MustBeGiven(int requirement) {
  return requirement >= 1 && requirement <= 99;
}

}  // namespace

TypeSheetPicture::TypeSheetPicture() {
  for (int no : BuiltInShapeNumbers()) {
    TypeSheetCell cell;
    cell.No = no;
    cell.Code = ShapeName(no);
    cell.Drawable = ComputeSample(no, cell.Row);
    // A straight sample lies on one line and measures width 0, which a row's drawing
    // takes for "not computed"; the sample was computed, so it is drawn all the same.
    if (cell.Drawable && cell.Row.CutLength > 0)
      cell.Row.Geometry.BoxWidth = std::max(cell.Row.Geometry.BoxWidth, 1);
    const bool computed = cell.Drawable;
    if (cell.Drawable) {
      BarDrawing drawing;
      cell.Drawable = drawing.Build(cell.Row) && !drawing.IsEmpty();
    }
    if (computed && !cell.Drawable) cell.Sketch = SketchSample(cell.Row);
    if (!cell.Drawable) cell.Row.Clear();
    cells_.push_back(std::move(cell));
  }
}

int TypeSheetPicture::RowCount() const {
  const int count = static_cast<int>(cells_.size());
  return std::max(1, (count + kColumns - 1) / kColumns);
}

TypeSheetCellRect TypeSheetPicture::CellRect(int index) const {
  const int rows = RowCount();
  const int column = index % kColumns;
  const int row = index / kColumns;
  // Cells share the picture evenly; the last column and row take the rounding rest.
  const int left = column * kWidth / kColumns;
  const int top = row * kHeight / rows;
  const int right = (column + 1) * kWidth / kColumns;
  const int bottom = (row + 1) * kHeight / rows;
  return {left, top, right - left, bottom - top};
}

TypeSheetCellRect TypeSheetPicture::DrawingRect(int index) const {
  TypeSheetCellRect rect = CellRect(index);
  rect.Top += kCaptionHeight;
  rect.Height = std::max(0, rect.Height - kCaptionHeight);
  return rect;
}

std::vector<int> TypeSheetPicture::BuiltInShapeNumbers() {
  std::vector<int> numbers;
  for (int no = kShapeA; no <= kShapeZ; ++no) {
    if (IsBuiltInShape(no) && !ShapeName(no).empty()) numbers.push_back(no);
  }
  return numbers;
}

ScheduleRow TypeSheetPicture::SampleRow(int no, int sampleSet) {
  ScheduleRow row;
  SetRowField(row, kFieldType, ShapeName(no));
  SetRowField(row, kFieldStlSort, "K500C-T");
  SetRowField(row, kFieldDim, "12");
  SetRowField(row, kFieldTotal, "1");
  const RequirementRow requirements = ShapeRequirements(no);
  const SampleSet& values = kSampleSets[static_cast<std::size_t>(
      std::clamp(sampleSet, 0, static_cast<int>(kSampleSets.size()) - 1))];
  for (std::size_t k = 0; k < kSampleMeasures.size(); ++k) {
    if (MustBeGiven(requirements[static_cast<std::size_t>(kSampleMeasures[k].token)]))
      SetRowField(row, kSampleMeasures[k].field, values[k]);
  }
  if (no == kShapeO) {
    for (std::size_t k = 0; k < kHelixMeasures.size(); ++k)
      SetRowField(row, kHelixMeasures[k].field, kHelixSample[k]);
  }
  return row;
}

bool TypeSheetPicture::ComputeSample(int no, EngineRow& total) {
  total.Clear();
  for (int sampleSet = 0; sampleSet < static_cast<int>(kSampleSets.size()); ++sampleSet) {
    // The engine leaves the computed row in its working state, and its messages
    // when it refuses the row.
    PageHandler pages;
    pages.MinimumLengthCheck = false;
    SchedulePage page;
    page.Row(1) = SampleRow(no, sampleSet);
    RowComputation& computation = pages.Computation();
    computation.ForgetComputedBar();
    computation.CalcRow(page, 1, false, false);
    if (computation.LastRowMessages().empty() && !computation.ComputedBar().Geometry.Code.empty()) {
      total = computation.ComputedBar();
      return true;
    }
  }
  return false;
}

ShapeSketch TypeSheetPicture::SketchSample(const EngineRow& row) {
  TokenArray tokens{};
  if (!ShapeTokens(ShapeCodeNo(row.Geometry.Code), tokens)) return {};
  const ShapeMeasures& geometry = row.Geometry;
  return ShapeSketch::FromTokens(tokens,
                                 [&geometry](int token) { return geometry.GetValue(token); });
}

void TypeSheetPicture::Draw(Canvas& canvas) const {
  canvas.SetUnitsPerPixel(1);
  canvas.SetBrush(CanvasBrush{CanvasBrushStyle::Clear, kCanvasWhite});
  CanvasFont captionFont = canvas.Font();
  captionFont.Name = "Arial";
  captionFont.Height = kCaptionTextPixels;
  captionFont.Bold = true;
  captionFont.Italic = false;
  captionFont.Angle = 0;
  captionFont.Color = kCanvasBlack;
  for (int index = 0; index < static_cast<int>(cells_.size()); ++index) {
    const TypeSheetCell& cell = cells_[static_cast<std::size_t>(index)];
    const TypeSheetCellRect frame = CellRect(index);
    canvas.SetPen(CanvasPen{0, kCellFrame, CanvasPenStyle::Solid});
    canvas.Rectangle(frame.Left, -frame.Top, frame.Left + frame.Width - 1,
                     -(frame.Top + frame.Height - 1));
    canvas.SetFont(captionFont);
    const int textWidth = canvas.TextWidth(cell.Code);
    const int textHeight = canvas.TextHeight(cell.Code);
    canvas.TextOut(frame.Left + (frame.Width - textWidth) / 2,
                   -(frame.Top + (kCaptionHeight - textHeight) / 2), cell.Code);

    const TypeSheetCellRect area = DrawingRect(index);
    const PrintRect box{area.Left, -area.Top, area.Left + area.Width, -(area.Top + area.Height)};
    if (cell.Drawable) {
      // The bar canvas keeps the dimensions that stand out of the bar's room in its cell.
      BoxCanvas barCanvas(canvas, box, area.Width, area.Height);
      DrawBar(cell.Row, barCanvas, area.Width, area.Height);
    } else if (!cell.Sketch.IsEmpty()) {
      CanvasFont letters = captionFont;
      letters.Bold = false;
      canvas.SetFont(letters);
      canvas.SetPen(CanvasPen{kSketchPenPixels, kCanvasBlack, CanvasPenStyle::Solid});
      cell.Sketch.Draw(canvas, box, kSketchTextPixels, kSketchPenPixels);
    }
  }
}

bool TypeSheetPicture::DrawBar(const EngineRow& row, Canvas& canvas, int width, int height) {
  if (width < 1 || height < 1) return false;
  RowDrawingOptions options;
  options.View.AutoScale = false;  // full size: the cell does the shrinking
  options.View.Margins = kCellMargins;
  options.OffsetX = 0;
  options.OffsetY = 0;
  BarDrawing drawing;
  if (!drawing.Build(row, options.View) || drawing.IsEmpty()) return false;

  return DrawRowShrunk(drawing, row, options, DrawingColours::Paper(), canvas, width, height,
                       kTextPixels, kDimensionRoomPixels);
}

}  // namespace koltra
