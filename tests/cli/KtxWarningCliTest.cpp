// `koltra-cli convert` (and `edit -o`) to a KTX file names on standard error what KTX cannot keep
// (the user shapes and mesh pages), while its exit code and the file it writes stay as they were; a
// conversion that loses nothing says nothing.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>
#include "CliRunner.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "../ScratchFolder.h"
#include "core/Concat.h"
#include "document/PageHandler.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;

const std::string kDemoXml = std::string(KOLTRA_SOURCE_DIR) + "/resources/demo/Demo.XML";
const std::string kDemoKtx = std::string(KOLTRA_SOURCE_DIR) + "/resources/demo/Demo.KTX";

struct CliResult {
  int exitCode = -1;
  std::string err;
};

class KtxWarningCliTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir.empty()); }
  // koltra-cli with its standard error kept.
  CliResult Cli(const std::string& arguments) {
    const fs::path err = dir / "stderr.txt";
    const std::string command =
        std::string(KOLTRA_CLI_PATH) + " " + arguments + " >/dev/null 2>" + Quoted(err);
    CliResult run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = test::ReadBytes(err);
    return run;
  }

  test::ScratchFolder folder;
  const fs::path dir = folder.Path();
};

TEST_F(KtxWarningCliTest, ConvertToKtxNamesTheShapesAndMeshPagesItLeavesOut) {
  const fs::path out = dir / "out.KTX";
  const CliResult run =
      Cli("convert " + Quoted(kDemoXml) + " " + Quoted(out) + " --recompute none");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.err.find("varning"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("egendefinierade typer AB, AC"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("nätsidor N1, N2, N3, N3B"), std::string::npos) << run.err;
  // The file is written all the same, with every schedule page.
  PageHandler pages;
  ASSERT_TRUE(pages.LoadFromFile(out.string()));
  PageHandler demo;
  ASSERT_TRUE(demo.LoadFromFile(kDemoXml));
  EXPECT_EQ(pages.PageCount(), demo.PageCount());
}

// edit writes its document with -o the same way.
TEST_F(KtxWarningCliTest, EditWritingKtxNamesWhatItLeavesOut) {
  const fs::path out = dir / "edited.KTX";
  const CliResult run =
      Cli("edit " + Quoted(kDemoXml) + " --cell '1,12,25=Vägg' -o " + Quoted(out));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.err.find("egendefinierade typer AB, AC"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::exists(out));
  EXPECT_EQ(
      Cli("edit " + Quoted(kDemoXml) + " --cell '1,12,25=Vägg' -o " + Quoted(dir / "e.XML")).err,
      "");
}

TEST_F(KtxWarningCliTest, ConversionsThatLoseNothingSayNothing) {
  const struct {
    std::string in;
    const char* out;
  } cases[] = {
      {kDemoXml, "out.XML"},  // XML keeps shapes and meshes
      {kDemoKtx, "out.KTX"},  // nothing to lose
  };
  for (const auto& c : cases) {
    const CliResult run =
        Cli("convert " + Quoted(c.in) + " " + Quoted(dir / c.out) + " --recompute none");
    EXPECT_EQ(run.exitCode, 0) << c.out;
    EXPECT_EQ(run.err, "") << c.out;
  }
}

TEST_F(KtxWarningCliTest, AFailedWriteReportsTheFailureOnly) {
  const CliResult run =
      Cli("convert " + Quoted(kDemoXml) + " " + Quoted(dir / "no" / "such" / "x.KTX"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Kan inte spara filen"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("varning"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace koltra
