// Tests of what the XML exchange file keeps beyond the format's own elements: every
// typed value of every row and head comes back through KTX -> XML -> KTX, a file read
// and saved again keeps its document, and the quick test that lets a plain page skip
// reading back never skips a loss.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../GeneratedDocument.h"
#include "../ScratchFolder.h"
#include "RowFixtures.h"
#include "core/AtomicFile.h"
#include "core/Concat.h"
#include "core/FreeTextFields.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "core/TextPadding.h"
#include "core/UserMessages.h"
#include "document/PageHandler.h"
#include "document/RowClassifier.h"
#include "document/XmlNodes.h"
#include "document/XmlReadBack.h"
#include "document/XmlReader.h"
#include "document/XmlTextWriter.h"
#include "document/XmlWriter.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;
using test::Fields;
using test::RowOf;
using Lines = std::vector<std::string>;

// The format reads one group of pieces (a blank or unreadable count of groups is
// one) as a total of pieces and empties both counts: that is its rule, not a loss.
bool SingleGroupEmptied(const ScheduleRow& before, const ScheduleRow& after) {
  // True only when both counts came back empty while the typed groups read as one and the typed
  // pieces as more than zero. For example, groups "" and pieces "5" give ReadInt("", 1) = 1 and
  // ReadInt("5", 0) = 5, so emptied counts pass. Groups "2" reads as 2, so emptied counts are
  // still reported. Trim lets " 1 " count as one.
  return after.NoGrps.empty() && after.NoStpGrp.empty() &&
         xml::ReadInt(Trim(before.NoGrps), 1) == 1 && xml::ReadInt(Trim(before.NoStpGrp), 0) > 0;
}

// Every typed value of `before` that `after` does not hold, one line each. The
// schedule number comes back as the page's label.
Lines Differences(const SchedulePage& before, const SchedulePage& after) {
  // One line per mismatch, so an empty vector means the pages agree and EXPECT_EQ against Lines{}
  // prints every difference at once.
  Lines lines;
  const std::string page = before.FortNo.str();
  // Each line starts with the FortNo of `before`, so differences from several pages in one run can
  // be told apart.
  auto differ = [&](const std::string& where, std::string_view was, std::string_view is) {
    if (was != is)
      lines.push_back(page + " " + where + ": \"" + std::string(was) + "\" became \"" +
                      std::string(is) + "\"");
  };
  // Head fields are walked by index through kHeadFieldCount, so a head field added to that table
  // is compared without changing this loop.
  for (int index = 0; index < kHeadFieldCount; ++index) {
    std::string_view was = HeadFieldText(before, index);
    // The label is computed for every index but used only at index 17. There the expected text is
    // the label form of the typed value, so a number "12" is expected back as "_12".
    std::string label = xml::PageLabel(was);
    differ(std::string(HeadFieldName(index)), index == 17 ? std::string_view(label) : was,
           HeadFieldText(after, index));
  }
  // Rows are numbered from 1, and every row up to kRowsPerPage is compared, including empty ones.
  for (int r = 1; r <= kRowsPerPage; ++r) {
    const ScheduleRow& a = before.Row(r);
    const ScheduleRow& b = after.Row(r);
    const std::string row = "row " + std::to_string(r) + " ";
    for (int no = 1; no <= kRowFieldCount; ++no) {
      // Only the two count fields may be excused, and only when SingleGroupEmptied holds. Every
      // other field, and a count emptied from several groups, is still compared.
      const bool counts = no == kFieldNoGrps || no == kFieldNoStpGrp;
      if (!counts || !SingleGroupEmptied(a, b))
        differ(row + std::string(RowFieldName(no)), RowFieldText(a, no), RowFieldText(b, no));
    }
    // Weights are compared as the text xml::FormatReal gives, so two doubles that format alike
    // count as equal.
    differ(row + "Weight", xml::FormatReal(a.Weight), xml::FormatReal(b.Weight));
    // Integer values are compared as their decimal text, so the message shows both numbers.
    differ(row + "RowKind", std::to_string(a.RowKind), std::to_string(b.RowKind));
    differ(row + "LoadWidth", std::to_string(a.LoadWidth), std::to_string(b.LoadWidth));
    differ(row + "LoadLength", std::to_string(a.LoadLength), std::to_string(b.LoadLength));
  }
  return lines;
}

// Takes the page by value and classifies the copy. This gives expected pages the row kinds that
// loading assigns, and leaves the caller's page as built.
SchedulePage Classified(SchedulePage page) {
  RowClassifier().ClassifyPage(page);
  return page;
}

// Every built page starts with a number and two head lines, so no case has an empty head.
SchedulePage NewPage(std::string_view fortNo) {
  SchedulePage page;
  page.FortNo = fortNo;
  page.ObjectRow1 = "KV. STENHUGGAREN 4";
  page.ProjectNo = "24117";
  return page;
}

// A plain bar of 4 groups of 5 pieces, 20 in all. `more` is applied after these fields, so
// {kFieldType, "U"} replaces "B", and an empty text clears a field.
ScheduleRow Bar(const Fields& more) {
  ScheduleRow row = RowOf({{kFieldType, "B"},
                           {kFieldLitt, "7"},
                           {kFieldStlSort, "K500C-T"},
                           {kFieldNoGrps, "4"},
                           {kFieldNoStpGrp, "5"},
                           {kFieldTotal, "20"},
                           {kFieldDim, "12"},
                           {kFieldLength, "2140"},
                           {kFieldA, "1500"},
                           {kFieldB, "700"},
                           {kFieldR, "100"},
                           {kFieldRemarks, "Bottenplatta"}});
  // Fields is only (number, text) pairs, so the typed weight and load sizes below can't be
  // overridden through `more`. Callers set them on the returned row instead.
  for (const auto& [no, text] : more) SetRowField(row, no, text);
  row.Weight = 1.90032;
  row.LoadLength = 1655;
  row.LoadWidth = 604;
  return row;
}

// Reads and writes files in the scratch folder, and every handler reports into the one `messages`
// collector. `written` caches the parse of "first.xml" for the element checks.
class XmlExactFieldsTest : public test::ScratchFolderTest {
 public:
  // The handler is returned even when loading fails. The failure is recorded without stopping the
  // test, so later checks report what was read.
  std::unique_ptr<PageHandler> Load(const std::string& name) {
    auto pages = std::make_unique<PageHandler>(messages);
    EXPECT_TRUE(pages->LoadFromFile(PathOf(name))) << name;
    return pages;
  }
  // The only difference between the KTX and XML saves in these tests is the name's extension.
  void Save(PageHandler& pages, const std::string& name) {
    EXPECT_TRUE(pages.SaveToFile(PathOf(name))) << name;
  }

  // The pages saved as KTX, then taken to XML ("first.xml") and back to KTX; a
  // second XML is saved from what the first gave. Every typed value of the document
  // as KTX had it must come back, and the second XML must give the same document.
  void ExpectEverythingComesBack(const std::vector<SchedulePage>& pages) {
    // The built pages go through a KTX save and load first, so the reference is the document as
    // KTX gives it, not the pages as built.
    PageHandler typed(messages);
    for (const SchedulePage& page : pages) ASSERT_TRUE(typed.AddPage(page, true, false));
    Save(typed, "typed.ktx");
    auto original = Load("typed.ktx");
    // "first.xml" is what the element checks of each case later parse through WrittenRow.
    Save(*original, "first.xml");
    auto viaXml = Load("first.xml");
    Save(*viaXml, "back.ktx");
    auto back = Load("back.ktx");
    // The second XML is saved from the handler read from the first XML, so XML read and written
    // again must be stable on its own.
    Save(*viaXml, "second.xml");
    auto again = Load("second.xml");
    // Anything streamed after EXPECT_TRUE is evaluated only on failure, so front() is called only
    // when the list is not empty.
    EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();

    // Asserted, so the loop below never asks for a page one handler lacks.
    ASSERT_EQ(back->PageCount(), original->PageCount());
    ASSERT_EQ(again->PageCount(), original->PageCount());
    for (int p = 1; p <= original->PageCount(); ++p) {
      // The KTX page is classified so its row kinds can be compared with the XML loads, which
      // classify the rows they read.
      const SchedulePage before = Classified(original->PageAt(p));
      // Pages are found by label because the XML handlers hold the number in its label form.
      const std::string label = xml::PageLabel(before.FortNo);
      SchedulePage after, fromXml, fromSecondXml;
      ASSERT_TRUE(back->FindPageByFortNo(label, after)) << label;
      ASSERT_TRUE(viaXml->FindPageByFortNo(label, fromXml)) << label;
      ASSERT_TRUE(again->FindPageByFortNo(label, fromSecondXml)) << label;
      // The first check covers KTX to XML and back to KTX. The second requires a second XML save
      // to change nothing the first XML gave.
      EXPECT_EQ(Differences(before, after), Lines{});
      EXPECT_EQ(Differences(fromXml, fromSecondXml), Lines{});
    }
  }
  // The B2aPageRow of row `rowId` in "first.xml".
  pugi::xml_node WrittenRow(int rowId) {
    // Parsed once per case. The test loop resets `written` after each case, so the next case reads
    // its own "first.xml".
    if (!written.document_element()) {
      EXPECT_TRUE(written.load_file(PathOf("first.xml").c_str()));
    }
    // Yields an empty node when no row carries that RowId. The element checks rely on that to test
    // that a row was not written.
    return written.document_element().child("B2aPage").find_child_by_attribute(
        "B2aPageRow", "RowId", std::to_string(rowId).c_str());
  }

  CollectedMessages messages;
  pugi::xml_document written;
};

// --- rows and heads that the format's elements lose ---

struct PageCase {
  // Shown through SCOPED_TRACE, so a failing case names itself.
  const char* name;
  // Fills the fresh page. When `elements` is null, only the round trip is checked.
  std::function<void(SchedulePage&)> fill;
  // What the format's own elements still say, as they said before.
  std::function<void(XmlExactFieldsTest&)> elements;
};

// Each case must survive the full KTX and XML round trip. Where given, it also checks what the
// plain elements of "first.xml" say.
TEST_F(XmlExactFieldsTest, EveryTypedValueComesBackThroughXml) {
  const std::vector<PageCase> cases = {
      {"reference measures in parentheses",
       [](SchedulePage& p) {
         // Measures in parentheses have no element. A and X must be left out while B, which holds
         // a plain number, is still written.
         p.Row(1) = Bar({{kFieldType, "U"},
                         {kFieldA, "(2310)"},
                         {kFieldG, "(400)"},
                         {kFieldX, "(1200)"},
                         {kFieldY, "(850)"}});
       },
       [](XmlExactFieldsTest& t) {
         pugi::xml_node geometry = t.WrittenRow(1).child("B2aBar").child("B2aGeometry");
         EXPECT_FALSE(geometry.child("A"));
         EXPECT_STREQ(geometry.child("B").text().get(), "700");
         EXPECT_FALSE(geometry.child("X"));
       }},
      {"negative angles",
       [](SchedulePage& p) {
         // Negative angles leave V out of the geometry, and their values come back through the
         // exact values.
         p.Row(2) = Bar({{kFieldType, "E"},
                         {kFieldV, "-30"},
                         {kFieldS, "-45"},
                         {kFieldT, "-5"},
                         {kFieldU, "-90"}});
       },
       [](XmlExactFieldsTest& t) {
         EXPECT_FALSE(t.WrittenRow(2).child("B2aBar").child("B2aGeometry").child("V"));
       }},
      {"sum notes, with and without their second part",
       [](SchedulePage& p) {
         // C and D hold a sum note without its second part. E and X hold whole notes, written as
         // two B2aBpp elements in field order.
         p.Row(3) = Bar({{kFieldC, "b+"}, {kFieldD, "c+"}, {kFieldE, "b+c"}, {kFieldX, "x+y"}});
       },
       [](XmlExactFieldsTest& t) {
         pugi::xml_node geometry = t.WrittenRow(3).child("B2aBar").child("B2aGeometry");
         // The first B2aBpp holds the note from E, and its next sibling holds the one from X.
         EXPECT_STREQ(geometry.child("ko01:B2aBpp").text().get(), "b+c");
         EXPECT_STREQ(geometry.child("ko01:B2aBpp").next_sibling("ko01:B2aBpp").text().get(),
                      "x+y");
       }},
      {"thread fitting beside a sum note",
       // The reader puts the word BPP into the first empty field: once F, the fitting.
       [](SchedulePage& p) {
         p.Row(4) = Bar({{kFieldType, "L"},
                         {kFieldEnd1, "G"},
                         {kFieldC, "300"},
                         {kFieldD, "400"},
                         {kFieldE, "300"},
                         {kFieldF, "M16"},
                         {kFieldG, "b+c"}});
       },
       nullptr},
      {"threaded ends of a three-letter code",
       [](SchedulePage& p) {
         // A three-letter type with threads in F and G writes them as the two end mounts. B is
         // cleared from the bar's "700".
         p.Row(5) = Bar({{kFieldType, "ALG"}, {kFieldB, ""}, {kFieldF, "M20"}, {kFieldG, "M16"}});
       },
       [](XmlExactFieldsTest& t) {
         pugi::xml_node geometry = t.WrittenRow(5).child("B2aBar").child("B2aGeometry");
         EXPECT_STREQ(geometry.child("E1Mount").text().get(), "M20");
         EXPECT_STREQ(geometry.child("E2Mount").text().get(), "M16");
       }},
      {"difference group: middle row and the last bar's remarks",
       [](SchedulePage& p) {
         // A difference group of three rows: the first bar "20a", a middle row whose counts say
         // DIFF and /GR, and the last bar "20d".
         p.Row(1) = Bar({{kFieldLitt, "20a"}, {kFieldRemarks, "V\xE4gg V1"}});
         p.Row(2) = RowOf({{kFieldLitt, "20"},
                           {kFieldNoGrps, "4"},
                           {kFieldNoStpGrp, "DIFF"},
                           {kFieldTotal, "/GR"},
                           {kFieldLength, "200"},
                           {kFieldA, "200"}});
         p.Row(3) = RowOf({{kFieldType, "B"},
                           {kFieldLitt, "20d"},
                           {kFieldLength, "2340"},
                           {kFieldA, "1400"},
                           {kFieldB, "700"},
                           {kFieldR, "100"},
                           {kFieldRemarks, "V\xE4gg V1"},
                           {kFieldRevision, "B"}});
         // Set directly, since RowOf only fills text fields.
         p.Row(3).Weight = 2.07792;
       },
       [](XmlExactFieldsTest& t) {
         // The whole group is written under the first row. DiffType joins the middle row's pieces
         // and total, "DIFF" + "/GR" giving "DIFF/GR".
         pugi::xml_node group = t.WrittenRow(1).child("B2aDiffBar");
         EXPECT_STREQ(group.attribute("DiffType").value(), "DIFF/GR");
         EXPECT_STREQ(group.child("LastBar").child("Dim").text().get(), "12");
         // The middle and last rows get no B2aPageRow of their own. Their values come back through
         // the group and the exact values.
         EXPECT_FALSE(t.WrittenRow(2));
         EXPECT_FALSE(t.WrittenRow(3));
       }},
      {"carpet page: heading, band, rings and bars",
       [](SchedulePage& p) {
         // The heading's free text is split over the row's fields by FreeTextRowMask, and its kind
         // is set by hand as tools give it.
         ScheduleRow& heading = p.Row(1);
         SplitFreeText(heading, "[C12] [MATTA] [2st] [1234.5kg/st] ", FreeTextRowMask());
         heading.Remarks = "N16-32=3";
         heading.Weight = 1234.47;
         heading.LoadWidth = 2350;
         heading.RowKind = kKindElementHeading;
         p.Row(2) = RowOf({{kFieldType, "FL"},
                           {kFieldLitt, "C12-B"},
                           {kFieldStlSort, "Band"},
                           {kFieldTotal, "2"},
                           {kFieldDim, "20"},
                           {kFieldLength, "25m"},
                           {kFieldV, "7"},
                           {kFieldRemarks, "Vikt: 1.25"}});
         p.Row(2).Weight = 1.25;
         p.Row(3) = RowOf({{kFieldStlSort, "K500C-T"},
                           {kFieldNoGrps, "2"},
                           {kFieldNoStpGrp, "7"},
                           {kFieldTotal, "14"},
                           {kFieldDim, "12"},
                           {kFieldLength, "1200"},
                           {kFieldRemarks, "Vikt: 0.36"}});
         p.Row(3).Weight = 0.36;
         // The chained assignment gives both load sizes 300.
         p.Row(3).LoadWidth = p.Row(3).LoadLength = 300;
         p.Row(4) = RowOf({{kFieldType, "FL"},
                           {kFieldLitt, "C12-1"},
                           {kFieldStlSort, "K500C-T"},
                           {kFieldTotal, "2"},
                           {kFieldDim, "16"},
                           {kFieldLength, "120m"},
                           {kFieldX, "2000"},
                           {kFieldY, "6000"},
                           {kFieldV, "30"},
                           {kFieldRemarks, "Vikt: 189.60"}});
         p.Row(4).Weight = 189.6;
       },
       [](XmlExactFieldsTest& t) { EXPECT_TRUE(t.WrittenRow(1).child("InfoText")); }},
      {"element heading of an assembled product",
       [](SchedulePage& p) {
         // The heading of an assembled product is written into the first row, with its kind set
         // directly, followed by three bars.
         SplitFreeText(p.Row(1), "[B1][BALK][4][56.5]", FreeTextRowMask());
         p.Row(1).Weight = 56.5;
         p.Row(1).RowKind = kKindElementHeading;
         p.Row(2) = Bar({{kFieldLitt, "B1-1"}});
         p.Row(3) = Bar({{kFieldLitt, "B1-2"}, {kFieldType, "C"}, {kFieldC, "300"}});
         p.Row(4) = Bar({{kFieldLitt, "B1-3"}});
       },
       nullptr},
      {"counts the elements cannot say",
       [](SchedulePage& p) {
         // Count combinations the elements can't express: no pieces, no total, a "*" total, and a
         // total of 13 that disagrees with 3 × 4 = 12.
         p.Row(1) = Bar({{kFieldNoGrps, "2"}, {kFieldNoStpGrp, ""}, {kFieldTotal, "7"}});
         p.Row(2) = Bar({{kFieldNoGrps, "3"}, {kFieldNoStpGrp, "4"}, {kFieldTotal, ""}});
         p.Row(3) = Bar({{kFieldNoGrps, ""}, {kFieldNoStpGrp, ""}, {kFieldTotal, "*"}});
         p.Row(4) = Bar({{kFieldNoGrps, "3"}, {kFieldNoStpGrp, "4"}, {kFieldTotal, "13"}});
       },
       nullptr},
      {"lengths and ends as typed",
       [](SchedulePage& p) {
         // "60M" is a length in metres. Row 2's "12" has no unit and must not gain one.
         p.Row(1) = RowOf({{kFieldType, "FL"},
                           {kFieldLitt, "-"},
                           {kFieldStlSort, "K500C-T"},
                           {kFieldTotal, "2"},
                           {kFieldDim, "12"},
                           {kFieldLength, "60M"}});
         p.Row(2) = RowOf({{kFieldType, "FL"},
                           {kFieldLitt, "-"},
                           {kFieldStlSort, "K500C-T"},
                           {kFieldTotal, "1"},
                           {kFieldDim, "12"},
                           {kFieldLength, "12"}});
         // Ends with a leading or a trailing space, and a length "1m5" mixing unit and digits,
         // must come back exactly as typed.
         p.Row(3) = Bar({{kFieldEnd1, " L"}, {kFieldEnd2, "L "}, {kFieldLength, "1m5"}});
         // A leading space and a leading zero, plus a negative load width, must survive even
         // though a number reads the same without them.
         p.Row(4) = Bar({{kFieldA, " 1500"}, {kFieldB, "0700"}});
         p.Row(4).LoadWidth = -1;
       },
       [](XmlExactFieldsTest& t) {
         // The metre length is written as the number with MeterValue="true". The typed "60M" is
         // restored from the exact values.
         pugi::xml_node length = t.WrittenRow(1).child("B2aBar").child("Length");
         EXPECT_STREQ(length.text().get(), "60");
         EXPECT_STREQ(length.attribute("MeterValue").value(), "true");
       }},
      {"free text and a product that do not fill their fields",
       [](SchedulePage& p) {
         // Free text spread over A, B and C is written as one InfoText, joined without separators:
         // "SeritnK-20".
         p.Row(1) = RowOf({{kFieldA, "Se"}, {kFieldB, "ritn"}, {kFieldC, "K-20"}});
         // The product name is the fields joined as typed: "BD30 " + "BETON" + "GKLOT" + "S" gives
         // "BD30 BETONGKLOTS".
         p.Row(2) = RowOf({{kFieldTotal, "400"},
                           {kFieldA, "BD30 "},
                           {kFieldB, "BETON"},
                           {kFieldC, "GKLOT"},
                           {kFieldD, "S"},
                           {kFieldLength, "0"},
                           {kFieldEnd1, "X"}});
         p.Row(2).Weight = 0.07;
         p.Row(2).RowKind = kKindStdProduct;
       },
       [](XmlExactFieldsTest& t) {
         EXPECT_STREQ(t.WrittenRow(1).child("InfoText").text().get(), "SeritnK-20");
         EXPECT_STREQ(t.WrittenRow(2).child("StdProd").child("ProdName").text().get(),
                      "BD30 BETONGKLOTS");
       }},
      {"control characters a strict reader refuses, in every kind of row and the head",
       [](SchedulePage& p) {
         // Control characters appear in head lines and in every kind of row below: bar, free text,
         // metre bar, standard product and difference group.
         p.ObjectRow2 = "Hus\x01 A";
         p.HeadText3 = "\x1F";
         p.Colour1 = "Gr\xF6n\x0B";
         p.PageRevision = "\x02";
         // Strings are split after a \x escape because it takes every following hex digit, so
         // "\x0400" would be one character, not one plus "00".
         p.Row(1) = Bar({{kFieldLitt, "7\x03"},
                         {kFieldA,
                          "15\x04"
                          "00"},
                         {kFieldRemarks, "\x05"}});
         p.Row(2) = RowOf({{kFieldA, "Se\x06"}, {kFieldB, "ritn"}, {kFieldC, "K-20\x1E"}});
         p.Row(3) = Bar({{kFieldType, "FL"},
                         {kFieldLength, "6\x0Cm"},
                         {kFieldStlSort,
                          "\x07"
                          "B"}});
         p.Row(4) = RowOf({{kFieldTotal, "4"}, {kFieldA, "Klots\x08"}, {kFieldB, "50"}});
         p.Row(4).RowKind = kKindStdProduct;
         // A difference group whose first, middle and last rows each hold a control character.
         p.Row(5) = Bar({{kFieldLitt, "20a\x0E"}});
         p.Row(6) = RowOf({{kFieldLitt, "20"},
                           {kFieldNoGrps, "4"},
                           {kFieldNoStpGrp, "DIFF"},
                           {kFieldTotal, "/ST"},
                           {kFieldRemarks, "\x0F"}});
         p.Row(7) = Bar({{kFieldLitt, "20d"}, {kFieldLength, "2340"}, {kFieldE, "\x10\x11"}});
       },
       nullptr},
      {"head lines the format has no place for",
       [](SchedulePage& p) {
         // Head lines with no element of their own, one holding quotes and a comma. A blank date
         // and a revision with a trailing space are included too.
         p.HeadText1 = "Armering AB";
         p.HeadText4 = "Box 12, \"Norr\"";
         p.HeadSpare = "x";
         p.Date = "  ";
         p.PageRevision = "B ";
         // A plain bar with no overrides, so the page has a written row through which the check
         // can reach the page element.
         p.Row(1) = Bar({});
       },
       [](XmlExactFieldsTest& t) {
         // The page element is the row's parent. Its Revision attribute is "B" without the space,
         // and the blank date writes no Date element.
         pugi::xml_node page = t.WrittenRow(1).parent();
         EXPECT_STREQ(page.attribute("Revision").value(), "B");
         EXPECT_FALSE(page.child("B2aPageHead").child("Date"));
       }},
  };
  // Every case gets the same number "K1", so each check finds its row under one page label.
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    SchedulePage page = NewPage("K1");
    c.fill(page);
    ExpectEverythingComesBack({Classified(page)});
    if (c.elements) c.elements(*this);
    // Clears the cached parse so the next case's WrittenRow loads its own file.
    written.reset();
  }
}

// Tabs, line breaks, markup characters and non-ASCII bytes in exact values and a head line must
// survive a single XML save and load.
TEST_F(XmlExactFieldsTest, MarkupAndControlCharactersInExactValues) {
  SchedulePage page = NewPage("K1");
  page.Row(1) = Bar({{kFieldA, "\t(1)\r\n"}, {kFieldV, "<&>\"'"}, {kFieldX, "\xC5\x80"}});
  page.HeadText2 = " a\tb ";
  PageHandler pages(messages);
  ASSERT_TRUE(pages.AddPage(Classified(page), true, false));
  Save(pages, "first.xml");
  auto read = Load("first.xml");
  // No KTX step is involved, so the classified built page is itself the expected page.
  EXPECT_EQ(Differences(Classified(page), read->PageAt(1)), Lines{});
}

// A file written by hand whose exact values are longer than their fields, or hold a comma decimal,
// or a number where the page label gives another.
TEST_F(XmlExactFieldsTest, ExactValuesAreCutToTheirFieldsAndLeaveTheNumberAlone) {
  const std::string path = PathOf("other.xml");
  {
    std::ofstream out(path, std::ios::binary);
    // Written in its own block, so the stream is closed and flushed before Load opens the file.
    out << "<ko01:B2aListPage xmlns:ko01=\"x\"><B2aPage PageLabel=\"A1\"><B2aPageHead>"
           "<ExactHead FortNo=\"B2\" HeadText1=\""
        << std::string(50, 'h')
        << "\"/></B2aPageHead><B2aPageRow RowId=\"1\"><B2aBar><Type>B</Type></B2aBar>"
           "<ExactRow RowId=\"2\" Litt=\"12345678901234\" Weight=\"1,5\" RowKind=\"x\"/>"
           "<ExactRow RowId=\"21\" Litt=\"9\"/></B2aPageRow></B2aPage></ko01:B2aListPage>";
  }
  auto pages = Load("other.xml");
  ASSERT_EQ(pages->PageCount(), 1);
  const SchedulePage& page = pages->PageAt(1);
  // The page takes the label "A1", not the FortNo "B2" that ExactHead names.
  EXPECT_EQ(page.FortNo, "A1");
  // 50 characters of head text are cut to 40.
  EXPECT_EQ(page.HeadText1, std::string(40, 'h'));
  // 14 digits of Litt are cut to 10.
  EXPECT_EQ(page.Row(2).Litt, "1234567890");
  // "1,5" is read with the comma as decimal point, giving 1.5.
  EXPECT_EQ(page.Row(2).Weight, 1.5);
}

// --- files of earlier versions ---

// The page of the fixture "exact_elements.xml", written by an earlier version that
// kept the exact values in ExactRow and ExactHead elements (and a control character
// as a character reference).
SchedulePage EarlierVersionPage() {
  // The page this builds must be what reading the fixture gives, and reading it again once saved.
  SchedulePage page = NewPage("E1");
  page.HeadText1 = "Armering AB";
  // Split after the escape so "b" is not taken as a hex digit.
  page.HeadText2 =
      "a\x01"
      "b";
  page.PageRevision = "B ";
  page.Row(1) = Bar({{kFieldType, "U"},
                     {kFieldLitt, "7\x02"},
                     {kFieldA, "(2310)"},
                     {kFieldV, "-30"},
                     {kFieldC, "b+"}});
  page.Row(2) = RowOf({{kFieldA, "Se"}, {kFieldB, "ritn"}, {kFieldC, "K-20"}});
  page.Row(3) = Bar({{kFieldLitt, "20a"}, {kFieldRemarks, "V\xE4gg V1"}});
  page.Row(4) = RowOf({{kFieldLitt, "20"},
                       {kFieldNoGrps, "4"},
                       {kFieldNoStpGrp, "DIFF"},
                       {kFieldTotal, "/GR"},
                       {kFieldLength, "200"},
                       {kFieldA, "200"}});
  page.Row(5) = RowOf({{kFieldType, "B"},
                       {kFieldLitt, "20d"},
                       {kFieldLength, "2340"},
                       {kFieldA, "1400"},
                       {kFieldB, "700"},
                       {kFieldR, "100"},
                       {kFieldRemarks, "\"<&>\""},
                       {kFieldRevision, "B"}});
  page.Row(5).Weight = 2.07792;
  page.Row(6) = RowOf({{kFieldTotal, "400"}, {kFieldA, "BD30 "}, {kFieldB, "BETON"}});
  page.Row(6).Weight = 0.07;
  page.Row(6).RowKind = kKindStdProduct;
  // Classified because loading classifies the rows it reads.
  return Classified(page);
}

TEST_F(XmlExactFieldsTest, FilesOfEarlierVersionsReadTheSameAndSaveWithoutTheirElements) {
  const std::string fixture = std::string(KOLTRA_FIXTURES_DIR) + "/exact_elements.xml";
  const std::string old = test::ReadBytes(fixture);
  // Both old element names must be in the fixture, so the test really reads that form rather than
  // the present one.
  ASSERT_NE(old.find("<ExactRow"), std::string::npos);
  ASSERT_NE(old.find("<ExactHead"), std::string::npos);
  PageHandler read(messages);
  ASSERT_TRUE(read.LoadFromFile(fixture));
  ASSERT_EQ(read.PageCount(), 1);
  EXPECT_EQ(Differences(EarlierVersionPage(), read.PageAt(1)), Lines{});

  // A new save writes the exact values as koltra-exact instructions, with no Exact elements left.
  Save(read, "again.xml");
  const std::string again = test::ReadBytes(PathOf("again.xml"));
  EXPECT_EQ(again.find("<Exact"), std::string::npos);
  EXPECT_NE(again.find("<?koltra-exact "), std::string::npos);
  // Reading the new form must give the same page as reading the old one.
  auto reopened = Load("again.xml");
  ASSERT_EQ(reopened->PageCount(), 1);
  EXPECT_EQ(Differences(EarlierVersionPage(), reopened->PageAt(1)), Lines{});
}

// --- generated documents ---

// Values that the format's rules treat differently, picked at random for each field.
const std::vector<std::string> kTypes = {"", "B", "U", "FL", "AV", "ALG", "SB", "RIA", "AQ", "x"};
// Texts with quotes and a comma, surrounding spaces, a lone dash and control characters.
const std::vector<std::string> kTexts = {"",
                                         "12",
                                         "K500C-T",
                                         "V\xE4gg V1",
                                         " 7 ",
                                         "-",
                                         "a,\"b\"",
                                         "a\x01"
                                         "b",
                                         "\x1F"};
// The blank is listed twice, so a blank count is drawn two times in seven.
const std::vector<std::string> kGroups = {"", "", "1", "2", "4", "0", "x"};
const std::vector<std::string> kPieces = {"", "", "1", "4", "0", "/ST", "DIFF"};
const std::vector<std::string> kTotals = {"", "1", "4", "8", "12", "/GR", "/ST", "*"};
// Lengths in both metre spellings, one mixing unit and digits, and zero.
const std::vector<std::string> kLengths = {"", "2400", "12m", "12M", "60", "1m5", "0"};
const std::vector<std::string> kEnds = {"", "", "L", "G", " G"};
// Three blanks make a blank measure 3 in 16. The rest are forms the format treats apart:
// parentheses, negatives, sum notes, threads, a leading space, decimals.
const std::vector<std::string> kMeasures = {"",
                                            "",
                                            "",
                                            "1000",
                                            "0",
                                            "(2310)",
                                            "-30",
                                            "b+",
                                            "c+",
                                            "b+c",
                                            "M16",
                                            " 250",
                                            "12.5",
                                            "BPP",
                                            "x",
                                            "1\x02"
                                            "00"};
// Blanks twice, a blank of spaces, and a control character.
const std::vector<std::string> kHeadTexts = {"", "", "Armering AB", "  ", "2026-12-01", "A\x0B"};

// The values to pick from for field `no`.
const std::vector<std::string>& ValuesOf(int no) {
  // Every field number not listed gets the measure values, so any new field falls into that set.
  switch (no) {
    case kFieldType:
      return kTypes;
    case kFieldNoGrps:
      return kGroups;
    case kFieldNoStpGrp:
      return kPieces;
    case kFieldTotal:
      return kTotals;
    case kFieldLength:
      return kLengths;
    case kFieldEnd1:
    case kFieldEnd2:
      return kEnds;
    case kFieldLitt:
    case kFieldStlSort:
    case kFieldDim:
    case kFieldRemarks:
    case kFieldRevision:
      return kTexts;
    default:
      return kMeasures;
  }
}

// Pages of plain bar rows; some rows take an unusual value in one field, some are
// unusual through and through.
class Generator {
 public:
  // A fixed seed, so every run draws the same pages and a failure repeats.
  explicit Generator(unsigned seed) : random_(seed) {}

  // `oddField` and `oddRow` are chances in a hundred, per row, of one unusual field
  // and of a row made of unusual values; the head takes unusual lines as often.
  SchedulePage Page(std::string_view fortNo, int oddField, int oddRow) {
    SchedulePage page;
    page.FortNo = fortNo;
    for (int index = 0; index < kHeadFieldCount; ++index) {
      // Index 17 is never set here: it is the head field that Differences compares in its label
      // form, and the page's FortNo fills it.
      if (index != 17 && Chance(oddField)) SetHeadField(page, index, Pick(kHeadTexts));
    }
    for (int r = 1; r <= kRowsPerPage; ++r) {
      // About three rows in ten stay as a new page has them.
      if (Chance(30)) continue;  // an empty row
      ScheduleRow& row = page.Row(r);
      row = Chance(oddRow) ? OddRow() : PlainRow();
      if (Chance(oddField)) {
        // A field number from 1 to kRowFieldCount, each equally likely.
        const int no = 1 + static_cast<int>(random_() % kRowFieldCount);
        SetRowField(row, no, Pick(ValuesOf(no)));
      }
      // A negative load width, as in the typed cases.
      if (Chance(oddField)) row.LoadWidth = -1;
      // Kinds the classifier keeps, as tools give them.
      if (Chance(oddRow / 4)) row.RowKind = kKindStdProduct;
      // Only the first row may become an element heading. oddRow 40 gives a 20 in 100 chance, and
      // oddRow 0 never does.
      if (r == 1 && Chance(oddRow / 2)) row.RowKind = kKindElementHeading;
    }
    // Classified here, so every generated page already holds the kinds loading would give it.
    return Classified(page);
  }

 private:
  // Draws 0 to 99, so percent 0 is never true and percent 100 always is.
  bool Chance(int percent) { return static_cast<int>(random_() % 100) < percent; }
  const std::string& Pick(const std::vector<std::string>& values) {
    // Uniform over the list. Every list above is non-empty, so the modulo never divides by zero.
    return values[random_() % values.size()];
  }

  ScheduleRow PlainRow() {
    // Groups 0 to 3 and pieces 1 to 9. Total is max(groups, 1) × pieces, so groups 0 and pieces 6
    // write blank counts and total "6", and groups 3 and pieces 4 give "12".
    const int groups = static_cast<int>(random_() % 4);
    const int pieces = 1 + static_cast<int>(random_() % 9);
    // The type is blank one time in ten, otherwise B, C or U.
    const std::string type = Chance(10) ? "" : std::string(1, "BCU"[random_() % 3]);
    ScheduleRow row = Bar({{kFieldType, type},
                           {kFieldLitt, std::to_string(random_() % 90)},
                           {kFieldNoGrps, groups == 0 ? "" : std::to_string(groups)},
                           {kFieldNoStpGrp, groups == 0 ? "" : std::to_string(pieces)},
                           {kFieldTotal, std::to_string(std::max(groups, 1) * pieces)}});
    if (Chance(20)) row.C = std::to_string(random_() % 900);
    if (Chance(20)) row.V = "45";
    if (Chance(20)) row.Remarks = Pick(kTexts);
    // One time in ten the whole bar is replaced by a row of only a remark and a revision.
    if (Chance(10)) row = RowOf({{kFieldRemarks, "Se ritn K-20.1"}, {kFieldRevision, "A"}});
    return row;
  }

  ScheduleRow OddRow() {
    ScheduleRow row;
    // Every field takes a value from its list, so such a row mixes forms no tool would write
    // together.
    for (int no = 1; no <= kRowFieldCount; ++no) SetRowField(row, no, Pick(ValuesOf(no)));
    // Weights from 0 to 19.9999 in steps of 0.0001.
    row.Weight = static_cast<double>(random_() % 200000) / 10000.0;
    // Load widths from -100 to 2899, so some are negative. Load lengths run from 0 to 2999.
    row.LoadWidth = static_cast<std::int32_t>(random_() % 3000) - 100;
    row.LoadLength = static_cast<std::int32_t>(random_() % 3000);
    return row;
  }

  std::mt19937 random_;
};

// The page written as the format's elements alone, that text parsed and read as
// loading a file reads it: what the writer's read-back of a page must give.
SchedulePage ReadThroughText(const SchedulePage& page) {
  // Only the page's elements are written (no handler passed), into a string rather than a file.
  std::string bytes;
  xml::XmlTextWriter out(bytes);
  xml::WriteSchedulePageElements(out, page, nullptr);
  pugi::xml_document document;
  // Parsed with the same options a document load uses, so the text is read as loading would read
  // it.
  EXPECT_TRUE(document.load_buffer(bytes.data(), bytes.size(), xml::kDocumentParseOptions));
  SchedulePage read;
  RowClassifier classifier;
  // A fresh classifier for each page, so no state carries from one call to the next.
  xml::ReadClassifiedSchedulePage(document.document_element(), classifier, read);
  return read;
}

// Every value the exact instructions are made from in which two read-backs differ.
Lines ReadBackDifferences(const SchedulePage& expected, const SchedulePage& actual) {
  // Unlike Differences, index 17 is left out altogether and emptied counts are not excused: the
  // two read-backs must agree on every other value.
  Lines lines;
  auto differ = [&](const std::string& where, std::string_view was, std::string_view is) {
    if (was != is)
      lines.push_back(where + ": \"" + std::string(was) + "\" instead of \"" + std::string(is) +
                      "\"");
  };
  for (int index = 0; index < kHeadFieldCount; ++index) {
    if (index != 17)
      differ(std::string(HeadFieldName(index)), HeadFieldText(expected, index),
             HeadFieldText(actual, index));
  }
  for (int r = 1; r <= kRowsPerPage; ++r) {
    const ScheduleRow& a = expected.Row(r);
    const ScheduleRow& b = actual.Row(r);
    const std::string row = "row " + std::to_string(r) + " ";
    for (int no = 1; no <= kRowFieldCount; ++no)
      differ(row + std::string(RowFieldName(no)), RowFieldText(a, no), RowFieldText(b, no));
    differ(row + "Weight", xml::FormatReal(a.Weight), xml::FormatReal(b.Weight));
    differ(row + "RowKind", std::to_string(a.RowKind), std::to_string(b.RowKind));
    differ(row + "LoadWidth", std::to_string(a.LoadWidth), std::to_string(b.LoadWidth));
    differ(row + "LoadLength", std::to_string(a.LoadLength), std::to_string(b.LoadLength));
  }
  return lines;
}

TEST_F(XmlExactFieldsTest, GeneratedDocumentsComeBackThroughXml) {
  // 41 pages: G1 to G40, and one numbered "12".
  Generator generate(20261201);
  std::vector<SchedulePage> pages;
  for (int p = 1; p <= 40; ++p)
    pages.push_back(generate.Page(Concat({"G", std::to_string(p)}), 10, 40));
  pages.push_back(generate.Page("12", 10, 40));  // a number that is written as the label "_12"
  ExpectEverythingComesBack(pages);
}

// Loading classifies only the rows that a page's elements and instructions wrote: the
// others are as a new page has them, which classifying would leave alone. Every page of
// a saved document (difference groups, element pages, exact values), and a row that an
// instruction alone writes, come out as classifying the whole page gives them.
TEST_F(XmlExactFieldsTest, RowsThePageNeverWroteNeedNoClassifying) {
  // Thirty pages from the shared generator, recalculated, saved as one XML file, then read back
  // one page element at a time.
  PageHandler pages(messages);
  test::DocumentGenerator generator(33);
  for (int number = 1; number <= 30; ++number)
    ASSERT_TRUE(pages.AddPage(generator.Page(number), false, false));
  pages.RecalcAllPages(false);
  Save(pages, "saved.xml");
  // The instruction names row 5 while the only written element row is 1, so row 5 is written by
  // the instruction alone.
  const std::string onlyInstruction =
      R"(<ko01:B2aListPage xmlns:ko01="ns"><B2aPage PageLabel="X1"><B2aPageHead/>)"
      R"(<B2aPageRow RowId="1"><NoGrps>2</NoGrps><NoStpGrp>4</NoStpGrp>)"
      R"(<?koltra-exact RowId="5" StlSort="B500B" Dim="12" Length="3000"?></B2aPageRow>)"
      R"(</B2aPage></ko01:B2aListPage>)";
  struct Case {
    std::string name;
    bool loaded;
    pugi::xml_document document;
  };
  // Each Case is kept behind a pointer, so the vector growing never moves a loaded document.
  std::vector<std::unique_ptr<Case>> cases;
  cases.push_back(std::make_unique<Case>(Case{"saved.xml", false, {}}));
  // The load result is stored and asserted inside the loop, where the trace names the case.
  cases.back()->loaded = static_cast<bool>(
      cases.back()->document.load_file(PathOf("saved.xml").c_str(), xml::kDocumentParseOptions));
  cases.push_back(std::make_unique<Case>(Case{"a row of an instruction alone", false, {}}));
  cases.back()->loaded = static_cast<bool>(cases.back()->document.load_buffer(
      onlyInstruction.data(), onlyInstruction.size(), xml::kDocumentParseOptions));
  int pagesCompared = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c->name);
    ASSERT_TRUE(c->loaded);
    // Walks only the B2aPage children, by name.
    for (pugi::xml_node element = xml::FirstChild(c->document.document_element(), "B2aPage");
         element; element = xml::NextNamed(element, "B2aPage")) {
      SCOPED_TRACE(xml::ReadPageLabel(element));
      RowClassifier classifier;
      SchedulePage loaded;
      // The classifying reader must give what reading the whole page plainly and then classifying
      // all of it gives.
      xml::ReadClassifiedSchedulePage(element, classifier, loaded);
      SchedulePage whole;
      xml::ReadSchedulePage(element, whole);
      classifier.ClassifyPage(whole);
      EXPECT_EQ(Differences(whole, loaded), Lines{});
      ++pagesCompared;
    }
  }
  // 31 is the 30 saved pages plus the one page of the hand-written instruction.
  EXPECT_EQ(pagesCompared, 31);
}

// A page that the quick test passes is written without reading it back: the elements
// alone must then give it back whole.
TEST_F(XmlExactFieldsTest, PagesThatSkipReadingBackLoseNothing) {
  // No unusual rows. Odd pages have no unusual fields, and even pages have a 2 in 100 chance per
  // row.
  Generator generate(7);
  int skipped = 0;
  for (int p = 1; p <= 400; ++p) {
    const SchedulePage page =
        generate.Page(Concat({"P", std::to_string(p)}), p % 2 == 0 ? 2 : 0, 0);
    // Only pages the quick test accepts are checked. The others are read back by the writer
    // anyway.
    if (!xml::ElementsCarryEverything(page)) continue;
    ++skipped;
    SCOPED_TRACE(p);
    EXPECT_EQ(Differences(page, ReadThroughText(page)), Lines{});
  }
  // At least 101 of the 400 pages must be accepted, so the check can't pass by skipping
  // everything.
  EXPECT_GT(skipped, 100);
}

// The writer learns what the elements lose from the page's values, without writing
// and parsing its text: on every kind of page, and on pages of unusual values in
// every field and head line, it must learn what writing and parsing would tell.
TEST_F(XmlExactFieldsTest, ReadBackWithoutTextMatchesTheElementsReadBack) {
  // Every third page comes from the shared document generator. The others mix unusual fields at 30
  // or 5 in 100 with unusual rows at 50.
  Generator generate(20261214);
  test::DocumentGenerator documents(11);
  RowClassifier classifier;
  for (int p = 1; p <= 300; ++p) {
    const SchedulePage page =
        p % 3 == 0 ? Classified(documents.Page(p))
                   : generate.Page(Concat({"R", std::to_string(p)}), p % 2 == 0 ? 30 : 5, 50);
    SCOPED_TRACE(p);
    // The expected side is the text read-back. One classifier serves every page here, so
    // ReadBackFromElements must not depend on an earlier page.
    EXPECT_EQ(
        ReadBackDifferences(ReadThroughText(page), xml::ReadBackFromElements(page, classifier)),
        Lines{});
  }
}

}  // namespace
}  // namespace koltra
