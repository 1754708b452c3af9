// The diagonal bar of a lattice girder, bent in waves between the top and the
// bottom bar.
#pragma once

#include <string>

namespace koltra {

struct GirderDiagonal {
  std::string SteelGrade;
  int Dimension = 0;        // diameter code
  double WaveLength = 0.0;  // mm: the distance "D" of one wave
  int NrWaveLengthes = 0;   // whole waves
  int Length = 0;           // cut length, mm
  double Weight = 0.0;      // kg
};

}  // namespace koltra
