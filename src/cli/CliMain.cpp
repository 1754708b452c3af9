// koltra-cli: reads KTX and XML documents, recomputes them as the editor does, prints
// them as JSON, converts them, sums their weights, writes their schedule sheets to PDF,
// lists the steel catalogue, types cell edits into them as the grid does and makes the
// page of a batch of standard beams from a template document, and exports the bars
// for bending machines (BVBS), as bar tags (PDF) and for spreadsheets (CSV).
// Exit 0 on success, 1 on a failed operation, 2 on bad usage.
#include <algorithm>
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "BeamPageCommand.h"
#include "CarpetsCommand.h"
#include "DocumentJson.h"
#include "DocumentJsonStream.h"
#include "EditCommand.h"
#include "ExportCommands.h"
#include "JsonOutput.h"
#include "KtxWarning.h"
#include "MeshJson.h"
#include "PdfCommand.h"
#include "StderrMessages.h"
#include "SummaryJson.h"
#include "TagsCommand.h"
#include "autospec/TemplateDocument.h"
#include "core/Encoding.h"
#include "core/FortPageGlobals.h"
#include "core/Settings.h"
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

// The options a command may take; anything else is refused.
enum Option : unsigned {
  kRecompute = 1u << 0,  // --recompute none|open|edit
  kPages = 1u << 1,      // --pages N,N...
  kMesh = 1u << 2,       // --mesh
  kBendList = 1u << 3,   // --bend-list
  kCell = 1u << 4,       // --cell P,R,C=TEXT (repeated)
  kOutput = 1u << 5,     // -o OUT
  kTemplate = 1u << 6,   // --template 1|2
  kBeams = 1u << 7,      // --beams N
  kLength = 1u << 8,     // --length L
  kFortNo = 1u << 9,     // --fortno NR
  kMark = 1u << 10,      // --mark M
  kDelivery = 1u << 11,  // --delivery NO
  kCarpets = 1u << 12,   // --carpets NO,NO...
  kPrefix = 1u << 13,    // --prefix P
  kMachine = 1u << 14,   // --machine NAME
  kList = 1u << 15,      // --list
  kSummary = 1u << 16,   // --summary
};

// The arguments after the command: positional ones and the options with their values.
struct Arguments {
  std::vector<std::string> positional;
  std::optional<std::string> recompute;
  std::optional<std::string> pages;
  bool mesh = false;
  bool bendList = false;              // "--bend-list"
  bool summary = false;               // "--summary"
  std::vector<std::string> cells;     // "--cell P,R,C=TEXT", in order
  std::optional<std::string> output;  // "-o OUT"
  koltra::cli::BeamOptionTexts beam;  // --template, --beams, --length, --fortno, --mark
  // --delivery, --carpets, --prefix, --machine, --list
  koltra::cli::CarpetOptionTexts carpets;
};

// One command: its name, its usage line, the options it takes and what runs it.
struct Command {
  const char* name;
  const char* usage;
  unsigned options;
  int (*run)(const Arguments&);
};

const std::vector<Command>& Commands();

std::string UsageText() {
  std::string text = "usage:\n";
  for (const Command& command : Commands()) text += std::string("  ") + command.usage + "\n";
  return text;
}

int Usage(const std::string& problem) {
  std::cerr << "koltra-cli: " << problem << "\n" << UsageText();
  return kUsage;
}

// An option, what it sets and what to say when its value is missing.
struct OptionSpelling {
  const char* spelling;
  Option option;
  const char* missingValue;  // null for a switch
};

constexpr OptionSpelling kOptionSpellings[] = {
    {"--recompute", kRecompute, "--recompute needs none, open or edit"},
    {"--pages", kPages, "--pages needs a list of page positions, such as 1,3"},
    {"--mesh", kMesh, nullptr},
    {"--bend-list", kBendList, nullptr},
    {"--cell", kCell, "--cell needs P,R,C=TEXT"},
    {"-o", kOutput, "-o needs a file name"},
    {"--template", kTemplate, "--template needs 1 or 2"},
    {"--beams", kBeams, "--beams needs the number of beams"},
    {"--length", kLength, "--length needs the beam length in mm"},
    {"--fortno", kFortNo, "--fortno needs the new page's schedule number"},
    {"--mark", kMark, "--mark needs the beams' mark"},
    {"--delivery", kDelivery, "--delivery needs a delivery number"},
    {"--carpets", kCarpets, "--carpets needs a list of carpet numbers, such as M01,M03"},
    {"--prefix", kPrefix, "--prefix needs the pages' number prefix"},
    {"--machine", kMachine, "--machine needs the machine's name"},
    {"--list", kList, nullptr},
    {"--summary", kSummary, nullptr},
};

void Store(Option option, std::string value, Arguments& parsed) {
  switch (option) {
    case kRecompute:
      parsed.recompute = std::move(value);
      break;
    case kPages:
      parsed.pages = std::move(value);
      break;
    case kMesh:
      parsed.mesh = true;
      break;
    case kBendList:
      parsed.bendList = true;
      break;
    case kCell:
      parsed.cells.push_back(std::move(value));
      break;
    case kOutput:
      parsed.output = std::move(value);
      break;
    case kTemplate:
      parsed.beam.templateNumber = std::move(value);
      break;
    case kBeams:
      parsed.beam.beams = std::move(value);
      break;
    case kLength:
      parsed.beam.length = std::move(value);
      break;
    case kFortNo:
      parsed.beam.fortNo = std::move(value);
      break;
    case kMark:
      parsed.beam.mark = std::move(value);
      break;
    case kDelivery:
      parsed.carpets.delivery = std::move(value);
      break;
    case kCarpets:
      parsed.carpets.carpets = std::move(value);
      break;
    case kPrefix:
      parsed.carpets.prefix = std::move(value);
      break;
    case kMachine:
      parsed.carpets.machine = std::move(value);
      break;
    case kList:
      parsed.carpets.list = true;
      break;
    case kSummary:
      parsed.summary = true;
      break;
  }
}

std::optional<Arguments> ParseArguments(const Command& command,
                                        const std::vector<std::string>& args,
                                        std::string& problem) {
  Arguments parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto known = std::find_if(std::begin(kOptionSpellings), std::end(kOptionSpellings),
                                    [&](const OptionSpelling& o) { return arg == o.spelling; });
    if (known == std::end(kOptionSpellings)) {
      if (arg.starts_with("-") && arg.size() > 1) {
        problem = "unknown option " + arg;
        return std::nullopt;
      }
      parsed.positional.push_back(arg);
      continue;
    }
    if ((command.options & known->option) == 0) {
      problem = std::string(command.name) + " takes no " + arg;
      return std::nullopt;
    }
    std::string value;
    if (known->missingValue != nullptr) {
      if (i + 1 >= args.size()) {
        problem = known->missingValue;
        return std::nullopt;
      }
      value = args[++i];
    }
    Store(known->option, std::move(value), parsed);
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

// The document a command made or changed: to -o OUT (by extension) or, without it, to
// standard output as the dump JSON, with the rows' engine lines unless nothing was
// recomputed.
int AnswerDocument(OpenDocument& document, Recompute mode,
                   const std::vector<PageHandler::PageMessages>& rowMessages,
                   const std::optional<std::string>& output) {
  const bool written =
      koltra::cli::AnswerDocument(document.pages, document.ownTypes, document.meshPages,
                                  mode == Recompute::None ? nullptr : &rowMessages, output);
  return written ? kOk : kFailed;
}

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
  return AnswerDocument(document, *mode, rowMessages, std::nullopt);
}

int Convert(const Arguments& args) {
  if (args.positional.size() != 2) return Usage("convert needs IN and OUT");
  if (!koltra::cli::IsDocumentFileName(args.positional[1]))
    return Usage("convert writes .KTX or .XML files, not " + args.positional[1]);
  std::string problem;
  std::optional<Recompute> mode = RecomputeMode(args, problem);
  if (!mode) return Usage(problem);
  OpenDocument document;
  if (!document.Load(args.positional[0])) return kFailed;
  PageHandler& pages = document.pages;
  std::vector<PageHandler::PageMessages> rowMessages;
  RecomputeDocument(pages, *mode, rowMessages);
  return AnswerDocument(document, *mode, rowMessages, args.positional[1]);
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

// The pages of FILE that --pages chooses (all by default), recomputed as after opening;
// nothing, with a message, when the file cannot be read or the choice names no page.
std::optional<std::vector<int>> LoadChosenPages(const Arguments& args, OpenDocument& document) {
  if (!document.Load(args.positional[0])) return std::nullopt;
  std::optional<std::vector<int>> chosen = ChosenPages(args, document.pages.PageCount());
  if (chosen) document.pages.RecalcAllPages(false);
  return chosen;
}

// The weight summary of the chosen pages, each recomputed as after opening.
int Summary(const Arguments& args) {
  if (args.positional.size() != 1) return Usage("summary needs one FILE");
  OpenDocument document;
  const std::optional<std::vector<int>> chosen = LoadChosenPages(args, document);
  if (!chosen) return kFailed;
  PageHandler& pages = document.pages;
  nlohmann::json summary = koltra::cli::SummaryToJson(pages, *chosen);
  koltra::cli::PrintJson(std::cout, std::move(summary));
  return kOk;
}

// The schedule sheets of the chosen pages (or their bend list) in a PDF file, each
// page recomputed as after opening.
int Pdf(const Arguments& args) {
  if (args.positional.size() != 1) return Usage("pdf needs one FILE");
  if (!args.output) return Usage("pdf needs -o OUT.pdf");
  OpenDocument document;
  const std::optional<std::vector<int>> chosen = LoadChosenPages(args, document);
  if (!chosen) return kFailed;
  PageHandler& pages = document.pages;
  koltra::cli::PdfRequest request{*chosen, *args.output, args.bendList};
  return koltra::cli::WritePdf(pages, request);
}

// The BVBS file of the bars of the chosen pages, each page recomputed as after opening.
int Bvbs(const Arguments& args) {
  if (args.positional.size() != 1) return Usage("bvbs needs one FILE");
  if (!args.output) return Usage("bvbs needs -o OUT.abs");
  OpenDocument document;
  const std::optional<std::vector<int>> chosen = LoadChosenPages(args, document);
  if (!chosen) return kFailed;
  PageHandler& pages = document.pages;
  return koltra::cli::WriteBvbs(pages, *chosen, *args.output);
}

// The bar tags of the chosen pages on sheets of labels in a PDF file.
int Tags(const Arguments& args) {
  if (args.positional.size() != 1) return Usage("tags needs one FILE");
  if (!args.output) return Usage("tags needs -o OUT.pdf");
  OpenDocument document;
  const std::optional<std::vector<int>> chosen = LoadChosenPages(args, document);
  if (!chosen) return kFailed;
  PageHandler& pages = document.pages;
  return koltra::cli::WriteTags(pages, *chosen, *args.output);
}

// The rows of the chosen pages, or their weight summary, as a spreadsheet file.
int Csv(const Arguments& args) {
  if (args.positional.size() != 1) return Usage("csv needs one FILE");
  OpenDocument document;
  const std::optional<std::vector<int>> chosen = LoadChosenPages(args, document);
  if (!chosen) return kFailed;
  PageHandler& pages = document.pages;
  return koltra::cli::WriteCsv(pages, {*chosen, args.output, args.summary});
}

// Types the texts into their cells, one after the other, as the grid would.
int Edit(const Arguments& args) {
  if (args.positional.size() != 1) return Usage("edit needs one FILE");
  if (args.cells.empty()) return Usage("edit needs at least one --cell P,R,C=TEXT");
  std::vector<koltra::cli::CellEdit> edits;
  for (const std::string& cell : args.cells) {
    koltra::cli::CellEdit edit;
    std::string problem;
    if (!koltra::cli::ParseCellEdit(cell, edit, problem)) return Usage(problem);
    edits.push_back(edit);
  }
  return koltra::cli::EditDocument(args.positional[0], edits, args.output);
}

// The page of a batch of standard beams, made from a template document as the window's
// OK makes it, in a document of its own.
int BeamPage(const Arguments& args) {
  if (args.positional.size() != 1) return Usage("autospec needs one TEMPLATE.XML");
  std::string problem;
  std::optional<Recompute> mode = RecomputeMode(args, problem);
  if (!mode) return Usage(problem);
  koltra::BeamBatch batch;
  if (!koltra::cli::ReadBeamBatch(args.beam, batch, problem)) return Usage(problem);
  OpenDocument document;
  PageHandler& pages = document.pages;
  if (!koltra::AddBeamPage(pages, &document.ownTypes, args.positional[0], batch)) return kFailed;
  pages.OwnTypes = &document.ownTypes;
  std::vector<PageHandler::PageMessages> rowMessages;
  RecomputeDocument(pages, *mode, rowMessages);
  return AnswerDocument(document, *mode, rowMessages, args.output);
}

// The pages of the chosen carpets of a carpet designer file, made as the carpet import
// makes them, in a document of their own; with --list the import's tables instead.
int Carpets(const Arguments& args) {
  if (args.positional.size() != 1) return Usage("carpets needs one FILE.cdf");
  std::string problem;
  if (!koltra::cli::CheckCarpetOptions(args.carpets, problem)) return Usage(problem);
  if (args.carpets.list) {
    if (args.recompute || args.output) return Usage("carpets --list takes only --delivery");
    return koltra::cli::ListCarpets(args.positional[0], args.carpets, std::cout) ? kOk : kFailed;
  }
  std::optional<Recompute> mode = RecomputeMode(args, problem);
  if (!mode) return Usage(problem);
  OpenDocument document;
  PageHandler& pages = document.pages;
  if (!koltra::cli::ImportCarpets(args.positional[0], args.carpets, pages)) return kFailed;
  std::vector<PageHandler::PageMessages> rowMessages;
  RecomputeDocument(pages, *mode, rowMessages);
  return AnswerDocument(document, *mode, rowMessages, args.output);
}

int Grades(const Arguments& args) {
  if (!args.positional.empty()) return Usage("grades takes no file");
  const int use_mask = args.mesh ? 2 : 1;
  koltra::cli::PrintJson(std::cout, koltra::cli::GradesToJson(koltra::BarData(), use_mask));
  return kOk;
}

// What a command answers, unless its answer never reached standard output (a full
// disk, a closed pipe): then the run failed whatever the command said.
int Finished(int status) {
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "koltra-cli: cannot write to standard output\n";
    return kFailed;
  }
  return status;
}

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"dump", "koltra-cli dump FILE [--recompute none|open|edit]", kRecompute, Dump},
      {"convert", "koltra-cli convert IN OUT [--recompute none|open|edit]", kRecompute, Convert},
      {"summary", "koltra-cli summary FILE [--pages N,N...]", kPages, Summary},
      {"pdf", "koltra-cli pdf FILE -o OUT.pdf [--pages N,N...] [--bend-list]",
       kOutput | kPages | kBendList, Pdf},
      {"bvbs", "koltra-cli bvbs FILE -o OUT.abs [--pages N,N...]", kOutput | kPages, Bvbs},
      {"tags", "koltra-cli tags FILE -o OUT.pdf [--pages N,N...]", kOutput | kPages, Tags},
      {"csv", "koltra-cli csv FILE [-o OUT.csv] [--pages N,N...] [--summary]",
       kOutput | kPages | kSummary, Csv},
      {"grades", "koltra-cli grades [--mesh]", kMesh, Grades},
      {"edit", "koltra-cli edit FILE --cell P,R,C=TEXT ... [-o OUT]", kCell | kOutput, Edit},
      {"autospec",
       "koltra-cli autospec TEMPLATE.XML --template 1|2 --beams N --length L --fortno NR "
       "--mark M [--recompute none|open|edit] [-o OUT]",
       kTemplate | kBeams | kLength | kFortNo | kMark | kRecompute | kOutput, BeamPage},
      {"carpets",
       "koltra-cli carpets FILE.cdf [--delivery NO] [--carpets NO,NO...] [--prefix P] "
       "[--machine NAME] [--recompute none|open|edit] [-o OUT]\n"
       "  koltra-cli carpets FILE.cdf --list [--delivery NO]",
       kDelivery | kCarpets | kPrefix | kMachine | kList | kRecompute | kOutput, Carpets},
  };
  return commands;
}

// The commands whose -o names a file of their own kind, not a document.
bool WritesExport(const Command& command) {
  const std::string_view name = command.name;
  return name == "pdf" || name == "bvbs" || name == "csv" || name == "tags";
}

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe is then a failed write that Finished reports, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage("a command is needed");
  if (args[0] == "--help" || args[0] == "-h") {
    std::cout << UsageText();
    return Finished(kOk);
  }
  if (args[0] == "--version") {
    std::cout << "koltra-cli " << koltra::ProgramVersion() << '\n';
    return Finished(kOk);
  }
  const auto command = std::find_if(Commands().begin(), Commands().end(),
                                    [&](const Command& c) { return args[0] == c.name; });
  if (command == Commands().end()) return Usage("unknown command " + args[0]);
  if (std::find_if(args.begin() + 1, args.end(),
                   [](const std::string& a) { return a == "--help" || a == "-h"; }) != args.end()) {
    std::cout << "usage:\n  " << command->usage << '\n';
    return Finished(kOk);
  }
  std::string problem;
  std::optional<Arguments> parsed =
      ParseArguments(*command, {args.begin() + 1, args.end()}, problem);
  if (!parsed) return Usage(problem);
  // Only the exports write something else than a document.
  if (parsed->output && !WritesExport(*command) &&
      !koltra::cli::IsDocumentFileName(*parsed->output)) {
    return Usage("-o writes .KTX or .XML files, not " + *parsed->output);
  }
  try {
    return Finished(command->run(*parsed));
  } catch (const std::exception& error) {
    std::cerr << "koltra-cli: " << error.what() << '\n';
    return kFailed;
  }
}
