// User-defined shapes: building a definition, its outline, the list's refusals and
// lookups, the open columns of its rows, and how the list joins the shape catalogue.
#include "shapes/OwnTypeList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "shapes/ShapeCatalogue.h"

namespace koltra {
namespace {

using Words = std::vector<std::string>;

// The tokens from entry 1 up to the end token, zeros after it.
std::vector<int> OutlineOf(const TokenArray& tokens) {
  // Entry 0 is skipped. The scan stops at the first zero, which ends the outline.
  std::vector<int> outline;
  for (std::size_t entry = 1; entry < tokens.size() && tokens[entry] != 0; ++entry)
    outline.push_back(tokens[entry]);
  return outline;
}

OwnType TypeOf(const Words& words) {
  OwnType type;
  // AddItem's result is ignored, so words it refuses are simply missing from the type.
  for (const std::string& word : words) type.AddItem(word);
  return type;
}

// The catalogue reads the active list, which is process-wide.
class OwnTypeListTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetActiveOwnTypes(nullptr);
    ResetUserRequirements();
  }
  OwnTypeList list;
};

TEST(OwnType, OutlineTurnsAfterEveryOppositeBend) {
  struct Case {
    Words items;
    std::vector<int> outline;  // lead, start, ..., end
    const char* what;
  };
  // Tokens: 3 and 6 lead, parts A/B/C are 7/8/9, bends V/S/Y/X are 17/18/23/15, and the end is 14.
  // Each M bend flips the running sign, L keeps it, and the end carries the final sign. So VL then
  // VM gives 17, −17 and an end of −14.
  const Case cases[] = {
      {{"A", "VL", "B", "VM", "C"}, {3, 6, 7, 17, 8, -17, 9, -14}, "second bend to the other side"},
      {{"A", "VL", "B", "VL", "C"}, {3, 6, 7, 17, 8, 17, 9, 14}, "both bends to the same side"},
      {{"A", "VM", "B", "VM", "C"}, {3, 6, 7, -17, 8, 17, 9, 14}, "two turns come back"},
      {{"A", "VM", "B", "SL", "C"}, {3, 6, 7, -17, 8, -18, 9, -14}, "L follows the turned side"},
      {{"A", "YM", "B"}, {3, 6, 7, -23, 8, -14}, "180 degree bend turns the end"},
      {{"A", "X", "C"}, {3, 6, 7, 15, 9, 14}, "arc shape"},
  };
  for (const Case& c : cases) {
    TokenArray tokens;
    // Filling with 99 shows that ToTokens zeroes every entry after the end, up to the last.
    tokens.fill(99);
    TypeOf(c.items).ToTokens(tokens);
    EXPECT_EQ(OutlineOf(tokens), c.outline) << c.what;
    // The outline starts at entry 1, so the entry just after its end is at outline.size() + 1.
    EXPECT_EQ(tokens[c.outline.size() + 1], 0) << c.what;
    EXPECT_EQ(tokens.back(), 0) << c.what;
  }
}

TEST(OwnType, AddItemAlternatesPartAndBend) {
  struct Step {
    const char* word;
    bool accepted;
  };
  // Parts and bends must alternate, starting with a part. X may only follow a part, and an unknown
  // word such as Q is refused. Refused words add nothing.
  const Step steps[] = {
      {"VL", false},  // a shape starts with a part
      {"X", false},   // the arc stands between two parts
      {"A", true},   {"B", false}, {"X", true},  {"VL", false},
      {"C", true},   {"YM", true}, {"Q", false}, {"D", true},
  };
  OwnType type;
  for (const Step& step : steps) EXPECT_EQ(type.AddItem(step.word), step.accepted) << step.word;
  EXPECT_EQ(type.ItemsText(), "A,X,C,YM,D");
  EXPECT_TRUE(type.Contains("YM"));
  EXPECT_FALSE(type.Contains("YL"));
  type.Clear();
  EXPECT_EQ(type.Count(), 0);
  // After Clear the type takes a first part again.
  EXPECT_TRUE(type.AddItem("A"));
}

TEST(OwnType, CompleteWhenMoreThanTwoItemsEndingWithAPart) {
  struct Case {
    Words items;
    bool complete;
  };
  // A shape counts as complete with at least three items when the last one is a part.
  const Case cases[] = {
      {{}, false},
      {{"A"}, false},
      {{"A", "VL"}, false},
      {{"A", "VL", "B"}, true},
      {{"A", "VL", "B", "VL"}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TypeOf(c.items).IsComplete(), c.complete) << TypeOf(c.items).ItemsText();
}

TEST(OwnType, HoldsAtMostFiftyItems) {
  OwnType type;
  // Odd i adds A and even i adds VL, so the 49 items end with a part and the shape is complete.
  // The 50th item, a bend, is still taken; the 51st is refused at the cap.
  for (int i = 1; i <= 49; ++i) ASSERT_TRUE(type.AddItem(i % 2 == 1 ? "A" : "VL")) << i;
  EXPECT_TRUE(type.IsComplete());
  EXPECT_TRUE(type.AddItem("VM"));
  EXPECT_FALSE(type.AddItem("B"));
  EXPECT_EQ(type.Count(), OwnType::kMaxItems);

  TokenArray tokens;
  type.ToTokens(tokens);
  // 1 lead + 1 start + 50 items + 1 end = 53.
  EXPECT_EQ(OutlineOf(tokens).size(), 53u);  // lead, start, 50 items, end
}

TEST_F(OwnTypeListTest, AddRefusesBadNamesDuplicatesAndIncompleteShapes) {
  struct Case {
    const char* name;
    Words words;
    bool added;
    const char* what;
  };
  // Names must be AB to AT, exactly two capitals. VL, A, B keeps only A, so it is incomplete. A,
  // VL, VL, B drops the second VL and is complete.
  const Case cases[] = {
      {"AC", {"A", "VL", "B"}, true, "new shape"},
      {"AL", {"A", "VL", "B"}, true, "AL is a user code"},
      {"AT", {"A", "VL", "B"}, true, "last code"},
      {"AB", {"A", "VL", "B"}, false, "already defined"},
      {"AC", {"A", "VL", "B", "VL"}, false, "ends with a bend"},
      {"AC", {"A", "VL"}, false, "two items"},
      {"AC", {"VL", "A", "B"}, false, "out of turn words leave one part"},
      {"AA", {"A", "VL", "B"}, false, "before AB"},
      {"AU", {"A", "VL", "B"}, false, "after AT"},
      {"B", {"A", "VL", "B"}, false, "built-in code"},
      {"ABA", {"A", "VL", "B"}, false, "variant name"},
      {"ac", {"A", "VL", "B"}, false, "lower case"},
      {"", {"A", "VL", "B"}, false, "no name"},
      {"AC", {"A", "VL", "VL", "B"}, true, "a word out of turn is left out"},
  };
  for (const Case& c : cases) {
    OwnTypeList fresh;
    // Each case starts from a new list that already holds AB, so a successful add makes the count
    // 2.
    ASSERT_TRUE(fresh.Add("AB", {"A", "SL", "C"}));
    EXPECT_EQ(fresh.Add(c.name, c.words), c.added) << c.what;
    EXPECT_EQ(fresh.Count(), c.added ? 2 : 1) << c.what;
  }
  OwnTypeList fresh;
  ASSERT_TRUE(fresh.Add("AC", {"A", "VL", "VL", "B"}));
  EXPECT_EQ(fresh.Item(1).ItemsText(), "A,VL,B");
}

TEST_F(OwnTypeListTest, AddTypeCopiesTheDefinitionUnderTheGivenName) {
  OwnType type = TypeOf({"A", "YL", "B"});
  type.Name = "AX";
  // The type is stored under the name passed in, not its own name AX. An incomplete type is
  // refused.
  ASSERT_TRUE(list.AddType("AD", type));
  EXPECT_EQ(list.Item(1).Name, "AD");
  EXPECT_EQ(list.Item(1).Items, type.Items);
  EXPECT_FALSE(list.AddType("AE", TypeOf({"A", "YL"})));
}

TEST_F(OwnTypeListTest, NineteenShapesFillTheList) {
  // The 19 codes AB to AT fill kMaxTypes. After that a new name and a duplicate are both refused.
  for (char second = 'B'; second <= 'T'; ++second) {
    std::string name = {'A', second};
    EXPECT_TRUE(OwnTypeList::IsOwnCode(name)) << name;
    ASSERT_TRUE(list.Add(name, {"A", "VL", "B"})) << name;
  }
  EXPECT_EQ(list.Count(), OwnTypeList::kMaxTypes);
  EXPECT_FALSE(list.Add("AU", {"A", "VL", "B"}));
  EXPECT_FALSE(list.Add("AB", {"A", "VL", "B"}));
  EXPECT_EQ(list.Count(), OwnTypeList::kMaxTypes);
}

TEST_F(OwnTypeListTest, FindShortensVariantAndBlankPaddedNames) {
  ASSERT_TRUE(list.Add("AB", {"A", "VL", "B"}));
  ASSERT_TRUE(list.Add("AD", {"A", "VM", "B"}));
  struct Case {
    const char* name;
    // Positions count from 1 in order of addition.
    int position;  // 0: not found
  };
  // Find accepts a third letter or a trailing blank and trims the name to two letters. A leading
  // blank, lower case, one letter or an empty name is not found.
  const Case cases[] = {{"AB", 1},  {"ABA", 1}, {"AB ", 1}, {"AD", 2}, {"ADA", 2}, {"AC", 0},
                        {"ACA", 0}, {"ab", 0},  {" AB", 0}, {"A", 0},  {"", 0}};
  for (const Case& c : cases) {
    // The position is preset so a stale value can't pass; on a miss only the false return is
    // checked.
    int position = -1;
    bool found = list.Find(c.name, position);
    EXPECT_EQ(found ? position : 0, c.position) << c.name;
  }
  std::string text;
  ASSERT_TRUE(list.ItemsText("ADA", text));
  EXPECT_EQ(text, "A,VM,B");
  EXPECT_FALSE(list.ItemsText("AC", text));
}

TEST_F(OwnTypeListTest, NamesAreSortedCommaText) {
  std::string text = "stale";
  // On an empty list, Names returns false and clears the text it was given.
  EXPECT_FALSE(list.Names(text));
  EXPECT_EQ(text, "");
  for (const char* name : {"AF", "AB", "AD"}) ASSERT_TRUE(list.Add(name, {"A", "VL", "B"}));
  ASSERT_TRUE(list.Names(text));
  EXPECT_EQ(text, "AB,AD,AF");
}

TEST_F(OwnTypeListTest, DeleteMovesLaterShapesUp) {
  for (const char* name : {"AB", "AC", "AD"}) ASSERT_TRUE(list.Add(name, {"A", "VL", "B"}));
  EXPECT_TRUE(list.Delete("AC"));
  EXPECT_FALSE(list.Delete("AC"));
  ASSERT_EQ(list.Count(), 2);
  int position = 0;
  ASSERT_TRUE(list.Find("AD", position));
  EXPECT_EQ(position, 2);
  // A variant name deletes its base code AB, and AD moves up to position 1.
  EXPECT_TRUE(list.Delete("ABA"));
  EXPECT_EQ(list.Item(1).Name, "AD");
}

TEST_F(OwnTypeListTest, TokensByCodeNumber) {
  ASSERT_TRUE(list.Add("AC", {"A", "VM", "B"}));
  // AC has list position 1 but code number 32. The numbers 32, 132 and 232 all give its outline,
  // so the number follows the code's letter, not the list position.
  const std::vector<int> outline = {3, 6, 7, -17, 8, -14};
  for (int no : {32, 132, 232}) {
    TokenArray tokens;
    ASSERT_TRUE(list.Tokens(no, tokens)) << no;
    EXPECT_EQ(OutlineOf(tokens), outline) << no;
  }
  for (int no : {31, 131, 30, 2, 50, 0, -5}) {
    TokenArray tokens;
    // On a refused number, entry 1 is zeroed, which leaves an empty outline.
    tokens.fill(99);
    EXPECT_FALSE(list.Tokens(no, tokens)) << no;
    EXPECT_EQ(tokens[1], 0) << no;
  }
}

TEST_F(OwnTypeListTest, ColumnUsedFollowsTheDefinition) {
  ASSERT_TRUE(list.Add("AB", {"A", "VL", "B", "SM", "C", "YL", "D"}));
  ASSERT_TRUE(list.Add("AC", {"A", "X", "C"}));
  struct Case {
    const char* name;
    // Each line lists columns 1 to 26; a variant opens more columns than its base code.
    const char* open;  // columns 1..10 | 11..20 | 21..26: 'o' open, '-' closed
    const char* what;
  };
  const Case cases[] = {
      {"AB", "ooooooo-oo|ooo---o-oo|o--ooo", "ordinary shape: b c d, y, v s and R"},
      {"ABA", "ooooooo-oo|ooooo-o-oo|o--ooo", "variant also opens e and f"},
      {"AC", "ooooooo-oo|-o----oo--|--o-oo", "arc shape: c, x and u"},
      {"ACA", "ooooooo-oo|ooo---oo--|--o-oo", "variant also opens b and d"},
      {"AE", "oooooooooo|oooooooooo|oooooo", "unknown code"},
      {"AEA", "oooooooooo|oooooooooo|oooooo", "unknown variant"},
  };
  for (const Case& c : cases) {
    std::string open;
    for (int column = 1; column <= 26; ++column) {
      open += list.ColumnUsed(c.name, column) ? 'o' : '-';
      if (column == 10 || column == 20) open += '|';
    }
    EXPECT_EQ(open, c.open) << c.what;
  }
  // Columns outside 1 to 26 are reported as used.
  for (int column : {0, 27, -1}) EXPECT_TRUE(list.ColumnUsed("AB", column)) << column;
}

TEST_F(OwnTypeListTest, DefinedCodesJoinTheCatalogue) {
  ASSERT_TRUE(list.Add("AB", {"A", "VL", "B"}));
  // The catalogue only sees a list after RefreshRequirements makes it active; AB then maps to 131
  // and its variant to 231.
  EXPECT_EQ(ShapeNo("AB"), kShapeUndefinedUser);  // the list is not active yet
  RefreshRequirements(&list);
  EXPECT_EQ(ActiveOwnTypes(), &list);
  EXPECT_EQ(ShapeNo("AB"), 131);
  EXPECT_EQ(ShapeNo("ABA"), 231);
  EXPECT_EQ(ShapeNo("AC"), kShapeUndefinedUser);

  TokenArray tokens;
  ASSERT_TRUE(ShapeTokens(131, tokens));
  EXPECT_EQ(OutlineOf(tokens), (std::vector<int>{3, 6, 7, 17, 8, 14}));
  // 132 is AC, which is not defined, so ShapeTokens gives no tokens.
  EXPECT_FALSE(ShapeTokens(132, tokens));

  ASSERT_TRUE(list.Delete("AB"));
  RefreshRequirements(&list);
  // The deletion only shows in the catalogue after another refresh.
  EXPECT_EQ(ShapeNo("AB"), kShapeUndefinedUser);
  EXPECT_FALSE(ShapeTokens(131, tokens));
}

TEST_F(OwnTypeListTest, RequirementRowsAreRebuiltFromTheDefinitions) {
  ASSERT_TRUE(list.Add("AB", {"A", "VL", "B", "VL", "C"}));
  ASSERT_TRUE(list.Add("AC", {"A", "YM", "B", "SL", "A"}));
  ASSERT_TRUE(list.Add("AD", {"A", "X", "C"}));
  RefreshRequirements(&list);

  using Row = std::array<int, 17>;  // Ä1 a b c d e f g Ä2 x y v s t u r bends90
  auto requirements = [](int no) {
    RequirementRow full = ShapeRequirements(no);
    Row row{};
    // Only the entries from kTokStart on are kept, 17 of them in the order of the comment above.
    std::copy(full.begin() + kTokStart, full.end(), row.begin());
    return row;
  };
  const Row allOnes = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  struct Case {
    int no;
    Row expected;
    const char* what;
  };
  const Case cases[] = {
      {31, {1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 0, 0}, "two v bends"},
      {32,
       {1, 2, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0},
       "a twice, the 180 degree bend counts y"},
      {33, {1, 1, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}, "arc shape"},
      {34, allOnes, "AE is not defined"},
  };
  for (const Case& c : cases) EXPECT_EQ(requirements(c.no), c.expected) << c.what;

  // A deleted shape goes back to all ones; so does every code without a list.
  ASSERT_TRUE(list.Delete("AB"));
  RefreshRequirements(&list);
  EXPECT_EQ(requirements(31), allOnes);
  EXPECT_EQ(requirements(32), cases[1].expected);
  // A null refresh clears the active list. Every user code, including the still defined AC, then
  // reads all ones.
  RefreshRequirements(nullptr);
  EXPECT_EQ(ActiveOwnTypes(), nullptr);
  EXPECT_EQ(requirements(32), allOnes);
}

}  // namespace
}  // namespace koltra
