// The workbook of a schedule for spreadsheet programs (.xlsx): the sheet of rows and the
// sheet of the weight summary, from the very tables the spreadsheet file (CsvExport) is
// written from, so that both show the same numbers. Numbers are stored as numbers, shown
// with the decimals the spreadsheet file gives them; headings bold, the heading line
// frozen, each column as wide as its longest text.
#pragma once

#include <string>

#include "output/CsvExport.h"

namespace koltra {

inline constexpr const char* kRowsSheetName = "Rader";
inline constexpr const char* kSummarySheetName = "Viktsammandrag";

// The workbook's bytes; false, with the reason in Swedish, when it could not be made.
bool XlsxWorkbookBytes(const SheetTable& rows, const SheetTable& summary, std::string& bytes,
                       std::string& error);

// The workbook written to `path` as every file of the program is: in full or not at all.
// False, with the reason in Swedish, when it was not written.
bool WriteXlsxWorkbook(const std::string& path, const SheetTable& rows, const SheetTable& summary,
                       std::string& error);

}  // namespace koltra
