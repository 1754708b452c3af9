// koltra-cli's manners as a command-line program: help and version on standard output,
// wrong usage on standard error with exit 2 and a short hint, options and file kinds it
// does not take refused, "--opt=value", "--" and "-" for standard input and output, a
// failed write to standard output reported and a closed pipe not, every message line
// in Swedish under the program's name, and "format" in every JSON answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../ScratchFolder.h"
#include "CliRunner.h"
#include "core/Concat.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kDemo = fs::path(KOLTRA_SOURCE_DIR) / "resources/demo/Demo.XML";
const fs::path kDemoKtx = fs::path(KOLTRA_SOURCE_DIR) / "resources/demo/Demo.KTX";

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
      {"", 2, "", "ett kommando behövs"},
      {"frobnicate", 2, "", "okänt kommando frobnicate"},
      {"dump", 2, "", "dump behöver en fil"},
      {"dump " + Quoted(kDemo) + " --frobnicate", 2, "", "okänd flagga --frobnicate"},
      {"summary " + Quoted(kDemo) + " --recompute none", 2, "", "summary tar inte --recompute"},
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
    // A usage error says why and where the help is, not the whole usage.
    if (c.exitCode == 2) {
      EXPECT_TRUE(run.err.starts_with("koltra-cli: ")) << run.err;
      EXPECT_TRUE(run.err.ends_with("\nSkriv 'koltra-cli --help' för hjälp.\n")) << run.err;
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
    }
  }
}

// "--opt=value" is "--opt value"; after "--" every argument is a file, even one that
// looks like an option.
TEST(CliMannersTest, OptionsTakeValuesAfterAnEqualsSignAndEndAtTwoDashes) {
  test::ScratchFolder folder;
  const fs::path odd = folder.Path() / "--pages.XML";
  fs::copy_file(kDemo, odd);
  const std::string demo = Quoted(kDemo);
  struct Case {
    std::string arguments;
    std::string same;  // the spelling whose answer it must give
  };
  const Case cases[] = {
      {"dump --recompute=none " + demo, "dump --recompute none " + demo},
      {"summary " + demo + " --pages=2,1", "summary --pages 2,1 " + demo},
      {"csv --summary " + demo + " -o -", "csv --summary " + demo},
      {"edit " + demo + " --cell=1,1,25=a=b", "edit " + demo + " --cell 1,1,25=a=b"},
      {"dump --recompute none -- " + Quoted(odd), "dump --recompute none " + demo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const CliRun run = RunCli(c.arguments);
    const CliRun same = RunCli(c.same);
    ASSERT_EQ(same.exit_code, 0) << same.err;
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, same.out);
  }
  const CliRun switchWithValue = RunCli("grades --mesh=ja");
  EXPECT_EQ(switchWithValue.exit_code, 2);
  EXPECT_NE(switchWithValue.err.find("--mesh tar inget värde"), std::string::npos);
}

// "-" as FILE is standard input (XML or KTX by its first bytes), as OUT standard output;
// no file named "-" is made.
TEST(CliMannersTest, ADashIsStandardInputOrOutput) {
  test::ScratchFolder folder;
  const fs::path dir = folder.Path();
  const std::string demo = Quoted(kDemo);
  const std::string demoKtx = Quoted(kDemoKtx);
  const fs::path abs = dir / "demo.abs";
  ASSERT_EQ(RunCli("bvbs " + demo + " -o " + Quoted(abs)).exit_code, 0);
  struct Case {
    std::string arguments;  // run in `dir`
    std::string same;       // the answer it must give, as standard output
  };
  const Case cases[] = {
      {"dump - < " + demo, RunCli("dump " + demo).out},
      {"dump --recompute none - < " + demoKtx, RunCli("dump --recompute none " + demoKtx).out},
      {"summary --pages 2 - < " + demoKtx, RunCli("summary --pages 2 " + demoKtx).out},
      {"edit - --cell 1,1,25=Ny < " + demo, RunCli("edit " + demo + " --cell 1,1,25=Ny").out},
      {"bvbs " + demo + " -o -", test::ReadBytes(abs)},
      {"bvbs - -o - < " + demoKtx, test::ReadBytes(abs)},
  };
  const fs::path here = fs::current_path();
  fs::current_path(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    ASSERT_FALSE(c.same.empty());
    EXPECT_EQ(run.out, c.same);
  }
  // A PDF and a document go out whole; the document as XML, which keeps all of it.
  const CliRun pdf = RunCli("pdf " + demo + " --pages 1 -o -");
  EXPECT_EQ(pdf.exit_code, 0) << pdf.err;
  EXPECT_TRUE(pdf.out.starts_with("%PDF-")) << pdf.out.substr(0, 20);
  EXPECT_NE(pdf.out.find("%%EOF"), std::string::npos);
  ASSERT_EQ(RunCli("convert " + demoKtx + " written.XML").exit_code, 0);
  const CliRun xml = RunCli("convert - - < " + demoKtx);
  EXPECT_EQ(xml.exit_code, 0) << xml.err;
  EXPECT_EQ(xml.out, test::ReadBytes(dir / "written.XML"));
  fs::current_path(here);
  EXPECT_FALSE(fs::exists(dir / "-"));
}

// A reader that stops early (`dump … | head -1`) is no failure: no message, exit 0. A
// full disk still is.
TEST(CliMannersTest, AClosedPipeEndsQuietly) {
  test::ScratchFolder folder;
  const fs::path err = folder.Path() / "err";
  const fs::path code = folder.Path() / "code";
  for (const std::string& arguments :
       {Concat({"dump ", Quoted(kDemo)}), Concat({"pdf ", Quoted(kDemo), " -o -"})}) {
    SCOPED_TRACE(arguments);
    // `true` reads nothing: every write meets a pipe without a reader.
    const std::string command = Concat({"{ ", KOLTRA_CLI_PATH, " ", arguments, " 2>", Quoted(err),
                                        "; echo $? >", Quoted(code), "; } | true"});
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(test::ReadBytes(code), "0\n");
    EXPECT_EQ(test::ReadBytes(err), "");
  }
}

// Every line on standard error is the program's, in Swedish; a failed save says why once.
TEST(CliMannersTest, EveryMessageLineNamesTheProgram) {
  test::ScratchFolder folder;
  const fs::path missing = folder.Path() / "no" / "such";
  struct Case {
    std::string arguments;
    std::string said;
  };
  const Case cases[] = {
      {"convert " + Quoted(kDemo) + " " + Quoted(missing / "x.XML"),
       "koltra-cli: Kan inte spara filen " + (missing / "x.XML").string() +
           ": Mappen eller filen finns inte (ENOENT)\n"},
      {"edit " + Quoted(kDemo) + " --cell 1,1,25=x -o " + Quoted(missing / "x.KTX"),
       "koltra-cli: Kan inte spara filen " + (missing / "x.KTX").string() +
           ": Mappen eller filen finns inte (ENOENT)\n"},
      {"pdf " + Quoted(kDemo) + " -o " + Quoted(missing / "x.pdf"),
       "koltra-cli: Kan inte skapa filen " + (missing / "x.pdf").string() +
           ": Mappen eller filen finns inte (ENOENT)\n"},
      {"dump " + Quoted(missing / "x.XML"),
       "koltra-cli: kan inte läsa " + (missing / "x.XML").string() + "\n"},
      {"edit " + Quoted(kDemo) + " --cell 9,1,1=x",
       "koltra-cli: --cell 9,1,1: ingen sida på plats 9 (dokumentet har 3)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, c.said);
  }
}

// A document without schedule pages would be a KTX file of no bytes, which no one can
// open; as XML it reads back.
TEST(CliMannersTest, ADocumentWithoutPagesIsNoKtxFile) {
  test::ScratchFolder folder;
  const fs::path empty = folder.Path() / "empty.KTX";
  std::ofstream(empty, std::ios::binary) << "KSP200\r\n";
  const fs::path ktx = folder.Path() / "out.KTX";
  const CliRun refused = RunCli("convert " + Quoted(empty) + " " + Quoted(ktx));
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.err.find("koltra-cli: dokumentet har inga förteckningssidor"),
            std::string::npos)
      << refused.err;
  EXPECT_FALSE(fs::exists(ktx));

  const fs::path xml = folder.Path() / "out.XML";
  ASSERT_EQ(RunCli("convert " + Quoted(empty) + " " + Quoted(xml)).exit_code, 0);
  const CliRun back = RunCli("dump " + Quoted(xml));
  EXPECT_EQ(back.exit_code, 0) << back.err;
  EXPECT_EQ(json::parse(back.out)["pages"], json::array());
}

TEST(CliMannersTest, OnlyDocumentsAreWrittenAsDocuments) {
  const test::ScratchFolder folder;
  const fs::path& dir = folder.Path();
  ASSERT_FALSE(dir.empty());
  for (const std::string& arguments :
       {Concat({"convert ", Quoted(kDemo), " ", Quoted(dir / "out.txt")}),
        Concat({"edit ", Quoted(kDemo), " --cell 1,1,2=x -o ", Quoted(dir / "out.pdf")})}) {
    SCOPED_TRACE(arguments);
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.err.find(".KTX- eller .XML-filer"), std::string::npos) << run.err;
  }
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST(CliMannersTest, AFailedWriteToStandardOutputFails) {
  for (const std::string& arguments :
       {std::string("grades >/dev/full"), Concat({"dump ", Quoted(kDemo), " >/dev/full"})}) {
    SCOPED_TRACE(arguments);
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("kan inte skriva till standard ut"), std::string::npos) << run.err;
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
