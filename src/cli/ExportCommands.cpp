// The export commands: the rules are the output room's; here only the files and the
// messages of a headless run.
#include "ExportCommands.h"

#include <iostream>

#include "StderrMessages.h"
#include "core/AtomicFile.h"
#include "output/BvbsExport.h"
#include "output/CsvExport.h"
#include "output/ExportRows.h"

namespace koltra::cli {

namespace {

// Exit codes shared by both commands: 0 when the text reached the file (or standard output, for
// csv), 1 when nothing was written.
constexpr int kOk = 0;
constexpr int kFailed = 1;

// Rows that could not be exported are named but do not stop the run; an empty list prints nothing.
void ReportProblems(const std::vector<ExportProblem>& problems) {
  if (problems.empty()) return;
  PrintError("de här raderna exporterades inte:\n" + ProblemLines(problems));
}

// Writes the whole text in one WriteFileAtomically call; on failure it prints the target and the
// reason, and the caller turns false into exit code 1.
bool WriteOutput(const std::string& output, const std::string& bytes) {
  std::string error;
  if (WriteFileAtomically(output, bytes, &error)) return true;
  PrintError("kan inte skriva " + output + ": " + error);
  return false;
}

}  // namespace

int WriteBvbs(PageHandler& pages, const std::vector<int>& positions, const std::string& output) {
  const ExportRows rows = CollectBarRows(pages, positions);
  ReportProblems(rows.Problems);
  // Problems are reported first, so a run where every row is bad names those rows before saying
  // that no file was written.
  if (rows.Rows.empty()) {
    PrintError("de valda sidorna har inga beräknade stänger; ingen fil skrevs");
    return kFailed;
  }
  return WriteOutput(output, BvbsFileText(rows)) ? kOk : kFailed;
}

int WriteCsv(PageHandler& pages, const CsvRequest& request) {
  int count = 0;
  const std::string text = request.Summary ? CsvSummary(pages, request.Positions, count)
                                           : CsvRows(pages, request.Positions, count);
  // CsvSummary or CsvRows sets count; zero ends the run before anything is written, even to
  // standard output.
  if (count == 0) {
    PrintError(request.Summary ? "de valda sidorna har ingen vikt att summera; ingen fil skrevs"
                               : "de valda sidorna har inga rader; ingen fil skrevs");
    return kFailed;
  }
  if (!request.Output) {
    std::cout << text;
    return kOk;
  }
  return WriteOutput(*request.Output, text) ? kOk : kFailed;
}

}  // namespace koltra::cli
