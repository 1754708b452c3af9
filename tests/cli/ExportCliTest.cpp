// `koltra-cli bvbs` and `koltra-cli csv`: the files of the demo document, chosen pages,
// what goes to standard output, and documents with nothing to export.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../ScratchFolder.h"
#include "CliRunner.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "output/BvbsExport.h"
#include "output/ExportRows.h"
#include "shapes/OwnTypeList.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;

const fs::path kDemo = fs::path(KOLTRA_SOURCE_DIR) / "resources/demo/Demo.XML";
// One page "T1" holding a free text and no bar.
const fs::path kNoBars = fs::path(KOLTRA_FIXTURES_DIR) / "no_bars.ktx";

// Binary read, so CR bytes are counted as written.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The search restarts one byte past each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

class ExportCliTest : public ::testing::Test {
 protected:
  // Every test writes below work_, so an empty path stops it first.
  void SetUp() override { ASSERT_FALSE(work_.empty()); }
  test::ScratchFolder folder_;
  // Initialized from folder_, so it must stay declared after folder_.
  const fs::path work_ = folder_.Path();
};

TEST_F(ExportCliTest, BvbsWritesOneRecordPerBarOfTheChosenPages) {
  const fs::path out = work_ / "demo.abs";
  CliRun run = RunCli("bvbs " + Quoted(kDemo) + " -o " + Quoted(out));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // With -o, the records go to the file and nothing to standard output.
  EXPECT_EQ(run.out, "");
  const std::string all = ReadFile(out);
  // 21 rows, of which two difference groups of 4 and 6 bars.
  EXPECT_EQ(CountOf(all, "BF2D@"), 27);
  EXPECT_EQ(CountOf(all, "\r\n"), 27);
  // The count of "\n" equals the count of "\r\n", so every line ends in CRLF.
  EXPECT_EQ(CountOf(all, "\n"), 27);  // no bare line feeds
  EXPECT_TRUE(all.starts_with("BF2D@Hj24117@rK-20.1-01@i@p1@l6000@n48@")) << all;

  // Writes to the same path again, so the counts below cover page 3 alone.
  run = RunCli("bvbs " + Quoted(kDemo) + " -o " + Quoted(out) + " --pages 3");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string third = ReadFile(out);
  EXPECT_EQ(CountOf(third, "BF2D@"), 4);
  EXPECT_EQ(CountOf(third, "@rK-20.1-03@iB@"), 4);
}

// The file holds the rows as the document holds them once opened, as the editor opens it:
// the editor's "Exportera BVBS…" gives the same bytes (DocumentExportsTest).
TEST_F(ExportCliTest, BvbsIsTheOpenedDocumentsRows) {
  PageHandler pages;
  OwnTypeList ownTypes;
  MeshPageHandler meshPages;
  ASSERT_TRUE(pages.LoadFromFile(kDemo.string(), &ownTypes, &meshPages));
  pages.OwnTypes = &ownTypes;
  pages.RecalcAllPages(false);
  // Pages 1 to 3 are the whole demo, which the command exports when no --pages is given.
  const std::string expected = BvbsFileText(CollectBarRows(pages, {1, 2, 3}));
  const fs::path out = work_ / "demo.abs";
  const CliRun run = RunCli("bvbs " + Quoted(kDemo) + " -o " + Quoted(out));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(ReadFile(out), expected);
}

// A file holding only the header line, as an empty document.
TEST_F(ExportCliTest, NothingToExportWritesNoFile) {
  std::ofstream(work_ / "empty.ktx", std::ios::binary) << "KSP200\r\n";
  struct Case {
    std::string arguments;
    int exit_code;
    std::string message;
  };
  const fs::path out = work_ / "out";
  // All cases share one output path, and each must leave it missing. A case that wrote the file
  // would also fail every case after it.
  const std::vector<Case> cases = {
      {"bvbs " + Quoted(kNoBars) + " -o " + Quoted(out), 1,
       "koltra-cli: de valda sidorna har inga beräknade stänger; ingen fil skrevs\n"},
      {"bvbs " + Quoted(work_ / "empty.ktx") + " -o " + Quoted(out), 1,
       "koltra-cli: de valda sidorna har inga beräknade stänger; ingen fil skrevs\n"},
      {"csv " + Quoted(work_ / "empty.ktx") + " -o " + Quoted(out), 1,
       "koltra-cli: de valda sidorna har inga rader; ingen fil skrevs\n"},
      {"csv " + Quoted(kNoBars) + " --summary -o " + Quoted(out), 1,
       "koltra-cli: de valda sidorna har ingen vikt att summera; ingen fil skrevs\n"},
      {"bvbs " + Quoted(kDemo) + " -o " + Quoted(work_ / "no" / "x.abs"), 1,
       "koltra-cli: kan inte skriva " + (work_ / "no" / "x.abs").string() + ": "},
      {"bvbs " + Quoted(kDemo), 2, "bvbs behöver -o OUT.abs"},
      {"bvbs " + Quoted(kDemo) + " -o " + Quoted(out) + " --pages 4", 1, "ingen sida på plats"},
      {"csv " + Quoted(kDemo) + " --bend-list", 2, "csv tar inte --bend-list"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.arguments;
    // A substring match: the write-failure message ends with ": " followed by system text that is
    // not fixed here.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
    EXPECT_FALSE(fs::exists(out)) << c.arguments;
  }
}

TEST_F(ExportCliTest, CsvGoesToTheFileOrToStandardOutput) {
  const fs::path out = work_ / "demo.csv";
  CliRun run = RunCli("csv " + Quoted(kDemo) + " --pages 2 -o " + Quoted(out));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string file = ReadFile(out);
  // The byte order mark first: a double-clicked file then opens as UTF-8.
  EXPECT_TRUE(
      file.starts_with("\xEF\xBB\xBF"
                       "Förteckning;Rad;Typ;Littera;"))
      << file;
  // Ten lines: the header and nine rows of page K2, each starting with K2;.
  EXPECT_EQ(CountOf(file, "\r\n"), 10);
  EXPECT_EQ(CountOf(file, "\nK2;"), 9);

  run = RunCli("csv " + Quoted(kDemo) + " --pages 2");
  ASSERT_EQ(run.exit_code, 0);
  // Without -o the same bytes go to standard output.
  EXPECT_EQ(run.out, file);

  // A page without bars still has rows to list.
  run = RunCli("csv " + Quoted(kNoBars));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("\r\nT1;1;"), std::string::npos) << run.out;

  run = RunCli("csv " + Quoted(kDemo) + " --summary");
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_TRUE(
      run.out.starts_with("\xEF\xBB\xBF"
                          "Stålsort;Ø;Längd m;Totalt kg;Klippt kg;Bockat kg\r\n"));
  // The summary ends with a total-weight line.
  EXPECT_NE(run.out.find("\r\nTot vikt;;;"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace koltra
