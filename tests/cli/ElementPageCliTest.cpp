// koltra-cli on an element page: the rows under an element heading hold what the
// element tool wrote, and recomputing the document as if every row had just been
// typed leaves them so, girder codes included.
#include <gtest/gtest.h>

#include "CliRunner.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace koltra {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Page E1: an element heading (125.5 kg), then under it length goods (row 2), a
// double girder code (row 3, 4800 long, 4.8 kg) and a single one (row 4, 3600 long,
// 2.9 kg), each with the values the element tool gave it.
const fs::path kElementPage = fs::path(KOLTRA_FIXTURES_DIR) / "element_page.ktx";

// The dumped rows of the first page by row number, without what a computation
// adds beside the values (its lines and its verdict).
json StoredValues(const std::string& mode) {
  CliRun run = RunCli("dump " + Quoted(kElementPage) + " --recompute " + mode);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const json document = json::parse(run.out);
  json rows = json::object();
  for (json row : document["pages"][0]["rows"]) {
    row.erase("messages");
    row.erase("Calculated");
    rows[std::to_string(row["row"].get<int>())] = row;
  }
  return rows;
}

TEST(ElementPageCliTest, RowsOfAnElementPageKeepTheirValuesWhenComputedAsTyped) {
  const json stored = StoredValues("none");
  const json edited = StoredValues("edit");
  ASSERT_EQ(edited.size(), 4u);
  for (const auto& [row, values] : stored.items()) EXPECT_EQ(edited[row], values) << "row " << row;
  const json& girder = edited["3"];
  EXPECT_EQ(girder["Type"], "SB");
  EXPECT_EQ(girder["Length"], "4800");
  EXPECT_EQ(girder["A"], "4800");
  EXPECT_EQ(girder["X"], "8");
  EXPECT_DOUBLE_EQ(girder["Weight"].get<double>(), 4.8);
  EXPECT_DOUBLE_EQ(edited["4"]["Weight"].get<double>(), 2.9);
}

}  // namespace
}  // namespace koltra
