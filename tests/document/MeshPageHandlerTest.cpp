// Tests of the mesh page store: order by number, the 300-page limit, finding, deleting
// and replacing pages, clearing a page, and completing a page from its carrier page.
#include "document/MeshPageHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/UserMessages.h"

namespace koltra {
namespace {

using Names = std::vector<std::string>;

MeshPage PageNumbered(std::string_view number, std::string_view meshNo = "1") {
  MeshPage page;
  page.Head.FortNo = number;
  page.Mesh.Common.MeshNo = std::string(meshNo);
  page.Mesh.Common.Count = 1;
  return page;
}

class MeshPageHandlerTest : public ::testing::Test {
 protected:
  void AddAll(const Names& numbers) {
    for (const std::string& number : numbers)
      ASSERT_TRUE(store.AddMeshPage(PageNumbered(number))) << number;
  }
  Names Listed() const {
    Names list;
    store.NameList(list, true);
    return list;
  }

  // Declared before store because members are built in declaration order, so messages already
  // exists when store is constructed with it; the store writes its refusals and link errors there
  // for the tests to read.
  CollectedMessages messages;
  MeshPageHandler store{messages};
};

// Pages are ordered by raw bytes: "N10" precedes "N2" because '1' < '2', and every upper-case
// number precedes "n2". Lookup ignores case and counts from 1, so "n10" finds N10 at index 2 after
// A1 at 1.
TEST_F(MeshPageHandlerTest, PagesAreKeptInByteOrderOfTheirNumber) {
  AddAll({"N3", "N10", "A1", "n2", "N2"});
  EXPECT_EQ(Listed(), (Names{"A1", "N10", "N2", "N3", "n2"}));
  EXPECT_EQ(store.IndexOf("n10"), 2);
  EXPECT_EQ(store.IndexOf("X"), -1);
}

// Both pages with number N1 are kept. GetMeshPage, matching without case, returns the later one,
// with mesh number "B".
TEST_F(MeshPageHandlerTest, ASecondPageWithTheSameNumberIsAcceptedAndFoundLast) {
  ASSERT_TRUE(store.AddMeshPage(PageNumbered("N1", "A")));
  ASSERT_TRUE(store.AddMeshPage(PageNumbered("N1", "B")));
  EXPECT_EQ(store.Count, 2);
  MeshPage found;
  ASSERT_TRUE(store.GetMeshPage("n1", found));
  EXPECT_EQ(found.Mesh.Common.MeshNo, "B");
}

// Filling exactly kMaxMeshPages posts no message. The next add returns false, leaves Count and the
// order alone, and posts one text. Deleting any page makes room again.
TEST_F(MeshPageHandlerTest, The301stPageIsRefusedWithAMessage) {
  for (int i = 1; i <= kMaxMeshPages; ++i)
    ASSERT_TRUE(store.AddMeshPage(PageNumbered("P" + std::to_string(i))));
  EXPECT_TRUE(messages.texts.empty());

  EXPECT_FALSE(store.AddMeshPage(PageNumbered("P301")));
  EXPECT_EQ(store.Count, kMaxMeshPages);
  EXPECT_EQ(store.IndexOf("P301"), -1);
  EXPECT_EQ(messages.texts, (Names{"Too many mesh pages, max = 300"}));

  ASSERT_TRUE(store.DeleteMeshPage("P7"));
  EXPECT_TRUE(store.AddMeshPage(PageNumbered("P301")));
}

// A grade cut after "NK500AB-" is completed to "NK500AB-W" in all five groups, while the full
// "NK500C-T" in L2 stays as typed. MeshPages[1] is the only page, since indexes start at 1.
TEST_F(MeshPageHandlerTest, TheCutGradeNameIsCompletedInEveryGroup) {
  MeshPage page = PageNumbered("N1");
  MeshRecord& mesh = page.Mesh;
  std::vector<MeshWireGroup*> groups = {&mesh.L1, &mesh.L2, &mesh.T, &mesh.L3, &mesh.L4};
  for (MeshWireGroup* group : groups) group->Bar.SteelGrade = "NK500AB-";
  mesh.L2.Bar.SteelGrade = "NK500C-T";
  ASSERT_TRUE(store.AddMeshPage(page));

  const MeshRecord& stored = store.MeshPages[1].Mesh;
  EXPECT_EQ(stored.L1.Bar.SteelGrade, "NK500AB-W");
  EXPECT_EQ(stored.L2.Bar.SteelGrade, "NK500C-T");
  EXPECT_EQ(stored.T.Bar.SteelGrade, "NK500AB-W");
  EXPECT_EQ(stored.L3.Bar.SteelGrade, "NK500AB-W");
  EXPECT_EQ(stored.L4.Bar.SteelGrade, "NK500AB-W");
}

// The delete matches "b" to B without case and returns false for an unknown number. C then moves
// from index 3 to 2.
TEST_F(MeshPageHandlerTest, DeletingMovesTheLaterPagesDown) {
  AddAll({"A", "B", "C"});
  EXPECT_FALSE(store.DeleteMeshPage("X"));
  ASSERT_TRUE(store.DeleteMeshPage("b"));
  EXPECT_EQ(Listed(), (Names{"A", "C"}));
  EXPECT_EQ(store.IndexOf("C"), 2);
}

// After the last page goes, neither a real number nor an empty one is found.
TEST_F(MeshPageHandlerTest, DeletingTheOnlyPageLeavesAnEmptyStore) {
  AddAll({"N1"});
  ASSERT_TRUE(store.DeleteMeshPage("N1"));
  EXPECT_EQ(store.Count, 0);
  EXPECT_EQ(store.IndexOf("N1"), -1);
  EXPECT_EQ(store.IndexOf(""), -1);
  MeshPage page;
  EXPECT_FALSE(store.GetMeshPage("N1", page));
}

// The new page goes into A's slot as it is, so Z stays first instead of being sorted after C.
// Replacing an unknown number returns false and changes nothing.
TEST_F(MeshPageHandlerTest, ReplacingOverwritesTheSlotWithoutSorting) {
  AddAll({"A", "B", "C"});
  EXPECT_FALSE(store.ReplaceMeshPage("X", PageNumbered("X")));
  ASSERT_TRUE(store.ReplaceMeshPage("A", PageNumbered("Z", "7")));
  EXPECT_EQ(Listed(), (Names{"Z", "B", "C"}));
  MeshPage found;
  ASSERT_TRUE(store.GetMeshPage("Z", found));
  EXPECT_EQ(found.Mesh.Common.MeshNo, "7");
}

// With false the sorted names follow whatever the list held. With true the list is emptied first.
TEST_F(MeshPageHandlerTest, NameListAppendsUnlessAskedToClear) {
  AddAll({"B", "A"});
  Names list = {"old"};
  EXPECT_TRUE(store.NameList(list, false));
  EXPECT_EQ(list, (Names{"old", "A", "B"}));
  EXPECT_TRUE(store.NameList(list, true));
  EXPECT_EQ(list, (Names{"A", "B"}));
}

// Assign copies the pages. Deleting from the copy and clearing the original each leave the other
// store unchanged.
TEST_F(MeshPageHandlerTest, AssignCopiesEveryPageAndLeavesTheOriginalAlone) {
  AddAll({"A", "B"});
  MeshPageHandler copy;
  copy.Assign(store);
  ASSERT_TRUE(copy.DeleteMeshPage("A"));
  EXPECT_EQ(copy.Count, 1);
  EXPECT_EQ(Listed(), (Names{"A", "B"}));

  store.Clear();
  EXPECT_EQ(store.Count, 0);
  EXPECT_EQ(copy.IndexOf("B"), 1);
}

// Clearing empties mesh, remarks and every head text field. It sets the two concrete values to -1,
// not 0, which marks them as unused.
TEST(MeshPageTest, ClearingEmptiesMeshHeadAndRemarksAndMarksTheConcreteValuesUnused) {
  MeshPage page = PageNumbered("N1");
  page.Mesh.L1.Bar.InUse = true;
  page.Mesh.L1.N[0] = "10";
  page.RowData.Constr[5] = "@K";
  page.RowData.Rev[0] = "A";
  page.Head.ObjectRow1 = "Bro";
  page.Head.ConcreteFctk10 = 17;

  MeshPageHandler::ClearMeshPage(page);

  EXPECT_EQ(page.Mesh, MeshRecord{});
  EXPECT_EQ(page.RowData, MeshRowData{});
  for (int i = 0; i < kHeadFieldCount; ++i) EXPECT_TRUE(HeadFieldText(page.Head, i).empty()) << i;
  EXPECT_EQ(page.Head.ConcreteCoverFactor10, -1);
  EXPECT_EQ(page.Head.ConcreteFctk10, -1);
}

// Head fields are indexed from 0: 4 is ObjectRow1, 8 Date, 17 FortNo, 19 PageRevision. FortNo
// holds 15 characters, so a 19-character number is cut to its first 15. Field 20 is ignored.
// Copying through the PageHead base works in both directions.
TEST(MeshPageTest, HeadFieldsFollowTheScheduleHeadAndAreCutToItsCapacities) {
  SchedulePage schedule;
  for (int i = 0; i < kHeadFieldCount; ++i) SetHeadField(schedule, i, "F" + std::to_string(i));
  MeshPageHead head;
  static_cast<PageHead&>(head) = schedule;
  EXPECT_EQ(head.ObjectRow1, "F4");
  EXPECT_EQ(head.FortNo, "F17");
  EXPECT_EQ(head.PageRevision, "F19");

  SetHeadField(head, 17, "1234567890123456789");
  EXPECT_EQ(head.FortNo.str(), "123456789012345");
  SetHeadField(head, 20, "ignored");
  EXPECT_TRUE(HeadFieldText(head, 20).empty());

  SchedulePage back;
  static_cast<PageHead&>(back) = head;
  EXPECT_EQ(back.FortNo, "123456789012345");
  EXPECT_EQ(back.Date, "F8");
}

struct DoubleCase {
  const char* name;
  bool l1Double;
  bool l2InUse;
  bool l2Double;
  bool expected;
};

// A doubled L1 always counts. A doubled L2 counts only while L2 is in use.
TEST(MeshPageTest, DoubledWiresCountInL1AndInL2OnlyWhenL2TakesPart) {
  const std::vector<DoubleCase> cases = {
      {"none", false, true, false, false},
      {"L1", true, false, false, true},
      {"L2 in use", false, true, true, true},
      {"L2 not in use", false, false, true, false},
  };
  for (const DoubleCase& c : cases) {
    MeshPage page;
    page.Mesh.L1.Bar.Double = c.l1Double;
    page.Mesh.L2.Bar.InUse = c.l2InUse;
    page.Mesh.L2.Bar.Double = c.l2Double;
    EXPECT_EQ(MeshPageHandler::HasDoubleWires(page), c.expected) << c.name;
  }
}

struct LinkNameCase {
  const char* name;
  std::vector<std::string> constr;  // remark rows from row 1
  std::string expected;
};

// Only a remark row that starts with '@' after trimming names a link. When several do, the last
// wins, searching up to the sixth row. An '@' inside other text does not count.
TEST(MeshPageTest, TheLastRemarkRowBeginningWithAtNamesTheLinkedPage) {
  const std::vector<LinkNameCase> cases = {
      {"none", {"Platta", "", "K1"}, ""},
      {"last of two", {"@K1", "Platta", "@K2"}, "K2"},
      {"trimmed", {"", "  @K3  "}, "K3"},
      {"at inside text", {"se @K4"}, ""},
      {"sixth row", {"@K1", "", "", "", "", "@K6"}, "K6"},
  };
  for (const LinkNameCase& c : cases) {
    MeshPage page;
    for (std::size_t i = 0; i < c.constr.size(); ++i) page.RowData.Constr[i] = c.constr[i];
    EXPECT_EQ(MeshPageHandler::LinkedName(page), c.expected) << c.name;
  }
}

// A mesh page "N1" linked to the carrier page "K", whose L1, L2 and T complete it.
class MeshLinkTest : public MeshPageHandlerTest {
 protected:
  // The carrier has mesh count 0 and mesh number "@", which the failure cases show ResolveLink
  // demands. The page links to it with "@k" in its third remark row, so the name is matched
  // without case.
  void SetUp() override {
    MeshPage carrier = PageNumbered("K", "@");
    carrier.Mesh.Common.Count = 0;
    SetGroup(carrier.Mesh.L1, "NK500AB-W", 8, 5);
    carrier.Mesh.L1.EndDim[kEndStartL1] = "75";
    carrier.Mesh.L1.EndDim[kEndEndL1] = "25";
    SetGroup(carrier.Mesh.L2, "NK500AB-W", 6, 4);
    carrier.Mesh.L2.EndDim[kEndStartL2] = "150";
    carrier.Mesh.L2.EndDim[kEndEndL2] = "100";
    SetGroup(carrier.Mesh.T, "NK500C-T", 10, 30);
    carrier.Mesh.T.N[0] = "30";
    carrier.Mesh.T.S[0] = "200";
    // The carrier's T reaches fill all four of its own slots. The linked page must not take these
    // into its slots 1..4, only into those of L3 and L4.
    carrier.Mesh.T.EndDim = {"100", "300", "40", "50", "", "", "", ""};
    ASSERT_TRUE(store.AddMeshPage(carrier));

    page = PageNumbered("N1");
    SetGroup(page.Mesh.L1, "NK500AB-W", 10, 16);
    page.Mesh.L1.EndDim[kEndStartL1] = "50";
    SetGroup(page.Mesh.T, "NK500AB-W", 8, 20);
    page.Mesh.T.N[0] = "20";
    page.Mesh.T.EndDim = {"25", "", "60", "", "", "", "", ""};
    page.RowData.Constr[2] = "@k";
  }

  // Unlike SetWireGroup, this sets Count, which decides whether the carrier's L1 takes part, and
  // leaves the spacings untouched.
  static void SetGroup(MeshWireGroup& group, const char* grade, int diameter, int count) {
    group.Bar.InUse = true;
    group.Bar.SteelGrade = grade;
    group.Bar.Diameter = diameter;
    group.Bar.Count = count;
  }

  MeshPage page;
};

TEST_F(MeshLinkTest, ALinkedPageTakesTheCarriersGroupsAndKeepsItsOwnReaches) {
  ASSERT_TRUE(store.ResolveLink(page));
  EXPECT_TRUE(messages.texts.empty());
  const MeshRecord& mesh = page.Mesh;

  // The cross wires are the carrier's, with this page's reaches in slots 1..4 and the
  // carrier's own in the slots of L3 and L4.
  EXPECT_EQ(mesh.T.Bar.SteelGrade, "NK500C-T");
  EXPECT_EQ(mesh.T.N[0], "30");
  EXPECT_EQ(mesh.T.S[0], "200");
  // The carrier's first four reaches, 100, 300, 40 and 50, land in slots 5..8. The page's own 25
  // and 60 stay in slots 1 and 3.
  EXPECT_EQ(mesh.T.EndDim,
            (std::array<std::string, 8>{"25", "", "60", "", "100", "300", "40", "50"}));

  // L3 is the carrier's L1 with its edge and end in the slots of L3; L4 likewise from L2.
  EXPECT_TRUE(mesh.L3.Bar.InUse);
  EXPECT_EQ(mesh.L3.Bar.Diameter, 8);
  EXPECT_EQ(mesh.L3.EndDim[kEndStartL3], "75");
  EXPECT_EQ(mesh.L3.EndDim[kEndEndL3], "25");
  EXPECT_EQ(mesh.L4.Bar.Diameter, 6);
  EXPECT_EQ(mesh.L4.EndDim[kEndStartL4], "150");
  EXPECT_EQ(mesh.L4.EndDim[kEndEndL4], "100");

  // The page's own longitudinal groups stay.
  EXPECT_EQ(mesh.L1.Bar.Diameter, 10);
  EXPECT_EQ(mesh.L1.EndDim[kEndStartL1], "50");
}

// Resolving overwrites the linked slots instead of adding to them, so a page already resolved is
// unchanged by a second pass.
TEST_F(MeshLinkTest, ResolvingTwiceGivesTheSameAsOnce) {
  ASSERT_TRUE(store.ResolveLink(page));
  MeshPage once = page;
  ASSERT_TRUE(store.ResolveLink(page));
  EXPECT_EQ(page.Mesh, once.Mesh);
}

// With Count 0 in the carrier's L1, no L3 is made from it.
TEST_F(MeshLinkTest, TheCarriersL1TakesPartOnlyWithWires) {
  store.MeshPages[static_cast<std::size_t>(store.IndexOf("K"))].Mesh.L1.Bar.Count = 0;
  ASSERT_TRUE(store.ResolveLink(page));
  EXPECT_FALSE(page.Mesh.L3.Bar.InUse);
}

struct LinkFailureCase {
  const char* name;
  std::string link;  // remark row 1
  int carrierCount;
  std::string carrierMeshNo;
  std::vector<std::string> expectedMessages;
};

// Each case first puts values into the L3 and L4 groups and their reach slots, then checks that a
// failed resolve clears exactly these. The page's own reach 25 and its own cross wire count 20
// survive. A page without a link also returns false, but posts no message.
TEST_F(MeshLinkTest, AFailedLinkLeavesTheLinkedSlotsCleared) {
  const std::string badCarrier =
      "Antal nät på länkad sida måste vara = 0 och numret skall vara = @";
  const std::vector<LinkFailureCase> cases = {
      {"no link", "", 0, "@", {}},
      {"missing page", "@K\xE5", 0, "@", {"Hittar inte länkad sida: Kå"}},
      {"carrier with meshes", "@K", 2, "@", {badCarrier}},
      {"carrier with a mark", "@K", 0, "A1", {badCarrier}},
  };
  for (const LinkFailureCase& c : cases) {
    // The carrier is changed in place in the store, and every field a case uses is set again, so
    // no case depends on the one before.
    MeshRecord& carrier = store.MeshPages[static_cast<std::size_t>(store.IndexOf("K"))].Mesh;
    carrier.Common.Count = c.carrierCount;
    carrier.Common.MeshNo = c.carrierMeshNo;
    MeshPage linked = page;
    linked.RowData.Constr = {c.link, "", "", "", "", ""};
    linked.Mesh.L3.Bar.InUse = true;
    linked.Mesh.L4.N[0] = "5";
    linked.Mesh.T.EndDim[kEndStartL3] = "100";
    linked.Mesh.L1.EndDim[kEndStartL3] = "75";
    linked.Mesh.L2.EndDim[kEndEndL4] = "100";
    // Cleared per case so that only this resolve's messages are compared.
    messages.texts.clear();

    EXPECT_FALSE(store.ResolveLink(linked)) << c.name;
    EXPECT_EQ(messages.texts, c.expectedMessages) << c.name;
    EXPECT_EQ(linked.Mesh.L3, MeshWireGroup{}) << c.name;
    EXPECT_EQ(linked.Mesh.L4, MeshWireGroup{}) << c.name;
    EXPECT_TRUE(linked.Mesh.T.EndDim[kEndStartL3].empty()) << c.name;
    EXPECT_TRUE(linked.Mesh.L1.EndDim[kEndStartL3].empty()) << c.name;
    EXPECT_TRUE(linked.Mesh.L2.EndDim[kEndEndL4].empty()) << c.name;
    EXPECT_EQ(linked.Mesh.T.EndDim[kEndStartL1], "25") << c.name;
    EXPECT_EQ(linked.Mesh.T.N[0], "20") << c.name;
  }
}

}  // namespace
}  // namespace koltra
