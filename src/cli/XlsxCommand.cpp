/*
 * Builds the rows table of the chosen pages and stops with exit code 1 when it is empty. Otherwise
 * it builds the weight summary and passes both tables to the workbook writer, whose error text is
 * printed when writing fails.
 */
#include "XlsxCommand.h"

#include "StderrMessages.h"
#include "output/CsvExport.h"
#include "output/XlsxExport.h"

namespace koltra::cli {

int WriteXlsx(PageHandler& pages, const std::vector<int>& positions, const std::string& output) {
  const SheetTable rows = RowsTable(pages, positions);
  if (rows.Lines.empty()) {
    PrintError("de valda sidorna har inga rader; ingen fil skrevs");
    return 1;
  }
  int weightLines = 0;
  const SheetTable summary = SummaryTable(pages, positions, weightLines);
  std::string error;
  if (WriteXlsxWorkbook(output, rows, summary, error)) return 0;
  PrintError("kan inte skriva " + output + ": " + error);
  return 1;
}

}  // namespace koltra::cli
