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

class MeshPageHandler;
class OwnTypeList;
class PageHandler;
class SettingValues;
struct MeshPage;

// One grid of the overview: row 0 holds the headings, the data rows follow.
// Cells are Windows-1252 bytes, like the page fields they come from.
struct OverviewGrid {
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
struct ContentsHeader {
  std::string Object;                      // "Objekt" of the window
  std::string Responsible;                 // "Ansvarig"
  std::string Date;                        // the chosen date, short date format
  std::string PageText;                    // "n  (m)": this cover sheet of m
  std::array<std::string, 4> CompanyRows;  // name, street, postal address, telephone
};

// The header of a run: the window's texts (UTF-8) and the company rows of `settings`;
// PageText is set sheet by sheet.
ContentsHeader MakeContHeader(std::string_view object, std::string_view responsible,
                              std::string_view date, const SettingValues& settings);
// The sheet number of a cover sheet among `coverSheets`: "2  (4)".
std::string CoverPageText(int sheet, int coverSheets);

// The check boxes of the overview: which parts a print run holds.
enum class BundlePart {
  ChosenPages,  // "Valda sidor": the chosen schedule and mesh pages
  Contents,     // "Innehållsförteckning": the contents sheets
  Summary,      // "Sammandrag": the summary sheet and the product sheets
  TypeSheet,    // "Typblad (1)": the shape sheet
  OwnTypes,     // "Egna typer": the definitions of the document's own shapes
  BendList,     // "Bockningslista": the bend-list sheets
};
inline constexpr int kBundlePartCount = 6;

struct BundleChoice {
  std::array<bool, kBundlePartCount> Checked{true, true, true, true, true, true};

  bool Has(BundlePart part) const { return Checked[static_cast<std::size_t>(part)]; }
  void Set(BundlePart part, bool on) { Checked[static_cast<std::size_t>(part)] = on; }
};

class ContentsBundle {
 public:
  static constexpr int kContentsLinesPerSheet = 25;
  static constexpr int kProductLinesPerSheet = 23;

  ContentsBundle();

  // Compiles the pages named in the page handler's list of chosen pages
  // (SaveSelection) in list order: texts naming a schedule page give schedule pages,
  // texts naming a mesh page mesh pages, others are skipped. Rows are recalculated
  // without questions to the user (the minimum-length check is off meanwhile). False
  // when compiling failed; the grids then hold what was compiled before the failure.
  bool Compile(PageHandler& pages, const MeshPageHandler& meshPages, const OwnTypeList* ownTypes);
  // Empty grids with their headings, nothing chosen.
  void Clear();
  // Orders the bend list as the bend list window does (choices 0..8).
  void SortBendList(int sortChoice) { BendList.Sort(sortChoice); }

  // The grids.
  OverviewGrid Contents;       // "Innehåll"
  OverviewGrid Summary;        // "Sammandrag ILF", top; last row "TOTALT"
  OverviewGrid BendingGroups;  // same tab, middle; a "TOT" row when more than one
  OverviewGrid Hooks;          // same tab, bottom: its heading row and two counts
  OverviewGrid Products;       // "Sammandrag Standardprodukter"; "TOTAL" when any
  OverviewGrid Meshes;         // "Sammandrag Specialnät"; "TOTAL" when any

  // What was chosen: schedule pages (1..PageCount) and mesh pages (1..Count) in the
  // order of the list, each once.
  std::vector<int> SchedulePositions;
  std::vector<int> MeshPositions;
  BendListHandler BendList;
  int OwnTypeCount = 0;

  // Sheet counts. Contents: one line per chosen page, 25 to a sheet, at least one
  // sheet. Products: the longer of the product and mesh grids, 23 lines to a sheet.
  int ContentsRowCount() const { return Contents.DataRowCount(); }
  int ContentsSheetCount() const;
  int ProductSheetCount() const;
  int BendListSheetCount() const { return BendList.PageCount(); }
  // Sheets a part adds to a run when its box is checked.
  int PartSheetCount(BundlePart part) const;
  // The cover sheets numbered "n  (m)": contents sheets, the summary sheet, the
  // product sheets and, when checked, the shape sheet.
  int CoverSheetCount(const BundleChoice& choice) const;
  // Every sheet of a run with the checked parts.
  int RunSheetCount(const BundleChoice& choice) const;

  // Check box captions (UTF-8): "Valda sidor (3)", ..., "Typblad (1)".
  std::string PartCaption(BundlePart part) const;
  // "Egna typer" can be checked only when the document has own shapes.
  bool PartEnabled(BundlePart part) const;
  // Unchecks the parts that cannot be checked.
  void FitChoice(BundleChoice& choice) const;
  // The figure under "Totalt antal sidor i utskriften:" (UTF-8): the count, or "Ingen".
  static std::string RunTotalText(int sheetCount);

 private:
  void ChoosePages(const PageHandler& pages, const MeshPageHandler& meshPages,
                   const std::vector<std::string>& chosen);
  void CompileContents(const std::vector<SchedulePage>& prepared, const MeshPageHandler& meshPages);
  void CompileSummary(const std::vector<SchedulePage>& prepared);
  void CompileBendingGroups(const std::vector<SchedulePage>& prepared);
  void CompileMeshes(const MeshPageHandler& meshPages);
};

// Mesh page `index` (1..Count) of `store` as it prints: with the groups of its carrier
// page when it links to one that exists, and every computed field computed.
MeshPage ComputedMeshPage(const MeshPageHandler& store, int index);

}  // namespace koltra
