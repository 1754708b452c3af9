// The printed mesh form "NÄTFÖRTECKNING": one A4 landscape sheet per mesh page with
// the table head, the mesh row, the rows of the groups L1, L2 and T (spacings, end
// dimensions, counts, weights, construction parts), the hook picture, the page's
// weight summary "SAMMANDRAG" with the end-dimension sketch, and the title block with
// the page head and the company rows (or the company logo). The same class draws the
// sheet on paper and into a PDF file; the target profile holds the differences.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/MeshPageHandler.h"
#include "mesh/MeshSum.h"
#include "output/LayoutSheet.h"
#include "output/PrintTarget.h"

namespace koltra {

class SettingValues;

class MeshSheet : public LayoutSheet {
 public:
  static constexpr int kSummaryRows = 5;

  explicit MeshSheet(PrintTarget target);

  // The page to print (its link already resolved and its mesh calculated) and the
  // name of the page it takes wires from (empty when none). Sums the page and finds
  // the grade override. Until this is called the sheet prints as an empty form.
  void SetPage(const MeshPage& page, std::string_view linkedPage);

  // Draws the sheet on the canvas given to SetupCanvas, frame lines last.
  void PrintPage();

  // The text between the first two "#" of the six construction-part texts, trimmed
  // and joined; empty when there is none.
  static std::string GradeOverride(const MeshRowData& rows);
  // A grade as the form prints it: the override for a grade that is not blank, and
  // "NK500AB-W" smaller ("!75NK500AB-W").
  static std::string PrintedGrade(std::string_view grade, std::string_view override);
  // The texts of the "&S" holes of group row `group` (0 L1, 1 L2, 2 T), cells 1..34
  // of the form in order, before the linked variant leaves some out.
  std::vector<std::string> GroupCells(int group) const;

  MeshPage Page;
  bool HasData = false;
  std::string LinkedPage;
  MeshSum Sums;
  std::string Override;

  // Vertical positions: the table head, the first row, the summary and title block.
  int Y0 = -160;
  int Y1 = -280;
  int Y2 = -1480;

 private:
  void PrintTableHead();
  void PrintMeshRow();
  void PrintGroupRows();
  void PrintSummary();
  void PrintTitleBlock();
  void DrawSketches();
  // Prints `layout` with its "&S" holes filled from `values`, or unfilled while the
  // form has no data.
  void PrintFilled(int fontSize, const std::string& layout, const std::vector<std::string>& values);
};

// The PDF twin of the mesh form: the same layout through the PDF writer's profile.
class MeshSheetPdf : public MeshSheet {
 public:
  explicit MeshSheetPdf(const SettingValues& settings) : MeshSheet(PrintTarget::Pdf(settings)) {}
};

}  // namespace koltra
