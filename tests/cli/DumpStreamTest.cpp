// The dump is written page by page; its text must stay exactly what the whole tree
// printed, for every kind of document and for texts that need escaping.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "DocumentJson.h"
#include "DocumentJsonStream.h"
#include "JsonOutput.h"
#include "MeshJson.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "shapes/OwnTypeList.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string TreeText(const PageHandler& pages,
                     const std::vector<PageHandler::PageMessages>* messages, const json& mesh,
                     const json& own) {
  json tree = cli::DocumentToJson(pages, messages);
  tree["meshPages"] = mesh;
  tree["ownTypes"] = own;
  std::ostringstream out;
  cli::PrintJson(out, tree);
  return out.str();
}

std::string StreamText(const PageHandler& pages,
                       const std::vector<PageHandler::PageMessages>* messages, const json& mesh,
                       const json& own) {
  std::ostringstream out;
  cli::WriteDocumentJson(out, pages, messages, mesh, own);
  return out.str();
}

TEST(DumpStreamTest, SameTextAsTheTreeForEveryDocument) {
  const fs::path source = KOLTRA_SOURCE_DIR;
  const std::vector<fs::path> files = {source / "resources/demo/Demo.KTX",
                                       source / "resources/demo/Demo.XML",
                                       source / "tests/cli/fixtures/recompute.ktx",
                                       source / "tests/cli/fixtures/summary_products.ktx",
                                       source / "tests/document/fixtures/quoted_items.ktx"};
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    PageHandler pages;
    OwnTypeList ownTypes;
    MeshPageHandler meshPages;
    ASSERT_TRUE(pages.LoadFromFile(file.string(), &ownTypes, &meshPages));
    const json mesh = cli::MeshPagesToJson(meshPages);
    const json own = cli::OwnTypesToJson(ownTypes);
    EXPECT_EQ(StreamText(pages, nullptr, mesh, own), TreeText(pages, nullptr, mesh, own));
    // Recomputed, every row carries its engine lines.
    std::vector<PageHandler::PageMessages> messages;
    pages.OwnTypes = &ownTypes;
    pages.RecalcAllPages(false, &messages);
    EXPECT_EQ(StreamText(pages, &messages, mesh, own), TreeText(pages, &messages, mesh, own));
  }
}

TEST(DumpStreamTest, EscapesAndOddValuesAsTheTreeDoes) {
  PageHandler pages;
  SchedulePage page;
  page.FortNo = "A\"1\\";
  page.ObjectRow1 = "Tab\there, bell\x07, \xE5\xE4\xF6 \x80";
  page.Row(1).Type = "B";
  page.Row(1).Remarks = "line\nbreak\r\x1F";
  page.Row(1).Weight = 1e-7;
  page.Row(3).Weight = 123456789012345678.0;
  page.Row(3).RowKind = -5;
  page.Row(3).Calculated = false;
  ASSERT_TRUE(pages.AddPage(page, false, false));
  SchedulePage empty;
  empty.FortNo = "B";
  ASSERT_TRUE(pages.AddPage(empty, false, false));
  std::vector<PageHandler::PageMessages> messages(2);
  messages[0][0] = {"Ogiltig byte \xFF h\xC3\xA4r", "andra raden"};
  const json mesh = json::array({{{"name", "N1"}, {"groups", json::array({1, 2})}}});
  EXPECT_EQ(StreamText(pages, &messages, mesh, json::array()),
            TreeText(pages, &messages, mesh, json::array()));

  PageHandler none;
  EXPECT_EQ(StreamText(none, nullptr, json::array(), json::array()),
            TreeText(none, nullptr, json::array(), json::array()));
}

}  // namespace
}  // namespace koltra
