// From a mesh as entered to its size, the position strings of its wire groups and
// the wire segments they place.
#include "mesh/MeshRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/NumberReading.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"

namespace koltra {

namespace {

using Int64 = long long;

constexpr Int64 kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr Int64 kIntMin = std::numeric_limits<std::int32_t>::min();
// Large enough to stand for "beyond any 32-bit value" in saturated sums.
constexpr Int64 kSaturated = Int64{1} << 40;
// A non-integer reach among T's edge candidates.
constexpr int kNoReach = -1000000;

bool FitsInt(Int64 value) {
  return value >= kIntMin && value <= kIntMax;
}

Int64 SaturatedAdd(Int64 a, Int64 b) {
  return std::min(a + b, kSaturated);
}

Int64 SaturatedMul(Int64 a, Int64 b) {
  if (a == 0 || b == 0) return 0;
  if (a > kSaturated / b) return kSaturated;
  return std::min(a * b, kSaturated);
}

// ---- Spacing pairs --------------------------------------------------------------------

// One spacing pair (N[i], S[i]) as the position string reads it.
struct PairPlan {
  enum class Kind { Empty, Plain, Repeat };
  Kind kind = Kind::Empty;
  Int64 n = 0;      // Plain: wires
  Int64 s = 0;      // Plain: spacing
  int first = 0;    // Repeat: first pair of the repeated block (0-based)
  Int64 times = 0;  // Repeat: extra rounds of the block (k - 1)
  Int64 sum = 0;    // sum of count x spacing it places, saturated
  Int64 wires = 0;  // wires it places, saturated
};

using PairPlans = std::array<PairPlan, kMeshPairCount>;

PairPlans PlanPairs(const MeshWireGroup& group) {
  PairPlans plans{};
  for (int i = 0; i < kMeshPairCount; ++i) {
    std::string countText = Trim(UpperSwedish(group.N[i]));
    std::string spacingText = Trim(UpperSwedish(group.S[i]));
    PairPlan& plan = plans[i];
    int n = StrToIntDefault(countText, -1);
    int s = StrToIntDefault(spacingText, -1);
    if (n > 0 && s > 0) {
      plan.kind = PairPlan::Kind::Plain;
      plan.n = n;
      plan.s = s;
      plan.sum = Int64{n} * s;
      plan.wires = n;
      continue;
    }
    // Pair number i + 1 may repeat c < i + 1 pairs before it, k >= 2 times in all.
    if (i < 1 || countText.size() < 2 || spacingText.size() < 2) continue;
    if (!MeshHasRepeatMark(countText) || !MeshHasRepeatLetter(spacingText)) continue;
    int c = StrToIntDefault(Trim(MeshCountWithoutMark(countText)), 0);
    int k = StrToIntDefault(Trim(MeshSpacingWithoutMark(spacingText)), 0);
    if (c <= 0 || c > i || k < 2) continue;
    plan.kind = PairPlan::Kind::Repeat;
    plan.first = i - c;
    plan.times = k - 1;
    Int64 blockSum = 0;
    Int64 blockWires = 0;
    for (int j = plan.first; j < i; ++j) {
      blockSum = SaturatedAdd(blockSum, plans[j].sum);
      blockWires = SaturatedAdd(blockWires, plans[j].wires);
    }
    plan.sum = SaturatedMul(blockSum, plan.times);
    plan.wires = SaturatedMul(blockWires, plan.times);
  }
  return plans;
}

// Writes the tokens of the spacing part. Once the tokens before the latest one describe
// kMeshMaxWires wires, further tokens could not place a wire (the group is full) and are
// left out, so that a huge repeat cannot blow the text up.
class TokenWriter {
 public:
  explicit TokenWriter(const PairPlans& plans) : plans_(plans) {}

  void WritePair(int i) {
    const PairPlan& plan = plans_[i];
    if (plan.kind == PairPlan::Kind::Plain) {
      WriteToken(plan.n, plan.s);
    } else if (plan.kind == PairPlan::Kind::Repeat && plan.wires > 0) {
      for (Int64 round = 0; round < plan.times && !Full(); ++round) {
        for (int j = plan.first; j < i && !Full(); ++j) WritePair(j);
      }
    }
  }

  const std::string& Text() const { return text_; }

 private:
  bool Full() const { return wiresWritten_ - lastCount_ >= kMeshMaxWires; }

  void WriteToken(Int64 n, Int64 s) {
    if (Full()) return;
    text_ += '+';
    text_ += std::to_string(n);
    text_ += 'x';
    text_ += std::to_string(s);
    wiresWritten_ += n;
    lastCount_ = n;
  }

  const PairPlans& plans_;
  std::string text_;
  Int64 wiresWritten_ = 1;  // the edge token "1x<edge>" comes first
  Int64 lastCount_ = 1;
};

// ---- Size and reaches -----------------------------------------------------------------

// The reach of longitudinal group k before the first cross wire, as T holds it.
int ReachOf(const MeshRecord& mesh, int k, int fallback) {
  return StrToIntDefault(mesh.T.EndDim[MeshStartSlot(k)], fallback);
}

struct MeshSize {
  Int64 Width = 0;
  Int64 Length = 0;
};

// The cross wires span the width. The length runs from the farthest start reach to the
// farthest end of the longitudinal groups. All four groups take part: one not in use
// counts as reach 0 and length 0 (its old values must not shape the mesh, but a lone
// group that starts past the first cross wire must still get that wire inside the mesh).
MeshSize SizeOf(const MeshRecord& mesh) {
  MeshSize size;
  size.Width = mesh.T.Bar.InUse ? mesh.T.Bar.Length : 0;
  Int64 farthestReach = 0;
  Int64 longestBeyond = 0;
  for (int k = 1; k <= kMeshLongGroupCount; ++k) {
    const MeshWireGroup& group = mesh.LongGroup(k);
    const Int64 reach = group.Bar.InUse ? ReachOf(mesh, k, 0) : 0;
    const Int64 length = group.Bar.InUse ? group.Bar.Length : 0;
    farthestReach = k == 1 ? reach : std::max(farthestReach, reach);
    longestBeyond = k == 1 ? length - reach : std::max(longestBeyond, length - reach);
  }
  size.Length = farthestReach + longestBeyond;
  if (mesh.L1.Bar.InUse && size.Length < mesh.L1.Bar.Length) size.Length = mesh.L1.Bar.Length;
  return size;
}

int ClampToInt(Int64 value) {
  return static_cast<int>(std::clamp(value, kIntMin, kIntMax));
}

// ---- Coordinates ----------------------------------------------------------------------

bool PlaceLongWires(const MeshWireGroupText& group, MeshBarCoordinates& wires,
                    const std::vector<int>& placed) {
  Int64 x2 = Int64{group.XOffset} + group.Bar.Length;
  if (!FitsInt(x2)) return false;
  for (int y : placed) {
    wires.Wires[wires.WireCount++] = MeshWire{group.XOffset, y, static_cast<int>(x2), y};
  }
  return true;
}

void PlaceCrossWires(const MeshWireGroupText& group, MeshBarCoordinates& wires,
                     const std::vector<int>& placed) {
  for (int x : placed) wires.Wires[wires.WireCount++] = MeshWire{x, 0, x, group.Bar.Length};
}

}  // namespace

bool MeshRules::ClearCoordinates(MeshCoordinates& coords) const {
  coords.Common = MeshCommonData{};
  for (MeshBarCoordinates* group : {&coords.L1, &coords.L2, &coords.T, &coords.L3, &coords.L4}) {
    group->Bar = MeshWireData{};
    group->WireCount = 0;
  }
  return true;
}

// ---- Size, strings, coordinates -------------------------------------------------------

void MeshRules::CalcMeshSize(MeshRecord& mesh) const {
  MeshSize size = SizeOf(mesh);
  mesh.Common.Width = ClampToInt(size.Width);
  mesh.Common.Length = ClampToInt(size.Length);
}

bool MeshRules::SpacingPart(const MeshWireGroup& group, std::string& text, long long& sum) const {
  PairPlans plans = PlanPairs(group);
  TokenWriter writer(plans);
  sum = 0;
  for (int i = 0; i < kMeshPairCount; ++i) {
    writer.WritePair(i);
    sum = SaturatedAdd(sum, plans[i].sum);
  }
  text = writer.Text();
  return sum <= kIntMax;
}

bool MeshRules::MeshToStrings(const MeshRecord& mesh, MeshText& strings) const {
  bool ok = true;
  strings = MeshText{};
  MeshSize size = SizeOf(mesh);
  if (!FitsInt(size.Length)) ok = false;
  strings.Common = mesh.Common;
  strings.Common.Width = ClampToInt(size.Width);
  strings.Common.Length = ClampToInt(size.Length);

  // Each longitudinal group in use starts so that it reaches its own length before the
  // first cross wire, which lies at the farthest reach of them all.
  bool anyLongInUse = false;
  Int64 farthestReach = 0;
  int crossEdge = kNoReach;
  for (int k = 1; k <= kMeshLongGroupCount; ++k) {
    if (!mesh.LongGroup(k).Bar.InUse) continue;
    Int64 reach = ReachOf(mesh, k, 0);
    farthestReach = anyLongInUse ? std::max(farthestReach, reach) : reach;
    anyLongInUse = true;
    crossEdge = std::max(crossEdge, ReachOf(mesh, k, kNoReach));
  }
  for (int k = 1; k <= kMeshLongGroupCount; ++k) {
    if (!mesh.LongGroup(k).Bar.InUse) continue;
    Int64 offset = farthestReach - ReachOf(mesh, k, 0);
    if (!FitsInt(offset)) ok = false;
    strings.LongGroup(k).XOffset = ClampToInt(offset);
  }

  auto compose = [&](const MeshWireGroup& group, MeshWireGroupText& out,
                     const std::string& edgeText, Int64 edge, Int64 dimension) {
    out.Bar = group.Bar;
    std::string spacing;
    Int64 sum = 0;
    if (!SpacingPart(group, spacing, sum) || !FitsInt(edge + sum) ||
        !FitsInt(dimension - (edge + sum))) {
      ok = false;  // the group gets no position string
      return;
    }
    Int64 rest = dimension - (edge + sum);
    out.Positions = "1x" + edgeText + spacing + "+1x" + std::to_string(rest);
  };
  for (int k = 1; k <= kMeshLongGroupCount; ++k) {
    const MeshWireGroup& group = mesh.LongGroup(k);
    if (!group.Bar.InUse) continue;
    const std::string& edgeText = group.EndDim[MeshStartSlot(k)];
    compose(group, strings.LongGroup(k), edgeText, StrToIntDefault(edgeText, 0),
            strings.Common.Width);
  }
  if (mesh.T.Bar.InUse) {
    compose(mesh.T, strings.T, std::to_string(crossEdge), crossEdge, strings.Common.Length);
  }
  return ok;
}

bool MeshRules::ParsePositions(std::string_view positions, std::vector<int>& placed) const {
  placed.clear();
  std::vector<std::string_view> tokens;
  for (std::size_t start = 0;;) {
    std::size_t plus = positions.find('+', start);
    tokens.push_back(positions.substr(
        start, plus == std::string_view::npos ? std::string_view::npos : plus - start));
    if (plus == std::string_view::npos) break;
    start = plus + 1;
  }
  // A token "<count>x<distance>" with both numbers positive.
  auto read = [](std::string_view token, Int64& count, Int64& distance) {
    std::size_t x = token.find('x');
    if (x == std::string_view::npos || x < 1) return false;
    count = StrToIntDefault(token.substr(0, x), 0);
    distance = StrToIntDefault(token.substr(x + 1, 20), 0);
    return count > 0 && distance > 0;
  };
  Int64 count = 0;
  Int64 distance = 0;
  if (!read(tokens[0], count, distance)) return true;
  Int64 position = 0;
  for (std::size_t next = 1; next < tokens.size(); ++next) {
    Int64 nextCount = 0;
    Int64 nextDistance = 0;
    if (!read(tokens[next], nextCount, nextDistance)) break;
    for (Int64 w = 1; w <= count && static_cast<int>(placed.size()) < kMeshMaxWires; ++w) {
      Int64 at = position + w * distance;
      if (!FitsInt(at)) return false;
      placed.push_back(static_cast<int>(at));
    }
    position += count * distance;
    if (!FitsInt(position)) return false;
    count = nextCount;
    distance = nextDistance;
  }
  return true;
}

bool MeshRules::StringsToCoordinates(const MeshText& strings, MeshCoordinates& coords) const {
  ClearCoordinates(coords);
  coords.Common = strings.Common;
  bool ok = true;
  std::vector<int> placed;
  for (int k = 1; k <= kMeshLongGroupCount; ++k) {
    const MeshWireGroupText& group = strings.LongGroup(k);
    if (!group.Bar.InUse) continue;
    MeshBarCoordinates& wires = coords.LongGroup(k);
    wires.Bar = group.Bar;
    if (!ParsePositions(group.Positions, placed)) ok = false;
    if (!PlaceLongWires(group, wires, placed)) ok = false;
  }
  if (strings.T.Bar.InUse) {
    coords.T.Bar = strings.T.Bar;
    if (!ParsePositions(strings.T.Positions, placed)) ok = false;
    PlaceCrossWires(strings.T, coords.T, placed);
  }
  return ok;
}

bool MeshRules::MeshToCoordinates(const MeshRecord& mesh, MeshCoordinates& coords) const {
  MeshText strings;
  bool stringsOk = MeshToStrings(mesh, strings);
  bool coordsOk = StringsToCoordinates(strings, coords);
  return stringsOk && coordsOk;
}

}  // namespace koltra
