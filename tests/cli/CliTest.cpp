// koltra-cli as a batch user runs it: JSON of a document, recomputed as the editor
// does, conversions, the catalogue list, and clear failures.
#include <gtest/gtest.h>

#include "../ScratchFolder.h"
#include "CliRunner.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "core/AtomicFile.h"
#include "core/Concat.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The KTX demo serves both as input and, in the byte-identity test, as the reference bytes, so it
// must stay exactly as the writer produces it.
const fs::path kDemo = fs::path(KOLTRA_SOURCE_DIR) / "resources/demo/Demo.KTX";
// One page: a bar without its cut length (row 1), a bar without b (row 2), a bar
// 3 m wide (row 3) and a bar with a = 60, below its practical minimum (row 4); all
// K500C-T Ø 12 bent at a written radius of 24.
const fs::path kRecompute = fs::path(KOLTRA_FIXTURES_DIR) / "recompute.ktx";

// The dumped row `index` of the first page.
json RowOfFirstPage(const json& document, int index) {
  // Rows are matched by their "row" field, not by array position, because blank rows are left out
  // of the dump (row 12 of the demo), so row N need not sit at index N-1.
  for (const json& row : document["pages"][0]["rows"]) {
    if (row["row"] == index) return row;
  }
  // An empty object comes back when no row has that number, so a missing row makes the field
  // comparisons fail instead of picking a neighbour.
  return json::object();
}

bool HasLine(const json& row, const std::string& wanted) {
  // A substring match on each line, so a case may give only the start of a longer message, such as
  // "Vid ev lastbilstransport: minimibredden på".
  for (const json& line : row["messages"]) {
    if (line.get<std::string>().find(wanted) != std::string::npos) return true;
  }
  return false;
}

// dir_ is initialised from folder_, which works only because members are built in declaration
// order; folder_ must stay declared first.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }
  test::ScratchFolder folder_;
  const fs::path dir_ = folder_.Path();
};

TEST_F(CliTest, DumpShowsPagesHeadsAndFilledRowsInUtf8) {
  // With --recompute none the stored values come out unchanged, so the weight 1.90032 below is the
  // file's own figure.
  CliRun run = RunCli("dump " + Quoted(kDemo) + " --recompute none");
  ASSERT_EQ(run.exit_code, 0);
  json document = json::parse(run.out);
  ASSERT_EQ(document["pages"].size(), 3u);
  EXPECT_TRUE(document["meshPages"].empty());
  EXPECT_TRUE(document["ownTypes"].empty());
  const json& first = document["pages"][0];
  EXPECT_EQ(first["FortNo"], "K1");
  EXPECT_EQ(first["head"]["Colour1"], "Röd");
  EXPECT_EQ(first["ConcreteCoverFactor10"], 15);
  EXPECT_EQ(first["ConcreteFctk10"], 17);
  // Row 12 is blank and not listed; row 13 is a remark row.
  for (const json& row : first["rows"]) EXPECT_NE(row["row"], 12);
  // Index 2 is row 3 only because rows 1 to 3 are all filled; the next line checks that.
  const json& bent = first["rows"][2];
  EXPECT_EQ(bent["row"], 3);
  EXPECT_EQ(bent["Type"], "B");
  EXPECT_EQ(bent["A"], "1500");
  EXPECT_EQ(bent["RowKind"], 3100000);
  EXPECT_DOUBLE_EQ(bent["Weight"].get<double>(), 1.90032);
  EXPECT_TRUE(bent["messages"].is_array());
  EXPECT_EQ(document["pages"][1]["rows"][0]["Remarks"], "Vägg V1");
}

TEST_F(CliTest, RecomputeComputesRowsAsTheEditorDoes) {
  struct Case {
    const char* mode;
    int row;
    const char* length;
    const char* a;
    bool calculated;
    const char* line;  // a message line of the row; empty: no lines
  };
  // open fills in lengths but skips the lorry-width and practical-minimum checks, so row 4 keeps a
  // = 60 and length 530. edit runs both: row 3 gets the transport note and row 4 is raised to a =
  // 85, length 560. none leaves Length as stored, empty here. Row 2 fails in every mode, with no
  // length and the b = 0 message.
  const Case cases[] = {
      {"open", 1, "1470", "1000", true, ""},
      {"open", 2, "", "1000", false, "02 Ej tillåtet sätta detta delmått (b) till 0"},
      {"open", 3, "8950", "3000", true, ""},  // no lorry check when a document is opened
      {"open", 4, "530", "60", true, ""},     // nor the practical minimum
      {"edit", 1, "1470", "1000", true, ""},
      {"edit", 2, "", "1000", false, "02 Ej tillåtet sätta detta delmått (b) till 0"},
      {"edit", 3, "8950", "3000", true, "Vid ev lastbilstransport: minimibredden på"},
      {"edit", 4, "560", "85", true, "uppfyller kraven på minsta delmått"},
      {"none", 1, "", "1000", true, ""},
      {"none", 4, "", "60", true, ""},
  };
  for (const Case& c : cases) {
    CliRun run = RunCli("dump " + Quoted(kRecompute) + " --recompute " + c.mode);
    ASSERT_EQ(run.exit_code, 0) << c.mode;
    json row = RowOfFirstPage(json::parse(run.out), c.row);
    const std::string where = std::string(c.mode) + " row " + std::to_string(c.row);
    EXPECT_EQ(row["Length"], c.length) << where;
    EXPECT_EQ(row["A"], c.a) << where;
    EXPECT_EQ(row["Calculated"], c.calculated) << where;
    // An empty line means the row must carry no message at all, not merely lack one particular
    // line.
    if (*c.line == '\0') {
      EXPECT_TRUE(row["messages"].empty()) << where << ": " << row["messages"].dump();
    } else {
      EXPECT_TRUE(HasLine(row, c.line)) << where << ": " << row["messages"].dump();
    }
  }
}

TEST_F(CliTest, RecomputedRowsCarryWeightKindAndRadiusCheck) {
  CliRun run = RunCli("dump " + Quoted(kRecompute));  // open is the default
  ASSERT_EQ(run.exit_code, 0);
  json document = json::parse(run.out);
  json bent = RowOfFirstPage(document, 1);
  // The weight is the catalogue's 0.888 kg/m for K500C-T Ø 12 times the 1.47 m cut length,
  // 1.30536, within half a gram.
  EXPECT_NEAR(bent["Weight"].get<double>(), 0.888 * 1.47, 0.0005);
  EXPECT_EQ(bent["RowKind"], 3100000);
  EXPECT_EQ(bent["RadiusControl"], "Skriven");
  EXPECT_GT(bent["LoadWidth"].get<int>(), 0);
  json failed = RowOfFirstPage(document, 2);
  // Row 2 could not be computed, so it weighs nothing.
  EXPECT_EQ(failed["Weight"].get<double>(), 0.0);
}

TEST_F(CliTest, RecomputeOpenGivesTheDemoBarsTheirCutLengths) {
  CliRun run = RunCli("dump " + Quoted(kDemo) + " --recompute open");
  ASSERT_EQ(run.exit_code, 0);
  json document = json::parse(run.out);
  json bent = RowOfFirstPage(document, 3);
  ASSERT_EQ(bent["Type"], "B");
  EXPECT_TRUE(bent["Calculated"].get<bool>());
  // a 1500 plus b 700 is 2200, and the bend deduction keeps it above 2000.
  EXPECT_GT(std::stoi(bent["Length"].get<std::string>()), 2000);  // a 1500 + b 700 less a bend
  EXPECT_GT(bent["Weight"].get<double>(), 1.5);
  EXPECT_TRUE(bent["messages"].empty());
}

TEST_F(CliTest, ConvertWritesTheRecomputedDocument) {
  fs::path out = dir_ / "out.KTX";
  ASSERT_EQ(
      RunCli("convert " + Quoted(kRecompute) + " " + Quoted(out) + " --recompute edit").exit_code,
      0);
  // Dumping without recomputing shows what convert stored, so a = 85 in row 4 proves the edit-mode
  // raise was written to the file.
  CliRun run = RunCli("dump " + Quoted(out) + " --recompute none");
  ASSERT_EQ(run.exit_code, 0);
  json document = json::parse(run.out);
  EXPECT_EQ(RowOfFirstPage(document, 1)["Length"], "1470");
  EXPECT_EQ(RowOfFirstPage(document, 4)["A"], "85");
  EXPECT_EQ(RowOfFirstPage(document, 4)["RowKind"], 3100000);
}

TEST_F(CliTest, ConvertOfAWrittenFileIsByteIdentical) {
  fs::path once = dir_ / "once.KTX";
  fs::path twice = dir_ / "twice.KTX";
  ASSERT_EQ(RunCli("convert " + Quoted(kDemo) + " " + Quoted(once) + " --recompute none").exit_code,
            0);
  ASSERT_EQ(RunCli("convert " + Quoted(once) + " " + Quoted(twice) + " --recompute none").exit_code,
            0);
  std::string demo_bytes, once_bytes, twice_bytes;
  ASSERT_TRUE(ReadWholeFile(kDemo.string(), demo_bytes));
  ASSERT_TRUE(ReadWholeFile(once.string(), once_bytes));
  ASSERT_TRUE(ReadWholeFile(twice.string(), twice_bytes));
  // once equal to twice shows that writing is stable over a round trip; once equal to the demo
  // shows that reading and writing with none changes no byte.
  EXPECT_EQ(once_bytes, twice_bytes);
  EXPECT_EQ(once_bytes, demo_bytes);  // the demo is written exactly as Koltra writes
}

TEST_F(CliTest, GradesListsTheCatalogue) {
  CliRun bars = RunCli("grades");
  ASSERT_EQ(bars.exit_code, 0);
  json list = json::parse(bars.out);
  EXPECT_EQ(list["caption"], "Tillgängliga stålsorter (ILF)");
  bool found = false;
  for (const json& grade : list["grades"]) {
    if (grade["StlSort"] != "K500C-T") continue;
    for (const json& dim : grade["diameters"]) {
      // Ø 12 with MinBendDim 24 is the pair the recompute fixture uses, which is why its radius
      // check there reads "Skriven".
      if (dim["Dim"] == 12) {
        found = true;
        EXPECT_EQ(dim["MinBendDim"], 24);
        EXPECT_DOUBLE_EQ(dim["Weight"].get<double>(), 0.888);
      }
    }
  }
  EXPECT_TRUE(found);
  // The --mesh switch selects the mesh catalogue, which its caption tells apart.
  CliRun mesh = RunCli("grades --mesh");
  ASSERT_EQ(mesh.exit_code, 0);
  EXPECT_EQ(json::parse(mesh.out)["caption"], "Tillgängliga stålsorter (NÄT)");
}

TEST_F(CliTest, FailuresExitNonZero) {
  struct Case {
    std::string arguments;
    int exit_code;
  };
  // Exit 2 is for wrong usage: an unknown command, a missing or unknown --recompute value, or an
  // option only another command takes. Exit 1 is for a failure while running, such as a missing
  // input file or an output folder that does not exist.
  const Case cases[] = {
      {"", 2},
      {"frobnicate", 2},
      {"dump", 2},
      {"dump " + Quoted(dir_ / "missing.KTX") + " --recompute none", 1},
      {"dump " + Quoted(kDemo) + " --recompute sometimes", 2},
      {"dump " + Quoted(kDemo) + " --recompute", 2},
      {"convert " + Quoted(kDemo) + " " + Quoted(dir_ / "x.KTX") + " --recompute never", 2},
      {"convert " + Quoted(kDemo) + " " + Quoted(dir_ / "no" / "such" / "dir.KTX") +
           " --recompute none",
       1},
      // Options another command takes are refused, not silently ignored.
      {"dump " + Quoted(kDemo) + " -o " + Quoted(dir_ / "x.XML"), 2},
      {"dump " + Quoted(kDemo) + " --mesh", 2},
      {"summary " + Quoted(kDemo) + " --recompute none", 2},
      {"edit " + Quoted(kDemo) + " --cell 1,1,1=x --pages 1", 2},
      {"grades --bend-list", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(RunCli(c.arguments).exit_code, c.exit_code) << c.arguments;
}

}  // namespace
}  // namespace koltra
