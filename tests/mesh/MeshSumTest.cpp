// Tests of the mesh sums: posts per grade and diameter, which groups count, the order of
// reading, the whole metres and kilograms shown, and the limit of 50 posts.
#include "mesh/MeshSum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace koltra {
namespace {

struct GroupData {
  bool inUse = true;
  const char* grade = "NK500AB-W";
  int diameter = 8;
  int length = 2000;  // mm
  int wires = 10;
  float weight = 10.0f;  // kg per mesh
  int hookAdd = 0;
};

void SetGroup(MeshWireGroup& group, const GroupData& data) {
  group.Bar.InUse = data.inUse;
  group.Bar.SteelGrade = data.grade;
  group.Bar.Diameter = data.diameter;
  group.Bar.Length = data.length;
  group.Bar.Count = data.wires;
  group.Bar.Weight = data.weight;
  group.Bar.HookAdd = data.hookAdd;
}

MeshRecord MeshOf(int meshes, const GroupData& l1, const GroupData& l2, const GroupData& t) {
  MeshRecord mesh;
  mesh.Common.Count = meshes;
  SetGroup(mesh.L1, l1);
  SetGroup(mesh.L2, l2);
  SetGroup(mesh.T, t);
  return mesh;
}

std::vector<MeshSumLine> ReadAll(MeshSum& sum) {
  std::vector<MeshSumLine> lines;
  MeshSumLine line;
  for (bool more = sum.First(line); more; more = sum.Next(line)) lines.push_back(line);
  return lines;
}

void ExpectLine(const MeshSumLine& line, const char* grade, const char* diameter,
                const char* weight, const char* metres) {
  EXPECT_EQ(line.Grade, grade);
  EXPECT_EQ(line.Diameter, diameter);
  EXPECT_EQ(line.Weight, weight);
  EXPECT_EQ(line.Length, metres);
}

TEST(MeshSumTest, GroupsOfOneGradeAndDiameterShareAPostWhateverTheLetterCase) {
  MeshSum sum;
  // 3 meshes. L1: 11 wires of 1599 mm; T: 8 wires of 2000 + 130 hook, grade in lower case.
  GroupData l1{true, "NK500AB-W", 8, 1599, 11, 6.9f, 0};
  GroupData l2{true, "NK500AB-W", 6, 3000, 5, 3.3f, 0};
  GroupData t{true, "nk500ab-w", 8, 2000, 8, 6.8f, 130};
  ASSERT_TRUE(sum.AddPage(MeshOf(3, l1, l2, t)));

  ASSERT_EQ(sum.Posts().size(), 2u);
  // 3 x 11 x 1599 = 52767 mm -> 527 dm, and 3 x 8 x 2130 = 51120 mm -> 511 dm.
  EXPECT_EQ(sum.Posts()[0].Length, 527 + 511);
  std::vector<MeshSumLine> lines = ReadAll(sum);
  ASSERT_EQ(lines.size(), 2u);
  ExpectLine(lines[0], "NK500AB-W", "6", "10", "45");   // 3 x 3.3 kg; 3 x 5 x 3000 = 45 m
  ExpectLine(lines[1], "NK500AB-W", "8", "41", "103");  // 3 x (6.9 + 6.8) = 41.1 kg; 1038 dm
  EXPECT_EQ(sum.TotalText(), "51");
}

TEST(MeshSumTest, OnlyL1L2AndTakingPartCount) {
  MeshSum sum;
  MeshRecord mesh = MeshOf(1, {}, {false, "NK500C-T", 12}, {true, "NK500AB-W", 10});
  SetGroup(mesh.L3, {true, "NK500C-T", 16});
  SetGroup(mesh.L4, {true, "NK500C-T", 16});
  ASSERT_TRUE(sum.AddPage(mesh));
  std::vector<MeshSumLine> lines = ReadAll(sum);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Diameter, "8");
  EXPECT_EQ(lines[1].Diameter, "10");
}

TEST(MeshSumTest, PostsAreReadByGradeThenDiameterAcrossPages) {
  MeshSum sum;
  MeshSumLine line;
  EXPECT_FALSE(sum.First(line));
  ASSERT_TRUE(
      sum.AddPage(MeshOf(1, {true, "Ps500", 10}, {true, "NK500C-T", 12}, {true, "NK500AB-W", 10})));
  ASSERT_TRUE(sum.AddPage(
      MeshOf(2, {true, "NK500C-T", 6}, {true, "NK500AB-W", 8}, {true, "NK500AB-W", 10})));

  std::vector<MeshSumLine> lines = ReadAll(sum);
  std::vector<std::string> order;
  for (const MeshSumLine& l : lines) order.push_back(l.Grade + " " + l.Diameter);
  EXPECT_EQ(order, (std::vector<std::string>{"NK500AB-W 8", "NK500AB-W 10", "NK500C-T 6",
                                             "NK500C-T 12", "Ps500 10"}));
  ExpectLine(lines[1], "NK500AB-W", "10", "30", "60");  // 1 + 2 meshes of 10 wires, 2 m each
  EXPECT_FALSE(sum.Next(line));
  EXPECT_EQ(sum.TotalText(), "90");

  sum.Clear();
  EXPECT_FALSE(sum.First(line));
  EXPECT_EQ(sum.TotalText(), "0");
}

TEST(MeshSumTest, WholeKilogramsRoundHalfToEven) {
  struct Case {
    float weight;
    const char* expected;
  };
  for (const Case& c : {Case{12.5f, "12"}, Case{13.5f, "14"}, Case{0.49f, "0"}, Case{7.51f, "8"}}) {
    MeshSum sum;
    ASSERT_TRUE(
        sum.AddPage(MeshOf(1, {true, "NK500AB-W", 8, 2000, 10, c.weight}, {false}, {false})));
    MeshSumLine line;
    ASSERT_TRUE(sum.First(line));
    EXPECT_EQ(line.Weight, c.expected) << c.weight;
    EXPECT_EQ(sum.TotalText(), c.expected) << c.weight;
  }
}

TEST(MeshSumTest, AGradeAndDiameterBeyondFiftyPostsFailsThePage) {
  MeshSum sum;
  // Pages of three new diameters each: the 17th page's cross wires would be post 51.
  for (int page = 0; page < 16; ++page) {
    int d = 3 * page;
    ASSERT_TRUE(sum.AddPage(MeshOf(1, {true, "A", d}, {true, "A", d + 1}, {true, "A", d + 2})))
        << page;
  }
  EXPECT_EQ(sum.Posts().size(), 48u);
  EXPECT_FALSE(sum.AddPage(MeshOf(1, {true, "A", 100}, {true, "A", 101}, {true, "A", 102})));
  EXPECT_EQ(sum.Posts().size(), 50u);
  // Known posts still take more.
  EXPECT_TRUE(sum.AddPage(MeshOf(1, {true, "A", 100}, {true, "a", 0}, {false})));
  EXPECT_EQ(sum.Posts().size(), 50u);
}

}  // namespace
}  // namespace koltra
