// Compiling the overview's grids from the chosen pages, and the sheet counts and
// check box captions that follow from them.
#include "output/ContentsBundle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

#include "core/Encoding.h"
#include "core/NumberReading.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "core/TextPadding.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "mesh/MeshRules.h"
#include "mesh/MeshSum.h"
#include "output/BendingGroupTable.h"
#include "output/ProductList.h"
#include "output/SchedulePrint.h"
#include "output/WeightSummary.h"
#include "shapes/OwnTypeList.h"

namespace koltra {
namespace {

// Texts in Windows-1252: \xC4 Ä, \xC5 Å, \xD6 Ö, \xE4 ä, \xF6 ö.
constexpr std::string_view kSchedulePageType = "ILF";
constexpr std::string_view kMeshPageType = "N\xC4T";
constexpr std::string_view kSummaryTotal = "TOTALT";
constexpr std::string_view kProductTotal = "TOTAL";

// Sums a page total, a summary group and a product total over pages.
WeightSummary SummaryEngine() {
  return WeightSummary(true, true, true, true);
}

// A value that is not finite gives 0, and the clamp keeps the value within long long. nearbyint
// rounds to nearest even in the default mode: 2.5 gives 2, 3.5 gives 4.
long long RoundedKg(double kg) {
  if (!std::isfinite(kg)) return 0;
  return static_cast<long long>(std::nearbyint(std::clamp(kg, -1e15, 1e15)));
}

// A weight per piece as the grids show it, "0.00".
std::string TwoDecimals(double value) {
  if (!std::isfinite(value)) value = 0.0;
  char text[64];
  // The clamp keeps the %.2f text well inside the 64-byte buffer.
  std::snprintf(text, sizeof text, "%.2f", std::clamp(value, -1e15, 1e15));
  return text;
}

int SheetsFor(int lines, int linesPerSheet) {
  // Rounds up: 41 lines at 40 a sheet give 2 sheets, and 0 lines give 0.
  return (lines + linesPerSheet - 1) / linesPerSheet;
}

// The rows of the hooks grid after its heading row.
constexpr std::string_view kHooksHeading = "\xC4NDKROKAR - A, N, NX, U & V ING\xC5R EJ";
constexpr std::string_view kHooksSameRadius = "KROK MED SAMMA RADIE SOM HUVUDRADIE";
constexpr std::string_view kHooksOtherRadius = "KROK MED AVVIKANDE RADIE";

std::vector<std::string> ProductHeadings() {
  // Products and Meshes share these headings.
  return {"", "BETECKNING", "ANTAL", "kg/st", "kg/typ"};
}

// Restores the user's minimum-length check however compiling ends.
class QuietRecalculation {
 public:
  // The user's setting is saved and the check turned off; the destructor puts it back even when
  // compiling throws.
  explicit QuietRecalculation(PageHandler& pages)
      : pages_(pages), minimumCheck_(pages.MinimumLengthCheck) {
    pages_.MinimumLengthCheck = false;
  }
  ~QuietRecalculation() { pages_.MinimumLengthCheck = minimumCheck_; }
  QuietRecalculation(const QuietRecalculation&) = delete;
  QuietRecalculation& operator=(const QuietRecalculation&) = delete;

 private:
  PageHandler& pages_;
  bool minimumCheck_;
};

}  // namespace

// --- OverviewGrid ---

void OverviewGrid::Reset(std::vector<std::string> headings) {
  Rows.clear();
  // Row 0 holds the headings; DataRowCount leaves it out, so data row n sits at index n.
  Rows.push_back(std::move(headings));
}

void OverviewGrid::AddRow(std::vector<std::string> cells) {
  Rows.push_back(std::move(cells));
}

int OverviewGrid::DataRowCount() const {
  return Rows.empty() ? 0 : static_cast<int>(Rows.size()) - 1;
}

std::string_view OverviewGrid::Cell(int row, int column) const {
  // Any row or column outside the grid gives an empty view; a view stays valid only while Rows is
  // unchanged.
  if (row < 0 || row >= static_cast<int>(Rows.size()) || column < 0) return {};
  const std::vector<std::string>& cells = Rows[static_cast<std::size_t>(row)];
  if (column >= static_cast<int>(cells.size())) return {};
  return cells[static_cast<std::size_t>(column)];
}

// --- the header ---

ContentsHeader MakeContHeader(std::string_view object, std::string_view responsible,
                              std::string_view date, const SettingValues& settings) {
  ContentsHeader header;
  // Every field is converted from UTF-8 into the forms' Windows-1252.
  header.Object = Utf8ToCp1252(object);
  header.Responsible = Utf8ToCp1252(responsible);
  header.Date = Utf8ToCp1252(date);
  const XmlSourceData& company = settings.SourceData;
  header.CompanyRows = {Utf8ToCp1252(company.CompName), Utf8ToCp1252(company.CompStreet),
                        Utf8ToCp1252(company.CompPostName), Utf8ToCp1252(company.CompTel)};
  return header;
}

std::string CoverPageText(int sheet, int coverSheets) {
  // Example: CoverPageText(3, 5) gives "3  (5)".
  return std::to_string(sheet) + "  (" + std::to_string(coverSheets) + ")";
}

// --- compiling ---

ContentsBundle::ContentsBundle() {
  Clear();
}

void ContentsBundle::Clear() {
  Contents.Reset({"", "F\xF6rteckning", "Typ", "Objektrad 2", "Objektrad 3", "Objektrad 4",
                  "kg/sida", "Tillh\xF6r ritning", "Datum", "\xC4ndr Datum", "\xC4ndr"});
  Summary.Reset({"", "ST\xC5LSORT", "DIM", "L\xC4NGD m", "MASSA kg", "V. BOCKAT"});
  BendingGroups.Reset({"DIM", "1", "2", "3", "4", "5", "6", "TOTAL"});
  Hooks.Reset({std::string(kHooksHeading), "ANTAL"});
  Products.Reset(ProductHeadings());
  Meshes.Reset(ProductHeadings());
  SchedulePositions.clear();
  MeshPositions.clear();
  BendList.Clear();
  OwnTypeCount = 0;
}

bool ContentsBundle::Compile(PageHandler& pages, const MeshPageHandler& meshPages,
                             const OwnTypeList* ownTypes) {
  // The bundle is cleared first, so each compile starts afresh; when a step throws, false comes
  // back with the grids as far as they got.
  Clear();
  // This is declared outside the try, so the check stays off for every step and comes back after
  // the catch's return too.
  QuietRecalculation quiet(pages);
  try {
    ChoosePages(pages, meshPages, pages.SaveSelection);
    // Every chosen schedule page recalculated once; each grid reads these copies.
    std::vector<SchedulePage> prepared;
    prepared.reserve(SchedulePositions.size());
    SchedulePage page;
    for (int position : SchedulePositions) {
      // A page that cannot be prepared is left out of every grid, though its position stays in
      // SchedulePositions.
      if (PrepareSchedulePage(pages, position, Settings(), page)) prepared.push_back(page);
    }
    CompileContents(prepared, meshPages);
    CompileSummary(prepared);
    CompileBendingGroups(prepared);
    CompileMeshes(meshPages);
    OwnTypeCount = ownTypes != nullptr ? ownTypes->Count() : 0;
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

void ContentsBundle::ChoosePages(const PageHandler& pages, const MeshPageHandler& meshPages,
                                 const std::vector<std::string>& chosen) {
  // A chosen text may name both a schedule page and a mesh page; each list keeps first appearances
  // in order and drops repeats.
  for (const std::string& text : chosen) {
    int index = 0;
    if (pages.FindPage(text, index, true) &&
        std::find(SchedulePositions.begin(), SchedulePositions.end(), index) ==
            SchedulePositions.end()) {
      SchedulePositions.push_back(index);
    }
    const int meshIndex = meshPages.IndexOf(text);
    if (meshIndex >= 1 &&
        std::find(MeshPositions.begin(), MeshPositions.end(), meshIndex) == MeshPositions.end()) {
      MeshPositions.push_back(meshIndex);
    }
  }
}

void ContentsBundle::CompileContents(const std::vector<SchedulePage>& prepared,
                                     const MeshPageHandler& meshPages) {
  WeightSummary engine = SummaryEngine();
  int number = 0;
  for (const SchedulePage& page : prepared) {
    BendList.AddPage(page);
    // The engine is cleared for each page, so the kg column is that page's own total.
    engine.Clear();
    engine.AddPage(page);
    // Numbers run on from the schedule rows into the mesh rows, padded to four characters.
    Contents.AddRow({PadLeft(std::to_string(++number), 4), page.FortNo.str(),
                     std::string(kSchedulePageType), page.ObjectRow2.str(), page.ObjectRow3.str(),
                     page.ObjectRow4.str(), std::to_string(RoundedKg(engine.TotalWeight())),
                     page.Drawing.str(), page.Date.str(), page.DateRev.str(),
                     page.PageRevision.str()});
  }
  // The bend list is sorted once, after every page is in.
  BendList.Sort(kBendListDefaultSortChoice);
  for (int index : MeshPositions) {
    const MeshPage page = ComputedMeshPage(meshPages, index);
    const MeshPageHead& head = page.Head;
    // A mesh page weighs its mesh count times the weight of one mesh.
    const double kg = static_cast<double>(page.Mesh.Common.Count) * page.Mesh.Common.Weight;
    Contents.AddRow({PadLeft(std::to_string(++number), 4), head.FortNo.str(),
                     std::string(kMeshPageType), head.ObjectRow2.str(), head.ObjectRow3.str(),
                     head.ObjectRow4.str(), std::to_string(RoundedKg(kg)), head.Drawing.str(),
                     head.Date.str(), head.DateRev.str(), head.PageRevision.str()});
  }
}

void ContentsBundle::CompileSummary(const std::vector<SchedulePage>& prepared) {
  WeightSummary engine = SummaryEngine();
  ProductList products;
  for (const SchedulePage& page : prepared) {
    engine.AddPage(page);
    products.AddPage(page);
  }

  // One row per grade and diameter: the engine also keeps bending groups apart,
  // and a group that repeats the row just written is left out.
  long long totalKg = 0;
  long long bentKg = 0;
  int number = 0;
  WeightSumRecord rec;
  // FirstGroup and NextGroup fill rec and report whether there was a group; groups come in the
  // engine's order.
  for (bool more = engine.FirstGroup(rec); more; more = engine.NextGroup(rec)) {
    const std::string grade = engine.CurGrade;
    const std::string dim = engine.CurDim;
    // Data row n sits at grid row n, so this compares grade and diameter with the row just
    // written.
    if (number > 0 && Summary.Cell(number, 1) == grade && Summary.Cell(number, 2) == dim) continue;
    const std::string kg = engine.SumText(kSumWeight, grade, dim);
    const std::string bent = engine.SumText(kSumBentWeight, grade, dim);
    Summary.AddRow(
        {std::to_string(++number), grade, dim, engine.SumText(kSumLength, grade, dim), kg, bent});
    // The totals add the kg texts as read back; a text that does not parse adds 0.
    totalKg += StrToIntDefault(kg, 0);
    bentKg += StrToIntDefault(bent, 0);
  }
  Summary.AddRow(
      {"", std::string(kSummaryTotal), "", "", std::to_string(totalKg), std::to_string(bentKg)});

  std::int32_t same = 0;
  std::int32_t other = 0;
  // The hook counts cover the whole engine, that is all prepared pages together.
  engine.HookCounts(same, other);
  Hooks.AddRow({std::string(kHooksSameRadius), std::to_string(same)});
  Hooks.AddRow({std::string(kHooksOtherRadius), std::to_string(other)});

  long long productKg = 0;
  number = 0;
  ProductRecord entry;
  for (bool more = products.First(entry); more; more = products.Next(entry)) {
    // Each product is rounded on its own, and the total sums the rounded values.
    const long long kg = RoundedKg(static_cast<double>(entry.Count) * entry.UnitWeight);
    Products.AddRow({std::to_string(++number), entry.Name, std::to_string(entry.Count),
                     TwoDecimals(entry.UnitWeight), std::to_string(kg)});
    productKg += kg;
  }
  // The total row is added only under at least one product.
  if (number > 0)
    Products.AddRow({"", std::string(kProductTotal), "", "", std::to_string(productKg)});
}

void ContentsBundle::CompileBendingGroups(const std::vector<SchedulePage>& prepared) {
  BendingGroupTable table;
  for (const SchedulePage& page : prepared) table.AddPage(page);
  table.Build();
  for (const BendingGroupRow& row : table.Rows) {
    // The sum row is recognised by its Dim text alone.
    const bool totalRow = row.Dim == BendingGroupTable::kTotalRowDim;
    // The first cell is the diameter, then one cell per group, then the row total.
    std::vector<std::string> cells{row.Dim};
    // A diameter shows the groups it has; the sum row shows every column.
    for (std::int64_t kg : row.Groups)
      cells.push_back(kg != 0 || totalRow ? std::to_string(kg) : "");
    cells.push_back(std::to_string(row.Total));
    BendingGroups.AddRow(std::move(cells));
  }
}

void ContentsBundle::CompileMeshes(const MeshPageHandler& meshPages) {
  MeshSum sums;
  int number = 0;
  for (int index : MeshPositions) {
    // Each mesh page is computed again here, as in CompileContents.
    const MeshPage page = ComputedMeshPage(meshPages, index);
    const MeshCommonData& mesh = page.Mesh.Common;
    Meshes.AddRow({std::to_string(++number), mesh.MeshNo, std::to_string(mesh.Count),
                   TwoDecimals(mesh.Weight),
                   std::to_string(RoundedKg(static_cast<double>(mesh.Count) * mesh.Weight))});
    // A page beyond the sums' 50 grades and diameters leaves its rest out of the total.
    sums.AddPage(page.Mesh);
  }
  // The total text comes from MeshSum, not from the rounded row values.
  if (number > 0) Meshes.AddRow({"", std::string(kProductTotal), "", "", sums.TotalText()});
}

// --- counts and captions ---

int ContentsBundle::ContentsSheetCount() const {
  // There is at least one contents sheet, even with no rows.
  return std::max(1, SheetsFor(ContentsRowCount(), kContentsLinesPerSheet));
}

int ContentsBundle::ProductSheetCount() const {
  // The longer of the product and mesh lists decides the number of sheets.
  const int lines = std::max(Products.DataRowCount(), Meshes.DataRowCount());
  return SheetsFor(lines, kProductLinesPerSheet);
}

int ContentsBundle::PartSheetCount(BundlePart part) const {
  switch (part) {
    case BundlePart::ChosenPages:
      return ContentsRowCount();
    case BundlePart::Contents:
      return ContentsSheetCount();
    case BundlePart::Summary:
      return 1 + ProductSheetCount();
    case BundlePart::TypeSheet:
      return 1;
    case BundlePart::OwnTypes:
      return OwnTypeCount;
    case BundlePart::BendList:
      return BendListSheetCount();
  }
  return 0;
}

int ContentsBundle::CoverSheetCount(const BundleChoice& choice) const {
  // Contents, summary and product sheets count whether or not they are chosen, so cover numbers
  // stay the same; the shape sheet counts only when chosen.
  return ContentsSheetCount() + 1 + ProductSheetCount() +
         (choice.Has(BundlePart::TypeSheet) ? 1 : 0);
}

int ContentsBundle::RunSheetCount(const BundleChoice& choice) const {
  int sheets = 0;
  // Walks the parts by value from 0 to kBundlePartCount - 1.
  for (int i = 0; i < kBundlePartCount; ++i) {
    const auto part = static_cast<BundlePart>(i);
    // A checked part that is not enabled adds no sheets.
    if (choice.Has(part) && PartEnabled(part)) sheets += PartSheetCount(part);
  }
  return sheets;
}

std::string ContentsBundle::PartCaption(BundlePart part) const {
  std::string_view stem;
  switch (part) {
    case BundlePart::ChosenPages:
      stem = "Valda sidor (";
      break;
    case BundlePart::Contents:
      // The captions are UTF-8, unlike the Windows-1252 grid texts above.
      stem = "Inneh\xC3\xA5llsf\xC3\xB6rteckning (";
      break;
    case BundlePart::Summary:
      stem = "Sammandrag (";
      break;
    case BundlePart::TypeSheet:
      return "Typblad (1)";
    case BundlePart::OwnTypes:
      stem = "Egna typer (";
      break;
    case BundlePart::BendList:
      stem = "Bockningslista (";
      break;
  }
  // Example: a summary with two product sheets is captioned Sammandrag (3).
  return std::string(stem) + std::to_string(PartSheetCount(part)) + ")";
}

bool ContentsBundle::PartEnabled(BundlePart part) const {
  // Only own shapes can be disabled, and only when there are none.
  return part != BundlePart::OwnTypes || OwnTypeCount > 0;
}

void ContentsBundle::FitChoice(BundleChoice& choice) const {
  for (int i = 0; i < kBundlePartCount; ++i) {
    const auto part = static_cast<BundlePart>(i);
    // Unchecks disabled parts and never checks one.
    if (!PartEnabled(part)) choice.Set(part, false);
  }
}

std::string ContentsBundle::RunTotalText(int sheetCount) {
  // Zero or fewer sheets read Ingen.
  return sheetCount > 0 ? std::to_string(sheetCount) : "Ingen";
}

// --- mesh pages ---

MeshPage ComputedMeshPage(const MeshPageHandler& store, int index) {
  MeshPage page;
  // An index outside 1..Count gives a cleared page.
  if (index < 1 || index > store.Count) {
    MeshPageHandler::ClearMeshPage(page);
    return page;
  }
  // The page is a copy, so resolving the link and calculating change only the copy, not the store.
  page = store.MeshPages[static_cast<std::size_t>(index)];
  // A carrier that is missing is the mesh editor's to report; the page counts alone.
  const std::string carrier = MeshPageHandler::LinkedName(page);
  // The link is resolved only when a carrier is named and the store finds it.
  if (!carrier.empty() && store.IndexOf(carrier) >= 0) store.ResolveLink(page);
  TheMeshRules().Calculate(page.Mesh);
  return page;
}

}  // namespace koltra
