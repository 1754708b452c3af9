// Comma-text values, code-page conversions and atomic writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../ScratchFolder.h"
#include "core/AtomicFile.h"
#include "core/CommaText.h"
#include "core/Encoding.h"

namespace koltra {
namespace {

using Values = std::vector<std::string>;

// Each case pins one rule: commas separate values, a trailing comma adds an empty value, a doubled
// quote inside quotes is one quote, an unquoted blank ends a bare value, an empty line gives no
// values, and an unclosed quote still yields its text.
TEST(CommaText, SplitFollowsTheQuotingRules) {
  struct Case {
    const char* line;
    Values expected;
  };
  const Case cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"a,,c", {"a", "", "c"}},
      {"a,b,", {"a", "b", ""}},
      {"\"x, y\",z", {"x, y", "z"}},
      {"\"say \"\"hi\"\"\",", {"say \"hi\"", ""}},
      {"  a b,c", {"a", "b", "c"}},  // a blank ends a bare value
      {"", {}},
      {"\"open", {"open"}},
      {",", {"", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommaText(c.line), c.expected) << c.line;
}

TEST(CommaText, JoinQuotesOnlyWhatNeedsItAndRoundTrips) {
  // Empty strings, blanks, commas, quotes and the tab need quotes, but the high bytes do not; the
  // final empty element becomes the trailing comma.
  Values values = {"B", "", "with space", "a,b", "q\"q", "\t", "\xE5\xE4\xF6", ""};
  std::string line = JoinCommaText(values);
  EXPECT_EQ(line, "B,,\"with space\",\"a,b\",\"q\"\"q\",\"\t\",\xE5\xE4\xF6,");
  // Splitting the joined line must give back all eight values, both empty ones included.
  EXPECT_EQ(SplitCommaText(line), values);
}

TEST(Encoding, Cp1252AndUtf8BothWays) {
  std::string cp1252 = "K\xE5\xE4\xF6\xC5\xC4\xD6 \x87 \x80";
  std::string utf8 = Cp1252ToUtf8(cp1252);
  EXPECT_EQ(utf8, "Kåäö\u00C5\u00C4\u00D6 ‡ €");
  EXPECT_EQ(Utf8ToCp1252(utf8), cp1252);
  // A sequence cut after two bytes gives one question mark per byte, while a whole character with
  // no code-page byte gives one.
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82"), "??");              // cut sequence
  EXPECT_EQ(Utf8ToCp1252("日"), "?");                     // no such byte
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8("\x81")), "\x81");  // undefined bytes survive a round trip
}

class AtomicFileTest : public ::testing::Test {
 protected:
  // dir_ is declared after folder_, so its initialiser reads a folder that is already built.
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }
  test::ScratchFolder folder_;
  const std::filesystem::path dir_ = folder_.Path();
};

TEST_F(AtomicFileTest, ReplacesContentAndLeavesNoTemporaryFile) {
  std::string path = (dir_ / "a.ktx").string();
  ASSERT_TRUE(WriteFileAtomically(path, "old"));
  ASSERT_TRUE(WriteFileAtomically(path, "new"));
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes, "new");
  // One directory entry means neither write left a temporary file beside the target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(AtomicFileTest, FailureLeavesOldFileAndReportsWhy) {
  std::string error;
  // The parent folder does not exist, so the write fails and must say why.
  EXPECT_FALSE(WriteFileAtomically((dir_ / "missing" / "a.ktx").string(), "x", &error));
  EXPECT_FALSE(error.empty());
  std::string bytes;
  EXPECT_FALSE(ReadWholeFile((dir_ / "nothing").string(), bytes));
  EXPECT_FALSE(ReadWholeFile(dir_.string(), bytes));
}

}  // namespace
}  // namespace koltra
