// `koltra-cli edit`: the document is opened as the window opens it, each page is
// browsed to as the window browses, and each text is typed into its cell through the
// working-page editor. The minimum-length confirmation keeps the result with the
// rule; every other question takes its answer without a user.
#include "EditCommand.h"

#include "JsonOutput.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "DocumentJson.h"
#include "KtxWarning.h"
#include "MeshJson.h"
#include "StderrMessages.h"
#include "core/Encoding.h"
#include "core/NumberReading.h"
#include "core/ScheduleRecords.h"
#include "document/ColumnDefaults.h"
#include "document/MeshPageHandler.h"
#include "document/PageEditor.h"
#include "document/PageHandler.h"
#include "document/UndoHandler.h"
#include "girders/GirderRules.h"
#include "shapes/OwnTypeList.h"

namespace koltra::cli {
namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;

// A whole number, nothing else: "1x" is no position.
bool ReadPosition(std::string_view text, int& value) {
  // Positions have at most four digits, so the value stays at or below 9999. An empty part is
  // rejected.
  if (text.empty() || text.size() > 4) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  // Only digits remain by now, so the value is exact. "0" still reads as 0 and is rejected by the
  // range checks of the caller.
  value = StrToIntDefault(text, 0);
  return true;
}

std::string CellName(const CellEdit& edit) {
  return std::to_string(edit.page) + "," + std::to_string(edit.row) + "," +
         std::to_string(edit.col);
}

int Failed(const std::string& problem) {
  PrintError(problem);
  return kFailed;
}

}  // namespace

bool ParseCellEdit(std::string_view argument, CellEdit& edit, std::string& problem) {
  // The general message is set first, so every early false carries it; it is cleared only on
  // success.
  problem = "--cell behöver P,R,C=TEXT, inte \"" + std::string(argument) + "\"";
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos) return false;
  std::string_view place = argument.substr(0, equals);
  int numbers[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    const std::size_t comma = place.find(',');
    // The first two parts need a comma and the last must have none. "1,2" fails at the second
    // part, and "1,2,3,4" fails at the third.
    if ((i < 2) == (comma == std::string_view::npos)) return false;
    if (!ReadPosition(place.substr(0, comma), numbers[i])) return false;
    place.remove_prefix(comma == std::string_view::npos ? place.size() : comma + 1);
  }
  // Everything after the first '=' is the text, including further '=' signs or nothing at all.
  edit = {numbers[0], numbers[1], numbers[2], std::string(argument.substr(equals + 1))};
  // Only the lower page bound is checked here; the upper one needs the document, and EditDocument
  // checks it.
  if (edit.page < 1) {
    problem = "--cell: sidornas platser börjar på 1";
    return false;
  }
  if (edit.row < 1 || edit.row > kRowsPerPage || edit.col < 1 || edit.col > kRowFieldCount) {
    problem = "--cell: raderna är 1..20 och kolumnerna 1..26";
    return false;
  }
  problem.clear();
  return true;
}

int EditDocument(const std::string& file, const std::vector<CellEdit>& edits,
                 const std::optional<std::string>& output) {
  StderrMessages messages;
  PageHandler pages(messages);
  // The checks and the headless minimum chooser are set before loading and recomputing, so the
  // recalculation follows the same rules the edits do.
  pages.MinimumLengthCheck = true;
  pages.LorryCheck = true;
  pages.MinimumChooser = &HeadlessMinimumChooser();
  InstallGirderRules(pages);
  OwnTypeList ownTypes;
  MeshPageHandler meshPages(messages);
  if (!pages.LoadFromFile(file, &ownTypes, &meshPages)) return Failed("kan inte läsa " + file);
  pages.OwnTypes = &ownTypes;
  std::vector<PageHandler::PageMessages> rowMessages;
  // Fills one message entry per page. Later, keepMessages replaces only the entries of pages that
  // were edited.
  pages.RecalcAllPages(false, &rowMessages);

  UndoHandler undo;
  ColumnDefaults defaults("", messages);
  PageEditor editor(pages, undo, defaults);
  int shown = 0;  // position of the page on screen; 0 before the first edit
  // editor.RowMessages describes only the page on screen, so it is copied into that page's slot
  // before another page is shown and again at the end.
  auto keepMessages = [&] {
    if (shown > 0) rowMessages[static_cast<std::size_t>(shown - 1)] = editor.RowMessages;
  };
  for (const CellEdit& edit : edits) {
    if (edit.page > pages.PageCount()) {
      return Failed("--cell " + CellName(edit) + ": ingen sida på plats " +
                    std::to_string(edit.page) + " (dokumentet har " +
                    std::to_string(pages.PageCount()) + ")");
    }
    // Consecutive edits on one page keep it shown. Only a change of page saves its messages and
    // browses to the new page.
    if (edit.page != shown) {
      keepMessages();
      editor.ShowPage(edit.page);
      shown = edit.page;
    }
    // Command-line text is UTF-8 and is converted to Windows-1252 before typing. false means the
    // row does not accept that column.
    if (!editor.TypeCell(edit.row, edit.col, Utf8ToCp1252(edit.text))) {
      // Returns before AnswerDocument, so edits already typed produce no answer.
      return Failed("--cell " + CellName(edit) + ": cellen är stängd för den här raden");
    }
  }
  // With no edits, no page was shown: the document is answered as loaded and recomputed.
  if (shown > 0) editor.StorePage();
  keepMessages();

  return AnswerDocument(pages, ownTypes, meshPages, &rowMessages, output) ? kOk : kFailed;
}

}  // namespace koltra::cli
