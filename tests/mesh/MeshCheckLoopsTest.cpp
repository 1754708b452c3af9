// The check's wire rules (spacings, welds, bar ends, wires in the same position) against
// the plain nested loops over every pair of wires, on many generated meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "StandardMesh.h"
#include "mesh/MeshRules.h"

namespace koltra {
namespace {

using Messages = std::set<int>;

// Appends the spacings between consecutive positions that are not already listed, in the order
// met, and stops at 8. Positions 0, 150, 300, 400 give 150 and 100.
void Spacings(const std::vector<long long>& positions, std::vector<long long>& distinct) {
  for (std::size_t i = 1; i < positions.size(); ++i) {
    long long spacing = positions[i] - positions[i - 1];
    if (std::find(distinct.begin(), distinct.end(), spacing) == distinct.end() &&
        distinct.size() < 8) {
      distinct.push_back(spacing);
    }
  }
}

// The wire rules written as loops over all pairs.
Messages WireRulesByLoops(const MeshRecord& mesh, const MeshCoordinates& c) {
  Messages raised;
  // Cross wires run along y at X1, from Y1 to Y2. Longitudinal wires run along x at Y1, from X1 to
  // X2.
  const MeshBarCoordinates& cross = c.T;
  std::vector<long long> xs;
  for (int i = 0; i < cross.WireCount; ++i) xs.push_back(cross.Wires[i].X1);
  std::vector<long long> crossSpacings;
  Spacings(xs, crossSpacings);
  // More than three distinct cross spacings is one message, however many there are.
  if (crossSpacings.size() > 3) raised.insert(kMeshMsgTooManyCrossSpacings);
  for (long long s : crossSpacings) {
    if (s < 25) raised.insert(kMeshMsgCrossSpacingTooShort);
    if (s > 1500) raised.insert(kMeshMsgCrossSpacingTooLong);
  }
  // fewest starts far above any weld count. start and finish start at 100000 and stay there when
  // there are no longitudinal wires, so the end checks then see very long ends.
  long long fewest = 1 << 30;
  long long start = 100000;
  long long finish = 100000;
  for (int i = 0; i < cross.WireCount; ++i) {
    const MeshWire& cw = cross.Wires[i];
    long long welds = 0;
    for (int k = 1; k <= 4; ++k) {
      const MeshBarCoordinates& group = c.LongGroup(k);
      for (int j = 0; j < group.WireCount; ++j) {
        const MeshWire& lw = group.Wires[j];
        // A weld counts only when each wire lies strictly inside the other's span. A longitudinal
        // wire that ends exactly on a cross wire is not welded to it.
        if (lw.X1 < cw.X1 && cw.X1 < lw.X2 && cw.Y1 < lw.Y1 && lw.Y1 < cw.Y2) ++welds;
        // start is the shortest distance, over every pair, from a cross wire's start to a
        // longitudinal wire, and finish is the same from the longitudinal wire to the cross wire's
        // end. These are the cross-wire overhangs.
        start = std::min(start, static_cast<long long>(lw.Y1) - cw.Y1);
        finish = std::min(finish, static_cast<long long>(cw.Y2) - lw.Y1);
      }
    }
    // The rule looks at the cross wire with the fewest welds, and fewer than two raises the
    // message.
    fewest = std::min(fewest, welds);
  }
  if (fewest < 2) raised.insert(kMeshMsgCrossWeldsTooFew);
  // Hooked cross wires need 150 of straight end past the last longitudinal wire.
  if (mesh.T.Bar.Hook && finish < 150) raised.insert(kMeshMsgStraightInBend);
  MeshEndLimit limit{};
  // A diameter without an end limit can't be made, and the end-length checks are then skipped. Too
  // long is checked before too short, so only one cross-end message can come out.
  if (!MeshEndLimitFor(mesh.T.Bar.Diameter, limit)) {
    raised.insert(kMeshMsgCannotBeMade);
  } else if (start > limit.Cross || finish > limit.Cross) {
    raised.insert(kMeshMsgCrossEndTooLong);
  } else if (start < 25 || finish < 25) {
    raised.insert(kMeshMsgCrossEndTooShort);
  }

  // Only L1 and L2, and only when in use, get the spacing, weld and end checks. L3 and L4 count
  // only as welds for the cross wires and in the same-position rule.
  for (int k = 1; k <= 2; ++k) {
    if (!mesh.LongGroup(k).Bar.InUse) continue;
    const MeshBarCoordinates& group = c.LongGroup(k);
    std::vector<long long> ys;
    for (int j = 0; j < group.WireCount; ++j) ys.push_back(group.Wires[j].Y1);
    std::vector<long long> longSpacings;
    Spacings(ys, longSpacings);
    for (long long s : longSpacings) {
      // Every distinct longitudinal spacing must be a multiple of 25.
      if (s % 25 > 0) raised.insert(kMeshMsgLongSpacingNot25);
    }
    long long fewestLong = 1 << 30;
    long long rear = 100000;
    long long front = 100000;
    for (int j = 0; j < group.WireCount; ++j) {
      const MeshWire& lw = group.Wires[j];
      long long welds = 0;
      for (int i = 0; i < cross.WireCount; ++i) {
        const MeshWire& cw = cross.Wires[i];
        if (cw.Y1 < lw.Y1 && lw.Y1 < cw.Y2 && lw.X1 < cw.X1 && cw.X1 < lw.X2) ++welds;
        // rear is how far a longitudinal wire runs before a cross wire, and front is how far it
        // runs past one, each the smallest over all pairs.
        rear = std::min(rear, static_cast<long long>(cw.X1) - lw.X1);
        front = std::min(front, static_cast<long long>(lw.X2) - cw.X1);
      }
      fewestLong = std::min(fewestLong, welds);
    }
    if (fewestLong < 2) raised.insert(kMeshMsgLongWeldsTooFew);
    // A hooked longitudinal group needs at least 50 before the first cross wire.
    if (mesh.LongGroup(k).Bar.Hook && rear < 50) raised.insert(kMeshMsgStraightInBend);
    if (!MeshEndLimitFor(mesh.LongGroup(k).Bar.Diameter, limit)) {
      raised.insert(kMeshMsgCannotBeMade);
      // The end limits of this group can't be looked up, so its length checks are skipped.
      continue;
    }
    if (rear > limit.LongRear) raised.insert(kMeshMsgLongRearEndTooLong);
    if (front > limit.LongFront) {
      raised.insert(kMeshMsgLongFrontEndTooLong);
    } else if ((rear >= 0 && rear <= 24) || (front >= 0 && front <= 24)) {
      raised.insert(kMeshMsgLongEndTooShort);
    }
  }

  // Compares every pair of groups in use. Any two wires less than 25 apart in y raise the message,
  // once for the whole mesh because the result is a set.
  for (int a = 1; a <= 4; ++a) {
    for (int b = a + 1; b <= 4; ++b) {
      if (!mesh.LongGroup(a).Bar.InUse || !mesh.LongGroup(b).Bar.InUse) continue;
      for (int i = 0; i < c.LongGroup(a).WireCount; ++i) {
        for (int j = 0; j < c.LongGroup(b).WireCount; ++j) {
          if (std::abs(c.LongGroup(a).Wires[i].Y1 - c.LongGroup(b).Wires[j].Y1) < 25)
            raised.insert(kMeshMsgSamePosition);
        }
      }
    }
  }
  return raised;
}

// The wire-rule messages among the lines of a check.
Messages WireRulesOf(const std::vector<std::string>& lines) {
  // Only these wire rules are compared, so the size, count, mark, completeness and diameter
  // messages of a check are left out.
  const std::vector<int> wireRules = {
      kMeshMsgCannotBeMade,        kMeshMsgTooManyCrossSpacings, kMeshMsgCrossSpacingTooShort,
      kMeshMsgCrossSpacingTooLong, kMeshMsgCrossWeldsTooFew,     kMeshMsgCrossEndTooShort,
      kMeshMsgCrossEndTooLong,     kMeshMsgLongSpacingNot25,     kMeshMsgLongWeldsTooFew,
      kMeshMsgLongRearEndTooLong,  kMeshMsgLongFrontEndTooLong,  kMeshMsgLongEndTooShort,
      kMeshMsgStraightInBend,      kMeshMsgSamePosition};
  // Gathered into a set, so order and repeats in the check's lines don't matter.
  Messages found;
  for (int m : wireRules) {
    if (std::find(lines.begin(), lines.end(), MeshMessageLine(m)) != lines.end()) found.insert(m);
  }
  return found;
}

// Produces a fixed sequence of random meshes for a given seed. Each one starts from the standard
// input and is calculated before it is returned.
class MeshGenerator {
 public:
  explicit MeshGenerator(unsigned seed) : random_(seed) {}

  MeshRecord Next() {
    MeshRecord mesh = meshtest::StandardMeshInput();
    mesh.T.Bar.Length = Pick(1000, 4000);
    // One time in ten the cross wires get Ø17, otherwise a diameter from 5 to 12.
    mesh.T.Bar.Diameter = Pick(0, 9) == 0 ? 17 : Pick(5, 12);
    mesh.T.Bar.Hook = Pick(0, 3) == 0;
    FillPairs(mesh.T, 1, 4);
    Longitudinal(mesh, 1, true);
    // L1 is always in use, L2 half the time and L3 a quarter of the time. L4 is never set.
    Longitudinal(mesh, 2, Pick(0, 1) == 0);
    Longitudinal(mesh, 3, Pick(0, 3) == 0);
    return meshtest::Calculated(mesh);
  }

 private:
  // Both bounds are inclusive.
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  void FillPairs(MeshWireGroup& group, int fewest, int most) {
    int pairs = Pick(fewest, most);
    for (int i = 0; i < pairs; ++i) {
      group.N[i] = std::to_string(Pick(1, 12));
      // One spacing in four is free, from 10 to 400, which reaches the too-short and
      // not-a-multiple-of-25 rules. The rest are multiples of 25 from 50 to 300, and one in twenty
      // becomes 1600 to pass the 1500 limit.
      int spacing = Pick(0, 3) == 0 ? Pick(10, 400) : 25 * Pick(2, 12);
      if (Pick(0, 19) == 0) spacing = 1600;
      group.S[i] = std::to_string(spacing);
    }
  }

  void Longitudinal(MeshRecord& mesh, int k, bool inUse) {
    if (!inUse) return;
    MeshWireGroup& group = mesh.LongGroup(k);
    // Lengths and reaches on a 25 mm grid, so that wire ends meet cross wires exactly.
    // Some groups are short, welded to a cross wire or two only.
    int length = 25 * (Pick(0, 3) == 0 ? Pick(1, 16) : Pick(1, 280));
    meshtest::SetGroup(group, Pick(5, 12), length, "", "");
    group.Bar.Hook = Pick(0, 3) == 0;
    // Edges from -50 to 400 include negative ones.
    group.EndDim[MeshStartSlot(k)] = std::to_string(Pick(-50, 400));
    // Reaches from -300 to 1800 in steps of 25.
    mesh.T.EndDim[MeshStartSlot(k)] = std::to_string(25 * Pick(-12, 72));
    FillPairs(group, 1, 3);
  }

  std::mt19937 random_;
};

TEST(MeshCheckLoopsTest, WireRulesMatchTheLoopsOverAllPairs) {
  MeshGenerator generator(20240611u);
  auto coords = std::make_unique<MeshCoordinates>();
  int meshesWithWireMessages = 0;
  // The coordinate buffer is reused for all 400 meshes, and the fixed seed makes any failing mesh
  // number repeatable.
  for (int n = 0; n < 400; ++n) {
    MeshRecord mesh = generator.Next();
    TheMeshRules().MeshToCoordinates(mesh, *coords);
    Messages expected = WireRulesByLoops(mesh, *coords);
    Messages found = WireRulesOf(TheMeshRules().CheckMesh(mesh).Messages);
    EXPECT_EQ(found, expected) << "mesh " << n;
    if (!expected.empty()) ++meshesWithWireMessages;
  }
  // The generated meshes reach the rules, not only the regular case.
  EXPECT_GT(meshesWithWireMessages, 100);
}

}  // namespace
}  // namespace koltra
