// The cover sheets of a bundle: the contents sheet "INNEHÅLL" (25 pages a sheet),
// the summary sheet (grades and diameters, bending groups, end hooks) and the product
// sheets (standard products and special meshes, 23 lines a sheet), each closed by the
// title block with the bundle's marking. One form prints every cover sheet of a run;
// the target profile holds the PDF twin's differences.
#pragma once

#include <cstdint>
#include <string_view>

#include "output/ContentsBundle.h"
#include "output/LayoutSheet.h"
#include "output/PrintTarget.h"

namespace koltra {

class ContentsSheet : public LayoutSheet {
 public:
  static constexpr int kContentsLines = 25;
  static constexpr int kSummaryLines = 48;
  static constexpr int kSummaryFirstColumnLines = 25;
  static constexpr int kBendingGroupLines = 14;
  static constexpr int kHookLines = 3;
  static constexpr int kProductLines = 23;

  explicit ContentsSheet(PrintTarget target);

  // The grids to print (kept, not owned). Until set, the sheets print empty.
  void SetGrids(const OverviewGrid& summary, const OverviewGrid& bendingGroups,
                const OverviewGrid& hooks, const OverviewGrid& contents,
                const OverviewGrid& products, const OverviewGrid& meshes);
  void SetGrids(const ContentsBundle& bundle);
  void SetHeader(const ContentsHeader& header) { Header = header; }
  // Which product sheet of how many the next PrintProductsSheet prints.
  void SetPart(int partNo, int partCount);

  // The sheets, on the canvas given to SetupCanvas. Each ends by drawing its frame
  // lines and clearing the collector for the next sheet.
  // Lines 1..25 show the contents rows firstLine, firstLine + 1, ...
  void PrintContentsSheet(int firstLine);
  void PrintSummarySheet();
  void PrintProductsSheet();

  ContentsHeader Header;
  std::int16_t PartNo = 1;
  std::int16_t PartCount = 1;

  // Page positions of the cover sheets, from the top margin at each sheet.
  int ContTopY = -160;
  int ContRowsY = -280;
  int ContFooterY = -1655;

 private:
  void StartSheet();
  void PrintTitleBlock(std::string_view title);
  void PrintProductLines(const OverviewGrid& grid, int column, int nameColumns);
  void PrintProductTotal(const OverviewGrid& grid, int column, int nameColumns);

  const OverviewGrid* summary_ = nullptr;
  const OverviewGrid* bendingGroups_ = nullptr;
  const OverviewGrid* hooks_ = nullptr;
  const OverviewGrid* contents_ = nullptr;
  const OverviewGrid* products_ = nullptr;
  const OverviewGrid* meshes_ = nullptr;
};

// The PDF twin: the same sheets through the PDF writer's profile.
class ContentsSheetPdf : public ContentsSheet {
 public:
  explicit ContentsSheetPdf(const SettingValues& settings)
      : ContentsSheet(PrintTarget::Pdf(settings)) {}
};

}  // namespace koltra
