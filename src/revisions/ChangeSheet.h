// The change sheet "Ändringsförteckning": what changed from one version of a document to
// another, printed in the schedule sheet's columns and under its head. Per changed page a
// heading line, its head fields that changed, each changed row old above new (an added row
// only new, a removed one only old) with the changed fields marked "*", and the kg per
// grade and diameter before, after and their difference; then the pages added and
// removed and the kg of the whole document. Cut into as many sheets as it takes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ScheduleRecords.h"
#include "output/LayoutSheet.h"
#include "output/PrintTarget.h"

namespace koltra {

class Canvas;
class PageHandler;
class PrintProgress;
struct DocumentComparison;

// The title of the sheet and of the printer or PDF document (UTF-8).
inline constexpr std::string_view kChangeSheetTitle = "Ändringsförteckning";

enum class ChangeLineKind {
  Text,           // one text across the line
  Row,            // a row in the schedule's columns
  TextRow,        // a free-text, product or element row: its text across the measures
  WeightHeading,  // the headings of the kg lines below it
  Weight,         // grade, diameter and kg before, after and the difference
};

// One line of the body. Its cells are Windows-1252 as the sheets print them: a row line's
// first cell is its status ("före", "efter", …) and row number, then the values as the
// schedule sheet prints the row, a changed one followed by "*".
struct ChangeLine {
  ChangeLineKind Kind = ChangeLineKind::Text;
  std::vector<std::string> Cells;
  // The line must stand on the same sheet as the next one: a page's heading with what
  // follows it, a row's old line with its new one.
  bool KeepWithNext = false;
};

// The body lines of `comparison`. A removed row's fields come from `oldVersion`; without
// it only its mark is shown.
std::vector<ChangeLine> ChangeLines(const DocumentComparison& comparison,
                                    const PageHandler& newVersion,
                                    const PageHandler* oldVersion = nullptr);

// The lines cut into sheets of at most `linesPerSheet` lines, lines kept together staying
// together where they fit on one sheet. No lines give one sheet saying "Inga ändringar".
std::vector<std::vector<ChangeLine>> CutIntoSheets(std::vector<ChangeLine> lines,
                                                   int linesPerSheet);

// The page whose head every sheet prints: the new version's first page, without its
// schedule number (an empty page for a version without pages).
SchedulePage ChangeSheetHead(const PageHandler& newVersion);

class ChangeSheet : public LayoutSheet {
 public:
  static constexpr int kLinesPerSheet = 20;
  static constexpr int kRowHeight = 60;

  explicit ChangeSheet(PrintTarget target);

  // The head (its company rows already put in), the lines of this sheet and its number.
  void SetContent(const SchedulePage& head, const std::vector<ChangeLine>& lines, int sheet,
                  int sheetCount);
  // Draws the sheet on the canvas given to SetupCanvas, frame lines last.
  void PrintPage();

 private:
  void PrintHeading();
  void PrintLines();
  void PrintLineAt(const ChangeLine& line, int y);
  void PrintSheetNumber();
  void PrintTitleBlock();

  SchedulePage head_;
  std::vector<ChangeLine> lines_;
  int sheet_ = 1;
  int sheetCount_ = 1;
};

// The sheets of one comparison, made once so that a print and its preview agree.
struct ChangeSheets {
  SchedulePage Head;
  std::vector<std::vector<ChangeLine>> Sheets;
};

ChangeSheets MakeChangeSheets(const DocumentComparison& comparison, const PageHandler& newVersion,
                              const PageHandler* oldVersion = nullptr);

// Draws every sheet with the company rows of the settings, a new page between sheets.
// False when the run was cancelled or a sheet failed.
bool PrintChangeSheets(const ChangeSheets& sheets, Canvas& canvas, const PrintTarget& target,
                       PrintProgress* progress = nullptr);

}  // namespace koltra
