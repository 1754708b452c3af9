// A file that does not parse is explained in Swedish first, the parser's words after.
#include <gtest/gtest.h>

#include <string>

#include "document/XmlParseProblem.h"

namespace koltra::xml {
namespace {

TEST(XmlParseProblemTest, SaysTheProblemInSwedishWithTheParsersWordsAndPlaceAfter) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"<a><b></a>",
       "start- och sluttaggar stämmer inte överens (Start-end tags mismatch, tecken "},
      {"", "filen saknar rotelement (No document element found, tecken 0)"},
      {"<a x=></a>", "felaktigt attribut (Error parsing element attribute, tecken 5)"},
  };
  for (const Case& c : cases) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_string(c.text);
    ASSERT_FALSE(result) << c.text;
    EXPECT_EQ(ParseProblemText(result).rfind(c.expected, 0), 0u)
        << c.text << " gave " << ParseProblemText(result);
  }
}

}  // namespace
}  // namespace koltra::xml
