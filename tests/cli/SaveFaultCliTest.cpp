// Files koltra-cli writes (convert and pdf) when the disk takes no more or the file
// is read-only: the older file of that name stays whole and standard error says why
// in Swedish.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>
#include "CliRunner.h"

#include <filesystem>
#include <string>

#include "../ScratchFolder.h"
#include "core/Concat.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;

const fs::path kDemoXml = fs::path(KOLTRA_SOURCE_DIR) / "resources/demo/Demo.XML";

struct CliResult {
  int exitCode = -1;
  std::string err;
};

class SaveFaultCliTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir.empty()); }
  // koltra-cli with its standard error kept; `shellFirst` runs before it in the same
  // shell (a limit on file sizes there is inherited by the program).
  CliResult Cli(const std::string& shellFirst, const std::string& arguments) {
    const fs::path err = dir / "stderr.txt";
    const std::string command = shellFirst + std::string(KOLTRA_CLI_PATH) + " " + arguments +
                                " >/dev/null 2>" + Quoted(err);
    CliResult run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = test::ReadBytes(err);
    fs::remove(err);
    return run;
  }

  test::ScratchFolder folder;
  const fs::path dir = folder.Path();
};

// The program ignores the signal of the limit, so a write beyond it fails (EFBIG) as
// one on a full disk does; 4 blocks of 512 bytes are far less than any output here.
const std::string kDiskTakesNoMore = "trap '' XFSZ; ulimit -f 4; ";

TEST_F(SaveFaultCliTest, TheOlderFileStaysAndTheReasonIsGivenInSwedish) {
  struct Case {
    const char* what;
    const char* output;
    const char* command;  // before the output's name
    std::string shellFirst;
    bool readOnly;
    const char* said;  // before the output's name
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"xml, disk full", "out.XML", "convert", kDiskTakesNoMore, false, "Kan inte spara filen ",
       "Filen blir för stor (EFBIG)"},
      {"ktx, disk full", "out.KTX", "convert", kDiskTakesNoMore, false, "Kan inte spara filen ",
       "Filen blir för stor (EFBIG)"},
      {"ktx, read-only", "out.KTX", "convert", "", true, "Kan inte spara filen ",
       "Filen är skrivskyddad"},
      {"pdf, disk full", "out.pdf", "pdf", kDiskTakesNoMore, false, "Kan inte skriva filen ",
       "Filen blir för stor (EFBIG)"},
      {"pdf, read-only", "out.pdf", "pdf", "", true, "Kan inte skapa filen ",
       "Filen är skrivskyddad"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path out = dir / c.output;
    const std::string target =
        Concat({std::string(c.command) == "pdf" ? " -o " : " ", Quoted(out)});
    // A good file first, written without a fault.
    ASSERT_EQ(Cli("", std::string(c.command) + " " + Quoted(kDemoXml) + target).exitCode, 0);
    const std::string good = test::ReadBytes(out);
    ASSERT_GT(good.size(), 4u * 512);
    if (c.readOnly) fs::permissions(out, fs::perms::owner_read | fs::perms::group_read);

    const CliResult run =
        Cli(c.shellFirst, std::string(c.command) + " " + Quoted(kDemoXml) + target);

    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(test::ReadBytes(out), good);
    const std::string said = c.said + out.string() + ": " + c.reason;
    EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "nothing but the older file";
    fs::permissions(out, fs::perms::owner_all);
    fs::remove(out);
  }
}

}  // namespace
}  // namespace koltra
