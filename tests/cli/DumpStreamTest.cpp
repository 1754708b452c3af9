// The dump is written page by page; its text must stay exactly what the whole tree
// printed, for every kind of document and for texts that need escaping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../GeneratedDocument.h"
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

// The reference text: builds the whole document as one json value, adds the meshPages and ownTypes
// keys, and prints it with PrintJson.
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

// Writes the same inputs straight to the stream with WriteDocumentJson. The tests require its
// bytes to equal TreeText's.
std::string StreamText(const PageHandler& pages,
                       const std::vector<PageHandler::PageMessages>* messages, const json& mesh,
                       const json& own) {
  std::ostringstream out;
  cli::WriteDocumentJson(out, pages, messages, mesh, own);
  return out.str();
}

// Empty when the texts are the same, else where they first part, with the text of each
// from there (a whole dump is too long to be shown).
std::string FirstDifference(const std::string& stream, const std::string& tree) {
  // Equal texts give "", so EXPECT_EQ against "" prints the short report only when they differ.
  if (stream == tree) return "";
  // The four-iterator mismatch stops at the shorter text. When one text is a prefix of the other,
  // at is the shorter length.
  const std::size_t at = static_cast<std::size_t>(
      std::mismatch(stream.begin(), stream.end(), tree.begin(), tree.end()).first - stream.begin());
  // The window starts 80 bytes before the difference, or at 0 near the start, and shows up to 160
  // bytes. substr cuts it short at the end of each text.
  const std::size_t from = at < 80 ? 0 : at - 80;
  return "byte " + std::to_string(at) + "\nstream: " + stream.substr(from, 160) +
         "\ntree:   " + tree.substr(from, 160);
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
    // Loading also fills the own types and mesh pages, which both writers get as json.
    ASSERT_TRUE(pages.LoadFromFile(file.string(), &ownTypes, &meshPages));
    const json mesh = cli::MeshPagesToJson(meshPages);
    const json own = cli::OwnTypesToJson(ownTypes);
    // With null messages the dump carries no computation lines.
    EXPECT_EQ(StreamText(pages, nullptr, mesh, own), TreeText(pages, nullptr, mesh, own));
    // Recomputed, every row carries its engine lines.
    std::vector<PageHandler::PageMessages> messages;
    // The own types read from the file are attached before every page is recomputed.
    pages.OwnTypes = &ownTypes;
    pages.RecalcAllPages(false, &messages);
    EXPECT_EQ(StreamText(pages, &messages, mesh, own), TreeText(pages, &messages, mesh, own));
  }
}

// Seeded documents of every kind of row, as read and as recomputed with the rows' lines.
TEST(DumpStreamTest, SameTextAsTheTreeForGeneratedDocuments) {
  for (const std::uint32_t seed : {1u, 7u, 33u}) {
    SCOPED_TRACE(seed);
    test::DocumentGenerator generator(seed);
    PageHandler pages;
    for (int number = 1; number <= 30; ++number) {
      ASSERT_TRUE(pages.AddPage(generator.Page(number), false, false));
    }
    // Thirty generated pages give a long dump, so only the region around the first difference is
    // shown.
    EXPECT_EQ(FirstDifference(StreamText(pages, nullptr, json::array(), json::array()),
                              TreeText(pages, nullptr, json::array(), json::array())),
              "");
    std::vector<PageHandler::PageMessages> messages;
    pages.RecalcAllPages(false, &messages);
    EXPECT_EQ(FirstDifference(StreamText(pages, &messages, json::array(), json::array()),
                              TreeText(pages, &messages, json::array(), json::array())),
              "");
  }
}

// One row for each weight and each text that takes another way into the text.
TEST(DumpStreamTest, EveryKindOfNumberAndTextAsTheTreeDoes) {
  // Signed zero, a subnormal, a huge value, NaN and both infinities. Both writers must print each
  // of them the same way.
  const double weights[] = {0.0,
                            -0.0,
                            12.0,
                            0.1,
                            4.2624,
                            -3.5,
                            1e300,
                            5e-324,
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
  // Empty text, control bytes, quote and backslash, and bytes above 127. Each must be converted
  // and escaped alike by both writers.
  const char* texts[] = {
      "",     "plain",   "\xE5\xE4\xF6", "\x81\x8D\x8F", "\x80\x9F\xFF", "\xE5\"\x01\\",
      "\x7F", "a\x1F\tb"};
  PageHandler pages;
  SchedulePage page;
  page.FortNo = "N";
  int row = 0;
  for (const double weight : weights) page.Row(++row).Weight = weight;
  // The texts start again from row 1, so rows 1 to 8 carry both a weight and a text.
  row = 0;
  for (const char* text : texts) {
    ++row;
    page.Row(row).Remarks = text;
    page.Row(row).RadiusControl = text;
  }
  ASSERT_TRUE(pages.AddPage(page, false, false));
  EXPECT_EQ(StreamText(pages, nullptr, json::array(), json::array()),
            TreeText(pages, nullptr, json::array(), json::array()));
}

TEST(DumpStreamTest, EscapesAndOddValuesAsTheTreeDoes) {
  PageHandler pages;
  SchedulePage page;
  // A page number with a quote and a backslash, which both writers must escape.
  page.FortNo = "A\"1\\";
  page.ObjectRow1 = "Tab\there, bell\x07, \xE5\xE4\xF6 \x80";
  page.Row(1).Type = "B";
  page.Row(1).Remarks = "line\nbreak\r\x1F";
  page.Row(1).Weight = 1e-7;
  // Above 2^53, so the stored double is not this exact integer. A negative RowKind and an
  // uncalculated row are also in the dump.
  page.Row(3).Weight = 123456789012345678.0;
  page.Row(3).RowKind = -5;
  page.Row(3).Calculated = false;
  ASSERT_TRUE(pages.AddPage(page, false, false));
  SchedulePage empty;
  empty.FortNo = "B";
  ASSERT_TRUE(pages.AddPage(empty, false, false));
  // One messages entry per page. Only row 0 of the first page gets two lines, one with a stray
  // 0xFF byte.
  std::vector<PageHandler::PageMessages> messages(2);
  messages[0][0] = {"Ogiltig byte \xFF h\xC3\xA4r", "andra raden"};
  const json mesh = json::array({{{"name", "N1"}, {"groups", json::array({1, 2})}}});
  EXPECT_EQ(StreamText(pages, &messages, mesh, json::array()),
            TreeText(pages, &messages, mesh, json::array()));

  // A document with no pages must also match.
  PageHandler none;
  EXPECT_EQ(StreamText(none, nullptr, json::array(), json::array()),
            TreeText(none, nullptr, json::array(), json::array()));
}

}  // namespace
}  // namespace koltra
