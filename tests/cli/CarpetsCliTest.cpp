// koltra-cli carpets: the import's tables of the demo carpet file, the pages of its
// carpets printed or written, and the files and options it refuses.
#include <gtest/gtest.h>

#include "../ScratchFolder.h"
#include "CliRunner.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace koltra {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The demo carpet file shared with the carpet tests.
const fs::path kCarpets = fs::path(KOLTRA_SOURCE_DIR) / "resources/demo/Mattor.cdf";
// A Koltra document, which carpets must refuse even though it is XML.
const fs::path kDemo = fs::path(KOLTRA_SOURCE_DIR) / "resources/demo/Demo.XML";

// Runs the carpets command and parses its output. A failed run is recorded and yields an empty
// object.
json CarpetsJson(const std::string& arguments) {
  const CliRun run = RunCli("carpets " + Quoted(kCarpets) + arguments);
  EXPECT_EQ(run.exit_code, 0) << arguments;
  return run.exit_code == 0 ? json::parse(run.out) : json::object();
}

json PageRow(const json& page, int index) {
  for (const json& row : page["rows"]) {
    if (row["row"] == index) return row;
  }
  return json::object();
}

// --list prints the delivery table and the carpets of the first delivery by number, delivery 1
// with ID 7.
TEST(CarpetsCliTest, ListShowsTheDeliveriesAndTheCarpetsOfTheFirst) {
  const json tables = CarpetsJson(" --list");
  ASSERT_EQ(tables["deliveries"].size(), 2u);
  const json& first = tables["deliveries"][0];
  EXPECT_EQ(first["DeliveryNo"], 1);
  EXPECT_EQ(first["DeliveryID"], 7);
  EXPECT_EQ(first["CastStage"], "Etapp 1 bjälklag");
  EXPECT_EQ(first["OrderNo"], "ORD-4711");
  EXPECT_EQ(first["OnSiteDate"], "2024-05-13");
  // 10 carpets of M01 and 2 of M03 make 12. The total weight is 10 × 345.9 + 2 × 631.4 = 4721.8
  // kg.
  EXPECT_EQ(first["TotNrCarpets"], 12);
  EXPECT_NEAR(first["TotWeightkg"].get<double>(), 4721.8, 1e-3);
  EXPECT_EQ(tables["deliveries"][1]["DeliveryNo"], 2);

  // M02 is a copy of M01 and has no row of its own.
  ASSERT_EQ(tables["carpets"].size(), 2u);
  const json& m01 = tables["carpets"][0];
  EXPECT_EQ(m01["CarpetNo"], "M01");
  EXPECT_EQ(m01["Layer"], "BJ1-A-Top");
  EXPECT_EQ(m01["NrCarpets"], 10);
  // 346 is one carpet's 345.9 kg rounded. 3459 is the ten carpets together.
  EXPECT_EQ(m01["Weightkg"], 346);
  EXPECT_EQ(m01["RowWeightKg"], 3459);
  EXPECT_EQ(m01["TransportLengthMM"], 5000);
  EXPECT_EQ(m01["Dimensions"], "10, 12, 8");
  EXPECT_EQ(m01["NrDiffs16to32"], 0);
  EXPECT_EQ(m01["DeliveryID"], 7);
  EXPECT_EQ(tables["carpets"][1]["CarpetNo"], "M03");
  // M03 is rolled "DOWN" over 7 bands, so its band 2 is counted from the other end: 7 − 2 + 1 = 6.
  EXPECT_EQ(tables["carpets"][1]["RemoveBandNo"], 6);
}

TEST(CarpetsCliTest, ListOfAnotherDelivery) {
  // --delivery takes the delivery number. Number 2 holds M10 and M11.
  const json tables = CarpetsJson(" --list --delivery 2");
  ASSERT_EQ(tables["carpets"].size(), 2u);
  EXPECT_EQ(tables["carpets"][0]["CarpetNo"], "M10");
  EXPECT_EQ(tables["carpets"][0]["NrDiffs16to32"], 1);
  EXPECT_EQ(tables["carpets"][1]["CarpetNo"], "M11");
  // M11 has no bar groups, so its weight is 0.
  EXPECT_EQ(tables["carpets"][1]["Weightkg"], 0);
}

// Without --carpets, every carpet of the first delivery becomes a page.
TEST(CarpetsCliTest, EveryCarpetOfTheFirstDeliveryBecomesAPage) {
  const json document = CarpetsJson("");
  ASSERT_EQ(document["pages"].size(), 2u);
  const json& page = document["pages"][0];
  EXPECT_EQ(page["FortNo"], "Matta_M01");
  EXPECT_EQ(page["head"]["ObjectRow1"], "Kv. Björken, Nacka");
  EXPECT_EQ(page["head"]["TypePage"], "2A");
  // No date is given, so only the date's length is checked.
  EXPECT_EQ(page["head"]["Date"].get<std::string>().size(), 10u);
  // 2 carpets and a copy of 3, on 2 plates: 10; four bands and rings on each.
  EXPECT_EQ(PageRow(page, 1)["RowKind"], 8000000);
  EXPECT_EQ(PageRow(page, 2)["Total"], "10");
  EXPECT_EQ(PageRow(page, 3)["Total"], "40");
  EXPECT_EQ(PageRow(page, 4)["Dim"], "12");
  EXPECT_NEAR(PageRow(page, 4)["Weight"].get<double>(), 305 * 0.888, 1e-9);
  for (int row = 1; row <= 6; ++row) {
    // Rows 1 to 6 (heading, band, rings and three diameters) are all calculated.
    EXPECT_TRUE(PageRow(page, row)["Calculated"].get<bool>()) << row;
  }
  // Ks600ST Ø 16 weighs 1.67 kg/m.
  const json& m03 = document["pages"][1];
  EXPECT_EQ(m03["FortNo"], "Matta_M03");
  EXPECT_EQ(PageRow(m03, 4)["StlSort"], "Ks600ST");
  // 374.4 m at Ks600ST's 1.67 kg/m.
  EXPECT_NEAR(PageRow(m03, 4)["Weight"].get<double>(), 374.4 * 1.67, 1e-9);
  // M03 has no row 5: one diameter fills row 4 alone.
  EXPECT_EQ(PageRow(m03, 5), json::object());
}

TEST(CarpetsCliTest, NamedCarpetsWithPrefixAndMachine) {
  const json document = CarpetsJson(
      " --delivery 2 --carpets M10 --prefix Vägg --machine Spinmaster --recompute none");
  ASSERT_EQ(document["pages"].size(), 1u);
  const json& page = document["pages"][0];
  // The prefix is taken as given into the number. Head row 2 comes from the carpet, not the
  // prefix.
  EXPECT_EQ(page["FortNo"], "Vägg_M10");
  EXPECT_EQ(page["head"]["ObjectRow2"], "Vägg V2");
  // B500B is not in the weight table: its Ø 16 weighs as ROSTFRI, 1.598 kg/m.
  EXPECT_EQ(PageRow(page, 4)["StlSort"], "B500B");
  EXPECT_NEAR(PageRow(page, 4)["Weight"].get<double>(), 79.2 * 1.598, 1e-9);
  EXPECT_EQ(PageRow(page, 4)["Remarks"], "Vikt: 126.56");
}

// M11 has no bar groups yet: it gets its message and an empty page under its number.
TEST(CarpetsCliTest, ACarpetNotDesignedBecomesAnEmptyPage) {
  // Not designed is only a message on standard error: the command still succeeds.
  const CliRun run = RunCli("carpets " + Quoted(kCarpets) + " --delivery 2");
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_NE(run.err.find("Mattan M11 är inte färdigdesignad!"), std::string::npos) << run.err;
  const json both = json::parse(run.out);
  ASSERT_EQ(both["pages"].size(), 2u);
  EXPECT_EQ(both["pages"][0]["FortNo"], "Matta_M10");
  const json& empty = both["pages"][1];
  EXPECT_EQ(empty["FortNo"], "Matta_M11");
  // The empty page is printed with no rows at all.
  EXPECT_TRUE(empty["rows"].empty()) << empty["rows"].dump();
}

// Each test gets its own scratch folder. dir_ is declared after folder_, so it is initialized from
// a folder that already exists.
class CarpetsCliFileTest : public ::testing::Test {
 protected:
  // Fails early if the scratch folder could not be made.
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }
  test::ScratchFolder folder_;
  const fs::path dir_ = folder_.Path();
};

TEST_F(CarpetsCliFileTest, PagesAreWrittenToOut) {
  const fs::path out = dir_ / "mattor.XML";
  ASSERT_EQ(RunCli("carpets " + Quoted(kCarpets) + " --carpets M03 -o " + Quoted(out)).exit_code,
            0);
  const CliRun dump = RunCli("dump " + Quoted(out) + " --recompute none");
  ASSERT_EQ(dump.exit_code, 0);
  const json document = json::parse(dump.out);
  ASSERT_EQ(document["pages"].size(), 1u);
  EXPECT_EQ(document["pages"][0]["FortNo"], "Matta_M03");
  // Seven rings per carpet, one for each of M03's 7 bands.
  EXPECT_EQ(PageRow(document["pages"][0], 3)["NoStpGrp"], "7");
}

// A prefix so long that the schedule number keeps only "Bottenplattor_M" makes M01 and
// M03 one number: the second page cannot come in, and a document without it is no
// answer.
TEST_F(CarpetsCliFileTest, APageLostToALongPrefixFailsTheCommand) {
  const fs::path out = dir_ / "mattor.XML";
  // An empty string prints to standard output, and the second form writes to the file. Both must
  // fail alike.
  for (const std::string& output : {std::string(), " -o " + Quoted(out)}) {
    SCOPED_TRACE(output);
    const CliRun run = RunCli("carpets " + Quoted(kCarpets) + " --prefix Bottenplattor" + output);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("Bottenplattor_M existerar redan på annan sida!"), std::string::npos)
        << run.err;
    // A summary counts the carpets left without a page.
    EXPECT_NE(run.err.find("1 av 2 mattor fick ingen sida"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    // No document is written when a page is lost.
    EXPECT_FALSE(fs::exists(out));
  }
}

// Exit code 2 marks arguments that do not parse or do not fit the command. Exit code 1 marks
// files, deliveries or carpets that do not resolve. Nothing is printed in any case.
TEST_F(CarpetsCliFileTest, RefusedFilesAndOptions) {
  const fs::path notXml = dir_ / "text.cdf";
  // A file that is not XML.
  std::ofstream(notXml) << "inga mattor här";
  struct Case {
    std::string arguments;
    int exitCode;
  };
  const std::vector<Case> cases = {
      {"carpets", 2},
      {"carpets " + Quoted(notXml), 1},
      {"carpets " + Quoted(notXml) + " --list", 1},
      {"carpets " + Quoted(kDemo), 1},  // XML, but a Koltra document
      {"carpets " + Quoted(dir_ / "missing.cdf"), 1},
      {"carpets " + Quoted(kCarpets) + " --delivery 9", 1},
      {"carpets " + Quoted(kCarpets) + " --carpets M01,M99", 1},
      {"carpets " + Quoted(kCarpets) + " --carpets M10", 1},  // of delivery 2, not 1
      {"carpets " + Quoted(kCarpets) + " --delivery första", 2},
      {"carpets " + Quoted(kCarpets) + " --list --prefix P", 2},
      {"carpets " + Quoted(kCarpets) + " --pages 1", 2},
      {"carpets " + Quoted(kCarpets) + " --recompute later", 2},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.exit_code, c.exitCode) << c.arguments;
    // Standard output stays empty for every refusal, whatever the exit code.
    EXPECT_TRUE(run.out.empty()) << c.arguments;
  }
}

}  // namespace
}  // namespace koltra
