// koltra-cli edit: cells typed one after the other as in the grid, the document then
// dumped or written; the result is the working-page editor's.
#include <gtest/gtest.h>

#include "../ScratchFolder.h"
#include "CliRunner.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/Concat.h"
#include "core/Encoding.h"
#include "document/ColumnDefaults.h"
#include "document/PageEditor.h"
#include "document/PageHandler.h"
#include "document/UndoHandler.h"
#include "girders/GirderRules.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kDemo = fs::path(KOLTRA_SOURCE_DIR) / "resources/demo/Demo.KTX";

// A bent bar typed into the empty row 12 of the demo's first page, cell by cell.
const std::vector<std::pair<int, std::string>> kTypedRow = {
    {1, "B"}, {2, "12"}, {3, "1"}, {6, "10"}, {7, "12"}, {10, "1000"}, {11, "500"}, {24, "by"}};

std::string CellArguments(int row) {
  std::string arguments;
  for (const auto& [col, text] : kTypedRow) {
    arguments += " --cell 1," + std::to_string(row) + "," + std::to_string(col) + "=" + text;
  }
  return arguments;
}

json DumpedRow(const json& document, int page, int index) {
  for (const json& row : document["pages"][page]["rows"]) {
    if (row["row"] == index) return row;
  }
  return json::object();
}

// The same cells typed through the editor object, as koltra-cli sets it up.
ScheduleRow TypedThroughTheEditor(int row) {
  PageHandler pages;
  pages.MinimumLengthCheck = true;
  InstallGirderRules(pages);
  EXPECT_TRUE(pages.LoadFromFile(kDemo.string()));
  pages.RecalcAllPages(false);
  UndoHandler undo;
  ColumnDefaults defaults;
  PageEditor editor(pages, undo, defaults);
  EXPECT_TRUE(editor.ShowPage(1));
  for (const auto& [col, text] : kTypedRow) EXPECT_TRUE(editor.TypeCell(row, col, text));
  return editor.Page.Row(row);
}

class EditCliTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }
  test::ScratchFolder folder_;
  const fs::path dir_ = folder_.Path();
};

TEST_F(EditCliTest, TypedRowIsComputedAsByTheEditor) {
  CliRun run = RunCli("edit " + Quoted(kDemo) + CellArguments(12));
  ASSERT_EQ(run.exit_code, 0);
  const json row = DumpedRow(json::parse(run.out), 0, 12);
  ASSERT_FALSE(row.empty());
  EXPECT_EQ(row["StlSort"], "K500C-T");  // the shortcut "1"
  EXPECT_EQ(row["RadiusControl"], "Bygel");
  EXPECT_EQ(row["RowKind"], 3100000);
  EXPECT_TRUE(row["Calculated"].get<bool>());

  const ScheduleRow expected = TypedThroughTheEditor(12);
  for (int no = 1; no <= kRowFieldCount; ++no) {
    EXPECT_EQ(row[std::string(RowFieldName(no))], Cp1252ToUtf8(RowFieldText(expected, no)))
        << RowFieldName(no);
  }
  EXPECT_DOUBLE_EQ(row["Weight"].get<double>(), expected.Weight);
  EXPECT_GT(expected.Weight, 0.5);
  EXPECT_EQ(row["LoadWidth"], expected.LoadWidth);
}

// A girder code typed on an empty row gives the default girder, not one read from the
// row's still empty fields.
TEST_F(EditCliTest, GirderCodeOnAnEmptyRowGivesTheDefaultGirder) {
  struct Case {
    const char* code;
    double weight;
  };
  for (const Case& c : {Case{"SB", 10.2096}, Case{"SBE", 6.0923}}) {
    CliRun run = RunCli("edit " + Quoted(kDemo) + " --cell 1,12,1=" + c.code);
    ASSERT_EQ(run.exit_code, 0) << c.code;
    const json row = DumpedRow(json::parse(run.out), 0, 12);
    EXPECT_EQ(row["Type"], c.code);
    EXPECT_EQ(row["A"], "5000") << c.code;
    EXPECT_EQ(row["B"], "150") << c.code;
    EXPECT_EQ(row["Length"], "5000") << c.code;
    EXPECT_EQ(row["RowKind"], 7000000) << c.code;
    EXPECT_TRUE(row["Calculated"].get<bool>()) << c.code;
    EXPECT_NEAR(row["Weight"].get<double>(), c.weight, 1e-4) << c.code;
  }
}

TEST_F(EditCliTest, WritesTheEditedDocument) {
  const fs::path out = dir_ / "edited.KTX";
  ASSERT_EQ(
      RunCli("edit " + Quoted(kDemo) + " --cell '2,4,25=Vägg V9' -o " + Quoted(out)).exit_code, 0);
  CliRun run = RunCli("dump " + Quoted(out) + " --recompute none");
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(DumpedRow(json::parse(run.out), 1, 4)["Remarks"], "Vägg V9");
}

TEST_F(EditCliTest, RefusesClosedCellsAndBadCells) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"--cell 1,3,8=2000", 1},           // the cut length of a bent bar is computed
      {"--cell 4,1,1=B", 1},              // the demo has three pages
      {"--cell 1,21,1=B", 2},             // rows end at 20
      {"--cell 1,1,27=x", 2},             // columns end at 26
      {"--cell 1,1=B", 2},                // no column
      {"--cell 1,a,1=B", 2},    {"", 2},  // nothing to type
  };
  for (const auto& [cells, exitCode] : cases) {
    EXPECT_EQ(RunCli("edit " + Quoted(kDemo) + " " + cells).exit_code, exitCode) << cells;
  }
}

}  // namespace
}  // namespace koltra
