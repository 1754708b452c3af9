// Tests of the fast mesh: the meshes of type 1 and type 2, inputs outside their fields,
// the grade list, and reading a mesh back into the fast-mesh values.
#include "mesh/FastMesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/SteelCatalogue.h"

namespace koltra {
namespace {

// Builds the form from the grade list read from the catalogue. The tests below show what a default
// form builds: type 1, 2350 x 5000, Ø8 NK500AB-W, spacing 150 with edges of 50 across and 25
// along.
FastMeshRules DefaultForm() {
  return FastMeshRules(FastMeshRules::MeshGrades(BarData()));
}

// A group's first pair and its start and end slot as built.
struct GroupShape {
  // Counts, spacings and end dimensions are compared as text, the way the mesh holds them; length
  // is the wire length.
  int length;
  std::string count, spacing, edge, rest;
};

// Checks only the first pair, N[0] and S[0], together with the group's end dimension at the given
// start and end slots. The name labels each failure.
void ExpectGroup(const MeshWireGroup& group, int startSlot, int endSlot, const GroupShape& shape,
                 const std::string& name) {
  EXPECT_TRUE(group.Bar.InUse) << name;
  EXPECT_EQ(group.Bar.Length, shape.length) << name;
  EXPECT_EQ(group.N[0], shape.count) << name;
  EXPECT_EQ(group.S[0], shape.spacing) << name;
  EXPECT_EQ(group.EndDim[static_cast<std::size_t>(startSlot)], shape.edge) << name;
  EXPECT_EQ(group.EndDim[static_cast<std::size_t>(endSlot)], shape.rest) << name;
}

// The form takes the first grade of the list for L1 and for the cross wires, so the wire grade
// must lead the list.
TEST(FastMeshTest, TheGradeListLeadsWithTheWireGradeAndLeavesOutItsTwins) {
  std::vector<std::string> grades = FastMeshRules::MeshGrades(BarData());
  EXPECT_EQ(grades, (std::vector<std::string>{"NK500AB-W", "NK500C-T", "Ps500", "Ps700"}));
  FastMeshRules form(grades);
  EXPECT_EQ(form.Common.GradeL1, "NK500AB-W");
  EXPECT_EQ(form.Common.GradeT, "NK500AB-W");
}

TEST(FastMeshTest, Type1FitsWholeSpacingsLeavingAtLeast25) {
  FastMeshRules form = DefaultForm();
  MeshRecord mesh;
  ASSERT_TRUE(form.Build(mesh));
  // 2350 - 50 = 2300 = 15 x 150 + 50; 5000 - 25 = 4975 = 33 x 150 + 25.
  ExpectGroup(mesh.L1, kEndStartL1, kEndEndL1, {5000, "15", "150", "50", "50"}, "L1");
  ExpectGroup(mesh.T, kEndStartL1, kEndEndL1, {2350, "33", "150", "25", "25"}, "T");
  // Type 1 builds only L1 and the cross wires, so L2 stays out of use.
  EXPECT_FALSE(mesh.L2.Bar.InUse);
  EXPECT_EQ(mesh.L1.Bar.SteelGrade, "NK500AB-W");
  EXPECT_EQ(mesh.L1.Bar.Diameter, 8);
  // Computed: 16 longitudinal and 34 cross wires on a mesh of 2350 x 5000.
  EXPECT_EQ(mesh.L1.Bar.Count, 16);
  EXPECT_EQ(mesh.T.Bar.Count, 34);
  EXPECT_EQ(mesh.Common.Width, 2350);
  EXPECT_EQ(mesh.Common.Length, 5000);
  EXPECT_GT(mesh.Common.Weight, 0.0f);
}

// With manual counts the spacing stays 150 and the edge stays as set, so the remainder goes to the
// far end: 2350 - 50 - 10 x 150 = 800 and 5000 - 25 - 20 x 150 = 1975.
TEST(FastMeshTest, Type1WithManualCountsLeavesTheRestAtTheFarEdge) {
  FastMeshRules form = DefaultForm();
  form.Type1.ManualCounts = true;
  form.Type1.L1Count = 10;
  form.Type1.TCount = 20;
  MeshRecord mesh;
  ASSERT_TRUE(form.Build(mesh));
  ExpectGroup(mesh.L1, kEndStartL1, kEndEndL1, {5000, "10", "150", "50", "800"}, "L1");
  ExpectGroup(mesh.T, kEndStartL1, kEndEndL1, {2350, "20", "150", "25", "1975"}, "T");
}

TEST(FastMeshTest, Type2AlternatesTwoGroupsShortenedByTheDifferences) {
  FastMeshRules form = DefaultForm();
  form.ActiveType = 2;
  form.Common.GradeL2 = "NK500C-T";
  form.Common.DiameterL2 = 6;
  MeshRecord mesh;
  ASSERT_TRUE(form.Build(mesh));
  // Pitch 300 within each group; L2 starts 150 further in and is 375 + 575 shorter.
  ExpectGroup(mesh.L1, kEndStartL1, kEndEndL1, {5000, "7", "300", "25", "225"}, "L1");
  // L2 is 5000 - 375 - 575 = 4050 long and starts at 25 + 150 = 175 across. 175 + 7 x 300 = 2275
  // leaves 75, just as 25 + 7 x 300 = 2125 leaves 225 for L1.
  ExpectGroup(mesh.L2, kEndStartL2, kEndEndL2, {4050, "7", "300", "175", "75"}, "L2");
  EXPECT_EQ(mesh.L2.Bar.SteelGrade, "NK500C-T");
  EXPECT_EQ(mesh.L2.Bar.Diameter, 6);
  EXPECT_EQ(mesh.T.Bar.Length, 2350);
  EXPECT_EQ(mesh.T.N[0], "26");
  EXPECT_EQ(mesh.T.S[0], "150");
  // The cross wires reach 600 past the start of L1 and 25 past the start of L2. The 575 between
  // them is the later start of L2. The last cross wire lies at 600 + 26 x 150 = 4500.
  EXPECT_EQ(mesh.T.EndDim[kEndStartL1], "600");
  EXPECT_EQ(mesh.T.EndDim[kEndStartL2], "25");
  EXPECT_EQ(mesh.Common.Length, 5000);
}

TEST(FastMeshTest, NegativeDifferencesShortenL1Instead) {
  FastMeshRules form = DefaultForm();
  form.ActiveType = 2;
  form.Type2.DiffA = -100;
  form.Type2.DiffB = -50;
  MeshRecord mesh;
  ASSERT_TRUE(form.Build(mesh));
  // The two differences, 100 + 50, now come off L1 (5000 - 150 = 4850), and L2 keeps the full
  // length.
  EXPECT_EQ(mesh.L1.Bar.Length, 4850);
  EXPECT_EQ(mesh.L2.Bar.Length, 5000);
  EXPECT_EQ(mesh.T.EndDim[kEndStartL2], "700");
}

// One named change, made to a default form, that puts a single input outside its field.
struct RangeCase {
  const char* name;
  std::function<void(FastMeshRules&)> change;
};

// A failed Build must also clear the mesh. Each case first sets L1 in use, so a Build that only
// returned false without touching the mesh still fails the comparison with an empty MeshRecord.
TEST(FastMeshTest, AnInputOutsideItsFieldBuildsNothing) {
  const std::vector<RangeCase> cases = {
      {"diameter 3", [](FastMeshRules& f) { f.Common.DiameterT = 3; }},
      {"width 99", [](FastMeshRules& f) { f.Common.Width = 99; }},
      {"length 15001", [](FastMeshRules& f) { f.Common.Length = 15001; }},
      {"type 1 spacing 0", [](FastMeshRules& f) { f.Type1.L1Spacing = 0; }},
      {"type 1 count 101", [](FastMeshRules& f) { f.Type1.TCount = 101; }},
      {"type 2 spacing 24",
       [](FastMeshRules& f) {
         // ActiveType 2 is set so that the type 2 value is the one being built.
         f.ActiveType = 2;
         f.Type2.Spacing = 24;
       }},
      {"type 2 difference",
       [](FastMeshRules& f) {
         f.ActiveType = 2;
         // -5001 is more than the whole default length of 5000.
         f.Type2.DiffA = -5001;
       }},
      {"type 3", [](FastMeshRules& f) { f.ActiveType = 3; }},
  };
  for (const RangeCase& c : cases) {
    FastMeshRules form = DefaultForm();
    c.change(form);
    MeshRecord mesh;
    mesh.L1.Bar.InUse = true;
    EXPECT_FALSE(form.Build(mesh)) << c.name;
    EXPECT_EQ(mesh, MeshRecord{}) << c.name;
  }
}

// One named change to a default form whose built mesh must survive a load and a rebuild.
struct RoundTripCase {
  const char* name;
  std::function<void(FastMeshRules&)> change;
};

// Builds, loads the result into a fresh default form, and builds again. Equal meshes show that
// LoadMesh recovers every value Build depends on, the type included.
TEST(FastMeshTest, ABuiltMeshLoadsBackToTheSameMesh) {
  const std::vector<RoundTripCase> cases = {
      {"type 1", [](FastMeshRules&) {}},
      {"type 1 manual",
       [](FastMeshRules& f) {
         f.Type1 = {75, 200, 100, 250, true, 8, 12};
         f.Common.DiameterT = 10;
       }},
      {"type 2", [](FastMeshRules& f) { f.ActiveType = 2; }},
      {"type 2 negative",
       [](FastMeshRules& f) {
         f.ActiveType = 2;
         f.Type2 = {50, 100, 400, 200, 20, -100, -50};
         f.Common.GradeT = "NK500C-T";
         f.Common.Length = 4800;
       }},
  };
  for (const RoundTripCase& c : cases) {
    FastMeshRules form = DefaultForm();
    c.change(form);
    MeshRecord built;
    ASSERT_TRUE(form.Build(built)) << c.name;

    // Starting from defaults rather than from the building form means nothing carries over except
    // what LoadMesh reads.
    FastMeshRules loaded = DefaultForm();
    ASSERT_TRUE(loaded.LoadMesh(built)) << c.name;
    EXPECT_EQ(loaded.ActiveType, form.ActiveType) << c.name;
    MeshRecord rebuilt;
    ASSERT_TRUE(loaded.Build(rebuilt)) << c.name;
    EXPECT_EQ(rebuilt, built) << c.name;
  }
}

// A type 1 mesh loads as manual counts holding the built counts, 15 and 33, even though it was
// built with computed counts. A type 2 mesh gives back its spacing and both differences.
TEST(FastMeshTest, LoadingReadsType1WithManualCountsAndType2WithItsDifferences) {
  FastMeshRules form = DefaultForm();
  MeshRecord mesh;
  ASSERT_TRUE(form.Build(mesh));
  FastMeshRules loaded = DefaultForm();
  ASSERT_TRUE(loaded.LoadMesh(mesh));
  EXPECT_TRUE(loaded.Type1.ManualCounts);
  EXPECT_EQ(loaded.Type1.L1Count, 15);
  EXPECT_EQ(loaded.Type1.TCount, 33);

  // The same mesh and loaded form are reused: Build overwrites the mesh, and the second LoadMesh
  // must switch the form to type 2.
  form.ActiveType = 2;
  ASSERT_TRUE(form.Build(mesh));
  ASSERT_TRUE(loaded.LoadMesh(mesh));
  EXPECT_EQ(loaded.ActiveType, 2);
  EXPECT_EQ(loaded.Type2.Spacing, 150);
  EXPECT_EQ(loaded.Type2.DiffA, 575);
  EXPECT_EQ(loaded.Type2.DiffB, 375);
  EXPECT_EQ(loaded.Common.Length, 5000);
  EXPECT_EQ(loaded.Common.Width, 2350);
}

// Loading clamps out-of-range values rather than failing: an edge of 10 rises to 25 and a count of
// 150 falls to 100, the largest that Build accepts (101 fails above). A grade in the wrong case
// takes the list's spelling.
TEST(FastMeshTest, ValuesOutsideTheFieldsAreClampedOnLoading) {
  FastMeshRules form = DefaultForm();
  MeshRecord mesh;
  ASSERT_TRUE(form.Build(mesh));
  mesh.L1.EndDim[kEndStartL1] = "10";
  mesh.T.N[0] = "150";
  mesh.L1.Bar.SteelGrade = "ps500";
  FastMeshRules loaded = DefaultForm();
  ASSERT_TRUE(loaded.LoadMesh(mesh));
  EXPECT_EQ(loaded.Type1.L1Edge, 25);
  EXPECT_EQ(loaded.Type1.TCount, 100);
  EXPECT_EQ(loaded.Common.GradeL1, "Ps500");
}

// A change that breaks the fast-mesh shape of a mesh built as type 1 or type 2.
struct LoadFailureCase {
  const char* name;
  int type;  // of the mesh built before the change
  std::function<void(MeshRecord&)> change;
};

// Every case must make LoadMesh fail. The target form is primed with values that differ from its
// defaults, so the checks show that a failed load sets the type back to 1 and leaves ManualCounts
// false, but keeps the type 1 and type 2 values as they were.
TEST(FastMeshTest, AMeshWithoutTheShapeOfAFastMeshIsNotLoaded) {
  const std::vector<LoadFailureCase> cases = {
      {"pair 2 in T", 1,
       [](MeshRecord& m) {
         m.T.N[1] = "2";
         m.T.S[1] = "100";
       }},
      {"pair 8 in L1", 1, [](MeshRecord& m) { m.L1.S[7] = "100"; }},
      {"unlisted grade", 1, [](MeshRecord& m) { m.T.Bar.SteelGrade = "B500BT"; }},
      {"edge not a number", 1, [](MeshRecord& m) { m.L1.EndDim[kEndStartL1] = "5O"; }},
      {"blank count", 1, [](MeshRecord& m) { m.T.N[0] = ""; }},
      {"type 2 not half a pitch", 2, [](MeshRecord& m) { m.L2.EndDim[kEndStartL2] = "200"; }},
      {"type 2 pitches differ", 2, [](MeshRecord& m) { m.L2.S[0] = "250"; }},
      {"type 2 L2 unlisted", 2, [](MeshRecord& m) { m.L2.Bar.SteelGrade = "K500C-T"; }},
      {"type 2 cross end blank", 2, [](MeshRecord& m) { m.T.EndDim[kEndEndL2] = ""; }},
  };
  for (const LoadFailureCase& c : cases) {
    FastMeshRules builder = DefaultForm();
    builder.ActiveType = c.type;
    MeshRecord mesh;
    ASSERT_TRUE(builder.Build(mesh)) << c.name;
    c.change(mesh);

    FastMeshRules form = DefaultForm();
    form.ActiveType = 2;
    form.Type1.L1Edge = 99;
    form.Type2.DiffA = 11;
    EXPECT_FALSE(form.LoadMesh(mesh)) << c.name;
    EXPECT_EQ(form.ActiveType, 1) << c.name;
    EXPECT_EQ(form.Type1.L1Edge, 99) << c.name;
    EXPECT_EQ(form.Type2.DiffA, 11) << c.name;
    EXPECT_FALSE(form.Type1.ManualCounts) << c.name;
  }
}

// TakeFastMesh copies the built groups and weight into the page's mesh but keeps its count and
// mark. L2 comes from the built mesh, where it is out of use.
TEST(FastMeshTest, ATakenFastMeshKeepsThePagesCountAndMark) {
  MeshRecord current;
  current.Common.Count = 4;
  current.Common.MeshNo = "N7";
  current.L2.Bar.InUse = true;
  MeshRecord built;
  ASSERT_TRUE(DefaultForm().Build(built));

  TakeFastMesh(current, built);
  EXPECT_EQ(current.Common.Count, 4);
  EXPECT_EQ(current.Common.MeshNo, "N7");
  EXPECT_FALSE(current.L2.Bar.InUse);
  EXPECT_EQ(current.L1, built.L1);
  EXPECT_EQ(current.Common.Weight, built.Common.Weight);
}

}  // namespace
}  // namespace koltra
