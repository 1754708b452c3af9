// The mesh room: the rules of welded mesh (its records, this computer and check, the
// mesh sums and the fast mesh).
//
// The mesh computer: from a mesh as entered to its size, position strings, wire segments,
// counts, hooks and weights, and the check against the limits of mesh manufacture.
// Implemented over a file per idea: MeshPositions.cpp (size, position strings, wire
// segments), MeshRules.cpp (counts, end dimensions, hooks, weights), MeshCheck.cpp and
// MeshCheckMessages.cpp (the check and its tables).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "mesh/MeshRecord.h"

namespace koltra {

// Numbers of the check messages (index into MeshMessages()).
enum MeshMessageNo : int {
  kMeshMsgCannotBeMade = 0,
  kMeshMsgTooManyCrossSpacings = 1,
  kMeshMsgCrossSpacingTooShort = 2,
  kMeshMsgCrossSpacingTooLong = 3,
  kMeshMsgCrossWeldsTooFew = 4,
  kMeshMsgCrossEndTooShort = 5,
  kMeshMsgCrossEndTooLong = 6,
  kMeshMsgLongSpacingNot25 = 7,
  kMeshMsgLongWeldsTooFew = 8,
  kMeshMsgLongRearEndTooLong = 9,
  kMeshMsgLongFrontEndTooLong = 10,
  kMeshMsgLongEndTooShort = 11,
  kMeshMsgLongSpacingWideMesh = 12,  // kept in the table; no check raises it
  kMeshMsgDiameterDifference = 13,
  kMeshMsgStraightInBend = 14,
  kMeshMsgTooWide = 15,
  kMeshMsgWideTransport = 16,
  kMeshMsgWideHandling = 17,
  kMeshMsgTooNarrow = 18,
  kMeshMsgTooLong = 19,
  kMeshMsgTooShort = 20,
  kMeshMsgSamePosition = 21,
  kMeshMsgIncomplete = 22,
  kMeshMsgIncompleteL2 = 23,
  kMeshMsgNoCountOrMark = 24,
};

constexpr int kMeshMessageSlots = 26;  // 25 messages and one unused empty slot

enum MeshMessageKind : int { kMeshKindNone = 0, kMeshKindError = 1, kMeshKindAdvice = 2 };

struct MeshMessage {
  MeshMessageKind Kind;
  std::string_view Text;  // UTF-8
};

// The message table (MeshMessages with their MeshMessageKinds).
const std::array<MeshMessage, kMeshMessageSlots>& MeshMessages();
// The line of message m as the check writes it: "Fel: " or "Råd: " and the text.
std::string MeshMessageLine(int m);

// Largest allowed bar ends, mm, for one wire diameter.
struct MeshEndLimit {
  int LongFront;  // longitudinal wire, end side ("främre")
  int LongRear;   // longitudinal wire, start side ("bakre")
  int Cross;      // cross wire, either side
};
// MeshEndLimits for diameters 4..16; false for any other diameter.
bool MeshEndLimitFor(int diameter, MeshEndLimit& limit);

// The three verdicts of a check (green, yellow, red) and their texts (UTF-8).
enum class MeshVerdict { Ok, Doubtful, Faulty };
std::string_view MeshVerdictText(MeshVerdict verdict);

// What a check found: Ok when no message was raised; HasError when an error was.
struct MeshCheckResult {
  bool Ok = false;
  bool HasError = false;
  std::vector<std::string> Messages;  // UTF-8 lines, "Nätet verkar vara OK!" alone when Ok

  MeshVerdict Verdict() const;
  std::string_view VerdictText() const { return MeshVerdictText(Verdict()); }
};

// Stateless; use the one instance TheMeshRules(). No operation shows a message or throws.
class MeshRules {
 public:
  // Numbers 0, texts empty, flags false in Common and all five groups.
  bool ClearMesh(MeshRecord& mesh) const;
  // Common and each group's data cleared, every WireCount 0.
  bool ClearCoordinates(MeshCoordinates& coords) const;

  // Width and Length of Common from the cross wires' length and the groups' lengths and
  // reaches before the first cross wire. Only groups in use count, so that a group left
  // out (and not saved) leaves the size as it is.
  void CalcMeshSize(MeshRecord& mesh) const;

  // The position strings of the groups in use (first half of MeshToCoordinates); false on
  // an arithmetic overflow (such a group then gets no position string).
  bool MeshToStrings(const MeshRecord& mesh, MeshText& strings) const;
  // The wire segments from the position strings; false on an arithmetic overflow (the
  // wires placed until then stay).
  bool StringsToCoordinates(const MeshText& strings, MeshCoordinates& coords) const;
  // Both of the above; the mesh is not changed.
  bool MeshToCoordinates(const MeshRecord& mesh, MeshCoordinates& coords) const;

  // The spacing part of a group's position string ("+2x100+2x100+..."), repeats expanded,
  // and the sum of count x spacing over the pairs placed. False on an overflow of the sum.
  bool SpacingPart(const MeshWireGroup& group, std::string& text, long long& sum) const;
  // The wire positions a position string places (at most kMeshMaxWires); false on an
  // arithmetic overflow (the positions found until then stay).
  bool ParsePositions(std::string_view positions, std::vector<int>& placed) const;

  // Every computed field: size, counts (L2..L4 in use only with wires), end dimensions,
  // hooks, weights.
  void Calculate(MeshRecord& mesh) const;
  // BendRadius and HookAdd of all five groups.
  void CalcHooks(MeshRecord& mesh) const;
  // Weights of the groups in use (others 0) and of the mesh.
  void CalcWeights(MeshRecord& mesh) const;

  // The manufacturability check on the computed fields of the last Calculate. Appends its
  // lines to `messages`; true when no message was raised.
  bool CheckMesh(const MeshRecord& mesh, bool& hasError, std::vector<std::string>& messages) const;
  MeshCheckResult CheckMesh(const MeshRecord& mesh) const;
};

MeshRules& TheMeshRules();

}  // namespace koltra
