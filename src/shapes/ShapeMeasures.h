// The measures of one bent bar in the shape engine: code, diameter, end designations,
// part dimensions a..g, x, y, angles v, s, t, u, bending radius and hook data,
// addressed by their token numbers.
#pragma once

#include <string>

#include "ShapeTokens.h"

namespace koltra {

// An end designated "L" or "M" ends in a hook (bent to one side or the other).
inline bool IsHookEnd(char end) {
  return end == 'L' || end == 'M';
}

class ShapeMeasures {
 public:
  std::string Code;  // trimmed shape code
  double Diameter = 0.0;
  char End1 = ' ';
  char End2 = ' ';
  int A = 0, B = 0, C = 0, D = 0, E = 0, F = 0, G = 0;
  int X = 0, Y = 0;
  int V = 0, S = 0, T = 0, U = 0;
  int Radius = 0;  // token 21
  std::string RadiusText;
  int HookRadius = 0;  // token 39
  int HookLength = 0;  // token 40
  std::string SumNote1;
  std::string SumNote2;
  int BoxWidth = 0;
  int BoxLength = 0;

  // Member by member rather than from a new object: every computed row clears the
  // engine's bar, and its texts keep their room.
  void Clear();
  bool operator==(const ShapeMeasures&) const = default;
  // Tokens 7..13, 15..21, 39, 40 give their measure; 22 gives 90, 23 gives 180,
  // 24 the computed angle of SH; any other token 0.
  int GetValue(int token) const;
  // Tokens 7..13, 15..21, 39 and 40 only; token 21 also sets RadiusText.
  void SetValue(int token, int value);
};

}  // namespace koltra
