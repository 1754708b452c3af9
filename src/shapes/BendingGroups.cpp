// Shape indexes and bending groups as the weight summaries and the row classifier use them.
#include "BendingGroups.h"

#include <array>

#include "ShapeCatalogue.h"

namespace koltra {
namespace {

// Bending groups of the built-in codes, by code number 0..29.
constexpr std::array<int, 30> kBuiltInGroups = {0, 1, 1, 2, 1, 2, 2, 1, 2, 4, 3, 3, 3, 3, 4,
                                                3, 3, 5, 5, 6, 5, 3, 5, 3, 4, 4, 4, 5, 5, 3};
constexpr int kUserShapeGroup = 6;

}  // namespace

int ShapeIndexOfName(std::string_view code) {
  return ShapeCodeNo(code) % 100;
}

int BendingGroup(int shapeIndex) {
  if (shapeIndex < 0) return kBendGroupNone;
  if (shapeIndex < static_cast<int>(kBuiltInGroups.size()))
    return kBuiltInGroups[static_cast<std::size_t>(shapeIndex)];
  if (shapeIndex == kShapeFL) return kBendGroupStraight;
  return kUserShapeGroup;
}

}  // namespace koltra
