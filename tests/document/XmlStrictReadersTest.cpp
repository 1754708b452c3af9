// Tests of the XML exchange file as other programs read it: a written file holds only
// the format's elements, each in its place, and strict checkers (xmllint, expat's
// xmlwf) accept files written from documents whose fields hold control characters and
// values that only our instructions carry.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <pugixml.hpp>

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "../GeneratedDocument.h"
#include "../ScratchFolder.h"
#include "MeshAndShapeSamples.h"
#include "RowFixtures.h"
#include "core/Concat.h"
#include "core/FreeTextFields.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "core/UserMessages.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "shapes/OwnTypeList.h"

namespace koltra {
namespace {

using Names = std::set<std::string, std::less<>>;

// The elements the format has, by the element they may stand in ("" for the
// document), and the attributes it gives them. Names as the file writes them.
const std::map<std::string, Names, std::less<>> kChildrenOf = {
    {"", {"ko01:B2aListPage"}},
    {"ko01:B2aListPage", {"DocumentSource", "B2aPage", "MeshPage", "B2aBarDefinition1"}},
    {"DocumentSource", {"Application", "DocumentCreatedBy"}},
    {"Application", {"Name", "Version"}},
    {"DocumentCreatedBy",
     {"CompanyName", "StreetAddress", "Box", "PostAddress", "Contact", "Email", "Telephone"}},
    {"B2aPage", {"B2aPageHead", "B2aPageRow"}},
    {"MeshPage", {"B2aPageHead", "Mesh"}},
    {"B2aPageHead",
     {"ObjectRow1", "ObjectRow2", "ObjectRow3", "ObjectRow4", "Drawing", "DesignedBy", "CheckedBy",
      "TypePage", "ProjectNo", "Date", "DateRev", "ko01:B2aColour", "ConcreteFctk10",
      "ConcreteCoverFactor10"}},
    {"B2aPageRow",
     {"NoGrps", "NoStpGrp", "Remarks", "Revision", "InfoText", "StdProd", "B2aDiffBar", "B2aBar"}},
    {"B2aDiffBar", {"FirstBar", "LastBar"}},
    {"B2aBar", {"Type", "Litt", "ko01:B2aStlSorts", "Dim", "Length", "Weight", "B2aGeometry"}},
    {"FirstBar", {"Type", "Litt", "ko01:B2aStlSorts", "Dim", "Length", "Weight", "B2aGeometry"}},
    {"LastBar", {"Type", "Litt", "ko01:B2aStlSorts", "Dim", "Length", "Weight", "B2aGeometry"}},
    {"B2aGeometry", {"End1",    "A",          "B",         "C",           "D",
                     "E",       "F",          "G",         "End2",        "X",
                     "Y",       "V",          "S",         "T",           "U",
                     "R",       "LoadLength", "LoadWidth", "ko01:B2aBpp", "ko01:RadiusControl",
                     "E1Mount", "E2Mount"}},
    {"StdProd",
     {"ProdName", "ProdId1", "ProdId2", "Weight", "Type", "Litt", "ko01:B2aStlSorts", "Dim",
      "Length"}},
    {"Mesh",
     {"NoUnits", "MeshNo", "Tol", "WeightMesh", "HookDir", "RowInfo", "LengthBar1", "LengthBar2",
      "CrossBar"}},
    {"RowInfo", {"Remark", "Rev"}},
    {"LengthBar1",
     {"StlSort", "Length", "Dim", "EndHook", "EndHookRadius", "EndHookAddLength", "NrPerMesh",
      "WeightPerMesh", "EndDist", "BarPos"}},
    {"LengthBar2",
     {"StlSort", "Length", "Dim", "EndHook", "EndHookRadius", "EndHookAddLength", "NrPerMesh",
      "WeightPerMesh", "EndDist", "BarPos"}},
    {"CrossBar",
     {"StlSort", "Length", "Dim", "EndHook", "EndHookRadius", "EndHookAddLength", "NrPerMesh",
      "WeightPerMesh", "EndDist", "BarPos"}},
    {"EndDist", {"Length"}},
    {"BarPos", {"Repeater", "Nr_n", "Dist_s"}},
    {"B2aBarDefinition1", {"GeoPart"}},
};
const std::map<std::string, Names, std::less<>> kAttributesOf = {
    {"ko01:B2aListPage", {"xmlns:ko01", "xmlns:xsi", "xsi:schemaLocation"}},
    {"B2aPage", {"PageLabel", "Revision"}},
    {"MeshPage", {"PageLabel", "Revision"}},
    {"B2aPageRow", {"RowId"}},
    {"Length", {"MeterValue"}},
    {"B2aDiffBar", {"DiffType"}},
    {"RowInfo", {"Nr"}},
    {"EndDist", {"Name"}},
    {"BarPos", {"Nr"}},
    {"B2aBarDefinition1", {"TypeName"}},
};

// Every element and attribute under `parent` that the format does not have there,
// as "parent/name" or "element@attribute".
void CollectStrangers(pugi::xml_node parent, std::vector<std::string>& strangers) {
  const std::string parentName = parent.name();
  const auto children = kChildrenOf.find(parentName);
  for (pugi::xml_node child : parent.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string name = child.name();
    if (children == kChildrenOf.end() || !children->second.contains(name))
      strangers.push_back(Concat({parentName, "/", name}));
    const auto attributes = kAttributesOf.find(name);
    for (pugi::xml_attribute attribute : child.attributes()) {
      if (attributes == kAttributesOf.end() || !attributes->second.contains(attribute.name()))
        strangers.push_back(Concat({name, "@", attribute.name()}));
    }
    CollectStrangers(child, strangers);
  }
}

// The control characters XML 1.0 has no room for (NUL aside, which ends a text).
std::string Controls() {
  std::string controls;
  for (char c = 1; c < 0x20; ++c) {
    if (c != '\t' && c != '\n' && c != '\r') controls += c;
  }
  return controls;
}

class XmlStrictReadersTest : public test::ScratchFolderTest {
 protected:
  // A document as a KTX file brings it: generated pages, a page whose values the
  // format's elements lose, control characters in fields of rows and heads; with
  // mesh pages and user shapes. Saved as XML from the KTX file it was read from.
  std::string WriteAwkwardDocument() {
    Settings().SourceData.CompName = "Armering\x01 AB";
    Settings().SourceData.CompBox = "Box 12";
    PageHandler typed(messages);
    test::DocumentGenerator generate(20261214u);
    const std::string controls = Controls();
    for (int p = 1; p <= 12; ++p) {
      SchedulePage page = generate.Page(p);
      // One control character in a field of a row, another in the head.
      ScheduleRow& row = page.Row(1 + p % kRowsPerPage);
      const int field = 1 + (p * 7) % kRowFieldCount;
      SetRowField(
          row, field,
          Concat({RowFieldText(row, field).substr(0, 2),
                  std::string(1, controls[static_cast<std::size_t>(p) % controls.size()])}));
      const int head = p % kHeadFieldCount == 17 ? 3 : p % kHeadFieldCount;
      SetHeadField(
          page, head,
          Concat(
              {"H", std::string(1, controls[controls.size() - 1 - static_cast<std::size_t>(p)])}));
      EXPECT_TRUE(typed.AddPage(page, true, false));
    }
    SchedulePage lost;
    lost.FortNo = "K1";
    lost.HeadText1 = "Armering AB";
    lost.ObjectRow1 = Concat({"Hus", controls.substr(0, 6)});
    lost.PageRevision = "B\x02";
    lost.Colour2 =
        "R\xF6"
        "d";
    lost.Row(1) = test::RowOf({{kFieldType, "U"},
                               {kFieldLitt, Concat({"1", controls.substr(6, 6)})},
                               {kFieldStlSort, "K500C-T"},
                               {kFieldTotal, "4"},
                               {kFieldDim, "12"},
                               {kFieldLength, "3200"},
                               {kFieldA, "(2310)"},
                               {kFieldC, "b+c"},
                               {kFieldV, "-30"},
                               {kFieldRemarks, Concat({"V\xE4gg", controls.substr(12)})}});
    SplitFreeText(lost.Row(2), Concat({"Se ritn\x03 K-20 \"<&>\" ?> %41"}), FreeTextRowMask());
    EXPECT_TRUE(typed.AddPage(lost, true, false));
    EXPECT_TRUE(typed.SaveToFile(PathOf("typed.KTX")));

    PageHandler read(messages);
    EXPECT_TRUE(read.LoadFromFile(PathOf("typed.KTX")));
    MeshPageHandler meshes(messages);
    test::AddSampleMeshPages(meshes);
    MeshPage hooked = test::PlainMesh();
    hooked.Head.FortNo = "N9";
    hooked.Mesh.L1.Bar.Hook = true;
    hooked.Mesh.L1.Bar.BendRadius = 16;
    hooked.Mesh.L1.Bar.HookAdd = 40;
    hooked.RowData.Constr[1] = "Kant\x05";
    EXPECT_TRUE(meshes.AddMeshPage(hooked));
    OwnTypeList shapes;
    test::AddSampleShapes(shapes);
    const std::string path = PathOf("awkward.XML");
    EXPECT_TRUE(read.SaveToFile(path, &shapes, &meshes));
    EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
    return path;
  }

  CollectedMessages messages;
};

TEST_F(XmlStrictReadersTest, WrittenFileHoldsOnlyTheFormatsElements) {
  const std::string path = WriteAwkwardDocument();
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(path.c_str(), pugi::parse_default | pugi::parse_pi));
  std::vector<std::string> strangers;
  CollectStrangers(document, strangers);
  EXPECT_EQ(strangers, std::vector<std::string>{});
  // The document is one whose exact values must travel beside the elements.
  const std::string bytes = test::ReadBytes(path);
  EXPECT_NE(bytes.find("<?koltra-exact RowId="), std::string::npos);
  EXPECT_NE(bytes.find("<EndHookRadius>"), std::string::npos);
  EXPECT_NE(bytes.find("<B2aDiffBar"), std::string::npos);
}

// The checkers are run on the file; one that is not installed is skipped.
TEST_F(XmlStrictReadersTest, StrictCheckersAcceptTheWrittenFile) {
  const std::string path = WriteAwkwardDocument();
  struct Checker {
    const char* program;
    const char* options;
  };
  const std::array<Checker, 2> checkers = {{{"xmllint", "--noout --nonet"}, {"xmlwf", ""}}};
  int run = 0;
  for (const Checker& checker : checkers) {
    SCOPED_TRACE(checker.program);
    if (std::system(Concat({"command -v ", checker.program, " >/dev/null 2>&1"}).c_str()) != 0)
      continue;
    ++run;
    FILE* pipe =
        ::popen(Concat({checker.program, " ", checker.options, " '", path, "' 2>&1"}).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 512> buffer{};
    for (std::size_t got; (got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
      output.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_EQ(output, "");
  }
  if (run == 0) GTEST_SKIP() << "neither xmllint nor xmlwf is installed";
}

// What other readers see: the elements keep what XML can hold of a text with
// control characters, the instructions keep the rest.
TEST_F(XmlStrictReadersTest, ElementsKeepWhatXmlCanHoldOfAText) {
  const std::string path = WriteAwkwardDocument();
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(path.c_str()));
  pugi::xml_node page =
      document.document_element().find_child_by_attribute("B2aPage", "PageLabel", "K1");
  ASSERT_TRUE(page);
  EXPECT_STREQ(page.attribute("Revision").value(), "B");
  EXPECT_STREQ(page.child("B2aPageHead").child("ObjectRow1").text().get(), "Hus");
  pugi::xml_node bar = page.find_child_by_attribute("B2aPageRow", "RowId", "1").child("B2aBar");
  EXPECT_STREQ(bar.child("Litt").text().get(), "1");
  EXPECT_STREQ(bar.child("Type").text().get(), "U");
  EXPECT_STREQ(document.document_element()
                   .child("DocumentSource")
                   .child("DocumentCreatedBy")
                   .child("CompanyName")
                   .text()
                   .get(),
               "Armering AB");
}

}  // namespace
}  // namespace koltra
