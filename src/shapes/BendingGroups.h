// The summaries' view of shape codes: the shape index of a row's code (1..29 built-in,
// 31..49 user codes, 50 FL) and the bending group of each index (1 simplest .. 6 hardest,
// 0 not bent, -1 straight length goods).
#pragma once

#include <string_view>

namespace koltra {

inline constexpr int kBendGroupStraight = -1;  // length goods and products
inline constexpr int kBendGroupNone = 0;

// The code number of a row's code: "B" and "BA" give 2, "AB" and "ABA" give 31, "FL"
// gives 50; unknown gives 0.
int ShapeIndexOfName(std::string_view code);
// Indexes 0..29 from the table, 50 -> -1, every other index from 30 on -> 6.
int BendingGroup(int shapeIndex);

}  // namespace koltra
