// What changed from one version of a document to another: the pages matched by their
// schedule number, the rows of a page by their row number or, when a row moved within
// its page, by its mark; each changed field with its old and new text, and the weight
// per grade and diameter before and after, summed by the summaries' own engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace koltra {

class PageHandler;

enum class ChangeStatus { Same, Added, Removed, Changed, Moved };

// "same", "added", "removed", "changed", "moved".
std::string_view ChangeStatusName(ChangeStatus status);
// The Swedish word a reader of the list, the spreadsheet or the change sheet sees
// (UTF-8): "oförändrad", "tillagd", "borttagen", "ändrad", "flyttad".
std::string_view ChangeStatusWord(ChangeStatus status);

// One field whose text differs; texts are Windows-1252 as the document holds them.
struct FieldChange {
  std::string Name;  // as RowFieldName / HeadFieldName name it, or "Weight" (kg a piece)
  std::string Old;
  std::string New;
};

struct RowChange {
  ChangeStatus Status = ChangeStatus::Changed;
  int Row = 0;     // 1..20 in the new version; in the old one for a removed row
  int OldRow = 0;  // 1..20 in the old version; 0 for an added row
  std::string Mark;
  std::vector<FieldChange> Fields;  // empty for an added or removed row
};

// The kg of one grade and diameter, as the summaries' engine groups bars.
struct GradeWeight {
  std::string StlSort;
  std::string Dim;
  double Old = 0.0;
  double New = 0.0;
};

struct PageComparison {
  std::string FortNo;
  ChangeStatus Status = ChangeStatus::Same;
  std::vector<FieldChange> Head;  // the page's own fields that changed (Changed pages only)
  std::vector<RowChange> Rows;    // in row order (Changed pages only)
  std::vector<GradeWeight> Weights;
};

struct DocumentComparison {
  // The pages of the new version in its order, then those only the old one has, in
  // the old one's order.
  std::vector<PageComparison> Pages;
  std::vector<GradeWeight> Weights;  // of all pages
};

struct ScheduleRow;

// A row takes part in a comparison when it holds anything, as the dump lists rows.
bool TakesPartInComparison(const ScheduleRow& row);

// Compares the pages as they stand (computed values included).
DocumentComparison CompareDocuments(const PageHandler& before, const PageHandler& after);

// The weights of some pages summed per grade and diameter, sorted by grade and then by
// diameter.
std::vector<GradeWeight> SumWeights(const std::vector<const PageComparison*>& pages);

}  // namespace koltra
