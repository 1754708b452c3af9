// The welded-mesh records: one mesh as entered (common data and five wire groups), the
// same mesh as position strings, and as wire segments. Plain values, copied freely.
// Texts are Windows-1252 bytes like every other field of a document.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace koltra {

// Slots of a group's N, S and EndDim texts (0-based here; the editor numbers them 1..8).
constexpr int kMeshPairCount = 8;
constexpr int kMeshEndDimCount = 8;
// Longitudinal groups k = 1..4 are L1, L2, L3, L4; the cross group is T.
constexpr int kMeshLongGroupCount = 4;
// Wires held per group in the coordinate record; further wires are dropped.
constexpr int kMeshMaxWires = 2000;

// EndDim slots. In longitudinal group k's own record only its start and end slot are used
// (start: entered edge distance from y = 0 to the first wire; end: computed distance from the
// last wire to y = Width). In T's record the start slot of k is how far group k reaches before
// the first cross wire (entered for k 1, 2; filled by linking for k 3, 4), the end slot how far
// it reaches past the last cross wire (computed).
enum MeshEndSlotIndex : int {
  kEndStartL1 = 0,
  kEndStartL2 = 1,
  kEndEndL1 = 2,
  kEndEndL2 = 3,
  kEndStartL3 = 4,
  kEndStartL4 = 5,
  kEndEndL3 = 6,
  kEndEndL4 = 7,
};

// Start / end slot of longitudinal group k = 1..4.
constexpr int MeshStartSlot(int k) {
  return k == 1 ? kEndStartL1 : k == 2 ? kEndStartL2 : k == 3 ? kEndStartL3 : kEndStartL4;
}
constexpr int MeshEndSlot(int k) {
  return k == 1 ? kEndEndL1 : k == 2 ? kEndEndL2 : k == 3 ? kEndEndL3 : kEndEndL4;
}

// Data of the whole mesh.
struct MeshCommonData {
  int Count = 0;         // identical meshes of this mark ("Antal")
  std::string MeshNo;    // mesh mark ("Nät Nr")
  std::string TolClass;  // tolerance class "1", "2" or "3"
  float Weight = 0.0f;   // kg per mesh (computed)
  int Width = 0;         // mm (computed)
  int Length = 0;        // mm (computed)
  int HookSide = 0;      // 0 none, 1 or 2: the hook side shown ("Kroksida")

  bool operator==(const MeshCommonData&) const = default;
};

// Data of one wire group.
struct MeshWireData {
  bool InUse = false;
  std::string SteelGrade;  // e.g. "NK500AB-W"
  int Diameter = 0;        // mm
  int Length = 0;          // cut length of one wire without hook allowance, mm
  int Count = 0;           // wires in one mesh (computed)
  float Weight = 0.0f;     // kg of the group in one mesh (computed)
  bool Hook = false;       // every wire ends in a 180 degree hook ("Krok")
  int BendRadius = 0;      // mm (computed)
  int HookAdd = 0;         // mm added per wire for its hook (computed, multiple of 10)
  bool Double = false;     // two wires per position ("x2")

  bool operator==(const MeshWireData&) const = default;
};

// One wire group as entered: spacing pairs (N[i], S[i]) as typed, and the end dimensions.
struct MeshWireGroup {
  MeshWireData Bar;
  std::array<std::string, kMeshPairCount> N;
  std::array<std::string, kMeshPairCount> S;
  std::array<std::string, kMeshEndDimCount> EndDim;

  bool operator==(const MeshWireGroup&) const = default;
};

// One mesh as entered. Record order puts T third; wherever the longitudinal groups are
// walked it is L1, L2, L3, L4 (LongGroup(1..4)). L3 and L4 hold a linked page's groups.
struct MeshRecord {
  MeshCommonData Common;
  MeshWireGroup L1;
  MeshWireGroup L2;
  MeshWireGroup T;
  MeshWireGroup L3;
  MeshWireGroup L4;

  // Longitudinal group k = 1..4 (L1, L2, L3, L4).
  MeshWireGroup& LongGroup(int k) { return k == 1 ? L1 : k == 2 ? L2 : k == 3 ? L3 : L4; }
  const MeshWireGroup& LongGroup(int k) const {
    return k == 1 ? L1 : k == 2 ? L2 : k == 3 ? L3 : L4;
  }

  bool operator==(const MeshRecord&) const = default;
};

// One group as a position string such as "1x50+10x150+1x50".
struct MeshWireGroupText {
  MeshWireData Bar;
  int XOffset = 0;  // x at which a longitudinal group's wires start
  std::string Positions;

  bool operator==(const MeshWireGroupText&) const = default;
};

struct MeshText {
  MeshCommonData Common;
  MeshWireGroupText L1;
  MeshWireGroupText L2;
  MeshWireGroupText T;
  MeshWireGroupText L3;
  MeshWireGroupText L4;

  MeshWireGroupText& LongGroup(int k) { return k == 1 ? L1 : k == 2 ? L2 : k == 3 ? L3 : L4; }
  const MeshWireGroupText& LongGroup(int k) const {
    return k == 1 ? L1 : k == 2 ? L2 : k == 3 ? L3 : L4;
  }
};

// One wire as a segment, mm. Longitudinal: Y1 == Y2; cross: X1 == X2.
struct MeshWire {
  int X1 = 0;
  int Y1 = 0;
  int X2 = 0;
  int Y2 = 0;

  bool operator==(const MeshWire&) const = default;
};

// One group as segments: Wires[0 .. WireCount - 1] are valid.
struct MeshBarCoordinates {
  MeshWireData Bar;
  int WireCount = 0;
  std::array<MeshWire, kMeshMaxWires> Wires{};
};

// The whole mesh as segments (a fixed-size value, about 160 kB: keep it off small stacks
// in tight recursion, but a local of one is fine).
struct MeshCoordinates {
  MeshCommonData Common;
  MeshBarCoordinates L1;
  MeshBarCoordinates L2;
  MeshBarCoordinates T;
  MeshBarCoordinates L3;
  MeshBarCoordinates L4;

  MeshBarCoordinates& LongGroup(int k) { return k == 1 ? L1 : k == 2 ? L2 : k == 3 ? L3 : L4; }
  const MeshBarCoordinates& LongGroup(int k) const {
    return k == 1 ? L1 : k == 2 ? L2 : k == 3 ? L3 : L4;
  }
};

// Repeat pairs: from pair 2 on, N[i] = "<c" and S[i] = "Xk" repeat the c pairs before,
// k times in all. The letter may be typed either case.
// True when a count text holds the repeat mark "<".
bool MeshHasRepeatMark(std::string_view countText);
// The count text without its first "<" (not trimmed).
std::string MeshCountWithoutMark(std::string_view countText);
// The spacing text without its repeat letter "X" in either case (not trimmed). A second
// letter right after it (the "Xx3" that older files made of a typed "x3") goes as well.
std::string MeshSpacingWithoutMark(std::string_view spacingText);
// True when a spacing text holds the repeat letter in either case.
bool MeshHasRepeatLetter(std::string_view spacingText);

}  // namespace koltra
