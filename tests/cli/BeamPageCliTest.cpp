// koltra-cli autospec: the page of a batch of standard beams made from the shipped
// template document, printed or written, and its refusals.
#include <gtest/gtest.h>

#include "../ScratchFolder.h"
#include "CliRunner.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace koltra {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The template document autospec builds its pages from.
const fs::path kTemplates = fs::path(KOLTRA_SOURCE_DIR) / "resources/demo/AutoMall.XML";
// A document without a template page. It is used as a refusal.
const fs::path kDemo = fs::path(KOLTRA_SOURCE_DIR) / "resources/demo/Demo.XML";

// Builds the beam options. The schedule number and mark are always the same, and four beams is the
// default.
std::string BeamArguments(int templateNumber, int length, int beams = 4) {
  return " --template " + std::to_string(templateNumber) + " --beams " + std::to_string(beams) +
         " --length " + std::to_string(length) + " --fortno 000-001-020 --mark B1002";
}

// Runs autospec and parses what it prints. A failed run is recorded and yields an empty object, so
// later lookups fail without throwing a parse error.
json BeamDocument(const std::string& arguments) {
  const CliRun run = RunCli("autospec " + Quoted(kTemplates) + arguments);
  EXPECT_EQ(run.exit_code, 0) << arguments;
  return run.exit_code == 0 ? json::parse(run.out) : json::object();
}

// Finds a row by its "row" field, not by its position in the list, since rows can be missing. A
// missing row yields an empty object.
json PageRow(const json& page, int index) {
  for (const json& row : page["rows"]) {
    if (row["row"] == index) return row;
  }
  return json::object();
}

TEST(BeamPageCliTest, FourBeamsOfSixMetresFromTemplateOne) {
  const json document = BeamDocument(BeamArguments(1, 6000));
  ASSERT_EQ(document["pages"].size(), 1u);
  const json& page = document["pages"][0];
  EXPECT_EQ(page["FortNo"], "000-001-020");
  // The head names the length band and the length given.
  EXPECT_EQ(page["head"]["ObjectRow2"], "PGS1 5500-7500 L= 6000");
  EXPECT_EQ(PageRow(page, 1)["RowKind"], 5000000);
  EXPECT_EQ(PageRow(page, 1)["A"], "[B100");

  // Each Total is 4 beams times the pieces per beam: 4 × 3 = 12, 4 × 2 = 8, 4 × 69 = 276.
  struct Expected {
    int row;
    const char* a;
    const char* litt;
    const char* pieces;
    const char* total;
  } rows[] = {
      {2, "5870", "12-5870", "3", "12"},
      {3, "5670", "12-5670", "2", "8"},
      {4, "350", "", "69", "276"},
  };
  for (const Expected& e : rows) {
    SCOPED_TRACE(e.row);
    const json row = PageRow(page, e.row);
    EXPECT_EQ(row["A"], e.a);
    EXPECT_EQ(row["Litt"], e.litt);
    EXPECT_EQ(row["NoGrps"], "4");
    EXPECT_EQ(row["NoStpGrp"], e.pieces);
    EXPECT_EQ(row["Total"], e.total);
    EXPECT_TRUE(row["messages"].empty()) << row["messages"];
  }
  // Recomputed as after opening: the cut length follows the new part a.
  EXPECT_EQ(PageRow(page, 2)["Length"], "6060");
  // The page has no row 5.
  EXPECT_TRUE(PageRow(page, 5).empty());
  // The written document carries one type of its own, "AB".
  ASSERT_EQ(document["ownTypes"].size(), 1u);
  EXPECT_EQ(document["ownTypes"][0]["Name"], "AB");
}

// The length picks both the band in the label and the count of one row. Under template 1, 6009 mm
// gives 69 pieces and 6015 gives 70. 3500 mm falls in the 3500–5500 band, 1101 is still taken, and
// 1100 is refused further down.
TEST(BeamPageCliTest, TheLengthChoosesTheBandAndTheCount) {
  struct Case {
    int templateNumber;
    int length;
    int countRow;        // the page row whose count follows the length
    const char* pieces;  // its count per beam
    const char* label;
  } cases[] = {
      {1, 6015, 4, "70", "PGS1 5500-7500 L= 6015"}, {1, 6009, 4, "69", "PGS1 5500-7500 L= 6009"},
      {1, 3500, 3, "36", "PGS1 3500-5500 L= 3500"}, {1, 1101, 3, "12", "PGS1 L<3500 L= 1101"},
      {2, 6000, 5, "53", "PGS2 5500-7500 L= 6000"}, {2, 5499, 4, "48", "PGS2 3500-5500 L= 5499"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "template " << c.templateNumber << ", L = " << c.length);
    const json document = BeamDocument(BeamArguments(c.templateNumber, c.length));
    ASSERT_EQ(document["pages"].size(), 1u);
    const json& page = document["pages"][0];
    EXPECT_EQ(PageRow(page, c.countRow)["NoStpGrp"], c.pieces);
    EXPECT_EQ(page["head"]["ObjectRow2"], c.label);
  }
}

TEST(BeamPageCliTest, WritesTheDocumentOfThePage) {
  const test::ScratchFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  const fs::path out = folder.Path() / "Balk.XML";
  // With -o the document goes to the file and nothing is printed. "--recompute none" keeps the
  // written values as built, and the dump reads them back the same way.
  const CliRun run = RunCli("autospec " + Quoted(kTemplates) + BeamArguments(2, 4000, 1) +
                            " --recompute none -o " + Quoted(out));
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.out.empty());
  const CliRun dump = RunCli("dump " + Quoted(out) + " --recompute none");
  ASSERT_EQ(dump.exit_code, 0);
  const json document = json::parse(dump.out);
  ASSERT_EQ(document["pages"].size(), 1u);
  EXPECT_EQ(document["pages"][0]["head"]["ObjectRow2"], "PGS2 3500-5500 L= 4000");
  EXPECT_EQ(PageRow(document["pages"][0], 2)["A"], "3870");
  EXPECT_EQ(document["ownTypes"].size(), 1u);
}

// Exit code 1 marks input that yields no page: too short, no template page or no file. Exit code 2
// marks arguments that do not parse or do not belong. Either way nothing reaches standard output.
TEST(BeamPageCliTest, NoPageGivesNoOutput) {
  struct Case {
    const char* name;
    fs::path file;
    std::string arguments;
    int exitCode;
  } cases[] = {
      {"1100 mm is too short", kTemplates, BeamArguments(1, 1100), 1},
      {"no template page", kDemo, BeamArguments(2, 6000), 1},
      {"no such file", fs::path(KOLTRA_SOURCE_DIR) / "saknas.XML", BeamArguments(1, 6000), 1},
      {"template 3", kTemplates, BeamArguments(3, 6000), 2},
      {"no beams", kTemplates, BeamArguments(1, 6000, 0), 2},
      {"a length that is no number", kTemplates,
       " --template 1 --beams 4 --length 6m --fortno 1 --mark B", 2},
      {"no mark", kTemplates, " --template 1 --beams 4 --length 6000 --fortno 1", 2},
      {"an option of another command", kTemplates, BeamArguments(1, 6000) + " --pages 1", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = RunCli("autospec " + Quoted(c.file) + c.arguments);
    EXPECT_EQ(run.exit_code, c.exitCode);
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
  // The beam options belong to autospec alone.
  EXPECT_EQ(RunCli("dump " + Quoted(kTemplates) + " --length 6000").exit_code, 2);
}

}  // namespace
}  // namespace koltra
