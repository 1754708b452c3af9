// `koltra-cli diff OLD NEW`: two saved versions of a document compared as JSON or CSV,
// with its exit codes: 0 when compared, whether or not they differ; 1 on a file it
// cannot read; 2 on wrong usage.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../ScratchFolder.h"
#include "CliRunner.h"
#include "core/ScheduleRecords.h"
#include "document/PageHandler.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Quoted makes the path fit to paste into the command lines RunCli runs. The same text serves as
// both OLD and NEW when a test compares the demo with itself.
const std::string kDemo =
    Quoted((fs::path(KOLTRA_SOURCE_DIR) / "resources/demo/Demo.KTX").string());

// Scans the weights array for the first entry whose StlSort and Dim both match. When none matches
// it returns an empty object, which callers check with empty() or contains("new") before reading
// old or new.
json WeightOf(const json& weights, const std::string& grade, const std::string& dim) {
  for (const json& weight : weights) {
    if (weight["StlSort"] == grade && weight["Dim"] == dim) return weight;
  }
  return json::object();
}

// Each test gets its own scratch folder, which holds the files Changed and the tests write.
class DiffCliTest : public ::testing::Test {
 protected:
  // The demo with row 3 of page K1 a longer bar (a 1500 → 1777) and row 4 of another
  // grade, typed as the grid would.
  std::string Changed() {
    // The edited copy lives in the test's own scratch folder, so calling Changed again in one test
    // overwrites the same file.
    const std::string changed = Quoted((folder.Path() / "Changed.XML").string());
    // Each --cell is page,row,column=text. Here page 1 row 3 column 10 gets 1777, and page 1 row 4
    // column 3 gets B500BT.
    const CliRun edit =
        RunCli("edit " + kDemo + " --cell 1,3,10=1777 --cell 1,4,3=B500BT -o " + changed);
    // EXPECT and not ASSERT, because gtest's fatal assertions need a void function. A failed edit
    // is reported, the path is still returned, and the diff that follows then fails on its own.
    EXPECT_EQ(edit.exit_code, 0) << edit.err;
    return changed;
  }

  // Runs diff with the given arguments and parses standard output as JSON. On a nonzero exit it
  // returns an empty object, so json::parse never sees error output and the caller's checks fail
  // instead.
  json Diff(const std::string& arguments) {
    const CliRun run = RunCli("diff " + arguments);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return run.exit_code == 0 ? json::parse(run.out) : json::object();
  }

  test::ScratchFolder folder;
};

TEST_F(DiffCliTest, IdenticalDocumentsAreTheSameOnEveryPageWithTheSummarysWeights) {
  const json diff = Diff(kDemo + " " + kDemo);
  EXPECT_EQ(diff["format"], 1);
  // The demo has three pages, K1 to K3.
  ASSERT_EQ(diff["pages"].size(), 3u);
  std::vector<std::string> numbers;
  for (const json& page : diff["pages"]) {
    numbers.push_back(page["FortNo"]);
    EXPECT_EQ(page["status"], "same");
    EXPECT_TRUE(page["rows"].empty());
    EXPECT_TRUE(page["head"].empty());
    for (const json& weight : page["weights"]) EXPECT_EQ(weight["old"], weight["new"]);
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"K1", "K2", "K3"}));
  // The totals are the summary's kg per grade and diameter, which shows them whole.
  const CliRun summary = RunCli("summary " + kDemo);
  ASSERT_EQ(summary.exit_code, 0);
  const json groups = json::parse(summary.out)["groups"];
  // The document totals must have exactly one entry per summary group. Each group must then find
  // its matching entry.
  ASSERT_EQ(diff["weights"].size(), groups.size());
  for (const json& group : groups) {
    const json weight = WeightOf(diff["weights"], group["StlSort"], group["Dim"]);
    ASSERT_TRUE(weight.contains("new")) << group;
    // The summary prints kg as a whole-number string, so the diff's new total is rounded with
    // llround and turned into text before comparing. For example, 27.58 would become "28".
    EXPECT_EQ(std::to_string(std::llround(weight["new"].get<double>())), group["kg"]) << group;
  }
}

// Either version may come through standard input, as a pipe from another command.
TEST_F(DiffCliTest, EitherVersionMayBeStandardInput) {
  const std::string changed = Changed();
  const json expected = Diff(kDemo + " " + changed);
  ASSERT_FALSE(expected["pages"].empty());
  // A "-" takes that version from the shell redirection. Either way the result must equal the
  // comparison of the two files named directly.
  EXPECT_EQ(Diff("- " + changed + " < " + kDemo), expected);
  EXPECT_EQ(Diff(kDemo + " - < " + changed), expected);
  // Standard input can feed only one version, so "- -" is wrong usage: exit 2, nothing on standard
  // output, and standardindata in the error text.
  const CliRun both = RunCli("diff - - < " + kDemo);
  EXPECT_EQ(both.exit_code, 2);
  EXPECT_TRUE(both.out.empty());
  EXPECT_NE(both.err.find("standardindata"), std::string::npos) << both.err;
}

TEST_F(DiffCliTest, TypedChangesShowAsTheirRowsFieldsAndWeights) {
  const json diff = Diff(kDemo + " " + Changed());
  ASSERT_EQ(diff["pages"].size(), 3u);
  // Only K1 holds the edited rows; the other two pages must stay "same".
  const json& page = diff["pages"][0];
  EXPECT_EQ(page["FortNo"], "K1");
  EXPECT_EQ(page["status"], "changed");
  EXPECT_EQ(diff["pages"][1]["status"], "same");
  EXPECT_EQ(diff["pages"][2]["status"], "same");
  // Row 3's new A lengthens the bar, so the diff also lists Length and Weight, recomputed. Weight
  // follows length at 0.888 kg/m for this Ø12 bar: 2.140 × 0.888 = 1.90032 and 2.420 × 0.888 =
  // 2.14896. Row 4 changes its grade only. All field values are compared as strings.
  const json expectedRows = json::parse(R"([
    {"row": 3, "status": "changed", "mark": "3", "fields": [
      {"name": "Length", "old": "2140", "new": "2420"},
      {"name": "A", "old": "1500", "new": "1777"},
      {"name": "Weight", "old": "1.90032", "new": "2.14896"}]},
    {"row": 4, "status": "changed", "mark": "4", "fields": [
      {"name": "StlSort", "old": "K500C-T", "new": "B500BT"}]}])");
  EXPECT_EQ(page["rows"], expectedRows);
  // Row 4 is a Ø10 bar: its kg leave K500C-T for B500BT.
  const json from = WeightOf(page["weights"], "K500C-T", "10");
  const json to = WeightOf(page["weights"], "B500BT", "10");
  ASSERT_FALSE(from.empty());
  ASSERT_FALSE(to.empty());
  EXPECT_EQ(to["old"], 0.0);
  // The kg that K500C-T Ø10 loses must equal what B500BT Ø10 gains, within 0.011 kg.
  EXPECT_NEAR(from["old"].get<double>() - from["new"].get<double>(), to["new"].get<double>(),
              0.011);
  // Row 3 is the Ø12 bar, so the K500C-T Ø12 weight must rise.
  const json longer = WeightOf(page["weights"], "K500C-T", "12");
  EXPECT_GT(longer["new"].get<double>(), longer["old"].get<double>());
}

TEST_F(DiffCliTest, CsvHasALinePerChangedFieldAndTheWeightsWithDecimalCommas) {
  const CliRun run = RunCli("diff " + kDemo + " " + Changed() + " --csv --pages 1");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // rfind(text, 0) == 0 tests that the output starts with text, so the header must be the very
  // first line.
  EXPECT_EQ(
      run.out.rfind("\xEF\xBB\xBF"
                    "Förteckn nr;Rad;Status;Littera;Fält;Före;Efter;Stålsort;Ø;Skillnad kg\r\n",
                    0),
      0u);
  // Each expected line has a CRLF on both sides, so it must match a whole line. Field changes
  // leave the last three columns empty. Weight lines leave row and mark empty and fill in grade,
  // diameter and difference, e.g. 27,58 − 0,00 = 27,58. The Totalt line equals K1's because only
  // K1 is chosen.
  for (const char* line :
       {"\r\nK1;3;ändrad;3;A;1500;1777;;;\r\n", "\r\nK1;3;ändrad;3;Weight;1,90032;2,14896;;;\r\n",
        "\r\nK1;4;ändrad;4;StlSort;K500C-T;B500BT;;;\r\n",
        "\r\nK1;;ändrad;;Vikt kg;0,00;27,58;B500BT;10;27,58\r\n",
        "\r\nTotalt;;;;Vikt kg;0,00;27,58;B500BT;10;27,58\r\n"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line;
  EXPECT_EQ(run.out.find("K2;"), std::string::npos) << "--pages 1 keeps page K1 only";
}

TEST_F(DiffCliTest, PagesOnlyOneVersionHasAreAddedOrRemoved) {
  // The demo without page K2 and with a copy of K1 as K4, saved as XML.
  PageHandler document;
  ASSERT_TRUE(
      document.LoadFromFile((fs::path(KOLTRA_SOURCE_DIR) / "resources/demo/Demo.KTX").string()));
  // The copy takes page 1 (K1) and is renamed K4 before the document is saved.
  SchedulePage copy = document.PageAt(1);
  copy.FortNo = "K4";
  ASSERT_TRUE(document.DeletePage("K2"));
  ASSERT_TRUE(document.AddPage(copy, false, false));
  const fs::path other = folder.Path() / "Other.XML";
  ASSERT_TRUE(document.SaveToFile(other.string()));

  const json diff = Diff(kDemo + " " + Quoted(other.string()));
  std::vector<std::string> pages;
  for (const json& page : diff["pages"])
    pages.push_back(page["FortNo"].get<std::string>() + " " + page["status"].get<std::string>());
  // Here the list follows the new version's page order, and the removed K2 comes last.
  EXPECT_EQ(pages, (std::vector<std::string>{"K1 same", "K3 same", "K4 added", "K2 removed"}));
  // An added page has nothing in the old version, so every old weight is 0. A removed page is the
  // reverse.
  for (const json& weight : diff["pages"][2]["weights"]) EXPECT_EQ(weight["old"], 0.0);
  for (const json& weight : diff["pages"][3]["weights"]) EXPECT_EQ(weight["new"], 0.0);

  // --pages counts in that list; the totals are then of the chosen pages.
  const json chosen = Diff(kDemo + " " + Quoted(other.string()) + " --pages 4,3");
  ASSERT_EQ(chosen["pages"].size(), 2u);
  EXPECT_EQ(chosen["pages"][0]["FortNo"], "K2");
  EXPECT_EQ(chosen["pages"][1]["FortNo"], "K4");
  // Each total is summed again over the chosen pages. A page without that grade and diameter adds
  // nothing.
  for (const json& total : chosen["weights"]) {
    double old = 0.0;
    double now = 0.0;
    for (const json& page : chosen["pages"]) {
      const json weight = WeightOf(page["weights"], total["StlSort"], total["Dim"]);
      if (weight.empty()) continue;
      old += weight["old"].get<double>();
      now += weight["new"].get<double>();
    }
    EXPECT_NEAR(total["old"].get<double>(), old, 0.011) << total;
    EXPECT_NEAR(total["new"].get<double>(), now, 0.011) << total;
  }
}

// One failing invocation. what labels the failure output, and message must appear somewhere in
// standard error.
struct FailureCase {
  const char* what;
  std::string arguments;  // after "diff"; BAD is a damaged file
  int exitCode;
  const char* message;
};

TEST_F(DiffCliTest, UnreadableFilesAndWrongUsageFailWithAMessage) {
  const fs::path bad = folder.Path() / "Trasig.KTX";
  // The file is written in binary so the bytes land unchanged; they do not form a schedule.
  std::ofstream(bad, std::ios::binary) << "garbage\x01\x02 not a schedule\n";
  const std::string damaged = Quoted(bad.string());
  // This path is never created, so it stands for a missing file.
  const std::string missing = Quoted((folder.Path() / "Saknas.XML").string());
  // Unreadable input exits 1, and so does a --pages number beyond the three compared pages.
  // Missing or foreign arguments are wrong usage and exit 2.
  const std::vector<FailureCase> cases = {
      {"a damaged old file", damaged + " " + kDemo, 1, "kan inte läsa"},
      {"a damaged new file", kDemo + " " + damaged, 1, "kan inte läsa"},
      {"a missing file", kDemo + " " + missing, 1, "kan inte läsa"},
      {"one file", kDemo, 2, "diff behöver OLD och NEW"},
      {"a page the comparison lacks", kDemo + " " + kDemo + " --pages 4", 1, "--pages"},
      {"an option of another command", kDemo + " " + kDemo + " -o x.csv", 2, "tar inte -o"},
  };
  for (const FailureCase& test : cases) {
    const CliRun run = RunCli("diff " + test.arguments);
    EXPECT_EQ(run.exit_code, test.exitCode) << test.what;
    // Every failure leaves standard output empty and starts standard error with the program
    // prefix.
    EXPECT_TRUE(run.out.empty()) << test.what;
    EXPECT_EQ(run.err.rfind("koltra-cli: ", 0), 0u) << test.what << ": " << run.err;
    EXPECT_NE(run.err.find(test.message), std::string::npos) << test.what << ": " << run.err;
  }
}

}  // namespace
}  // namespace koltra
