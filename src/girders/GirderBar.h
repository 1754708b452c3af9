// One straight bar of a lattice girder: the top bar or the bottom bar.
#pragma once

#include <string>

namespace koltra {

struct GirderBar {
  std::string SteelGrade;  // Windows-1252, as in the row
  int Dimension = 0;       // diameter code: 4.5 mm is 45 (DiameterCode.h)
  int Length = 0;          // mm
  double Weight = 0.0;     // kg
};

}  // namespace koltra
