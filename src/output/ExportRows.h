// The bar rows that the exports for bending shops take from chosen pages: every computed
// straight bar, bent bar and first and last bar of a difference group, each with its
// engine result and its BF2D record for bending machines. Rows that should be exported
// but cannot be are reported by page and mark, never written half right.
#pragma once

#include <string>
#include <vector>

#include "core/ScheduleRecords.h"
#include "shapes/EngineRow.h"

namespace koltra {

class PageHandler;

// One exported bar row. Texts of the page and row are Windows-1252, as stored.
struct ExportRow {
  int Position = 0;  // the page's place in the document, 1..PageCount
  int RowIndex = 0;  // 1..20
  std::string FortNo;
  std::string ProjectNo;
  std::string Drawing;
  std::string PageRevision;
  std::string Object;  // the page's first object line
  ScheduleRow Row;     // as the page holds it, classified and checked
  EngineRow Bar;       // the engine's result for the row
  int Count = 0;       // bars of the row as made: the total, or one step of a difference group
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

// The bar rows of the pages at `positions` (in that order; positions naming no page are
// skipped), each page classified and checked as for printing. The pages are not changed.
ExportRows CollectBarRows(PageHandler& pages, const std::vector<int>& positions);

// "Sida K1, rad 3, littera 12: inte beräknad" per problem, one a line (UTF-8).
std::string ProblemLines(const std::vector<ExportProblem>& problems);

}  // namespace koltra
