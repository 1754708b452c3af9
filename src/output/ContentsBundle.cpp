// Compiling the overview's grids from the chosen pages, and the sheet counts and
// check box captions that follow from them.
#include "output/ContentsBundle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

#include "core/Encoding.h"
#include "core/FortPageGlobals.h"
#include "core/Settings.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "mesh/MeshFormatConvert.h"
#include "mesh/MeshSum.h"
#include "output/BendingGroupTable.h"
#include "output/ProdList.h"
#include "output/SchedulePrint.h"
#include "output/SumPageWeight.h"
#include "shapes/OwnTypeList.h"

namespace koltra {
namespace {

// Texts in Windows-1252: \xC4 Ä, \xC5 Å, \xD6 Ö, \xE4 ä, \xF6 ö.
constexpr std::string_view kSchedulePageType = "ILF";
constexpr std::string_view kMeshPageType = "N\xC4T";
constexpr std::string_view kSummaryTotal = "TOTALT";
constexpr std::string_view kProductTotal = "TOTAL";

// Sums a page total, a summary group and a product total over pages.
TSumPageWeight SummaryEngine() {
  return TSumPageWeight(true, true, true, true);
}

long long RoundedKg(double kg) {
  if (!std::isfinite(kg)) return 0;
  return static_cast<long long>(std::nearbyint(std::clamp(kg, -1e15, 1e15)));
}

// A weight per piece as the grids show it, "0.00".
std::string TwoDecimals(double value) {
  if (!std::isfinite(value)) value = 0.0;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", std::clamp(value, -1e15, 1e15));
  return text;
}

int SheetsFor(int lines, int linesPerSheet) {
  return (lines + linesPerSheet - 1) / linesPerSheet;
}

// The rows of the hooks grid after its heading row.
constexpr std::string_view kHooksHeading = "\xC4NDKROKAR - A, N, NX, U & V ING\xC5R EJ";
constexpr std::string_view kHooksSameRadius = "KROK MED SAMMA RADIE SOM HUVUDRADIE";
constexpr std::string_view kHooksOtherRadius = "KROK MED AVVIKANDE RADIE";

std::vector<std::string> ProductHeadings() {
  return {"", "BETECKNING", "ANTAL", "kg/st", "kg/typ"};
}

// Restores the user's minimum-length check however compiling ends.
class QuietRecalculation {
 public:
  explicit QuietRecalculation(TPageHandler& pages)
      : pages_(pages), minimumCheck_(pages.MinimumLengthCheck) {
    pages_.MinimumLengthCheck = false;
  }
  ~QuietRecalculation() { pages_.MinimumLengthCheck = minimumCheck_; }
  QuietRecalculation(const QuietRecalculation&) = delete;
  QuietRecalculation& operator=(const QuietRecalculation&) = delete;

 private:
  TPageHandler& pages_;
  bool minimumCheck_;
};

}  // namespace

// --- TOverviewGrid ---

void TOverviewGrid::Reset(std::vector<std::string> headings) {
  Rows.clear();
  Rows.push_back(std::move(headings));
}

void TOverviewGrid::AddRow(std::vector<std::string> cells) {
  Rows.push_back(std::move(cells));
}

int TOverviewGrid::DataRowCount() const {
  return Rows.empty() ? 0 : static_cast<int>(Rows.size()) - 1;
}

std::string_view TOverviewGrid::Cell(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(Rows.size()) || column < 0) return {};
  const std::vector<std::string>& cells = Rows[static_cast<std::size_t>(row)];
  if (column >= static_cast<int>(cells.size())) return {};
  return cells[static_cast<std::size_t>(column)];
}

// --- the header ---

TContHeader MakeContHeader(std::string_view object, std::string_view responsible,
                           std::string_view date, const TSettings& settings) {
  TContHeader header;
  header.Object = Utf8ToCp1252(object);
  header.Responsible = Utf8ToCp1252(responsible);
  header.Date = Utf8ToCp1252(date);
  const TXMLSourceData& company = settings.SourceData;
  header.CompanyRows = {Utf8ToCp1252(company.CompName), Utf8ToCp1252(company.CompStreet),
                        Utf8ToCp1252(company.CompPostName), Utf8ToCp1252(company.CompTel)};
  return header;
}

std::string CoverPageText(int sheet, int coverSheets) {
  return std::to_string(sheet) + "  (" + std::to_string(coverSheets) + ")";
}

// --- compiling ---

TContentsBundle::TContentsBundle() {
  Clear();
}

void TContentsBundle::Clear() {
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

bool TContentsBundle::Compile(TPageHandler& pages, const TMeshPageHandler& meshPages,
                              const TOwnTypeList* ownTypes) {
  Clear();
  QuietRecalculation quiet(pages);
  try {
    ChoosePages(pages, meshPages, pages.SaveSelection);
    // Every chosen schedule page recalculated once; each grid reads these copies.
    std::vector<TFortRec> prepared;
    prepared.reserve(SchedulePositions.size());
    TFortRec page;
    for (int position : SchedulePositions) {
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

void TContentsBundle::ChoosePages(const TPageHandler& pages, const TMeshPageHandler& meshPages,
                                  const std::vector<std::string>& chosen) {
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

void TContentsBundle::CompileContents(const std::vector<TFortRec>& prepared,
                                      const TMeshPageHandler& meshPages) {
  TSumPageWeight engine = SummaryEngine();
  int number = 0;
  for (const TFortRec& page : prepared) {
    BendList.AddPage(page);
    engine.Clear();
    engine.AddPage(page);
    Contents.AddRow({PadLeft(std::to_string(++number), 4), page.FortNo.str(),
                     std::string(kSchedulePageType), page.ObjectRow2.str(), page.ObjectRow3.str(),
                     page.ObjectRow4.str(), std::to_string(RoundedKg(engine.TotalWeight())),
                     page.Drawing.str(), page.Date.str(), page.DateRev.str(),
                     page.PageRevision.str()});
  }
  BendList.Sort(kBendListDefaultSortChoice);
  for (int index : MeshPositions) {
    const TMeshPage page = ComputedMeshPage(meshPages, index);
    const TMeshPageHead& head = page.Head;
    const double kg = static_cast<double>(page.Mesh.Common.Count) * page.Mesh.Common.Weight;
    Contents.AddRow({PadLeft(std::to_string(++number), 4), head.FortNo.str(),
                     std::string(kMeshPageType), head.ObjectRow2.str(), head.ObjectRow3.str(),
                     head.ObjectRow4.str(), std::to_string(RoundedKg(kg)), head.Drawing.str(),
                     head.Date.str(), head.DateRev.str(), head.PageRevision.str()});
  }
}

void TContentsBundle::CompileSummary(const std::vector<TFortRec>& prepared) {
  TSumPageWeight engine = SummaryEngine();
  TProdList products;
  for (const TFortRec& page : prepared) {
    engine.AddPage(page);
    products.AddPage(page);
  }

  // One row per grade and diameter: the engine also keeps bending groups apart,
  // and a group that repeats the row just written is left out.
  long long totalKg = 0;
  long long bentKg = 0;
  int number = 0;
  TSumPageRec rec;
  for (bool more = engine.FirstGroup(rec); more; more = engine.NextGroup(rec)) {
    const std::string grade = engine.CurGrade;
    const std::string dim = engine.CurDim;
    if (number > 0 && Summary.Cell(number, 1) == grade && Summary.Cell(number, 2) == dim) continue;
    const std::string kg = engine.SumText(kSumWeight, grade, dim);
    const std::string bent = engine.SumText(kSumBentWeight, grade, dim);
    Summary.AddRow(
        {std::to_string(++number), grade, dim, engine.SumText(kSumLength, grade, dim), kg, bent});
    totalKg += StrToIntDefault(kg, 0);
    bentKg += StrToIntDefault(bent, 0);
  }
  Summary.AddRow(
      {"", std::string(kSummaryTotal), "", "", std::to_string(totalKg), std::to_string(bentKg)});

  std::int32_t same = 0;
  std::int32_t other = 0;
  engine.HookCounts(same, other);
  Hooks.AddRow({std::string(kHooksSameRadius), std::to_string(same)});
  Hooks.AddRow({std::string(kHooksOtherRadius), std::to_string(other)});

  long long productKg = 0;
  number = 0;
  TProdRec entry;
  for (bool more = products.First(entry); more; more = products.Next(entry)) {
    const long long kg = RoundedKg(static_cast<double>(entry.Count) * entry.UnitWeight);
    Products.AddRow({std::to_string(++number), entry.Name, std::to_string(entry.Count),
                     TwoDecimals(entry.UnitWeight), std::to_string(kg)});
    productKg += kg;
  }
  if (number > 0)
    Products.AddRow({"", std::string(kProductTotal), "", "", std::to_string(productKg)});
}

void TContentsBundle::CompileBendingGroups(const std::vector<TFortRec>& prepared) {
  TBendingGroupTable table;
  for (const TFortRec& page : prepared) table.AddPage(page);
  table.Build();
  for (const TBendingGroupRow& row : table.Rows) {
    const bool totalRow = row.Dim == TBendingGroupTable::kTotalRowDim;
    std::vector<std::string> cells{row.Dim};
    // A diameter shows the groups it has; the sum row shows every column.
    for (std::int64_t kg : row.Groups)
      cells.push_back(kg != 0 || totalRow ? std::to_string(kg) : "");
    cells.push_back(std::to_string(row.Total));
    BendingGroups.AddRow(std::move(cells));
  }
}

void TContentsBundle::CompileMeshes(const TMeshPageHandler& meshPages) {
  TMeshSum sums;
  int number = 0;
  for (int index : MeshPositions) {
    const TMeshPage page = ComputedMeshPage(meshPages, index);
    const TMeshCommonData& mesh = page.Mesh.Common;
    Meshes.AddRow({std::to_string(++number), mesh.MeshNo, std::to_string(mesh.Count),
                   TwoDecimals(mesh.Weight),
                   std::to_string(RoundedKg(static_cast<double>(mesh.Count) * mesh.Weight))});
    // A page beyond the sums' 50 grades and diameters leaves its rest out of the total.
    sums.AddPage(page.Mesh);
  }
  if (number > 0) Meshes.AddRow({"", std::string(kProductTotal), "", "", sums.TotalText()});
}

// --- counts and captions ---

int TContentsBundle::ContentsSheetCount() const {
  return std::max(1, SheetsFor(ContentsRowCount(), kContentsLinesPerSheet));
}

int TContentsBundle::ProductSheetCount() const {
  const int lines = std::max(Products.DataRowCount(), Meshes.DataRowCount());
  return SheetsFor(lines, kProductLinesPerSheet);
}

int TContentsBundle::PartSheetCount(TBundlePart part) const {
  switch (part) {
    case TBundlePart::ChosenPages:
      return ContentsRowCount();
    case TBundlePart::Contents:
      return ContentsSheetCount();
    case TBundlePart::Summary:
      return 1 + ProductSheetCount();
    case TBundlePart::TypeSheet:
      return 1;
    case TBundlePart::OwnTypes:
      return OwnTypeCount;
    case TBundlePart::BendList:
      return BendListSheetCount();
  }
  return 0;
}

int TContentsBundle::CoverSheetCount(const TBundleChoice& choice) const {
  return ContentsSheetCount() + 1 + ProductSheetCount() +
         (choice.Has(TBundlePart::TypeSheet) ? 1 : 0);
}

int TContentsBundle::RunSheetCount(const TBundleChoice& choice) const {
  int sheets = 0;
  for (int i = 0; i < kBundlePartCount; ++i) {
    const auto part = static_cast<TBundlePart>(i);
    if (choice.Has(part) && PartEnabled(part)) sheets += PartSheetCount(part);
  }
  return sheets;
}

std::string TContentsBundle::PartCaption(TBundlePart part) const {
  std::string_view stem;
  switch (part) {
    case TBundlePart::ChosenPages:
      stem = "Valda sidor (";
      break;
    case TBundlePart::Contents:
      stem = "Inneh\xC3\xA5llsf\xC3\xB6rteckning (";
      break;
    case TBundlePart::Summary:
      stem = "Sammandrag (";
      break;
    case TBundlePart::TypeSheet:
      return "Typblad (1)";
    case TBundlePart::OwnTypes:
      stem = "Egna typer (";
      break;
    case TBundlePart::BendList:
      stem = "Bockningslista (";
      break;
  }
  return std::string(stem) + std::to_string(PartSheetCount(part)) + ")";
}

bool TContentsBundle::PartEnabled(TBundlePart part) const {
  return part != TBundlePart::OwnTypes || OwnTypeCount > 0;
}

void TContentsBundle::FitChoice(TBundleChoice& choice) const {
  for (int i = 0; i < kBundlePartCount; ++i) {
    const auto part = static_cast<TBundlePart>(i);
    if (!PartEnabled(part)) choice.Set(part, false);
  }
}

std::string TContentsBundle::RunTotalText(int sheetCount) {
  return sheetCount > 0 ? std::to_string(sheetCount) : "Ingen";
}

// --- mesh pages ---

TMeshPage ComputedMeshPage(const TMeshPageHandler& store, int index) {
  TMeshPage page;
  if (index < 1 || index > store.Count) {
    TMeshPageHandler::ClearMeshPage(page);
    return page;
  }
  page = store.MeshPages[static_cast<std::size_t>(index)];
  // A carrier that is missing is the mesh editor's to report; the page counts alone.
  const std::string carrier = TMeshPageHandler::LinkedName(page);
  if (!carrier.empty() && store.IndexOf(carrier) >= 0) store.ResolveLink(page);
  MeshFormatConvert().Calculate(page.Mesh);
  return page;
}

}  // namespace koltra
