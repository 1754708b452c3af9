// The bar drawing on the recording canvas: dimension names, the row sheet on paper and
// in PDF, the bars A and B drawn end to end with values or letters, linear, aligned,
// chain and angle dimensions, mark labels and their cap, the style stack, and how the
// scale and the paper mode move what is drawn.
#include "output/DrawingSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LayoutSheetFixture.h"
#include "core/Concat.h"
#include "output/BarDrawing.h"
#include "output/RecordingCanvas.h"
#include "shapes/EngineRow.h"
#include "shapes/ShapeTokens.h"

namespace koltra {
namespace {

constexpr int kTextHeight = 50;  // the drawing text height the tests run with

// A computed row of `code`, Ø 12, radius 24, grade K500C-T, mark 12.
EngineRow Row(const std::string& code, std::initializer_list<std::pair<int, int>> measures,
              int cutLength, int boxWidth) {
  EngineRow row;
  row.Geometry.Code = code;
  row.Geometry.Diameter = 12;
  row.Geometry.SetValue(kTokR, 24);
  for (const auto& [token, value] : measures) row.Geometry.SetValue(token, value);
  row.Geometry.BoxWidth = boxWidth;
  row.Geometry.BoxLength = cutLength;
  row.Grade = "K500C-T";
  row.CutLength = cutLength;
  row.MarkNo = 12;
  row.Weight = 1.31;
  return row;
}

EngineRow BarA() {
  return Row("A", {{kTokA, 1000}}, 1000, 12);
}
EngineRow BarB() {
  return Row("B", {{kTokA, 1000}, {kTokB, 500}}, 1470, 500);
}
// A helix: outer diameter 200, 5 turns of pitch 50.
EngineRow BarO() {
  return Row("O", {{kTokA, 200}, {kTokX, 5}, {kTokY, 50}}, 3000, 200);
}
EngineRow BarD() {
  return Row("D", {{kTokA, 400}, {kTokB, 800}, {kTokV, 45}}, 1170, 300);
}

std::vector<RecordedCall> TextsOf(const RecordingCanvas& canvas) {
  return canvas.CallsOf(RecordedKind::Text);
}

// The texts drawn at one font height, sorted.
std::vector<std::string> TextsAtHeight(const RecordingCanvas& canvas, int height) {
  std::vector<std::string> texts;
  for (const RecordedCall& call : TextsOf(canvas)) {
    if (call.Font.Height == height) texts.push_back(call.Text);
  }
  std::sort(texts.begin(), texts.end());
  return texts;
}

int TextWidth(const RecordedCall& call) {
  return static_cast<int>(call.Text.size()) * call.Font.Height * 6 / 10;  // ASCII texts
}

double Distance(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}

// A drawing form on paper, 1:10 with no offsets: a model millimetre is a unit.
class DrawingFormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = DrawingTextSizes();
    DrawingTextSizes().SetTextHeight(kTextHeight);
    Start(PrintTarget::Paper(PrintSettings()));
  }
  void TearDown() override { DrawingTextSizes() = saved_; }

  void Start(PrintTarget target) {
    form = std::make_unique<DrawingSheet>(std::move(target));
    form->SetupCanvas(0, 0, 0, 0, true, canvas);
    form->SetColours(DrawingColours::Paper());
    form->Scale = 0.1f;
    form->OffsetX = 0;
    form->OffsetY = 0;
    canvas.Clear();
  }

  std::vector<RecordedCall> Lines() const { return canvas.CallsOf(RecordedKind::Line); }
  std::vector<RecordedCall> Texts() const { return canvas.CallsOf(RecordedKind::Text); }

  RecordingCanvas canvas;
  std::unique_ptr<DrawingSheet> form;

 private:
  DrawingTextHeights saved_;
};

// --- names and the row sheet ---

TEST(DrawingDimensionNameTest, CodesNameWithinNineOfTheirTableValue) {
  struct Case {
    int Code;
    bool IsAngle;
    std::string Name;
  };
  const std::vector<Case> cases = {
      {800, false, "a"}, {748, false, "b"},   {720, false, "-"},        {509, false, "g"},
      {490, false, "-"}, {91, true, "t\xB0"}, {180, true, "y:180\xB0"}, {455, true, "x:u\xB0"},
      {170, true, "-"},  {800, true, "-"},    {30, false, "-"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawingSheet::DimensionName(c.Code, c.IsAngle), c.Name) << c.Code;
  }
}

TEST_F(DrawingFormFixture, RowSheetPrintsTheValuesTheScaleTheFrameAndTheInfoBox) {
  const EngineRow row = BarB();
  form->Scale = 0.04f;
  form->PrintRowSheet(row, "Rad 1,Rad 2", false);
  const std::vector<std::string> values = TextsAtHeight(canvas, 38);
  for (const char* value :
       {"B", "12", "K500C-T", "1470", "1000", "500", "1.31", "1:25", "Rad 1", "Rad 2"}) {
    EXPECT_NE(std::find(values.begin(), values.end(), value), values.end()) << value;
  }
  // The a column (the 13th, from column 33 for 5 columns) holds 1000.
  const RecordedCall* a = canvas.FindText("1000");
  ASSERT_NE(a, nullptr);
  EXPECT_NEAR(a->X1 + TextWidth(*a) / 2, 33 * 22 + 55, 1);
  // The info lines stand 38 units apart under "Info:".
  const RecordedCall* first = canvas.FindText("Rad 1");
  const RecordedCall* second = canvas.FindText("Rad 2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->Y1 - second->Y1, 38);
  EXPECT_NE(canvas.FindText("Info:"), nullptr);
  // The drawing area's frame: 121 columns from column 8, 170 mm below the table.
  bool bottom = false;
  for (const RecordedCall& line : Lines()) {
    bottom = bottom || (line.X1 == 176 && line.X2 == 2838 && line.Y1 == -160 - 120 - 1700);
  }
  EXPECT_TRUE(bottom);
}

TEST_F(DrawingFormFixture, RowSheetWithoutValuesOrScaleShowsOnlyTheCode) {
  form->Scale = 0.0f;
  form->PrintRowSheet(BarB(), "", false);
  EXPECT_NE(canvas.FindText("*****"), nullptr);
  EXPECT_EQ(canvas.FindText("Info:"), nullptr);

  canvas.Clear();
  form->PrintRowSheet(BarB(), "", true);
  std::vector<std::string> shown;
  for (const std::string& text : TextsAtHeight(canvas, 38)) {
    if (text != " ") shown.push_back(text);
  }
  EXPECT_EQ(shown, std::vector<std::string>{"B"});
}

// The PDF sheet: the table at the writer's smaller sizes, texts in the pen's colour,
// cell margins of 10 units; the drawing's own texts keep their height.
TEST_F(DrawingFormFixture, PdfSheetDiffersInFontSizesTextColourAndMargins) {
  DrawingColours colours = DrawingColours::Paper();
  colours.TablePen = {200, 0, 0};
  colours.TableText = {0, 0, 200};
  colours.MarkPen = {200, 0, 0};
  colours.MarkText = {0, 0, 200};
  struct Result {
    int HeadingHeight = 0, ValueHeight = 0, DimensionHeight = 0, MarkX = 0;
    CanvasColor ValueColour;
  };
  auto draw = [&](PrintTarget target) {
    Start(std::move(target));
    form->SetColours(colours);
    RowDrawingOptions options;
    options.MarkTotal = 10;
    DrawRowDrawing(*form, BarB(), options);
    form->PrintRowSheet(BarB(), "", false);
    Result result;
    for (const RecordedCall& text : Texts()) {
      if (text.Text == "TYP") result.HeadingHeight = text.Font.Height;
      if (text.Text == "K500C-T") {
        result.ValueHeight = text.Font.Height;
        result.ValueColour = text.Font.Color;
      }
      if (text.Text == "1000" && text.Font.Angle != 0) result.DimensionHeight = text.Font.Height;
      // The mark's label, below the table (whose values include 12 as well).
      if (text.Text == "12" && text.Y1 < -280) result.MarkX = text.X1;
    }
    return result;
  };
  const Result paper = draw(PrintTarget::Paper(PrintSettings()));
  const Result pdf = draw(PrintTarget::Pdf(PrintSettings()));
  EXPECT_EQ(paper.HeadingHeight, 26);
  EXPECT_EQ(paper.ValueHeight, 38);
  EXPECT_EQ(pdf.HeadingHeight, 20);  // size 8 in the writer's hundredths of an inch
  EXPECT_EQ(pdf.ValueHeight, 30);    // size 12
  EXPECT_EQ(paper.ValueColour, colours.TableText);
  EXPECT_EQ(pdf.ValueColour, colours.TablePen);
  EXPECT_EQ(paper.DimensionHeight, kTextHeight);
  EXPECT_NEAR(pdf.DimensionHeight, kTextHeight, 4);
  ASSERT_NE(pdf.MarkX, 0);
  EXPECT_EQ(pdf.MarkX - paper.MarkX, 6);  // the mark's left text: margin 10 instead of 4
}

// --- the bars end to end ---

TEST_F(DrawingFormFixture, BarsAAndBGetTheirDimensionsAsValuesOrLetters) {
  struct Case {
    const char* Name;
    EngineRow Bar;
    bool UseLetters;
    std::vector<std::string> Dimensions;  // texts at the dimension heights, sorted
    int BarLines;                         // lines in the bar's width: legs, and bends in 15° steps
  };
  const std::vector<Case> cases = {
      {"A values", BarA(), false, {"1000"}, 1},
      {"A letters", BarA(), true, {"a"}, 1},
      {"B values", BarB(), false, {"1000", "500", "90\xC2\xB0"}, 8},
      // The unnamed 90° bend of B gets no letter.
      {"B letters", BarB(), true, {"a", "b"}, 8},
      // D's slanted leg adds the overall width and height; its bend is v.
      {"D values", BarD(), false, {"1083", "283", "400", "45\xC2\xB0", "800"}, 5},
      {"D letters", BarD(), true, {"a", "b", "v\xC2\xB0"}, 5},
      // The helix: its outline and ten half turns, its length and outer diameter.
      {"O values", BarO(), false, {"200", "250"}, 14},
  };
  for (const Case& c : cases) {
    RecordingCanvas sheet;
    RowDrawingOptions options;
    options.UseLetters = c.UseLetters;
    EXPECT_TRUE(PrintRowDrawing(c.Bar, options, sheet, PrintTarget::Paper(PrintSettings())))
        << c.Name;
    const int height = c.UseLetters ? 2 * kTextHeight : kTextHeight;
    EXPECT_EQ(TextsAtHeight(sheet, height), c.Dimensions) << c.Name;
    // The centre line is drawn as wide as the bar on the sheet (Ø 12 at the chosen scale).
    const std::vector<RecordedCall> lines = sheet.CallsOf(RecordedKind::Line);
    const int barWidth = lines.empty() ? 0 : lines.front().Pen.Width;
    EXPECT_GT(barWidth, 1) << c.Name;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const RecordedCall& line) { return line.Pen.Width == barWidth; }),
              c.BarLines)
        << c.Name;
  }
}

TEST_F(DrawingFormFixture, ARowWithoutAnOutlineDrawsNoBarButItsSheet) {
  RecordingCanvas sheet;
  EXPECT_FALSE(PrintRowDrawing(Row("X", {{kTokA, 1000}}, 1000, 0), {}, sheet,
                               PrintTarget::Paper(PrintSettings())));
  EXPECT_TRUE(TextsAtHeight(sheet, kTextHeight).empty());
  EXPECT_NE(sheet.FindText("X"), nullptr);
  EXPECT_NE(sheet.FindText("*****"), nullptr);  // no scale for an empty drawing
}

TEST_F(DrawingFormFixture, AbsurdMeasuresDrawWithoutFailing) {
  for (const int value : {2000000000, -2000000000, 1}) {
    RecordingCanvas sheet;
    for (const EngineRow& row :
         {Row("C", {{kTokA, value}, {kTokB, value}, {kTokC, 7}}, value, 5),
          Row("D", {{kTokA, value}, {kTokB, 9}, {kTokV, value}}, value, 5),
          Row("O", {{kTokA, value}, {kTokX, value}, {kTokY, value}}, value, 5)}) {
      RowDrawingOptions options;
      options.MarkTotal = value;
      PrintRowDrawing(row, options, sheet, PrintTarget::Pdf(PrintSettings()));
    }
    EXPECT_FALSE(sheet.Calls().empty());
  }
}

// The scale and the offsets place a model point on the sheet.
TEST_F(DrawingFormFixture, ScaleAndOffsetsPlaceModelPoints) {
  struct Case {
    float Scale;
    int OffsetX, OffsetY;
    int X, Y;
  };
  const std::vector<Case> cases = {
      {0.05f, 25, 40, 750, -650},
      {0.1f, 25, 40, 1250, -900},
      {0.1f, 0, 0, 1000, -500},
  };
  const ModelPoint line[] = {{0, 0, 0}, {1000, -500, 0}};
  for (const Case& c : cases) {
    canvas.Clear();
    form->Scale = c.Scale;
    form->OffsetX = c.OffsetX;
    form->OffsetY = c.OffsetY;
    form->DrawPolyline(line, 0.0);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].X2, c.X) << c.Scale;
    EXPECT_EQ(Lines()[0].Y2, c.Y) << c.Scale;
  }
}

TEST_F(DrawingFormFixture, PolylinesBreakAtPointsThatCannotBeConvertedAndShowHiddenParts) {
  form->BarDiameter = 12;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const ModelPoint points[] = {{0, 0, 0}, {100, 0, 0}, {nan, 0, 0}, {200, 0, 0}, {300, 0, 0}};
  form->DrawPolyline(points, 0.0);
  std::vector<RecordedCall> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].X1, 200);
  EXPECT_EQ(lines[0].Pen.Width, 12);  // Ø 12 at 1:10 is 1.2 mm
  EXPECT_EQ(lines[0].Pen.Style, CanvasPenStyle::Solid);
  EXPECT_EQ(lines[0].Pen.Color, form->Colours.VisibleLine);

  canvas.Clear();
  form->DrawPolyline(points, -1.0);
  lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Pen.Width, 1);
  EXPECT_EQ(lines[0].Pen.Style, CanvasPenStyle::Dash);
  EXPECT_EQ(lines[0].Pen.Color, form->Colours.HiddenLine);
}

// --- dimensions ---

TEST_F(DrawingFormFixture, LinearDimensionsPlaceTheirLinesAndTexts) {
  form->DrawLinearDimension(220, -1000, "", 0, -900, -1000, 720);
  form->DrawVerticalDimension(220, -1000, "", 0, 100, 220, -500);
  EXPECT_TRUE(canvas.Calls().empty());

  form->DrawLinearDimension(220, -1000, "", 500, -900, -1000, 720);
  std::vector<RecordedCall> lines = Lines();
  ASSERT_EQ(lines.size(), 5u);  // two extension lines, the line, two ticks
  EXPECT_EQ(lines[0].Y1, -995);
  EXPECT_EQ(lines[0].Y2, -885);
  EXPECT_EQ(lines[2].X1, 205);
  EXPECT_EQ(lines[2].X2, 735);
  const RecordedCall text = Texts().at(0);
  EXPECT_EQ(text.Text, "500");
  // A cell from column 10, round(500 × 0.1 × 10 / 22) = 23 columns wide, centred.
  EXPECT_EQ(text.X1 + TextWidth(text) / 2, 220 + 23 * 22 / 2);
  EXPECT_EQ(text.Y1, -900 + kTextHeight);

  canvas.Clear();
  form->DrawVerticalDimension(220, -1000, "", -500, 100, 220, -500);
  const RecordedCall upright = Texts().at(0);
  EXPECT_EQ(upright.Text, "500");
  EXPECT_EQ(upright.Font.Angle, 900);
  EXPECT_EQ(upright.X1, 100 - 60);  // 1.2 text heights left of the line
  EXPECT_EQ(upright.Y1 + TextWidth(upright) / 2, -750);
}

// The aligned dimension stands away from the reference point, at the dimension distance
// plus a random -8..7.
TEST_F(DrawingFormFixture, AlignedDimensionsStandOffAwayFromTheReference) {
  form->DrawAlignedDimension(0, -1000, 0, 250, -1500, 500, -1000);
  EXPECT_TRUE(canvas.Calls().empty());

  std::set<int> standOffs;
  for (int i = 0; i < 20; ++i) {
    for (const int refY : {-1500, -500}) {
      canvas.Clear();
      form->Boxes.Clear();  // the texts would otherwise move off each other
      form->DrawAlignedDimension(500, -1000, 500, 250, refY, 0, -1000);
      int lineY = 0;
      for (const RecordedCall& line : Lines()) {
        if (line.X2 - line.X1 == 530) lineY = line.Y1;
      }
      const int standOff = refY < -1000 ? lineY + 1000 : -1000 - lineY;
      EXPECT_GE(standOff, 100 - 8);
      EXPECT_LE(standOff, 100 + 7);
      standOffs.insert(standOff);
      ASSERT_EQ(Texts().size(), 1u);
      EXPECT_EQ(Texts()[0].Text, "500");
      EXPECT_EQ(refY<-1000, Texts()[0].Y1> - 1000);
    }
  }
  EXPECT_GT(standOffs.size(), 1u);
}

TEST_F(DrawingFormFixture, SegmentDimensionsStandAwayFromTheChainAndSkipHiddenPoints) {
  const ModelPoint chain[] = {{1000, 1000, 0}, {1000, 0, 0}, {1500, 0, 0}};
  form->DrawSegmentDimensions(chain);
  const RecordedCall* upright = canvas.FindText("1000");
  const RecordedCall* flat = canvas.FindText("500");
  ASSERT_NE(upright, nullptr);
  ASSERT_NE(flat, nullptr);
  EXPECT_LT(upright->X1, 1000);  // left, away from the chain's end
  EXPECT_LT(flat->Y1, 0);        // below, away from its start

  canvas.Clear();
  const ModelPoint hidden[] = {{1000, 1000, 0}, {1000, 0, 1.0}, {1500, 0, 0}};
  form->DrawSegmentDimensions(hidden);
  EXPECT_TRUE(canvas.Calls().empty());
}

TEST_F(DrawingFormFixture, ChainDimensionsCombineEqualSpacingsAndKeepOnePointPerPosition) {
  struct Case {
    const char* Name;
    std::vector<ModelPoint> Points;
    bool CombineEqual;
    std::vector<std::string> Texts;
  };
  auto along = [](std::initializer_list<double> xs) {
    std::vector<ModelPoint> points;
    for (double x : xs) points.push_back({x, 0, 0});
    return points;
  };
  const std::vector<Case> cases = {
      {"equal run combined", along({0, 150, 300, 450, 600}), true, {"4x150=600"}},
      {"equal run apart", along({600, 0, 300, 150, 450}), false, {"150", "150", "150", "150"}},
      {"same rounded x once", along({0, 150, 150.4, 300}), true, {"2x150=300"}},
      {"mixed run", along({0, 100, 200, 500}), true, {"2x100=200", "300"}},
      {"one point", along({150}), true, {}},
      {"point off the plane", {{0, 0, 0}, {150, 0, 0.5}, {300, 0, 0}}, true, {"300"}},
  };
  form->ExtentTop = -1000;
  for (const Case& c : cases) {
    canvas.Clear();
    form->DrawChainDimensions(c.Points, {}, c.CombineEqual);
    std::vector<std::string> texts;
    for (const RecordedCall& text : Texts()) texts.push_back(text.Text);
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, c.Texts) << c.Name;
    for (const RecordedCall& line : Lines()) {
      if (line.Y1 == line.Y2 && line.X2 - line.X1 > 30) {
        EXPECT_EQ(line.Y1, -900) << c.Name;
      }
    }
  }
  // Along y the dimensions stand 100 units left of the left edge and read upwards.
  canvas.Clear();
  form->ExtentLeft = 200;
  const std::vector<ModelPoint> column = {{300, 0, 0}, {300, 250, 0}};
  form->DrawChainDimensions({}, column, true);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0].Text, "250");
  EXPECT_EQ(Texts()[0].Font.Angle, 900);
  EXPECT_EQ(Texts()[0].X1, 100 - 60);
}

// --- angle marks ---

TEST_F(DrawingFormFixture, AngleMarksDrawSquareLinesAndAnArcOrJustTheLegs) {
  // 170°: the legs, the text centred on the vertex.
  form->DrawAngleMark(1000, -900, 0, 170, 1100, -1000, 1000, -1000);
  std::vector<RecordedCall> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  for (const RecordedCall& line : lines) {
    EXPECT_EQ(line.X1, 1000);
    EXPECT_EQ(line.Y1, -1000);
    EXPECT_EQ(line.Pen.Color, form->Colours.AnglePen);
  }
  RecordedCall text = Texts().at(0);
  EXPECT_EQ(text.Text, "170\xC2\xB0");
  EXPECT_NEAR(text.X1 + 4 * kTextHeight * 6 / 10 / 2, 1000, 1);
  EXPECT_EQ(text.Y1 - kTextHeight / 2, -1000);

  // 90° with legs of 100: square lines meeting at the outer corner Q = (1100, -900) and
  // a quarter arc of radius 60 about it.
  canvas.Clear();
  form->DrawAngleMark(1000, -900, 0, 90, 1100, -1000, 1000, -1000);
  lines = Lines();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ((std::vector<int>{lines[0].X1, lines[0].Y1, lines[0].X2, lines[0].Y2}),
            (std::vector<int>{1000, -900, 1160, -900}));
  EXPECT_EQ((std::vector<int>{lines[1].X1, lines[1].Y1, lines[1].X2, lines[1].Y2}),
            (std::vector<int>{1100, -900, 1100, -1000}));
  for (std::size_t i = 2; i < lines.size(); ++i) {
    EXPECT_NEAR(Distance(lines[i].X2, lines[i].Y2, 1100, -900), 60.0, 1.0);
  }
  EXPECT_EQ(lines.back().X2, 1100);
  EXPECT_EQ(lines.back().Y2, -960);
  text = Texts().at(0);
  EXPECT_EQ(text.Text, "90\xC2\xB0");

  // With letters the name at twice the text height; a vertex on its first leg draws nothing.
  canvas.Clear();
  form->SetUseLetters(true);
  form->DrawAngleMark(1000, -900, 0, 90, 1100, -1000, 1000, -1000);
  EXPECT_EQ(Texts().at(0).Text, "t\xC2\xB0");
  EXPECT_EQ(Texts().at(0).Font.Height, 2 * kTextHeight);
  canvas.Clear();
  form->DrawAngleMark(1000, -1000, 0, 90, 1100, -1000, 1000, -1000);
  EXPECT_TRUE(canvas.Calls().empty());
}

// --- marks ---

TEST_F(DrawingFormFixture, MarksCollectPointsPerTextAndStopAtFifty) {
  for (const char* text : {"12", " 12 ", "12"})
    EXPECT_TRUE(form->AddMark(text, {100, -100, 0}, 10));
  EXPECT_EQ(form->MarkCount(), 1);
  form->DrawMarks();
  EXPECT_NE(canvas.FindText("12"), nullptr);
  EXPECT_NE(canvas.FindText("(3  av 10)"), nullptr);
  EXPECT_EQ(canvas.CallsOf(RecordedKind::Ellipse).size(), 3u);

  for (int i = 0; i < 60; ++i) form->AddMark(Concat({"M", std::to_string(i)}), {0, 0, 0}, 1);
  EXPECT_EQ(form->MarkCount(), DrawingSheet::MaxMarks);
  EXPECT_FALSE(form->AddMark("new", {0, 0, 0}, 1));
  EXPECT_TRUE(form->AddMark("12", {0, 0, 0}, 1));  // a known label still takes points
  form->ClearMarks();
  EXPECT_EQ(form->MarkCount(), 0);
}

// The count of a label is written right-aligned in the box: a box too narrow for it put
// "(1  av 10)" over the mark, which printed as "(11av 10)".
TEST_F(DrawingFormFixture, MarkBoxesAreWideEnoughForTheMarkBesideItsCount) {
  for (const char* mark : {"1", "K12-3456", "\\Upper\\Right\\Lower"}) {
    canvas.Clear();
    form->ClearMarks();
    form->AddMark(mark, {100, -100, 0}, 10);
    form->DrawMarks();
    std::vector<const RecordedCall*> texts;
    for (const RecordedCall& call : canvas.Calls())
      if (call.Kind == RecordedKind::Text) texts.push_back(&call);
    ASSERT_GE(texts.size(), 2u) << mark;
    for (const RecordedCall* left : texts)
      for (const RecordedCall* right : texts) {
        if (left == right || left->Y1 != right->Y1 || left->X1 >= right->X1) continue;
        canvas.SetFontHeight(left->Font.Height);
        EXPECT_LT(left->X1 + canvas.TextWidth(left->Text), right->X1)
            << mark << ": \"" << left->Text << "\" runs into \"" << right->Text << "\"";
      }
  }
}

TEST_F(DrawingFormFixture, MarkBoxesStackTheHighestLabelFirstAndSplitBackslashTexts) {
  form->AddMark("low", {100, -1500, 0}, 1);
  form->AddMark("\\A\\B\\C", {200, -200, 0}, 4);
  form->DrawMarks();
  const RecordedCall* low = canvas.FindText("low");
  const RecordedCall* a = canvas.FindText("A");
  const RecordedCall* b = canvas.FindText("B");
  const RecordedCall* c = canvas.FindText("C");
  const RecordedCall* count = canvas.FindText("(1 st)");
  ASSERT_TRUE(low && a && b && c && count);
  EXPECT_GT(a->Y1, low->Y1);  // the higher label's box comes first
  EXPECT_LT(a->X1, b->X1);    // upper left, upper right
  EXPECT_EQ(a->Y1, b->Y1);
  EXPECT_EQ(count->X1, a->X1);  // lower left
  EXPECT_LT(count->Y1, a->Y1);
  EXPECT_EQ(c->Y1, count->Y1);  // lower right
  EXPECT_GT(c->X1, count->X1);
}

// The paper mode picks the paper: its frame's rulers and, until the bar sets its own
// area, where the mark boxes stand (one column right of the area, at mid-height).
TEST_F(DrawingFormFixture, PaperModeMovesTheFrameAndTheMarkBoxes) {
  struct Case {
    int Mode;
    int Width, Height;  // mm
  };
  for (const Case& c : {Case{0, 285, 195}, Case{1, 285, 195}, Case{2, 410, 285}}) {
    canvas.Clear();
    form->SetPaperMode(c.Mode);
    form->ClearMarks();
    form->AddMark("7", {100, -100, 0}, 1);
    form->DrawMarks();
    const RecordedCall* mark = canvas.FindText("7");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->X1, (c.Width * 10 / 22 + 1) * 22 + 4) << c.Mode;
    const int boxHeight = kTextHeight + 20;
    EXPECT_EQ(mark->Y1, -c.Height * 10 / 2 + boxHeight / 2 - 4) << c.Mode;

    canvas.Clear();
    form->DrawPaperFrame(-1, -1);
    int rulerEnd = 0, longTicks = 0;
    for (const RecordedCall& line : Lines()) {
      if (line.Y1 == 0 && line.Y2 == 0) rulerEnd = line.X2;
      if (line.Y1 == 0 && line.Y2 == -40) ++longTicks;
    }
    EXPECT_EQ(rulerEnd, c.Width * 10) << c.Mode;
    EXPECT_EQ(longTicks, c.Width / 50) << c.Mode;
  }
}

// --- styles ---

TEST_F(DrawingFormFixture, TheStyleStackHoldsFiveLevels) {
  const CanvasPen original = canvas.Pen();
  for (int level = 1; level <= 5; ++level) {
    EXPECT_TRUE(form->PushStyle({static_cast<std::uint8_t>(level), 0, 0}, kCanvasBlack,
                                CanvasPenStyle::Dot, level));
  }
  EXPECT_FALSE(form->PushStyle(kCanvasWhite, kCanvasWhite, CanvasPenStyle::Solid, 9));
  EXPECT_EQ(canvas.Pen().Width, 5);
  form->PopStyle();
  EXPECT_EQ(canvas.Pen().Width, 4);
  for (int level = 1; level <= 4; ++level) form->PopStyle();
  EXPECT_EQ(canvas.Pen(), original);
}

}  // namespace
}  // namespace koltra
