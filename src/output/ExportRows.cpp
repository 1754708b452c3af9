// Collecting the bar rows of chosen pages for the bending-shop exports.
#include "output/ExportRows.h"

#include "core/CommonBarGlobals.h"
#include "core/Concat.h"
#include "core/Encoding.h"
#include "core/FortPageGlobals.h"
#include "core/Settings.h"
#include "document/PageHandler.h"
#include "output/BvbsExport.h"
#include "output/SchedulePrint.h"
#include "shapes/Bvbs.h"

namespace koltra {
namespace {

constexpr const char* kNotComputed = "inte beräknad";
constexpr const char* kNoOutline = "formen kan inte skrivas som BVBS-post";
constexpr const char* kNoCount = "antal saknas";

bool IsPerGroupDifference(const ScheduleRow& diffRow) {
  return Trim(UpperSwedish(diffRow.Total.view())) == "/GR";
}

// A difference group is made step by step: per group ("/GR") each step is the pieces of
// one group, per piece ("/ST") each step is one bar.
int DifferenceStepCount(const SchedulePage& page, int firstBarIndex) {
  if (firstBarIndex < 1 || firstBarIndex + 1 > kRowsPerPage) return 0;
  if (!IsPerGroupDifference(page.Row(firstBarIndex + 1))) return 1;
  return StrToIntDefault(Trim(page.Row(firstBarIndex).NoStpGrp.view()), 0);
}

int BarCount(const SchedulePage& page, int rowIndex) {
  const ScheduleRow& row = page.Row(rowIndex);
  if (IsDiffFirst(row.RowKind)) return DifferenceStepCount(page, rowIndex);
  if (IsDiffLast(row.RowKind)) return DifferenceStepCount(page, rowIndex - 2);
  return StrToIntDefault(Trim(row.Total.view()), 0);
}

// The engine's result for one row of a prepared page; false when the engine does not
// take the row. The engine leaves the computed row in its working state.
bool ComputeBar(PageHandler& pages, const SchedulePage& page, int rowIndex, EngineRow& bar) {
  SchedulePage copy = page;
  pages.Shape.Total.Clear();
  pages.CalcRow(copy, rowIndex, false, false);
  if (!copy.Row(rowIndex).Calculated || pages.Shape.Total.Geometry.Code.empty()) return false;
  bar = pages.Shape.Total;
  return true;
}

void CollectPage(PageHandler& pages, int position, ExportRows& rows) {
  SchedulePage page;
  if (!PrepareSchedulePage(pages, position, Settings(), page)) return;
  for (int i = 1; i <= kRowsPerPage; ++i) {
    const ScheduleRow& row = page.Row(i);
    if (!IsExportedBarKind(row.RowKind)) continue;
    ExportProblem problem{page.FortNo.str(), i, Trim(row.Litt.view()), {}};
    ExportRow bar;
    if (!row.Calculated || !ComputeBar(pages, page, i, bar.Bar)) {
      problem.Reason = kNotComputed;
      rows.Problems.push_back(problem);
      continue;
    }
    bar.Count = BarCount(page, i);
    if (bar.Count < 1) {
      problem.Reason = kNoCount;
      rows.Problems.push_back(problem);
      continue;
    }
    bar.Position = position;
    bar.RowIndex = i;
    bar.FortNo = Trim(page.FortNo.view());
    bar.ProjectNo = Trim(page.ProjectNo.view());
    bar.Drawing = Trim(page.Drawing.view());
    bar.PageRevision = Trim(page.PageRevision.view());
    bar.Object = Trim(page.ObjectRow1.view());
    bar.Row = row;
    bar.Record = BvbsRecord(bar);
    if (bar.Record.empty()) {
      problem.Reason = kNoOutline;
      rows.Problems.push_back(problem);
      continue;
    }
    rows.Rows.push_back(std::move(bar));
  }
}

}  // namespace

bool IsExportedBarKind(std::int32_t kind) {
  return IsStraightBar(kind) || IsBentBar(kind) || IsDiffFirst(kind) || IsDiffLast(kind);
}

ExportRows CollectBarRows(PageHandler& pages, const std::vector<int>& positions) {
  ExportRows rows;
  for (int position : positions) CollectPage(pages, position, rows);
  return rows;
}

std::string ProblemLines(const std::vector<ExportProblem>& problems) {
  std::string lines;
  for (const ExportProblem& problem : problems) {
    lines += Concat({"Sida ", Cp1252ToUtf8(Trim(problem.FortNo)), ", rad ",
                     std::to_string(problem.RowIndex), ", littera ", Cp1252ToUtf8(problem.Mark),
                     ": ", problem.Reason, "\n"});
  }
  return lines;
}

}  // namespace koltra
