// Tests of reading one row's exact values, from an instruction as this version writes
// it and from an ExactRow element of an earlier version: where the row number
// stands, which of two values of a name counts, and that only an instruction's
// values are "%"-escaped.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "core/ScheduleRecords.h"
#include "document/XmlExactFields.h"
#include "document/XmlNodes.h"
#include "document/XmlReader.h"

namespace koltra::xml {
namespace {

// The page after the one exact node of `xml` (the only child of <Row>) is read into it.
SchedulePage PageAfterReading(const std::string& xml) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(("<Row>" + xml + "</Row>").c_str(), kDocumentParseOptions));
  SchedulePage page = ClearedPage();
  ReadExactRow(document.first_child().first_child(), page);
  return page;
}

TEST(XmlExactRowReadingTest, RowNumberRepeatedNamesAndEscapes) {
  struct Case {
    const char* xml;
    int row;  // the row that takes the values; 0 when none does
    std::string b;
    std::string remarks;
  };
  const std::vector<Case> cases = {
      {R"x(<?koltra-exact RowId="3" B="(893)"?>)x", 3, "(893)", ""},
      // The row number may follow the values it belongs to.
      {R"x(<?koltra-exact B="(893)" RowId="3"?>)x", 3, "(893)", ""},
      // The last value of a name counts, the row number's too.
      {R"x(<?koltra-exact RowId="3" B="1" B="2"?>)x", 3, "2", ""},
      {R"x(<?koltra-exact RowId="2" B="1" RowId="4"?>)x", 4, "1", ""},
      // An instruction's values are UTF-8 with "%" escapes, stored as Windows-1252.
      {R"x(<?koltra-exact RowId="3" B="%2230%22" Remarks="V%C3%A4gg 100%"?>)x", 3, "\"30\"",
       "V\xE4gg 100%"},
      // An element's attributes are values as they stand: a "%" there is a "%".
      {R"x(<ExactRow RowId="3" B="%41" Remarks="Vägg"/>)x", 3, "%41", "V\xE4gg"},
      // An element names its row in its first RowId attribute.
      {R"x(<ExactRow RowId="3" B="7" RowId="5"/>)x", 3, "7", ""},
      {R"x(<?koltra-exact RowId="21" B="1"?>)x", 0, "", ""},
      {R"x(<?koltra-exact B="1"?>)x", 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    const SchedulePage page = PageAfterReading(c.xml);
    for (int row = 1; row <= kRowsPerPage; ++row) {
      SCOPED_TRACE(row);
      const bool taken = row == c.row;
      EXPECT_EQ(page.Row(row).B.view(), taken ? c.b : "");
      EXPECT_EQ(page.Row(row).Remarks.view(), taken ? c.remarks : "");
    }
  }
}

}  // namespace
}  // namespace koltra::xml
