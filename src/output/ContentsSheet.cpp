// The cover sheets' layout lines and the order in which they are printed.
#include "output/ContentsSheet.h"
#include "output/SheetLayouts.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/TextPadding.h"
#include "output/Canvas.h"

namespace koltra {
namespace {

using sheet::kHeadingFont;
using sheet::kLabelFont;
using sheet::kTitleFont;
using sheet::kValueFont;

// The layout lines, in Windows-1252: \xC4 Ä, \xC5 Å, \xD6 Ö, \xA3 £ (line break). They
// are the format of the sheets and must not be reflowed.
constexpr std::string_view kContentsHeadingLayout =
    "UX4 UY%d PMC* H%d h4 v4 W15 *F\xD6RT.NR* PDC* W2 *\\ILF* W2 *\\N\xC4T* PMC* W54 *BYGGNADSDEL* "
    "W7 *kg/SIDA* W16 *TILLH\xD6R RITNING* W9 *DATUM* W9 *\xC4NDRINGS\xA3"
    "DATUM* PDC* W2 *\\\xC4NDR.*";

// The three %d take the line's top, its height and its line number 1..25; the eleven &S fields
// take grid column 1, the two X marks and grid columns 3..10, in that order.
constexpr std::string_view kContentsLineLayout =
    "UX2 UY%d H%d PMR* h0 v0 W2 *!70%d* h2 v2 PML* W15 *&S* PMC* W2 *&S* W2 *&S* PML* v0 W18 *&S* "
    "W18 *&S* W18 *&S* PMR* v2 W7 *&S* PML* W16 *&S* PMC* W9 *&S*  W9 *&S*  W2 *&S* ";

// The single %d is the rule's width, PageColumns - 2.
constexpr std::string_view kThickLineLayout = "UX2 H0 W2 h0 v0 ** h4 W%d ** ";

// The four %d take the sheet top, the heading height, the height of the "BOCKNING kg" row and the
// top of the DIM row of the bending-group block, here 60 below the sheet top.
constexpr std::string_view kSummaryHeadingLayout =
    "UX4 UY%d PMC* H%d h4 v4 W8 *ST\xC5LSORT* W4 *DIM* W7 *L\xC4NGD m* W7 *MASSA kg* W7 *VARAV\xA3"
    "BOCKAT kg* h0 W2 * * h4 W8 *ST\xC5LSORT\xA3(forts)* W4 *DIM\xA3(forts)* W7 *L\xC4NGD "
    "m\xA3(forts)* "
    "W7 *MASSA kg\xA3(forts)* W7 *VARAV\xA3"
    "BOCKAT kg\xA3(forts)* h0 W2 * * h4 H%d W46 PML* *BOCKNING kg* PMC* *GRUPP* UX74 UY%d W4 *DIM* "
    "W6 *1* W6 *2* W6 *3* W6 *4* W6 *5* W6 *6* W6 *TOTAL* ";

// The %d take the block's column (2 or 37), the line's top, its height and the line number; the
// five &S take summary columns 1..5.
constexpr std::string_view kSummaryLineLayout =
    "UX%d UY%d H%d PMR* h0 v0 W2 *!70%d* h2 v2 PML* W8 *&S* PMR* W4 *&S* W7 *&S* W7 *&S* W7 *&S* ";

// The &S take columns 4 and 5 of the summary's last row, its "TOTALT".
constexpr std::string_view kSummaryTotalLayout =
    "UX%d UY%d H%d PMC* h4 v4 W19 *TOTALT* PMR* W7 *&S* W7 *&S* ";

// Eight &S, one per bending-group column 0..7, so a group row fills the DIM cell, the six groups
// and TOTAL.
constexpr std::string_view kBendingGroupLineLayout =
    "UX74 UY%d H%d PMR* h2 v2 W4 *&S* W6 *&S* W6 *&S* W6 *&S* W6 *&S* W6 *&S* W6 *&S* W6 *&S* ";

constexpr std::string_view kHookLineLayout = "UX74 UY%d H%d PMC* h2 v2 W34 *&S* W12 *&S* ";

// Sits at ContRowsY - 1100 with height 275, the point where the third hook line ends.
constexpr std::string_view kSummaryNoteLayout =
    "UX74 UY%d H%d PMC* h2 v2 W46 *SAMMANDRAGET G\xC4LLER F\xD6R SIDOR\xA3"
    "ENLIGT TILLH\xD6RANDE INNEH\xC5LLSF\xD6RTECKNING* ";

constexpr std::string_view kProductsHeadingLayout =
    "UX4 UY%d PMC* H%d h4 v4 W68 *STANDARDPRODUKTER* h0 v0 W6 ** h4 v4 W42 *ARMERINGSN\xC4T* "
    "UX4 UY%d W50 *BETECKNING* W6 *ANTAL* W6 *kg/st* W6 *kg/typ* h0 v0 W6 ** h4 v4 W24 "
    "*BETECKNING* "
    "W6 *ANTAL* W6 *kg/st* W6 *kg/typ* ";

// The fifth %d is the width of the name cell: 50 for standard products, 24 for meshes.
constexpr std::string_view kProductLineLayout =
    "UX%d UY%d H%d PMR* h0 v0 W2 *!70%d* h2 v2 PML* W%d *&S* PMR* W6 *&S* W6 *&S* W6 *&S* ";

// The %d take column, top, height and the width of the caption cell; the single &S is the total or
// the carry-over text.
constexpr std::string_view kProductTotalLayout =
    "UX%d UY%d H%d PMC* h4 v4 W%d *TOTAL* PMR* W6 *&S* ";

// The sheet's title is spliced between this and kTitleLayoutEnd; the joined layout takes the
// footer top, 280 and 140.
constexpr std::string_view kTitleLayoutStart = "UX4 UY%d H%d h4 v4 PMC* W43 *";
constexpr std::string_view kTitleLayoutEnd = "* W25 * * PUC* W48 *SAMMANDRAG* H%d **";

constexpr std::string_view kTitleLabelLayout =
    "UX72 UY%d H%d PUL* h2 v2 W24 *ANSVARIG* W24 *OBJEKT* UX72 UY%d W12 *LAND* W12 ** "
    "W12 *SENASTE DATUM* W12 *SIDA* ";

// The six &S take, in order, Responsible, Object, the country, "-", Date and PageText.
constexpr std::string_view kTitleValueLayout =
    "UX72 UY%d H%d PDL* h0 v0 W24 *&S* W24 *&S* UX72 UY%d W12 *&S* W12 *&S* W12 *&S* PMC* "
    "W12 *&S* ";

constexpr std::string_view kContentsTitle = "INNEH\xC5LL";
constexpr std::string_view kSummaryTitle = "ILF";
constexpr std::string_view kProductsTitle = "!80STANDARDPRODUKTER";
constexpr std::string_view kCountry = "Sverige";
// Printed in place of a product total on every product sheet before the last.
constexpr std::string_view kTransport = "Transp";

// Font sizes of the paper sheets; the target maps them for PDF.

constexpr int kLineHeight = 55;
constexpr int kHeadingHeight = 120;
// Twice kLineHeight, so total lines stand out from the data lines.
constexpr int kTotalLineHeight = 110;
constexpr int kTotalLineOffset = 1265;  // below ContRowsY

// A grid to read when none was set: only its heading row.
const OverviewGrid& EmptyGrid() {
  // A function-local static, built on first use and shared by every sheet that has no grid set.
  static const OverviewGrid grid;
  return grid;
}

const OverviewGrid& GridOrEmpty(const OverviewGrid* grid) {
  // Lets each print method run before SetGrids, printing empty lines instead of dereferencing
  // null.
  return grid != nullptr ? *grid : EmptyGrid();
}

// Columns `first`..`last` of data row `row`, trimmed or as they stand.
std::vector<std::string> RowCells(const OverviewGrid& grid, int row, int first, int last,
                                  bool trim) {
  // Always returns last - first + 1 cells, because Cell gives empty text outside the grid; a short
  // row thus still fills every field of its layout.
  std::vector<std::string> cells;
  for (int column = first; column <= last; ++column) {
    const std::string_view cell = grid.Cell(row, column);
    cells.emplace_back(trim ? TrimView(cell) : cell);
  }
  return cells;
}

std::string Filled(std::string layout, const std::vector<std::string>& values) {
  // The layout is taken by value, so the shared constant is never touched; each call fills a fresh
  // copy.
  LayoutSheet::FillFields(layout, values);
  return layout;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement that itself contains `from` is
  // not matched again.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

ContentsSheet::ContentsSheet(PrintTarget target) : LayoutSheet(std::move(target)) {
  // Taken once from the target; the sheets' column positions are shifted by it.
  ColumnShift = Target().PageColumnShift;
}

void ContentsSheet::SetGrids(const OverviewGrid& summary, const OverviewGrid& bendingGroups,
                             const OverviewGrid& hooks, const OverviewGrid& contents,
                             const OverviewGrid& products, const OverviewGrid& meshes) {
  // Only addresses are kept, so the grids must outlive every print call that follows.
  summary_ = &summary;
  bendingGroups_ = &bendingGroups;
  hooks_ = &hooks;
  contents_ = &contents;
  products_ = &products;
  meshes_ = &meshes;
}

void ContentsSheet::SetGrids(const ContentsBundle& bundle) {
  SetGrids(bundle.Summary, bundle.BendingGroups, bundle.Hooks, bundle.Contents, bundle.Products,
           bundle.Meshes);
}

void ContentsSheet::SetPart(int partNo, int partCount) {
  // Clamping keeps the narrowing cast from wrapping: 40000 becomes 32767 and -3 becomes 0.
  PartNo = static_cast<std::int16_t>(std::clamp(partNo, 0, 32767));
  PartCount = static_cast<std::int16_t>(std::clamp(partCount, 0, 32767));
}

void ContentsSheet::StartSheet() {
  const int topMargin = Target().PrintTopMargin;
  // Positions follow the target's top margin at every sheet: a margin of -160 gives -280 for the
  // rows and -1655 for the footer, the same as the member defaults.
  ContTopY = topMargin;
  ContRowsY = topMargin - 120;
  ContFooterY = topMargin - 1495;
  UseSheetFont();
}

void ContentsSheet::PrintContentsSheet(int firstLine) {
  // Without a canvas the sheet prints nothing and leaves the positions unchanged.
  if (GetCanvas() == nullptr) return;
  StartSheet();
  std::string heading = FillNumbers(kContentsHeadingLayout, {ContTopY, kHeadingHeight});
  // The upwards headings "ILF", "NÄT" and "ÄNDR." sit where the target wants them.
  ReplaceAll(heading, "PDC*", Target().VerticalHeadingAlign);
  PrintLine(kHeadingFont, heading, false);

  const OverviewGrid& contents = GridOrEmpty(contents_);
  for (int j = 1; j <= kContentsLines; ++j) {
    // firstLine 26 shows rows 26..50; rows past the grid get no values, so a last, partly filled
    // sheet still prints all 25 lines.
    const int row = firstLine + j - 1;
    std::vector<std::string> values;
    if (row >= 1 && row <= contents.DataRowCount()) {
      // Column 2 holds the page type; it becomes an X in either the ILF or the NÄT column, or in
      // neither.
      const std::string_view type = contents.Cell(row, 2);
      values = {std::string(contents.Cell(row, 1)), type == "ILF" ? "X" : "",
                type == "N\xC4T" ? "X" : ""};
      for (std::string& cell : RowCells(contents, row, 3, 10, false))
        values.push_back(std::move(cell));
    }
    const std::string layout =
        FillNumbers(kContentsLineLayout, {ContRowsY - kLineHeight * (j - 1), kLineHeight, j});
    PrintLine(kValueFont, Filled(layout, values), false);
    // A thick line over lines 1, 6, 11, 16 and 21 groups the lines by five; it takes
    // the line's top from the cell just printed.
    if (j % 5 == 1)
      PrintLine(kHeadingFont, FillNumbers(kThickLineLayout, {PageColumns - 2}), false);
  }
  PrintTitleBlock(kContentsTitle);
}

void ContentsSheet::PrintSummarySheet() {
  if (GetCanvas() == nullptr) return;
  StartSheet();
  PrintLine(kHeadingFont,
            FillNumbers(kSummaryHeadingLayout, {ContTopY, kHeadingHeight, 60, ContTopY - 60}),
            false);

  // Lines 1..25 in the left block, 26..48 in the "(forts)" block; the grid's last
  // row is its "TOTALT", printed below them.
  const OverviewGrid& summary = GridOrEmpty(summary_);
  // The last data row is the total, so it is left out: 31 data rows give 30 lines, 25 in the left
  // block and 5 in the "(forts)" block.
  const int summaryLines = std::max(0, summary.DataRowCount() - 1);
  for (int i = 1; i <= kSummaryLines; ++i) {
    const bool firstBlock = i <= kSummaryFirstColumnLines;
    const int column = firstBlock ? 2 : 37;
    const int y = ContRowsY - kLineHeight * (firstBlock ? i - 1 : i - kSummaryFirstColumnLines - 1);
    const std::string layout = FillNumbers(kSummaryLineLayout, {column, y, kLineHeight, i});
    PrintLine(kValueFont,
              Filled(layout, i <= summaryLines ? RowCells(summary, i, 1, 5, true)
                                               : std::vector<std::string>{}),
              false);
  }
  // With no data rows the total line still prints, but without values.
  const int totalRow = summary.DataRowCount();
  PrintLine(
      kValueFont,
      Filled(FillNumbers(kSummaryTotalLayout, {39, ContRowsY - kTotalLineOffset, kTotalLineHeight}),
             totalRow >= 1 ? RowCells(summary, totalRow, 4, 5, true) : std::vector<std::string>{}),
      false);

  const OverviewGrid& groups = GridOrEmpty(bendingGroups_);
  // Only the first 14 group rows fit on the sheet; any further rows are not printed.
  for (int i = 1; i <= kBendingGroupLines; ++i) {
    const std::string layout =
        FillNumbers(kBendingGroupLineLayout, {ContRowsY - kLineHeight * (i - 1), kLineHeight});
    PrintLine(kValueFont,
              Filled(layout, i <= groups.DataRowCount() ? RowCells(groups, i, 0, 7, false)
                                                        : std::vector<std::string>{}),
              false);
  }

  // The hook texts print at 70 %, and so does the whole heading line.
  const OverviewGrid& hooks = GridOrEmpty(hooks_);
  for (int i = 1; i <= kHookLines; ++i) {
    std::vector<std::string> values = RowCells(hooks, i - 1, 0, 1, false);
    for (std::size_t k = 0; k < values.size(); ++k) {
      // The first cell of every line is scaled, and so are both cells of the heading line; empty
      // cells get no prefix.
      const bool scaled = k == 0 || i == 1;
      if (scaled && !values[k].empty()) values[k] = "!70" + values[k];
    }
    PrintLine(kValueFont,
              Filled(FillNumbers(kHookLineLayout, {ContRowsY - (110 * i + 660), 110}), values),
              false);
  }

  PrintLine(kValueFont, FillNumbers(kSummaryNoteLayout, {ContRowsY - 1100, 275}), false);
  PrintTitleBlock(kSummaryTitle);
}

void ContentsSheet::PrintProductsSheet() {
  if (GetCanvas() == nullptr) return;
  StartSheet();
  PrintLine(kHeadingFont, FillNumbers(kProductsHeadingLayout, {ContTopY, 60, ContTopY - 60}),
            false);
  // Both grids use the same PartNo, so product sheet n shows rows of each grid from the same
  // range.
  PrintProductLines(GridOrEmpty(products_), 2, 50);
  PrintProductTotal(GridOrEmpty(products_), 4, 62);
  PrintProductLines(GridOrEmpty(meshes_), 76, 24);
  PrintProductTotal(GridOrEmpty(meshes_), 78, 36);
  PrintTitleBlock(kProductsTitle);
}

void ContentsSheet::PrintProductLines(const OverviewGrid& grid, int column, int nameColumns) {
  for (int i = 1; i <= kProductLines; ++i) {
    // PartNo 2 shows rows 24..46; the default PartNo of 1 shows rows 1..23.
    const int row = i + kProductLines * (PartNo - 1);
    const std::string layout =
        FillNumbers(kProductLineLayout,
                    {column, ContRowsY - kLineHeight * (i - 1), kLineHeight, i, nameColumns});
    PrintLine(
        kValueFont,
        Filled(layout, row >= 1 && row <= grid.DataRowCount() ? RowCells(grid, row, 1, 4, true)
                                                              : std::vector<std::string>{}),
        false);
  }
}

void ContentsSheet::PrintProductTotal(const OverviewGrid& grid, int column, int nameColumns) {
  // The last sheet shows the total; the sheets before it carry it over.
  std::string total(kTransport);
  // Only the last sheet, where PartNo reaches PartCount, reads the total from column 4 of the
  // grid's last row; an empty grid gives empty text.
  if (PartNo >= PartCount)
    total = grid.DataRowCount() >= 1 ? Trim(grid.Cell(grid.DataRowCount(), 4)) : "";
  const std::string layout = FillNumbers(
      kProductTotalLayout, {column, ContRowsY - kTotalLineOffset, kTotalLineHeight, nameColumns});
  PrintLine(kValueFont, Filled(layout, {total}), false);
}

void ContentsSheet::PrintTitleBlock(std::string_view title) {
  std::string layout(kTitleLayoutStart);
  layout += title;
  layout += kTitleLayoutEnd;
  // The title line is 280 high; 140 below the footer top the label rows begin.
  PrintLine(kTitleFont, FillNumbers(layout, {ContFooterY, 280, 140}), false);
  PrintLine(kLabelFont, FillNumbers(kTitleLabelLayout, {ContFooterY - 140, 70, ContFooterY - 210}),
            false);
  PrintLine(kValueFont,
            Filled(FillNumbers(kTitleValueLayout, {ContFooterY - 140, 70, ContFooterY - 210}),
                   {Header.Responsible, Header.Object, std::string(kCountry), "-", Header.Date,
                    Header.PageText}),
            false);
  DrawFrames();
  // On paper the rows sit one column into their box; the PDF sheet drops that.
  PrintCompanyRows(
      PrintRect{1039, ContFooterY - 5, 1579, ContFooterY - 275}, 48, ContFooterY + 5,
      {Header.CompanyRows[0], Header.CompanyRows[1], Header.CompanyRows[2], Header.CompanyRows[3]},
      true);
  // Emptied only after the company rows, so the next sheet's frames start from an empty collector.
  Frames.Clear();
}

}  // namespace koltra
