// Calculating a mesh: size, wire counts, end dimensions, hooks and weights, linked groups,
// and a mesh that keeps its size and wires when saved without its unused groups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StandardMesh.h"
#include "mesh/MeshRules.h"

namespace koltra {
namespace {

using meshtest::Calculated;
using meshtest::SetGroup;
using meshtest::StandardMesh;
using meshtest::StandardMeshInput;

TEST(MeshCalculateTest, ComputesSizeCountsEndsAndWeights) {
  MeshRecord mesh = StandardMesh();
  EXPECT_EQ(mesh.Common.Width, 2350);
  EXPECT_EQ(mesh.Common.Length, 5000);
  EXPECT_EQ(mesh.L1.Bar.Count, 16);  // 50 .. 2300
  EXPECT_EQ(mesh.T.Bar.Count, 34);   // 25 .. 4975
  EXPECT_EQ(mesh.L1.EndDim[kEndEndL1], "50");
  EXPECT_EQ(mesh.T.EndDim[kEndEndL1], "25");
  // With L2 out of use, the cross wires get no end dimension in L2's slot.
  EXPECT_TRUE(mesh.T.EndDim[kEndEndL2].empty());
  // NK500AB-W Ø8 weighs 0.395 kg/m.
  EXPECT_NEAR(mesh.L1.Bar.Weight, 0.395 * 5.0 * 16, 1e-4);
  // Each weight is kg/m x length in metres x wire count: 2.35 m for 34 cross wires.
  EXPECT_NEAR(mesh.T.Bar.Weight, 0.395 * 2.35 * 34, 1e-4);
  EXPECT_NEAR(mesh.Common.Weight, 0.395 * (5.0 * 16 + 2.35 * 34), 1e-3);
  EXPECT_FALSE(mesh.L2.Bar.InUse);
}

// The grade is looked up regardless of case. A grade missing from the catalogue gives weight 0
// instead of a failure.
TEST(MeshCalculateTest, GradeTypedInLowerCaseWeighsTheSame) {
  MeshRecord mesh = StandardMeshInput();
  mesh.L1.Bar.SteelGrade = "nk500ab-w";
  EXPECT_FLOAT_EQ(Calculated(mesh).L1.Bar.Weight, StandardMesh().L1.Bar.Weight);
  mesh.L1.Bar.SteelGrade = "NK500AB-";  // not in the catalogue
  EXPECT_EQ(Calculated(mesh).L1.Bar.Weight, 0.0f);
}

TEST(MeshCalculateTest, DoubledWiresWeighTwice) {
  MeshRecord mesh = StandardMeshInput();
  mesh.L1.Bar.Double = true;
  // A doubled group weighs twice its single weight.
  EXPECT_FLOAT_EQ(Calculated(mesh).L1.Bar.Weight, 2 * StandardMesh().L1.Bar.Weight);
}

// Only L1 is hooked, with the given diameter; the expected bend radius and hook allowance are in
// mm.
struct HookCase {
  int diameter;
  int expectedRadius;
  int expectedHookAdd;
};

TEST(MeshCalculateTest, HooksTakeTheSmallestRadiusAndWholeCentimetres) {
  const std::vector<HookCase> cases = {
      {8, 16, 90},    // 6 x 8 + 20 x pi - 24 = 86.8, raised to 90
      {12, 24, 130},  // 72 + 30 x pi - 36 = 130.2, rounds to 130 and stays
  };
  for (const HookCase& c : cases) {
    MeshRecord mesh = StandardMeshInput();
    mesh.L1.Bar.Diameter = c.diameter;
    mesh.L1.Bar.Hook = true;
    mesh = Calculated(mesh);
    // The radius is twice the diameter: Ø8 gives 16 and Ø12 gives 24.
    EXPECT_EQ(mesh.L1.Bar.BendRadius, c.expectedRadius) << c.diameter;
    EXPECT_EQ(mesh.L1.Bar.HookAdd, c.expectedHookAdd) << c.diameter;
    EXPECT_EQ(mesh.T.Bar.HookAdd, 0) << c.diameter;
  }
  // The hook allowance counts in the weight; a group out of use has no hook.
  MeshRecord mesh = StandardMeshInput();
  mesh.L1.Bar.Hook = true;
  mesh.L2.Bar.Hook = true;
  mesh.L2.Bar.Diameter = 8;
  mesh = Calculated(mesh);
  // 5.09 m is the 5000 mm wire plus the 90 mm hook allowance.
  EXPECT_NEAR(mesh.L1.Bar.Weight, 0.395 * 5.09 * 16, 1e-4);
  // The Hook flag and diameter of L2 count for nothing while L2 is out of use.
  EXPECT_EQ(mesh.L2.Bar.HookAdd, 0);
  EXPECT_EQ(mesh.L2.Bar.BendRadius, 0);
}

TEST(MeshCalculateTest, SecondGroupStartsWhereItReachesBeforeTheFirstCrossWire) {
  // L1 reaches 600 before the first cross wire, L2 only 25: L2 starts 575 later.
  MeshRecord mesh = StandardMeshInput();
  mesh.T.EndDim[kEndStartL1] = "600";
  mesh.T.EndDim[kEndStartL2] = "25";
  mesh.T.N[0] = "29";
  SetGroup(mesh.L2, 8, 4050, "7", "300");
  mesh.L2.EndDim[kEndStartL2] = "125";
  mesh.L1.S[0] = "300";
  mesh.L1.N[0] = "7";

  MeshText strings;
  ASSERT_TRUE(TheMeshRules().MeshToStrings(mesh, strings));
  // MeshToStrings offsets each group by its reach difference: 600 - 25 = 575 for L2.
  EXPECT_EQ(strings.L1.XOffset, 0);
  EXPECT_EQ(strings.L2.XOffset, 575);

  mesh = Calculated(mesh);
  EXPECT_EQ(mesh.Common.Length, 5000);  // max(600 + 4400, 600 + 4025, 5000)
  // 125 + 7 x 300 = 2225, so 7 spacings give 8 wires.
  EXPECT_EQ(mesh.L2.Bar.Count, 8);      // 125 .. 2225
  EXPECT_EQ(mesh.L2.EndDim[kEndEndL2], "125");
  // Last cross wire at 600 + 29 x 150 = 4950; L1 ends at 5000, L2 at 575 + 4050.
  EXPECT_EQ(mesh.T.EndDim[kEndEndL1], "50");
  // L2 ends at 575 + 4050 = 4625, which is 4625 - 4950 = -325 from the last cross wire, so a
  // negative end dimension means the group stops before that wire.
  EXPECT_EQ(mesh.T.EndDim[kEndEndL2], "-325");
}

// Groups not in use take part as reach 0 and length 0: a lone group that starts after
// the first cross wire makes the mesh longer by that much, so the wire stays inside.
TEST(MeshCalculateTest, ALoneGroupStartingPastTheFirstCrossWireLengthensTheMesh) {
  struct Case {
    const char* reach;
    int length;
  };
  // A reach of -200 puts L1 200 past the first cross wire, and the mesh grows to 5200. A reach of
  // "x" leaves the length at 5000, as 0 and 25 do.
  for (const Case& c : {Case{"-200", 5200}, Case{"0", 5000}, Case{"25", 5000}, Case{"x", 5000}}) {
    MeshRecord mesh = StandardMeshInput();
    mesh.T.EndDim[kEndStartL1] = c.reach;
    mesh = Calculated(mesh);
    EXPECT_EQ(mesh.Common.Length, c.length) << c.reach;
  }
}

TEST(MeshCalculateTest, LinkedGroupsTakePartLikeTheirOwn) {
  MeshRecord mesh = StandardMeshInput();
  SetGroup(mesh.L3, 8, 6000, "7", "300");
  mesh.L3.EndDim[kEndStartL3] = "125";
  mesh.T.EndDim[kEndStartL3] = "500";
  mesh = Calculated(mesh);
  EXPECT_TRUE(mesh.L3.Bar.InUse);
  // Like L2 above, 125 + 7 x 300 = 2225 gives 8 wires.
  EXPECT_EQ(mesh.L3.Bar.Count, 8);
  EXPECT_EQ(mesh.Common.Length, 6000);  // 500 + max(4975, 5500)
  EXPECT_EQ(mesh.L3.EndDim[kEndEndL3], "125");
  // A linked group in use also gets its end dimension on the cross wires.
  EXPECT_FALSE(mesh.T.EndDim[kEndEndL3].empty());
}

// What the file keeps of a mesh: the groups in use, and the reaches of those groups.
MeshRecord AsSavedAndReloaded(const MeshRecord& mesh) {
  MeshRecord reloaded = mesh;
  MeshRules& convert = TheMeshRules();
  for (MeshWireGroup* group :
       {&reloaded.L1, &reloaded.L2, &reloaded.L3, &reloaded.L4, &reloaded.T}) {
    // An unused group keeps none of its fields, not even its grade, length or weight.
    if (!group->Bar.InUse) *group = MeshWireGroup{};
  }
  // The cross wires' reach slots for an unused group go as well, so only data from groups in use
  // is left for Calculate.
  for (int k = 1; k <= kMeshLongGroupCount; ++k) {
    if (!reloaded.LongGroup(k).Bar.InUse) {
      reloaded.T.EndDim[MeshStartSlot(k)].clear();
      reloaded.T.EndDim[MeshEndSlot(k)].clear();
    }
  }
  // The weight is zeroed so that the weight compared afterwards is the one Calculate derives
  // again.
  reloaded.Common.Weight = 0.0f;
  convert.Calculate(reloaded);
  return reloaded;
}

// Compares the wire coordinates group by group and then the cross wires. The ASSERT on the counts
// stops the test before indexing past the shorter list.
void ExpectSameWires(const MeshRecord& a, const MeshRecord& b) {
  auto wiresA = std::make_unique<MeshCoordinates>();
  auto wiresB = std::make_unique<MeshCoordinates>();
  TheMeshRules().MeshToCoordinates(a, *wiresA);
  TheMeshRules().MeshToCoordinates(b, *wiresB);
  for (int k = 1; k <= kMeshLongGroupCount; ++k) {
    const MeshBarCoordinates& groupA = wiresA->LongGroup(k);
    const MeshBarCoordinates& groupB = wiresB->LongGroup(k);
    ASSERT_EQ(groupA.WireCount, groupB.WireCount) << "L" << k;
    for (int i = 0; i < groupA.WireCount; ++i)
      EXPECT_EQ(groupA.Wires[i], groupB.Wires[i]) << "L" << k;
  }
  ASSERT_EQ(wiresA->T.WireCount, wiresB->T.WireCount);
  for (int i = 0; i < wiresA->T.WireCount; ++i) EXPECT_EQ(wiresA->T.Wires[i], wiresB->T.Wires[i]);
}

// Each case leaves old data on a group that makes no wires. The calculated size, weight and
// cross-wire count must match the standard mesh, and dropping that data, as saving does, must
// change nothing.
TEST(MeshCalculateTest, UnusedGroupsWithOldDataDoNotShapeTheMesh) {
  struct StaleCase {
    const char* name;
    void (*stale)(MeshRecord&);
  };
  const std::vector<StaleCase> cases = {
      {"L2 out of use with a long reach and length",
       [](MeshRecord& m) {
         SetGroup(m.L2, 8, 9000, "7", "300");
         m.L2.Bar.InUse = false;
         // A stale weight of 55 must not reach the total.
         m.L2.Bar.Weight = 55.0f;
         m.T.EndDim[kEndStartL2] = "800";
       }},
      {"L2 in use without wires (edge blank)",
       [](MeshRecord& m) {
         SetGroup(m.L2, 8, 9000, "7", "300");
         m.T.EndDim[kEndStartL2] = "800";
       }},
      {"L2 out of use with a negative reach",
       [](MeshRecord& m) {
         m.L2.Bar.Length = 100;
         // A reach of -700 would lengthen the mesh, as -200 does for a lone L1, if the unused L2
         // took part.
         m.T.EndDim[kEndStartL2] = "-700";
       }},
      {"linked groups left over",
       [](MeshRecord& m) {
         SetGroup(m.L3, 10, 7000, "3", "100");
         m.L3.Bar.InUse = false;
         m.T.EndDim[kEndStartL3] = "900";
         m.T.EndDim[kEndStartL4] = "1200";
         m.L4.Bar.Length = 8000;
         m.L4.Bar.Weight = 12.5f;
       }},
  };
  const MeshRecord standard = StandardMesh();
  for (const StaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    MeshRecord mesh = StandardMeshInput();
    c.stale(mesh);
    mesh = Calculated(mesh);
    EXPECT_EQ(mesh.Common.Width, standard.Common.Width);
    EXPECT_EQ(mesh.Common.Length, standard.Common.Length);
    EXPECT_FLOAT_EQ(mesh.Common.Weight, standard.Common.Weight);
    EXPECT_EQ(mesh.T.Bar.Count, standard.T.Bar.Count);

    MeshRecord reloaded = AsSavedAndReloaded(mesh);
    // Common includes the weight, so the recalculation after dropping the stale groups must give
    // the same total.
    EXPECT_EQ(reloaded.Common, mesh.Common);
    EXPECT_EQ(reloaded.L1, mesh.L1);
    EXPECT_EQ(reloaded.T.Bar, mesh.T.Bar);
    ExpectSameWires(mesh, reloaded);
  }
}

// ClearMesh resets flags such as Double and Hook too, leaving a default MeshRecord.
TEST(MeshCalculateTest, ClearMeshEmptiesEverything) {
  MeshRecord mesh = StandardMesh();
  mesh.L2.Bar.Double = true;
  mesh.T.Bar.Hook = true;
  EXPECT_TRUE(TheMeshRules().ClearMesh(mesh));
  EXPECT_EQ(mesh, MeshRecord{});
}

}  // namespace
}  // namespace koltra
