// The bundle of chosen pages: compiling the demo document into the overview's grids,
// the check box captions and sheet counts, the cover sheets on the recording canvas
// (contents marks, the summary's "(forts)" block, "Transp" on product sheets, the
// PDF twin's shift), the shape sheet's two pictures drawn in their places, and the
// print run: the order of its parts, the cover sheet numbers, progress, and
// cancelling between sheets.
#include "output/ContentsBundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "CanvasBounds.h"
#include "LayoutSheetFixture.h"
#include "core/Concat.h"
#include "core/NumberReading.h"
#include "core/TextPadding.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "output/BundlePrint.h"
#include "output/MeasuringPrinciple.h"
#include "output/RecordingCanvas.h"
#include "output/SchedulePrint.h"
#include "output/TypeSheet.h"
#include "shapes/OwnTypeList.h"

namespace koltra {
namespace {

// One layout column in canvas units: the PDF twin's shift of 110 units checked below is 5 × 22,
// five columns.
constexpr int kColumn = 22;
// Y of the first grid line on the contents and summary sheets; y is negative going down the sheet,
// so later lines have smaller y.
constexpr int kContRowsY = -280;  // with the default top margin

using Sheet = std::vector<RecordedCall>;

// The recorded calls cut at every new page.
std::vector<Sheet> Sheets(const RecordingCanvas& canvas) {
  // Starts with one sheet so that calls before the first NewPage land in sheet 0; the result
  // always holds one sheet more than there are NewPage calls.
  std::vector<Sheet> sheets(1);
  for (const RecordedCall& call : canvas.Calls()) {
    // NewPage calls only cut; they are kept in no sheet.
    if (call.Kind == RecordedKind::NewPage) {
      sheets.emplace_back();
    } else {
      sheets.back().push_back(call);
    }
  }
  return sheets;
}

// Every text call whose text matches exactly, in recorded order; tests use the size to count
// repeats, such as "Transp" printed twice.
std::vector<RecordedCall> TextsOf(const Sheet& sheet, std::string_view text) {
  std::vector<RecordedCall> found;
  for (const RecordedCall& call : sheet) {
    if (call.Kind == RecordedKind::Text && call.Text == text) found.push_back(call);
  }
  return found;
}

bool Has(const Sheet& sheet, std::string_view text) {
  return !TextsOf(sheet, text).empty();
}

// What a sheet of a run is, by a text only that sheet prints.
std::string KindOf(const Sheet& sheet) {
  // Checked in this order and the first mark found decides, so a sheet that carried two marks is
  // named by the earlier one; a sheet with none reads "?".
  const std::vector<std::pair<std::string_view, std::string_view>> marks = {
      {"INNEHÅLL", "contents"},         {"SAMMANDRAGET GÄLLER FÖR SIDOR", "summary"},
      {"ARMERINGSNÄT", "products"},     {"TYPBLAD 2A", "type sheet"},
      {"ARMERINGSFÖRTECKNING", "page"}, {"BOCKNINGSLISTA", "bend list"},
      {"OWN SHAPE", "own shape"},       {"MESH PAGE N1", "mesh N1"}};
  for (const auto& [text, kind] : marks) {
    if (Has(sheet, text)) return std::string(kind);
  }
  return "?";
}

// Hears of every sheet and asks to stop once `cancelAt` sheets were started.
class CountingProgress : public PrintProgress {
 public:
  // A cancelAt of 0 or less never asks to stop.
  explicit CountingProgress(int cancelAt = 0) : cancelAt_(cancelAt) {}
  // Keeps every sheet number the run announces, in order, and the latest total it reports.
  void SheetStarting(int sheet, int sheetCount) override {
    sheets.push_back(sheet);
    total = sheetCount;
  }
  // Counts started sheets, so with cancelAt n the stop request first appears once n sheets were
  // announced, and the run is expected to stop before sheet n + 1.
  bool CancelRequested() override {
    return cancelAt_ > 0 && static_cast<int>(sheets.size()) >= cancelAt_;
  }
  std::vector<int> sheets;
  int total = 0;

 private:
  int cancelAt_;
};

// Hooks that mark their sheets, for the parts drawn by other windows.
BundlePrintHooks MarkingHooks() {
  // The own shape and mesh page parts print through these hooks; each writes a text that KindOf
  // recognises and returns true so the run goes on.
  BundlePrintHooks hooks;
  hooks.PrintOwnType = [](int, const std::vector<std::string>&, Canvas& canvas,
                          const PrintTarget&) {
    canvas.TextOut(0, -100, "OWN SHAPE");
    return true;
  };
  hooks.PrintMeshPage = [](const MeshPageHandler&, const std::string& name, Canvas& canvas,
                           const PrintTarget&) {
    // The page name is appended, so mesh page N1 prints "MESH PAGE N1", the mark KindOf looks for.
    canvas.TextOut(0, -100, "MESH PAGE " + name);
    return true;
  };
  return hooks;
}

std::vector<std::string> GridColumn(const OverviewGrid& grid, int column) {
  std::vector<std::string> cells;
  // Rows run from 1 to DataRowCount, so only data rows are read.
  for (int row = 1; row <= grid.DataRowCount(); ++row) cells.emplace_back(grid.Cell(row, column));
  return cells;
}

class ContentsBundleDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only loads the demo; unlike ComputedDemo it doesn't call RecalcAllPages, so Compile gets the
    // pages as loaded.
    ASSERT_TRUE(pages.LoadFromFile(std::string(KOLTRA_SOURCE_DIR) + "/resources/demo/Demo.XML",
                                   &ownTypes, &meshPages));
  }
  bool Compile(std::vector<std::string> chosen) {
    // Compile takes the chosen page names from pages.SaveSelection, so the choice is stored there
    // first.
    pages.SaveSelection = std::move(chosen);
    return bundle.Compile(pages, meshPages, &ownTypes);
  }

  PageHandler pages;
  MeshPageHandler meshPages;
  OwnTypeList ownTypes;
  ContentsBundle bundle;
};

TEST_F(ContentsBundleDemo, CompilesOneContentsRowPerChosenPage) {
  // Set before compiling and checked afterwards: compiling must leave this setting as it was.
  pages.MinimumLengthCheck = true;
  // "ZZ" names no page; "k1" is K1 again.
  ASSERT_TRUE(Compile({"K3", "N1", "ZZ", "K1", "k1"}));
  EXPECT_TRUE(pages.MinimumLengthCheck);

  // Schedule pages in list order, then the mesh pages.
  EXPECT_EQ(GridColumn(bundle.Contents, 0), (std::vector<std::string>{"   1", "   2", "   3"}));
  // "ZZ" is dropped and "k1" adds no second K1 row; the schedule pages K3 and K1 keep their chosen
  // order and the mesh page N1 comes after them, numbered 3.
  EXPECT_EQ(GridColumn(bundle.Contents, 1), (std::vector<std::string>{"K3", "K1", "N1"}));
  EXPECT_EQ(GridColumn(bundle.Contents, 2), (std::vector<std::string>{"ILF", "ILF", "N\xC4T"}));
  // Column 4 must equal the third object row of the page at index 3.
  EXPECT_EQ(bundle.Contents.Cell(1, 4), pages.PageAt(3).ObjectRow3.str());
  EXPECT_EQ(bundle.Contents.Cell(1, 10), "B");  // K3's revision letter

  // The expected weight is the mesh count times the unit weight, rounded to the nearest whole
  // kilo: for example 12 × 23.4 = 280.8 gives "281".
  const MeshPage mesh = ComputedMeshPage(meshPages, meshPages.IndexOf("N1"));
  const auto meshKg =
      std::nearbyint(mesh.Mesh.Common.Count * static_cast<double>(mesh.Mesh.Common.Weight));
  EXPECT_EQ(bundle.Contents.Cell(3, 6), std::to_string(static_cast<long long>(meshKg)));
  // A cell that doesn't parse reads as 0 and fails this check, so K3's weight must be a positive
  // integer.
  EXPECT_GT(StrToIntDefault(bundle.Contents.Cell(1, 6), 0), 0);

  // One row for N1's mesh plus the closing "TOTAL" row.
  ASSERT_EQ(bundle.Meshes.DataRowCount(), 2);
  EXPECT_EQ(bundle.Meshes.Cell(1, 1), mesh.Mesh.Common.MeshNo);
  // The mesh grid's weight for N1 is the same text as its contents row.
  EXPECT_EQ(bundle.Meshes.Cell(1, 4), bundle.Contents.Cell(3, 6));
  EXPECT_EQ(bundle.Meshes.Cell(2, 1), "TOTAL");
}

TEST_F(ContentsBundleDemo, SummaryHasOneRowPerGradeAndDiameterAndTheirTotals) {
  ASSERT_TRUE(Compile({"K1", "K2", "K3"}));
  const OverviewGrid& summary = bundle.Summary;
  ASSERT_GE(summary.DataRowCount(), 3);
  const int last = summary.DataRowCount();
  EXPECT_EQ(summary.Cell(last, 1), "TOTALT");

  // Sums the weight and bent-weight columns over every row above the total, to compare with the
  // "TOTALT" row.
  long long kg = 0;
  long long bent = 0;
  for (int row = 1; row < last; ++row) {
    kg += StrToIntDefault(summary.Cell(row, 4), 0);
    bent += StrToIntDefault(summary.Cell(row, 5), 0);
    // Within one grade the diameters must rise strictly, which rules out a repeated pair; a change
    // of grade lets the diameter start over.
    if (row > 1) {
      // Sorted by grade, then by the diameter's value, each pair once.
      const bool sameGrade = summary.Cell(row, 1) == summary.Cell(row - 1, 1);
      EXPECT_TRUE(!sameGrade || StrToIntDefault(summary.Cell(row, 2), 0) >
                                    StrToIntDefault(summary.Cell(row - 1, 2), 0))
          << "row " << row;
    }
  }
  EXPECT_EQ(summary.Cell(last, 4), std::to_string(kg));
  EXPECT_EQ(summary.Cell(last, 5), std::to_string(bent));

  // The hook grid has two data rows; the first holds the same-radius hook text.
  EXPECT_EQ(bundle.Hooks.DataRowCount(), 2);
  EXPECT_EQ(bundle.Hooks.Cell(1, 0), "KROK MED SAMMA RADIE SOM HUVUDRADIE");

  // Products in name order, and their total.
  const OverviewGrid& products = bundle.Products;
  ASSERT_GE(products.DataRowCount(), 2);
  const int total = products.DataRowCount();
  EXPECT_EQ(products.Cell(total, 1), "TOTAL");
  long long productKg = 0;
  for (int row = 1; row < total; ++row) {
    productKg += StrToIntDefault(products.Cell(row, 4), 0);
    if (row > 1) {
      // Plain string comparison, strictly less: names ascending with no name twice.
      EXPECT_LT(products.Cell(row - 1, 1), products.Cell(row, 1));
    }
  }
  EXPECT_EQ(products.Cell(total, 4), std::to_string(productKg));
  EXPECT_EQ(bundle.Meshes.DataRowCount(), 0);  // no mesh page chosen: no "TOTAL" row

  // The bending-group table ends with its sum row.
  ASSERT_GE(bundle.BendingGroups.DataRowCount(), 2);
  EXPECT_EQ(bundle.BendingGroups.Cell(bundle.BendingGroups.DataRowCount(), 0), "TOT");
}

TEST_F(ContentsBundleDemo, CheckBoxCaptionsCarryTheirCounts) {
  ASSERT_TRUE(Compile({"K1", "K2", "N2"}));
  EXPECT_EQ(bundle.PartCaption(BundlePart::ChosenPages), "Valda sidor (3)");
  EXPECT_EQ(bundle.PartCaption(BundlePart::Contents), "Innehållsförteckning (1)");
  EXPECT_EQ(bundle.PartCaption(BundlePart::Summary), "Sammandrag (2)");
  EXPECT_EQ(bundle.PartCaption(BundlePart::TypeSheet), "Typblad (1)");
  EXPECT_EQ(bundle.PartCaption(BundlePart::OwnTypes),
            "Egna typer (" + std::to_string(ownTypes.Count()) + ")");
  ASSERT_GE(bundle.BendListSheetCount(), 1);
  EXPECT_EQ(bundle.PartCaption(BundlePart::BendList),
            "Bockningslista (" + std::to_string(bundle.BendListSheetCount()) + ")");

  BundleChoice choice;
  // Run count for the default choice: 3 chosen pages, 1 contents sheet, 2 summary sheets, 1 type
  // sheet, one sheet per own type, then the bend list sheets.
  EXPECT_EQ(bundle.RunSheetCount(choice),
            3 + 1 + 2 + 1 + ownTypes.Count() + bundle.BendListSheetCount());
}

// A bundle whose grids hold the given numbers of data rows.
ContentsBundle BundleWithRows(int contentsRows, int productRows, int meshRows) {
  // Rows carry only the cells the counts and cover sheets read; contents numbers are padded to
  // four characters, like "   1".
  ContentsBundle bundle;
  for (int i = 1; i <= contentsRows; ++i)
    bundle.Contents.AddRow(
        {PadLeft(std::to_string(i), 4), Concat({"P", std::to_string(i)}), "ILF"});
  for (int i = 1; i <= productRows; ++i)
    bundle.Products.AddRow(
        {std::to_string(i), Concat({"PROD", std::to_string(i)}), "1", "1.00", "1"});
  for (int i = 1; i <= meshRows; ++i)
    bundle.Meshes.AddRow({std::to_string(i), Concat({"M", std::to_string(i)}), "1", "1.00", "1"});
  return bundle;
}

TEST(ContentsBundleCounts, SheetCountsFollowTheRowsOfTheGrids) {
  // Worked limits: 25 contents rows fit one sheet, so 26 need 2 and 51 need 3; 23 product rows (22
  // products plus "TOTAL") fit one sheet and 24 need 2; with 5 products and 47 mesh rows the mesh
  // grid sets 3 sheets.
  struct Case {
    int contentsRows, productRows, meshRows;
    int contentsSheets, productSheets;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 1, 0},  // always one contents sheet; no product sheet
      {25, 0, 0, 1, 0}, {26, 0, 0, 2, 0},
      {51, 0, 0, 3, 0}, {1, 23, 0, 1, 1},  // 22 products and their "TOTAL"
      {1, 24, 0, 1, 2},                    // 23 products and their "TOTAL"
      {1, 5, 47, 1, 3},                    // the longer grid decides
  };
  for (const Case& c : cases) {
    const ContentsBundle bundle = BundleWithRows(c.contentsRows, c.productRows, c.meshRows);
    SCOPED_TRACE(std::to_string(c.contentsRows) + "/" + std::to_string(c.productRows) + "/" +
                 std::to_string(c.meshRows));
    EXPECT_EQ(bundle.ContentsSheetCount(), c.contentsSheets);
    EXPECT_EQ(bundle.ProductSheetCount(), c.productSheets);
    BundleChoice choice;
    // Cover sheets are the contents sheets, one summary sheet, the product sheets and the type
    // sheet; unchecking the type sheet takes exactly one away.
    EXPECT_EQ(bundle.CoverSheetCount(choice), c.contentsSheets + 1 + c.productSheets + 1);
    choice.Set(BundlePart::TypeSheet, false);
    EXPECT_EQ(bundle.CoverSheetCount(choice), c.contentsSheets + 1 + c.productSheets);
  }
}

TEST(ContentsBundleCounts, NothingCheckedReadsIngenAndNoOwnShapesDisablesTheirBox) {
  const ContentsBundle bundle = BundleWithRows(3, 0, 0);
  EXPECT_EQ(bundle.PartCaption(BundlePart::OwnTypes), "Egna typer (0)");
  EXPECT_FALSE(bundle.PartEnabled(BundlePart::OwnTypes));
  BundleChoice choice;
  // FitChoice unchecks the own types box because there are no own shapes, and leaves the summary
  // checked.
  bundle.FitChoice(choice);
  EXPECT_FALSE(choice.Has(BundlePart::OwnTypes));
  EXPECT_TRUE(choice.Has(BundlePart::Summary));
  // Three contents rows count as three pages, plus contents, summary and type sheet, and no own
  // type sheets.
  EXPECT_EQ(bundle.RunSheetCount(choice), 3 + 1 + 1 + 1 + 0);

  BundleChoice none;
  none.Checked.fill(false);
  EXPECT_EQ(bundle.RunSheetCount(none), 0);
  // RunTotalText reads "Ingen" for a count of 0 and the plain number otherwise.
  EXPECT_EQ(ContentsBundle::RunTotalText(bundle.RunSheetCount(none)), "Ingen");
  EXPECT_EQ(ContentsBundle::RunTotalText(7), "7");
}

// --- the cover sheets ---

class CoverSheetTest : public ::testing::Test {
 protected:
  // Prints every cover sheet of `bundle` with only "Sammandrag" or "Innehåll".
  std::vector<Sheet> Print(const ContentsBundle& bundle, BundlePart part,
                           const PrintTarget& target) {
    // Only the one part is checked, so the recorded sheets are that part's cover sheets alone.
    BundlePrint run(bundle, pages, meshPages);
    run.Choice.Checked.fill(false);
    run.Choice.Set(part, true);
    // Only the first company row has text, so the tests can find it by "ACME AB".
    run.Header.CompanyRows = {"ACME AB", "", "", ""};
    EXPECT_TRUE(run.Run(canvas, target));
    // The canvas is shared by the fixture, so a second Print in one test records after the first
    // one's calls unless the canvas is cleared.
    return Sheets(canvas);
  }

  PageHandler pages;
  MeshPageHandler meshPages;
  RecordingCanvas canvas;
};

TEST_F(CoverSheetTest, ContentsLinesMarkTheirPageType) {
  ContentsBundle bundle = BundleWithRows(0, 0, 0);
  // Column 6 holds the weight; column 2 holds the page type that decides where the line's "X"
  // goes.
  bundle.Contents.AddRow({"   1", "K1", "ILF", "", "", "", "100"});
  bundle.Contents.AddRow({"   2", "N1", "N\xC4T", "", "", "", "50"});
  const std::vector<Sheet> sheets =
      Print(bundle, BundlePart::Contents, PrintTarget::Paper(PrintSettings()));
  ASSERT_EQ(sheets.size(), 1u);
  // One "X" per contents line, placed under the column of its type.
  const std::vector<RecordedCall> marks = TextsOf(sheets[0], "X");
  ASSERT_EQ(marks.size(), 2u);
  // Columns 19..21 hold "ILF", 21..23 "NÄT"; line j starts 55 units below line j - 1.
  EXPECT_GE(marks[0].X1, 19 * kColumn);
  EXPECT_LT(marks[0].X1, 21 * kColumn);
  EXPECT_GE(marks[1].X1, 21 * kColumn);
  EXPECT_LT(marks[1].X1, 23 * kColumn);
  // The second line's mark lies between 55 and 110 units below the first line's y.
  EXPECT_LE(marks[1].Y1, kContRowsY - 55);
  EXPECT_GT(marks[1].Y1, kContRowsY - 110);
  EXPECT_TRUE(Has(sheets[0], "1  (2)"));  // the contents and the summary sheet
}

TEST_F(CoverSheetTest, SummaryContinuesInItsSecondBlockAndStopsAfter48Lines) {
  ContentsBundle bundle = BundleWithRows(1, 0, 0);
  for (int i = 1; i <= 50; ++i)
    bundle.Summary.AddRow(
        {std::to_string(i), Concat({"G", std::to_string(i)}), "8", "1", "2", "3"});
  bundle.Summary.AddRow({"", "TOTALT", "", "", "100", "150"});
  const std::vector<Sheet> sheets =
      Print(bundle, BundlePart::Summary, PrintTarget::Paper(PrintSettings()));
  ASSERT_EQ(sheets.size(), 1u);
  const Sheet& sheet = sheets[0];

  // The first block takes G1 to G25, so G26 opens the "(forts)" block at the height of the first
  // line.
  const std::vector<RecordedCall> line26 = TextsOf(sheet, "G26");
  ASSERT_EQ(line26.size(), 1u);
  EXPECT_GE(line26[0].X1, 39 * kColumn);  // grade cell of the "(forts)" block
  EXPECT_LT(line26[0].X1, 47 * kColumn);
  EXPECT_LE(line26[0].Y1, kContRowsY);
  EXPECT_GT(line26[0].Y1, kContRowsY - 55);
  // G48 is the last grid line printed; G49 and G50 are left out.
  EXPECT_TRUE(Has(sheet, "G48"));
  EXPECT_FALSE(Has(sheet, "G49"));
  EXPECT_EQ(TextsOf(sheet, "TOTALT").size(), 1u);  // the total line, not a grid line
  EXPECT_TRUE(Has(sheet, "100"));
  EXPECT_TRUE(Has(sheet, "150"));
}

TEST_F(CoverSheetTest, ProductSheetsCarryTheTotalOverWithTransp) {
  // 23 product rows plus "TOTAL" make 24 lines, one more than a product sheet holds, hence two
  // product sheets.
  ContentsBundle bundle = BundleWithRows(1, 23, 0);
  bundle.Products.AddRow({"", "TOTAL", "", "", "977"});
  ASSERT_EQ(bundle.ProductSheetCount(), 2);
  const std::vector<Sheet> sheets =
      Print(bundle, BundlePart::Summary, PrintTarget::Paper(PrintSettings()));
  // With only the summary checked there is no contents sheet: the summary and two product sheets.
  ASSERT_EQ(sheets.size(), 3u);  // summary, products 1 and 2

  EXPECT_EQ(TextsOf(sheets[1], "Transp").size(), 2u);  // products and meshes
  EXPECT_TRUE(Has(sheets[1], "PROD23"));
  // The total 977 appears only on the last product sheet, not on the first.
  EXPECT_FALSE(Has(sheets[1], "977"));
  EXPECT_FALSE(Has(sheets[2], "Transp"));
  EXPECT_TRUE(Has(sheets[2], "TOTAL"));
  EXPECT_EQ(TextsOf(sheets[2], "977").size(), 2u);  // its line and the total line
  // Sheet numbers among the cover sheets: contents 1, summary 2, products 3 and 4.
  EXPECT_TRUE(Has(sheets[0], "2  (4)"));
  EXPECT_TRUE(Has(sheets[2], "4  (4)"));
}

TEST_F(CoverSheetTest, PdfTwinMovesTheSheetFiveColumnsAndTheCompanyRowsFour) {
  const ContentsBundle bundle = BundleWithRows(2, 0, 0);
  auto leftmostLine = [](const Sheet& sheet) {
    // Starts far to the right of any line on the sheet, so the first Line call always lowers it.
    int left = 1 << 20;
    for (const RecordedCall& call : sheet) {
      if (call.Kind == RecordedKind::Line) left = std::min({left, call.X1, call.X2});
    }
    return left;
  };
  const Sheet paper = Print(bundle, BundlePart::Contents, PrintTarget::Paper(PrintSettings()))[0];
  // Without clearing, the PDF run's sheet 0 would be the paper run's sheet again.
  canvas.Clear();
  const Sheet pdf = Print(bundle, BundlePart::Contents, PrintTarget::Pdf(PrintSettings()))[0];

  EXPECT_EQ(leftmostLine(paper), 4 * kColumn);  // the table's left edge
  // The PDF twin moves the table 110 units right: five columns of 22.
  EXPECT_EQ(leftmostLine(pdf), 4 * kColumn + 110);
  ASSERT_EQ(TextsOf(paper, "ACME AB").size(), 1u);
  ASSERT_EQ(TextsOf(pdf, "ACME AB").size(), 1u);
  EXPECT_EQ(TextsOf(paper, "ACME AB")[0].X1, 48 * kColumn + 4);
  // The company rows move from 1060 to 1154 units, 94 units in all: four columns of 22 plus 6.
  EXPECT_EQ(TextsOf(pdf, "ACME AB")[0].X1, 52 * kColumn + 10);
}

// --- the run ---

TEST_F(ContentsBundleDemo, RunPrintsThePartsInOrderWithProgress) {
  ASSERT_TRUE(Compile({"K1", "K3", "N1"}));
  // Two own types give the two "own shape" sheets expected below.
  ASSERT_EQ(ownTypes.Count(), 2);
  RecordingCanvas canvas;
  BundlePrint run(bundle, pages, meshPages);
  run.Header = MakeContHeader("Kv. Stenhuggaren", "A. Lindqvist", "2026-12-01", PrintSettings());
  run.Hooks = MarkingHooks();
  EXPECT_EQ(run.DocumentTitle(), "Koltra - Kv. Stenhuggaren");
  CountingProgress progress;
  ASSERT_TRUE(run.Run(canvas, PrintTarget::Paper(PrintSettings()), &progress));

  std::vector<std::string> kinds;
  for (const Sheet& sheet : Sheets(canvas)) kinds.push_back(KindOf(sheet));
  std::vector<std::string> expected = {"contents",   "summary",   "products",
                                       "type sheet", "own shape", "own shape",
                                       "page",       "page",      "mesh N1"};
  // The bend list sheets come last; their number depends on the compiled document, so they are
  // appended by count.
  expected.insert(expected.end(), static_cast<std::size_t>(bundle.BendListSheetCount()),
                  "bend list");
  EXPECT_EQ(kinds, expected);

  const int sheetCount = static_cast<int>(expected.size());
  EXPECT_EQ(run.SheetCount(), sheetCount);
  EXPECT_EQ(progress.total, sheetCount);
  // Progress must announce sheets 1, 2, ... up to the total, one each, in order.
  std::vector<int> numbers(static_cast<std::size_t>(sheetCount));
  for (int i = 0; i < sheetCount; ++i) numbers[static_cast<std::size_t>(i)] = i + 1;
  EXPECT_EQ(progress.sheets, numbers);

  const std::vector<Sheet> sheets = Sheets(canvas);
  // The cover sheets are numbered among themselves: contents, summary, products and type sheet are
  // 1 to 4 of 4.
  EXPECT_TRUE(Has(sheets[0], "1  (4)"));
  EXPECT_TRUE(Has(sheets[3], "4  (4)"));
  EXPECT_TRUE(Has(sheets[3], "Kv. Stenhuggaren"));
  EXPECT_TRUE(Has(sheets[1], "A. Lindqvist"));
}

TEST_F(ContentsBundleDemo, TheShapeSheetDrawsBothPicturesInTheirPlacesOnPaperAndInPdf) {
  ASSERT_TRUE(Compile({"K1"}));
  BundleChoice choice;
  choice.Checked.fill(false);
  choice.Set(BundlePart::TypeSheet, true);
  for (const PrintTarget& target :
       {PrintTarget::Paper(PrintSettings()), PrintTarget::Pdf(PrintSettings())}) {
    SCOPED_TRACE(target.Kind == PrintTargetKind::Pdf ? "pdf" : "paper");
    RecordingCanvas canvas;
    BundlePrint run(bundle, pages, meshPages);
    run.Choice = choice;
    ASSERT_TRUE(run.Run(canvas, target));
    ASSERT_EQ(Sheets(canvas).size(), 1u);
    // The pictures are drawn as lines and texts, so no Bitmap call may appear.
    EXPECT_TRUE(canvas.CallsOf(RecordedKind::Bitmap).empty());  // drawn, not pasted

    // Each picture in its place, moved with the sheet's columns.
    const TypeSheet form(target);
    // TypeSheet's rectangles are moved by ColumnUnits × PageColumnShift before the calls are
    // sorted against them; only x moves, y stays.
    const int shift = LayoutSheet::ColumnUnits * target.PageColumnShift;
    auto shifted = [shift](PrintRect rect) {
      return PrintRect{rect.Left + shift, rect.Top, rect.Right + shift, rect.Bottom};
    };
    const std::vector<RecordedCall> descriptions =
        test::SplitByBox(canvas.Calls(), shifted(form.DescriptionsRect())).Inside;
    const std::vector<RecordedCall> principle =
        test::SplitByBox(canvas.Calls(), shifted(form.PrincipleRect())).Inside;
    for (const char* code : {"A", "O", "SX", "XX", "Z"})
      EXPECT_TRUE(test::HasText(descriptions, code)) << code;
    // More than 87 lines must fall inside the descriptions picture.
    EXPECT_GT(test::CountOf(descriptions, RecordedKind::Line), 29 * 3);
    EXPECT_TRUE(test::HasText(principle, MeasuringPrinciple::kCaption));
    EXPECT_GT(test::CountOf(principle, RecordedKind::Line), 30);
  }
}

TEST_F(ContentsBundleDemo, CancelBetweenSheetsStopsTheRun) {
  ASSERT_TRUE(Compile({"K1", "K3", "N1"}));
  // Asked after sheet n, the run stops there: in the cover sheets, among the
  // schedule pages and before a mesh page.
  for (int cancelAt : {1, 3, 6, 7, 8}) {
    SCOPED_TRACE(cancelAt);
    RecordingCanvas canvas;
    BundlePrint run(bundle, pages, meshPages);
    run.Hooks = MarkingHooks();
    CountingProgress progress(cancelAt);
    // Run returns false when it was cancelled.
    EXPECT_FALSE(run.Run(canvas, PrintTarget::Paper(PrintSettings()), &progress));
    EXPECT_EQ(static_cast<int>(progress.sheets.size()), cancelAt);
    // Exactly n sheets were started and exactly n drawn; no further sheet was begun after the
    // stop.
    EXPECT_EQ(static_cast<int>(Sheets(canvas).size()), cancelAt);
  }
}

}  // namespace
}  // namespace koltra
