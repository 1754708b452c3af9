// Token numbers of the measures of a bending shape. The same numbers name the steps
// of a shape's outline, index the requirement rows and the measure arrays of the
// engine, and identify a measure in messages. A negative token in an outline bends
// to the other side.
#pragma once

#include <array>

namespace koltra {

enum ShapeToken : int {
  kTokCutLength = 5,
  kTokStart = 6,  // end 1 designation, start of the outline
  kTokA = 7,
  kTokB = 8,
  kTokC = 9,
  kTokD = 10,
  kTokE = 11,
  kTokF = 12,
  kTokG = 13,
  kTokEnd = 14,  // end 2 designation, end of the outline
  kTokX = 15,
  kTokY = 16,
  kTokV = 17,
  kTokS = 18,
  kTokT = 19,
  kTokU = 20,
  kTokR = 21,
  kTokBend90 = 22,
  kTokBend180 = 23,
  kTokCalc = 24,  // a bend whose angle is computed
  kTokArc = 25,   // a full arc (codes O and Q)
  kTokHookRadius = 39,
  kTokHookLength = 40,
};

// An outline: entry 1 is the lead number, then the tokens, zeros after the end.
using TokenArray = std::array<int, 101>;

// Requirement row of a code, indexed by token 6..22 (entries below 6 stay 0):
// 0 = not part of the code; 1..99 = must be given, counts that many times in the
// length sum; 101..199 = derived or may be left out, counts (value - 100) times.
// Entry 22 counts the unnamed 90 degree bends.
using RequirementRow = std::array<int, 23>;

inline bool IsPartToken(int token) {
  return token >= kTokA && token <= kTokG;
}
inline bool IsAngleToken(int token) {
  return token >= kTokV && token <= kTokU;
}

}  // namespace koltra
