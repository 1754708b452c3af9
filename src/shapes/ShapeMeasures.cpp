/*
 * Resets every measure member by member and maps token numbers onto the measure fields in both
 * directions. GetValue also yields fixed angles for the plain bend tokens and computes the slope
 * angle of SH from b and y. SetValue keeps RadiusText in step with Radius.
 */
#include "ShapeMeasures.h"

#include <charconv>
#include <cmath>
#include <numbers>

namespace koltra {

void ShapeMeasures::Clear() {
  Code.clear();
  Diameter = 0.0;
  End1 = ' ';
  End2 = ' ';
  A = B = C = D = E = F = G = 0;
  X = Y = 0;
  V = S = T = U = 0;
  Radius = 0;
  RadiusText.clear();
  HookRadius = 0;
  HookLength = 0;
  SumNote1.clear();
  SumNote2.clear();
  BoxWidth = 0;
  BoxLength = 0;
}

int ShapeMeasures::GetValue(int token) const {
  switch (token) {
    case kTokA:
      return A;
    case kTokB:
      return B;
    case kTokC:
      return C;
    case kTokD:
      return D;
    case kTokE:
      return E;
    case kTokF:
      return F;
    case kTokG:
      return G;
    case kTokX:
      return X;
    case kTokY:
      return Y;
    case kTokV:
      return V;
    case kTokS:
      return S;
    case kTokT:
      return T;
    case kTokU:
      return U;
    case kTokR:
      return Radius;
    case kTokBend90:
      return 90;
    case kTokBend180:
      return 180;
    case kTokCalc: {
      // The slope of SH: its middle part b rises by half the width y.
      double half_width = Y / 2.0;
      // Example: B = 500, Y = 600 gives half_width 300 and run 2 * sqrt(250000 - 90000) = 800, so
      // atan(600 / 800) rounds to 37 degrees. fabs keeps the root real when half the width exceeds
      // b.
      double run = 2.0 * std::sqrt(std::fabs(static_cast<double>(B) * B - half_width * half_width));
      // A zero run (for example B = 300, Y = 600) returns 90 directly instead of dividing by zero.
      if (run == 0.0) return 90;
      return static_cast<int>(std::nearbyint(std::atan(Y / run) * 180.0 / std::numbers::pi));
    }
    case kTokHookRadius:
      return HookRadius;
    case kTokHookLength:
      return HookLength;
    default:
      return 0;
  }
}

void ShapeMeasures::SetValue(int token, int value) {
  switch (token) {
    case kTokA:
      A = value;
      break;
    case kTokB:
      B = value;
      break;
    case kTokC:
      C = value;
      break;
    case kTokD:
      D = value;
      break;
    case kTokE:
      E = value;
      break;
    case kTokF:
      F = value;
      break;
    case kTokG:
      G = value;
      break;
    case kTokX:
      X = value;
      break;
    case kTokY:
      Y = value;
      break;
    case kTokV:
      V = value;
      break;
    case kTokS:
      S = value;
      break;
    case kTokT:
      T = value;
      break;
    case kTokU:
      U = value;
      break;
    case kTokR: {
      Radius = value;
      // Written in place: every bent row's radius is set here.
      char digits[16];
      // to_chars writes decimal digits with no terminator, so the text is taken up to the returned
      // end pointer. Sixteen bytes hold any int.
      RadiusText.assign(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
      break;
    }
    case kTokHookRadius:
      HookRadius = value;
      break;
    case kTokHookLength:
      HookLength = value;
      break;
    // Tokens 22 to 24 can be read but are ignored here, like any unknown token.
    default:
      break;
  }
}

}  // namespace koltra
