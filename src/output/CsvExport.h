// Spreadsheet files of schedules, as Swedish spreadsheet programs open them: UTF-8 that
// starts with the byte order mark (without it a double-clicked file is read in the
// system's ANSI code page), ";" between fields, "," as the decimal mark, a header line,
// fields quoted as RFC 4180 says (a field holding ";", '"', CR or LF is enclosed in '"',
// its '"' doubled), CR LF after each line.
//
// The same tables feed the workbook (XlsxExport), so that a number reads the same in
// either file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace koltra {

class PageHandler;

// The UTF-8 byte order mark that begins every spreadsheet file.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// One cell of an exported table: its text as the spreadsheet file writes it (UTF-8,
// "," as the decimal mark) and, when it holds a number, that number as the text shows it.
struct SheetCell {
  std::string Text;
  bool IsNumber = false;
  double Value = 0.0;
  // Decimals the number is shown with; -1 for a number as the user typed it.
  int Decimals = -1;
};

struct SheetTable {
  std::vector<std::string> Headings;  // UTF-8
  std::vector<std::vector<SheetCell>> Lines;
};

// One field as it stands in a line.
std::string CsvField(std::string_view utf8);
// The fields joined by ";" and ended by CR LF.
std::string CsvLine(const std::vector<std::string>& fields);
// A number with `decimals` decimals and "," as the decimal mark.
std::string CsvNumber(double value, int decimals);

// Every row of the chosen pages that holds anything: schedule number, row number, the
// 26 fields and the weight per bar (empty for a row without a computed weight). The
// pages are taken as they stand. A field of a bar's measure column that holds a plain
// number is a number; marks, grades, end codes and texts stay texts.
SheetTable RowsTable(const PageHandler& pages, const std::vector<int>& positions);

// The weight summary of the chosen pages, each classified: one line per grade and
// diameter with metres, total, cut and bent weight, then the standard products and the
// total. `weightLines` tells how many of the grade and diameter lines and the standard
// products' line carry a weight (0: nothing to sum).
SheetTable SummaryTable(const PageHandler& pages, const std::vector<int>& positions,
                        int& weightLines);

// A table as the file's text: the byte order mark, the header line and its lines.
std::string CsvText(const SheetTable& table);

// The file of RowsTable; `rowCount` tells how many rows follow the header.
std::string CsvRows(const PageHandler& pages, const std::vector<int>& positions, int& rowCount);

// The file of SummaryTable.
std::string CsvSummary(const PageHandler& pages, const std::vector<int>& positions,
                       int& weightLines);

}  // namespace koltra
