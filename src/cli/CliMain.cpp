// koltra-cli: reads KTX documents, prints them as JSON, converts them and lists
// the steel catalogue. Exit 0 on success, 1 on a failed operation, 2 on bad usage.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "DocumentJson.h"
#include "StderrMessages.h"
#include "core/BarDataModule.h"
#include "document/PageHandler.h"

namespace {

using koltra::TPageHandler;
using koltra::cli::StderrMessages;

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

const char* const kUsageText =
    "usage:\n"
    "  koltra-cli dump FILE [--recompute none|open|edit]\n"
    "  koltra-cli convert IN OUT [--recompute none|open|edit]\n"
    "  koltra-cli summary FILE [--pages N,N...]\n"
    "  koltra-cli pdf FILE -o OUT.pdf [--pages N,N...]\n"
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
  bool mesh = false;
};

std::optional<Arguments> ParseArguments(const std::vector<std::string>& args, std::string& problem) {
  Arguments parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--recompute") {
      if (i + 1 >= args.size()) {
        problem = "--recompute needs none, open or edit";
        return std::nullopt;
      }
      parsed.recompute = args[++i];
    } else if (arg == "--mesh") {
      parsed.mesh = true;
    } else if (arg.starts_with("-") && arg.size() > 1) {
      problem = "unknown option " + arg;
      return std::nullopt;
    } else {
      parsed.positional.push_back(arg);
    }
  }
  return parsed;
}

// Rows are shown as stored until the shape engine exists; asking for more is refused
// rather than answered with unrecomputed rows.
bool CheckRecompute(const Arguments& args, std::string& problem) {
  std::string mode = args.recompute.value_or("open");
  if (mode == "none") return true;
  if (mode == "open" || mode == "edit") {
    problem = "--recompute " + mode + " is not available yet; use --recompute none";
  } else {
    problem = "--recompute must be none, open or edit, not " + mode;
  }
  return false;
}

int Dump(const Arguments& args) {
  if (args.positional.size() != 1) return Usage("dump needs one FILE");
  std::string problem;
  if (!CheckRecompute(args, problem)) return Usage(problem);
  StderrMessages messages;
  TPageHandler pages(messages);
  if (!pages.LoadFromFile(args.positional[0])) {
    std::cerr << "koltra-cli: cannot read " << args.positional[0] << '\n';
    return kFailed;
  }
  std::cout << koltra::cli::DocumentToJson(pages).dump(2) << '\n';
  return kOk;
}

int Convert(const Arguments& args) {
  if (args.positional.size() != 2) return Usage("convert needs IN and OUT");
  std::string problem;
  if (!CheckRecompute(args, problem)) return Usage(problem);
  StderrMessages messages;
  TPageHandler pages(messages);
  if (!pages.LoadFromFile(args.positional[0])) {
    std::cerr << "koltra-cli: cannot read " << args.positional[0] << '\n';
    return kFailed;
  }
  if (!pages.SaveToFile(args.positional[1])) {
    std::cerr << "koltra-cli: cannot write " << args.positional[1] << '\n';
    return kFailed;
  }
  return kOk;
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
    if (command == "summary" || command == "pdf" || command == "edit") {
      std::cerr << "koltra-cli: " << command << " is not available yet\n";
      return kFailed;
    }
  } catch (const std::exception& error) {
    std::cerr << "koltra-cli: " << error.what() << '\n';
    return kFailed;
  }
  return Usage("unknown command " + command);
}
