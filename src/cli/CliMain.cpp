// koltra-cli: reads KTX and XML documents, recomputes them as the editor does, prints
// them as JSON, converts them, sums their weights, writes their schedule sheets to PDF,
// lists the steel catalogue and types cell edits into them as the grid does.
// Exit 0 on success, 1 on a failed operation, 2 on bad usage.
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "DocumentJson.h"
#include "EditCommand.h"
#include "KtxWarning.h"
#include "MeshJson.h"
#include "PdfCommand.h"
#include "StderrMessages.h"
#include "SummaryJson.h"
#include "core/Encoding.h"
#include "core/FortPageGlobals.h"
#include "core/SteelCatalogue.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "girders/GirderRules.h"
#include "shapes/OwnTypeList.h"

namespace {

using koltra::PageHandler;
using koltra::cli::StderrMessages;

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

const char* const kUsageText =
    "usage:\n"
    "  koltra-cli dump FILE [--recompute none|open|edit]\n"
    "  koltra-cli convert IN OUT [--recompute none|open|edit]\n"
    "  koltra-cli summary FILE [--pages N,N...]\n"
    "  koltra-cli pdf FILE -o OUT.pdf [--pages N,N...] [--bend-list]\n"
    "  koltra-cli grades [--mesh]\n"
    "  koltra-cli edit FILE --cell P,R,C=TEXT ... [-o OUT]\n";

int Usage(const std::string& problem) {
  std::cerr << "koltra-cli: " << problem << "\n" << kUsageText;
  return kUsage;
}

// The arguments after the command: positional ones and the options with their values.
struct Arguments {
  std::vector<std::string> positional;
  std::optional<std::string> recompute;
  std::optional<std::string> pages;
  bool mesh = false;
  bool bendList = false;              // "--bend-list"
  std::vector<std::string> cells;     // "--cell P,R,C=TEXT", in order
  std::optional<std::string> output;  // "-o OUT"
};

std::optional<Arguments> ParseArguments(const std::vector<std::string>& args,
                                        std::string& problem) {
  Arguments parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--recompute") {
      if (i + 1 >= args.size()) {
        problem = "--recompute needs none, open or edit";
        return std::nullopt;
      }
      parsed.recompute = args[++i];
    } else if (arg == "--pages") {
      if (i + 1 >= args.size()) {
        problem = "--pages needs a list of page positions, such as 1,3";
        return std::nullopt;
      }
      parsed.pages = args[++i];
    } else if (arg == "--mesh") {
      parsed.mesh = true;
    } else if (arg == "--bend-list") {
      parsed.bendList = true;
    } else if (arg == "--cell") {
      if (i + 1 >= args.size()) {
        problem = "--cell needs P,R,C=TEXT";
        return std::nullopt;
      }
      parsed.cells.push_back(args[++i]);
    } else if (arg == "-o") {
      if (i + 1 >= args.size()) {
        problem = "-o needs a file name";
        return std::nullopt;
      }
      parsed.output = args[++i];
    } else if (arg.starts_with("-") && arg.size() > 1) {
      problem = "unknown option " + arg;
      return std::nullopt;
    } else {
      parsed.positional.push_back(arg);
    }
  }
  return parsed;
}

enum class Recompute { None, Open, Edit };

std::optional<Recompute> RecomputeMode(const Arguments& args, std::string& problem) {
  std::string mode = args.recompute.value_or("open");
  if (mode == "none") return Recompute::None;
  if (mode == "open") return Recompute::Open;
  if (mode == "edit") return Recompute::Edit;
  problem = "--recompute must be none, open or edit, not " + mode;
  return std::nullopt;
}

// "open" recomputes every page as the document window does after opening a
// document. "edit" then recomputes every row as if it had just been typed in that
// window: with the minimum-dimension option and the lorry-width check on, and the
// confirmation answered with the middle "Använd". Each row's engine lines of the
// last pass go to `messages`.
void RecomputeDocument(PageHandler& pages, Recompute mode,
                       std::vector<PageHandler::PageMessages>& messages) {
  if (mode == Recompute::None) return;
  pages.RecalcAllPages(false, &messages);
  if (mode == Recompute::Open) return;
  pages.MinimumLengthCheck = true;
  pages.LorryCheck = true;
  pages.MinimumChooser = &koltra::HeadlessMinimumChooser();
  // Typed girder rows are recomputed by the girder rules, as the editor does.
  koltra::InstallGirderRules(pages);
  pages.RecalcEveryPage(false, &messages);
}

// A document as the commands read it: its pages, user shapes and mesh pages, with
// the messages of reading it going to standard error.
struct OpenDocument {
  StderrMessages messages;
  PageHandler pages{messages};
  koltra::OwnTypeList ownTypes;
  koltra::MeshPageHandler meshPages{messages};

  bool Load(const std::string& file) {
    if (!pages.LoadFromFile(file, &ownTypes, &meshPages)) {
      std::cerr << "koltra-cli: cannot read " << file << '\n';
      return false;
    }
    pages.OwnTypes = &ownTypes;
    return true;
  }
};

int Dump(const Arguments& args) {
  if (args.positional.size() != 1) return Usage("dump needs one FILE");
  std::string problem;
  std::optional<Recompute> mode = RecomputeMode(args, problem);
  if (!mode) return Usage(problem);
  OpenDocument document;
  if (!document.Load(args.positional[0])) return kFailed;
  PageHandler& pages = document.pages;
  std::vector<PageHandler::PageMessages> rowMessages;
  RecomputeDocument(pages, *mode, rowMessages);
  nlohmann::json json =
      koltra::cli::DocumentToJson(pages, *mode == Recompute::None ? nullptr : &rowMessages);
  json["meshPages"] = koltra::cli::MeshPagesToJson(document.meshPages);
  json["ownTypes"] = koltra::cli::OwnTypesToJson(document.ownTypes);
  // A stray byte in an engine line must not cost the whole dump.
  std::cout << json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  return kOk;
}

int Convert(const Arguments& args) {
  if (args.positional.size() != 2) return Usage("convert needs IN and OUT");
  std::string problem;
  std::optional<Recompute> mode = RecomputeMode(args, problem);
  if (!mode) return Usage(problem);
  OpenDocument document;
  if (!document.Load(args.positional[0])) return kFailed;
  PageHandler& pages = document.pages;
  std::vector<PageHandler::PageMessages> rowMessages;
  RecomputeDocument(pages, *mode, rowMessages);
  if (!pages.SaveToFile(args.positional[1], &document.ownTypes, &document.meshPages)) {
    std::cerr << "koltra-cli: cannot write " << args.positional[1] << '\n';
    return kFailed;
  }
  koltra::cli::WarnWhatKtxLeftOut(document.pages, document.ownTypes, document.meshPages,
                                  args.positional[1]);
  return kOk;
}

// "--pages 1,3": 1-based positions of pages in document order, each page once, in
// the order given. Without the option every page is chosen.
std::optional<std::vector<int>> ChosenPagesOrProblem(const Arguments& args, int pageCount,
                                                     std::string& problem) {
  std::vector<int> chosen;
  if (!args.pages) {
    for (int position = 1; position <= pageCount; ++position) chosen.push_back(position);
    return chosen;
  }
  std::string_view list = *args.pages;
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    const int position = koltra::StrToIntDefault(item, 0);
    if (position < 1 || position > pageCount) {
      problem = "--pages: no page at position \"" + std::string(item) + "\" (the document has " +
                std::to_string(pageCount) + ")";
      return std::nullopt;
    }
    if (std::find(chosen.begin(), chosen.end(), position) == chosen.end())
      chosen.push_back(position);
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return chosen;
}

// The chosen page positions; a wrong --pages is reported on standard error.
std::optional<std::vector<int>> ChosenPages(const Arguments& args, int pageCount) {
  std::string problem;
  std::optional<std::vector<int>> chosen = ChosenPagesOrProblem(args, pageCount, problem);
  if (!chosen) std::cerr << "koltra-cli: " << problem << '\n';
  return chosen;
}

// The weight summary of the chosen pages, each recomputed as after opening.
int Summary(const Arguments& args) {
  if (args.positional.size() != 1) return Usage("summary needs one FILE");
  if (args.recompute) return Usage("summary takes no --recompute");
  OpenDocument document;
  if (!document.Load(args.positional[0])) return kFailed;
  PageHandler& pages = document.pages;
  std::optional<std::vector<int>> chosen = ChosenPages(args, pages.PageCount());
  if (!chosen) return kFailed;
  pages.RecalcAllPages(false);
  nlohmann::json summary = koltra::cli::SummaryToJson(pages, *chosen);
  std::cout << summary.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  return kOk;
}

// The schedule sheets of the chosen pages (or their bend list) in a PDF file, each
// page recomputed as after opening.
int Pdf(const Arguments& args) {
  if (args.positional.size() != 1) return Usage("pdf needs one FILE");
  if (!args.output) return Usage("pdf needs -o OUT.pdf");
  if (args.recompute) return Usage("pdf takes no --recompute");
  OpenDocument document;
  if (!document.Load(args.positional[0])) return kFailed;
  PageHandler& pages = document.pages;
  std::optional<std::vector<int>> chosen = ChosenPages(args, pages.PageCount());
  if (!chosen) return kFailed;
  pages.RecalcAllPages(false);
  koltra::cli::PdfRequest request{*chosen, *args.output, args.bendList};
  return koltra::cli::WritePdf(pages, request);
}

// Types the texts into their cells, one after the other, as the grid would.
int Edit(const Arguments& args) {
  if (args.positional.size() != 1) return Usage("edit needs one FILE");
  if (args.cells.empty()) return Usage("edit needs at least one --cell P,R,C=TEXT");
  if (args.recompute || args.pages) return Usage("edit takes no --recompute or --pages");
  std::vector<koltra::cli::CellEdit> edits;
  for (const std::string& cell : args.cells) {
    koltra::cli::CellEdit edit;
    std::string problem;
    if (!koltra::cli::ParseCellEdit(cell, edit, problem)) return Usage(problem);
    edits.push_back(edit);
  }
  return koltra::cli::EditDocument(args.positional[0], edits, args.output);
}

int Grades(const Arguments& args) {
  if (!args.positional.empty()) return Usage("grades takes no file");
  const int use_mask = args.mesh ? 2 : 1;
  std::cout << koltra::cli::GradesToJson(koltra::BarData(), use_mask).dump(2) << '\n';
  return kOk;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::cout << kUsageText;
    return args.empty() ? kUsage : kOk;
  }
  const std::string command = args[0];
  std::string problem;
  std::optional<Arguments> parsed = ParseArguments({args.begin() + 1, args.end()}, problem);
  if (!parsed) return Usage(problem);
  try {
    if (command == "dump") return Dump(*parsed);
    if (command == "convert") return Convert(*parsed);
    if (command == "grades") return Grades(*parsed);
    if (command == "summary") return Summary(*parsed);
    if (command == "edit") return Edit(*parsed);
    if (command == "pdf") return Pdf(*parsed);
  } catch (const std::exception& error) {
    std::cerr << "koltra-cli: " << error.what() << '\n';
    return kFailed;
  }
  return Usage("unknown command " + command);
}
