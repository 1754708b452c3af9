// The mesh form's layout lines, the texts of its cells and the order they are printed in.
#include "output/MeshSheet.h"
#include "output/SheetLayouts.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "core/TextPadding.h"
#include "mesh/MeshFormRules.h"
#include "output/Canvas.h"
#include "output/MeshSketch.h"

namespace koltra {
using namespace sheet;

namespace {

// The layout lines, in Windows-1252: \xC4 Ä, \xC5 Å, \xD6 Ö, \xD8 Ø, \xE4 ä, \xE5 å,
// \xF6 ö, \xA3 £ (line break). They are the format of the sheet and must not be reflowed.
constexpr std::string_view kTableHeadLayout =
    "UX4 UY%d PMC* H%d h4 v4 W5 *N\xC4T\xA3NR* W7 *ST\xC5LSORT* W4 *TOT\xA3"
    "ANT\xA3N\xC4T* W69 H%d *N\xC4TBESKRIVNING* W18 *MASSA kg* H%d W15 *KONSTRUKTIONSDEL\xA3"
    "ANM\xC4RKNINGAR* W2 *\\\xC4NDR.* UX20 UY%d H%d W2 *TOL\xA3KL.* W5 ** W8 "
    "*KLIPP\xA3L\xC4NGD* W2 *\xD8* H%d W48 *ST\xC5NGDELNING* H%d W4 *ANTAL\xA3ST/N\xC4T* "
    "W6 *PER N\xC4T* W6 *TOTALT\xA3"
    "ETT N\xC4T* W6 *TOTALT\xA3PER N\xC4T* UX37 UY%d H%d W5 **  W5 ** W2 *n* W5 *s* "
    "W2 *n* W5 *s* W2 *n* W5 *s* W2 *n* W5 *s* W5 **  W5 ** ";

// Two empty framed boxes, both at Y1 and 120 columns wide, with heights 1690 and 300, then one row
// of kRowHeight whose five holes take, in order, the mesh number, the count, the tolerance class,
// the weight per mesh and the total weight.
constexpr std::string_view kMeshRowLayout =
    "UX4 UY%d H%d h4 v4 W120 ** UX4 UY%d H%d h4 v4 W120 ** UX4 H%d h2 v2 PML* W5 *&S* PMR* "
    "W11 *&S* PMC* W2 *&S* PMR* UX95 W6 *&S* W6 *&S* ";

// 34 holes, matched in order with GroupCells: cells 1..16 on the upper half line at y, 17 and 18
// over the full row height, 19..30 on the lower half line at y - kHalfRow, and the remarks 31/32
// and 33/34 at column 107 on the upper and lower line.
constexpr std::string_view kGroupRowLayout =
    "UX9 UY%d H%d PML* h2 v2 W7 *&S* UX22 W5 *&S* PMR* W8 *&S* PMC* W2 *&S* H%d PMC* W5 *&S* "
    "W5 *&S* PMR* W2 *&S* W5 *&S* W2 *&S* W5 *&S* W2 *&S* W5 *&S* W2 *&S* W5 *&S* PMC* "
    "W5 *&S* W5 *&S* H%d PMR* W4 *&S* W6 *&S* UX37 UY%d H%d W5 *&S* W5 *&S* W2 *&S* W5 *&S* "
    "W2 *&S* W5 *&S* W2 *&S* W5 *&S* W2 *&S* W5 *&S* W5 *&S* W5 *&S* UX107 UY%d PML* "
    "W15 *&S* W2 *&S* UX107 UY%d PML* W15 *&S* W2 *&S* ";

// The cross-wire row of a page whose spacings stand on its carrier page.
constexpr std::string_view kLinkedCrossRowLayout =
    "UX9 UY%d H%d PML* h2 v2 W7 *&S* UX22 W5 *&S* PMR* W8 *&S* PMC* W2 *&S* H%d PMC* W5 *&S* "
    "W5 *&S* PML* W28 *&S* PMC* W5 *&S* W5 *&S* H%d PMR* W4 *&S* W6 *&S* UX37 UY%d H%d "
    "W5 *&S* W5 *&S* PML* W28 *&S* W5 *&S* W5 *&S* UX107 UY%d PML* W15 *&S* W2 *&S* "
    "UX107 UY%d PML* W15 *&S* W2 *&S* ";

constexpr std::string_view kSummaryHeadLayout =
    "UX7 UY%d H%d h4 v4 W%d ** UX7 UY%d H%d h2 v2 W7 PMC* *ST\xC5LSORT* W2 *\xD8* "
    "W7 *MASSA kg* H%d h4 v4 W26 ** UX7 UY%d H%d h2 v2 W9 PMC* *TOTAL MASSA kg\xA3"
    "DENNA SIDA* ";

constexpr std::string_view kSummaryRowLayout =
    "UX7 UY%d H%d h2 v2 W7 PML* *&S* PMR* W2 *&S* W7 *&S* ";

// The page total sits in the row below the five summary rows, at Y2 - 420.
constexpr std::string_view kSummaryTotalLayout = "UX16 UY%d H%d h4 v4 W7 PMR* *&S* ";

constexpr std::string_view kTitleLayout =
    "UX%d UY%d H%d h4 v4 W%d * * H%d PMC* *N\xC4TF\xD6RTECKNING* ";

constexpr std::string_view kHeadLabelLayout =
    "UX%d UY%d H%d W25 h2 v2 ** W30 PUL* *PROJEKT* H%d W10 *DATUM* W10 *\xC4NDRINGSDATUM* "
    "UX%d UY%d W20 *UPPDRAG NR* UX%d UY%d W20 *F\xC4RG 1* UX%d UY%d W20 *F\xC4RG 2* UX%d UY%d "
    "W13 *UTF\xD6RD AV* W12 *GRANSKAD AV* W20 *TILLH\xD6R RITNING* W10 *N\xC4TRITNING NR* "
    "W15 *F\xD6RT.NR* W5 *\xC4NDRING*";

// Texts of the group rows. "!nn" stands for the size of the row's small texts.
constexpr std::array<std::string_view, 3> kGroupNames = {
    "!nnL\xC4NGS\xA3ST\xC5NG 1", "!nnL\xC4NGS\xA3ST\xC5NG 2", "!nnTV\xC4R\xA3ST\xC5NG"};
constexpr std::array<std::string_view, 3> kStartLabels = {"!nnf11", "!nnf12", "!nnf31"};
constexpr std::array<std::string_view, 3> kEndLabels = {"!nnf21", "!nnf22", "!nnf41"};
// Replaces the "!nn" prefix, so "!nnf11" prints as "!60f11".
constexpr std::string_view kSmallTextSize = "!60";
constexpr std::string_view kLinkedSpacingNote =
    "!80St\xE5ngdelning f\xF6r detta n\xE4ts tv\xE4rst\xE4nger och";
constexpr std::string_view kLinkedPageNote =
    "!80fler l\xE4ngsst\xE4nger finns p\xE5 f\xF6rteckning ";
constexpr std::string_view kWireGrade = "NK500AB-W";

// Cells 8..14 and 22..28 (1-based) of the linked cross row are left out.
constexpr int kLinkedFirstGap = 8;
// Cells 7..14 in the group row have widths 2+5+2+5+2+5+2+5 = 28, so one W28 box in the linked
// layout takes their place; the same holds for cells 21..28.
constexpr int kLinkedSecondGap = 22;
constexpr int kLinkedGapLength = 7;

constexpr int kRowHeight = 100;  // a group row: two lines of 50
constexpr int kHalfRow = 50;
constexpr int kTitleColumn = 49;
constexpr int kTitleColumns = 75;

// A number with at most two decimals and no trailing zeros ("#####0.##").
std::string UpToTwoDecimals(double value) {
  // Non-finite or huge values print as "0" rather than overflowing the buffer.
  if (!std::isfinite(value) || std::fabs(value) >= 1e12) return "0";
  std::array<char, 40> buffer{};
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, 2);
  if (error != std::errc()) return "0";
  std::string text(buffer.data(), end);
  while (text.back() == '0') text.pop_back();
  // Fixed format with precision 2 always has a '.', so the zero stripping stops there: 2.50 gives
  // "2.5" and 3.00 gives "3".
  if (text.back() == '.') text.pop_back();
  // A small negative such as -0.004 formats as "-0.00" and would otherwise print as "-0".
  if (text == "-0") text = "0";
  return text;
}

// A number rounded to a whole ("#####0").
std::string WholeNumber(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 1e15) return "0";
  // nearbyint rounds in the current rounding mode, which by default is to nearest with ties to
  // even: 2.5 gives 2 and 3.5 gives 4.
  const long long whole = static_cast<long long>(std::nearbyint(value));
  return std::to_string(whole == 0 ? 0 : whole);
}

// A data text as a cell prints it: "!nn" at the small size, a lone "0" as nothing,
// and every "*" kept from ending the cell.
std::string CellText(std::string_view text) {
  std::string cell(text);
  if (cell.starts_with("!nn")) cell = std::string(kSmallTextSize) + cell.substr(3);
  // Zero counts and spacings thus leave their cells blank.
  if (cell == "0") cell.clear();
  return LayoutSheet::ProtectStars(cell);
}

// A construction-part or revision text: printed as it is, "0" included; a leading "!"
// is not read as a size.
std::string RemarkCellText(std::string_view text) {
  std::string cell(text);
  // For example, "!5 st" becomes "!99!5 st".
  if (cell.starts_with('!')) cell = "!99" + cell;
  return LayoutSheet::ProtectStars(cell);
}

const MeshWireGroup& GroupOf(const MeshRecord& mesh, int group) {
  // Any group other than 0 or 1 yields the cross wires T.
  return group == 0 ? mesh.L1 : group == 1 ? mesh.L2 : mesh.T;
}

}  // namespace

MeshSheet::MeshSheet(PrintTarget target) : LayoutSheet(std::move(target)) {
  // The page starts cleared, so a sheet printed before SetPage shows an empty form.
  MeshPageHandler::ClearMeshPage(Page);
}

std::string MeshSheet::GradeOverride(const MeshRowData& rows) {
  std::string joined;
  for (const std::string& text : rows.Constr) joined += Trim(text);
  // For example, texts "x#NK" and "500#" join to "x#NK500#" and give "NK500"; a single "#" gives
  // nothing.
  const std::size_t first = joined.find('#');
  if (first == std::string::npos) return {};
  const std::size_t second = joined.find('#', first + 1);
  if (second == std::string::npos) return {};
  return joined.substr(first + 1, second - first - 1);
}

std::string MeshSheet::PrintedGrade(std::string_view grade, std::string_view override) {
  std::string printed(grade);
  // A blank grade stays blank even with an override; an override that equals kWireGrade also gets
  // the smaller size below.
  if (!override.empty() && !TrimView(grade).empty()) printed = std::string(override);
  if (printed == kWireGrade) printed = "!75" + printed;
  return printed;
}

void MeshSheet::SetPage(const MeshPage& page, std::string_view linkedPage) {
  Page = page;
  LinkedPage = std::string(linkedPage);
  HasData = true;
  Override = GradeOverride(page.RowData);
  // Clearing first keeps a reused sheet from adding a second page's weights to the first's.
  Sums.Clear();
  // A page of more grades than the sums hold keeps what could be added.
  Sums.AddPage(page.Mesh);
}

void MeshSheet::PrintPage() {
  // SetupCanvas must have been called first; without a canvas nothing is drawn.
  if (GetCanvas() == nullptr) return;
  UseSheetFont();
  Y0 = TopY;
  // With TopY at -160 this gives Y1 -280 and Y2 -1480, the header's default positions.
  Y1 = Y0 - 120;
  Y2 = Y0 - 1320;
  PrintTableHead();
  PrintMeshRow();
  PrintGroupRows();
  PrintSummary();
  PrintTitleBlock();
  DrawSketches();
  // The frames come last so that their lines lie over the filled cells.
  DrawFrames();
}

void MeshSheet::PrintFilled(int fontSize, const std::string& layout,
                            const std::vector<std::string>& values) {
  // The texts are made ready for their cells by CellText.
  PrintLine(fontSize, HasData ? FillHoles(layout, values) : layout, false);
}

void MeshSheet::PrintTableHead() {
  // Ten numbers for the ten "%d" in order: three bands at Y0, Y0 - 40 and Y0 - 80.
  PrintLine(kHeadingFont,
            FillNumbers(kTableHeadLayout, {Y0, 120, 40, 120, Y0 - 40, 80, 40, 80, Y0 - 80, 40}),
            false);
}

void MeshSheet::PrintMeshRow() {
  const MeshCommonData& common = Page.Mesh.Common;
  const double weight = common.Weight;
  const std::vector<std::string> values = {
      CellText(common.MeshNo), CellText(std::to_string(common.Count)), CellText(common.TolClass),
      CellText(UpToTwoDecimals(weight)), CellText(WholeNumber(common.Count * weight))};
  PrintFilled(kValueFont, FillNumbers(kMeshRowLayout, {Y1, 1690, Y1, 300, kRowHeight}), values);
}

std::vector<std::string> MeshSheet::GroupCells(int group) const {
  const MeshWireGroup& row = GroupOf(Page.Mesh, group);
  const MeshWireData& bar = row.Bar;
  const bool cross = group == 2;
  const bool second = group == 1;
  const auto index = static_cast<std::size_t>(group);

  std::string length = std::to_string(bar.Length);
  // A hooked wire prints its length with the hook added and the bend radius on a second line:
  // Length 3000, HookAdd 150 and BendRadius 40 give "3150" then "(R40)".
  if (bar.Hook) {
    length = std::to_string(static_cast<long long>(bar.Length) + bar.HookAdd) + "\xA3(R" +
             std::to_string(bar.BendRadius) + ")";
  }
  std::vector<std::string> cells;
  cells.push_back(CellText(PrintedGrade(bar.SteelGrade, Override)));         // 1
  cells.push_back(CellText(kGroupNames[index]));                             // 2
  cells.push_back(CellText(length));                                         // 3
  cells.push_back(CellText(std::to_string(bar.Diameter)));                   // 4
  cells.push_back(CellText(cross ? "!nnf32" : bar.Double ? "dubbel" : ""));  // 5
  cells.push_back(CellText(kStartLabels[index]));                            // 6
  for (int i = 0; i < 4; ++i) {                                              // 7..14
    cells.push_back(CellText(row.N[static_cast<std::size_t>(i)]));
    cells.push_back(CellText(row.S[static_cast<std::size_t>(i)]));
  }
  cells.push_back(CellText(kEndLabels[index]));                                           // 15
  cells.push_back(CellText(cross ? "!nnf42" : ""));                                       // 16
  cells.push_back(CellText(MeshWireCountText(bar)));                                      // 17
  cells.push_back(CellText(UpToTwoDecimals(bar.Weight)));                                 // 18
  // Only the cross row fills the outer end cells 19 and 30, with the L2 dimensions, and cells 20
  // and 29 with the L1 ones; the L2 row uses its L2 dimensions there and the L1 row its L1 ones.
  cells.push_back(CellText(cross ? row.EndDim[kEndStartL2] : ""));                        // 19
  cells.push_back(CellText(second ? row.EndDim[kEndStartL2] : row.EndDim[kEndStartL1]));  // 20
  for (int i = 4; i < 8; ++i) {                                                           // 21..28
    cells.push_back(CellText(row.N[static_cast<std::size_t>(i)]));
    cells.push_back(CellText(row.S[static_cast<std::size_t>(i)]));
  }
  cells.push_back(CellText(second ? row.EndDim[kEndEndL2] : row.EndDim[kEndEndL1]));  // 29
  cells.push_back(CellText(cross ? row.EndDim[kEndEndL2] : ""));                      // 30
  // Each group owns two construction-part and two revision texts, Constr[2g], Rev[2g], Constr[2g +
  // 1] and Rev[2g + 1], so both arrays are read at indices 0..5.
  const auto first = static_cast<std::size_t>(2 * group);
  cells.push_back(RemarkCellText(Page.RowData.Constr[first]));      // 31
  cells.push_back(RemarkCellText(Page.RowData.Rev[first]));         // 32
  cells.push_back(RemarkCellText(Page.RowData.Constr[first + 1]));  // 33
  cells.push_back(RemarkCellText(Page.RowData.Rev[first + 1]));     // 34
  return cells;
}

void MeshSheet::PrintGroupRows() {
  for (int group = 0; group < 3; ++group) {
    // With Y1 at -280 the rows stand at -280, -380 and -480, each split into two half lines of 50.
    const int y = Y1 - kRowHeight * group;
    const bool linkedCross = group == 2 && !LinkedPage.empty();
    std::vector<std::string> cells = GroupCells(group);
    if (linkedCross) {
      // The spacings stand on the carrier page; two notes say where.
      cells[kLinkedFirstGap - 2] = ProtectStars(kLinkedSpacingNote);
      cells[kLinkedSecondGap - 2] = ProtectStars(std::string(kLinkedPageNote) + LinkedPage);
      // The later range is erased first so that the indices of the earlier range still point at
      // cells 8..14.
      cells.erase(cells.begin() + (kLinkedSecondGap - 1),
                  cells.begin() + (kLinkedSecondGap - 1 + kLinkedGapLength));
      cells.erase(cells.begin() + (kLinkedFirstGap - 1),
                  cells.begin() + (kLinkedFirstGap - 1 + kLinkedGapLength));
    }
    const std::string layout =
        FillNumbers(linkedCross ? kLinkedCrossRowLayout : kGroupRowLayout,
                    {y, kRowHeight, kHalfRow, kRowHeight, y - kHalfRow, kHalfRow, y, y - kHalfRow});
    PrintFilled(kValueFont, layout, cells);
  }
}

void MeshSheet::PrintSummary() {
  PrintLine(kSummaryLabelFont, FillNumbers(kSummaryLabelLayout, {Y2, kBlockHeight}), false);
  PrintLine(kLabelFont,
            FillNumbers(kSummaryHeadLayout, {Y2, kBlockHeight, 42, Y2, kLineHeight, kBlockHeight,
                                             Y2 - 420, kLineHeight}),
            false);

  std::vector<MeshSumLine> lines;
  MeshSumLine line;
  // At most kSummaryRows lines are collected; once five are taken the loop stops, so further grade
  // and diameter lines of the page are not shown.
  for (bool more = HasData && Sums.First(line);
       more && static_cast<int>(lines.size()) < kSummaryRows; more = Sums.Next(line))
    lines.push_back(line);
  for (int i = 1; i <= kSummaryRows; ++i) {
    // Unused summary rows print dashes for grade and diameter and leave the weight empty.
    std::vector<std::string> values = {"---", "---", ""};
    if (i <= static_cast<int>(lines.size())) {
      const MeshSumLine& post = lines[static_cast<std::size_t>(i - 1)];
      values = {CellText(PrintedGrade(post.Grade, Override)), CellText(post.Diameter),
                CellText(post.Weight)};
    }
    PrintFilled(kValueFont, FillNumbers(kSummaryRowLayout, {Y2 - kLineHeight * i, kLineHeight}),
                values);
  }
  PrintFilled(kValueFont, FillNumbers(kSummaryTotalLayout, {Y2 - 420, kLineHeight}),
              {CellText(Sums.TotalText())});
}

void MeshSheet::PrintTitleBlock() {
  PrintLine(kTitleFont,
            FillNumbers(kTitleLayout, {kTitleColumn, Y2, kBlockHeight, kTitleColumns, 140}), false);
  PrintLine(kLabelFont,
            FillNumbers(kHeadLabelLayout, {kTitleColumn, Y2 - 140, 280, kLineHeight, 104, Y2 - 210,
                                           104, Y2 - 280, 104, Y2 - 350, kTitleColumn, Y2 - 420}),
            false);

  // The values sit one column into their cells.
  const MeshPageHead& head = Page.Head;
  std::vector<std::string> values = HeadValues(head);
  for (std::string& value : values) value = CellText(value);
  PrintFilled(kValueFont,
              FillNumbers(kHeadValueLayout, {75, Y2 - 140, kLineHeight, 75, Y2 - 210, 75, Y2 - 280,
                                             75, Y2 - 350, 50, Y2 - 420}),
              values);
  std::vector<std::string> companyRows;
  // Without data the company rows are passed empty.
  if (HasData) {
    companyRows = {CellText(head.HeadText1.view()), CellText(head.HeadText2.view()),
                   CellText(head.HeadText3.view()), CellText(head.HeadText4.view())};
  }
  PrintCompanyRows(PrintRect{1083, Y2 - 145, 1623, Y2 - 415}, 50, Y2 - 140, companyRows, false);
}

void MeshSheet::DrawSketches() {
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr) return;
  // The hook picture at the right under the group rows, inside the form's frame and
  // clear of the mesh picture (which keeps at least the right 15 % of the page free),
  // the end dimensions in the summary block's free box.
  const int hookSide = Page.Mesh.Common.HookSide == 2 ? 2 : 1;
  MeshSketch::DrawHook(*canvas, PrintRect{2560, Y1 - 320, 2720, Y1 - 500}, hookSide);
  // The end-dimension sketch fills the summary block's box between columns 23 and 49, kept 10
  // units inside it, with labels at the target's label font height.
  MeshSketch::DrawEndDimensions(
      *canvas, PrintRect{23 * ColumnUnits + 10, Y2 - 20, 49 * ColumnUnits - 10, Y2 - 470},
      Target().FontHeight(kLabelFont));
}

}  // namespace koltra
