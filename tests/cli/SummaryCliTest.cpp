// `koltra-cli summary`: the weight summary of a document's pages as JSON, checked
// against the rows the same document dumps.
#include <gtest/gtest.h>

#include "CliRunner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace koltra {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kDemo =
    "'" + (fs::path(KOLTRA_SOURCE_DIR) / "resources/demo/Demo.KTX").string() + "'";
// Page P1: a product row "BD 20 klots" of 10 pieces at 0.035 kg, a bar BV of 10 pieces
// Ø 16 with end A (a coupler HA 17 of 0.24 kg each), and "bd 20 KLOTS" of 3 pieces at 0.04 kg.
const std::string kProducts =
    "'" + (fs::path(KOLTRA_FIXTURES_DIR) / "summary_products.ktx").string() + "'";

json Summary(const std::string& arguments) {
  CliRun run = RunCli("summary " + arguments);
  EXPECT_EQ(run.exit_code, 0) << arguments;
  return run.exit_code == 0 ? json::parse(run.out) : json::object();
}

// The page of the dump whose schedule number is `fortNo`.
json DumpedPage(const json& document, const std::string& fortNo) {
  for (const json& page : document["pages"]) {
    if (page["FortNo"] == fortNo) return page;
  }
  return json::object();
}

// As the summaries show kilograms: whole, "0" unless above one half.
std::string Shown(double kg) {
  const float value = static_cast<float>(kg);
  if (!(value > 0.5f)) return "0";
  return std::to_string(static_cast<long long>(std::nearbyint(value)));
}

json GroupOf(const json& summary, const std::string& grade, const std::string& dim) {
  for (const json& group : summary["groups"]) {
    if (group["StlSort"] == grade && group["Dim"] == dim) return group;
  }
  return json::object();
}

TEST(SummaryCliTest, SummaryOfTheDemoHasEveryPartAndItsFiguresFollowTheRows) {
  json summary = Summary(kDemo);
  EXPECT_EQ(summary["pages"], json({"K1", "K2", "K3"}));
  ASSERT_FALSE(summary["groups"].empty());
  for (const json& group : summary["groups"]) {
    for (const char* key : {"StlSort", "Dim", "m", "kg", "cutKg", "bentKg"})
      EXPECT_TRUE(group.contains(key)) << key;
  }
  EXPECT_TRUE(summary["stdProductsKg"].is_string());
  EXPECT_TRUE(summary["totalKg"].is_string());
  EXPECT_TRUE(summary["hooks"]["sameRadius"].is_number_integer());
  EXPECT_TRUE(summary["hooks"]["otherRadius"].is_number_integer());
  EXPECT_TRUE(summary["products"].is_array());

  // Ø 8 bars are three plain bent rows: K1 row 9, K3 rows 1 and 2; the Ø 8 ring of K3
  // is a product, not bar weight.
  CliRun dump = RunCli("dump " + kDemo);
  ASSERT_EQ(dump.exit_code, 0);
  json document = json::parse(dump.out);
  double kg = 0.0;
  for (const json& page : document["pages"]) {
    for (const json& row : page["rows"]) {
      if (row["StlSort"] == "K500C-T" && row["Dim"] == "8" && row["RowKind"] == 3100000)
        kg += std::stod(row["Total"].get<std::string>()) * row["Weight"].get<double>();
    }
  }
  json eight = GroupOf(summary, "K500C-T", "8");
  EXPECT_EQ(eight["kg"], Shown(kg));
  EXPECT_EQ(eight["bentKg"], Shown(kg));
  EXPECT_EQ(eight["m"], "349");  // 60 x 1.100 + 120 x 1.370 + 86 x 1.380 m

  // Each bending-group row totals its six columns; the "TOT" row totals the rows.
  const json& rows = summary["bendingGroups"];
  ASSERT_GT(rows.size(), 1u);
  std::vector<long long> columns(6, 0);
  long long total = 0;
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    long long sum = 0;
    for (std::size_t g = 0; g < 6; ++g) {
      sum += rows[i]["groups"][g].get<long long>();
      columns[g] += rows[i]["groups"][g].get<long long>();
    }
    EXPECT_EQ(rows[i]["total"], sum) << rows[i]["Dim"];
    total += sum;
  }
  EXPECT_EQ(rows.back()["Dim"], "TOT");
  EXPECT_EQ(rows.back()["groups"], json(columns));
  EXPECT_EQ(rows.back()["total"], total);
}

TEST(SummaryCliTest, PagesChoosesByPositionAndADifferenceGroupIsItsMeanBar) {
  json summary = Summary(kDemo + " --pages 2");
  EXPECT_EQ(summary["pages"], json({"K2"}));
  // Ø 12 on K2 is the difference group of rows 1..3: 20 pieces of the mean bar.
  json document = json::parse(RunCli("dump " + kDemo).out);
  json k2 = DumpedPage(document, "K2");
  double first = 0.0;
  double last = 0.0;
  for (const json& row : k2["rows"]) {
    if (row["row"] == 1) first = row["Weight"].get<double>();
    if (row["row"] == 3) last = row["Weight"].get<double>();
  }
  ASSERT_GT(first, 0.0);
  EXPECT_EQ(GroupOf(summary, "K500C-T", "12")["kg"], Shown((first + last) / 2 * 20));

  json twoPages = Summary(kDemo + " --pages 3,1,3");
  EXPECT_EQ(twoPages["pages"], json({"K3", "K1"}));
}

TEST(SummaryCliTest, ProductsMergeByNameAndFittingsCountAsStandardProducts) {
  json summary = Summary(kProducts);
  ASSERT_EQ(summary["products"].size(), 1u);
  const json& product = summary["products"][0];
  EXPECT_EQ(product["Name"], "BD20KLOTS");
  EXPECT_EQ(product["Count"], 13);
  EXPECT_DOUBLE_EQ(product["UnitWeight"].get<double>(), 0.035);
  // 10 x 0.035 + 3 x 0.04 + 10 couplers of 0.24 kg.
  EXPECT_EQ(summary["stdProductsKg"], "3");
}

TEST(SummaryCliTest, FailsOnAMissingFileAndOnPagesOutsideTheDocument) {
  EXPECT_NE(RunCli("summary /nonexistent/none.KTX").exit_code, 0);
  EXPECT_NE(RunCli("summary " + kDemo + " --pages 4").exit_code, 0);
  EXPECT_NE(RunCli("summary " + kDemo + " --pages 0").exit_code, 0);
  EXPECT_NE(RunCli("summary " + kDemo + " --pages one").exit_code, 0);
  EXPECT_NE(RunCli("summary " + kDemo + " --pages").exit_code, 0);
  EXPECT_NE(RunCli("summary").exit_code, 0);
}

}  // namespace
}  // namespace koltra
