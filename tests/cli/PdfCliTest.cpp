// `koltra-cli pdf`: the schedule sheets of a document in a PDF file, chosen pages,
// the bend list, the user's company rows, and clear failures. The text checks read
// the file with poppler's pdftotext and pdfinfo and are skipped without them.
#include <gtest/gtest.h>

#include "../ScratchFolder.h"
#include "CliRunner.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Concat.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;

// The program reads the user's settings: here from a folder of the test's own,
// removed when the tests end.
struct WorkFolder {
  test::ScratchFolder folder;
  fs::path path = folder.Path();
  WorkFolder() {
    // Without a folder of its own the program would read the user's real settings.
    if (path.empty()) std::abort();
    fs::create_directories(path / "config" / "VALT");
    ::setenv("XDG_CONFIG_HOME", (path / "config").c_str(), 1);
  }
};
const WorkFolder kWorkFolder;
const fs::path& kWork = kWorkFolder.path;

// Three pages K1, K2, K3 of the object "KV. STENHUGGAREN 4".
const fs::path kDemo = fs::path(KOLTRA_SOURCE_DIR) / "resources/demo/Demo.XML";

bool HavePoppler() {
  return std::system(
             "command -v pdftotext >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") == 0;
}

std::string Head(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string head(5, '\0');
  in.read(head.data(), 5);
  return head;
}

// Texts of every page, pages apart by form feeds.
std::string PdfText(const fs::path& file) {
  return test::Output("pdftotext " + Quoted(file) + " -");
}

int PageCount(const fs::path& file) {
  const std::string info = test::Output("pdfinfo " + Quoted(file));
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class PdfCliTest : public ::testing::Test {
 protected:
  void TearDown() override {
    fs::remove(kWork / "out.pdf");
    fs::remove(kWork / "config" / "VALT" / "KOLTRA.ini");
  }
  const fs::path out_ = kWork / "out.pdf";
};

TEST_F(PdfCliTest, EveryPageOfTheDemoBecomesASheet) {
  const CliRun run = RunCli("pdf " + Quoted(kDemo) + " -o " + Quoted(out_));
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_EQ(Head(out_), "%PDF-");
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
  EXPECT_EQ(PageCount(out_), 3);
  const std::string text = PdfText(out_);
  EXPECT_TRUE(Contains(text, "ARMERINGSFÖRTECKNING")) << text;
  EXPECT_TRUE(Contains(text, "KV. STENHUGGAREN 4"));
  EXPECT_TRUE(Contains(text, "SAMMANDRAG"));
  EXPECT_TRUE(Contains(text, "K500C-T"));
}

TEST_F(PdfCliTest, ChosenPagesOnlyInTheOrderGiven) {
  const CliRun run = RunCli("pdf " + Quoted(kDemo) + " -o " + Quoted(out_) + " --pages 3,1");
  ASSERT_EQ(run.exit_code, 0);
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
  EXPECT_EQ(PageCount(out_), 2);
  const std::string text = PdfText(out_);
  const std::string first = text.substr(0, text.find('\f'));
  EXPECT_TRUE(Contains(first, "K3")) << first;
  EXPECT_FALSE(Contains(first, "K1"));
  EXPECT_FALSE(Contains(text, "K2"));
}

TEST_F(PdfCliTest, BendListSheetsCarryTheirOwnTitleAndNumbers) {
  const CliRun run = RunCli("pdf " + Quoted(kDemo) + " -o " + Quoted(out_) + " --bend-list");
  ASSERT_EQ(run.exit_code, 0);
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
  const std::string text = PdfText(out_);
  EXPECT_TRUE(Contains(text, "BOCKNINGSLISTA")) << text;
  EXPECT_TRUE(Contains(text, "BL-01"));
  EXPECT_FALSE(Contains(text, "ARMERINGSFÖRTECKNING"));
}

TEST_F(PdfCliTest, CompanyRowsComeFromTheUsersSettings) {
  // The grid values come first in the store: without them nothing after is read.
  std::ofstream(kWork / "config" / "VALT" / "KOLTRA.ini")
      << "[Settings]\notoBrowseRow=false\notoTabToArrow=true\notoEnterToArrow=false\n"
         "CompName=Armering och S\xC3\xB6ner AB\nCompTel=0470-12345\n";
  const CliRun run = RunCli("pdf " + Quoted(kDemo) + " -o " + Quoted(out_) + " --pages 1");
  ASSERT_EQ(run.exit_code, 0);
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
  const std::string text = PdfText(out_);
  EXPECT_TRUE(Contains(text, "Armering och Söner AB")) << text;
  EXPECT_TRUE(Contains(text, "0470-12345"));
}

TEST_F(PdfCliTest, FailuresAreClearAndLeaveNoFile) {
  struct Case {
    std::string arguments;
    int exit_code;
  };
  const Case cases[] = {
      {"pdf " + Quoted(kDemo), 2},  // no -o
      {"pdf " + Quoted(kDemo) + " -o " + Quoted(out_) + " --recompute none", 2},
      {"pdf " + Quoted(kDemo) + " -o " + Quoted(out_) + " --pages 4", 1},  // no such page
      {"pdf " + Quoted(kWork / "missing.XML") + " -o " + Quoted(out_), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunCli(c.arguments).exit_code, c.exit_code) << c.arguments;
    EXPECT_FALSE(fs::exists(out_)) << c.arguments;
  }
  const fs::path unwritable = kWork / "no-such-folder" / "out.pdf";
  EXPECT_EQ(RunCli("pdf " + Quoted(kDemo) + " -o " + Quoted(unwritable)).exit_code, 1);
  EXPECT_FALSE(fs::exists(unwritable));
}

}  // namespace
}  // namespace koltra
