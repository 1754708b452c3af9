// The mesh picture and the mesh form on the recording canvas: the wires of the demo's
// mesh N1 in their colours, the dimension chains, the hook sides, what stops the
// picture; the form's texts (mark, sizes, weights, summary), the grade override, the
// linked cross row, the zero rule; and the run of chosen mesh pages.
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LayoutSheetFixture.h"
#include "core/Encoding.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "mesh/MeshRules.h"
#include "output/MeshDiagram.h"
#include "output/MeshPrint.h"
#include "output/MeshSheet.h"
#include "output/RecordingCanvas.h"

namespace koltra {
namespace {

constexpr CanvasColor kBlue{0, 0, 255};
constexpr CanvasColor kGreen{0, 128, 0};

// The demo document's mesh pages, read once for the whole program (reading writes
// nothing, so the demo itself is read).
const MeshPageHandler& DemoMeshPages() {
  static const std::unique_ptr<MeshPageHandler> pages = [] {
    auto store = std::make_unique<MeshPageHandler>();
    PageHandler document;
    const bool loaded =
        document.LoadFromFile(KOLTRA_SOURCE_DIR "/resources/demo/Demo.XML", nullptr, store.get());
    EXPECT_TRUE(loaded);
    return store;
  }();
  return *pages;
}

MeshPage DemoPage(const std::string& name, std::string* linked = nullptr) {
  MeshPage page;
  std::string carrier;
  EXPECT_TRUE(PrepareMeshPage(DemoMeshPages(), name, PrintSettings(), page, carrier));
  if (linked != nullptr) *linked = carrier;
  return page;
}

void SetGroup(MeshWireGroup& group, int length, const std::string& edge) {
  group.Bar.InUse = true;
  group.Bar.SteelGrade = "NK500AB-W";
  group.Bar.Diameter = 8;
  group.Bar.Length = length;
  group.EndDim[kEndStartL1] = edge;
}

// L1 of 5000 with `longPairs` from 50 mm, cross wires of `width` with `crossPairs`
// from 25 mm; calculated.
MeshRecord MeshOf(int width, const std::vector<std::pair<std::string, std::string>>& longPairs,
                  const std::vector<std::pair<std::string, std::string>>& crossPairs) {
  MeshRecord mesh;
  mesh.Common.Count = 1;
  mesh.Common.MeshNo = "M";
  SetGroup(mesh.L1, 5000, "50");
  SetGroup(mesh.T, width, "25");
  for (std::size_t i = 0; i < longPairs.size(); ++i) {
    mesh.L1.N[i] = longPairs[i].first;
    mesh.L1.S[i] = longPairs[i].second;
  }
  for (std::size_t i = 0; i < crossPairs.size(); ++i) {
    mesh.T.N[i] = crossPairs[i].first;
    mesh.T.S[i] = crossPairs[i].second;
  }
  TheMeshRules().Calculate(mesh);
  return mesh;
}

std::vector<std::string> Texts(const std::vector<MeshChainLabel>& labels) {
  std::vector<std::string> texts;
  for (const MeshChainLabel& label : labels) texts.push_back(label.Text);
  return texts;
}

// Draws `mesh` on a screen-like canvas of 1000 x 600 units.
class MeshPictureTest : public ::testing::Test {
 protected:
  void Draw(const MeshRecord& mesh, bool printing = false, bool frame = false) {
    graph.SetMesh(mesh);
    graph.SetTarget(true, printing);
    graph.SetMargins(canvas, frame, 0, 0, 0, 0);
    graph.Draw(canvas);
  }
  std::vector<RecordedCall> LinesIn(CanvasColor colour) const {
    std::vector<RecordedCall> lines;
    for (const RecordedCall& line : canvas.CallsOf(RecordedKind::Line))
      if (line.Pen.Color == colour) lines.push_back(line);
    return lines;
  }
  std::vector<std::string> TextsAt(int angle) const {
    std::vector<std::string> texts;
    for (const RecordedCall& text : canvas.CallsOf(RecordedKind::Text))
      if (text.Font.Angle == angle) texts.push_back(text.Text);
    return texts;
  }

  RecordingCanvas canvas{1000, 600};
  MeshDiagram graph;
};

TEST_F(MeshPictureTest, DemoMeshN1DrawsEveryWireInItsGroupColour) {
  const MeshPage page = DemoPage("N1");
  Draw(page.Mesh);
  EXPECT_EQ(LinesIn(kBlue).size(), 16u);   // L1
  EXPECT_EQ(LinesIn(kGreen).size(), 17u);  // T
  // Longitudinal wires lie along x, cross wires along y, all inside the picture.
  for (const RecordedCall& wire : LinesIn(kBlue)) {
    EXPECT_EQ(wire.Y1, wire.Y2);
    EXPECT_GE(std::min(wire.X1, wire.X2), 0);
    EXPECT_LE(std::max(wire.X1, wire.X2), 1000);
  }
  for (const RecordedCall& wire : LinesIn(kGreen)) EXPECT_EQ(wire.X1, wire.X2);
  // The overall sizes and the chains are written.
  EXPECT_NE(canvas.FindText("5000"), nullptr);
  EXPECT_NE(canvas.FindText("16x300"), nullptr);
  const std::vector<std::string> upright = TextsAt(900);
  EXPECT_NE(std::find(upright.begin(), upright.end(), "2350"), upright.end());
  EXPECT_NE(std::find(upright.begin(), upright.end(), "15x150"), upright.end());
}

TEST_F(MeshPictureTest, PrintedWiresAreBlackAndGrowWithThePage) {
  // On a sheet 2100 units high the wire pen is 0.2 % of it (4), the dimension pen 3.
  RecordingCanvas sheet;
  graph.SetMesh(DemoPage("N1").Mesh);
  graph.SetTarget(true, true);
  graph.SetMargins(sheet, false, 0, 0, 0, 0);
  graph.Draw(sheet);
  int wires = 0;
  for (const RecordedCall& line : sheet.CallsOf(RecordedKind::Line)) {
    EXPECT_EQ(line.Pen.Color, kCanvasBlack);
    wires += line.Pen.Width == 4;
  }
  EXPECT_EQ(wires, 33);
}

TEST_F(MeshPictureTest, ChainsMergeEqualSpacings) {
  struct Case {
    const char* name;
    MeshRecord mesh;
    std::vector<std::string> crossLabels;
    std::vector<std::string> longLabels;
  };
  const std::vector<Case> cases = {
      {"eleven wires at 150 from 50 in 1600",
       MeshOf(1600, {{"10", "150"}}, {{"33", "150"}}),
       {"25", "33x150", "25"},
       {"50", "10x150", "50"}},
      {"cross wires at 150, then at 200",
       MeshOf(1600, {{"10", "150"}}, {{"10", "150"}, {"5", "200"}}),
       {"25", "10x150", "5x200", "2475"},
       {"50", "10x150", "50"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas.Clear();
    Draw(c.mesh);
    EXPECT_EQ(Texts(graph.CrossChain()), c.crossLabels);
    EXPECT_EQ(Texts(graph.LongChain()), c.longLabels);
    // The longitudinal chain is written upwards at the left, after the width.
    std::vector<std::string> upright = TextsAt(900);
    upright.erase(std::remove(upright.begin(), upright.end(), "1600"), upright.end());
    EXPECT_EQ(upright, c.longLabels);
  }
}

TEST_F(MeshPictureTest, HooksTurnToTheChosenSide) {
  // A hooked L1 wire gets two hook lines at its start: the outer one lies below the
  // wire for side 1 and above it for side 2.
  int outerBelow[3] = {};
  for (int side : {1, 2}) {
    MeshRecord mesh = MeshOf(1600, {{"10", "150"}}, {{"33", "150"}});
    mesh.L1.Bar.Hook = true;
    mesh.Common.HookSide = side;
    TheMeshRules().Calculate(mesh);
    canvas.Clear();
    Draw(mesh);
    const std::vector<RecordedCall> lines = LinesIn(kBlue);
    ASSERT_EQ(lines.size(), 33u);  // 11 wires, each with two hook lines
    const RecordedCall& wire = lines[0];
    const RecordedCall& outer = lines[1];
    EXPECT_EQ(outer.Y1, outer.Y2);
    outerBelow[side] = outer.Y1 < wire.Y1 ? 1 : -1;
  }
  EXPECT_EQ(outerBelow[1], 1);
  EXPECT_EQ(outerBelow[2], -1);
}

TEST_F(MeshPictureTest, FrameCarriesMarkAndWeight) {
  const MeshPage page = DemoPage("N1");
  Draw(page.Mesh, false, true);
  ASSERT_EQ(canvas.CallsOf(RecordedKind::Rectangle).size(), 1u);
  EXPECT_NE(canvas.FindText("N1"), nullptr);
  EXPECT_NE(canvas.FindText("Vikt per nät: 47.38kg"), nullptr);
}

TEST_F(MeshPictureTest, NothingIsDrawnWithoutWiresOrRoom) {
  // Without cross wires only the frame is drawn; in a box of 10 units not even that.
  MeshRecord noCross = MeshOf(1600, {{"10", "150"}}, {});
  noCross.T.Bar.InUse = false;
  Draw(noCross, false, true);
  EXPECT_TRUE(canvas.CallsOf(RecordedKind::Line).empty());
  EXPECT_EQ(canvas.CallsOf(RecordedKind::Rectangle).size(), 1u);

  RecordingCanvas tiny(10, 10);
  graph.SetMesh(DemoPage("N1").Mesh);
  graph.SetTarget(true, false);
  graph.SetMargins(tiny, true, 0, 0, 0, 0);
  graph.Draw(tiny);
  EXPECT_TRUE(tiny.Calls().empty());
}

// --- the form ---

class MeshFormTest : public PrintFormFixture {
 protected:
  void Print(const MeshPage& page, const std::string& linked = "") {
    MeshSheet form(PrintTarget::Paper(PrintSettings()));
    form.SetupCanvas(0, 0, 0, 0, true, canvas);
    form.SetPage(page, linked);
    form.PrintPage();
  }
  int Count(const std::string& text) const {
    int count = 0;
    for (const RecordedCall& call : Texts()) count += call.Text == text;
    return count;
  }
};

TEST_F(MeshFormTest, FormWritesMarkSizesAndWeights) {
  Print(DemoPage("N1"));
  for (const char* text : {"NÄTFÖRTECKNING",
                           "N1",
                           "10",
                           "2",
                           "47.38",
                           "474",
                           "5000",
                           "2350",
                           "31.6",
                           "15.78",
                           "16",
                           "17",
                           "300",
                           "NK500AB-W",
                           "LÄNGS",
                           "TVÄR",
                           "Bottenplatta",
                           "KV. STENHUGGAREN 4",
                           "24117",
                           "N1"}) {
    EXPECT_NE(canvas.FindText(text), nullptr) << text;
  }
  // Summary: NK500AB-W Ø8 of ten meshes, also as the page total.
  EXPECT_EQ(Count("474"), 3);
  EXPECT_EQ(Count("---"), 8);  // four absent posts, grade and diameter
  // The unused L2 row and the empty cells print nothing, not "0".
  EXPECT_EQ(Count("0"), 0);
  // The grade is printed at 75 % of the row font.
  const RecordedCall* grade = canvas.FindText("NK500AB-W");
  const RecordedCall* count = canvas.FindText("47.38");
  ASSERT_TRUE(grade && count);
  EXPECT_LT(grade->Font.Height, count->Font.Height);
}

TEST_F(MeshFormTest, GradeOverrideReplacesEveryGivenGrade) {
  MeshPage page = DemoPage("N1");
  page.RowData.Constr[2] = " del #B500BT# ";
  Print(page);
  EXPECT_EQ(Count("B500BT"), 3);  // L1, T and the summary; the blank L2 stays blank
  EXPECT_EQ(canvas.FindText("NK500AB-W"), nullptr);
  EXPECT_EQ(MeshSheet::GradeOverride(page.RowData), "B500BT");
  EXPECT_EQ(MeshSheet::PrintedGrade("  ", "B500BT"), "  ");
}

TEST_F(MeshFormTest, RemarkCellsKeepZeroAndLeadingBang) {
  MeshPage page = DemoPage("N1");
  page.RowData.Constr[0] = "0";
  page.RowData.Constr[1] = "!viktigt";
  Print(page);
  EXPECT_EQ(Count("0"), 1);
  EXPECT_EQ(Count("!viktigt"), 1);
}

TEST_F(MeshFormTest, LinkedPageReplacesTheCrossSpacings) {
  std::string linked;
  const MeshPage page = DemoPage("N3", &linked);
  ASSERT_EQ(linked, "N3B");
  Print(page, linked);
  EXPECT_NE(canvas.FindText("Stångdelning för detta näts tvärstänger och"), nullptr);
  EXPECT_NE(canvas.FindText("fler längsstänger finns på förteckning N3B"), nullptr);
}

TEST_F(MeshFormTest, RunPrintsOneSheetPerNamedPage) {
  SettingValues& settings = Settings();
  const SettingValues saved = settings;
  settings.SourceData.CompName = "Stålbolaget AB";
  const PrintTarget target = PrintTarget::Paper(PrintSettings());
  EXPECT_TRUE(PrintMeshPages(DemoMeshPages(), {"N1", "NONE", "N2"}, canvas, target));
  EXPECT_EQ(canvas.CallsOf(RecordedKind::NewPage).size(), 1u);
  EXPECT_EQ(Count("NÄTFÖRTECKNING"), 2);
  EXPECT_EQ(Count("Stålbolaget AB"), 2);
  settings = saved;

  canvas.Clear();
  EXPECT_FALSE(PrintMeshPages(DemoMeshPages(), {"NONE"}, canvas, target));
  EXPECT_TRUE(canvas.Calls().empty());
}

TEST_F(MeshFormTest, PdfSheetFramesThePicture) {
  MeshPage page = DemoPage("N1");
  PrintMeshSheet(page, "", canvas, PrintTarget::Pdf(PrintSettings()));
  EXPECT_NE(canvas.FindText("Vikt per nät: 47.38kg"), nullptr);
  canvas.Clear();
  PrintMeshSheet(page, "", canvas, PrintTarget::Paper(PrintSettings()));
  EXPECT_EQ(canvas.FindText("Vikt per nät: 47.38kg"), nullptr);
}

// Every line of the form, the hook picture's among them, stays inside the form's outer
// frame on paper and in the PDF (the hook once stood in the page's right margin).
TEST_F(MeshFormTest, EverythingStaysInsideTheFormsFrame) {
  const MeshPage page = DemoPage("N1");
  for (const PrintTarget& target :
       {PrintTarget::Paper(PrintSettings()), PrintTarget::Pdf(PrintSettings())}) {
    canvas.Clear();
    PrintMeshSheet(page, "", canvas, target);
    // The frame's right edge: the rightmost of its long upright lines.
    int frameRight = 0;
    for (const RecordedCall& line : canvas.CallsOf(RecordedKind::Line))
      if (line.X1 == line.X2 && std::abs(line.Y1 - line.Y2) > 1000)
        frameRight = std::max(frameRight, line.X1);
    ASSERT_GT(frameRight, 0);
    for (const RecordedCall& line : canvas.CallsOf(RecordedKind::Line))
      EXPECT_LE(std::max(line.X1, line.X2), frameRight)
          << "a line at " << line.X1 << "," << line.Y1 << " - " << line.X2 << "," << line.Y2;
  }
}

// On a page of its own the mesh stands in the middle of a box much higher than it: the
// spacing labels stay beside the mesh instead of at the box's top and left edges.
TEST_F(MeshFormTest, SpacingLabelsOfTheDrawingStayBesideTheMesh) {
  const MeshPage page = DemoPage("N1");
  PrintMeshDrawing(page.Mesh, canvas, PrintTarget::Paper(PrintSettings()));
  int wiresTop = std::numeric_limits<int>::min();
  int wiresLeft = std::numeric_limits<int>::max();
  // The wires are drawn with the widest pen, the dimension lines with a thin one.
  int wirePen = 0;
  for (const RecordedCall& line : canvas.CallsOf(RecordedKind::Line))
    wirePen = std::max(wirePen, line.Pen.Width);
  for (const RecordedCall& line : canvas.CallsOf(RecordedKind::Line)) {
    if (line.Pen.Width != wirePen) continue;
    wiresTop = std::max({wiresTop, line.Y1, line.Y2});
    wiresLeft = std::min({wiresLeft, line.X1, line.X2});
  }
  const RecordedCall* across = canvas.FindText("16x300");
  const RecordedCall* along = canvas.FindText("15x150");
  ASSERT_TRUE(across && along);
  const int height = across->Font.Height;
  EXPECT_GT(across->Y1, wiresTop);
  EXPECT_LT(across->Y1 - wiresTop, 3 * height);
  EXPECT_LT(along->X1, wiresLeft);
  EXPECT_LT(wiresLeft - along->X1, 3 * height);
}

}  // namespace
}  // namespace koltra
