// The lattice girder being computed: what the user asks for (count, height,
// length, radius, width, bars, options) and what the computation makes of it.
#pragma once

#include <string>
#include <string_view>

#include "girders/DiagonalBar.h"
#include "girders/GirderBar.h"

namespace koltra {

inline constexpr std::string_view kGirderSingle = "Single";
inline constexpr std::string_view kGirderDouble = "Double";
// The diagonal bar is always of this grade, whatever its row says.
inline constexpr std::string_view kDiagonalGrade = "Sds500";

struct Girder {
  std::string Designation;  // the computed designation, e.g. "SB 5000 868-150"
  std::string Mark;         // the bar mark (the row's Litt), Windows-1252
  std::string Notes;        // remark (the row's Remarks), Windows-1252
  int NrGirders = 0;
  double GirderWeight = 0.0;  // kg per girder
  std::string
      GirderType;  // "Single" or "Double": a double girder has two bottom and two diagonal bars
  bool EvenTop = false;     // option u
  int Height = 0;           // mm, dimension b
  int DesiredLength = 0;    // mm
  int ActualLength = 0;     // mm, the producible length
  int DesiredWidth = 0;     // mm, dimension d
  int Radius = 0;           // mm, dimension c; 0 = straight
  int ElevationMiddle = 0;  // rise at the middle, mm; 0 = straight, -1 = radius too small
  bool HeatTreat = false;   // option v
  bool Paint = false;       // option s
  bool HalfStep = false;    // option t
  GirderDiagonal DiagonalBar;
  GirderBar TopBar;
  GirderBar BottomBar;

  bool IsSingle() const { return GirderType == kGirderSingle; }
};

// The girder an empty row starts from: one double girder 5000 long and 150 high,
// diagonal "Sds500" 6, top and bottom bar "Ps500" 8.
bool GirderDefaults(Girder& girder);

}  // namespace koltra
