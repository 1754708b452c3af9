// Tests of the XML exchange file: rows and heads both ways, difference groups,
// mesh pages and user shapes, the backup chain, KTX -> XML -> KTX, and files that
// are broken or hostile.
#include "document/XmlFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <charconv>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../FileSizeLimit.h"
#include "../ScratchFolder.h"
#include "MeshAndShapeSamples.h"
#include "core/Concat.h"
#include "core/FreeTextFields.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "core/UserMessages.h"
#include "document/KtxFile.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "document/XmlNodes.h"
#include "document/XmlWriter.h"
#include "mesh/MeshRules.h"
#include "shapes/OwnTypeList.h"
#include "shapes/ShapeCatalogue.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// The exact text of the message a load must give first when a page label is blank; the
// hostile-file and blank-flood tests compare the first message with it.
constexpr const char* kBlankMessage = "Förteckningsnumret får ej vara blankt!";
// The only message expected when a file holds more schedule pages than a document can take
// (kMaxPages).
constexpr const char* kNoRoomMessage = "Fler sidor tillåts ej!";
// The message expected when a selection save meets a mesh page whose wires are doubled and leaves
// that page out.
constexpr const char* kDoubleWiresMessage =
    "För närvarande ej tillåtet att spara nät med dubbeltrådar till fil!";

using test::ReadBytes;

// Counts occurrences of `part`, overlapping ones included, because each search restarts one
// character after the last hit: "aaa" holds "aa" twice. The tests only use it to check for an
// element name, where a count of 0 means neither its opening nor its closing tag is present.
std::size_t CountOf(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// --- sample documents ---

SchedulePage NewPage(std::string_view fortNo) {
  // A page with only its number set; every row and every other head field keeps its default, so a
  // test sees only what it fills in.
  SchedulePage page;
  page.FortNo = fortNo;
  return page;
}

// A complete bent bar with a fixed grade, diameter 12, radius 100 and a weight; the caller
// supplies the mark, the two measures and the length, and may overwrite any field afterwards.
ScheduleRow BentBar(std::string_view litt, std::string_view a, std::string_view b,
                    std::string_view length) {
  ScheduleRow row;
  row.Type = "B";
  row.Litt = litt;
  row.StlSort = "K500C-T";
  // The counts agree with each other, 4 groups of 5 pieces giving the total 20, so a reader that
  // recomputes the total from the counts gets the same value.
  row.NoGrps = "4";
  row.NoStpGrp = "5";
  row.Total = "20";
  row.Dim = "12";
  row.Length = length;
  row.A = a;
  row.B = b;
  row.R = "100";
  // The remark includes a byte above 127, so every case that starts from this bar also crosses the
  // conversion between the row's single-byte text and the file's UTF-8.
  row.Remarks = "V\xE4gg V1";
  row.Weight = 2.61072;
  // The kind is set by hand because the save picks the element form from it; a bar with a
  // different kind is written in a different way.
  row.RowKind = kKindBentBar;
  return row;
}

// A difference group: first bar in `first`, "DIFF" below it, last bar below that.
void PutDifferenceGroup(SchedulePage& page, int first, std::string_view mode) {
  // The first bar is an ordinary bent bar whose kind is then changed, so that the save treats it
  // as the first row of a group rather than as a bar standing alone.
  page.Row(first) = BentBar("20a", "2000", "1000", "2940");
  page.Row(first).RowKind = kKindDiffFirst;
  // The middle row is marked by "DIFF" among the pieces, with the mode in the total; its kind
  // follows the mode, and any mode other than "/GR" counts as per piece.
  ScheduleRow& diff = page.Row(first + 1);
  diff.Litt = "20";
  diff.NoGrps = "4";
  diff.NoStpGrp = "DIFF";
  diff.Total = mode;
  // "/GR" gives the per-group kind; "/ST" and anything else give the per-piece kind.
  diff.RowKind = mode == "/GR" ? kKindDiffPerGroup : kKindDiffPerPiece;
  // The last bar is left without grade and diameter on purpose: the group test expects the written
  // LastBar to carry the first bar's diameter 12 all the same.
  ScheduleRow& last = page.Row(first + 2);
  last.Type = "B";
  last.Litt = "20d";
  last.Length = "2340";
  last.A = "1400";
  last.B = "1000";
  last.R = "100";
  last.RowKind = kKindDiffLast;
}

using test::AddSampleMeshPages;
using test::AddSampleShapes;
using test::CarrierMesh;
using test::LinkedMesh;
using test::NewMeshPage;
using test::PlainMesh;
using test::SetWireGroup;
using test::TwoGroupMesh;

// The size and the wires of a mesh page as the editor computes them.
struct ComputedMesh {
  // The mesh record after the rules have computed its size and weight.
  MeshRecord mesh;
  // The wire coordinates for the five bar groups. They are allocated together with the struct, so
  // every ComputedMesh has somewhere to write them.
  std::unique_ptr<MeshCoordinates> wires = std::make_unique<MeshCoordinates>();
};

// Takes the page by value, so that resolving its link and the calculation change a copy and never
// the page held in the store. The rules compute the size first, and the coordinates are then taken
// from that computed mesh.
ComputedMesh Compute(const MeshPageHandler& store, MeshPage page) {
  // The link to a carrier page is resolved through the store that holds the carrier; a linked page
  // gets its borrowed bar group only at this step.
  store.ResolveLink(page);
  ComputedMesh computed;
  TheMeshRules().Calculate(page.Mesh);
  // This copy is made after Calculate, so it holds the computed width, length and weight and not
  // the figures as entered.
  computed.mesh = page.Mesh;
  TheMeshRules().MeshToCoordinates(page.Mesh, *computed.wires);
  return computed;
}

// Compares width, length and weight, then each of the five groups in order: whether it is in use,
// its bar count, its wire count and every single wire. SCOPED_TRACE names the group in any
// failure.
void ExpectSameSizeAndWires(const ComputedMesh& expected, const ComputedMesh& actual) {
  EXPECT_EQ(actual.mesh.Common.Width, expected.mesh.Common.Width);
  EXPECT_EQ(actual.mesh.Common.Length, expected.mesh.Common.Length);
  EXPECT_FLOAT_EQ(actual.mesh.Common.Weight, expected.mesh.Common.Weight);
  // The names and both pointer arrays are parallel: index g refers to the same group in each of
  // the three.
  const char* names[] = {"L1", "L2", "T", "L3", "L4"};
  const MeshBarCoordinates* want[] = {&expected.wires->L1, &expected.wires->L2, &expected.wires->T,
                                      &expected.wires->L3, &expected.wires->L4};
  const MeshBarCoordinates* got[] = {&actual.wires->L1, &actual.wires->L2, &actual.wires->T,
                                     &actual.wires->L3, &actual.wires->L4};
  for (int g = 0; g < 5; ++g) {
    SCOPED_TRACE(names[g]);
    EXPECT_EQ(got[g]->Bar.InUse, want[g]->Bar.InUse);
    EXPECT_EQ(got[g]->Bar.Count, want[g]->Bar.Count);
    // ASSERT rather than EXPECT, so that a wrong wire count stops the comparison before the loop
    // reads beyond the shorter wire list.
    ASSERT_EQ(got[g]->WireCount, want[g]->WireCount);
    for (int w = 0; w < want[g]->WireCount; ++w) {
      EXPECT_EQ(got[g]->Wires[static_cast<std::size_t>(w)],
                want[g]->Wires[static_cast<std::size_t>(w)])
          << "wire " << w;
    }
  }
}

// The fixture builds on the scratch-folder base, which supplies PathOf, Write, dir, SetUp and
// TearDown. Every handler in a test reports into the one `messages` list, and the last parse of
// page.xml is kept here for repeated element lookups.
class XmlFileTest : public test::ScratchFolderTest {
 protected:
  // Saves `page` alone and reads it back; the file stays for a look at its elements.
  SchedulePage RoundTrip(const SchedulePage& page) {
    // AddPage puts the single page into a fresh handler; the save and the load go through the same
    // code a user's save and open use.
    PageHandler source(messages);
    EXPECT_TRUE(source.AddPage(page, true, false));
    EXPECT_TRUE(source.SaveToFile(PathOf("page.xml")));
    PageHandler target(messages);
    // A separate handler does the reading, so nothing left over in memory from the save can stand
    // in for what the file actually holds.
    EXPECT_TRUE(target.LoadFromFile(PathOf("page.xml")));
    EXPECT_EQ(target.PageCount(), 1);
    // On a wrong page count an empty page is returned instead of indexing a page that does not
    // exist; the EXPECT above has already reported the failure.
    return target.PageCount() == 1 ? target.PageAt(1) : SchedulePage{};
  }
  // The root of "page.xml" as last saved; nodes taken from an earlier file go stale.
  pugi::xml_node SavedRoot() {
    // The file is parsed again only when its bytes have changed since the last parse. parse_pi
    // keeps processing instructions as nodes, which the default pugixml options drop, because
    // ExactValuesOf needs to find them.
    if (savedBytes != ReadBytes(PathOf("page.xml"))) {
      savedBytes = ReadBytes(PathOf("page.xml"));
      EXPECT_TRUE(saved.load_buffer(savedBytes.data(), savedBytes.size(),
                                    pugi::parse_default | pugi::parse_pi));
    }
    return saved.document_element();
  }
  // The texts of the exact instructions of `element` in the saved file, one a line.
  static std::string ExactValuesOf(pugi::xml_node element) {
    // Only direct children are scanned. Each koltra-exact instruction adds its text and a newline,
    // so a result that is empty means the element carries no exact values.
    std::string values;
    for (pugi::xml_node child : element.children()) {
      // Other processing instructions, and elements that happen to share the name, are skipped
      // because both the node type and the name must match.
      if (child.type() == pugi::node_pi && std::string_view(child.name()) == "koltra-exact")
        values = Concat({values, child.value(), "\n"});
    }
    return values;
  }
  // The B2aPageRow of row `rowId` in the saved file.
  pugi::xml_node SavedRow(int rowId) {
    // Looks only in the first B2aPage and matches RowId as text. A row that was not written gives
    // a null node, which tests check with EXPECT_FALSE.
    return SavedRoot().child("B2aPage").find_child_by_attribute("B2aPageRow", "RowId",
                                                                std::to_string(rowId).c_str());
  }

  // One list collects the messages from every handler in the test, so a check sees everything a
  // save and a load reported together.
  CollectedMessages messages;
  // Owns the nodes returned by SavedRoot and SavedRow; they stay valid only until the next parse.
  pugi::xml_document saved;
  // The bytes last parsed, used to detect whether page.xml has changed since.
  std::string savedBytes;
};

// --- rows ---

struct RowCase {
  // Printed through SCOPED_TRACE so that a failure names its case.
  const char* name;
  // Edits row 3 of a page that is otherwise empty.
  std::function<void(ScheduleRow&)> fill;
  // Receives the row as read back and the B2aPageRow element as saved, so that one case can check
  // both the file form and the round trip.
  std::function<void(const ScheduleRow& read, pugi::xml_node written)> check;
};

// Each case fills one row, saves the page alone, reads it back and checks the row and its written
// element; the cases cover every row kind the writer chooses between.
TEST_F(XmlFileTest, RowsComeBackByTheirKind) {
  const std::vector<RowCase> cases = {
      {"length goods in metres",
       [](ScheduleRow& r) {
         r.Type = "FL";
         r.Litt = "-";
         r.StlSort = "K500C-T";
         r.Total = "1";
         r.Dim = "12";
         r.Length = "12";
       },
       [](const ScheduleRow& r, pugi::xml_node x) {
         // The element carries the bare number, and the MeterValue attribute says the unit is
         // metres.
         pugi::xml_node length = x.child("B2aBar").child("Length");
         EXPECT_STREQ(length.text().get(), "12");
         EXPECT_STREQ(length.attribute("MeterValue").value(), "true");
         EXPECT_EQ(r.Length, "12");  // as typed; a reader of the elements alone sees 12m
       }},
      {"length with a capital M",
       [](ScheduleRow& r) {
         r.Type = "FL";
         r.Litt = "-";
         r.Total = "2";
         // A capital unit letter: the element holds only the digits, while the row reads back
         // exactly as typed.
         r.Length = "60M";
       },
       [](const ScheduleRow& r, pugi::xml_node x) {
         EXPECT_STREQ(x.child("B2aBar").child("Length").text().get(), "60");
         EXPECT_EQ(r.Length, "60M");
       }},
      {"sum note written as a note, read back in its place",
       [](ScheduleRow& r) {
         r = BentBar("7", "1000", "500", "1900");
         // A text in a measure field is written as a ko01:B2aBpp note rather than as element C; on
         // reading it returns to C, and D stays empty.
         r.C = "b+c";
       },
       [](const ScheduleRow& r, pugi::xml_node x) {
         pugi::xml_node geometry = x.child("B2aBar").child("B2aGeometry");
         EXPECT_FALSE(geometry.child("C"));
         EXPECT_STREQ(geometry.child("ko01:B2aBpp").text().get(), "b+c");
         EXPECT_EQ(r.B, "500");
         EXPECT_EQ(r.C, "b+c");
         EXPECT_EQ(r.D, "");
       }},
      {"groups times pieces",
       [](ScheduleRow& r) {
         r = BentBar("7", "1000", "500", "1900");
         // Three groups of four give the total 12, and all three values come back unchanged.
         r.NoGrps = "3";
         r.NoStpGrp = "4";
         r.Total = "12";
       },
       [](const ScheduleRow& r, pugi::xml_node) {
         EXPECT_EQ(r.NoGrps, "3");
         EXPECT_EQ(r.NoStpGrp, "4");
         EXPECT_EQ(r.Total, "12");
       }},
      {"a single group is a total",
       [](ScheduleRow& r) {
         r = BentBar("7", "1000", "500", "1900");
         // A single group is stored as a total alone: on reading both counts are empty and the
         // total keeps the 4.
         r.NoGrps = "1";
         r.NoStpGrp = "4";
         r.Total = "4";
       },
       [](const ScheduleRow& r, pugi::xml_node) {
         EXPECT_EQ(r.NoGrps, "");
         EXPECT_EQ(r.NoStpGrp, "");
         EXPECT_EQ(r.Total, "4");
       }},
      {"a total alone",
       [](ScheduleRow& r) {
         r = BentBar("7", "1000", "500", "1900");
         r.NoGrps = "";
         r.NoStpGrp = "";
         // A total with no counts is written as one group of 7 pieces, the blank removed, while
         // the row reads back with its leading blank.
         r.Total = " 7";
       },
       [](const ScheduleRow& r, pugi::xml_node x) {
         EXPECT_STREQ(x.child("NoGrps").text().get(), "1");
         EXPECT_STREQ(x.child("NoStpGrp").text().get(), "7");
         EXPECT_EQ(r.Total, " 7");  // as typed
       }},
      {"threaded ends",
       [](ScheduleRow& r) {
         // Threaded ends: the end in F is written as element E1Mount in the geometry, and both F
         // and G come back.
         r = BentBar("9", "1000", "", "1000");
         r.Type = "ALG";
         r.F = "M20";
         r.G = "M16";
       },
       [](const ScheduleRow& r, pugi::xml_node x) {
         pugi::xml_node geometry = x.child("B2aBar").child("B2aGeometry");
         EXPECT_STREQ(geometry.child("E1Mount").text().get(), "M20");
         EXPECT_EQ(r.F, "M20");
         EXPECT_EQ(r.G, "M16");
       }},
      {"radius check text, and none",
       [](ScheduleRow& r) {
         r = BentBar("7", "1000", "500", "1900");
         // The radius-check text includes a byte above 127, which must appear in the file as UTF-8
         // and come back as the same single byte.
         r.RadiusControl = "OK (4\xD8)";
       },
       [](const ScheduleRow& r, pugi::xml_node x) {
         EXPECT_STREQ(
             x.child("B2aBar").child("B2aGeometry").child("ko01:RadiusControl").text().get(),
             "OK (4Ø)");
         EXPECT_EQ(r.RadiusControl, "OK (4\xD8)");
       }},
      {"weight, loads, ends and angles",
       [](ScheduleRow& r) {
         // A U bar using most of the geometry fields, end letters, angles and load sizes. The
         // weight must come back bit for bit, and the remark from BentBar must survive.
         r = BentBar("12", "300", "180", "2240");
         r.Type = "U";
         r.End1 = "L";
         r.C = "300";
         r.End2 = "L";
         r.X = "600";
         r.Y = "500";
         r.V = "34";
         r.U = "56";
         r.Weight = 1.38208;
         r.LoadLength = 598;
         r.LoadWidth = 501;
       },
       [](const ScheduleRow& r, pugi::xml_node) {
         EXPECT_EQ(r.End1, "L");
         EXPECT_EQ(r.C, "300");
         EXPECT_EQ(r.End2, "L");
         EXPECT_EQ(r.X, "600");
         EXPECT_EQ(r.Y, "500");
         EXPECT_EQ(r.V, "34");
         EXPECT_EQ(r.U, "56");
         EXPECT_EQ(r.Weight, 1.38208);
         EXPECT_EQ(r.LoadLength, 598);
         EXPECT_EQ(r.LoadWidth, 501);
         EXPECT_EQ(r.Remarks, "V\xE4gg V1");
         // A row that has been read comes back marked as not calculated.
         EXPECT_FALSE(r.Calculated);
       }},
      {"standard product",
       [](ScheduleRow& r) {
         // SplitFreeText spreads the text over the row's fields by the mask. The file holds the
         // joined text as ProdName, and joining the fields after reading must give the same text
         // again.
         SplitFreeText(r, "Distansklots 50 mm", FreeTextRowMask());
         r.Total = "40";
         r.Weight = 0.125;
         r.RowKind = kKindStdProduct;
       },
       [](const ScheduleRow& r, pugi::xml_node x) {
         EXPECT_STREQ(x.child("StdProd").child("ProdName").text().get(), "Distansklots 50 mm");
         EXPECT_EQ(JoinFreeText(r, FreeTextRowMask(), false), "Distansklots 50 mm");
         EXPECT_EQ(r.RowKind, kKindStdProduct);
         EXPECT_EQ(r.Total, "40");
         EXPECT_EQ(r.Weight, 0.125);
       }},
      {"free text with blanks where fields meet",
       [](ScheduleRow& r) {
         // Free text whose blanks fall where one field ends and the next begins; the join after
         // reading must put those blanks back.
         SplitFreeText(r, "Skarvl\xE4ngd 600 mm enligt ritning K-20.1", FreeTextRowMask());
         r.RowKind = kKindFreeText;
       },
       [](const ScheduleRow& r, pugi::xml_node x) {
         EXPECT_STREQ(x.child("InfoText").text().get(), "Skarvlängd 600 mm enligt ritning K-20.1");
         EXPECT_EQ(JoinFreeText(r, FreeTextRowMask(), false),
                   "Skarvl\xE4ngd 600 mm enligt ritning K-20.1");
         EXPECT_EQ(r.RowKind, kKindFreeText);
       }},
      {"markup, control characters and blanks in texts",
       [](ScheduleRow& r) {
         // A mark with blanks on both sides, a remark with XML markup characters, a control byte,
         // a tab and a carriage return, and a revision made of blanks: each must come back byte
         // for byte.
         r = BentBar(" 7 ", "1000", "500", "1900");
         r.Remarks = "a<b&c>\"d\x01\te\r";
         r.Revision = "  ";
       },
       [](const ScheduleRow& r, pugi::xml_node) {
         EXPECT_EQ(r.Litt, " 7 ");
         EXPECT_EQ(r.Remarks, "a<b&c>\"d\x01\te\r");
         EXPECT_EQ(r.Revision, "  ");
       }},
      {"remark row",
       [](ScheduleRow& r) {
         // A remark row has no bar, only the remark and the revision.
         r.Remarks = "Se ritn K-20.1";
         r.Revision = "A";
         r.RowKind = kKindRemark;
       },
       [](const ScheduleRow& r, pugi::xml_node) {
         EXPECT_EQ(r.Remarks, "Se ritn K-20.1");
         EXPECT_EQ(r.Revision, "A");
         EXPECT_EQ(r.RowKind, kKindRemark);
       }},
  };
  // Each case starts from a new page and overwrites page.xml, so SavedRow sees that case's file
  // alone.
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    SchedulePage page = NewPage("P1");
    c.fill(page.Row(3));
    SchedulePage read = RoundTrip(page);
    pugi::xml_node written = SavedRow(3);
    // Stops the test rather than handing a null element to the case's check.
    ASSERT_TRUE(written);
    c.check(read.Row(3), written);
  }
}

// A weight is written as the shortest text that reads back as the same value, in plain
// decimals, so that a document saved, read and saved again writes the same file.
TEST_F(XmlFileTest, WeightsAreWrittenAsTheShortestTextOfTheirValue) {
  // A weight to save, and the exact text its element must hold.
  struct Case {
    double weight;
    const char* written;
  };
  // The computed weights need 17 significant digits to read back as the same double, while typed
  // ones such as 4.2624 need only their own digits.
  const std::vector<Case> cases = {
      {4.2624, "4.2624"},
      {0.888 * 4.8, "4.2623999999999995"},  // a computed weight keeps its last digit
      {0.1 + 0.2, "0.30000000000000004"},
      {5.328, "5.328"},
      {125.5, "125.5"},
      {12.3456789, "12.3456789"},
      {0.0000001, "0.0000001"},  // never in exponent form
      {20000, "20000"},
      {0.0, "0"},
  };
  // Each weight goes into a single bar on its own page; the text of its element and the value read
  // back are both checked.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    SchedulePage page = NewPage("W1");
    page.Row(1) = BentBar("1", "1000", "500", "1470");
    page.Row(1).Weight = c.weight;
    const SchedulePage read = RoundTrip(page);
    EXPECT_STREQ(SavedRow(1).child("B2aBar").child("Weight").text().get(), c.written);
    EXPECT_EQ(read.Row(1).Weight, c.weight);
    // The weight element alone must carry the value: no copy of it may appear among the row's
    // exact instructions.
    EXPECT_EQ(ExactValuesOf(SavedRow(1)).find("Weight="), std::string::npos);
  }
}

// A heading row with bracketed parts in row 1 is written as InfoText, yet it must come back with
// its kind and its weight of 123.5.
TEST_F(XmlFileTest, CarpetHeadingInRowOneReadsItsWeight) {
  SchedulePage page = NewPage("M1");
  SplitFreeText(page.Row(1), "[Matta 1][MATTA][2][123.5]", FreeTextRowMask());
  page.Row(1).RowKind = kKindElementHeading;
  page.Row(1).Weight = 123.5;
  SchedulePage read = RoundTrip(page);
  EXPECT_TRUE(SavedRow(1).child("InfoText"));
  EXPECT_EQ(read.Row(1).RowKind, kKindElementHeading);
  EXPECT_EQ(read.Row(1).Weight, 123.5);
}

// A file of the format as other programs write it, without our exact values: its
// rows are read by the format's own rules.
TEST_F(XmlFileTest, RowsWithoutExactValuesAreReadByTheFormatsRules) {
  // A hand-written file with no exact instructions. Row 1 reads as length goods in metres with
  // total 2 (1×2); row 2 gets its measure trimmed, the word "BPP" in C with both notes after it,
  // and total 20 (4×5); the difference group becomes rows 3 to 5.
  std::string path = Write(
      "plain.xml",
      "<ko01:B2aListPage xmlns:ko01=\"x\"><B2aPage PageLabel=\"P1\">"
      "<B2aPageRow RowId=\"1\"><NoGrps>1</NoGrps><NoStpGrp>2</NoStpGrp><B2aBar>"
      "<Type>FL</Type><Litt>-</Litt><ko01:B2aStlSorts>K500C-T</ko01:B2aStlSorts><Dim>12</Dim>"
      "<Length MeterValue=\"true\">60</Length><Weight>53.28</Weight></B2aBar></B2aPageRow>"
      "<B2aPageRow RowId=\"2\"><NoGrps>4</NoGrps><NoStpGrp>5</NoStpGrp><B2aBar><Type>B</Type>"
      "<Litt>7</Litt><ko01:B2aStlSorts>K500C-T</ko01:B2aStlSorts><Dim>12</Dim>"
      "<Length MeterValue=\"false\">1900</Length><B2aGeometry><A>1000</A><B> 500 </B>"
      "<ko01:B2aBpp>b+c</ko01:B2aBpp><ko01:B2aBpp>x+y</ko01:B2aBpp><R>100</R></B2aGeometry>"
      "</B2aBar></B2aPageRow>"
      "<B2aPageRow RowId=\"3\"><NoGrps>1</NoGrps><NoStpGrp>20</NoStpGrp><B2aDiffBar "
      "DiffType=\"DIFF/ST\"><FirstBar><Type>B</Type><Litt>20a</Litt>"
      "<ko01:B2aStlSorts>K500C-T</ko01:B2aStlSorts><Dim>12</Dim></FirstBar><LastBar>"
      "<Type>B</Type><Litt>20d</Litt><ko01:B2aStlSorts>K500C-T</ko01:B2aStlSorts><Dim>12</Dim>"
      "</LastBar></B2aDiffBar></B2aPageRow></B2aPage></ko01:B2aListPage>");
  PageHandler pages(messages);
  ASSERT_TRUE(pages.LoadFromFile(path));
  const SchedulePage& page = pages.PageAt(1);
  EXPECT_EQ(page.Row(1).Length, "60m");
  EXPECT_EQ(page.Row(1).Total, "2");
  EXPECT_EQ(page.Row(1).RowKind, kKindLengthGoods);
  const ScheduleRow& bar = page.Row(2);
  EXPECT_EQ(bar.B, "500");
  EXPECT_EQ(bar.C, "BPP");
  EXPECT_EQ(bar.D, "b+c");
  EXPECT_EQ(bar.E, "x+y");
  EXPECT_EQ(bar.Total, "20");
  // With no radius control element in the file, the row gets this fixed text.
  EXPECT_EQ(bar.RadiusControl, "Odefinierad");
  // The first bar takes the total of 1 group of 20 pieces.
  EXPECT_EQ(page.Row(3).Total, "20");
  // The middle row is built by the reader: an empty mark, "DIFF" and the mode from the DiffType
  // attribute after its "DIFF".
  EXPECT_EQ(page.Row(4).Litt, "");
  EXPECT_EQ(page.Row(4).NoStpGrp, "DIFF");
  EXPECT_EQ(page.Row(4).Total, "/ST");
  // The last bar lands two rows below the first, and its remark stays empty.
  EXPECT_EQ(page.Row(5).Litt, "20d");
  EXPECT_EQ(page.Row(5).Remarks, "");
}

// A row with room for its notes but not for the word before them keeps the notes: they
// are what joins the parts when the row is computed again.
TEST_F(XmlFileTest, SumNotesComeBeforeTheWordWhenTheRowHasNoRoomForBoth) {
  // Measures that fill some of the row's fields, the notes to place, and the field-to-text pairs
  // expected after reading.
  struct Case {
    const char* measures;  // geometry elements that fill some of c..u
    const char* notes;
    std::vector<std::pair<int, const char*>> fields;
  };
  // With every field ahead of U filled, the single note takes U and the word is dropped. With T
  // free as well, the word takes T and the note U. With two notes and two free fields, the notes
  // take both and the word is dropped.
  const std::vector<Case> cases = {
      {"<C>1</C><D>1</D><E>1</E><F>1</F><G>1</G><X>1</X><Y>1</Y><V>1</V><S>1</S><T>1</T>",
       "<ko01:B2aBpp>a+b</ko01:B2aBpp>",
       {{kFieldU, "a+b"}}},
      {"<C>1</C><D>1</D><E>1</E><F>1</F><G>1</G><X>1</X><Y>1</Y><V>1</V><S>1</S>",
       "<ko01:B2aBpp>a+b</ko01:B2aBpp>",
       {{kFieldT, "BPP"}, {kFieldU, "a+b"}}},
      {"<C>1</C><D>1</D><E>1</E><F>1</F><G>1</G><X>1</X><Y>1</Y><V>1</V><S>1</S>",
       "<ko01:B2aBpp>a+b</ko01:B2aBpp><ko01:B2aBpp>c+d</ko01:B2aBpp>",
       {{kFieldT, "a+b"}, {kFieldU, "c+d"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notes);
    // The row is of type M, with A and B fixed; each case adds its measures and then its notes to
    // the geometry.
    const std::string path =
        Write("notes.xml",
              Concat({"<ko01:B2aListPage xmlns:ko01=\"x\"><B2aPage PageLabel=\"P1\">"
                      "<B2aPageRow RowId=\"1\"><NoGrps>1</NoGrps><NoStpGrp>2</NoStpGrp><B2aBar>"
                      "<Type>M</Type><Litt>7</Litt><ko01:B2aStlSorts>K500C-T</ko01:B2aStlSorts>"
                      "<Dim>12</Dim><B2aGeometry><A>1000</A><B>500</B>",
                      c.measures, c.notes,
                      "</B2aGeometry></B2aBar></B2aPageRow></B2aPage></ko01:B2aListPage>"}));
    PageHandler pages(messages);
    ASSERT_TRUE(pages.LoadFromFile(path));
    // Fields are looked up by number; RowFieldName labels any failure.
    for (const auto& [field, text] : c.fields)
      EXPECT_EQ(RowFieldText(pages.PageAt(1).Row(1), field), text) << RowFieldName(field);
  }
}

// A weight as a file writes it (digits, at most one point) reads to the very double
// that from_chars gives, however many digits; other texts take the tolerant way.
TEST(XmlNumbersTest, PlainDecimalsReadAsFromCharsReadsThem) {
  // Decimal texts of the form a file writes, some with more digits than a double holds. Each must
  // give exactly the double that from_chars gives for it, rounding included.
  const std::vector<std::string> plain = {"0",
                                          "7",
                                          "4.74",
                                          "0.1",
                                          "0.3",
                                          "2.675",
                                          "1.005",
                                          "123.456",
                                          "9007199254.1",
                                          "0.000000000001",
                                          "999999999999999",
                                          "99999999999999.9",
                                          "1234567890123456",
                                          "12345678901234567",
                                          "0.12345678901234567"};
  for (const std::string& text : plain) {
    SCOPED_TRACE(text);
    double expected = 0.0;
    // The result of from_chars is not checked, because every text here parses completely.
    std::from_chars(text.data(), text.data() + text.size(), expected);
    // The -1.0 is the value returned when the text cannot be read; no text here may produce it.
    EXPECT_EQ(xml::ReadReal(text, -1.0), expected);
  }
  struct Case {
    std::string text;
    double expected;
  };
  // Texts outside the plain form: an empty text gives the fallback, a missing digit before or
  // after the point is allowed, a comma counts as the point, blanks are trimmed, and "1.2.3" reads
  // as 12.3.
  const std::vector<Case> other = {{"", -1.0},     {".5", 0.5},     {"5.", 5.0}, {"1,5", 1.5},
                                   {" 2.5 ", 2.5}, {"1.2.3", 12.3}, {"x", -1.0}};
  for (const Case& c : other) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(xml::ReadReal(c.text, -1.0), c.expected);
  }
}

// Each field's text as the file holds it (UTF-8, escaped, behind any prefix) reaches
// its Windows-1252 field: converted before it is trimmed, cut or read as a number, the
// first of two elements of a name taken. A case's elements come before those of a
// plain bar, which stand for what the case leaves out.
TEST_F(XmlFileTest, FieldTextsAreReadAsTheFileHoldsThem) {
  // Each case places its own elements ahead of those of a plain bar, and `read` takes from the row
  // the field that is checked.
  struct Case {
    const char* name;
    // Placed inside B2aPageRow, ahead of B2aBar.
    const char* row;       // elements of the row before its bar
    const char* bar;       // elements of the bar before the plain bar's
    const char* geometry;  // elements of the geometry before the plain bar's
    std::string (*read)(const ScheduleRow&);
    const char* expected;
  };
  // The unary plus turns each lambda without captures into a plain function pointer, so it fits
  // Case::read.
  auto litt = +[](const ScheduleRow& row) { return row.Litt.str(); };
  auto c = +[](const ScheduleRow& row) { return row.C.str(); };
  auto f = +[](const ScheduleRow& row) { return row.F.str(); };
  auto length = +[](const ScheduleRow& row) { return row.Length.str(); };
  auto weight = +[](const ScheduleRow& row) { return xml::FormatReal(row.Weight); };
  // The plain bar's mark is "7". Cases whose element name does not match exactly (a second colon,
  // a longer or shorter name) therefore read back "7", which shows the element was ignored and not
  // taken in its place.
  const std::vector<Case> cases = {
      {"ASCII as it stands", "", "<Litt>12b</Litt>", "", litt, "12b"},
      {"cut to the field's size", "", "<Litt>ABCDEFGHIJKL</Litt>", "", litt, "ABCDEFGHIJ"},
      {"Swedish letters", "<Remarks>Vägg öst</Remarks>", "", "",
       +[](const ScheduleRow& row) { return row.Remarks.str(); }, "V\xE4gg \xF6st"},
      {"a letter Windows-1252 lacks", "", "<Litt>Ω1</Litt>", "", litt, "?1"},
      {"an entity", "", "<Litt>A&amp;B</Litt>", "", litt, "A&B"},
      {"a CDATA section", "", "<Litt><![CDATA[<7>]]></Litt>", "", litt, "<7>"},
      {"the first of two texts", "", "<Litt>8<![CDATA[9]]></Litt>", "", litt, "8"},
      {"a CDATA section before a text", "", "<Litt><![CDATA[9]]>8</Litt>", "", litt, "9"},
      {"a text after an element", "", "<Litt><b/>8</Litt>", "", litt, "8"},
      {"behind a prefix", "", "<x:Litt xmlns:x=\"y\">P</x:Litt>", "", litt, "P"},
      {"only the first colon ends the prefix", "", "<a:b:Litt>Q</a:b:Litt>", "", litt, "7"},
      {"a longer name", "", "<Littera>Q</Littera>", "", litt, "7"},
      {"a shorter name", "", "<Lit>Q</Lit>", "", litt, "7"},
      {"a measure trimmed", "", "", "<C> 250 </C>", c, "250"},
      // An overlong blank: trimmed as the blank it stands for.
      {"a measure trimmed after its conversion", "", "",
       "<C>\xC0\xA0"
       "250</C>",
       c, "250"},
      {"counts read after their conversion", "<NoGrps>\xC0\xB2</NoGrps><NoStpGrp>3</NoStpGrp>", "",
       "", +[](const ScheduleRow& row) { return row.Total.str(); }, "6"},
      {"a length in metres", "", "<Length MeterValue=\"true\">12</Length>", "", length, "12m"},
      {"a full length in metres keeps its digits", "",
       "<Length MeterValue=\" TRUE \">12345</Length>", "", length, "12345"},
      {"a plain weight", "", "<Weight>0.395</Weight>", "", weight, "0.395"},
      {"a weight with a comma", "", "<Weight>2,25</Weight>", "", weight, "2.25"},
      {"a weight with blanks", "", "<Weight> 1.5 </Weight>", "", weight, "1.5"},
      {"no radius control", "", "", "", +[](const ScheduleRow& row) { return row.RadiusControl; },
       "Odefinierad"},
      {"a radius control", "", "", "<ko01:RadiusControl>OK</ko01:RadiusControl>",
       +[](const ScheduleRow& row) { return row.RadiusControl; }, "OK"},
      {"a mount fills an empty part", "", "", "<E1Mount>M16</E1Mount>", f, "M16"},
      {"a mount leaves a filled part", "", "", "<F>100</F><E1Mount>M16</E1Mount>", f, "100"},
      {"a load size with a blank", "", "", "<LoadWidth>1 200</LoadWidth>",
       +[](const ScheduleRow& row) { return std::to_string(row.LoadWidth); }, "1200"},
  };
  // Every case writes fields.xml again and reads it with a new handler, so no case sees what an
  // earlier one left.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::string path = Write(
        "fields.xml",
        Concat(
            {"<ko01:B2aListPage xmlns:ko01=\"x\"><B2aPage PageLabel=\"P1\"><B2aPageRow "
             "RowId=\"1\">",
             k.row, "<B2aBar>", k.bar,
             "<Type>B</Type><Litt>7</Litt><ko01:B2aStlSorts>B500B</ko01:B2aStlSorts><Dim>12</Dim>"
             "<Length MeterValue=\"false\">1900</Length><Weight>1.5</Weight><B2aGeometry>",
             k.geometry,
             "<A>1000</A><B>500</B></B2aGeometry></B2aBar></B2aPageRow></B2aPage>"
             "</ko01:B2aListPage>"}));
    PageHandler pages(messages);
    ASSERT_TRUE(pages.LoadFromFile(path));
    EXPECT_EQ(k.read(pages.PageAt(1).Row(1)), k.expected);
  }
}

// One group is no group: both counts are emptied whatever the pieces say, so that a
// second save writes what the first reading kept.
TEST_F(XmlFileTest, SingleGroupCountsAreEmptiedWhateverThePieces) {
  // The count elements to place in the row, and the groups, pieces and total the first reading
  // must produce.
  struct Case {
    const char* counts;  // the row's count elements
    const char* groups;
    const char* pieces;
    const char* total;
  };
  // Group count 1, or no group count at all, empties both counts; the total is the pieces when
  // they are a number above zero, and empty for 0 or "/ST". Two groups or more keep their counts:
  // 3×4 gives 12, while 2×0 leaves the total empty.
  const std::vector<Case> cases = {
      {"<NoGrps>1</NoGrps><NoStpGrp>0</NoStpGrp>", "", "", ""},
      {"<NoGrps>1</NoGrps><NoStpGrp>/ST</NoStpGrp>", "", "", ""},
      {"<NoGrps>1</NoGrps><NoStpGrp>4</NoStpGrp>", "", "", "4"},
      {"<NoStpGrp>4</NoStpGrp>", "", "", "4"},  // no groups given: one group
      {"<NoGrps>3</NoGrps><NoStpGrp>4</NoStpGrp>", "3", "4", "12"},
      {"<NoGrps>2</NoGrps><NoStpGrp>0</NoStpGrp>", "2", "0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counts);
    std::string path = Write(
        "counts.xml", std::string("<ko01:B2aListPage xmlns:ko01=\"x\"><B2aPage PageLabel=\"P1\">"
                                  "<B2aPageRow RowId=\"1\">") +
                          c.counts +
                          "<B2aBar><Type>B</Type><Litt>7</Litt><Dim>12</Dim></B2aBar>"
                          "</B2aPageRow></B2aPage></ko01:B2aListPage>");
    // First reading straight from the hand-written file.
    PageHandler first(messages);
    ASSERT_TRUE(first.LoadFromFile(path));
    const ScheduleRow& read = first.PageAt(1).Row(1);
    EXPECT_EQ(read.NoGrps, c.groups);
    EXPECT_EQ(read.NoStpGrp, c.pieces);
    EXPECT_EQ(read.Total, c.total);

    // Saving what was read and reading it again must keep the three values, so a second save
    // writes what the first reading kept.
    ASSERT_TRUE(first.SaveToFile(PathOf("again.xml")));
    PageHandler second(messages);
    ASSERT_TRUE(second.LoadFromFile(PathOf("again.xml")));
    const ScheduleRow& reread = second.PageAt(1).Row(1);
    EXPECT_EQ(reread.NoGrps, read.NoGrps);
    EXPECT_EQ(reread.NoStpGrp, read.NoStpGrp);
    EXPECT_EQ(reread.Total, read.Total);
  }
}

// Both modes are tried; each writes a fresh page.xml, and the checks after it read that file.
TEST_F(XmlFileTest, DifferenceGroupIsWrittenAsOneRow) {
  for (const char* mode : {"/GR", "/ST"}) {
    SCOPED_TRACE(mode);
    SchedulePage page = NewPage("D1");
    PutDifferenceGroup(page, 1, mode);
    SchedulePage read = RoundTrip(page);

    // The whole group is one B2aDiffBar in the row of its first bar, and its attribute joins
    // "DIFF" with the mode.
    pugi::xml_node group = SavedRow(1).child("B2aDiffBar");
    ASSERT_TRUE(group);
    EXPECT_EQ(std::string(group.attribute("DiffType").value()), std::string("DIFF") + mode);
    // No separate rows are written for the middle row or the last bar.
    EXPECT_FALSE(SavedRow(2));
    EXPECT_FALSE(SavedRow(3));
    // The last bar carries the grade and diameter of the first.
    EXPECT_STREQ(group.child("LastBar").child("Dim").text().get(), "12");

    // On reading, the group opens back into three rows: the first bar with its total, the middle
    // row with the mode, and the last bar with its measures and kind.
    EXPECT_EQ(read.Row(1).Litt, "20a");
    EXPECT_EQ(read.Row(1).Total, "20");
    EXPECT_EQ(read.Row(1).RowKind, kKindDiffFirst);
    EXPECT_EQ(read.Row(2).NoStpGrp, "DIFF");
    EXPECT_EQ(read.Row(2).Total, mode);
    EXPECT_TRUE(IsDiffRow(read.Row(2).RowKind));
    EXPECT_EQ(read.Row(3).Litt, "20d");
    EXPECT_EQ(read.Row(3).A, "1400");
    EXPECT_EQ(read.Row(3).RowKind, kKindDiffLast);
  }
}

// A group needs its first row and the two rows below it on the same page.
TEST_F(XmlFileTest, DifferenceGroupNeedsThreeRows) {
  SchedulePage page = NewPage("D2");
  // Rows 18 to 20 end at the last row of the page, so the group still fits.
  PutDifferenceGroup(page, 18, "/GR");  // rows 18..20: the last place a group fits
  SchedulePage read = RoundTrip(page);
  EXPECT_TRUE(SavedRow(18).child("B2aDiffBar"));
  EXPECT_EQ(read.Row(20).Litt, "20d");

  page = NewPage("D3");
  // A bar in row 19 followed by a DIFF marker in row 20 has no room for a last bar, so it is not a
  // group.
  page.Row(19) = BentBar("20a", "2000", "1000", "2940");
  page.Row(20).NoStpGrp = "DIFF";  // never a difference row in the last row
  page.Row(20).Total = "/GR";
  read = RoundTrip(page);
  std::string bytes = ReadBytes(PathOf("page.xml"));
  // No B2aDiffBar appears anywhere in the file, and row 19 is written as an ordinary bar.
  EXPECT_EQ(CountOf(bytes, "B2aDiffBar"), 0u);
  EXPECT_TRUE(SavedRow(19).child("B2aBar"));
  EXPECT_EQ(read.Row(19).Litt, "20a");
}

// A row whose fields are filled but whose kind is still empty is written all the same, and comes
// back with the kind its fields call for.
TEST_F(XmlFileTest, RowWithOutdatedKindIsStillWritten) {
  SchedulePage page = NewPage("P2");
  page.Row(2) = BentBar("5", "1000", "500", "1900");
  page.Row(2).RowKind = kKindEmpty;  // typed but not yet classified
  SchedulePage read = RoundTrip(page);
  EXPECT_EQ(read.Row(2).Litt, "5");
  EXPECT_EQ(read.Row(2).RowKind, kKindBentBar);
}

// --- page head and labels ---

TEST_F(XmlFileTest, PageLabelsBeginWithALetterOrUnderscore) {
  // A label that does not start with a letter (digits, a minus sign, or a leading blank once
  // trimmed) gets an underscore in front. Labels starting with single-byte letters above 127, or
  // with an underscore, stay unchanged, and markup characters pass through.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"12", "_12"},
      {"A12", "A12"},
      {" 7b ", "_7b"},
      {"_5", "_5"},
      {"\xC4rende", "\xC4rende"},
      {"\xF6st-1", "\xF6st-1"},
      {"-1", "_-1"},
      {"A&\"<1", "A&\"<1"},
  };
  for (const auto& [number, label] : cases) {
    SCOPED_TRACE(number);
    // The whole page makes the round trip; only its number is compared with the expected label.
    SchedulePage read = RoundTrip(NewPage(number));
    EXPECT_EQ(read.FortNo, label);
  }
}

// Head fields travel in both directions; one with no value gets no element, as the missing Date
// shows, and the page revision becomes an attribute of B2aPage.
TEST_F(XmlFileTest, HeadFieldsTravelAndOptionalOnesAreLeftOut) {
  SchedulePage page = NewPage("K1");
  page.ObjectRow1 = "KV. STENHUGGAREN 4";
  page.ObjectRow4 = "\xC5\xC4\xD6 \"<&>\"";
  page.Drawing = "K-20.1-01";
  page.DesignedBy = "A. Lindqvist";
  page.CheckedBy = "K. Berg";
  page.TypePage = "T1";
  page.ProjectNo = "24117";
  page.DateRev = "2027-01-15";
  // Only the second colour is set; it must come back as the second and not slip into the first.
  page.Colour2 = "Bl\xE5";  // no colour 1
  page.PageRevision = "B";
  page.ConcreteFctk10 = 25;
  page.ConcreteCoverFactor10 = 30;
  // A head field with no element of its own must still come back through the page's exact values.
  page.HeadText1 = "not carried by the format's own elements";
  SchedulePage read = RoundTrip(page);

  pugi::xml_node head = SavedRoot().child("B2aPage").child("B2aPageHead");
  EXPECT_FALSE(head.child("Date"));
  EXPECT_TRUE(head.child("DateRev"));
  EXPECT_STREQ(SavedRoot().child("B2aPage").attribute("Revision").value(), "B");
  // The page number is left out because it is compared as the label, and labels may change on the
  // way.
  for (int index = 4; index < kHeadFieldCount; ++index) {
    if (index == 17) continue;  // the number is the label
    SCOPED_TRACE(HeadFieldName(index));
    EXPECT_EQ(HeadFieldText(read, index), HeadFieldText(page, index));
  }
  EXPECT_FALSE(head.child("HeadText1"));
  EXPECT_EQ(read.HeadText1, "not carried by the format's own elements");
  EXPECT_EQ(read.ConcreteFctk10, 25);
  EXPECT_EQ(read.ConcreteCoverFactor10, 30);
}

// Colours and concrete values from hand-written heads. The table shows the values used when none
// are given (17 and 15), that an unreadable or huge value gives 0, and that the blank inside " 2 5
// " is dropped so it reads as 25.
TEST_F(XmlFileTest, ColoursAndConcreteValuesAreReadAsTheyStand) {
  struct Case {
    const char* name;
    const char* head;
    const char* colour1;
    const char* colour2;
    int fctk10;
    int cover10;
  };
  const std::vector<Case> cases = {
      {"both colours", "<ko01:B2aColour>Röd</ko01:B2aColour><ko01:B2aColour>Gul</ko01:B2aColour>",
       "R\xF6"
       "d",
       "Gul", 17, 15},
      {"second colour one element further",
       "<B2aColour>Röd</B2aColour><Note/><B2aColour>Gul</B2aColour>",
       "R\xF6"
       "d",
       "Gul", 17, 15},
      {"concrete values given",
       "<ConcreteFctk10>22</ConcreteFctk10>"
       "<ConcreteCoverFactor10> 2 5 </ConcreteCoverFactor10>",
       "", "", 22, 25},
      {"concrete value unreadable", "<ConcreteFctk10>abc</ConcreteFctk10>", "", "", 0, 15},
      {"concrete value huge", "<ConcreteFctk10>99999999999999</ConcreteFctk10>", "", "", 0, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path =
        Write("head.xml", std::string("<ko01:B2aListPage xmlns:ko01=\"x\">"
                                      "<B2aPage PageLabel=\"K1\"><B2aPageHead>") +
                              c.head + "</B2aPageHead></B2aPage></ko01:B2aListPage>");
    PageHandler pages(messages);
    ASSERT_TRUE(pages.LoadFromFile(path));
    EXPECT_EQ(pages.PageAt(1).Colour1, c.colour1);
    EXPECT_EQ(pages.PageAt(1).Colour2, c.colour2);
    EXPECT_EQ(pages.PageAt(1).ConcreteFctk10, c.fctk10);
    EXPECT_EQ(pages.PageAt(1).ConcreteCoverFactor10, c.cover10);
  }
}

// --- whole documents ---

TEST_F(XmlFileTest, KtxToXmlToKtxKeepsEveryValueOfTheDemo) {
  // The bundled demo goes KTX → XML → KTX through three handlers; every field of every page must
  // survive, and no step may report anything.
  PageHandler original(messages);
  ASSERT_TRUE(original.LoadFromFile(std::string(KOLTRA_SOURCE_DIR) + "/resources/demo/Demo.KTX"));
  ASSERT_TRUE(original.SaveToFile(PathOf("demo.xml")));
  PageHandler viaXml(messages);
  ASSERT_TRUE(viaXml.LoadFromFile(PathOf("demo.xml")));
  ASSERT_TRUE(viaXml.SaveToFile(PathOf("demo.ktx")));
  PageHandler back(messages);
  ASSERT_TRUE(back.LoadFromFile(PathOf("demo.ktx")));
  EXPECT_TRUE(messages.texts.empty());

  ASSERT_EQ(back.PageCount(), original.PageCount());
  for (int p = 1; p <= original.PageCount(); ++p) {
    const SchedulePage& before = original.PageAt(p);
    const SchedulePage& after = back.PageAt(p);
    SCOPED_TRACE(before.FortNo.str());
    // The number is compared through PageLabel, because a number that is not a valid label comes
    // back in its prefixed form.
    EXPECT_EQ(after.FortNo, xml::PageLabel(before.FortNo));
    for (int index = 0; index < kHeadFieldCount; ++index) {
      if (index != 17) {
        EXPECT_EQ(HeadFieldText(after, index), HeadFieldText(before, index));
      }
    }
    // Every row of every page is compared, empty ones included, field by field, along with its
    // kind, weight and load sizes.
    for (int r = 1; r <= kRowsPerPage; ++r) {
      const ScheduleRow& a = before.Row(r);
      const ScheduleRow& b = after.Row(r);
      SCOPED_TRACE(r);
      EXPECT_EQ(b.RowKind, a.RowKind);
      // Difference groups too: the middle row and the last bar are carried beside the
      // group's element.
      for (int no = 1; no <= kRowFieldCount; ++no)
        EXPECT_EQ(RowFieldText(b, no), RowFieldText(a, no)) << RowFieldName(no);
      EXPECT_DOUBLE_EQ(b.Weight, a.Weight);
      EXPECT_EQ(b.LoadLength, a.LoadLength);
      EXPECT_EQ(b.LoadWidth, a.LoadWidth);
    }
  }
}

// Writing a file that was read must reproduce the same bytes, shapes and mesh pages included, so
// that a save with no changes leaves the file identical.
TEST_F(XmlFileTest, SavingWhatWasReadGivesTheSameFile) {
  PageHandler pages(messages);
  ASSERT_TRUE(pages.LoadFromFile(std::string(KOLTRA_SOURCE_DIR) + "/resources/demo/Demo.KTX"));
  MeshPageHandler meshes(messages);
  AddSampleMeshPages(meshes);
  OwnTypeList shapes;
  AddSampleShapes(shapes);
  ASSERT_TRUE(pages.SaveToFile(PathOf("first.xml"), &shapes, &meshes));

  PageHandler pages2(messages);
  MeshPageHandler meshes2(messages);
  OwnTypeList shapes2;
  ASSERT_TRUE(pages2.LoadFromFile(PathOf("first.xml"), &shapes2, &meshes2));
  ASSERT_TRUE(pages2.SaveToFile(PathOf("second.xml"), &shapes2, &meshes2));
  EXPECT_EQ(ReadBytes(PathOf("second.xml")), ReadBytes(PathOf("first.xml")));
  // The streamed front() runs only when the expectation fails, that is, when the list holds at
  // least one message.
  EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
}

// The sender block is filled from the global settings; the values include an ampersand and
// non-ASCII letters, which must reach the file as plain text.
TEST_F(XmlFileTest, SenderComesFromTheSettings) {
  XmlSourceData& source = Settings().SourceData;
  source.CompName = "Armering & Co";
  source.CompStreet = "Stålgatan 1";
  source.CompPostName = "123 45 Väst";
  source.CompTel = "010-123";
  PageHandler pages(messages);
  ASSERT_TRUE(pages.AddPage(NewPage("K1"), true, false));
  ASSERT_TRUE(pages.SaveToFile(PathOf("page.xml")));

  pugi::xml_node root = SavedRoot();
  EXPECT_STREQ(root.name(), "ko01:B2aListPage");
  // The namespace must end in the given path, and schemaLocation must pair that namespace with the
  // schema file name, separated by a blank.
  EXPECT_TRUE(
      std::string(root.attribute("xmlns:ko01").value()).ends_with("/reinforcing/sverige/ns"));
  EXPECT_EQ(std::string(root.attribute("xsi:schemaLocation").value()),
            std::string(root.attribute("xmlns:ko01").value()) + " Brovik_B2A_List_R01.xsd");
  // The sender must be the very first child of the root, not merely present somewhere in it.
  pugi::xml_node sender = root.first_child();
  EXPECT_STREQ(sender.name(), "DocumentSource");
  EXPECT_STREQ(sender.child("Application").child("Name").text().get(), "Koltra");
  EXPECT_STREQ(sender.child("Application").child("Version").text().get(), ProgramVersion());
  pugi::xml_node company = sender.child("DocumentCreatedBy");
  EXPECT_STREQ(company.child("CompanyName").text().get(), "Armering & Co");
  EXPECT_STREQ(company.child("StreetAddress").text().get(), "Stålgatan 1");
  // A sender field that is not set gets no element.
  EXPECT_FALSE(company.child("Box"));
  EXPECT_STREQ(company.child("PostAddress").text().get(), "123 45 Väst");
  EXPECT_STREQ(company.child("Telephone").text().get(), "010-123");
  EXPECT_TRUE(
      ReadBytes(PathOf("page.xml")).starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

// A selection lists pages by label. The lower-case "a3" still picks A3, the mesh page N2 is
// written beside the schedule pages, and names come out in file order, not selection order.
TEST_F(XmlFileTest, SelectionWritesOnlyTheListedPages) {
  PageHandler pages(messages);
  for (const char* number : {"A1", "A2", "A3"})
    ASSERT_TRUE(pages.AddPage(NewPage(number), true, false));
  MeshPageHandler meshes(messages);
  AddSampleMeshPages(meshes);
  pages.FileName = "doc.xml";
  pages.SaveSelection = {"a3", "A1", "N2"};
  ASSERT_TRUE(pages.SaveToFile(PathOf("part.xml"), nullptr, &meshes));
  // Saving a selection leaves the document's own file name untouched.
  EXPECT_EQ(pages.FileName, "doc.xml");
  Texts names;
  // XmlPageNames lists the labels in the file without loading it.
  ASSERT_TRUE(xml::XmlPageNames(PathOf("part.xml"), names));
  EXPECT_EQ(names, (Texts{"A1", "A3", "N2"}));
}

// User shapes are written with the pages; loading puts them into the given list, which then
// becomes the active list of shapes.
TEST_F(XmlFileTest, UserShapesTravelAndBecomeTheActiveList) {
  PageHandler pages(messages);
  ASSERT_TRUE(pages.AddPage(NewPage("K1"), true, false));
  OwnTypeList shapes;
  AddSampleShapes(shapes);
  ASSERT_TRUE(pages.SaveToFile(PathOf("shapes.xml"), &shapes, nullptr));

  PageHandler read(messages);
  OwnTypeList readShapes;
  ASSERT_TRUE(read.LoadFromFile(PathOf("shapes.xml"), &readShapes, nullptr));
  ASSERT_EQ(readShapes.Count(), 2);
  EXPECT_EQ(readShapes.Item(1).Items, (Texts{"A", "VL", "B", "VM", "C"}));
  EXPECT_EQ(readShapes.Item(2).Name, "AC");
  EXPECT_EQ(ActiveOwnTypes(), &readShapes);
}

// --- mesh pages ---

TEST_F(XmlFileTest, MeshPagesComeBackWithTheirSizeAndWires) {
  PageHandler pages(messages);
  MeshPageHandler meshes(messages);
  AddSampleMeshPages(meshes);
  ASSERT_TRUE(pages.SaveToFile(PathOf("mesh.xml"), nullptr, &meshes));
  PageHandler readPages(messages);
  MeshPageHandler read(messages);
  ASSERT_TRUE(readPages.LoadFromFile(PathOf("mesh.xml"), nullptr, &read));
  EXPECT_TRUE(messages.texts.empty());
  ASSERT_EQ(read.Count, meshes.Count);
  for (int i = 1; i <= meshes.Count; ++i) {
    const MeshPage& page = meshes.MeshPages[static_cast<std::size_t>(i)];
    SCOPED_TRACE(page.Head.FortNo.str());
    const MeshPage& back = read.MeshPages[static_cast<std::size_t>(i)];
    EXPECT_EQ(back.Head.FortNo, page.Head.FortNo);
    EXPECT_EQ(back.Head.ObjectRow1, page.Head.ObjectRow1);
    EXPECT_EQ(back.RowData, page.RowData);
    EXPECT_EQ(back.Mesh.Common.MeshNo, page.Mesh.Common.MeshNo);
    EXPECT_EQ(back.Mesh.Common.Count, page.Mesh.Common.Count);
    ComputedMesh expected = Compute(meshes, page);
    // Makes sure the sample computes to a real size, so the comparison is not between two meshes
    // of zero size.
    EXPECT_GT(expected.mesh.Common.Length, 0);
    ExpectSameSizeAndWires(expected, Compute(read, back));
  }
  // The linked page has its carrier's longitudinal group as its third.
  const MeshPage& linked = read.MeshPages[static_cast<std::size_t>(read.IndexOf("N3"))];
  EXPECT_TRUE(linked.Mesh.L3.Bar.InUse);
  EXPECT_EQ(linked.Mesh.Common.Length, 5500);
}

// In memory a repeat is written as "<n" and "X" with the distance. In the file it becomes a
// Repeater flag with bare numbers, and position 2 in the file corresponds to index 1.
TEST_F(XmlFileTest, RepeatPairsKeepTheirMeaning) {
  PageHandler pages(messages);
  MeshPageHandler meshes(messages);
  ASSERT_TRUE(meshes.AddMeshPage(TwoGroupMesh()));
  ASSERT_TRUE(pages.SaveToFile(PathOf("page.xml"), nullptr, &meshes));
  pugi::xml_node repeat = SavedRoot()
                              .child("MeshPage")
                              .child("Mesh")
                              .child("CrossBar")
                              .find_child_by_attribute("BarPos", "Nr", "2");
  EXPECT_STREQ(repeat.child("Repeater").text().get(), "true");
  EXPECT_STREQ(repeat.child("Nr_n").text().get(), "1");
  EXPECT_STREQ(repeat.child("Dist_s").text().get(), "5");

  PageHandler readPages(messages);
  MeshPageHandler read(messages);
  ASSERT_TRUE(readPages.LoadFromFile(PathOf("page.xml"), nullptr, &read));
  EXPECT_EQ(read.MeshPages[1].Mesh.T.N[1], "<1");
  EXPECT_EQ(read.MeshPages[1].Mesh.T.S[1], "X5");
}

// A file in an older form: the label and revision as attributes, a count under NoUnits, hook side
// under HookDir, rows numbered from 1 in RowInfo, and a repeat distance written with its letter in
// lower case.
TEST_F(XmlFileTest, MeshElementsAsAnOlderFileHasThem) {
  // A repeat stored with its letter, a doubled group, a remark row with only a
  // revision, end distances by their cross-group names.
  const std::string text =
      "<ko01:B2aListPage xmlns:ko01=\"x\"><MeshPage PageLabel=\"_7\" Revision=\"A\">"
      "<B2aPageHead><ObjectRow1>Hus B</ObjectRow1></B2aPageHead><Mesh>"
      "<NoUnits>4</NoUnits><MeshNo>7</MeshNo><Tol>2</Tol><HookDir>1</HookDir>"
      "<RowInfo Nr=\"3\"><Rev>C</Rev></RowInfo><RowInfo Nr=\"9\"><Remark>x</Remark></RowInfo>"
      "<LengthBar1><StlSort>NK500AB-</StlSort><Length>5000</Length><Dim>108</Dim>"
      "<EndHook>true</EndHook><EndDist Name=\"F31\"><Length>50</Length></EndDist>"
      "<BarPos Nr=\"1\"><Repeater>false</Repeater><Nr_n>2</Nr_n><Dist_s>100</Dist_s></BarPos>"
      "<BarPos Nr=\"2\"><Repeater>true</Repeater><Nr_n>1</Nr_n><Dist_s>x3</Dist_s></BarPos>"
      "</LengthBar1></Mesh></MeshPage></ko01:B2aListPage>";
  PageHandler pages(messages);
  MeshPageHandler read(messages);
  ASSERT_TRUE(pages.LoadFromFile(Write("old.xml", text), nullptr, &read));
  ASSERT_EQ(read.Count, 1);
  const MeshPage& page = read.MeshPages[1];
  EXPECT_EQ(page.Head.FortNo, "_7");
  EXPECT_EQ(page.Head.PageRevision, "A");
  EXPECT_EQ(page.Head.ObjectRow1, "Hus B");
  // A mesh head with no concrete values in the file gets -1, unlike a schedule page.
  EXPECT_EQ(page.Head.ConcreteFctk10, -1);
  // RowInfo Nr 3 lands at index 2; it carries only a revision, so its construction text stays
  // empty.
  EXPECT_EQ(page.RowData.Constr[2], "");
  EXPECT_EQ(page.RowData.Rev[2], "C");
  EXPECT_EQ(page.Mesh.Common.Count, 4);
  EXPECT_EQ(page.Mesh.Common.HookSide, 1);
  const MeshWireData& bar = page.Mesh.L1.Bar;
  EXPECT_TRUE(bar.InUse);
  EXPECT_TRUE(bar.Double);
  // Dim 108 reads back as a doubled group of diameter 8.
  EXPECT_EQ(bar.Diameter, 8);
  EXPECT_TRUE(bar.Hook);
  // The grade, given without its last letter, is completed to "NK500AB-W".
  EXPECT_EQ(bar.SteelGrade, "NK500AB-W");
  EXPECT_EQ(page.Mesh.L1.EndDim[kEndStartL1], "50");
  EXPECT_EQ(page.Mesh.L1.N[1], "<1");
  EXPECT_EQ(page.Mesh.L1.S[1], "X3");
  // Groups absent from the file are not in use.
  EXPECT_FALSE(page.Mesh.L2.Bar.InUse);
  EXPECT_FALSE(page.Mesh.T.Bar.InUse);
}

// A full save writes a mesh page with doubled wires and reports nothing. A selection save that
// names that page leaves it out and reports it once.
TEST_F(XmlFileTest, DoubledWiresAreLeftOutOfASelection) {
  MeshPageHandler meshes(messages);
  MeshPage doubled = PlainMesh();
  doubled.Mesh.L1.Bar.Double = true;
  ASSERT_TRUE(meshes.AddMeshPage(doubled));
  PageHandler pages(messages);

  ASSERT_TRUE(pages.SaveToFile(PathOf("page.xml"), nullptr, &meshes));
  EXPECT_STREQ(
      SavedRoot().child("MeshPage").child("Mesh").child("LengthBar1").child("Dim").text().get(),
      "108");
  EXPECT_TRUE(messages.texts.empty());

  pages.SaveSelection = {"N1"};
  ASSERT_TRUE(pages.SaveToFile(PathOf("page.xml"), nullptr, &meshes));
  EXPECT_FALSE(SavedRoot().child("MeshPage"));
  EXPECT_EQ(messages.texts, (Texts{kDoubleWiresMessage}));
}

// --- the backup chain ---

TEST_F(XmlFileTest, SavingOverAFileThreeTimesLeavesThreeCopies) {
  PageHandler pages(messages);
  const std::string name = PathOf("doc.XML");
  std::vector<std::string> versions;
  for (const char* number : {"A1", "A2", "A3", "A4"}) {
    ASSERT_TRUE(pages.AddPage(NewPage(number), true, false));
    ASSERT_TRUE(pages.SaveToFile(name));
    versions.push_back(ReadBytes(name));
  }
  Texts copies = xml::BackupNames(name);
  EXPECT_EQ(copies, (Texts{PathOf("doc.xm$"), PathOf("doc.x$$"), PathOf("doc.$$$")}));
  // versions[3] is the file itself; the copies hold the three earlier versions in order.
  EXPECT_EQ(ReadBytes(copies[0]), versions[2]);
  EXPECT_EQ(ReadBytes(copies[1]), versions[1]);
  EXPECT_EQ(ReadBytes(copies[2]), versions[0]);
  std::size_t files = 0;
  // Counts every entry in the scratch folder, so a temporary file left behind would show.
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 4u);  // nothing set aside stays behind
}

TEST_F(XmlFileTest, BackupsOnlyWhenTheSettingAsks) {
  // Changes the global settings; with copies turned off, two saves over one name leave no copy of
  // any name.
  Settings().MakeBUFiles = false;
  PageHandler pages(messages);
  ASSERT_TRUE(pages.AddPage(NewPage("A1"), true, false));
  const std::string name = PathOf("doc.xml");
  ASSERT_TRUE(pages.SaveToFile(name));
  ASSERT_TRUE(pages.SaveToFile(name));
  for (const std::string& copy : xml::BackupNames(name)) EXPECT_FALSE(fs::exists(copy)) << copy;
}

// A folder occupying the document's name makes the save fail with one message; the copies keep
// their contents, and the handler gets no file name.
TEST_F(XmlFileTest, FailedSaveLeavesTheCopiesAsTheyWere) {
  // The document's name is taken by a folder: no copy of it can be made and the
  // save fails; the copies already there must not move.
  const std::string name = PathOf("doc.xml");
  fs::create_directory(name);
  Write("doc.xm$", "newest");
  Write("doc.x$$", "older");
  Write("doc.$$$", "oldest");
  PageHandler pages(messages);
  ASSERT_TRUE(pages.AddPage(NewPage("A1"), true, false));
  EXPECT_FALSE(pages.SaveToFile(name));
  EXPECT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(ReadBytes(PathOf("doc.xm$")), "newest");
  EXPECT_EQ(ReadBytes(PathOf("doc.x$$")), "older");
  EXPECT_EQ(ReadBytes(PathOf("doc.$$$")), "oldest");
  EXPECT_TRUE(pages.FileName.empty());
}

// A save that fails, early or late, neither shifts the copies nor leaves anything
// of its own behind.
TEST_F(XmlFileTest, AFailedSaveKeepsTheFileAndItsCopies) {
  // Each case prepares the file and then saves under a 100-byte size limit; the message must end
  // with the case's reason.
  struct Case {
    const char* what;
    std::function<void(const std::string&)> prepare;
    const char* reason;
  };
  // With the file writable, the size limit itself refuses the write; with the file read-only, the
  // save stops earlier for that reason.
  const std::vector<Case> cases = {
      {"write refused", [](const std::string&) {}, "Filen blir för stor (EFBIG)"},
      {"read-only file",
       [](const std::string& name) { fs::permissions(name, fs::perms::owner_read); },
       "Filen är skrivskyddad"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh scratch folder for each case, so the read-only file of one case cannot affect the
    // next.
    TearDown();
    SetUp();
    const std::string name = Write("doc.xml", "current");
    Write("doc.xm$", "newest");
    Write("doc.x$$", "older");
    Write("doc.$$$", "oldest");
    c.prepare(name);
    messages.texts.clear();
    PageHandler pages(messages);
    ASSERT_TRUE(pages.AddPage(NewPage("A1"), true, false));
    bool saved = true;
    {
      const test::FileSizeLimit limit(100);  // less than the file's first line
      saved = pages.SaveToFile(name);
    }
    EXPECT_FALSE(saved);
    // The message joins a fixed opening, the path and the reason.
    EXPECT_EQ(messages.texts, Texts{"Kan inte spara filen " + name + ": " + c.reason});
    EXPECT_EQ(ReadBytes(name), "current");
    EXPECT_EQ(ReadBytes(PathOf("doc.xm$")), "newest");
    EXPECT_EQ(ReadBytes(PathOf("doc.x$$")), "older");
    EXPECT_EQ(ReadBytes(PathOf("doc.$$$")), "oldest");
    // Exactly the file and its three copies remain, so no temporary file of the failed save is
    // left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);
  }
}

// A save killed while it writes (here by the signal of a file-size limit) leaves the
// file and its copies as they were; the next save removes what it left behind.
TEST_F(XmlFileTest, ASaveKilledHalfWayShiftsNoCopiesAndTheNextSaveTidiesUp) {
  // The parent sets up the file and its three copies; a child process then saves under a size
  // limit that kills it partway through writing.
  const std::string name = Write("doc.xml", "current");
  Write("doc.xm$", "newest");
  Write("doc.x$$", "older");
  Write("doc.$$$", "oldest");
  PageHandler pages(messages);
  ASSERT_TRUE(pages.AddPage(NewPage("A1"), true, false));
  // Counts the entries in the scratch folder at the moment it is called.
  auto entries = [&] {
    return std::distance(fs::directory_iterator(dir), fs::directory_iterator());
  };

  // The save runs in a forked child, so only the child is killed; the parent checks afterwards
  // what the save left on disk.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the child's soft limit is lowered to 100 bytes, less than the file's first line.
    limit.rlim_cur = 100;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // SIG_DFL makes exceeding the limit kill the process with SIGXFSZ, instead of the write just
    // failing with EFBIG.
    std::signal(SIGXFSZ, SIG_DFL);
    // _exit ends the child without running exit handlers or the test framework's teardown, which
    // belong to the parent; it is reached only if the save was not killed.
    pages.SaveToFile(name);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The test goes on only if the child died of SIGXFSZ; any other exit means the save never hit
  // the limit.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the save was not killed";
  EXPECT_EQ(ReadBytes(name), "current");
  EXPECT_EQ(ReadBytes(PathOf("doc.xm$")), "newest");
  EXPECT_EQ(ReadBytes(PathOf("doc.x$$")), "older");
  EXPECT_EQ(ReadBytes(PathOf("doc.$$$")), "oldest");
  // More than four entries means the killed save left its temporary file behind, which the next
  // save must clear away.
  EXPECT_GT(entries(), 4) << "the killed save left its temporary file";

  // In the parent, with no limit, the save shifts the copies by one and clears away the leftover,
  // so the folder holds four entries again.
  ASSERT_TRUE(pages.SaveToFile(name));
  EXPECT_EQ(ReadBytes(PathOf("doc.xm$")), "current");
  EXPECT_EQ(ReadBytes(PathOf("doc.x$$")), "newest");
  EXPECT_EQ(ReadBytes(PathOf("doc.$$$")), "older");
  EXPECT_EQ(entries(), 4);
}

// The link's target is relative, so it is resolved against the link's own folder. A save through
// the link must rewrite the real file, keep the link, and put the copy beside the real file.
TEST_F(XmlFileTest, SavingThroughALinkKeepsTheLinkAndTheCopiesBesideTheFile) {
  fs::create_directory(dir / "work");
  Write("work/real.xml", "first version");
  const std::string link = PathOf("link.xml");
  fs::create_symlink("work/real.xml", link);
  PageHandler pages(messages);
  ASSERT_TRUE(pages.AddPage(NewPage("A1"), true, false));

  ASSERT_TRUE(pages.SaveToFile(link));
  EXPECT_TRUE(fs::is_symlink(link));
  PageHandler reread(messages);
  // Reading the real file directly shows the new content went through the link and did not replace
  // it.
  ASSERT_TRUE(reread.LoadFromFile(PathOf("work/real.xml")));
  EXPECT_EQ(reread.PageCount(), 1);
  EXPECT_EQ(ReadBytes(PathOf("work/real.xm$")), "first version");
  EXPECT_TRUE(messages.texts.empty());
}

// --- broken and hostile files ---

struct HostileCase {
  // Shown through SCOPED_TRACE.
  const char* name;
  std::string text;
  // The expected result of LoadFromFile; it also decides whether the handler keeps a file name.
  bool loads;
  // The schedule pages expected to have been read.
  int pages;
  const char* message;  // the start of the first message; null for none
};

// Each broken or hostile file must give the expected result, page count and first message without
// a crash; entities are never expanded, and 100,000 levels of nesting must load.
TEST_F(XmlFileTest, BrokenAndHostileFilesNeverCrash) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  const std::string root = "<ko01:B2aListPage xmlns:ko01=\"x\">";
  const std::string end = "</ko01:B2aListPage>";
  std::string deep = root;
  // 100,000 nested empty elements under a valid root; the load must succeed with no pages.
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  for (int i = 0; i < 100000; ++i) deep += "</a>";
  deep += end;
  // Broken syntax and an empty file fail with the parse message, and a wrong root fails with a
  // message starting "Filen ". Every other case loads: out-of-range numbers, empty elements, and
  // exact values that are out of place or unreadable are skipped without a message.
  const std::vector<HostileCase> cases = {
      {"not XML at all", "KSP200\r\n,,,\r\n", false, 0, "Fel i XML-filen"},
      {"empty file", "", false, 0, "Fel i XML-filen"},
      {"cut short", head + root + "<B2aPage PageLabel=\"A1\"><B2aPageRow", false, 0,
       "Fel i XML-filen"},
      {"wrong root", head + "<Project><B2aPage PageLabel=\"A1\"/></Project>", false, 0, "Filen "},
      {"external entity is not expanded",
       head + "<!DOCTYPE r [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>" + root +
           "<B2aPage PageLabel=\"A1\"><B2aPageHead><ObjectRow1>&xxe;</ObjectRow1></B2aPageHead>"
           "</B2aPage>" +
           end,
       true, 1, nullptr},
      {"entity bombs are not expanded",
       head +
           "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
           "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>" +
           root +
           "<B2aPage PageLabel=\"A1\"><B2aPageHead><ObjectRow1>&c;&c;&c;</ObjectRow1>"
           "</B2aPageHead></B2aPage>" +
           end,
       true, 1, nullptr},
      {"missing head and rows", root + "<B2aPage PageLabel=\"A1\"/>" + end, true, 1, nullptr},
      {"blank and repeated labels",
       root +
           "<B2aPage PageLabel=\" \"/><B2aPage/><B2aPage PageLabel=\"A1\"/>"
           "<B2aPage PageLabel=\"a 1\"/>" +
           end,
       true, 1, kBlankMessage},
      {"numbers where text, text where numbers, huge numbers",
       root +
           "<B2aPage PageLabel=\"A1\"><B2aPageRow RowId=\"99999999999999\"/>"
           "<B2aPageRow RowId=\"x\"/><B2aPageRow RowId=\"2\"><NoGrps>999</NoGrps>"
           "<NoStpGrp>99999</NoStpGrp><B2aBar><Type>B</Type><Weight>1e400</Weight>"
           "<Length MeterValue=\"maybe\">99999999999</Length><B2aGeometry><A>abc</A>"
           "<LoadWidth>1e99</LoadWidth></B2aGeometry></B2aBar></B2aPageRow>"
           "<B2aPageRow RowId=\"19\"><B2aDiffBar><FirstBar/><LastBar/></B2aDiffBar></B2aPageRow>"
           "</B2aPage>" +
           end,
       true, 1, nullptr},
      {"elements without their children",
       root +
           "<B2aPage PageLabel=\"A1\"><B2aPageRow RowId=\"1\"><B2aBar/></B2aPageRow>"
           "<B2aPageRow RowId=\"2\"><B2aDiffBar/></B2aPageRow><B2aPageRow RowId=\"3\"><StdProd/>"
           "</B2aPageRow><B2aPageRow RowId=\"4\"><InfoText/></B2aPageRow></B2aPage>"
           "<MeshPage/><MeshPage PageLabel=\"N\"><Mesh><LengthBar1/><CrossBar><BarPos/>"
           "<EndDist/></CrossBar></Mesh></MeshPage><B2aBarDefinition1 TypeName=\"AB\"/>" +
           end,
       true, 1, nullptr},
      {"exact values out of place, too long or unreadable",
       root + "<B2aPage PageLabel=\"A1\"><B2aPageHead><ExactHead FortNo=\"B2\" HeadText1=\"" +
           std::string(300, 'x') +
           "\" Nonsense=\"1\"/></B2aPageHead><B2aPageRow RowId=\"1\"><ExactRow RowId=\"0\" "
           "A=\"1\"/>"
           "<ExactRow RowId=\"21\"/><ExactRow RowId=\"x\"/><ExactRow RowId=\"2\" "
           "Weight=\"abc\" RowKind=\"1e99\" LoadWidth=\"-\" Litt=\"12345678901234\"/>"
           "</B2aPageRow></B2aPage>" +
           end,
       true, 1, nullptr},
      {"exact instructions out of place, too long, unreadable or cut short",
       root + "<B2aPage PageLabel=\"A1\"><B2aPageHead><?koltra-exact FortNo=\"B2\" HeadText1=\"" +
           std::string(300, 'x') +
           "\" Nonsense=\"1\"?><?koltra-exact HeadText2=\"%%%\" HeadText3=\"cut?></B2aPageHead>"
           "<B2aPageRow RowId=\"1\"><?koltra-exact RowId=\"0\" A=\"1\"?>"
           "<?koltra-exact RowId=\"21\"?><?koltra-exact RowId=\"x\"?><?koltra-exact?>"
           "<?koltra-exact RowId=\"2\" Weight=\"abc\" RowKind=\"1e99\" LoadWidth=\"-\" "
           "Litt=\"12345678901234\" A=\"%FF%00\"?><?other RowId=\"3\" Litt=\"x\"?>"
           "</B2aPageRow></B2aPage>" +
           end,
       true, 1, nullptr},
      {"deep nesting", deep, true, 0, nullptr},
      {"bytes that are not UTF-8",
       root +
           "<B2aPage PageLabel=\"\xE5\xFF\xFE\"><B2aPageHead><Drawing>\xC3</Drawing>"
           "</B2aPageHead></B2aPage>" +
           end,
       true, 1, nullptr},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    messages.texts.clear();
    std::string path = Write("hostile.xml", c.text);
    PageHandler pages(messages);
    MeshPageHandler meshes(messages);
    OwnTypeList shapes;
    // Shapes and meshes are passed too, so their readers face the same hostile input.
    EXPECT_EQ(pages.LoadFromFile(path, &shapes, &meshes), c.loads);
    EXPECT_EQ(pages.PageCount(), c.pages);
    // A handler has a file name only after a successful load.
    EXPECT_EQ(pages.FileName.empty(), !c.loads);
    if (c.message == nullptr) {
      // front() is evaluated only when the list is not empty, since the message is streamed only
      // on failure.
      EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
    } else {
      ASSERT_FALSE(messages.texts.empty());
      EXPECT_TRUE(messages.texts.front().starts_with(c.message)) << messages.texts.front();
    }
    for (int p = 1; p <= pages.PageCount(); ++p) {
      // A system password file always has lines containing "root:", so finding it in a head field
      // would mean the external entity had been expanded.
      EXPECT_EQ(pages.PageAt(p).ObjectRow1.view().find("root:"), std::string_view::npos);
    }
  }
}

// A file that is not well-formed gives exactly one message; a file that does not exist fails
// without any message.
TEST_F(XmlFileTest, ParseErrorIsReportedOnceAndAMissingFileNotAtAll) {
  std::string path = Write("broken.xml", "<ko01:B2aListPage><B2aPage");
  PageHandler pages(messages);
  EXPECT_FALSE(pages.LoadFromFile(path));
  EXPECT_EQ(messages.texts.size(), 1u);
  messages.texts.clear();
  EXPECT_FALSE(pages.LoadFromFile(PathOf("missing.xml")));
  EXPECT_TRUE(messages.texts.empty());  // a missing file fails without a message
}

// Of 1,200 pages only kMaxPages are kept. The load reports failure with a single message and
// leaves no file name, while XmlPageNames still lists every page.
TEST_F(XmlFileTest, MoreThanAThousandPagesFailTheLoadOnce) {
  std::string text = "<ko01:B2aListPage xmlns:ko01=\"x\">";
  for (int i = 1; i <= 1200; ++i) text += "<B2aPage PageLabel=\"P" + std::to_string(i) + "\"/>";
  text += "</ko01:B2aListPage>";
  PageHandler pages(messages);
  EXPECT_FALSE(pages.LoadFromFile(Write("many.xml", text)));
  EXPECT_EQ(pages.PageCount(), kMaxPages);
  EXPECT_EQ(messages.texts, (Texts{kNoRoomMessage}));
  EXPECT_TRUE(pages.FileName.empty());
  Texts names;
  ASSERT_TRUE(xml::XmlPageNames(PathOf("many.xml"), names));
  EXPECT_EQ(names.size(), 1200u);
}

// Blank page labels are refused one by one for the first ten only, and a file of
// more pages than a document holds is read no further.
TEST_F(XmlFileTest, AFloodOfBlankPagesIsCutShort) {
  std::string text = "<ko01:B2aListPage xmlns:ko01=\"x\">";
  for (int i = 1; i <= 5000; ++i) text += "<B2aPage PageLabel=\"\"/>";
  text += "</ko01:B2aListPage>";
  PageHandler pages(messages);
  EXPECT_FALSE(pages.LoadFromFile(Write("blank.xml", text)));
  EXPECT_EQ(pages.PageCount(), 0);
  ASSERT_EQ(messages.texts.size(), 11u);
  EXPECT_EQ(messages.texts.front(), kBlankMessage);
  EXPECT_EQ(messages.texts.back(),
            "Filen har fler sidor än ett dokument rymmer: läsningen avbröts efter 1010 sidor. "
            "0 sidor lästes in, 1010 hade tomt eller upprepat förteckningsnummer.");
  EXPECT_TRUE(pages.FileName.empty());
}

// --- the demo document ---

TEST_F(XmlFileTest, DemoDocumentHoldsTheDemoPagesShapesAndMeshes) {
  // The bundled XML demo must hold the KTX demo's pages in the same order, two shapes and four
  // mesh pages, and must load without a message.
  const std::string source = KOLTRA_SOURCE_DIR;
  PageHandler ktx(messages);
  ASSERT_TRUE(ktx.LoadFromFile(source + "/resources/demo/Demo.KTX"));
  PageHandler pages(messages);
  MeshPageHandler meshes(messages);
  OwnTypeList shapes;
  ASSERT_TRUE(pages.LoadFromFile(source + "/resources/demo/Demo.XML", &shapes, &meshes));
  EXPECT_TRUE(messages.texts.empty());
  ASSERT_EQ(pages.PageCount(), ktx.PageCount());
  for (int p = 1; p <= ktx.PageCount(); ++p)
    EXPECT_EQ(pages.PageAt(p).FortNo, ktx.PageAt(p).FortNo);
  EXPECT_EQ(shapes.Count(), 2);
  Texts names;
  meshes.NameList(names, true);
  EXPECT_EQ(names, (Texts{"N1", "N2", "N3", "N3B"}));
  // N3B is not among the pages checked; N1 to N3 must pass the mesh rules' check.
  for (const char* name : {"N1", "N2", "N3"}) {
    SCOPED_TRACE(name);
    MeshPage page;
    ASSERT_TRUE(meshes.GetMeshPage(name, page));
    MeshCheckResult check = TheMeshRules().CheckMesh(page.Mesh);
    // front() runs only when the check fails, and a failed check is expected to carry at least one
    // message.
    EXPECT_TRUE(check.Ok) << check.Messages.front();
  }
  // The bundled files are as the writer writes them today: strict readers take them.
  for (const char* file : {"Demo.XML", "AutoMall.XML"}) {
    pugi::xml_document bundled;
    ASSERT_TRUE(bundled.load_file((source + "/resources/demo/" + file).c_str()));
    // An XPath search over the whole file for elements of the older exact-value form; the bundled
    // files must contain none.
    for (const char* old : {"//ExactRow", "//ExactHead"})
      EXPECT_TRUE(bundled.select_nodes(old).empty()) << file << " " << old;
  }
}

// Writes resources/demo/Demo.XML: the demo pages with the sample shapes and meshes.
// Run with --gtest_also_run_disabled_tests --gtest_filter=*WriteDemoDocument.
TEST_F(XmlFileTest, DISABLED_WriteDemoDocument) {
  const std::string source = KOLTRA_SOURCE_DIR;
  PageHandler pages(messages);
  ASSERT_TRUE(pages.LoadFromFile(source + "/resources/demo/Demo.KTX"));
  MeshPageHandler meshes(messages);
  AddSampleMeshPages(meshes);
  OwnTypeList shapes;
  AddSampleShapes(shapes);
  // No copies are made, so no backup files are written into the resources folder beside the demo.
  Settings().MakeBUFiles = false;
  ASSERT_TRUE(pages.SaveToFile(source + "/resources/demo/Demo.XML", &shapes, &meshes));
}

}  // namespace
}  // namespace koltra
