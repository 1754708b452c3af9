// The layout language on paper: cell positions and widths, alignments, multi-line,
// scaled, rotated and unfilled texts, frame lines and their merging, label
// collision avoidance, the sheet's tag and stamp, and robustness on bad layouts.
#include "output/LayoutSheet.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "LayoutSheetFixture.h"
#include "output/FieldHandler.h"
#include "output/FrameHandler.h"

namespace koltra {
namespace {

using LineTuple = std::tuple<int, int, int, int, int>;  // x1, y1, x2, y2, width

// Turns recorded line calls into (x1, y1, x2, y2, width) tuples, so a whole list of frame lines
// can be compared in one EXPECT_EQ and printed readably when it differs.
std::vector<LineTuple> AsTuples(const std::vector<RecordedCall>& lines) {
  std::vector<LineTuple> tuples;
  for (const RecordedCall& line : lines)
    tuples.emplace_back(line.X1, line.Y1, line.X2, line.Y2, line.Pen.Width);
  return tuples;
}

// Gives the paper fixture its own test-suite name; it adds nothing to PrintFormFixture.
class PrintFormTest : public PrintFormFixture {};

// Font size 30 on paper: the recording canvas makes texts 30 high and 18 a character wide.

TEST_F(PrintFormTest, CellsAdvanceByWidthAndShareTheirCommonEdge) {
  // The same two cells in one line, and split over two lines (the cell carries over).
  const std::vector<std::vector<std::string>> variants = {
      {"UX2 UY-200 H60 h1 v1 W3 *A* W6 *B*"},
      {"UX2 UY-200 H60 h1 v1 W3 *A*", "W6 *B*"},
  };
  // Both variants must give the same texts and lines: the second cell's left edge is the first's
  // right edge whether it follows on the same layout line or on the next one.
  for (const auto& lines : variants) {
    SCOPED_TRACE(lines.front());
    StartPaper();
    for (const std::string& line : lines) form->PrintLine(30, line, false);
    // Frame lines are only collected while cells are printed; DrawFrames is what emits them, so
    // Lines() is empty before this call.
    form->DrawFrames();

    const std::vector<RecordedCall> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    // Top-left: the alignment of the sheet's tag line is still in force.
    EXPECT_EQ(std::make_pair(texts[0].X1, texts[0].Y1), std::make_pair(44 + 4, -204));
    // One column is 22 units: UX2 gives x 44, W3 gives 66, so the second cell starts at 44 + 66 =
    // 110 and W6 ends it at 110 + 132 = 242.
    EXPECT_EQ(std::make_pair(texts[1].X1, texts[1].Y1), std::make_pair(110 + 4, -204));

    // Horizontal lines first: the second cell's top and bottom carry on the first's;
    // its left edge lies on the first's right.
    const std::vector<LineTuple> expected = {{44, -200, 242, -200, 1},
                                             {44, -260, 242, -260, 1},
                                             {44, -200, 44, -260, 1},
                                             {110, -200, 110, -260, 1},
                                             {242, -200, 242, -260, 1}};
    // Top and bottom come out as single lines from 44 to 242, so the two cells' horizontal edges
    // are merged; the shared edge at 110 appears once.
    EXPECT_EQ(AsTuples(Lines()), expected);
  }
}

// Worked values: left 44 + 4 = 48, right 44 + 110 - 4 - 36 = 114, centre 44 + (110 - 36) / 2 = 81;
// up -200 - 4, middle -200 - (60 - 30) / 2 = -215, down -200 - 60 + 4 + 30 = -226.
TEST_F(PrintFormTest, AlignmentPlacesTextWithFourUnitMargins) {
  // Cell x 44, width 110, top -200, height 60; text "AB" is 36 × 30.
  struct Case {
    std::string pair;
    int x, y;
  };
  // Unknown letters, lower case, an empty pair or three letters all give the same place as UC,
  // top-centre.
  const std::vector<Case> cases = {
      {"UL", 48, -204}, {"UR", 114, -204}, {"UC", 81, -204},  {"ML", 48, -215}, {"MR", 114, -215},
      {"MC", 81, -215}, {"DL", 48, -226},  {"DR", 114, -226}, {"DC", 81, -226}, {"XY", 81, -204},
      {"ul", 81, -204}, {"", 81, -204},    {"MLX", 81, -204},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pair);
    StartPaper();
    form->PrintLine(30, "UX2 UY-200 H60 W5 P" + c.pair + "* *AB*", false);
    const RecordedCall text = OnlyText();
    EXPECT_EQ(text.X1, c.x);
    EXPECT_EQ(text.Y1, c.y);
  }
  // AlignCode takes the whole P token, letter P included.
  EXPECT_EQ(PrintCell::AlignCode("PUC"), kAlignTopCentre);
}

// A positive UX counts 22-unit columns, a negative one counts plain units; both are taken from the
// origin, with y measured downward from it.
TEST_F(PrintFormTest, PositionsFollowColumnsUnitsAndOrigins) {
  // Text top-left is the cell's top-left + (4, -4) with "PUL*".
  struct Case {
    int originX, originY;
    std::string position;
    int cellX, cellY;
  };
  // Origin (100, 50) with UX2 UY-200 gives x 100 + 44 = 144 and y -200 - 50 = -250.
  const std::vector<Case> cases = {
      {0, 0, "UX5 UY0", 110, 0},
      {0, 0, "UX-5 UY0", 5, 0},  // negative: units right of the origin
      {100, 50, "UX2 UY-200", 144, -250},
      {100, 50, "UX-5 UY0", 105, -50},
      {0, 0, "UX2 UZ-30", 44, -30},     // any letter but X after U means UY
      {0, 0, "UXabc UY7x", 0, 0},       // unreadable numbers are 0
      {0, 0, "UX%d UY%d", 0, 0},        // unfilled number holes too
      {0, 0, "qUX3 # UY-9 ~", 66, -9},  // unknown characters are skipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    StartPaper();
    // A second SetupCanvas moves the origin; its tag text is cleared again so OnlyText sees just
    // the cell's text.
    form->SetupCanvas(c.originX, c.originY, 0, 0, true, canvas);
    canvas.Clear();
    form->PrintLine(30, c.position + " H60 W5 PUL* *A*", false);
    const RecordedCall text = OnlyText();
    EXPECT_EQ(text.X1, c.cellX + 4);
    EXPECT_EQ(text.Y1, c.cellY - 4);
  }
}

// With no closing star the cell's text runs to the end of the line.
TEST_F(PrintFormTest, UnclosedCellTakesTheRestOfTheLine) {
  StartPaper();
  form->PrintLine(30, "UX0 UY0 H60 W9 PUL* *open end", false);
  EXPECT_EQ(OnlyText().Text, "open end");
}

// Block centring: x = (220 - 36) / 2 = 92 and the block top y = -(100 - 60) / 2 = -20; the second
// line is one text height (30) lower, at -50.
TEST_F(PrintFormTest, PoundSplitsLinesPlacedAsOneBlock) {
  StartPaper();
  // "Ø£mm" in Windows-1252; the widest line (36) and two line heights (60) make the block.
  form->PrintLine(30, "UX0 UY0 H100 W10 PMC* *\xD8\xA3mm*", false);
  const std::vector<RecordedCall> texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Text, "\xC3\x98");  // UTF-8 at the canvas
  EXPECT_EQ(std::make_tuple(texts[0].X1, texts[0].Y1), std::make_tuple(92, -20));
  EXPECT_EQ(texts[1].Text, "mm");
  EXPECT_EQ(std::make_tuple(texts[1].X1, texts[1].Y1), std::make_tuple(92, -50));
}

TEST_F(PrintFormTest, BangScalesTheFontForOneCell) {
  struct Case {
    std::string cell;
    std::string drawn;
    int height;
  };
  // Percentages of the line's 30: 70 % gives 21, 50 % gives 15, and 5 % gives 1.5, which becomes
  // 2.
  const std::vector<Case> cases = {
      {LayoutSheet::FillNumbers("!70%d", {12}), "12", 21},
      {"!50abc", "abc", 15},
      {"!xxabc", "abc", 30},  // not a number: 100 %
      {"!05z", "z", 2},       // 1.5 rounds to even
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    StartPaper();
    form->PrintLine(30, "UX0 UY0 H60 W5 PUL* *" + c.cell + "* W5 *after*", false);
    const std::vector<RecordedCall> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, c.drawn);
    EXPECT_EQ(texts[0].Font.Height, c.height);
    EXPECT_EQ(texts[1].Font.Height, 30);  // the next cell has the line's height again
  }
}

// A cell whose text is only a hole, or empty, or a scaled hole, draws nothing, but its frame's
// four lines still appear.
TEST_F(PrintFormTest, UnfilledHolesDrawNoTextButKeepTheirFrames) {
  struct Case {
    std::string cell;
    bool drawn;
  };
  // Only a lone hole is dropped; two holes together or a hole after other text are drawn as they
  // stand.
  const std::vector<Case> cases = {{"&S", false},  {" &F ", false}, {"", false},
                                   {"&S&S", true}, {"x&S", true},   {"!70&S", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    StartPaper();
    form->PrintLine(30, "UX0 UY0 H60 h2 v2 W5 *" + c.cell + "*", false);
    form->DrawFrames();
    EXPECT_EQ(Texts().size(), c.drawn ? 1u : 0u);
    EXPECT_EQ(Lines().size(), 4u);
  }
}

// With frame mode off no frame lines are drawn at all, and the empty second cell draws no text
// either.
TEST_F(PrintFormTest, FrameModeOffDrawsNoFrameLines) {
  StartPaper(false);
  form->PrintLine(30, "UX0 UY0 H60 h4 v4 W5 *A* W5 **", false);
  form->DrawFrames();
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(Texts().size(), 1u);
}

// Turned 90 degrees, the text's anchor is its start at the bottom: for UL, y = -4 - 54 = -58;
// across, the text is 30 wide, so UR gives 220 - 4 - 30 = 186 and UC gives (220 - 30) / 2 = 95.
TEST_F(PrintFormTest, SingleBackslashReadsUpwardsWithoutTrigonometry) {
  // Cell 220 × 200 at the origin; "ABC" is 54 long and 30 high.
  struct Case {
    std::string pair;
    int x, y;
  };
  // Middle: -(200 - 54) / 2 - 54 = -127; down: -200 + 4 = -196.
  const std::vector<Case> cases = {{"UL", 4, -58},  {"UR", 186, -58}, {"UC", 95, -58},
                                   {"ML", 4, -127}, {"DL", 4, -196},  {"DC", 95, -196}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pair);
    StartPaper();
    form->PrintLine(30, "UX0 UY0 H200 W10 P" + c.pair + "* *\\ABC* W1 *next*", false);
    const std::vector<RecordedCall> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, "ABC");
    EXPECT_EQ(std::make_tuple(texts[0].X1, texts[0].Y1), std::make_tuple(c.x, c.y));
    EXPECT_EQ(texts[0].Font.Angle, 900);
    EXPECT_EQ(texts[1].Font.Angle, 0);  // reset after the text
  }
}

// The offsets g and b turn as x = g·cos a + b·sin a and y = g·sin a + b·cos a; for 30 degrees that
// is 92·0.866 - 35·0.5 ≈ 62 and 92·0.5 - 35·0.866 ≈ 16.
TEST_F(PrintFormTest, ExplicitAngleTurnsTheAlignmentOffsets) {
  // Cell 220 × 100, middle-centre: g = 92, b = -35 for "AB" (36 × 30).
  struct Case {
    std::string cell;
    int angle;  // canvas tenths
    int x, y;
    std::string drawn;
  };
  // Two backslashes take the next three characters as the angle in degrees; 135 turns into -45,
  // and at -90 the offsets become (35, -92).
  const std::vector<Case> cases = {
      {"\\\\030AB", 300, 62, 16, "AB"},
      {"\\\\135AB", -450, 90, -90, "AB"},  // above 90: 180 subtracted
      {"\\\\-90AB", -900, 35, -92, "AB"},
      {"\\\\xyzAB", 900, -35, 92, "AB"},  // not a number: 90
      {"\\\\ab", 900, -35, 92, "ab"},     // three characters or fewer: 90, kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    StartPaper();
    form->PrintLine(30, "UX0 UY0 H100 W10 PMC* *" + c.cell + "*", false);
    const RecordedCall text = OnlyText();
    EXPECT_EQ(text.Text, c.drawn);
    EXPECT_EQ(text.Font.Angle, c.angle);
    EXPECT_EQ(std::make_tuple(text.X1, text.Y1), std::make_tuple(c.x, c.y));
  }
}

// FillFields puts the values into the holes in order; the third hole has no value and stays as it
// is.
TEST_F(PrintFormTest, FilledStarsStayInsideTheirCell) {
  StartPaper();
  std::string layout = "UX0 UY0 H60 PUL* W5 *&S* W5 *&S* W5 *&S*";
  const std::vector<std::string> values = {"A*B", "C"};
  // The star inside the first value is written as byte 0x87, so it does not end the cell early;
  // the drawn text shows it as a star again.
  LayoutSheet::FillFields(layout, values);
  EXPECT_EQ(layout,
            "UX0 UY0 H60 PUL* W5 *A\x87"
            "B* W5 *C* W5 *&S*");
  form->PrintLine(30, layout, false);
  const std::vector<RecordedCall> texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Text, "A*B");
  EXPECT_EQ(texts[1].Text, "C");
  EXPECT_EQ(texts[1].X1, 110 + 4);
}

// Twenty-one holes and values: only the first twenty are filled, so the layout ends "19 20 &S ".
TEST(PrintFormFilling, FillFieldsTakesAtMostTwentyValues) {
  std::string layout;
  std::vector<std::string> values;
  for (int i = 1; i <= 21; ++i) {
    layout += "&S ";
    values.push_back(std::to_string(i));
  }
  LayoutSheet::FillFields(layout, values);
  EXPECT_EQ(layout.substr(layout.size() - 9), "19 20 &S ");
  // A value holding "&S" is not filled again.
  std::string twice = "*&S* *&S*";
  const std::vector<std::string> holes = {"&S", "x"};
  LayoutSheet::FillFields(twice, holes);
  EXPECT_EQ(twice, "*&S* *x*");
}

// Holes beyond the numbers stay as they are; numbers beyond the holes are ignored.
TEST(PrintFormFilling, FillNumbersLeavesHolesWithoutNumbers) {
  EXPECT_EQ(LayoutSheet::FillNumbers("UX%d UY%d H%d", {2, -200}), "UX2 UY-200 H%d");
  EXPECT_EQ(LayoutSheet::FillNumbers("W3", {1, 2}), "W3");
}

// A new vertical line is dropped when an existing one of the same x and width covers it, and
// joined to it when they share a start or one ends where the other begins; a gap, another x or
// another width keeps both.
TEST(FrameHandlerTest, MergesOnlyLinesOfOneWidthAndPlace) {
  struct Case {
    std::string name;
    std::vector<FrameLine> added;
    std::vector<LineTuple> kept;
  };
  const std::vector<Case> cases = {
      {"covered", {{0, 0, 0, -100, 2}, {0, -20, 0, -60, 2}}, {{0, 0, 0, -100, 2}}},
      {"covered the other way", {{0, -100, 0, 0, 2}, {0, -20, 0, -60, 2}}, {{0, -100, 0, 0, 2}}},
      {"other width",
       {{0, 0, 0, -100, 2}, {0, -20, 0, -60, 4}},
       {{0, 0, 0, -100, 2}, {0, -20, 0, -60, 4}}},
      {"same start extends", {{0, 0, 0, -60, 2}, {0, 0, 0, -100, 2}}, {{0, 0, 0, -100, 2}}},
      {"other x",
       {{0, 0, 0, -60, 2}, {5, -10, 5, -20, 2}},
       {{0, 0, 0, -60, 2}, {5, -10, 5, -20, 2}}},
      {"end to start continues", {{0, 0, 0, -60, 2}, {0, -60, 0, -120, 2}}, {{0, 0, 0, -120, 2}}},
      {"a gap stays two",
       {{0, 0, 0, -60, 2}, {0, -70, 0, -120, 2}},
       {{0, 0, 0, -60, 2}, {0, -70, 0, -120, 2}}},
      {"width 0 dropped", {{0, 0, 0, -60, 0}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameHandler frames;
    // Only vertical lines are added here, so the horizontal count must stay at 0.
    for (const FrameLine& line : c.added) frames.AddVertical(line);
    std::vector<LineTuple> kept;
    for (int i = 0; i < frames.VCount; ++i) {
      const FrameLine& l = frames.VLines[i];
      kept.emplace_back(l.X1, l.Y1, l.X2, l.Y2, l.Width);
    }
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(frames.HCount, 0);
  }
}

// Of the 250 lines only the first kMaxLines (200) are kept and drawn.
TEST(FrameHandlerTest, KeepsTwoHundredLinesAndRestoresThePen) {
  FrameHandler frames;
  for (int i = 0; i < 250; ++i) frames.AddHorizontal({0, -10 * i, 100, -10 * i, 1});
  EXPECT_EQ(frames.HCount, FrameHandler::kMaxLines);

  RecordingCanvas canvas;
  const CanvasPen dashed{7, CanvasColor{255, 0, 0}, CanvasPenStyle::Dash};
  canvas.SetPen(dashed);
  // DrawFrames draws with a solid pen of each line's width and then puts the caller's pen back.
  frames.DrawFrames(canvas);
  const std::vector<RecordedCall> lines = canvas.CallsOf(RecordedKind::Line);
  ASSERT_EQ(lines.size(), 200u);
  EXPECT_EQ(lines.front().Pen.Style, CanvasPenStyle::Solid);
  EXPECT_EQ(lines.front().Pen.Width, 1);
  EXPECT_EQ(canvas.Pen(), dashed);
}

// A new box must be more than 6 units from a stored one: at x 57 its right edge 93 is 7 away, at
// 58 only 6, so it steps up by 6 until y 42 leaves a gap of 12.
TEST(FieldHandlerTest, MovesLabelsOffStoredBoxes) {
  // A stored horizontal box [100, 136] × [-30, 0]; new texts 36 × 30 (margin and step 6).
  const FieldBox stored{100, 0, 36, 30, true};
  struct Case {
    std::string name;
    std::vector<FieldBox> boxes;
    int x, y, tw, th;
    bool horizontal;
    int movedX, movedY;
  };
  // Upright text steps left instead: ten steps of 6 take x from 120 to 60. Twenty steps at most:
  // 20 × 6 = 120, and the box is placed there even if it still overlaps.
  const std::vector<Case> cases = {
      {"nothing stored", {}, 100, 0, 36, 30, true, 100, 0},
      {"clear of the margin", {stored}, 57, 0, 36, 30, true, 57, 0},
      {"touching the margin moves up", {stored}, 58, 0, 36, 30, true, 58, 42},
      {"upright text moves left", {stored}, 120, -20, 36, 30, false, 60, -20},
      {"two boxes", {stored, stored}, 100, 0, 36, 30, true, 100, 42},
      {"small text steps by its height", {{0, 0, 10, 4, true}}, 0, 0, 10, 4, true, 0, 8},
      {"twenty rounds at most", {{0, 10000, 36, 20000, true}}, 0, 0, 36, 30, true, 0, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FieldHandler boxes;
    // Boxes are stored straight into the array so a case starts from a known set.
    for (const FieldBox& box : c.boxes) boxes.Boxes[boxes.Count++] = box;
    int x = c.x;
    int y = c.y;
    boxes.Place(x, y, c.tw, c.th, c.horizontal);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.movedX, c.movedY));
    ASSERT_EQ(boxes.Count, static_cast<int>(c.boxes.size()) + 1);
    const FieldBox& kept = boxes.Boxes[boxes.Count - 1];
    EXPECT_EQ(kept.Horizontal, c.horizontal);
    EXPECT_EQ(kept.X, x);
  }
}

// After kMaxBoxes (100) boxes no more are stored, yet a later label is still moved clear of those
// already stored.
TEST(FieldHandlerTest, StoresAHundredBoxesButStillMovesLaterLabels) {
  FieldHandler boxes;
  for (int i = 0; i < 100; ++i) {
    int x = 1000 * i;
    int y = 0;
    boxes.Place(x, y, 36, 30, true);
  }
  int x = 0;
  int y = 0;
  // Same place as the first stored box, so it moves up to 42 as in the single-box case.
  boxes.Place(x, y, 36, 30, true);
  EXPECT_EQ(boxes.Count, FieldHandler::kMaxBoxes);
  EXPECT_EQ(y, 42);
}

// With avoidOverlap false the text is neither moved nor stored; with true it is moved clear of
// stored boxes and then stored itself.
TEST_F(PrintFormTest, AvoidOverlapMovesAndStoresOnlyWhenAsked) {
  StartPaper();
  const std::string label = "UX0 UY0 H60 W5 PUL* *AB*";
  form->PrintLine(30, label, false);
  form->PrintLine(30, label, true);  // the unmoved first label was not stored
  form->PrintLine(30, label, true);  // moved off the second
  const std::vector<RecordedCall> texts = Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].Y1, -4);
  EXPECT_EQ(texts[1].Y1, -4);
  EXPECT_EQ(texts[2].Y1, -4 + 42);
  EXPECT_EQ(form->Boxes.Count, 2);
}

TEST_F(PrintFormTest, LabelStillOverlappingIsDrawnAfterTwentyMoves) {
  StartPaper();
  // One huge stored box that no twenty steps of 6 can leave.
  form->Boxes.Boxes[form->Boxes.Count++] = FieldBox{-5000, 1000, 10000, 5000, true};
  form->PrintLine(30, "UX0 UY0 H60 W5 PUL* *AB* UX0 W5 *\\CD*", true);
  const std::vector<RecordedCall> texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Y1, -4 + 20 * 6);
  EXPECT_EQ(texts[1].X1, 4 - 20 * 6);  // the upright text moves left
  EXPECT_EQ(form->Boxes.Count, 3);
}

// Sheet positions come from the top margin: rows start 100 below it and the summary 1300 below it.
TEST_F(PrintFormTest, SheetSetupPrintsTagAndStampAndPagePositions) {
  SettingValues settings = PrintSettings();
  settings.PrintCurrentDate = true;
  settings.PrintTopMargin = -260;
  form = std::make_unique<LayoutSheet>(PrintTarget::Paper(settings));
  form->DateStamp = "2024-03-05  14:07:09";
  ASSERT_TRUE(form->SetupCanvas(0, 0, 0, 0, true, canvas));
  EXPECT_EQ(form->TopY, -260);
  EXPECT_EQ(form->RowsY, -360);
  EXPECT_EQ(form->SummaryY, -1560);
  EXPECT_EQ(canvas.Brush().Style, CanvasBrushStyle::Clear);

  const std::vector<RecordedCall> texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  // The sheet's tag is written at (224, -4) in Arial at font size 30.
  EXPECT_EQ(texts[0].Text, "Koltra30");
  EXPECT_EQ(std::make_tuple(texts[0].X1, texts[0].Y1, texts[0].Font.Height),
            std::make_tuple(224, -4, 30));
  EXPECT_EQ(texts[0].Font.Name, "Arial");
  EXPECT_EQ(texts[1].Text, "2024-03-05  14:07:09");
  // The date stamp is placed in column 105, 4 units in.
  EXPECT_EQ(texts[1].X1, 105 * 22 + 4);
  form->DrawFrames();
  EXPECT_TRUE(Lines().empty());
}

// SetupCanvas with a pixel size picks a scale and multiplies the origin by it: 3 × 11 = 33 and -2
// × 11 = -22.
TEST_F(PrintFormTest, WindowCanvasGetsAScaleAndNoTag) {
  form = std::make_unique<LayoutSheet>(PrintTarget::Paper(PrintSettings(1.0, 1.0, 1)));
  ASSERT_TRUE(form->SetupCanvas(3, -2, 100, 1050, true, canvas));
  // 100 × 10 = 1000 is below 1050, so 11 is needed.
  EXPECT_EQ(form->Scale, 11);  // the smallest with 100 × Scale ≥ 1050
  EXPECT_EQ(form->OriginX, 33);
  EXPECT_EQ(form->OriginY, -22);
  const std::vector<RecordedCall> scale = canvas.CallsOf(RecordedKind::UnitsPerPixel);
  ASSERT_EQ(scale.size(), 1u);
  EXPECT_EQ(scale[0].X1, 11);
  EXPECT_TRUE(Texts().empty());
  // Upright texts read upwards on a window whatever the printer setting says.
  form->PrintLine(30, "UX0 UY0 H200 W10 *\\A*", false);
  EXPECT_EQ(OnlyText().Font.Angle, 900);
}

// Without SetupCanvas there is no canvas: printing, drawing frames and the bitmap call do nothing
// and report no failure.
TEST_F(PrintFormTest, NoCanvasNoCrash) {
  LayoutSheet unset(PrintTarget::Paper(PrintSettings()));
  unset.PrintLine(30, "UX0 UY0 H60 W5 *A*", true);
  unset.DrawFrames();
  EXPECT_TRUE(unset.DrawBitmapFile({0, 0, 10, -10}, "/nonexistent/logo.bmp", true));
}

// Extreme numbers, bare letters and lone stars, slashes and bangs must all pass without a crash or
// a broken cap.
TEST_F(PrintFormTest, MalformedLayoutsNeverFail) {
  StartPaper();
  const std::vector<std::string> extremes = {
      "UX2147483647 W2147483647 H-2147483648 h2147483647 v-5 *x* W2147483647 *y*",
      "UX-2147483648 UY-2147483648 *\\\\999z* *!99\xA3\xA3* P",
      "U",
      "UX",
      "*",
      "**",
      "P*",
      "\\",
      "!",
  };
  // Every line asks for overlap avoidance, so the stored-box cap is exercised.
  for (const std::string& line : extremes) form->PrintLine(30, line, true);

  const std::string alphabet =
      "UXYWHhvP*-0123456789 !\\\xA3&SF%d\x87"
      "ab";
  // A fixed seed makes the 3000 random lines the same on every run.
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 60);
  for (int i = 0; i < 3000; ++i) {
    std::string line;
    for (int n = length(random); n > 0; --n) line += alphabet[pick(random)];
    form->PrintLine(30, line, i % 2 == 0);
  }
  form->DrawFrames();
  // However many lines and labels went in, the frame and box counts never pass their caps.
  EXPECT_LE(form->Frames.HCount, FrameHandler::kMaxLines);
  EXPECT_LE(form->Boxes.Count, FieldHandler::kMaxBoxes);
}

}  // namespace
}  // namespace koltra
