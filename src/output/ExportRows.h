// The bars that the exports for bending shops take from chosen pages: every computed
// straight bar and bent bar, and every bar of a difference group (its first and last
// bar and the bars between them, one entry per step), each with its BF2D record for
// bending machines. A bar is taken as the document holds it after the computation the
// user saw: cut length, weight and measures from the row, never computed again. Rows
// that should be exported but cannot be are reported by page and mark, never written
// half right.
#pragma once

#include <string>
#include <vector>

#include "core/ScheduleRecords.h"
#include "shapes/EngineRow.h"

namespace koltra {

class PageHandler;

// One exported bar. Texts of the page and row are Windows-1252, as stored.
struct ExportRow {
  int Position = 0;  // the page's place in the document, 1..PageCount
  int RowIndex = 0;  // 1..20: the schedule row the bar comes from
  std::string FortNo;
  std::string ProjectNo;
  std::string Drawing;
  std::string PageRevision;
  std::string Object;  // the page's first object line
  // The schedule row as the page holds it, classified and checked; for a bar between
  // the ends of a difference group, the group's first bar.
  ScheduleRow Row;
  // The bar's mark: the row's own, or for a bar between the ends of a difference group
  // the first bar's mark followed by "-" and the step.
  std::string Mark;
  // The bar: its measures, cut length, weight per bar and grade as the row holds them
  // (the last bar of a difference group with the first bar's grade, diameter, ends and
  // radius), its radius and hooks as the engine settles them for the outline.
  EngineRow Bar;
  int Count = 0;  // bars as made: the row's total, or one step of a difference group
  // The step within a difference group, 0 for the first bar; -1 for a bar of its own.
  int Step = -1;
  // The BF2D record with the extended head, check sum and CR LF.
  std::string Record;
};

// A row that should have been exported, and why it was not.
struct ExportProblem {
  std::string FortNo;  // Windows-1252
  int RowIndex = 0;
  std::string Mark;    // Windows-1252
  std::string Reason;  // UTF-8, Swedish
};

struct ExportRows {
  std::vector<ExportRow> Rows;
  std::vector<ExportProblem> Problems;
};

// Whether a row of this kind is a bar that a bending shop makes.
bool IsExportedBarKind(std::int32_t kind);

// The bars of the pages at `positions` (in that order; positions naming no page are
// skipped), each page classified and checked as for printing. The pages are not changed.
ExportRows CollectBarRows(PageHandler& pages, const std::vector<int>& positions);

// "Sida K1, rad 3, littera 12: inte beräknad" per problem, one a line (UTF-8).
std::string ProblemLines(const std::vector<ExportProblem>& problems);

}  // namespace koltra
