// koltra-cli: reads KTX and XML documents, recomputes them as the editor does, prints
// them as JSON, converts them, sums their weights, writes their schedule sheets to PDF,
// lists the steel catalogue, types cell edits into them as the grid does and makes the
// page of a batch of standard beams from a template document, and exports the bars
// for bending machines (BVBS), as bar tags (PDF), for spreadsheets (CSV, XLSX) and as
// a building model (IFC).
// Exit 0 on success, 1 on a failed operation, 2 on bad usage. "-" as a file is
// standard input or output; a document another program holds is not written over.
#include <algorithm>
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "BeamPageCommand.h"
#include "CarpetsCommand.h"
#include "DiffCommand.h"
#include "DocumentJson.h"
#include "DocumentJsonStream.h"
#include "DocumentWriteLock.h"
#include "EditCommand.h"
#include "ExportCommands.h"
#include "IfcCommand.h"
#include "JsonOutput.h"
#include "KtxWarning.h"
#include "MeshJson.h"
#include "OpenDocument.h"
#include "StandardStreams.h"
#include "StderrMessages.h"
#include "SummaryJson.h"
#include "autospec/TemplateDocument.h"
#include "core/Encoding.h"
#include "core/NumberReading.h"
#include "core/Settings.h"
#include "core/SteelCatalogue.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "girders/GirderRules.h"
#include "shapes/OwnTypeList.h"

// koltra-cli-full is built with the commands of heavy libraries; koltra-cli hands those
// to it.
#ifdef KOLTRA_CLI_FULL
#include "PdfCommand.h"
#include "TagsCommand.h"
#include "XlsxCommand.h"
#else
#include "FullProgram.h"
#endif

namespace {

using koltra::PageHandler;
using koltra::cli::PrintError;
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
  kCsv = 1u << 17,       // --csv
};

// The arguments after the command: positional ones and the options with their values.
struct Arguments {
  std::vector<std::string> positional;
  std::optional<std::string> recompute;
  std::optional<std::string> pages;
  bool mesh = false;
  bool bendList = false;              // "--bend-list"
  bool summary = false;               // "--summary"
  bool csv = false;                   // "--csv"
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
  std::string text = "Användning:\n";
  for (const Command& command : Commands()) text += std::string("  ") + command.usage + "\n";
  text +=
      "  koltra-cli --version\n"
      "\n"
      "FILE - läser dokumentet från standard in (KTX eller XML), OUT - skriver till\n"
      "standard ut (ett dokument som XML). Flaggor skrivs --flagga VÄRDE eller\n"
      "--flagga=VÄRDE; efter -- är allt filnamn. Ett dokument som Koltra har öppet\n"
      "skrivs inte över.\n";
  return text;
}

// A usage error: why, and where the whole usage is; not the usage itself, which
// would push the reason out of sight.
int Usage(const std::string& problem) {
  std::cerr << "koltra-cli: " << problem << "\nSkriv 'koltra-cli --help' för hjälp.\n";
  return kUsage;
}

// An option, what it sets and what to say when its value is missing.
struct OptionSpelling {
  const char* spelling;
  Option option;
  const char* missingValue;  // null for a switch
};

constexpr OptionSpelling kOptionSpellings[] = {
    {"--recompute", kRecompute, "--recompute behöver none, open eller edit"},
    {"--pages", kPages, "--pages behöver en lista med sidornas platser, t.ex. 1,3"},
    {"--mesh", kMesh, nullptr},
    {"--bend-list", kBendList, nullptr},
    {"--cell", kCell, "--cell behöver P,R,C=TEXT"},
    {"-o", kOutput, "-o behöver ett filnamn"},
    {"--template", kTemplate, "--template behöver 1 eller 2"},
    {"--beams", kBeams, "--beams behöver antalet balkar"},
    {"--length", kLength, "--length behöver balklängden i mm"},
    {"--fortno", kFortNo, "--fortno behöver den nya sidans förteckningsnummer"},
    {"--mark", kMark, "--mark behöver balkarnas littera"},
    {"--delivery", kDelivery, "--delivery behöver ett leveransnummer"},
    {"--carpets", kCarpets, "--carpets behöver en lista med mattnummer, t.ex. M01,M03"},
    {"--prefix", kPrefix, "--prefix behöver sidnumrens prefix"},
    {"--machine", kMachine, "--machine behöver maskinens namn"},
    {"--list", kList, nullptr},
    {"--summary", kSummary, nullptr},
    {"--csv", kCsv, nullptr},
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
    case kCsv:
      parsed.csv = true;
      break;
  }
}

// "--opt VALUE" and "--opt=VALUE" alike; after "--" every argument is positional, and
// "-" alone is one (standard input or output).
std::optional<Arguments> ParseArguments(const Command& command,
                                        const std::vector<std::string>& args,
                                        std::string& problem) {
  Arguments parsed;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      parsed.positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
    const std::string spelling = arg.substr(0, equals);
    const auto known =
        std::find_if(std::begin(kOptionSpellings), std::end(kOptionSpellings),
                     [&](const OptionSpelling& o) { return spelling == o.spelling; });
    if (known == std::end(kOptionSpellings)) {
      problem = "okänd flagga " + spelling;
      return std::nullopt;
    }
    if ((command.options & known->option) == 0) {
      problem = std::string(command.name) + " tar inte " + spelling;
      return std::nullopt;
    }
    std::string value;
    if (known->missingValue == nullptr) {
      if (equals != std::string::npos) {
        problem = spelling + " tar inget värde";
        return std::nullopt;
      }
    } else if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else {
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
  problem = "--recompute ska vara none, open eller edit, inte " + mode;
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

using koltra::cli::OpenDocument;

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
  if (args.positional.size() != 1) return Usage("dump behöver en fil (FILE)");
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
  if (args.positional.size() != 2) return Usage("convert behöver IN och OUT");
  if (!koltra::cli::IsDocumentFileName(args.positional[1]))
    return Usage("convert skriver .KTX- eller .XML-filer, inte " + args.positional[1]);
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
      problem = "--pages: ingen sida på plats \"" + std::string(item) + "\" (dokumentet har " +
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
  if (!chosen) PrintError(problem);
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
  if (args.positional.size() != 1) return Usage("summary behöver en fil (FILE)");
  OpenDocument document;
  const std::optional<std::vector<int>> chosen = LoadChosenPages(args, document);
  if (!chosen) return kFailed;
  PageHandler& pages = document.pages;
  nlohmann::json summary = koltra::cli::SummaryToJson(pages, *chosen);
  koltra::cli::PrintJson(std::cout, std::move(summary));
  return kOk;
}

#ifdef KOLTRA_CLI_FULL
// The schedule sheets of the chosen pages (or their bend list) in a PDF file, each
// page recomputed as after opening.
int Pdf(const Arguments& args) {
  if (args.positional.size() != 1) return Usage("pdf behöver en fil (FILE)");
  if (!args.output) return Usage("pdf behöver -o OUT.pdf");
  OpenDocument document;
  const std::optional<std::vector<int>> chosen = LoadChosenPages(args, document);
  if (!chosen) return kFailed;
  PageHandler& pages = document.pages;
  koltra::cli::PdfRequest request{*chosen, *args.output, args.bendList};
  return koltra::cli::WritePdf(pages, request);
}
#endif

// The BVBS file of the bars of the chosen pages, each page recomputed as after opening.
int Bvbs(const Arguments& args) {
  if (args.positional.size() != 1) return Usage("bvbs behöver en fil (FILE)");
  if (!args.output) return Usage("bvbs behöver -o OUT.abs");
  OpenDocument document;
  const std::optional<std::vector<int>> chosen = LoadChosenPages(args, document);
  if (!chosen) return kFailed;
  PageHandler& pages = document.pages;
  return koltra::cli::WriteBvbs(pages, *chosen, *args.output);
}

#ifdef KOLTRA_CLI_FULL
// The bar tags of the chosen pages on sheets of labels in a PDF file.
int Tags(const Arguments& args) {
  if (args.positional.size() != 1) return Usage("tags behöver en fil (FILE)");
  if (!args.output) return Usage("tags behöver -o OUT.pdf");
  OpenDocument document;
  const std::optional<std::vector<int>> chosen = LoadChosenPages(args, document);
  if (!chosen) return kFailed;
  PageHandler& pages = document.pages;
  return koltra::cli::WriteTags(pages, *chosen, *args.output);
}
#endif

// The rows of the chosen pages, or their weight summary, as a spreadsheet file.
int Csv(const Arguments& args) {
  if (args.positional.size() != 1) return Usage("csv behöver en fil (FILE)");
  OpenDocument document;
  const std::optional<std::vector<int>> chosen = LoadChosenPages(args, document);
  if (!chosen) return kFailed;
  PageHandler& pages = document.pages;
  return koltra::cli::WriteCsv(pages, {*chosen, args.output, args.summary});
}

#ifdef KOLTRA_CLI_FULL
// The rows and the weight summary of the chosen pages as a workbook.
int Xlsx(const Arguments& args) {
  if (args.positional.size() != 1) return Usage("xlsx behöver en fil (FILE)");
  if (!args.output) return Usage("xlsx behöver -o OUT.xlsx");
  OpenDocument document;
  const std::optional<std::vector<int>> chosen = LoadChosenPages(args, document);
  if (!chosen) return kFailed;
  PageHandler& pages = document.pages;
  return koltra::cli::WriteXlsx(pages, *chosen, *args.output);
}
#else
// Run by koltra-cli-full (see main); here they only name their commands in the table.
constexpr int (*Pdf)(const Arguments&) = nullptr;
constexpr int (*Tags)(const Arguments&) = nullptr;
constexpr int (*Xlsx)(const Arguments&) = nullptr;
#endif

// The computed bars of the chosen pages as an IFC building model.
int Ifc(const Arguments& args) {
  if (args.positional.size() != 1) return Usage("ifc behöver en fil (FILE)");
  if (!args.output) return Usage("ifc behöver -o OUT.ifc");
  OpenDocument document;
  const std::optional<std::vector<int>> chosen = LoadChosenPages(args, document);
  if (!chosen) return kFailed;
  PageHandler& pages = document.pages;
  return koltra::cli::WriteIfc(pages, *chosen, *args.output);
}

// Types the texts into their cells, one after the other, as the grid would.
int Edit(const Arguments& args) {
  if (args.positional.size() != 1) return Usage("edit behöver en fil (FILE)");
  if (args.cells.empty()) return Usage("edit behöver minst en --cell P,R,C=TEXT");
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
  if (args.positional.size() != 1) return Usage("autospec behöver ett malldokument (TEMPLATE.XML)");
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
  if (args.positional.size() != 1) return Usage("carpets behöver en mattfil (FILE.cdf)");
  std::string problem;
  if (!koltra::cli::CheckCarpetOptions(args.carpets, problem)) return Usage(problem);
  if (args.carpets.list) {
    if (args.recompute || args.output) return Usage("carpets --list tar bara --delivery");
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

// What changed from OLD to NEW, page by page and row by row.
int Diff(const Arguments& args) {
  if (args.positional.size() != 2) return Usage("diff behöver OLD och NEW");
  return koltra::cli::CompareFiles({args.positional[0], args.positional[1], args.pages, args.csv});
}

int Grades(const Arguments& args) {
  if (!args.positional.empty()) return Usage("grades tar ingen fil");
  const int use_mask = args.mesh ? 2 : 1;
  koltra::cli::PrintJson(std::cout, koltra::cli::GradesToJson(koltra::BarData(), use_mask));
  return kOk;
}

// Set when the reader of standard output went away (`koltra-cli dump … | head -1`).
volatile std::sig_atomic_t outputClosed = 0;

extern "C" void NoteOutputClosed(int) {
  outputClosed = 1;
}

// What a command answers, unless its answer never reached standard output (a full
// disk): then the run failed whatever the command said. A reader that stopped
// reading had all it wanted; that ends the run quietly.
int Finished(int status) {
  std::cout.flush();
  if (!std::cout && outputClosed == 0) {
    PrintError("kan inte skriva till standard ut");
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
      {"xlsx", "koltra-cli xlsx FILE -o OUT.xlsx [--pages N,N...]", kOutput | kPages, Xlsx},
      {"ifc", "koltra-cli ifc FILE -o OUT.ifc [--pages N,N...]", kOutput | kPages, Ifc},
      {"diff", "koltra-cli diff OLD NEW [--pages N,N...] [--csv]", kPages | kCsv, Diff},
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

// The commands whose -o names a file of their own kind, not a document, with the
// extension of that kind.
const char* ExportKind(const Command& command) {
  const std::string_view name = command.name;
  if (name == "pdf" || name == "tags") return ".pdf";
  if (name == "bvbs") return ".abs";
  if (name == "csv") return ".csv";
  if (name == "xlsx") return ".xlsx";
  if (name == "ifc") return ".ifc";
  return nullptr;
}

#ifndef KOLTRA_CLI_FULL
// The commands that koltra-cli-full runs: those of Qt Gui and of libxlsxwriter.
bool NeedsFullProgram(const Command& command) {
  const std::string_view name = command.name;
  return name == "pdf" || name == "tags" || name == "xlsx";
}
#endif

// The argument naming the document a command writes: convert's OUT, or -o of the
// others that make documents; null for the exports and when nothing is written.
std::string* DocumentOutput(const Command& command, Arguments& args) {
  if (ExportKind(command) != nullptr) return nullptr;
  if (std::string_view(command.name) == "convert")
    return args.positional.size() == 2 ? &args.positional[1] : nullptr;
  return args.output ? &*args.output : nullptr;
}

// How many of the first arguments are files a command reads: diff reads two, the
// others one (convert's second is what it writes).
std::size_t InputArgumentCount(const Command& command) {
  const std::string_view name = command.name;
  if (name == "grades") return 0;
  return name == "diff" ? 2 : 1;
}

// How many of the input files are "-": standard input can stand for one of them only.
int StandardInputCount(const Command& command, const Arguments& args) {
  const std::size_t inputs = std::min(InputArgumentCount(command), args.positional.size());
  return static_cast<int>(std::count(args.positional.begin(),
                                     args.positional.begin() + static_cast<long>(inputs), "-"));
}

// "-" as an input file: standard input, copied into a file of the kind the command
// reads (a carpet file, or a document of the kind its first bytes say).
bool ReadStandardInput(const Command& command, Arguments& args,
                       koltra::cli::StandardStreams& streams) {
  const std::size_t inputs = std::min(InputArgumentCount(command), args.positional.size());
  for (std::size_t index = 0; index < inputs; ++index) {
    if (args.positional[index] != "-") continue;
    const bool carpets = std::string_view(command.name) == "carpets";
    const std::optional<std::string> file = streams.Input(carpets ? ".cdf" : "");
    if (!file) return false;
    args.positional[index] = *file;
    return true;
  }
  return true;
}

// "-" as the output: a file that is copied to standard output once written; a
// document goes out as XML, which keeps all of it. The spreadsheet prints itself.
bool WriteStandardOutput(const Command& command, Arguments& args,
                         koltra::cli::StandardStreams& streams) {
  if (std::string_view(command.name) == "csv") {
    if (args.output == "-") args.output.reset();
    return true;
  }
  const char* kind = ExportKind(command);
  std::string* out =
      kind != nullptr ? (args.output ? &*args.output : nullptr) : DocumentOutput(command, args);
  if (out == nullptr || *out != "-") return true;
  const std::optional<std::string> file =
      streams.Output(std::string("standard-out") + (kind != nullptr ? kind : ".XML"));
  if (!file) return false;
  *out = *file;
  return true;
}

int Run(const Command& command, Arguments& args) {
  // Only the exports write something else than a document.
  if (args.output && *args.output != "-" && ExportKind(command) == nullptr &&
      !koltra::cli::IsDocumentFileName(*args.output)) {
    return Usage("-o skriver .KTX- eller .XML-filer, inte " + *args.output);
  }
  // The document's lock is taken before the input is read: an in-place edit reads
  // what an earlier one wrote, and an editor that has the document keeps it.
  koltra::cli::DocumentWriteLock lock;
  const std::string* document = DocumentOutput(command, args);
  if (document != nullptr && *document != "-" && koltra::cli::IsDocumentFileName(*document) &&
      !lock.Take(*document)) {
    return kFailed;
  }
  if (StandardInputCount(command, args) > 1)
    return Usage("- kan stå för en av filerna, inte för flera: standardindata läses en gång");
  koltra::cli::StandardStreams streams;
  if (!ReadStandardInput(command, args, streams)) return kFailed;
  if (!WriteStandardOutput(command, args, streams)) return kFailed;
  const int status = command.run(args);
  if (status == kOk && streams.HasOutput() && !streams.SendOutput()) return kFailed;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe is then a failed write that Finished tells from a full disk, not a
  // death halfway through removing the files that stand in for standard output.
  struct sigaction closed {};
  closed.sa_handler = NoteOutputClosed;
  sigemptyset(&closed.sa_mask);
  sigaction(SIGPIPE, &closed, nullptr);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage("ett kommando behövs");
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
  if (command == Commands().end()) return Usage("okänt kommando " + args[0]);
#ifndef KOLTRA_CLI_FULL
  // Before anything is read: the full program does all of the command.
  if (NeedsFullProgram(*command)) return koltra::cli::RunFullProgram(argv);
#endif
  const auto optionsEnd = std::find(args.begin() + 1, args.end(), "--");
  if (std::find_if(args.begin() + 1, optionsEnd,
                   [](const std::string& a) { return a == "--help" || a == "-h"; }) != optionsEnd) {
    std::cout << "Användning:\n  " << command->usage << '\n';
    return Finished(kOk);
  }
  std::string problem;
  std::optional<Arguments> parsed =
      ParseArguments(*command, {args.begin() + 1, args.end()}, problem);
  if (!parsed) return Usage(problem);
  try {
    return Finished(Run(*command, *parsed));
  } catch (const std::exception& error) {
    PrintError(std::string("oväntat fel: ") + error.what());
    return kFailed;
  }
}
