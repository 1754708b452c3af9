// `koltra-cli xlsx`: the workbook of chosen pages read back from outside, its numbers the
// same as the spreadsheet file's, and documents or places it cannot be written for.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../ScratchFolder.h"
#include "../XlsxWorkbookReader.h"
#include "CliRunner.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;

// Runs `koltra-cli xlsx` and reads the workbook back with the test's own reader, which needs
// unzip. With one page chosen, the workbook has a sheet of rows, "Rader", and a weight summary,
// "Viktsammandrag". The total weight is compared with the figure that `csv --summary` prints for
// the same page. Other runs cover a document with no rows, a missing folder and a read-only
// target; these must exit 1 and leave any older file as it was.
const fs::path kDemo = fs::path(KOLTRA_SOURCE_DIR) / "resources/demo/Demo.XML";
// One page "T1" holding a free text and no bar.
const fs::path kNoBars = fs::path(KOLTRA_FIXTURES_DIR) / "no_bars.ktx";

class XlsxCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.Path().empty());
    // The reader unpacks the workbook with unzip, so each test stops here without it.
    ASSERT_TRUE(test::HaveProgram("unzip")) << "unzip reads the workbook back";
  }
  test::ScratchFolder folder;
};

TEST_F(XlsxCliTest, WorkbookOfTheChosenPages) {
  const fs::path out = folder.Path() / "K2.xlsx";
  const CliRun run = RunCli("xlsx " + Quoted(kDemo) + " -o " + Quoted(out) + " --pages 2");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  const std::vector<test::XlsxSheet> sheets = test::ReadXlsxSheets(out);
  ASSERT_EQ(sheets.size(), 2u);
  const test::XlsxSheet& rows = sheets[0];
  EXPECT_EQ(rows.Name, "Rader");
  EXPECT_EQ(rows.TextAt("A1"), "Förteckning");
  EXPECT_EQ(rows.TextAt("AC1"), "Vikt/st kg");
  // Row 1 is the heading, and rows 2 to 10 are the nine rows of page K2; A11 must be empty.
  for (int row = 2; row <= 10; ++row)
    EXPECT_EQ(rows.TextAt("A" + std::to_string(row)), "K2") << row;
  EXPECT_EQ(rows.At("A11"), nullptr);
  EXPECT_EQ(rows.TextAt("D2"), "20a");
  EXPECT_EQ(rows.NumberAt("H2"), 20.0);
  EXPECT_EQ(rows.NumberAt("J2"), 2940.0);
  EXPECT_EQ(rows.NumberAt("AC2"), 2.611);

  // The total weight is the number `csv --summary` writes for the same page.
  const test::XlsxSheet& summary = sheets[1];
  EXPECT_EQ(summary.Name, "Viktsammandrag");
  const CliRun csv = RunCli("csv " + Quoted(kDemo) + " --summary --pages 2");
  ASSERT_EQ(csv.exit_code, 0) << csv.err;
  // "\r\nTot vikt;;;" is 13 characters, so the weight begins at at + 13 and runs to the next ';'.
  const std::size_t at = csv.out.find("\r\nTot vikt;;;");
  ASSERT_NE(at, std::string::npos) << csv.out;
  std::string kg = csv.out.substr(at + 13, csv.out.find(';', at + 13) - at - 13);
  // The CSV writes a decimal comma; std::stod needs a point.
  std::replace(kg.begin(), kg.end(), ',', '.');
  bool totalFound = false;
  for (const auto& [reference, cell] : summary.Cells) {
    if (cell.IsNumber || cell.Text != "Tot vikt") continue;
    totalFound = true;
    // `reference.substr(1)` drops a one-letter column name, so a label in A12 is matched with the
    // number in D12.
    EXPECT_EQ(summary.NumberAt("D" + reference.substr(1)), std::stod(kg)) << kg;
  }
  EXPECT_TRUE(totalFound);
}

TEST_F(XlsxCliTest, NothingIsWrittenWhereItCannotBe) {
  const std::string old = "the workbook of yesterday";
  // The old file is made read-only, so writing over it must fail and leave its contents as they
  // were.
  const std::string kept = folder.Write("kept.xlsx", old);
  ::chmod(kept.c_str(), 0444);
  const fs::path fresh = folder.Path() / "fresh.xlsx";
  // A file holding only a header line, which gives the "no rows" case.
  std::ofstream(folder.Path() / "empty.ktx", std::ios::binary) << "KSP200\r\n";
  struct Case {
    std::string arguments;
    fs::path target;
    int exit_code;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"xlsx " + Quoted(folder.Path() / "empty.ktx") + " -o " + Quoted(fresh), fresh, 1,
       "koltra-cli: de valda sidorna har inga rader; ingen fil skrevs\n"},
      {"xlsx " + Quoted(kDemo) + " -o " + Quoted(folder.Path() / "no" / "x.xlsx"),
       folder.Path() / "no" / "x.xlsx", 1, "koltra-cli: kan inte skriva "},
      {"xlsx " + Quoted(kDemo) + " -o " + Quoted(kept), kept, 1,
       "koltra-cli: kan inte skriva " + kept + ": "},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.arguments;
    // Only the start of the message is fixed; the error text after the path may vary.
    EXPECT_TRUE(run.err.starts_with(c.message)) << c.arguments << "\n" << run.err;
    if (c.target == fs::path(kept)) {
      EXPECT_EQ(test::ReadBytes(kept), old);
    } else {
      EXPECT_FALSE(fs::exists(c.target)) << c.arguments;
    }
  }
  // A page of text only still has a row to list.
  const CliRun run = RunCli("xlsx " + Quoted(kNoBars) + " -o " + Quoted(fresh));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const std::vector<test::XlsxSheet> sheets = test::ReadXlsxSheets(fresh);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].TextAt("A2"), "T1");
}

}  // namespace
}  // namespace koltra
