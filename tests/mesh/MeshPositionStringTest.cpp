// Position strings of wire groups: the spacing part with its repeats (either case of the
// repeat letter), the whole string with edge and rest, and the wires a string places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StandardMesh.h"
#include "mesh/MeshRules.h"

namespace koltra {
namespace {

struct PairsCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> pairs;  // (N[i], S[i]) from pair 1
  std::string expectedText;
  long long expectedSum;
};

MeshWireGroup GroupWithPairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
  MeshWireGroup group;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    group.N[i] = pairs[i].first;
    group.S[i] = pairs[i].second;
  }
  return group;
}

TEST(MeshSpacingPartTest, ExpandsPairsAndRepeats) {
  const std::vector<PairsCase> cases = {
      {"plain pair", {{"10", "150"}}, "+10x150", 1500},
      {"blanks around numbers", {{" 10 ", " 150"}}, "+10x150", 1500},
      {"repeat upper case", {{"2", "100"}, {"<1", "X3"}}, "+2x100+2x100+2x100", 600},
      {"repeat lower case", {{"2", "100"}, {"<1", "x3"}}, "+2x100+2x100+2x100", 600},
      {"repeat letter doubled by an old reader",
       {{"2", "100"}, {"<1", "Xx3"}},
       "+2x100+2x100+2x100",
       600},
      {"repeat with blanks", {{"2", "100"}, {" < 1", " x 3"}}, "+2x100+2x100+2x100", 600},
      {"repeat of a repeat",
       {{"1", "100"}, {"<1", "X2"}, {"<2", "X2"}},
       "+1x100+1x100+1x100+1x100",
       400},
      {"repeat then further pairs",
       {{"1", "50"}, {"2", "100"}, {"<2", "x2"}, {"3", "25"}},
       "+1x50+2x100+1x50+2x100+3x25",
       575},
      {"repeat in pair 1 adds nothing", {{"<1", "X3"}}, "", 0},
      {"repeat reaching before pair 1 adds nothing", {{"2", "100"}, {"<2", "X3"}}, "+2x100", 200},
      {"repeat once in all adds nothing", {{"2", "100"}, {"<1", "X1"}}, "+2x100", 200},
      {"repeat without its letter adds nothing", {{"2", "100"}, {"<1", "3"}}, "+2x100", 200},
      {"zero and text add nothing", {{"0", "150"}, {"abc", "150"}, {"5", "-1"}}, "", 0},
      {"gaps are skipped", {{"2", "100"}, {"", ""}, {"1", "50"}}, "+2x100+1x50", 250},
  };
  for (const PairsCase& c : cases) {
    std::string text;
    long long sum = -1;
    EXPECT_TRUE(TheMeshRules().SpacingPart(GroupWithPairs(c.pairs), text, sum)) << c.name;
    EXPECT_EQ(text, c.expectedText) << c.name;
    EXPECT_EQ(sum, c.expectedSum) << c.name;
  }
}

TEST(MeshSpacingPartTest, HugeRepeatsStayShortButKeepTheirSum) {
  // 1 x 1 repeated a thousand million times: the sum is exact, the text stops once the
  // group could not take another wire.
  MeshWireGroup group = GroupWithPairs({{"1", "1"}, {"<1", "X1000000000"}});
  std::string text;
  long long sum = 0;
  EXPECT_TRUE(TheMeshRules().SpacingPart(group, text, sum));
  EXPECT_EQ(sum, 1000000000);
  EXPECT_LT(text.size(), 20000u);

  // Nested repeats whose sum passes the 32-bit range overflow.
  group = GroupWithPairs({{"1", "1000"}, {"<1", "X100000"}, {"<1", "X100000"}});
  EXPECT_FALSE(TheMeshRules().SpacingPart(group, text, sum));
}

struct ParseCase {
  const char* positions;
  bool expectedOk;
  std::vector<int> expectedFirst;  // the first wires placed
  int expectedCount;
};

TEST(MeshPositionsTest, PlacesAllButTheLastToken) {
  const std::vector<ParseCase> cases = {
      {"1x50+10x150+1x50", true, {50, 200, 350}, 11},
      {"1x50+10x150+1x-50", true, {50}, 1},  // rest not positive: the last pair is not placed
      {"1x50+10x150+1x0", true, {50}, 1},
      {"1x0+10x150+1x50", true, {}, 0},  // edge 0: no wires at all
      {"1x+10x150+1x50", true, {}, 0},
      {"1xabc+10x150+1x50", true, {}, 0},
      {"1x 50+2x100+1x5", true, {50, 150, 250}, 3},
      {"1x50+2x100+bad+3x10+1x5", true, {50}, 1},  // nothing after an invalid token
      {"1x50", true, {}, 0},
      {"", true, {}, 0},
      {"x50+2x100+1x5", true, {}, 0},
      {"1x10+5000x10+1x10", true, {10, 20, 30}, kMeshMaxWires},
      {"1x10+2000000000x2+1x5", false, {10, 12, 14}, kMeshMaxWires},  // position passes 32 bits
  };
  for (const ParseCase& c : cases) {
    std::vector<int> placed;
    EXPECT_EQ(TheMeshRules().ParsePositions(c.positions, placed), c.expectedOk) << c.positions;
    ASSERT_EQ(static_cast<int>(placed.size()), c.expectedCount) << c.positions;
    for (std::size_t i = 0; i < c.expectedFirst.size(); ++i)
      EXPECT_EQ(placed[i], c.expectedFirst[i]) << c.positions;
  }
}

TEST(MeshToStringsTest, EdgeSpacingsAndRestMakeTheString) {
  // Edge 50, ten spacings of 150, cross wires 1600 long: rest 1600 - (50 + 1500) = 50.
  MeshRecord mesh = meshtest::StandardMeshInput();
  mesh.L1.N[0] = "10";
  mesh.T.Bar.Length = 1600;
  MeshText strings;
  ASSERT_TRUE(TheMeshRules().MeshToStrings(mesh, strings));
  EXPECT_EQ(strings.L1.Positions, "1x50+10x150+1x50");
  EXPECT_EQ(strings.L1.XOffset, 0);
  // Cross wires from the reach 25, 33 x 150, to the length 5000.
  EXPECT_EQ(strings.T.Positions, "1x25+33x150+1x25");
  EXPECT_TRUE(strings.L2.Positions.empty());

  MeshRecord calculated = meshtest::Calculated(mesh);
  EXPECT_EQ(calculated.L1.Bar.Count, 11);
  EXPECT_EQ(calculated.L1.EndDim[kEndEndL1], "50");
}

TEST(MeshToStringsTest, AbsurdNumbersFailWithoutWires) {
  MeshRecord mesh = meshtest::StandardMeshInput();
  mesh.T.N[0] = "2000000000";
  mesh.T.S[0] = '2';
  MeshText strings;
  EXPECT_FALSE(TheMeshRules().MeshToStrings(mesh, strings));
  EXPECT_TRUE(strings.T.Positions.empty());
  EXPECT_FALSE(strings.L1.Positions.empty());
}

TEST(MeshRepeatMarksTest, EitherCaseOfTheLetterIsTheMark) {
  // What a writer stores without the marks, whatever case the user typed.
  EXPECT_EQ(MeshSpacingWithoutMark("X3"), "3");
  EXPECT_EQ(MeshSpacingWithoutMark("x3"), "3");
  EXPECT_EQ(MeshSpacingWithoutMark("Xx3"), "3");
  EXPECT_EQ(MeshSpacingWithoutMark("150"), "150");
  EXPECT_EQ(MeshCountWithoutMark("<2"), "2");
  EXPECT_TRUE(MeshHasRepeatLetter("x3"));
  EXPECT_FALSE(MeshHasRepeatLetter("3"));
}

}  // namespace
}  // namespace koltra
