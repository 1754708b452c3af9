// The manufacturability check of a calculated mesh: its wires against the limits of
// mesh manufacture, each finding raised once as an error or an advice.
#include "mesh/MeshRules.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

#include "core/NumberReading.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"

namespace koltra {

namespace {

using Int64 = long long;

// Bar ends when no pair of wires was seen.
constexpr Int64 kNoEnd = 100000;
constexpr float kSmallestGroupWeight = 0.01f;
constexpr int kMaxSpacingsCollected = 8;

bool IsBlank(std::string_view text) {
  return TrimView(text).empty();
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
  if (StrToIntDefault(group.N[0], 0) < 1 || StrToIntDefault(group.S[0], 0) < 1) return false;
  bool emptySeen = false;
  for (int i = 1; i < kMeshPairCount; ++i) {
    std::string countText = group.N[i];
    std::string spacingText = UpperSwedish(group.S[i]);
    if (MeshHasRepeatMark(countText)) {
      countText = MeshCountWithoutMark(countText);
      if (!MeshHasRepeatLetter(spacingText)) return false;
      spacingText = MeshSpacingWithoutMark(spacingText);
    }
    Int64 n = StrToIntDefault(countText, 0);
    Int64 s = StrToIntDefault(spacingText, 0);
    if (n == 0 && s == 0) {
      emptySeen = true;
    } else if (n * s == 0 || ((n > 0 || s > 0) && emptySeen)) {
      // A count without a spacing (or the other way round), or a group after an empty one.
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

}  // namespace koltra
