// The export commands: the rules are the output room's; here only the files and the
// messages of a headless run.
#include "ExportCommands.h"

#include <iostream>

#include "core/AtomicFile.h"
#include "output/BvbsExport.h"
#include "output/CsvExport.h"
#include "output/ExportRows.h"
#include "output/XlsxExport.h"

namespace koltra::cli {

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;

void ReportProblems(const std::vector<ExportProblem>& problems) {
  if (problems.empty()) return;
  std::cerr << "koltra-cli: these rows were not exported:\n" << ProblemLines(problems);
}

bool WriteOutput(const std::string& output, const std::string& bytes) {
  std::string error;
  if (WriteFileAtomically(output, bytes, &error)) return true;
  std::cerr << "koltra-cli: cannot write " << output << ": " << error << '\n';
  return false;
}

}  // namespace

int WriteXlsx(PageHandler& pages, const std::vector<int>& positions, const std::string& output) {
  const SheetTable rows = RowsTable(pages, positions);
  if (rows.Lines.empty()) {
    std::cerr << "koltra-cli: de valda sidorna har inga rader; ingen fil skrevs\n";
    return kFailed;
  }
  int weightLines = 0;
  const SheetTable summary = SummaryTable(pages, positions, weightLines);
  std::string error;
  if (WriteXlsxWorkbook(output, rows, summary, error)) return kOk;
  std::cerr << "koltra-cli: kan inte skriva " << output << ": " << error << '\n';
  return kFailed;
}

int WriteBvbs(PageHandler& pages, const std::vector<int>& positions, const std::string& output) {
  const ExportRows rows = CollectBarRows(pages, positions);
  ReportProblems(rows.Problems);
  if (rows.Rows.empty()) {
    std::cerr << "koltra-cli: the chosen pages hold no computed bars; " << output
              << " was not written\n";
    return kFailed;
  }
  return WriteOutput(output, BvbsFileText(rows)) ? kOk : kFailed;
}

int WriteCsv(PageHandler& pages, const CsvRequest& request) {
  int count = 0;
  const std::string text = request.Summary ? CsvSummary(pages, request.Positions, count)
                                           : CsvRows(pages, request.Positions, count);
  if (count == 0) {
    std::cerr << (request.Summary ? "koltra-cli: the chosen pages hold no weights to sum"
                                  : "koltra-cli: the chosen pages hold no rows")
              << "; nothing was written\n";
    return kFailed;
  }
  if (!request.Output) {
    std::cout << text;
    return kOk;
  }
  return WriteOutput(*request.Output, text) ? kOk : kFailed;
}

}  // namespace koltra::cli
