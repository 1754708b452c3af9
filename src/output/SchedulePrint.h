// Printing schedule pages: each chosen page is prepared (copied, classified, its rows
// checked, the company rows put into its head), summed and drawn as one sheet, on
// paper or into a PDF file. The bend list prints the same sheet under its own title.
// The caller owns the document of the printer or PDF writer (title, begin, end);
// these functions draw the sheets and start a new page between them.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/Encoding.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"

namespace koltra {

class Canvas;
class BendListHandler;
class PageHandler;
struct PrintTarget;

// The title of the printer or PDF document of a run of schedule sheets.
inline constexpr std::string_view kSchedulePrintTitle = "Koltra - ILF";

// Lets the caller show how far a run has come and stop it between sheets.
class PrintProgress {
 public:
  virtual ~PrintProgress() = default;
  // Before sheet `sheet` (1-based) of `sheetCount` is drawn.
  virtual void SheetStarting(int /*sheet*/, int /*sheetCount*/) {}
  // Asked after every sheet but the last; true ends the run there. A window lets
  // its "Avbryt" button be pressed here.
  virtual bool CancelRequested() { return false; }
};

// Draws sheets 1..sheetCount with `printSheet`, a new page before every sheet but
// the first. The caller may stop the run after any sheet; the first failure (or
// exception) ends it. False for no sheets, a cancelled run or a failed sheet.
bool RunSheets(int sheetCount, Canvas& canvas, PrintProgress* progress,
               const std::function<bool(int)>& printSheet);

// The company rows of a printed head come from the settings, not from the page: the
// company's name, street, postal address and telephone become HeadText1..4 of a
// schedule page or of a mesh page's head.
template <typename Head>
void PutCompanyRows(Head& head, const SettingValues& settings) {
  const XmlSourceData& company = settings.SourceData;
  head.HeadText1 = Utf8ToCp1252(company.CompName);
  head.HeadText2 = Utf8ToCp1252(company.CompStreet);
  head.HeadText3 = Utf8ToCp1252(company.CompPostName);
  head.HeadText4 = Utf8ToCp1252(company.CompTel);
}

// A copy of page `position` (1..PageCount) made ready for printing: classified,
// every row checked by the page handler without changing its typed values, and the
// head lines HeadText1..4 replaced by the company name, street, postal address and
// telephone of `settings`. The document is not changed. False for a position that
// names no page.
bool PrepareSchedulePage(PageHandler& pages, int position, const SettingValues& settings,
                         SchedulePage& page);

// Prints one sheet per position (a page's place in the document, 1..PageCount), in
// the order given, with the process-wide company values; positions that name no
// page are skipped. True when every chosen sheet
// was drawn; false when none was chosen, when the run was cancelled, or when a
// sheet failed (the sheets drawn before it stay).
bool PrintSchedulePages(PageHandler& pages, const std::vector<int>& positions, Canvas& canvas,
                        const PrintTarget& target, PrintProgress* progress = nullptr);

// Prints the pages of the bend list "BL-01", "BL-02", ... titled "BOCKNINGSLISTA",
// with `objectText` as the first object line and `date` as the date (UTF-8), the
// company rows of the settings and an empty summary. False when the list is empty,
// the run was cancelled or a sheet failed.
bool PrintBendListPages(const BendListHandler& list, std::string_view objectText,
                        std::string_view date, Canvas& canvas, const PrintTarget& target,
                        PrintProgress* progress = nullptr);

}  // namespace koltra
