// What the girder window lets the user choose: the ranges of its number fields, the
// lengths of its texts and the grades and diameters of its pick lists. The table of
// weights (GirderWeights.h) decides which of the choices make a valid girder.
#pragma once

#include <array>
#include <string_view>

#include "shapes/InputRange.h"

namespace koltra {

inline constexpr InputRange kGirderCountRange{0, 999999, 1};
inline constexpr InputRange kGirderHeightRange{80, 300, 1};
inline constexpr InputRange kGirderLengthRange{200, 40000, 1};
inline constexpr InputRange kGirderRadiusRange{0, 9999999, 100};
inline constexpr InputRange kGirderWidthRange{0, 200, 1};

// The mark and the remark as the window takes them.
inline constexpr int kGirderMarkLength = 7;
inline constexpr int kGirderNotesLength = 15;

// The grades of the top and the bottom bar; the diagonal's is fixed (kDiagonalGrade).
inline constexpr std::array<std::string_view, 4> kGirderBarGrades = {"K500C-T", "B500C", "K500AB-W",
                                                                     "Sds500"};

// Diameter codes (DiameterCode.h) of each bar; only the top and the diagonal bar
// come in 4.5 mm.
inline constexpr std::array<int, 10> kTopBarDimensions = {4, 45, 5, 6, 7, 8, 9, 10, 11, 12};
inline constexpr std::array<int, 10> kDiagonalBarDimensions = {4, 45, 5, 6, 7, 8, 9, 10, 11, 12};
inline constexpr std::array<int, 9> kBottomBarDimensions = {4, 5, 6, 7, 8, 9, 10, 11, 12};

}  // namespace koltra
