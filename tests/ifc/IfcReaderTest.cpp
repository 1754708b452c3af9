// `koltra-cli ifc` as a user runs it, its files read back by web-ifc (an IFC parser that
// shares nothing with the writer, run by Node from tests/ifc/reader): every bar of the
// demo documents and of generated documents is in the model with the mark, grade, page,
// shape code, bending parameters, diameter, cut length and quantities its export row
// has, and a solid along a centre line as long as its cut length; bad input gives a
// message and leaves no file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../GeneratedDocument.h"
#include "../ScratchFolder.h"
#include "../ShellCommand.h"
#include "core/Concat.h"
#include "core/Encoding.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "ifc/IfcExport.h"
#include "output/ExportRows.h"
#include "shapes/OwnTypeList.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;

const fs::path kReader = fs::path(KOLTRA_SOURCE_DIR) / "tests/ifc/reader";
const fs::path kDemoFolder = fs::path(KOLTRA_SOURCE_DIR) / "resources/demo";

struct CliRun {
  int exitCode = -1;
  std::string err;
};

CliRun RunCli(const std::string& arguments, const test::ScratchFolder& folder) {
  const std::string errFile = folder.PathOf("stderr.txt");
  const int status = std::system(
      Concat({KOLTRA_CLI_PATH, " ", arguments, " >/dev/null 2>", test::Quoted(errFile)}).c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::ReadBytes(errFile)};
}

bool HaveNode() {
  const std::string node = KOLTRA_NODE_PATH;
  return !node.empty() && !node.ends_with("NOTFOUND") && ::access(node.c_str(), X_OK) == 0;
}

// What web-ifc reads in `file`.
nlohmann::json ReadBack(const std::string& file) {
  const std::string text =
      test::Output(Concat({test::Quoted(KOLTRA_NODE_PATH), " ",
                           test::Quoted(kReader / "read_ifc.mjs"), " ", test::Quoted(file)}));
  return nlohmann::json::parse(text, nullptr, false);
}

class IfcReadBack : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveNode())
      GTEST_SKIP() << "Node.js (node) is not installed: the IFC files are not read back by web-ifc";
    ASSERT_TRUE(fs::exists(kReader / "node_modules/web-ifc"))
        << "web-ifc is missing: scripts/setup.sh installs it (npm ci in tests/ifc/reader)";
  }

  // Exports `document` (pages at `pages`, all without) through koltra-cli and checks
  // that what web-ifc reads is what the export rows of the document say.
  void ExpectReadBackAsExported(const std::string& document, const std::string& pages = "") {
    SCOPED_TRACE(document);
    const std::string out = folder_.PathOf("model.ifc");
    const CliRun run = RunCli(Concat({"ifc ", test::Quoted(document), " -o ", test::Quoted(out),
                                      pages.empty() ? "" : " --pages " + pages}),
                              folder_);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // The rows as koltra-cli takes them: the document read and recomputed as after opening.
    PageHandler handler;
    OwnTypeList ownTypes;
    MeshPageHandler meshPages;
    ASSERT_TRUE(handler.LoadFromFile(document, &ownTypes, &meshPages));
    handler.OwnTypes = &ownTypes;
    handler.RecalcAllPages(false);
    std::vector<int> positions;
    if (pages.empty()) {
      for (int p = 1; p <= handler.PageCount(); ++p) positions.push_back(p);
    } else {
      positions.push_back(std::stoi(pages));
    }
    const ExportRows rows = CollectBarRows(handler, positions);

    const nlohmann::json model = ReadBack(out);
    ASSERT_TRUE(model.is_object()) << "web-ifc could not read " << out;
    EXPECT_EQ(model["schema"], "IFC4");
    EXPECT_EQ(model["storeys"], 1);
    const nlohmann::json units = model["project"]["units"];
    EXPECT_NE(
        std::find(units.begin(), units.end(),
                  nlohmann::json{{"type", "LENGTHUNIT"}, {"prefix", "MILLI"}, {"name", "METRE"}}),
        units.end())
        << units;
    EXPECT_NE(std::find(units.begin(), units.end(),
                        nlohmann::json{{"type", "MASSUNIT"}, {"prefix", "KILO"}, {"name", "GRAM"}}),
              units.end())
        << units;

    const nlohmann::json& bars = model["bars"];
    ASSERT_EQ(bars.size(), rows.Rows.size());
    for (std::size_t i = 0; i < rows.Rows.size(); ++i) {
      const ExportRow& row = rows.Rows[i];
      const nlohmann::json& bar = bars[i];
      SCOPED_TRACE(row.Record);
      EXPECT_EQ(bar["tag"], Cp1252ToUtf8(row.Mark));
      EXPECT_EQ(bar["grade"], Cp1252ToUtf8(row.Bar.Grade));
      EXPECT_EQ(bar["assembly"], Cp1252ToUtf8(row.FortNo));
      const nlohmann::json& type = bar["type"];
      ASSERT_TRUE(type.is_object());
      EXPECT_EQ(type["entity"], "IfcReinforcingBarType");
      EXPECT_EQ(type["code"], Cp1252ToUtf8(row.Bar.Geometry.Code));
      EXPECT_EQ(type["nominalDiameter"], row.Bar.Geometry.Diameter);
      EXPECT_NEAR(type["crossSectionArea"].get<double>(),
                  M_PI * row.Bar.Geometry.Diameter * row.Bar.Geometry.Diameter / 4, 1e-9);
      EXPECT_EQ(type["barLength"], row.Bar.CutLength);
      EXPECT_EQ(type["material"], Cp1252ToUtf8(row.Bar.Grade));
      const std::vector<BendingParameter> parameters = BendingParametersOf(row);
      ASSERT_EQ(type["parameters"].size(), parameters.size()) << type["parameters"];
      for (std::size_t k = 0; k < parameters.size(); ++k) {
        EXPECT_EQ(type["parameters"][k]["kind"], parameters[k].Angle ? "angle" : "length");
        EXPECT_EQ(type["parameters"][k]["value"], parameters[k].Value);
      }
      EXPECT_EQ(bar["quantities"]["Count"], row.Count);
      EXPECT_EQ(bar["quantities"]["Length"], row.Bar.CutLength);
      EXPECT_NEAR(bar["quantities"]["Weight"].get<double>(), row.Count * row.Bar.Weight, 1e-6);
      ASSERT_EQ(bar["solids"].size(), 1u);
      const nlohmann::json& solid = bar["solids"][0];
      EXPECT_EQ(solid["radius"], row.Bar.Geometry.Diameter / 2);
      EXPECT_NEAR(solid["centreLineLength"].get<double>(), row.Bar.CutLength,
                  0.01 * row.Bar.CutLength)
          << solid["segments"];
      // web-ifc made a mesh of it: the geometry is one a viewer shows.
      EXPECT_GT(bar["meshVertices"].get<int>(), 0);
    }
  }

  test::ScratchFolder folder_;
};

TEST_F(IfcReadBack, TheDemoDocuments) {
  for (const char* name : {"Demo.XML", "Demo.KTX"}) ExpectReadBackAsExported(kDemoFolder / name);
}

// The rows as `koltra-cli dump` shows them: every bar of a row of its own in the model
// has the row's mark, grade, diameter, code, count, Klipplängd and weight.
TEST_F(IfcReadBack, BarsOfTheirOwnRowAreTheRowsOfTheDump) {
  const std::string demo = (kDemoFolder / "Demo.XML").string();
  const nlohmann::json dump = nlohmann::json::parse(
      test::Output(Concat({KOLTRA_CLI_PATH, " dump ", test::Quoted(demo)})), nullptr, false);
  ASSERT_TRUE(dump.is_object());
  const std::string out = folder_.PathOf("demo.ifc");
  ASSERT_EQ(
      RunCli(Concat({"ifc ", test::Quoted(demo), " -o ", test::Quoted(out)}), folder_).exitCode, 0);
  const nlohmann::json model = ReadBack(out);
  ASSERT_TRUE(model.is_object());
  int compared = 0;
  for (const nlohmann::json& page : dump["pages"]) {
    const nlohmann::json& rows = page["rows"];
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const nlohmann::json& row = rows[i];
      const std::string mark = row["Litt"];
      if (row["Total"] == "" || mark.empty() || row["Calculated"] != true) continue;
      // The first bar of a difference group (the row before "DIFF") counts one step.
      if (i + 1 < rows.size() && rows[i + 1].dump().find("DIFF") != std::string::npos) continue;
      const auto bar = std::find_if(model["bars"].begin(), model["bars"].end(), [&](const auto& b) {
        return b["tag"] == mark && b["assembly"] == page["FortNo"];
      });
      if (bar == model["bars"].end()) continue;
      SCOPED_TRACE(mark);
      EXPECT_EQ((*bar)["grade"], row["StlSort"]);
      EXPECT_EQ((*bar)["type"]["nominalDiameter"], std::stoi(row["Dim"].get<std::string>()));
      EXPECT_EQ((*bar)["type"]["code"], row["Type"] == "" ? "A" : row["Type"]);
      EXPECT_EQ((*bar)["quantities"]["Count"], std::stoi(row["Total"].get<std::string>()));
      EXPECT_EQ((*bar)["type"]["barLength"], std::stoi(row["Length"].get<std::string>()));
      EXPECT_NEAR((*bar)["quantities"]["Weight"].get<double>(),
                  std::stoi(row["Total"].get<std::string>()) * row["Weight"].get<double>(), 1e-6);
      ++compared;
    }
  }
  EXPECT_GE(compared, 15);
}

TEST_F(IfcReadBack, OneChosenPage) {
  ExpectReadBackAsExported(kDemoFolder / "Demo.XML", "2");
}

TEST_F(IfcReadBack, GeneratedDocuments) {
  for (std::uint32_t seed : {11u, 30u, 4242u}) {
    SCOPED_TRACE(seed);
    PageHandler pages;
    test::DocumentGenerator generator(seed);
    for (int number = 1; number <= 25; ++number)
      pages.AddPage(generator.Page(number), false, false);
    const std::string document = folder_.PathOf("generated" + std::to_string(seed) + ".XML");
    ASSERT_TRUE(pages.SaveToFile(document));
    ExpectReadBackAsExported(document);
  }
}

// Bad input: a message on standard error, exit 1, and the file that was there before
// (if any) as it was.
TEST(IfcCli, BadInputWritesNoFile) {
  test::ScratchFolder folder;
  const std::string empty = folder.Write("empty.ktx", "KSP200\r\n");
  PageHandler notComputed;
  SchedulePage page;
  page.FortNo = "P1";
  // B without its second leg cannot be computed.
  SetRowField(page.Row(2), 1, "B");
  SetRowField(page.Row(2), 2, "7");
  SetRowField(page.Row(2), 3, "K500C-T");
  SetRowField(page.Row(2), 6, "4");
  SetRowField(page.Row(2), 7, "12");
  SetRowField(page.Row(2), 10, "1000");
  notComputed.AddPage(page, false, false);
  const std::string uncomputed = folder.PathOf("uncomputed.XML");
  ASSERT_TRUE(notComputed.SaveToFile(uncomputed));
  const std::string demo = (kDemoFolder / "Demo.XML").string();

  struct Case {
    std::string arguments;
    int exitCode;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"ifc " + test::Quoted(empty), 1, "dokumentet har inga sidor; ingen fil skrevs"},
      {"ifc " + test::Quoted(uncomputed), 1,
       "Sida P1, rad 2, littera 7: inte beräknad\n"
       "koltra-cli: de valda sidorna har inga beräknade stänger; ingen fil skrevs"},
      {"ifc " + test::Quoted(demo) + " --pages 9", 1, "--pages: ingen sida på plats \"9\""},
      {"ifc " + test::Quoted(folder.PathOf("missing.XML")), 1, "kan inte läsa"},
      {"ifc " + test::Quoted(demo), 2, "ifc behöver -o OUT.ifc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const std::string out = folder.Write("old.ifc", "the file before");
    const bool withOutput = c.exitCode != 2;
    const CliRun run =
        RunCli(c.arguments + (withOutput ? " -o " + test::Quoted(out) : std::string()), folder);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(test::ReadBytes(out), "the file before");
    // Nothing left beside it either.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
      files += entry.path().extension() == ".ifc" ||
               entry.path().filename().string().find(".ifc") != std::string::npos;
    EXPECT_EQ(files, 1);
  }
}

TEST(IfcCli, WritesTheModelToStandardOutput) {
  test::ScratchFolder folder;
  const std::string text = test::Output(Concat(
      {KOLTRA_CLI_PATH, " ifc ", test::Quoted(kDemoFolder / "Demo.XML"), " -o - --pages 1"}));
  EXPECT_TRUE(text.starts_with("ISO-10303-21;\nHEADER;\n")) << text.substr(0, 200);
  EXPECT_TRUE(text.ends_with("END-ISO-10303-21;\n"));
  EXPECT_NE(text.find("IFCELEMENTASSEMBLY("), std::string::npos);
}

}  // namespace
}  // namespace koltra
