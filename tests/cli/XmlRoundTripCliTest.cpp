// koltra-cli converts a KTX document to XML and back as a batch user would: every
// typed value of every row and head comes back, and an XML file converted to XML
// again holds the same document.
#include <gtest/gtest.h>

#include "../ScratchFolder.h"
#include "CliRunner.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "core/Concat.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Three pages of what the XML format's own elements lose: measures in parentheses,
// negative angles, sum notes, a thread fitting beside a sum note, a length in
// capital metres, counts and measures with blanks, head lines of its own (page X1);
// two difference groups with their middle rows and last bars' remarks (X2); a carpet
// with its heading, band, rings and bars (X3).
const fs::path kLosses = fs::path(KOLTRA_FIXTURES_DIR) / "xml_round_trip.ktx";

class XmlRoundTripCliTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }

  void Convert(const fs::path& in, const fs::path& out, const std::string& mode) {
    ASSERT_EQ(
        RunCli("convert " + Quoted(in) + " " + Quoted(out) + " --recompute " + mode).exit_code, 0)
        << in << " -> " << out;
  }
  json Dump(const fs::path& file, const std::string& mode) {
    CliRun run = RunCli("dump " + Quoted(file) + " --recompute " + mode);
    EXPECT_EQ(run.exit_code, 0) << file;
    return json::parse(run.out, nullptr, false);
  }
  // Each page's difference from `expected`, row by row, for a readable failure.
  void ExpectSamePages(const json& expected, const json& actual) {
    ASSERT_EQ(actual["pages"].size(), expected["pages"].size());
    for (std::size_t p = 0; p < expected["pages"].size(); ++p) {
      const json& want = expected["pages"][p];
      const json& got = actual["pages"][p];
      SCOPED_TRACE(want["FortNo"].dump());
      EXPECT_EQ(got["head"], want["head"]);
      ASSERT_EQ(got["rows"].size(), want["rows"].size());
      for (std::size_t r = 0; r < want["rows"].size(); ++r) {
        EXPECT_EQ(got["rows"][r], want["rows"][r]);
      }
    }
  }

  test::ScratchFolder folder_;
  const fs::path dir_ = folder_.Path();
};

TEST_F(XmlRoundTripCliTest, KtxToXmlToKtxKeepsEveryTypedValue) {
  for (const std::string mode : {"none", "open"}) {
    SCOPED_TRACE(mode);
    Convert(kLosses, dir_ / "doc.xml", mode);
    Convert(dir_ / "doc.xml", dir_ / "back.ktx", mode);
    ExpectSamePages(Dump(kLosses, mode), Dump(dir_ / "back.ktx", mode));
  }
}

TEST_F(XmlRoundTripCliTest, XmlToXmlKeepsTheDocument) {
  Convert(kLosses, dir_ / "first.xml", "none");
  Convert(dir_ / "first.xml", dir_ / "second.xml", "none");
  ExpectSamePages(Dump(dir_ / "first.xml", "none"), Dump(dir_ / "second.xml", "none"));
}

}  // namespace
}  // namespace koltra
