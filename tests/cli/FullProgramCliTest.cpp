// koltra-cli loads neither Qt nor libxlsxwriter: the commands that need them (pdf, tags,
// xlsx) run in koltra-cli-full, which it becomes for them, so that every other command
// starts without the 45 libraries they bring. Without its full program such a command
// says what is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../ScratchFolder.h"
#include "CliRunner.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;

const fs::path kCli = KOLTRA_CLI_PATH;
const fs::path kDemo = fs::path(KOLTRA_SOURCE_DIR) / "resources/demo/Demo.XML";

// The shared libraries the dynamic loader loads for `program`, as ldd lists them (the
// loader only lists them; the program does not run).
std::string LoadedLibraries(const fs::path& program) {
  return test::Output("LD_TRACE_LOADED_OBJECTS=1 " + Quoted(program));
}

TEST(FullProgramCliTest, OnlyTheFullProgramLoadsTheHeavyLibraries) {
  const std::string plain = LoadedLibraries(kCli);
  const std::string full = LoadedLibraries(kCli.parent_path() / "koltra-cli-full");
  ASSERT_NE(plain.find("libc.so"), std::string::npos) << plain;
  for (const std::string library : {"libQt6", "libxlsxwriter"}) {
    EXPECT_EQ(plain.find(library), std::string::npos) << plain;
    EXPECT_NE(full.find(library), std::string::npos) << full;
  }
}

TEST(FullProgramCliTest, ACommandWithoutItsFullProgramSaysWhatIsMissing) {
  test::ScratchFolder folder;
  const fs::path lonely = folder.Path() / "koltra-cli";
  fs::copy_file(kCli, lonely);
  struct Case {
    std::string command;
    std::string output;
  };
  for (const Case& c :
       {Case{"pdf", "out.pdf"}, Case{"tags", "tags.pdf"}, Case{"xlsx", "out.xlsx"}}) {
    SCOPED_TRACE(c.command);
    const fs::path file = folder.Path() / c.output;
    const std::string run = test::Output(Quoted(lonely) + " " + c.command + " " + Quoted(kDemo) +
                                         " -o " + Quoted(file) + " 2>&1; echo exit $?");
    EXPECT_NE(
        run.find("koltra-cli: kan inte starta " + (folder.Path() / "koltra-cli-full").string()),
        std::string::npos)
        << run;
    EXPECT_TRUE(run.ends_with("exit 1\n")) << run;
    EXPECT_FALSE(fs::exists(file));
  }
  // The other commands need nothing beside it.
  EXPECT_EQ(test::Output(Quoted(lonely) + " grades >/dev/null; echo exit $?"), "exit 0\n");
}

}  // namespace
}  // namespace koltra
