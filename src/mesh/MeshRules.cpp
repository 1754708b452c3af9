// The mesh computer: size, position strings, wire segments, counts, hooks, weights and
// the manufacturability check with its messages and verdicts.
#include "mesh/MeshRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "core/CommonBarGlobals.h"
#include "core/FortPageGlobals.h"
#include "core/SteelCatalogue.h"

namespace koltra {

namespace {

using Int64 = long long;

constexpr Int64 kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr Int64 kIntMin = std::numeric_limits<std::int32_t>::min();
// Large enough to stand for "beyond any 32-bit value" in saturated sums.
constexpr Int64 kSaturated = Int64{1} << 40;
// A non-integer reach among T's edge candidates.
constexpr int kNoReach = -1000000;
// Bar ends when no pair of wires was seen.
constexpr Int64 kNoEnd = 100000;
constexpr float kSmallestGroupWeight = 0.01f;
constexpr int kMaxSpacingsCollected = 8;

bool FitsInt(Int64 value) {
  return value >= kIntMin && value <= kIntMax;
}

int IntOf(std::string_view text, int fallback) {
  return StrToIntDefault(text, fallback);
}

Int64 SaturatedAdd(Int64 a, Int64 b) {
  return std::min(a + b, kSaturated);
}

Int64 SaturatedMul(Int64 a, Int64 b) {
  if (a == 0 || b == 0) return 0;
  if (a > kSaturated / b) return kSaturated;
  return std::min(a * b, kSaturated);
}

bool IsBlank(std::string_view text) {
  return TrimView(text).empty();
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
    int n = IntOf(countText, -1);
    int s = IntOf(spacingText, -1);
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
    int c = IntOf(Trim(MeshCountWithoutMark(countText)), 0);
    int k = IntOf(Trim(MeshSpacingWithoutMark(spacingText)), 0);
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
  return IntOf(mesh.T.EndDim[MeshStartSlot(k)], fallback);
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

std::vector<int> Column(const MeshBarCoordinates& group, int MeshWire::*field) {
  std::vector<int> values(group.WireCount);
  for (int i = 0; i < group.WireCount; ++i) values[i] = group.Wires[i].*field;
  return values;
}

std::vector<int> Column(const std::vector<MeshWire>& wires, int MeshWire::*field) {
  std::vector<int> values;
  values.reserve(wires.size());
  for (const MeshWire& wire : wires) values.push_back(wire.*field);
  return values;
}

// Cross wires lie at x (X1 = X2), longitudinal wires at y (Y1 = Y2).
std::vector<int> XPositions(const MeshBarCoordinates& group) {
  return Column(group, &MeshWire::X1);
}
std::vector<int> YPositions(const MeshBarCoordinates& group) {
  return Column(group, &MeshWire::Y1);
}

// ---- Check helpers --------------------------------------------------------------------

// Raises each message once, in the order first raised.
class RaisedMessages {
 public:
  RaisedMessages(bool& hasError, std::vector<std::string>& lines)
      : hasError_(hasError), lines_(lines) {
    hasError_ = false;
  }

  void Raise(int m) {
    if (raised_[m]) return;
    raised_[m] = true;
    any_ = true;
    if (MeshMessages()[m].Kind == kMeshKindError) hasError_ = true;
    lines_.push_back(MeshMessageLine(m));
  }

  bool Any() const { return any_; }

 private:
  bool& hasError_;
  std::vector<std::string>& lines_;
  std::array<bool, kMeshMessageSlots> raised_{};
  bool any_ = false;
};

// The distinct differences between consecutive positions, in order of first occurrence,
// at most eight of them.
std::vector<Int64> DistinctSpacings(const std::vector<int>& positions) {
  std::vector<Int64> spacings;
  for (std::size_t i = 1; i < positions.size(); ++i) {
    Int64 spacing = Int64{positions[i]} - positions[i - 1];
    if (std::find(spacings.begin(), spacings.end(), spacing) != spacings.end()) continue;
    if (static_cast<int>(spacings.size()) < kMaxSpacingsCollected) spacings.push_back(spacing);
  }
  return spacings;
}

// Input completeness of one group's spacing pairs: pair 1 filled, the others filled
// without gaps, a repeat marked on both texts.
bool PairsComplete(const MeshWireGroup& group) {
  if (IntOf(group.N[0], 0) < 1 || IntOf(group.S[0], 0) < 1) return false;
  bool emptySeen = false;
  for (int i = 1; i < kMeshPairCount; ++i) {
    std::string countText = group.N[i];
    std::string spacingText = UpperSwedish(group.S[i]);
    if (MeshHasRepeatMark(countText)) {
      countText = MeshCountWithoutMark(countText);
      if (!MeshHasRepeatLetter(spacingText)) return false;
      spacingText = MeshSpacingWithoutMark(spacingText);
    }
    Int64 n = IntOf(countText, 0);
    Int64 s = IntOf(spacingText, 0);
    if (n == 0 && s == 0) {
      emptySeen = true;
    } else if (n * s == 0) {
      return false;
    } else if ((n > 0 || s > 0) && emptySeen) {
      return false;
    }
  }
  return true;
}

bool HasSecondGroupInput(const MeshWireGroup& l2) {
  if (!IsBlank(l2.Bar.SteelGrade) || l2.Bar.Length != 0 || l2.Bar.Diameter != 0 || l2.Bar.Hook)
    return true;
  if (!IsBlank(l2.EndDim[kEndStartL2]) || !IsBlank(l2.EndDim[kEndEndL2])) return true;
  for (int i = 0; i < kMeshPairCount; ++i) {
    if (!IsBlank(l2.N[i]) || !IsBlank(l2.S[i])) return true;
  }
  return false;
}

// The longitudinal wires of every group, for the cross-wire checks.
std::vector<MeshWire> AllLongWires(const MeshCoordinates& coords) {
  std::vector<MeshWire> wires;
  for (int k = 1; k <= kMeshLongGroupCount; ++k) {
    const MeshBarCoordinates& group = coords.LongGroup(k);
    wires.insert(wires.end(), group.Wires.begin(), group.Wires.begin() + group.WireCount);
  }
  return wires;
}

// Smallest number of longitudinal wires crossed strictly inside by one cross wire. All
// cross wires run from the same y1 to the same y2, so the longitudinal wires inside that
// band are fixed and a cross wire at x crosses those with x1 < x < x2.
Int64 FewestCrossWelds(const MeshBarCoordinates& cross, const std::vector<MeshWire>& longWires) {
  const MeshWire& band = cross.Wires[0];
  std::vector<int> starts;
  std::vector<int> ends;
  for (const MeshWire& wire : longWires) {
    if (band.Y1 < wire.Y1 && wire.Y1 < band.Y2 && wire.X1 < wire.X2) {
      starts.push_back(wire.X1);
      ends.push_back(wire.X2);
    }
  }
  std::sort(starts.begin(), starts.end());
  std::sort(ends.begin(), ends.end());
  Int64 fewest = std::numeric_limits<Int64>::max();
  for (int i = 0; i < cross.WireCount; ++i) {
    int x = cross.Wires[i].X1;
    // Started before x, less those that already ended at or before x.
    Int64 started = std::lower_bound(starts.begin(), starts.end(), x) - starts.begin();
    Int64 ended = std::upper_bound(ends.begin(), ends.end(), x) - ends.begin();
    fewest = std::min(fewest, started - ended);
  }
  return fewest;
}

// Smallest number of cross wires one longitudinal wire of the group crosses strictly inside.
Int64 FewestLongWelds(const MeshBarCoordinates& group, const MeshBarCoordinates& cross) {
  std::vector<int> xs = XPositions(cross);
  std::sort(xs.begin(), xs.end());
  Int64 fewest = std::numeric_limits<Int64>::max();
  for (int i = 0; i < group.WireCount; ++i) {
    const MeshWire& wire = group.Wires[i];
    Int64 count = 0;
    if (cross.WireCount > 0 && cross.Wires[0].Y1 < wire.Y1 && wire.Y1 < cross.Wires[0].Y2 &&
        wire.X1 < wire.X2) {
      count = (std::lower_bound(xs.begin(), xs.end(), wire.X2) - xs.begin()) -
              (std::upper_bound(xs.begin(), xs.end(), wire.X1) - xs.begin());
    }
    fewest = std::min(fewest, count);
  }
  return fewest;
}

// The smallest a - b over all pairs, starting from kNoEnd.
Int64 SmallestDifference(const std::vector<int>& a, const std::vector<int>& b) {
  if (a.empty() || b.empty()) return kNoEnd;
  Int64 difference =
      Int64{*std::min_element(a.begin(), a.end())} - *std::max_element(b.begin(), b.end());
  return std::min(kNoEnd, difference);
}

// True when some value of a and some value of b differ by less than 25.
bool AnyCloserThan25(const std::vector<int>& a, std::vector<int> b) {
  std::sort(b.begin(), b.end());
  for (int value : a) {
    auto nearest = std::lower_bound(b.begin(), b.end(), Int64{value} - 24,
                                    [](int element, Int64 bound) { return element < bound; });
    if (nearest != b.end() && Int64{*nearest} <= Int64{value} + 24) return true;
  }
  return false;
}

void CheckCrossWires(const MeshRecord& mesh, const MeshCoordinates& coords,
                     RaisedMessages& raised) {
  const MeshBarCoordinates& cross = coords.T;
  std::vector<Int64> spacings = DistinctSpacings(XPositions(cross));
  if (spacings.size() > 3) raised.Raise(kMeshMsgTooManyCrossSpacings);
  for (Int64 spacing : spacings) {
    if (spacing < 25) raised.Raise(kMeshMsgCrossSpacingTooShort);
    if (spacing > 1500) raised.Raise(kMeshMsgCrossSpacingTooLong);
  }

  std::vector<MeshWire> longWires = AllLongWires(coords);
  if (cross.WireCount > 0 && FewestCrossWelds(cross, longWires) < 2)
    raised.Raise(kMeshMsgCrossWeldsTooFew);

  // Over all pairs of a cross wire and a longitudinal wire: y - y1 and y2 - y.
  std::vector<int> longYs = Column(longWires, &MeshWire::Y1);
  Int64 startEnd = SmallestDifference(longYs, Column(cross, &MeshWire::Y1));
  Int64 finishEnd = SmallestDifference(Column(cross, &MeshWire::Y2), longYs);

  if (mesh.T.Bar.Hook && finishEnd < 150) raised.Raise(kMeshMsgStraightInBend);
  MeshEndLimit limit{};
  if (!MeshEndLimitFor(mesh.T.Bar.Diameter, limit)) {
    raised.Raise(kMeshMsgCannotBeMade);
  } else if (startEnd > limit.Cross || finishEnd > limit.Cross) {
    raised.Raise(kMeshMsgCrossEndTooLong);
  } else if (startEnd < 25 || finishEnd < 25) {
    raised.Raise(kMeshMsgCrossEndTooShort);
  }
}

void CheckLongGroup(const MeshWireGroup& group, const MeshBarCoordinates& wires,
                    const MeshBarCoordinates& cross, RaisedMessages& raised) {
  for (Int64 spacing : DistinctSpacings(YPositions(wires))) {
    if (spacing % 25 > 0) raised.Raise(kMeshMsgLongSpacingNot25);
  }
  if (wires.WireCount > 0 && FewestLongWelds(wires, cross) < 2)
    raised.Raise(kMeshMsgLongWeldsTooFew);

  std::vector<int> crossXs = XPositions(cross);
  Int64 startEnd = SmallestDifference(crossXs, Column(wires, &MeshWire::X1));
  Int64 finishEnd = SmallestDifference(Column(wires, &MeshWire::X2), crossXs);

  if (group.Bar.Hook && startEnd < 50) raised.Raise(kMeshMsgStraightInBend);
  MeshEndLimit limit{};
  if (!MeshEndLimitFor(group.Bar.Diameter, limit)) {
    raised.Raise(kMeshMsgCannotBeMade);
    return;
  }
  if (startEnd > limit.LongRear) raised.Raise(kMeshMsgLongRearEndTooLong);
  auto tooShort = [](Int64 end) { return end >= 0 && end <= 24; };
  if (finishEnd > limit.LongFront) {
    raised.Raise(kMeshMsgLongFrontEndTooLong);
  } else if (tooShort(startEnd) || tooShort(finishEnd)) {
    raised.Raise(kMeshMsgLongEndTooShort);
  }
}

void CheckDiameters(const MeshRecord& mesh, RaisedMessages& raised) {
  int cross = mesh.T.Bar.Diameter;
  int first = mesh.L1.Bar.Diameter;
  int allowed = (first == 16 || cross == 16) ? 6 : 3;
  if (std::abs(first - cross) > allowed) raised.Raise(kMeshMsgDiameterDifference);
  for (int k = 2; k <= kMeshLongGroupCount; ++k) {
    int diameter = mesh.LongGroup(k).Bar.Diameter;
    if (diameter > 0 && std::abs(diameter - cross) > 3) raised.Raise(kMeshMsgDiameterDifference);
  }
}

void CheckSize(const MeshCommonData& common, RaisedMessages& raised) {
  if (common.Width > 3750) {
    raised.Raise(kMeshMsgTooWide);
  } else if (common.Width > 3050) {
    raised.Raise(kMeshMsgWideTransport);
  } else if (common.Width > 2450) {
    raised.Raise(kMeshMsgWideHandling);
  } else if (common.Width < 1150) {
    raised.Raise(kMeshMsgTooNarrow);
  }
  if (common.Length > 8000) {
    raised.Raise(kMeshMsgTooLong);
  } else if (common.Length < 2500) {
    raised.Raise(kMeshMsgTooShort);
  }
}

void CheckInput(const MeshRecord& mesh, RaisedMessages& raised) {
  if (mesh.Common.Count < 1 || IsBlank(mesh.Common.MeshNo)) raised.Raise(kMeshMsgNoCountOrMark);
  const std::array<const MeshWireGroup*, 5> groups{&mesh.L1, &mesh.L2, &mesh.L3, &mesh.L4, &mesh.T};
  for (const MeshWireGroup* group : groups) {
    if (group->Bar.InUse && group->Bar.Weight < kSmallestGroupWeight)
      raised.Raise(kMeshMsgIncomplete);
  }
  for (const MeshWireGroup* group : groups) {
    if (group->Bar.InUse && !PairsComplete(*group)) raised.Raise(kMeshMsgIncomplete);
  }
  bool tooFewWires = mesh.L1.Bar.Count < 2 || mesh.T.Bar.Count < 2;
  for (int k = 2; k <= kMeshLongGroupCount; ++k) {
    const MeshWireData& bar = mesh.LongGroup(k).Bar;
    if (bar.InUse && bar.Count < 2) tooFewWires = true;
  }
  if (tooFewWires) raised.Raise(kMeshMsgIncomplete);
  if (!mesh.L2.Bar.InUse && HasSecondGroupInput(mesh.L2)) raised.Raise(kMeshMsgIncompleteL2);
}

void CheckSamePosition(const MeshRecord& mesh, const MeshCoordinates& coords,
                       RaisedMessages& raised) {
  for (int a = 1; a <= kMeshLongGroupCount; ++a) {
    for (int b = a + 1; b <= kMeshLongGroupCount; ++b) {
      if (!mesh.LongGroup(a).Bar.InUse || !mesh.LongGroup(b).Bar.InUse) continue;
      if (AnyCloserThan25(YPositions(coords.LongGroup(a)), YPositions(coords.LongGroup(b)))) {
        raised.Raise(kMeshMsgSamePosition);
      }
    }
  }
}

}  // namespace

// ---- Tables -------------------------------------------------------------------------------

const std::array<MeshMessage, kMeshMessageSlots>& MeshMessages() {
  static const std::array<MeshMessage, kMeshMessageSlots> messages{{
      {kMeshKindError, "Allmänt fel: nätet kan ej tillverkas!"},
      {kMeshKindAdvice, "För många delningar på tvärtrådar angivna (max 3)"},
      {kMeshKindAdvice, "För kort delning på tvärtråd angiven (min 25)"},
      {kMeshKindAdvice, "För lång delning på tvärtråd angiven (max 1500)"},
      {kMeshKindError, "Tvärtråd med mindre än två svetspunkter finns"},
      {kMeshKindAdvice, "För kort stångände på tvärtråd"},
      {kMeshKindAdvice, "För lång stångände på tvärtråd"},
      {kMeshKindError, "Delning för längsstänger måste vara multipel av 25 mm"},
      {kMeshKindAdvice, "Längstråd med mindre än två svetspunkter finns"},
      {kMeshKindAdvice, "För lång bakre stångände på längstråd"},
      {kMeshKindAdvice, "För lång främre stångände på längstråd"},
      {kMeshKindAdvice, "För kort stångände på längstråd"},
      {kMeshKindAdvice, "För kort delning på längsstång för nät med bredd > 2700"},
      {kMeshKindAdvice, "För stor skillnad mellan dimensioner på längs/tvärstång"},
      {kMeshKindAdvice, "Rakjärn är placerade för nära eller i bockningsområde"},
      {kMeshKindError, "Nätet är för brett för att kunna tillverkas"},
      {kMeshKindAdvice, "Nät bredare än 3050 mm är dyra att transportera"},
      {kMeshKindAdvice, "Ur hanteringssynpunkt är nätbredder på upp till 2450 mm att föredra"},
      {kMeshKindAdvice, "Nätet är för smalt för tillverkning"},
      {kMeshKindAdvice, "Nätet är för långt för att kunna tillverkas"},
      {kMeshKindAdvice, "Nätet är för kort för tillverkning"},
      {kMeshKindError, "Minst två stänger i samma position"},
      {kMeshKindError, "Ofullständig indata eller okända stålsorter/dimensioner"},
      {kMeshKindError, "Ofullständig indata på Längsstång 2"},
      {kMeshKindAdvice, "Antal nät eller nätnr är ej angivet"},
      {kMeshKindNone, ""},
  }};
  return messages;
}

std::string MeshMessageLine(int m) {
  const MeshMessage& message = MeshMessages()[m];
  std::string prefix = message.Kind == kMeshKindError    ? "Fel: "
                       : message.Kind == kMeshKindAdvice ? "Råd: "
                                                         : "";
  return prefix + std::string(message.Text);
}

bool MeshEndLimitFor(int diameter, MeshEndLimit& limit) {
  // MeshEndLimits, diameters 4..16.
  static const std::array<MeshEndLimit, 13> limits{{
      {450, 800, 250},    // 4
      {450, 800, 250},    // 5
      {550, 1000, 300},   // 6
      {650, 1200, 350},   // 7
      {750, 1500, 400},   // 8
      {850, 1500, 350},   // 9
      {1000, 1500, 500},  // 10
      {1000, 1500, 600},  // 11
      {1000, 1500, 600},  // 12
      {1000, 1500, 600},  // 13
      {1000, 1500, 600},  // 14
      {1000, 1500, 600},  // 15
      {1200, 1700, 600},  // 16
  }};
  if (diameter < 4 || diameter > 16) return false;
  limit = limits[diameter - 4];
  return true;
}

std::string_view MeshVerdictText(MeshVerdict verdict) {
  switch (verdict) {
    case MeshVerdict::Ok:
      return "Nätet verkar vara OK!";
    case MeshVerdict::Doubtful:
      return "Nätet innehåller tveksamheter, bör eventuellt kollas med leverantör!";
    case MeshVerdict::Faulty:
      break;
  }
  return "Nätet är ofullständigt angivet eller är EJ tillverkningsbart!";
}

MeshVerdict MeshCheckResult::Verdict() const {
  if (Ok) return MeshVerdict::Ok;
  return HasError ? MeshVerdict::Faulty : MeshVerdict::Doubtful;
}

// ---- Clearing -------------------------------------------------------------------------

bool MeshRules::ClearMesh(MeshRecord& mesh) const {
  mesh = MeshRecord{};
  return true;
}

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
    compose(group, strings.LongGroup(k), edgeText, IntOf(edgeText, 0), strings.Common.Width);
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
    count = IntOf(token.substr(0, x), 0);
    distance = IntOf(token.substr(x + 1, 20), 0);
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

// ---- Calculation ----------------------------------------------------------------------

void MeshRules::Calculate(MeshRecord& mesh) const {
  auto coords = std::make_unique<MeshCoordinates>();
  MeshToCoordinates(mesh, *coords);

  // L2..L4 take part only with wires. A group that drops out must not shape the mesh
  // (it is not saved), so the wires are built again without it.
  bool droppedOut = false;
  for (int k = 2; k <= kMeshLongGroupCount; ++k) {
    MeshWireData& bar = mesh.LongGroup(k).Bar;
    bool inUse = coords->LongGroup(k).WireCount > 0;
    if (bar.InUse && !inUse) droppedOut = true;
    bar.InUse = inUse;
  }
  if (droppedOut) MeshToCoordinates(mesh, *coords);

  CalcMeshSize(mesh);
  for (int k = 1; k <= kMeshLongGroupCount; ++k)
    mesh.LongGroup(k).Bar.Count = coords->LongGroup(k).WireCount;
  mesh.T.Bar.Count = coords->T.WireCount;

  // End dimensions: past the last longitudinal wire to the mesh edge, and how far each
  // longitudinal group reaches past the last cross wire.
  for (int k = 1; k <= kMeshLongGroupCount; ++k) {
    mesh.LongGroup(k).EndDim[MeshEndSlot(k)].clear();
    mesh.T.EndDim[MeshEndSlot(k)].clear();
  }
  const MeshBarCoordinates& cross = coords->T;
  for (int k = 1; k <= kMeshLongGroupCount; ++k) {
    const MeshBarCoordinates& wires = coords->LongGroup(k);
    if (wires.WireCount == 0) continue;
    const MeshWire& last = wires.Wires[wires.WireCount - 1];
    mesh.LongGroup(k).EndDim[MeshEndSlot(k)] = std::to_string(Int64{mesh.Common.Width} - last.Y1);
    if (cross.WireCount > 0) {
      Int64 beyond = Int64{wires.Wires[0].X2} - cross.Wires[cross.WireCount - 1].X1;
      mesh.T.EndDim[MeshEndSlot(k)] = std::to_string(beyond);
    }
  }

  CalcHooks(mesh);
  CalcWeights(mesh);
}

void MeshRules::CalcHooks(MeshRecord& mesh) const {
  for (MeshWireGroup* group : {&mesh.L1, &mesh.L2, &mesh.L3, &mesh.L4, &mesh.T}) {
    MeshWireData& bar = group->Bar;
    bar.BendRadius = 0;
    bar.HookAdd = 0;
    if (!bar.InUse || !bar.Hook) continue;
    bar.BendRadius = BarData().BendDim(bar.SteelGrade, 3, 180, bar.Diameter);
    int hookAdd = SteelCatalogue::HookAddition(180, bar.BendRadius, bar.Diameter);
    // Rounded up to whole centimetres.
    if (hookAdd > 0 && hookAdd % 10 != 0) hookAdd += 10 - hookAdd % 10;
    bar.HookAdd = hookAdd;
  }
}

void MeshRules::CalcWeights(MeshRecord& mesh) const {
  double total = 0.0;
  for (MeshWireGroup* group : {&mesh.L1, &mesh.L2, &mesh.L3, &mesh.L4, &mesh.T}) {
    MeshWireData& bar = group->Bar;
    // A group out of use weighs nothing: its old weight must not stay in the sum.
    bar.Weight = 0.0f;
    if (bar.InUse) {
      double weight =
          BarData().BarWeight(bar.SteelGrade, static_cast<double>(bar.Length) + bar.HookAdd,
                              bar.Diameter) *
          bar.Count;
      if (bar.Double) weight *= 2;
      bar.Weight = static_cast<float>(weight);
    }
    total += bar.Weight;
  }
  mesh.Common.Weight = static_cast<float>(total);
}

// ---- Check ----------------------------------------------------------------------------

bool MeshRules::CheckMesh(const MeshRecord& mesh, bool& hasError,
                          std::vector<std::string>& messages) const {
  RaisedMessages raised(hasError, messages);
  auto coords = std::make_unique<MeshCoordinates>();
  if (!MeshToCoordinates(mesh, *coords)) raised.Raise(kMeshMsgIncomplete);

  CheckInput(mesh, raised);
  CheckCrossWires(mesh, *coords, raised);
  for (int k = 1; k <= 2; ++k) {
    if (mesh.LongGroup(k).Bar.InUse)
      CheckLongGroup(mesh.LongGroup(k), coords->LongGroup(k), coords->T, raised);
  }
  CheckDiameters(mesh, raised);
  CheckSize(mesh.Common, raised);
  CheckSamePosition(mesh, *coords, raised);

  if (!raised.Any()) messages.emplace_back(MeshVerdictText(MeshVerdict::Ok));
  return !raised.Any();
}

MeshCheckResult MeshRules::CheckMesh(const MeshRecord& mesh) const {
  MeshCheckResult result;
  result.Ok = CheckMesh(mesh, result.HasError, result.Messages);
  return result;
}

MeshRules& TheMeshRules() {
  static MeshRules instance;
  return instance;
}

}  // namespace koltra
