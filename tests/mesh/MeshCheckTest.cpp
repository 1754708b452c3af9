// The manufacturability check: every message from a mesh that raises it (and nothing
// else), each message once, the end limits by diameter, the sizes and the three verdicts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

// Turns message numbers into the check's text lines, keeping their order.
std::vector<std::string> Lines(const std::vector<int>& messageNumbers) {
  std::vector<std::string> lines;
  for (int m : messageNumbers) lines.push_back(MeshMessageLine(m));
  return lines;
}

TEST(MeshCheckTest, RegularMeshIsOk) {
  MeshCheckResult result = TheMeshRules().CheckMesh(StandardMesh());
  EXPECT_TRUE(result.Ok);
  EXPECT_FALSE(result.HasError);
  // A mesh without findings gets exactly one line, the verdict text itself.
  EXPECT_EQ(result.Messages, std::vector<std::string>{"Nätet verkar vara OK!"});
  EXPECT_EQ(result.VerdictText(), "Nätet verkar vara OK!");
}

struct CheckCase {
  const char* name;
  std::function<void(MeshRecord&)> change;  // on the mesh as entered, then calculated
  std::vector<int> expected;                // message numbers in the order raised
};

// Each change is made to the standard input, which is then calculated and checked. The check must
// give exactly the listed lines in order, Ok must be false even for advice alone, and HasError
// must be true only if a listed message is of the error kind.
TEST(MeshCheckTest, EachRuleRaisesItsMessage) {
  const std::vector<CheckCase> cases = {
      {"count missing", [](MeshRecord& m) { m.Common.Count = 0; }, {kMeshMsgNoCountOrMark}},
      {"mark blank", [](MeshRecord& m) { m.Common.MeshNo = "  "; }, {kMeshMsgNoCountOrMark}},
      {"unknown grade",
       [](MeshRecord& m) { m.L1.Bar.SteelGrade = "NK500AB-"; },
       {kMeshMsgIncomplete}},
      {"gap between pairs",
       [](MeshRecord& m) {
         m.L1.N[0] = "10";
         m.L1.N[2] = "5";
         m.L1.S[2] = "150";
       },
       {kMeshMsgIncomplete}},
      {"half a pair", [](MeshRecord& m) { m.L1.N[1] = "3"; }, {kMeshMsgIncomplete}},
      {"repeat without its letter",
       [](MeshRecord& m) {
         // A repeat written without its letter leaves the group incomplete; "X3" with "<1" works,
         // as the next test shows.
         m.L1.N[1] = "<1";
         m.L1.S[1] = "3";
       },
       {kMeshMsgIncomplete}},
      {"edge blank: no longitudinal wires",
       [](MeshRecord& m) { m.L1.EndDim[kEndStartL1] = ""; },
       {kMeshMsgIncomplete, kMeshMsgCrossWeldsTooFew, kMeshMsgCrossEndTooLong,
        kMeshMsgLongRearEndTooLong, kMeshMsgLongFrontEndTooLong}},
      {"L2 out of use but with a grade",
       [](MeshRecord& m) { m.L2.Bar.SteelGrade = "NK500AB-W"; },
       {kMeshMsgIncompleteL2}},
      {"L2 out of use but with a hook",
       [](MeshRecord& m) { m.L2.Bar.Hook = true; },
       {kMeshMsgIncompleteL2}},
      {"four cross spacings",
       [](MeshRecord& m) {
         // The cross spacings are 150, 100, 200 and 50, four distinct values where three are
         // allowed.
         m.T.N[0] = "10";
         m.T.N[1] = "10";
         m.T.S[1] = "100";
         m.T.N[2] = "10";
         m.T.S[2] = "200";
         m.T.N[3] = "3";
         m.T.S[3] = "50";
       },
       {kMeshMsgTooManyCrossSpacings}},
      {"cross spacing 20, three times",
       [](MeshRecord& m) {
         // Three spacings of 20 raise the too-short message once.
         m.T.N[0] = "32";
         m.T.N[1] = "3";
         m.T.S[1] = "20";
       },
       {kMeshMsgCrossSpacingTooShort}},
      {"cross spacing 1600",
       [](MeshRecord& m) {
         // 1600 is above the 1500 allowed between cross wires.
         m.T.N[0] = "2";
         m.T.S[0] = "1600";
         m.T.N[1] = "11";
         m.T.S[1] = "150";
       },
       {kMeshMsgCrossSpacingTooLong}},
      {"first cross wire welded to nothing",
       [](MeshRecord& m) {
         // L1 starts at the first cross wire, L2 ends there.
         m.T.EndDim[kEndStartL1] = "0";
         m.T.EndDim[kEndStartL2] = "25";
         SetGroup(m.L2, 8, 25, "14", "150");
         m.L2.EndDim[kEndStartL2] = "125";
       },
       {kMeshMsgCrossWeldsTooFew, kMeshMsgLongEndTooShort, kMeshMsgLongWeldsTooFew}},
      {"cross end 20",
       [](MeshRecord& m) { m.L1.EndDim[kEndStartL1] = "20"; },
       {kMeshMsgCrossEndTooShort}},
      {"cross end 450",
       [](MeshRecord& m) {
         // An edge of 450 is over the 400 allowed for Ø8. 12 spacings put the last wire at 450 +
         // 12 x 150 = 2250.
         m.L1.EndDim[kEndStartL1] = "450";
         m.L1.N[0] = "12";
       },
       {kMeshMsgCrossEndTooLong}},
      {"longitudinal spacing 130",
       [](MeshRecord& m) {
         // 17 x 130 = 2210 with the edge of 50 gives 2260 across, but 130 is not a multiple of 25.
         m.L1.N[0] = "17";
         m.L1.S[0] = "130";
       },
       {kMeshMsgLongSpacingNot25}},
      {"short L2 ending on the second cross wire: welded once",
       [](MeshRecord& m) {
         // L2 starts 25 before the first cross wire and is 175 long, so it ends exactly on the
         // second one, 150 further on. Only the first weld counts.
         SetGroup(m.L2, 8, 175, "14", "150");
         m.L2.EndDim[kEndStartL2] = "125";
         m.T.EndDim[kEndStartL2] = "25";
       },
       {kMeshMsgLongWeldsTooFew}},
      {"rear end 1600",
       [](MeshRecord& m) {
         // The last cross wire falls at 1600 + 22 x 150 = 4900, which leaves a front end of 100 on
         // the 5000 mesh.
         m.T.EndDim[kEndStartL1] = "1600";
         // In the case after this one, 28 spacings put the last cross wire at 25 + 28 x 150 =
         // 4225, leaving 775 of L1 past it.
         m.T.N[0] = "22";
       },
       {kMeshMsgLongRearEndTooLong}},
      {"front end 775", [](MeshRecord& m) { m.T.N[0] = "28"; }, {kMeshMsgLongFrontEndTooLong}},
      {"rear end 10",
       [](MeshRecord& m) { m.T.EndDim[kEndStartL1] = "10"; },
       {kMeshMsgLongEndTooShort}},
      {"L1 Ø12 on cross wires Ø8",
       [](MeshRecord& m) { m.L1.Bar.Diameter = 12; },
       {kMeshMsgDiameterDifference}},
      {"hooked cross wires end 50 from the last wire",
       [](MeshRecord& m) { m.T.Bar.Hook = true; },
       {kMeshMsgStraightInBend}},
      {"hooked L1 starts 25 before the first cross wire",
       [](MeshRecord& m) { m.L1.Bar.Hook = true; },
       {kMeshMsgStraightInBend}},
      {"L2 20 mm beside L1",
       [](MeshRecord& m) {
         // L2 at 70 lies 20 from L1 at 50, under the 25 that the same-position rule requires.
         SetGroup(m.L2, 8, 5000, "15", "150");
         m.L2.EndDim[kEndStartL2] = "70";
         m.T.EndDim[kEndStartL2] = "25";
       },
       {kMeshMsgSamePosition}},
      {"cross wires Ø20",
       [](MeshRecord& m) {
         // Ø20 has no end limit and also differs too much from the Ø8 of L1.
         m.T.Bar.SteelGrade = "K500C-T";
         m.T.Bar.Diameter = 20;
       },
       {kMeshMsgCannotBeMade, kMeshMsgDiameterDifference}},
      {"numbers past 32 bits",
       [](MeshRecord& m) {
         // 2000000000 x 2 = 4000000000, beyond a 32-bit int.
         m.T.N[0] = "2000000000";
         m.T.S[0] = "2";
       },
       {kMeshMsgIncomplete, kMeshMsgCrossEndTooLong, kMeshMsgLongWeldsTooFew,
        kMeshMsgLongRearEndTooLong, kMeshMsgLongFrontEndTooLong}},
  };
  for (const CheckCase& c : cases) {
    MeshRecord mesh = StandardMeshInput();
    c.change(mesh);
    mesh = Calculated(mesh);
    MeshCheckResult result = TheMeshRules().CheckMesh(mesh);
    EXPECT_EQ(result.Messages, Lines(c.expected)) << c.name;
    EXPECT_FALSE(result.Ok) << c.name;
    // Whether a message is an error comes from its Kind in the message table.
    bool anyError = std::any_of(c.expected.begin(), c.expected.end(),
                                [](int m) { return MeshMessages()[m].Kind == kMeshKindError; });
    EXPECT_EQ(result.HasError, anyError) << c.name;
  }
}

TEST(MeshCheckTest, LowerCaseRepeatIsARepeat) {
  // 5 x 150 three times is the regular mesh, whatever the case of the letter.
  for (const char* times : {"X3", "x3", "Xx3", " x 3"}) {
    MeshRecord mesh = StandardMeshInput();
    mesh.L1.N[0] = "5";
    mesh.L1.N[1] = "<1";
    mesh.L1.S[1] = times;
    mesh = Calculated(mesh);
    // 5 x 150 repeated three times is 15 spacings, so 16 wires, the same as the standard mesh.
    EXPECT_EQ(mesh.L1.Bar.Count, 16) << times;
    EXPECT_TRUE(TheMeshRules().CheckMesh(mesh).Ok) << times;
  }
}

// The standard mesh is already calculated, so only the diameters change before the check.
// expected13 says whether the diameter-difference message appears.
TEST(MeshCheckTest, DiameterDifferenceAllowsSixWith16) {
  struct DiameterCase {
    int l1;
    int l2;
    int t;
    bool expected13;
  };
  // A difference of 4 from 14 to 10 raises the message and 3 does not. L2's diameter is compared
  // even though L2 is out of use in the standard mesh.
  const std::vector<DiameterCase> cases = {
      {16, 0, 10, false},  // difference 6 with a 16 is allowed
      {14, 0, 10, true},
      {10, 16, 10, true},  // no 16 exception beyond L1
      {10, 13, 10, false},
  };
  for (const DiameterCase& c : cases) {
    MeshRecord mesh = StandardMesh();
    mesh.L1.Bar.Diameter = c.l1;
    mesh.L2.Bar.Diameter = c.l2;
    mesh.T.Bar.Diameter = c.t;
    std::vector<std::string> lines = TheMeshRules().CheckMesh(mesh).Messages;
    bool has13 = std::find(lines.begin(), lines.end(),
                           MeshMessageLine(kMeshMsgDiameterDifference)) != lines.end();
    EXPECT_EQ(has13, c.expected13) << c.l1 << " " << c.l2 << " " << c.t;
  }
}

TEST(MeshCheckTest, CrossEndLimitFollowsTheDiameter) {
  // Cross-wire ends of 375: within 400 for Ø8, beyond 350 for Ø9 (lower than for Ø8).
  struct LimitCase {
    int diameter;
    bool expectedTooLong;
  };
  for (const LimitCase& c : std::vector<LimitCase>{{8, false}, {9, true}, {10, false}}) {
    MeshRecord mesh = StandardMeshInput();
    mesh.T.Bar.Diameter = c.diameter;
    mesh.L1.Bar.Diameter = c.diameter;
    mesh.L1.EndDim[kEndStartL1] = "375";
    mesh.L1.N[0] = "12";
    mesh.T.Bar.Length = 2450;  // wires at 375 .. 2175, the last end 275
    mesh = Calculated(mesh);
    MeshCheckResult result = TheMeshRules().CheckMesh(mesh);
    std::vector<std::string> expected;
    if (c.expectedTooLong) expected.push_back(MeshMessageLine(kMeshMsgCrossEndTooLong));
    // A mesh without findings gets the single OK line.
    if (expected.empty()) expected.push_back("Nätet verkar vara OK!");
    EXPECT_EQ(result.Messages, expected) << c.diameter;
  }
}

TEST(MeshCheckTest, SizeLimits) {
  struct SizeCase {
    int width;
    int length;
    std::vector<int> expected;
  };
  // 2450 passes and 2451 gets the handling advice. 1150 and 8000 pass, while 1149 and 8001 do not.
  // Each size limit raises its own message, so a mesh can get two.
  const std::vector<SizeCase> cases = {
      {3751, 5000, {kMeshMsgTooWide}},
      {3100, 5000, {kMeshMsgWideTransport}},
      {2451, 5000, {kMeshMsgWideHandling}},
      {2450, 5000, {}},
      {1149, 5000, {kMeshMsgTooNarrow}},
      {1150, 8000, {}},
      {2350, 8001, {kMeshMsgTooLong}},
      {2350, 2499, {kMeshMsgTooShort}},
      {4000, 2000, {kMeshMsgTooWide, kMeshMsgTooShort}},
  };
  for (const SizeCase& c : cases) {
    // The check takes the size from the last calculation.
    MeshRecord mesh = StandardMesh();
    mesh.Common.Width = c.width;
    mesh.Common.Length = c.length;
    MeshCheckResult result = TheMeshRules().CheckMesh(mesh);
    std::vector<std::string> expected =
        c.expected.empty() ? std::vector<std::string>{"Nätet verkar vara OK!"} : Lines(c.expected);
    EXPECT_EQ(result.Messages, expected) << c.width << " x " << c.length;
  }
}

// Advice alone gives Doubtful, any error gives Faulty, and no message gives Ok.
TEST(MeshCheckTest, VerdictsFollowResultAndErrors) {
  MeshRecord advice = StandardMesh();
  advice.Common.Count = 0;
  MeshCheckResult yellow = TheMeshRules().CheckMesh(advice);
  EXPECT_EQ(yellow.Verdict(), MeshVerdict::Doubtful);
  EXPECT_EQ(yellow.VerdictText(),
            "Nätet innehåller tveksamheter, bör eventuellt kollas med leverantör!");

  MeshRecord error = StandardMeshInput();
  error.L1.S[0] = "130";
  error.L1.N[0] = "17";
  MeshCheckResult red = TheMeshRules().CheckMesh(Calculated(error));
  EXPECT_TRUE(red.HasError);
  EXPECT_EQ(red.Verdict(), MeshVerdict::Faulty);
  EXPECT_EQ(red.VerdictText(), "Nätet är ofullständigt angivet eller är EJ tillverkningsbart!");

  EXPECT_EQ(TheMeshRules().CheckMesh(StandardMesh()).Verdict(), MeshVerdict::Ok);
}

// This overload appends its lines after the caller's and returns Ok. hasError comes back false
// even though it went in true, so the check sets the flag instead of adding to it, and the mesh is
// left unchanged.
TEST(MeshCheckTest, AppendsToTheCallersListAndLeavesTheMeshAlone) {
  MeshRecord mesh = StandardMesh();
  mesh.Common.Count = 0;
  const MeshRecord before = mesh;
  std::vector<std::string> messages{"earlier line"};
  bool hasError = true;
  EXPECT_FALSE(TheMeshRules().CheckMesh(mesh, hasError, messages));
  EXPECT_FALSE(hasError);
  EXPECT_EQ(messages,
            (std::vector<std::string>{"earlier line", "Råd: Antal nät eller nätnr är ej angivet"}));
  EXPECT_EQ(mesh, before);
}

}  // namespace
}  // namespace koltra
