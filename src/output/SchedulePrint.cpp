// Preparing schedule pages for print and running the sheets of a print or PDF run.
#include "output/SchedulePrint.h"

#include <exception>
#include <functional>

#include "core/Encoding.h"
#include "core/Settings.h"
#include "document/PageHandler.h"
#include "document/RowClassifier.h"
#include "output/BendList.h"
#include "output/Canvas.h"
#include "output/PrintTarget.h"
#include "output/ScheduleSheet.h"
#include "output/WeightSummary.h"

namespace koltra {
namespace {

// The schedule sheets sum with these switches: same bending class, grade and diameter.
WeightSummary SheetEngine() {
  return WeightSummary(true, true, true, false);
}

// One sheet: a new form, set up as a sheet with frames, filled and drawn.
void PrintSheet(const SchedulePage& page, WeightSummary& engine, bool bendListTitle, Canvas& canvas,
                const PrintTarget& target) {
  ScheduleSheet form(target);
  form.SetupCanvas(0, 0, 0, 0, true, canvas);
  form.SetPage(page, engine, bendListTitle);
  form.PrintPage();
}

}  // namespace

bool RunSheets(int sheetCount, Canvas& canvas, PrintProgress* progress,
               const std::function<bool(int)>& printSheet) {
  if (sheetCount <= 0) return false;
  try {
    for (int sheet = 1; sheet <= sheetCount; ++sheet) {
      if (sheet > 1) {
        if (progress != nullptr && progress->CancelRequested()) return false;
        canvas.NewPage();
      }
      if (progress != nullptr) progress->SheetStarting(sheet, sheetCount);
      if (!printSheet(sheet)) return false;
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool PrepareSchedulePage(PageHandler& pages, int position, const SettingValues& settings,
                         SchedulePage& page) {
  if (position < 1 || position > pages.PageCount()) return false;
  page = pages.PageAt(position);
  // The kinds decide which rows are bars; a page read without them gets them first.
  RowClassifier classifier;
  classifier.ClassifyPage(page);
  // Checking only refreshes each row's validity; what the user typed stays.
  for (int i = 1; i <= kRowsPerPage; ++i) pages.Computation().CalcRow(page, i, false, false);
  PutCompanyRows(page, settings);
  return true;
}

bool PrintSchedulePages(PageHandler& pages, const std::vector<int>& positions, Canvas& canvas,
                        const PrintTarget& target, PrintProgress* progress) {
  std::vector<int> chosen;
  for (int position : positions) {
    if (position >= 1 && position <= pages.PageCount()) chosen.push_back(position);
  }
  WeightSummary engine = SheetEngine();
  const SettingValues& settings = Settings();
  return RunSheets(static_cast<int>(chosen.size()), canvas, progress, [&](int sheet) {
    SchedulePage page;
    if (!PrepareSchedulePage(pages, chosen[static_cast<std::size_t>(sheet - 1)], settings, page)) {
      return false;
    }
    engine.Clear();
    engine.AddPage(page);
    PrintSheet(page, engine, false, canvas, target);
    return true;
  });
}

bool PrintBendListPages(const BendListHandler& list, std::string_view objectText,
                        std::string_view date, Canvas& canvas, const PrintTarget& target,
                        PrintProgress* progress) {
  // The bend list shows no weights: its sheets keep an empty engine.
  WeightSummary engine = SheetEngine();
  const SettingValues& settings = Settings();
  return RunSheets(list.PageCount(), canvas, progress, [&](int sheet) {
    SchedulePage page;
    if (!list.ListPage(sheet, page)) return false;
    page.ObjectRow1 = Utf8ToCp1252(objectText);
    page.Date = Utf8ToCp1252(date);
    PutCompanyRows(page, settings);
    PrintSheet(page, engine, true, canvas, target);
    return true;
  });
}

}  // namespace koltra
