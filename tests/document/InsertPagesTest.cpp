// Tests of inserting pages from another file: the rules of the three steps, the
// copy under the final numbers, cancelling and unreadable files, the page limit,
// and merging user shapes.
#include "document/InsertPages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../ScratchFolder.h"
#include "core/Concat.h"
#include "core/UserMessages.h"
#include "document/KtxFile.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "shapes/OwnTypeList.h"
#include "shapes/ShapeCatalogue.h"

namespace koltra {
namespace {

using Texts = std::vector<std::string>;

// Expected for a rename whose typed number is empty or only blanks, as the first two rename cases
// show.
constexpr const char* kEmptyNumberMessage = "Nytt Förteckningsnummer är ej angivet!";

// Joins the fixture folder compiled in as KOLTRA_FIXTURES_DIR with a file name, so
// "insert_pages.ktx" becomes "<dir>/insert_pages.ktx".
std::string Fixture(const char* name) {
  return std::string(KOLTRA_FIXTURES_DIR) + "/" + name;
}

// The refusal when a typed number matches another incoming page's number; the message quotes the
// number as typed, so typing "c 3" gives a message with "c 3", not "C3".
std::string AmongNew(const std::string& number) {
  return "Numret : " + number + " finns redan bland de nya förteckningarna!";
}
// The refusal when a typed number matches a number already in the document, again quoted as typed.
std::string AmongOld(const std::string& number) {
  return "Numret : " + number + " finns redan bland de gamla förteckningarna!";
}

// --- the steps ---

TEST(InsertChoicesStep1, ExcludingAndRestoringMoveNumbersBetweenTheLists) {
  // Blank and repeated numbers cannot come in (the file's loading refuses them).
  InsertChoices choices({"A1"}, {"C3", "B2", "", "b2", "A9"});
  // Incoming comes back sorted, with the blank and "b2" gone: "b2" differs from "B2" only in case
  // and counts as a repeat. The document's "A1" is not listed here.
  EXPECT_EQ(choices.Incoming(), (Texts{"A9", "B2", "C3"}));

  // Exclude moves each named incoming number to Excluded; a name that is not incoming, like "not
  // listed", is passed over without effect.
  choices.Exclude({"C3", "A9", "not listed"});
  EXPECT_EQ(choices.Incoming(), Texts{"B2"});
  EXPECT_EQ(choices.Excluded(), (Texts{"A9", "C3"}));
  // Step 1 may be left while at least one page is still incoming; excluding the last one, B2,
  // below makes this false.
  EXPECT_TRUE(choices.CanLeaveStep1());

  choices.Exclude({"B2"});
  EXPECT_FALSE(choices.CanLeaveStep1());

  // Both C3 and B2 are excluded at this point; restoring them moves them back, and both lists stay
  // sorted.
  choices.RestoreExcluded({"C3", "B2"});
  EXPECT_EQ(choices.Incoming(), (Texts{"B2", "C3"}));
  EXPECT_EQ(choices.Excluded(), Texts{"A9"});
}

// One step-2 example: the incoming numbers, whether the corrections dialog is needed, and the
// pairs expected at NameConverter positions 1, 2, … in order of the number as read, so "12 A"
// comes before "A1".
struct CorrectionCase {
  const char* what;
  Texts incoming;
  bool needsDialog;
  std::vector<std::pair<std::string, std::string>> pairs;  // as read, given
};

TEST(InsertChoicesStep2, RepairsInvalidNumbersWithoutTakingAnotherPagesNumber) {
  // In the third case the valid "B-2" keeps its number and the repaired "B 2" takes the suffix
  // "-2". In "two repairs meeting" both repair to "B-2"; "B 2" sorts first (a blank before '#'),
  // keeps it, and "B#2" gets "B-2-2". In the long case the valid 15-character "ABCDEFGHIJKLMN-"
  // keeps its own, while the repaired number carries "-2" with its stem shortened so the whole,
  // "ABCDEFGHIJKLM-2", is still 15 long.
  const std::vector<CorrectionCase> cases = {
      {"all valid: identity pairs, no dialog", {"B2", "A1"}, false, {{"A1", "A1"}, {"B2", "B2"}}},
      {"invalid ones repaired", {"12 A", "A1"}, true, {{"12 A", "_12-A"}, {"A1", "A1"}}},
      {"a valid number keeps its own; the repaired one moves aside",
       {"B 2", "B-2"},
       true,
       {{"B 2", "B-2-2"}, {"B-2", "B-2"}}},
      {"two repairs meeting", {"B 2", "B#2"}, true, {{"B 2", "B-2"}, {"B#2", "B-2-2"}}},
      {"a long repair keeps 15 characters with its suffix",
       {"ABCDEFGHIJKLMN 1", "ABCDEFGHIJKLMN-"},
       true,
       {{"ABCDEFGHIJKLMN 1", "ABCDEFGHIJKLM-2"}, {"ABCDEFGHIJKLMN-", "ABCDEFGHIJKLMN-"}}},
  };
  for (const CorrectionCase& c : cases) {
    // No document numbers are given, so only collisions among the incoming pages matter here.
    InsertChoices choices({}, c.incoming);
    choices.MakeCorrections();
    // The dialog is wanted only when some number changed; the all-valid case yields identity pairs
    // and no dialog.
    EXPECT_EQ(choices.NeedsCorrection(), c.needsDialog) << c.what;
    const NameConverter& names = choices.Names();
    // Stops this case before PairAt is asked for more pairs than are expected.
    ASSERT_EQ(names.Count(), static_cast<int>(c.pairs.size())) << c.what;
    // NameConverter positions run from 1 to Count().
    for (int i = 1; i <= names.Count(); ++i) {
      const auto& expected = c.pairs[static_cast<std::size_t>(i - 1)];
      EXPECT_EQ(names.PairAt(i).OldName, expected.first) << c.what;
      EXPECT_EQ(names.PairAt(i).NewName, expected.second) << c.what;
      // Right after MakeCorrections the step-2 result and the current names agree for each number.
      EXPECT_EQ(choices.Corrections().NewNameOf(expected.first), expected.second) << c.what;
    }
  }
}

// Incoming "k12" and "a1" meet the document's "K 12" and "A1" once blanks and case are
// disregarded, while "C3" meets nothing.
class InsertChoicesStep3 : public ::testing::Test {
 protected:
  // The document holds "K 12" (an old number with a blank), "A1" and "Z9".
  InsertChoicesStep3() : choices({"A1", "K 12", "Z9"}, {"k12", "a1", "C3"}, messages) {
    // Step 3 works on the numbers MakeCorrections settles; all three incoming numbers are valid,
    // so each keeps its own.
    choices.MakeCorrections();
  }
  // Declared before choices, so it is constructed first; choices is handed this object for its
  // messages, and members are built in declaration order.
  CollectedMessages messages;
  InsertChoices choices;
};

TEST_F(InsertChoicesStep3, DuplicatesAreFoundAfterDeletingBlanksAndCase) {
  // Listed by incoming number. ExistingMatch gives the document's number as it is written there,
  // or "" for a number without a match.
  EXPECT_EQ(choices.Duplicates(), (Texts{"a1", "k12"}));
  EXPECT_EQ(choices.ExistingMatch("k12"), "K 12");
  EXPECT_EQ(choices.ExistingMatch("C3"), "");
  // Finishing waits until each duplicate is either renamed or accepted as an overwrite.
  EXPECT_FALSE(choices.CanFinish());
}

TEST_F(InsertChoicesStep3, RenameIsRefusedForBlankAndTakenNumbers) {
  struct RenameCase {
    std::string typed;
    std::string message;
  };
  // "A1" also matches the document's "A1", yet the message is AmongNew, because incoming "a1" is
  // checked first. Typing "k12" for k12 itself is refused too, since that number still meets the
  // document's "K 12".
  const std::vector<RenameCase> cases = {
      {"", kEmptyNumberMessage},  {"   ", kEmptyNumberMessage},
      {"c 3", AmongNew("c 3")},  // another incoming page, blanks deleted
      {"A1", AmongNew("A1")},    // the incoming are looked at first
      {"z 9", AmongOld("z 9")},   {"k12", AmongOld("k12")},  // its own number still collides
      {"K 12", AmongOld("K 12")},
  };
  for (const RenameCase& c : cases) {
    // Cleared per case, so each refusal must give exactly one message.
    messages.texts.clear();
    EXPECT_FALSE(choices.Rename("k12", c.typed)) << c.typed;
    EXPECT_EQ(messages.texts, Texts{c.message}) << c.typed;
    // A refused rename leaves the page's current number as it was.
    EXPECT_EQ(choices.Names().NewNameOf("k12"), "k12") << c.typed;
  }
}

TEST_F(InsertChoicesStep3, RenameAndOverwriteClearTheDuplicates) {
  ASSERT_TRUE(choices.Rename("k12", "K12-NY"));
  EXPECT_EQ(choices.Duplicates(), Texts{"a1"});

  // Only a duplicate can be accepted as an overwrite; C3 collides with nothing.
  EXPECT_FALSE(choices.AcceptOverwrite("C3"));  // not a duplicate
  ASSERT_TRUE(choices.AcceptOverwrite("a1"));
  EXPECT_EQ(choices.Overwrites(), Texts{"a1"});
  EXPECT_TRUE(choices.CanFinish());
  // New numbers follow the order of the numbers as read, "C3", "a1", "k12" (capitals sort first),
  // so k12's new name comes last.
  EXPECT_EQ(choices.NewNumbers(), (Texts{"C3", "a1", "K12-NY"}));

  // Undoing the overwrite makes "a1" a duplicate again.
  ASSERT_TRUE(choices.UndoOverwrite("a1"));
  EXPECT_FALSE(choices.CanFinish());

  // An accepted overwrite that is renamed is no longer an overwrite.
  ASSERT_TRUE(choices.AcceptOverwrite("a1"));
  ASSERT_TRUE(choices.Rename("a1", "A2"));
  EXPECT_TRUE(choices.Overwrites().empty());
  EXPECT_TRUE(choices.CanFinish());
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(InsertChoicesStep3, RestoreGivesBackTheStep2Number) {
  ASSERT_TRUE(choices.Rename("C3", "C4"));
  // RestoreCorrected is given the current number, "C4", and brings back "C3", the number step 2
  // gave that page.
  ASSERT_TRUE(choices.RestoreCorrected("C4"));
  EXPECT_EQ(choices.Names().NewNameOf("C3"), "C3");

  // Another page took the number meanwhile: the restore is refused.
  ASSERT_TRUE(choices.Rename("C3", "C4"));
  // The k12 page now holds "C3", so restoring "C4" would meet another incoming page's number.
  ASSERT_TRUE(choices.Rename("k12", "C3"));
  EXPECT_FALSE(choices.RestoreCorrected("C4"));
  EXPECT_EQ(messages.texts, Texts{AmongNew("C3")});
  EXPECT_EQ(choices.Names().NewNameOf("C3"), "C4");
}

// --- the whole insertion ---

// Answers the steps as a user would: leaves pages out, renames, overwrites.
class ScriptedDialogs : public InsertPagesDialogs {
 public:
  // Excludes the scripted numbers; goOn[0] set to false cancels at step 1.
  bool ChoosePages(InsertChoices& choices) override {
    choices.Exclude(exclude);
    return goOn[0];
  }
  // Counts calls so a test can tell whether step 2 was shown at all; goOn[1] set to false cancels
  // there.
  bool AcceptCorrections(const InsertChoices&) override {
    ++correctionsShown;
    return goOn[1];
  }
  bool ResolveDuplicates(InsertChoices& choices) override {
    // Results are not checked here: a refused rename or overwrite simply leaves that duplicate in
    // place.
    for (const auto& [from, to] : renames) choices.Rename(from, to);
    for (const std::string& number : overwrite) choices.AcceptOverwrite(number);
    return goOn[2];
  }

  Texts exclude;
  std::vector<std::pair<std::string, std::string>> renames;
  Texts overwrite;
  // Indexes 0, 1 and 2 answer steps 1, 2 and 3; every step goes on unless a test sets its entry to
  // false.
  bool goOn[3] = {true, true, true};
  int correctionsShown = 0;
};

// Row 1's Litt "own-<number>" marks the document's own pages; the fixture's pages carry "in-"
// marks instead.
SchedulePage OwnPage(const std::string& fortNo) {
  SchedulePage page;
  page.FortNo = fortNo;
  page.ObjectRow1 = "Eget";
  page.Row(1).Litt = "own-" + fortNo;
  return page;
}

MeshPage MeshPageNumbered(const std::string& fortNo, const std::string& remark) {
  MeshPage page;
  // Cleared first, so the fields not set below start from the cleared values.
  MeshPageHandler::ClearMeshPage(page);
  page.Head.FortNo = fortNo;
  page.RowData.Constr[0] = remark;
  return page;
}

// Everything the document's file would hold, and the page on screen.
Texts DocumentSnapshot(const PageHandler& handler, const MeshPageHandler& meshPages) {
  // The current page index and the file name come first, so a change to either shows in a
  // comparison.
  Texts lines = {std::to_string(handler.CurrentIndex()), handler.FileName};
  // Mesh pages are read at positions 1..Count; position 0 is not looked at.
  for (int i = 1; i <= meshPages.Count; ++i) {
    const MeshPage& page = meshPages.MeshPages[static_cast<std::size_t>(i)];
    lines.push_back(page.Head.FortNo.str() + "|" + page.RowData.Constr[0]);
  }
  Texts page;
  for (int i = 1; i <= handler.PageCount(); ++i) {
    // WritePage replaces the vector's contents (KtxFileTest sees a left-over line disappear), so
    // reusing `page` appends each page's lines exactly once.
    ktx::WritePage(handler.PageAt(i), page);
    lines.insert(lines.end(), page.begin(), page.end());
  }
  return lines;
}

class InsertPagesFromFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A1 collides with the fixture's A1; K12 collides with none of its pages.
    for (const char* number : {"A1", "K12"})
      ASSERT_TRUE(document.AddPage(OwnPage(number), true, false));
    ASSERT_TRUE(meshPages.AddMeshPage(MeshPageNumbered("N1", "eget")));
    // Set so each insertion test can check that the name stays; `before` is the snapshot that
    // unchanged cases compare against.
    document.FileName = "eget.ktx";
    before = Snapshot();
  }
  bool Insert(InsertPagesDialogs& dialogs, const char* fixture = "insert_pages.ktx") {
    return InsertFile(dialogs, Fixture(fixture));
  }
  bool InsertFile(InsertPagesDialogs& dialogs, const std::string& file) {
    // Inserts into this document, with this fixture's own types and mesh pages, going through the
    // given dialogs.
    return document.InsertPagesFromFile(file, &ownTypes, &meshPages, dialogs);
  }
  Texts Snapshot() const { return DocumentSnapshot(document, meshPages); }
  Texts Numbers() const {
    Texts list;
    document.FortNoList(list);
    return list;
  }
  // Row 1's mark tells whose page it is; the concrete values are set by the load.
  void ExpectPage(const std::string& fortNo, const std::string& mark) const {
    SchedulePage page;
    // Copies the page found into `page`; the ASSERT stops here when the number is missing, before
    // any field is read.
    ASSERT_TRUE(document.FindPageByFortNo(fortNo, page)) << fortNo;
    EXPECT_EQ(page.FortNo.view(), fortNo);
    EXPECT_EQ(page.Row(1).Litt.view(), mark) << fortNo;
    EXPECT_EQ(page.ConcreteCoverFactor10, 15) << fortNo;
  }

  CollectedMessages messages;
  PageHandler document{messages};
  MeshPageHandler meshPages{messages};
  OwnTypeList ownTypes;
  Texts before;
};

TEST_F(InsertPagesFromFileTest, RenamedCollisionComesInUnderItsNewNumber) {
  ScriptedDialogs dialogs;
  dialogs.renames = {{"A1", "A1-NY"}};
  // The fixture's "12 A" and "B 2" need repair, so step 2 is shown once; A1 collides and is
  // renamed to "A1-NY", leaving the document's A1 as it was.
  ASSERT_TRUE(Insert(dialogs));
  EXPECT_EQ(dialogs.correctionsShown, 1);
  // Sorted by number: the document's two pages and the fixture's four.
  EXPECT_EQ(Numbers(), (Texts{"A1", "A1-NY", "B-2", "K12", "_12-A", "\xC5R5"}));
  ExpectPage("A1", "own-A1");
  ExpectPage("A1-NY", "in-A1");
  ExpectPage("B-2", "in-B2");
  ExpectPage("_12-A", "in-12A");
  ExpectPage("\xC5R5", "in-\xC5R5");
  // Inserting pages does not give the document the fixture's file name.
  EXPECT_EQ(document.FileName, "eget.ktx");
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(InsertPagesFromFileTest, AcceptedOverwriteReplacesTheExistingPage) {
  ScriptedDialogs dialogs;
  dialogs.overwrite = {"A1"};
  ASSERT_TRUE(Insert(dialogs));
  // The overwrite replaces the A1 page in place, so there are five pages, not six.
  EXPECT_EQ(Numbers(), (Texts{"A1", "B-2", "K12", "_12-A", "\xC5R5"}));
  ExpectPage("A1", "in-A1");
  ExpectPage("K12", "own-K12");
}

TEST_F(InsertPagesFromFileTest, ExcludedPagesStayOut) {
  ScriptedDialogs dialogs;
  // With the two invalid numbers left out no number needs repair, and with A1 left out nothing
  // collides.
  dialogs.exclude = {"A1", "12 A", "B 2"};
  ASSERT_TRUE(Insert(dialogs));
  EXPECT_EQ(dialogs.correctionsShown, 0);  // the numbers left are valid
  EXPECT_EQ(Numbers(), (Texts{"A1", "K12", "\xC5R5"}));
  ExpectPage("A1", "own-A1");
}

TEST_F(InsertPagesFromFileTest, WithoutAUserACollisionIsNeverResolved) {
  // Headless dialogs leave A1's collision open, so the insertion fails and the snapshot is
  // unchanged.
  EXPECT_FALSE(Insert(HeadlessInsertPagesDialogs()));
  EXPECT_EQ(Snapshot(), before);

  // Without a collision every page comes in under its repaired number.
  ASSERT_TRUE(document.DeletePage("A1"));
  ASSERT_TRUE(Insert(HeadlessInsertPagesDialogs()));
  EXPECT_EQ(Numbers(), (Texts{"A1", "B-2", "K12", "_12-A", "\xC5R5"}));
  ExpectPage("A1", "in-A1");
}

TEST_F(InsertPagesFromFileTest, CancellingLeavesTheDocumentAsItWas) {
  struct CancelCase {
    const char* what;
    Texts exclude;
    int cancelledStep;  // 0, 1, 2; -1 goes on everywhere
    Texts overwrite;
  };
  // The first three would succeed through the overwrite of A1 but for the cancel; "every page left
  // out" leaves nothing to insert; the last keeps A1 a duplicate, which fails even though every
  // dialog goes on.
  const std::vector<CancelCase> cases = {
      {"step 1 cancelled", {}, 0, {"A1"}},
      {"step 2 cancelled", {}, 1, {"A1"}},
      {"step 3 cancelled", {}, 2, {"A1"}},
      {"every page left out", {"12 A", "A1", "B 2", "\xC5R5"}, -1, {}},
      {"OK while a duplicate is left", {}, -1, {}},
  };
  for (const CancelCase& c : cases) {
    ScriptedDialogs dialogs;
    dialogs.exclude = c.exclude;
    dialogs.overwrite = c.overwrite;
    // A cancelledStep of -1 leaves every goOn entry true.
    if (c.cancelledStep >= 0) dialogs.goOn[c.cancelledStep] = false;
    EXPECT_FALSE(Insert(dialogs)) << c.what;
    EXPECT_EQ(Snapshot(), before) << c.what;
  }
  // None of these outcomes is reported to the user.
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(InsertPagesFromFileTest, UnreadableFileChangesNothing) {
  // One file lacks the version tag and one does not exist; each must give exactly its own message.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"no_version_tag.ktx", "Fel textfil, versioninfo saknas!"},
      {"no_such_file.ktx", "Misslyckades med inläsning!"},
  };
  for (const auto& [fixture, message] : cases) {
    messages.texts.clear();
    ScriptedDialogs dialogs;
    // The overwrite would let a readable fixture through, so the failure below comes from the
    // reading alone.
    dialogs.overwrite = {"A1"};
    EXPECT_FALSE(Insert(dialogs, fixture)) << fixture;
    EXPECT_EQ(messages.texts, Texts{message}) << fixture;
    EXPECT_EQ(Snapshot(), before) << fixture;
  }
}

TEST_F(InsertPagesFromFileTest, RepeatedNumbersOfTheFileComeInOnce) {
  // The fixture holds X1 more than once; the page of its first block is the one kept, as its
  // "first-X1" mark shows.
  ASSERT_TRUE(Insert(HeadlessInsertPagesDialogs(), "repeated_numbers.ktx"));
  EXPECT_EQ(Numbers(), (Texts{"A1", "K12", "X1"}));
  ExpectPage("X1", "first-X1");
}

TEST_F(InsertPagesFromFileTest, AFullDocumentTakesWhatFitsAndSaysSoOnce) {
  // With A1 and K12 this fills the document to 999 pages, one below the limit; the numbers P1003
  // to P1999 are all distinct.
  for (int i = 3; i <= 999; ++i) {
    ASSERT_TRUE(document.AddPage(OwnPage(Concat({"P", std::to_string(1000 + i)})), false, false));
  }
  ScriptedDialogs dialogs;
  dialogs.overwrite = {"A1"};
  // A1 is overwritten in place; of the other incoming pages only one fits, giving 1000, and the
  // limit is reported in a single message.
  ASSERT_TRUE(Insert(dialogs));
  EXPECT_EQ(document.PageCount(), 1000);
  ExpectPage("A1", "in-A1");  // an overwrite needs no room
  EXPECT_EQ(messages.texts, Texts{"Fler sidor tillåts ej!"});
}

TEST_F(InsertPagesFromFileTest, MeshPagesAreCopiedOrReplacedUnderTheirNewNumbers) {
  PageHandler source;
  SchedulePage page = OwnPage("X1");
  page.Row(1).Litt = "in-X1";
  ASSERT_TRUE(source.AddPage(page, false, false));
  MeshPageHandler sourceMesh;
  ASSERT_TRUE(sourceMesh.AddMeshPage(MeshPageNumbered("N1", "in-N1")));
  ASSERT_TRUE(sourceMesh.AddMeshPage(MeshPageNumbered("M2", "in-M2")));
  NameConverter names;
  // "gone" has neither a page nor a mesh page in the source, so it is not among the copies counted
  // below.
  for (const char* number : {"X1", "N1", "M2", "gone"}) ASSERT_TRUE(names.AddOld(number));
  ASSERT_TRUE(names.SetNew("N1", "n1"));  // an accepted overwrite of the document's N1
  ASSERT_TRUE(names.SetNew("M2", "M3"));

  // Three copies: the X1 schedule page and the N1 and M2 mesh pages.
  EXPECT_EQ(CopyConvertedPages(document, &meshPages, source, &sourceMesh, names), 3);
  ExpectPage("X1", "in-X1");
  // Two, not three: the document's N1 is replaced and M3 is added.
  ASSERT_EQ(meshPages.Count, 2);
  MeshPage mesh;
  ASSERT_TRUE(meshPages.GetMeshPage("M3", mesh));
  EXPECT_EQ(mesh.RowData.Constr[0], "in-M2");
  // The replaced mesh page is still found under "N1" while its head carries the new number "n1".
  ASSERT_TRUE(meshPages.GetMeshPage("N1", mesh));
  EXPECT_EQ(mesh.RowData.Constr[0], "in-N1");
  EXPECT_EQ(mesh.Head.FortNo.view(), "n1");
}

// An XML document of its own, written beside the test and removed after it.
class InsertFromXmlTest : public InsertPagesFromFileTest {
 protected:
  void SetUp() override {
    // The base SetUp runs first, so the document holds A1, K12 and N1 before the XML file is
    // named.
    InsertPagesFromFileTest::SetUp();
    // An empty path means the scratch folder could not be made; the test stops here.
    ASSERT_FALSE(folder.Path().empty());
    file = folder.PathOf("annan.xml");
  }

  test::ScratchFolder folder;
  std::string file;
};

TEST_F(InsertFromXmlTest, BringsPagesMeshPagesAndUnknownShapesAndKeepsTheActiveList) {
  {
    // The source objects end with this scope, so only the saved file carries their pages and
    // shapes to the insertion.
    PageHandler other;
    SchedulePage page = OwnPage("X1");
    page.Row(1).Litt = "in-X1";
    ASSERT_TRUE(other.AddPage(page, false, false));
    MeshPageHandler otherMesh;
    ASSERT_TRUE(otherMesh.AddMeshPage(MeshPageNumbered("M2", "in-M2")));
    OwnTypeList otherTypes;
    ASSERT_TRUE(otherTypes.Add("AB", {"A", "SL", "C"}));
    ASSERT_TRUE(otherTypes.Add("AC", {"A", "VL", "B", "VM", "C"}));
    ASSERT_TRUE(other.SaveToFile(file, &otherTypes, &otherMesh));
  }
  CollectedMessages listMessages;
  Texts listed;
  // ListPageNames gives the file's schedule page and then its mesh page.
  ASSERT_TRUE(ListPageNames(file, listed, listMessages));
  EXPECT_EQ(listed, (Texts{"X1", "M2"}));

  // The document's own AB has other items than the file's; RefreshRequirements makes this list the
  // active one during the insertion.
  ASSERT_TRUE(ownTypes.Add("AB", {"A", "VL", "B"}));
  RefreshRequirements(&ownTypes);
  ASSERT_TRUE(InsertFile(HeadlessInsertPagesDialogs(), file));
  // The insertion keeps the document's list active; resetting to nullptr afterwards keeps later
  // tests from seeing it.
  EXPECT_EQ(ActiveOwnTypes(), &ownTypes);
  RefreshRequirements(nullptr);

  ExpectPage("X1", "in-X1");
  MeshPage mesh;
  ASSERT_TRUE(meshPages.GetMeshPage("M2", mesh));
  EXPECT_EQ(mesh.RowData.Constr[0], "in-M2");
  std::string text;
  ASSERT_TRUE(ownTypes.ItemsText("AB", text));
  EXPECT_EQ(text, "A,VL,B");  // the document's own shape stays
  ASSERT_TRUE(ownTypes.ItemsText("AC", text));
  EXPECT_EQ(text, "A,VL,B,VM,C");
  EXPECT_EQ(document.FileName, "eget.ktx");
}

TEST_F(InsertFromXmlTest, ACollisionWithAMeshPageIsADuplicate) {
  {
    PageHandler other;
    ASSERT_TRUE(other.AddPage(OwnPage("n1"), false, false));
    // Neither own types nor mesh pages are saved in this file.
    ASSERT_TRUE(other.SaveToFile(file, nullptr, nullptr));
  }
  // Incoming "n1" matches the document's mesh page "N1" regardless of case, and headless dialogs
  // cannot resolve that, so nothing changes.
  EXPECT_FALSE(InsertFile(HeadlessInsertPagesDialogs(), file));
  EXPECT_EQ(Snapshot(), before);
}

// --- user shapes ---

TEST(MergeOwnTypes, AddsUnknownShapesAndKeepsTheDocumentsOwn) {
  OwnTypeList document;
  ASSERT_TRUE(document.Add("AB", {"A", "VL", "B"}));
  OwnTypeList incoming;
  ASSERT_TRUE(incoming.Add("AB", {"A", "SL", "C"}));
  ASSERT_TRUE(incoming.Add("AC", {"A", "VL", "B", "VM", "C"}));

  // One shape added, AC; AB is already known and keeps the document's items.
  EXPECT_EQ(MergeOwnTypes(document, incoming), 1);
  std::string text;
  ASSERT_TRUE(document.ItemsText("AB", text));
  EXPECT_EQ(text, "A,VL,B");
  ASSERT_TRUE(document.ItemsText("AC", text));
  EXPECT_EQ(text, "A,VL,B,VM,C");

  // Merging the same list again adds nothing, and the list still holds two shapes.
  EXPECT_EQ(MergeOwnTypes(document, incoming), 0);
  EXPECT_EQ(document.Count(), 2);
}

}  // namespace
}  // namespace koltra
