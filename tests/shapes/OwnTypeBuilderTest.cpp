// Building a user shape step by step: the choices each step opens, taking choices
// back, the item words of the lines, and accepting the shape into a document's list.
#include "shapes/OwnTypeBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shapes/ShapeCatalogue.h"

namespace koltra {
namespace {

using B = OwnTypeBuilder;
using Step = OwnTypeBuilder::Step;
using Words = std::vector<std::string>;

// These are the choices that follow kChoiceA; the tests use them as b and c.
constexpr int kB = B::kChoiceA + 1;
constexpr int kC = B::kChoiceA + 2;
// These are the choice codes the tests probe. OpenChoices scans them in this order, so expected
// open lists must be in ascending order.
constexpr int kAllChoices[] = {7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 101, 102, 201, 202};

std::vector<int> OpenChoices(const B& builder) {
  std::vector<int> open;
  for (int choice : kAllChoices)
    if (builder.IsOpen(choice)) open.push_back(choice);
  return open;
}

// Every builder here is started under the name AD, and each choice must be accepted.
B Built(const std::vector<int>& choices) {
  B builder;
  builder.Start("AD");
  for (int choice : choices) EXPECT_TRUE(builder.Choose(choice)) << choice;
  return builder;
}

class OwnTypeBuilderTest : public ::testing::Test {
 protected:
  // The active own-type list is process-wide, so it is cleared here. No later test can then reach
  // the destroyed fixture list through it, or its requirement rows.
  void TearDown() override {
    SetActiveOwnTypes(nullptr);
    ResetUserRequirements();
  }
  OwnTypeList list;
};

TEST(OwnTypeBuilder, EachStepOpensItsChoicesAndPrompt) {
  struct Case {
    std::vector<int> choices;
    Step step;
    std::vector<int> open;
    const char* prompt;
  };
  const std::vector<Case> cases = {
      {{}, Step::FirstPart, {7, 15}, "Välj delmått (endast a eller x kan väljas nu)"},
      {{7},
       Step::NextBend,
       {16, 17, 18, 19, 20, 201, 202},
       "Välj efterföljande vinkel/y eller OK om färdig"},
      // The first bend asks for no direction; b opens once a is used.
      {{7, 17}, Step::NextPart, {7, 8, 201}, "Välj efterföljande delmått"},
      {{7, 17, 8, 18}, Step::Direction, {101, 102, 201}, "Välj riktning (jfr senaste bock)"},
      {{7, 17, 8, 18, 102}, Step::NextPart, {7, 8, 9, 201}, "Välj efterföljande delmått"},
      {{7, 16, 7, 16, 101}, Step::NextPart, {7, 8, 201}, "Välj efterföljande delmått"},
      // An arc shape is complete at once: only OK and Ångra.
      {{15}, Step::NextBend, {201, 202}, "Välj efterföljande vinkel/y eller OK om färdig"},
  };
  // The choices are printed so a failing case shows which sequence led to it.
  for (const Case& c : cases) {
    const B builder = Built(c.choices);
    EXPECT_EQ(builder.CurrentStep(), c.step) << testing::PrintToString(c.choices);
    EXPECT_EQ(OpenChoices(builder), c.open) << testing::PrintToString(c.choices);
    EXPECT_EQ(builder.Prompt(), c.prompt);
  }

  B idle;
  // A builder that was never started is at ChooseName and has no choice open.
  EXPECT_EQ(idle.CurrentStep(), Step::ChooseName);
  EXPECT_EQ(idle.Prompt(), "Välj typbeteckning");
  EXPECT_TRUE(OpenChoices(idle).empty());
}

TEST(OwnTypeBuilder, ClosedChoiceChangesNothing) {
  B builder = Built({B::kChoiceA});
  // Each refused choice is tried in turn, and the lines stay exactly "a" after every attempt.
  for (int closed : {kB, int{B::kChoiceX}, int{B::kChoiceSame}, int{B::kChoiceOk}}) {
    EXPECT_FALSE(builder.Choose(closed)) << closed;
    EXPECT_EQ(builder.Lines(), Words{"a"});
  }
  B idle;
  EXPECT_FALSE(idle.Choose(B::kChoiceA));
  EXPECT_TRUE(idle.Lines().empty());
}

TEST(OwnTypeBuilder, LinesBecomeItemWords) {
  struct Case {
    std::vector<int> choices;
    Words lines;
    Words words;
  };
  // A bend's direction is merged into the bend's line. For example, v then 102 becomes "v-motsatt
  // <" with the word VM. The first bend takes no direction and is stored as VL.
  const std::vector<Case> cases = {
      {{7, 17, 8, 17, 102, 9}, {"a", "v", "b", "v-motsatt <", "c"}, {"A", "VL", "B", "VM", "C"}},
      {{7, 16, 8, 20, 101, 7}, {"a", "y", "b", "u-lika =", "a"}, {"A", "YL", "B", "UL", "A"}},
      {{15}, {"a", "x (u,b)", "c"}, {"A", "X", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.choices));
    const B builder = Built(c.choices);
    EXPECT_EQ(builder.Lines(), c.lines);
    EXPECT_EQ(builder.Words(), c.words);
  }
}

// LinesOf rebuilds the lines from a stored item list, and WordOfLine maps each line back to the
// same item. The round trip also holds for an s bend, which these choices never produce here.
TEST(OwnTypeBuilder, StoredShapeShowsTheLinesItWasBuiltFrom) {
  for (const Words& items :
       {Words{"A", "VL", "B", "VM", "C"}, Words{"A", "X", "C"}, Words{"A", "YM", "B", "SL", "C"}}) {
    OwnType type{"AB", items};
    EXPECT_EQ(B::LinesOf(type).size(), items.size());
    Words words;
    for (const std::string& line : B::LinesOf(type)) words.push_back(B::WordOfLine(line));
    EXPECT_EQ(words, items);
  }
}

TEST(OwnTypeBuilder, UndoTakesBackWholeLines) {
  // Undo removes the bend and its direction as one line. The builder goes back to choosing a bend.
  B bend = Built({7, 17, 8, 18, 101});  // s with its direction
  ASSERT_TRUE(bend.Undo());
  EXPECT_EQ(bend.Lines(), (Words{"a", "v", "b"}));
  EXPECT_EQ(bend.CurrentStep(), Step::NextBend);

  B arc = Built({B::kChoiceX});
  // The arc's three lines go with a single Undo. An Undo on an empty builder returns false.
  ASSERT_TRUE(arc.Undo());
  EXPECT_TRUE(arc.Lines().empty());
  EXPECT_EQ(arc.CurrentStep(), Step::FirstPart);
  EXPECT_FALSE(arc.Undo());

  // Taking back b closes c again.
  B parts = Built({7, 17, 8, 18, 101});
  // Three undos remove the s line, then b, then v, leaving "a". Choosing v again leaves c closed,
  // because b is no longer used.
  parts.Undo();
  parts.Undo();  // b
  parts.Undo();  // v
  parts.Choose(17);
  EXPECT_FALSE(parts.IsOpen(kC));
}

TEST(OwnTypeBuilder, BendNeedsRoomForThePartAfterIt) {
  B builder = Built({7, 17, 7});
  // Worked example with kMaxItems at 50, the count the list tests show: each round adds a bend
  // line and an a line, so the count goes 3, 5, … 49. At 49 a bend would be the 50th item with no
  // room for a part, so v is closed. The shape ends with a part, so OK is open.
  while (builder.Lines().size() < static_cast<std::size_t>(OwnType::kMaxItems) - 1) {
    ASSERT_TRUE(builder.Choose(B::kChoiceV));
    ASSERT_TRUE(builder.Choose(B::kChoiceSame));
    ASSERT_TRUE(builder.Choose(B::kChoiceA));
  }
  EXPECT_FALSE(builder.IsOpen(B::kChoiceV));
  EXPECT_TRUE(builder.IsOpen(B::kChoiceOk));
}

TEST_F(OwnTypeBuilderTest, AcceptAddsTheShapeOrSaysWhyNot) {
  std::string message;
  B lonePart = Built({B::kChoiceA});
  // An incomplete shape is refused with a message. The list is unchanged and building can go on.
  EXPECT_FALSE(lonePart.Accept(list, message));
  EXPECT_EQ(message, "Typen är inte färdig och kan inte sparas!");
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(lonePart.IsBuilding());  // the user may go on

  B shape = Built({7, 17, 8});
  // A complete shape is stored under the name given to Start. The message is cleared and building
  // ends.
  ASSERT_TRUE(shape.Accept(list, message));
  EXPECT_TRUE(message.empty());
  EXPECT_FALSE(shape.IsBuilding());
  std::string items;
  ASSERT_TRUE(list.ItemsText("AD", items));
  EXPECT_EQ(items, "A,VL,B");

  B again = Built({7, 17, 8});
  EXPECT_FALSE(again.Accept(list, message));
  EXPECT_EQ(message, "Typnamnet är redan använt!");
}

TEST_F(OwnTypeBuilderTest, NamesOfferedAreTheFreeCodesWithoutAL) {
  ASSERT_TRUE(list.Add("AC", {"A", "VL", "B"}));
  const std::vector<std::string> offered = B::OfferedNames(list);
  // The codes AB to AT are nineteen names. Taking away AC (in use) and AL leaves 17, even though
  // Add itself accepts AL.
  EXPECT_EQ(offered.size(), 17u);
  EXPECT_EQ(offered.front(), "AB");
  EXPECT_EQ(offered[1], "AD");
  EXPECT_EQ(std::count(offered.begin(), offered.end(), "AL"), 0);
  EXPECT_EQ(offered.back(), "AT");
}

TEST_F(OwnTypeBuilderTest, TwentiethShapeIsRefused) {
  for (char letter = 'B'; letter <= 'T'; ++letter)
    ASSERT_TRUE(list.Add(std::string{'A', letter}, {"A", "VL", "B"}));
  EXPECT_TRUE(B::OfferedNames(list).empty());
  B builder;
  // AU lies outside the offered range, but the refusal given is the one about the full list.
  builder.Start("AU");
  builder.Choose(7);
  builder.Choose(17);
  builder.Choose(8);
  std::string message;
  EXPECT_FALSE(builder.Accept(list, message));
  EXPECT_EQ(message, "Fler egna typer tillåts ej!");
  EXPECT_EQ(list.Count(), OwnTypeList::kMaxTypes);
}

TEST(OwnTypeBuilder, PreviewRowCarriesTheSampleMeasures) {
  // The preview row for a name carries fixed sample values in every column checked here.
  const ScheduleRow row = B::PreviewRow("AB");
  EXPECT_EQ(row.Type.view(), "AB");
  EXPECT_EQ(row.StlSort.view(), "K500C-T");
  EXPECT_EQ(row.Dim.view(), "12");
  EXPECT_EQ(row.Length.view(), "2000");
  EXPECT_EQ(row.End1.view(), "L");
  EXPECT_EQ(row.End2.view(), "L");
  EXPECT_EQ(row.G.view(), "500");
  EXPECT_EQ(row.U.view(), "120");
  EXPECT_EQ(row.R.view(), "24");
}

}  // namespace
}  // namespace koltra
