// Tests of the named values of a processing instruction: any text comes back as it
// was, and what is written is text an instruction can hold.
#include "document/XmlInstructionValues.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace koltra::xml {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Collects every name and value that ForEachInstructionValue reports, in the order reported,
// copying each view into a string so a whole text's reading can be compared at once.
Pairs Read(std::string_view text) {
  Pairs pairs;
  ForEachInstructionValue(text, [&pairs](std::string_view name, std::string_view value) {
    pairs.emplace_back(name, value);
  });
  return pairs;
}

TEST(XmlInstructionValuesTest, ValuesComeBackAndStayWithinWhatAnInstructionHolds) {
  struct Case {
    const char* name;
    std::string value;
    const char* written;
  };
  // A character is escaped as percent and two hex digits only where the text needs it: in "?>\"%"
  // the '?' stays, while '>' becomes %3E, the quote %22 and the percent sign %25, so "%41" is
  // written as "%2541".
  const std::vector<Case> cases = {
      {"plain", "(2310)", "A=\"(2310)\""},
      {"empty", "", "A=\"\""},
      {"markup but the end of the instruction as it stands", "<&'b", "A=\"<&'b\""},
      {"the end of the instruction, a quote and a percent sign", "?>\"%", "A=\"?%3E%22%25\""},
      {"blanks inside and around", " a b ", "A=\" a b \""},
      {"tab, line breaks and controls XML cannot hold", "\t\n\r\x01\x1F\x7F",
       "A=\"%09%0A%0D%01%1F%7F\""},
      {"a zero byte", std::string("x\0y", 3), "A=\"x%00y\""},
      {"UTF-8 as it is", "V\xC3\xA4gg \xE2\x82\xAC", "A=\"V\xC3\xA4gg \xE2\x82\xAC\""},
      {"something that looks like an escape", "%41", "A=\"%2541\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstructionValues values;
    values.Add("A", c.value);
    EXPECT_EQ(values.Text(), c.written);
    // Each case must read back as exactly the one pair that was added, so writing and reading stay
    // inverse.
    EXPECT_EQ(Read(values.Text()), (Pairs{{"A", c.value}}));
  }
}

TEST(XmlInstructionValuesTest, SeveralValuesNumbersAndFields) {
  InstructionValues values;
  values.Add("RowId", 12);
  // The Latin-1 byte E4 is written as its UTF-8 pair C3 A4 and comes back as UTF-8, not as the
  // byte given.
  values.AddField("Litt", "V\xE4gg\x01");
  values.Add("RowKind", -5);
  EXPECT_EQ(values.Text(), "RowId=\"12\" Litt=\"V\xC3\xA4gg%01\" RowKind=\"-5\"");
  EXPECT_EQ(Read(values.Text()),
            (Pairs{{"RowId", "12"}, {"Litt", "V\xC3\xA4gg\x01"}, {"RowKind", "-5"}}));
}

// A text written by hand or cut short reads as far as it is readable.
TEST(XmlInstructionValuesTest, TextsNotWrittenByUs) {
  struct Case {
    const char* text;
    Pairs read;
  };
  // Escapes that are incomplete or not hex stay as written, and lowercase hex decodes. A value cut
  // short drops only its own pair. An unquoted value, an empty name or a blank before '=' stops
  // the reading, so no pair is kept, not even the good ones after it.
  const std::vector<Case> cases = {
      {"", {}},
      {"  A=\"1\"\n\tB=\"2\"  ", {{"A", "1"}, {"B", "2"}}},
      {"A=\"%4\" B=\"%zz%\" C=\"%e5\"", {{"A", "%4"}, {"B", "%zz%"}, {"C", "\xE5"}}},
      {"A=\"1\" B=\"cut short", {{"A", "1"}}},
      {"A=1 B=\"2\"", {}},
      {"=\"1\"", {}},
      {"A =\"1\"", {}},
      {"A=\"1\"B=\"2\"", {{"A", "1"}, {"B", "2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Read(c.text), c.read);
  }
}

}  // namespace
}  // namespace koltra::xml
