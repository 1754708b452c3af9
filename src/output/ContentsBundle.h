// The compiled contents and summary of a bundle of chosen pages, as the overview
// window "Innehåll/Sammandrag" shows them in its six grids (contents, summary,
// bending groups, end hooks, standard products, meshes), with the captions of its
// check boxes and the sheet counts of a print run. The cover sheets print from here.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "output/BendList.h"

namespace koltra {

class TMeshPageHandler;
class TOwnTypeList;
class TPageHandler;
class TSettings;
struct TMeshPage;

// One grid of the overview: row 0 holds the headings, the data rows follow.
// Cells are Windows-1252 bytes, like the page fields they come from.
struct TOverviewGrid {
  std::vector<std::vector<std::string>> Rows;

  // Empties the grid down to its heading row.
  void Reset(std::vector<std::string> headings);
  void AddRow(std::vector<std::string> cells);
  // The rows after the heading row.
  int DataRowCount() const;
  // The cell at (row, column), both 0-based; empty outside the grid.
  std::string_view Cell(int row, int column) const;
};

// The marking of a bundle's cover sheets, Windows-1252 bytes.
struct TContHeader {
  std::string Object;                      // "Objekt" of the window
  std::string Responsible;                 // "Ansvarig"
  std::string Date;                        // the chosen date, short date format
  std::string PageText;                    // "n  (m)": this cover sheet of m
  std::array<std::string, 4> CompanyRows;  // name, street, postal address, telephone
};

// The header of a run: the window's texts (UTF-8) and the company rows of `settings`;
// PageText is set sheet by sheet.
TContHeader MakeContHeader(std::string_view object, std::string_view responsible,
                           std::string_view date, const TSettings& settings);
// The sheet number of a cover sheet among `coverSheets`: "2  (4)".
std::string CoverPageText(int sheet, int coverSheets);

// The check boxes of the overview: which parts a print run holds.
enum class TBundlePart {
  ChosenPages,  // "Valda sidor": the chosen schedule and mesh pages
  Contents,     // "Innehållsförteckning": the contents sheets
  Summary,      // "Sammandrag": the summary sheet and the product sheets
  TypeSheet,    // "Typblad (1)": the shape sheet
  OwnTypes,     // "Egna typer": the definitions of the document's own shapes
  BendList,     // "Bockningslista": the bend-list sheets
};
inline constexpr int kBundlePartCount = 6;

struct TBundleChoice {
  std::array<bool, kBundlePartCount> Checked{true, true, true, true, true, true};

  bool Has(TBundlePart part) const { return Checked[static_cast<std::size_t>(part)]; }
  void Set(TBundlePart part, bool on) { Checked[static_cast<std::size_t>(part)] = on; }
};

class TContentsBundle {
 public:
  static constexpr int kContentsLinesPerSheet = 25;
  static constexpr int kProductLinesPerSheet = 23;

  TContentsBundle();

  // Compiles the pages named in the page handler's list of chosen pages
  // (SaveSelection) in list order: texts naming a schedule page give schedule pages,
  // texts naming a mesh page mesh pages, others are skipped. Rows are recalculated
  // without questions to the user (the minimum-length check is off meanwhile). False
  // when compiling failed; the grids then hold what was compiled before the failure.
  bool Compile(TPageHandler& pages, const TMeshPageHandler& meshPages,
               const TOwnTypeList* ownTypes);
  // Empty grids with their headings, nothing chosen.
  void Clear();
  // Orders the bend list as the bend list window does (choices 0..8).
  void SortBendList(int sortChoice) { BendList.Sort(sortChoice); }

  // The grids.
  TOverviewGrid Contents;       // "Innehåll"
  TOverviewGrid Summary;        // "Sammandrag ILF", top; last row "TOTALT"
  TOverviewGrid BendingGroups;  // same tab, middle; a "TOT" row when more than one
  TOverviewGrid Hooks;          // same tab, bottom: its heading row and two counts
  TOverviewGrid Products;       // "Sammandrag Standardprodukter"; "TOTAL" when any
  TOverviewGrid Meshes;         // "Sammandrag Specialnät"; "TOTAL" when any

  // What was chosen: schedule pages (1..PageCount) and mesh pages (1..Count) in the
  // order of the list, each once.
  std::vector<int> SchedulePositions;
  std::vector<int> MeshPositions;
  TBendListHandler BendList;
  int OwnTypeCount = 0;

  // Sheet counts. Contents: one line per chosen page, 25 to a sheet, at least one
  // sheet. Products: the longer of the product and mesh grids, 23 lines to a sheet.
  int ContentsRowCount() const { return Contents.DataRowCount(); }
  int ContentsSheetCount() const;
  int ProductSheetCount() const;
  int BendListSheetCount() const { return BendList.PageCount(); }
  // Sheets a part adds to a run when its box is checked.
  int PartSheetCount(TBundlePart part) const;
  // The cover sheets numbered "n  (m)": contents sheets, the summary sheet, the
  // product sheets and, when checked, the shape sheet.
  int CoverSheetCount(const TBundleChoice& choice) const;
  // Every sheet of a run with the checked parts.
  int RunSheetCount(const TBundleChoice& choice) const;

  // Check box captions (UTF-8): "Valda sidor (3)", ..., "Typblad (1)".
  std::string PartCaption(TBundlePart part) const;
  // "Egna typer" can be checked only when the document has own shapes.
  bool PartEnabled(TBundlePart part) const;
  // Unchecks the parts that cannot be checked.
  void FitChoice(TBundleChoice& choice) const;
  // The figure under "Totalt antal sidor i utskriften:" (UTF-8): the count, or "Ingen".
  static std::string RunTotalText(int sheetCount);

 private:
  void ChoosePages(const TPageHandler& pages, const TMeshPageHandler& meshPages,
                   const std::vector<std::string>& chosen);
  void CompileContents(const std::vector<TFortRec>& prepared, const TMeshPageHandler& meshPages);
  void CompileSummary(const std::vector<TFortRec>& prepared);
  void CompileBendingGroups(const std::vector<TFortRec>& prepared);
  void CompileMeshes(const TMeshPageHandler& meshPages);
};

// Mesh page `index` (1..Count) of `store` as it prints: with the groups of its carrier
// page when it links to one that exists, and every computed field computed.
TMeshPage ComputedMeshPage(const TMeshPageHandler& store, int index);

}  // namespace koltra
