// The values of the STEP text: strings escaped so that any reader gets the same
// characters back, reals that a STEP parser takes as reals, and GlobalIds that are the
// 22 characters IFC allows, the same for the same key and different for different ones.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "ifc/StepText.h"

namespace koltra {
namespace {

TEST(StepString, EscapesWhatAStepStringCannotHoldAsItIs) {
  struct Case {
    const char* utf8;
    const char* step;
  };
  const Case cases[] = {
      {"", "''"},
      {"K500C-T", "'K500C-T'"},
      {"Bro's", "'Bro''s'"},
      {"a\\b", "'a\\\\b'"},
      // One escape for a run of characters, back to plain text after it.
      {"Bro över ån", "'Bro \\X2\\00F6\\X0\\ver \\X2\\00E5\\X0\\n'"},
      {"Åäö", "'\\X2\\00C500E400F6\\X0\\'"},
      {"Ø12", "'\\X2\\00D8\\X0\\12'"},
      {"20 €", "'20 \\X2\\20AC\\X0\\'"},
      // Control characters are never written raw: a line break would split the entity.
      {"rad 1\nrad 2", "'rad 1\\X2\\000A\\X0\\rad 2'"},
      {"\t", "'\\X2\\0009\\X0\\'"},
      // Beyond the basic plane as 32-bit code points, in a run of its own.
      {"ö\xF0\x9F\x98\x80!", "'\\X2\\00F6\\X0\\\\X4\\0001F600\\X0\\!'"},
      // Bytes that are not UTF-8 are not passed on as they are.
      {"a\xE5z", "'a\\X2\\FFFD\\X0\\z'"},
      {"\xC3", "'\\X2\\FFFD\\X0\\'"},
      {"\xE2\x82", "'\\X2\\FFFDFFFD\\X0\\'"},
      {"\xC0\xAF", "'\\X2\\FFFDFFFD\\X0\\'"},
  };
  for (const Case& c : cases) EXPECT_EQ(StepString(c.utf8), c.step) << c.utf8;
}

TEST(StepReal, AlwaysWritesAReal) {
  struct Case {
    double value;
    const char* step;
  };
  const Case cases[] = {
      {0.0, "0."},
      {-0.0, "0."},
      {12.0, "12."},
      {-3.0, "-3."},
      {0.5, "0.5"},
      {1234.5678, "1234.5678"},
      {1e-05, "1.E-05"},
      {2.5e20, "2.5E+20"},
      {std::numeric_limits<double>::infinity(), "0."},
      {std::numeric_limits<double>::quiet_NaN(), "0."},
  };
  for (const Case& c : cases) EXPECT_EQ(StepReal(c.value), c.step) << c.value;
  // Reals are written exactly: they read back to the same double.
  for (double value : {113.09733552923255, 0.017453292519943295, 2940.0 / 3.0})
    EXPECT_EQ(std::stod(StepReal(value)), value);
}

TEST(IfcGlobalId, IsTheCompressedFormOfTheKeysHash) {
  // 128 bits as 2 + 21 * 6 in IFC's alphabet.
  EXPECT_EQ(CompressGlobalId(0, 0), "0000000000000000000000");
  EXPECT_EQ(CompressGlobalId(~0ULL, ~0ULL), "3$$$$$$$$$$$$$$$$$$$$$");
  EXPECT_EQ(CompressGlobalId(0, 63), "000000000000000000000$");
  EXPECT_EQ(CompressGlobalId(0, 64), "0000000000000000000010");
  EXPECT_EQ(CompressGlobalId(1ULL << 63, 0), "2000000000000000000000");
  // FNV-1a of "abc" over 128 bits is 0xa68d622cec8b5822836dbc7977af7f3b.
  EXPECT_EQ(IfcGlobalId("abc"), CompressGlobalId(0xa68d622cec8b5822ULL, 0x836dbc7977af7f3bULL));
}

TEST(IfcGlobalId, TheSameKeyGivesTheSameIdAndOthersOthers) {
  const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
  std::set<std::string> ids;
  for (int page = 0; page < 50; ++page) {
    for (int row = 1; row <= 20; ++row) {
      for (int step = -1; step < 5; ++step) {
        const std::string key = "P-12|K" + std::to_string(page) + "|" + std::to_string(row) + "|" +
                                std::to_string(step);
        const std::string id = IfcGlobalId(key);
        ASSERT_EQ(id.size(), 22u);
        EXPECT_NE(std::string("0123").find(id[0]), std::string::npos) << id;
        EXPECT_EQ(id.find_first_not_of(alphabet), std::string::npos) << id;
        EXPECT_EQ(IfcGlobalId(key), id);
        ids.insert(id);
      }
    }
  }
  EXPECT_EQ(ids.size(), 50u * 20u * 6u);
}

}  // namespace
}  // namespace koltra
