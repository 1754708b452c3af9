// Tests of the XML text writer: the bytes of elements, attributes and texts, escaped
// and converted as a reader gets them back, and the layout of nested elements.
#include "document/XmlTextWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace koltra::xml {
namespace {

// One case: the calls made on a fresh writer and the exact bytes they must leave. The name goes to
// SCOPED_TRACE, so a failing expectation says which case it was.
struct WriterCase {
  const char* name;
  std::function<void(XmlTextWriter&)> write;
  const char* expected;
};

// The expected bytes show how Element and FieldElement differ. Element keeps its text as given,
// while FieldElement also converts it from Windows-1252 to UTF-8. An empty FieldElement closes
// itself as "<A />", while one whose bytes are all dropped controls gives "<A></A>".
TEST(XmlTextWriterTest, TextsAreEscapedAndConvertedWhereTheyStand) {
  const std::vector<WriterCase> cases = {
      {"plain text", [](XmlTextWriter& out) { out.Element("A", "12b"); }, "<A>12b</A>\n"},
      {"empty text", [](XmlTextWriter& out) { out.FieldElement("A", ""); }, "<A />\n"},
      {"markup", [](XmlTextWriter& out) { out.Element("A", "<b> & \"c\""); },
       "<A>&lt;b&gt; &amp; \"c\"</A>\n"},
      {"tab and line feed as they are, CR as a reference, controls XML cannot hold left out",
       [](XmlTextWriter& out) { out.Element("A", "a\tb\nc\rd\x01\x0B\x0C\x1F"); },
       "<A>a\tb\nc&#13;d</A>\n"},
      {"a field of nothing but such controls",
       [](XmlTextWriter& out) { out.FieldElement("A", std::string("\x00\x1A", 2)); }, "<A></A>\n"},
      {"a field converted from Windows-1252",
       [](XmlTextWriter& out) {
         // The literal is split so that the escape \xF6 ends there. Joined, the d that follows
         // would be read as one more hex digit of that escape.
         out.FieldElement("A",
                          "R\xF6"
                          "d \x80");
       },
       "<A>R\xC3\xB6"
       "d \xE2\x82\xAC</A>\n"},
      {"a field converted and escaped", [](XmlTextWriter& out) { out.FieldElement("A", "\xE5<"); },
       "<A>\xC3\xA5&lt;</A>\n"},
      {"UTF-8 text as it is", [](XmlTextWriter& out) { out.Element("A", "\xC3\xA5"); },
       "<A>\xC3\xA5</A>\n"},
      {"a number", [](XmlTextWriter& out) { out.IntElement("A", -1200); }, "<A>-1200</A>\n"},
      {"attributes",
       [](XmlTextWriter& out) {
         // Unlike element text, an attribute value turns tab and line feed into character
         // references and the double quote into &quot;. The \x02 and \x1B controls are dropped,
         // and FieldAttribute converts the byte 0xD6 to two UTF-8 bytes.
         out.Open("A");
         out.Attribute("n", -7);
         out.Attribute("q", "\"<\t\n&\x02");
         out.FieldAttribute("f", "\xD6\x1B");
         out.Close();
       },
       "<A n=\"-7\" q=\"&quot;&lt;&#9;&#10;&amp;\" f=\"\xC3\x96\" />\n"},
  };
  for (const WriterCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    // The writer puts its output into `bytes`. Each case gets a string and writer of its own, so
    // no case sees another's output.
    XmlTextWriter out(bytes);
    c.write(out);
    EXPECT_EQ(bytes, c.expected);
  }
}

// Plain and escaped texts, empty elements, attributes and instructions side by side
// take the same layout: a child on a line of its own, two blanks deeper than its parent.
TEST(XmlTextWriterTest, NestedElementsAreIndentedAlike) {
  std::string bytes;
  XmlTextWriter out(bytes);
  // The declaration is written first, on a line of its own, before the root element opens.
  out.Declaration();
  out.Open("Root");
  out.Attribute("Id", 1);
  out.FieldElement("Plain", "7");
  out.Open("Group");
  out.FieldElement("Escaped", "a&b");
  out.Element("Empty", "");
  // Open followed at once by Close, with nothing between, closes the element on itself as "<Inner
  // />".
  out.Open("Inner");
  out.Close();
  out.IntElement("Number", 3);
  out.Close();
  // Open followed by Text keeps the text and both tags on one line. Followed by an Instruction, as
  // below, the element opens a block just as it would for a child element.
  out.Open("Text");
  out.Text("x");
  out.Close();
  out.Open("Closed");
  out.Instruction("note", "a=\"1\"");
  out.Close();
  // With empty data the instruction is written as "<?note?>", with no blank before the closing
  // mark.
  out.Instruction("note", "");
  out.Close();
  EXPECT_EQ(bytes,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<Root Id=\"1\">\n"
            "  <Plain>7</Plain>\n"
            "  <Group>\n"
            "    <Escaped>a&amp;b</Escaped>\n"
            "    <Empty />\n"
            "    <Inner />\n"
            "    <Number>3</Number>\n"
            "  </Group>\n"
            "  <Text>x</Text>\n"
            "  <Closed>\n"
            "    <?note a=\"1\"?>\n"
            "  </Closed>\n"
            "  <?note?>\n"
            "</Root>\n");
}

}  // namespace
}  // namespace koltra::xml
