// `koltra-cli tags`: the tags of the demo document on A4 sheets of labels whose QR codes,
// decoded by zbarimg from the printed page, give back exactly the BVBS file's records;
// the label layout of the user's settings; and runs that write nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../ScratchFolder.h"
#include "CliRunner.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;

// Runs `koltra-cli tags` on the demo document and checks the sheets it prints. The strongest check
// renders each sheet to an image, decodes every QR code with zbarimg and compares the sorted texts
// with the sorted records that `koltra-cli bvbs` writes for the same document, so the order of
// labels on a sheet does not matter. A settings file written by StoreLayout into the fixture's own
// config folder sets the label grid. The failing runs must leave no PDF behind. Steps that need
// poppler or zbar are skipped when those tools are missing.
const fs::path kDemo = fs::path(KOLTRA_SOURCE_DIR) / "resources/demo/Demo.XML";

// True when the shell finds `name` on the PATH; used to skip checks rather than fail them.
bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Splits `text` at each `end` and sorts the pieces. Any text after the last separator is dropped,
// so "a\r\nb\r\nc" gives only {"a", "b"}.
std::vector<std::string> SortedLines(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = text.find(end); at != std::string::npos; at = text.find(end, start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + end.size();
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Reads the "Pages:" line of pdfinfo; the 6 skips that label and atoi skips the blanks after it.
// Gives -1 when the line is missing.
int PageCount(const fs::path& pdf) {
  const std::string info = test::Output("pdfinfo " + Quoted(pdf));
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// The command reads the user's settings: here from a folder of the test's own.
class TagsCliTest : public ::testing::Test {
 protected:
  // Keeps any earlier XDG_CONFIG_HOME so TearDown can put it back, since setenv changes it for the
  // whole test process.
  void SetUp() override {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig_ = old;
    ASSERT_FALSE(work_.empty());
    fs::create_directories(work_ / "config" / "VALT");
    ::setenv("XDG_CONFIG_HOME", (work_ / "config").c_str(), 1);
  }
  void TearDown() override {
    if (oldConfig_)
      ::setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
  }
  // Each call overwrites the whole settings file, and the label size and grid are written after
  // the three grid lines.
  void StoreLayout(int width, int height, int columns, int rows) {
    std::ofstream(work_ / "config" / "VALT" / "KOLTRA.ini")
        // The grid values come first in the store: without them nothing after is read.
        << "[Settings]\notoBrowseRow=false\notoTabToArrow=true\notoEnterToArrow=false\n"
        << "TagLabelWidth=" << width << "\nTagLabelHeight=" << height
        << "\nTagLabelColumns=" << columns << "\nTagLabelRows=" << rows << "\n";
  }

  test::ScratchFolder folder_;
  const fs::path work_ = folder_.Path();
  const fs::path out_ = work_ / "tags.pdf";
  std::optional<std::string> oldConfig_;
};

// Both files come from the same document: the tags PDF and the BVBS file of records.
TEST_F(TagsCliTest, DecodedBarcodesGiveBackTheRecords) {
  CliRun run = RunCli("tags " + Quoted(kDemo) + " -o " + Quoted(out_));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  run = RunCli("bvbs " + Quoted(kDemo) + " -o " + Quoted(work_ / "demo.abs"));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  std::stringstream records;
  records << std::ifstream(work_ / "demo.abs", std::ios::binary).rdbuf();

  // The page count and size checks need only pdfinfo; decoding also needs zbarimg, so that skip
  // comes later.
  if (!HaveTool("pdftoppm") || !HaveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils are missing";
  // With 27 tags and 24 labels a sheet, the first sheet is full and the second holds 3.
  EXPECT_EQ(PageCount(out_), 2);  // 27 tags, 24 a sheet
  EXPECT_NE(test::Output("pdfinfo " + Quoted(out_)).find("595 x 842 pts (A4)"), std::string::npos);
  if (!HaveTool("zbarimg")) GTEST_SKIP() << "zbarimg (zbar-tools) is missing";
  // At 400 dpi zbar misses one of the 24 codes of a full sheet; at 500 it reads them all.
  test::Output("pdftoppm -r 500 -gray -png " + Quoted(out_) + " " + Quoted(work_ / "page"));
  // pdftoppm names its images with a "-N" page suffix after the given prefix, so `page` gives
  // page-1.png and page-2.png.
  const std::string decoded = test::Output("zbarimg -q --raw " + Quoted(work_ / "page-1.png") +
                                           " " + Quoted(work_ / "page-2.png"));
  // The records end in CRLF while zbarimg --raw ends each code with LF; each side is split at its
  // own separator.
  const std::vector<std::string> expected = SortedLines(records.str(), "\r\n");
  ASSERT_EQ(expected.size(), 27u);
  EXPECT_EQ(SortedLines(decoded, "\n"), expected);
}

// The mark is changed to "12" followed by å in UTF-8, and the decoded code must hold those same
// bytes.
TEST_F(TagsCliTest, SwedishLettersOfAMarkAreReadBackAsTheyStand) {
  const fs::path changed = work_ / "changed.XML";
  ASSERT_EQ(
      RunCli("edit " + Quoted(kDemo) + " --cell 1,1,2=12\xC3\xA5 -o " + Quoted(changed)).exit_code,
      0);
  const CliRun run = RunCli("tags " + Quoted(changed) + " -o " + Quoted(out_) + " --pages 1");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  if (!HaveTool("pdftoppm") || !HaveTool("zbarimg")) GTEST_SKIP() << "poppler or zbar is missing";
  test::Output("pdftoppm -r 400 -gray -png " + Quoted(out_) + " " + Quoted(work_ / "page"));
  const std::string decoded = test::Output("zbarimg -q --raw " + Quoted(work_ / "page-1.png"));
  EXPECT_NE(decoded.find("@i@p12\xC3\xA5@l6000@n48@"), std::string::npos) << decoded;
}

// A 2 x 5 grid holds 10 labels a sheet, so the 23 tags of pages 1 and 2 fill sheets of 10, 10 and
// 3.
TEST_F(TagsCliTest, TheLabelLayoutComesFromTheSettings) {
  StoreLayout(100, 50, 2, 5);
  const CliRun run = RunCli("tags " + Quoted(kDemo) + " -o " + Quoted(out_) + " --pages 1,2");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  if (!HaveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils are missing";
  EXPECT_EQ(PageCount(out_), 3);  // 23 tags, 10 a sheet
}

// The first case runs with no settings file. The second writes a layout that the command refuses.
// Both must exit 1, name the reason and create no file.
TEST_F(TagsCliTest, NothingPrintableWritesNoFile) {
  struct Case {
    std::string arguments;
    bool badLayout;
    std::string message;
  };
  const fs::path noBars = fs::path(KOLTRA_FIXTURES_DIR) / "no_bars.ktx";
  const std::vector<Case> cases = {
      {"tags " + Quoted(noBars) + " -o " + Quoted(out_), false, "inga beräknade stänger"},
      {"tags " + Quoted(kDemo) + " -o " + Quoted(out_), true, "etiketternas layout"},
  };
  for (const Case& c : cases) {
    if (c.badLayout) StoreLayout(70, 37, 3, 9);
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.exit_code, 1) << c.arguments;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(out_));
  }
  // With no -o the run fails with exit code 2.
  EXPECT_EQ(RunCli("tags " + Quoted(kDemo)).exit_code, 2);
}

}  // namespace
}  // namespace koltra
