// koltra-cli's manners as a command-line program: help and version on standard output,
// wrong usage on standard error with exit 2, options and file kinds it does not take
// refused, a failed write to standard output reported, and "format" in every JSON answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "CliRunner.h"
#include "core/Concat.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kDemo = fs::path(KOLTRA_SOURCE_DIR) / "resources/demo/Demo.XML";

TEST(CliMannersTest, HelpVersionAndUsageGoWhereAUserLooks) {
  struct Case {
    std::string arguments;
    int exitCode;
    std::string inOut;  // expected in standard output ("" = it stays empty)
    std::string inErr;  // expected in standard error ("" = it stays empty)
  };
  const Case cases[] = {
      {"--version", 0, "koltra-cli 2.", ""},
      {"--help", 0, "koltra-cli dump FILE", ""},
      {"-h", 0, "koltra-cli convert IN OUT", ""},
      {"dump --help", 0, "koltra-cli dump FILE", ""},
      {"pdf -h", 0, "koltra-cli pdf FILE -o OUT.pdf", ""},
      {"", 2, "", "usage:"},
      {"frobnicate", 2, "", "unknown command frobnicate"},
      {"dump", 2, "", "dump needs one FILE"},
      {"dump " + Quoted(kDemo) + " --frobnicate", 2, "", "unknown option --frobnicate"},
      {"summary " + Quoted(kDemo) + " --recompute none", 2, "", "summary takes no --recompute"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.exit_code, c.exitCode);
    if (c.inOut.empty()) {
      EXPECT_EQ(run.out, "");
    } else {
      EXPECT_NE(run.out.find(c.inOut), std::string::npos) << run.out;
    }
    if (c.inErr.empty()) {
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_NE(run.err.find(c.inErr), std::string::npos) << run.err;
    }
  }
}

TEST(CliMannersTest, OnlyDocumentsAreWrittenAsDocuments) {
  const fs::path dir = fs::temp_directory_path() / "koltra-cli-manners";
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const std::string& arguments :
       {Concat({"convert ", Quoted(kDemo), " ", Quoted(dir / "out.txt")}),
        Concat({"edit ", Quoted(kDemo), " --cell 1,1,2=x -o ", Quoted(dir / "out.pdf")})}) {
    SCOPED_TRACE(arguments);
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.err.find(".KTX or .XML"), std::string::npos) << run.err;
  }
  EXPECT_TRUE(fs::is_empty(dir));
  fs::remove_all(dir);
}

TEST(CliMannersTest, AFailedWriteToStandardOutputFails) {
  for (const std::string& arguments :
       {std::string("grades >/dev/full"), Concat({"dump ", Quoted(kDemo), " >/dev/full"})}) {
    SCOPED_TRACE(arguments);
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("cannot write to standard output"), std::string::npos) << run.err;
  }
}

TEST(CliMannersTest, EveryJsonAnswerCarriesItsFormat) {
  const std::string demo = Quoted(kDemo);
  for (const std::string& arguments :
       {Concat({"dump ", demo}), Concat({"summary ", demo}), std::string("grades"),
        Concat({"edit ", demo, " --cell 1,1,2=x"})}) {
    SCOPED_TRACE(arguments);
    const CliRun run = RunCli(arguments);
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_EQ(json::parse(run.out).value("format", 0), 1);
  }
}

}  // namespace
}  // namespace koltra
