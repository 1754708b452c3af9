// The bash completion of koltra-cli offers what the program takes: every command of its
// usage, the options each command's usage names and no others, the fixed values of an
// option, and files of the kind a command reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "../ScratchFolder.h"
#include "CliRunner.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;

// The completion script shipped in the source tree, the one under test.
const fs::path kCompletion =
    fs::path(KOLTRA_SOURCE_DIR) / "resources/linux/koltra-cli.bash-completion";
// The system bash-completion library. The fixture skips every test when it is missing.
const fs::path kBashCompletion = "/usr/share/bash-completion/bash_completion";

// Splits on whitespace into a set, so the order and duplicates in the completion output do not
// matter.
std::set<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::set<std::string> words;
  for (std::string word; in >> word;) words.insert(word);
  return words;
}

// What completing `line` (up to its end) offers, run in `folder`.
std::set<std::string> Offered(const std::string& line, const fs::path& folder = ".") {
  // The script is written to its own scratch folder. It sources the library and then the script
  // under test, and sets the COMP_ variables much as bash sets them before calling _koltra_cli. A
  // line ending in a space gets an empty last word, so that a new word is completed.
  test::ScratchFolder scripts;
  const fs::path script = scripts.Path() / "complete.bash";
  std::ofstream(script) << "source " << test::Quoted(kBashCompletion) << "\n"
                        << "source " << test::Quoted(kCompletion) << "\n"
                        << "cd " << test::Quoted(folder) << "\n"
                        << "COMP_LINE=" << test::Quoted(line) << "\n"
                        << "COMP_POINT=${#COMP_LINE}\n"
                        << "read -ra COMP_WORDS <<< \"$COMP_LINE\"\n"
                        << "[[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')\n"
                        << "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                        << "_koltra_cli\n"
                        << "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
  // COMPREPLY is printed one entry per line and gathered into a set.
  return Words(test::Output("bash " + test::Quoted(script)));
}

// Each command of the usage with the options its lines name.
std::map<std::string, std::set<std::string>> UsageOptions() {
  // Parses the usage from --help, taking lines of the form "  koltra-cli <command> ...". Each
  // command's entry is created even when its line names no options.
  std::map<std::string, std::set<std::string>> commands;
  std::istringstream usage(RunCli("--help").out);
  const std::regex line(R"(^  koltra-cli ([a-z]+)(.*)$)");
  // Group 2 is the option. Group 1 demands the start, a space or "[" before it, so a hyphen inside
  // a word is not taken as an option.
  const std::regex option(R"((^|[ \[])(-o|--[a-z-]+))");
  for (std::string text; std::getline(usage, text);) {
    std::smatch match;
    if (!std::regex_match(text, match, line)) continue;
    std::set<std::string>& options = commands[match[1]];
    const std::string rest = match[2];
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), option);
         it != std::sregex_iterator(); ++it)
      options.insert((*it)[2]);
  }
  return commands;
}

class BashCompletionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kBashCompletion)) GTEST_SKIP() << "bash-completion is not installed";
  }
};

TEST_F(BashCompletionTest, OffersEveryCommandAndTheOptionsOfItsUsage) {
  const auto commands = UsageOptions();
  // A floor on the number of commands, so that a usage the regex fails to parse cannot pass with
  // nothing checked.
  ASSERT_GE(commands.size(), 12u);
  const std::set<std::string> offered = Offered("koltra-cli ");
  for (const auto& [command, options] : commands) {
    SCOPED_TRACE(command);
    EXPECT_TRUE(offered.contains(command));
    std::set<std::string> wanted = options;
    // Every command is offered --help as well as its usage options.
    wanted.insert("--help");
    // Exact equality: an option offered but not named in the usage fails the test just as a
    // missing one does.
    EXPECT_EQ(Offered("koltra-cli " + command + " -"), wanted);
  }
}

TEST_F(BashCompletionTest, OffersTheValuesAndFilesAnArgumentTakes) {
  test::ScratchFolder folder;
  // One file of each kind. The cases below show which extensions each command offers.
  for (const char* name : {"a.XML", "b.KTX", "c.cdf", "d.pdf", "e.txt"})
    std::ofstream(folder.Path() / name) << "x";
  struct Case {
    std::string line;
    std::set<std::string> offered;
  };
  // After --recompute and --template only the fixed values are offered. dump and convert offer
  // .XML and .KTX, carpets offers .cdf, pdf's -o offers .pdf, and grades offers nothing.
  const Case cases[] = {
      {"koltra-cli dump x.XML --recompute ", {"none", "open", "edit"}},
      {"koltra-cli autospec x.XML --template ", {"1", "2"}},
      {"koltra-cli dump ", {"a.XML", "b.KTX"}},
      {"koltra-cli carpets ", {"c.cdf"}},
      {"koltra-cli pdf a.XML -o ", {"d.pdf"}},
      {"koltra-cli convert b.KTX ", {"a.XML", "b.KTX"}},
      {"koltra-cli grades ", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Offered(c.line, folder.Path()), c.offered);
  }
}

}  // namespace
}  // namespace koltra
