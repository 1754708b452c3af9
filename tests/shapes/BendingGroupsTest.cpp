// Shape indexes of row codes as the summaries read them, and their bending groups.
#include "shapes/BendingGroups.h"

#include <gtest/gtest.h>

namespace koltra {
namespace {

// A trailing "A" is dropped for some codes ("BA", "EXA", "ZA", "ABA", "ATA") but not for others
// ("AA", "OA", "FLA" give 0). Small letters and surrounding spaces are accepted. Empty, blank and
// unknown codes give 0.
TEST(BendingGroups, ShapeIndexOfName) {
  struct Case {
    const char* code;
    int index;
  };
  const Case cases[] = {
      {"A", 1},    {"B", 2},   {"BA", 2},  {" B ", 2}, {"EX", 6},   {"EXA", 6},
      {"O", 17},   {"Z", 29},  {"ZA", 29}, {"AB", 31}, {"ABA", 31}, {"AT", 49},
      {"ATA", 49}, {"FL", 50}, {"AA", 0},  {"AU", 0},  {"OA", 0},   {"b", 2},
      {"FLA", 0},  {"", 0},    {"   ", 0}, {"ABC", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ShapeIndexOfName(c.code), c.index) << '"' << c.code << '"';
}

// Index 0 and negative indexes fall in group 0, while 50 alone gives -1.
TEST(BendingGroups, GroupOfIndex) {
  struct Case {
    int index;
    int group;
  };
  const Case cases[] = {
      {0, 0},  {1, 1},  {3, 2},  {9, 4},  {10, 3}, {17, 5},  {19, 6}, {21, 3},
      {24, 4}, {29, 3}, {30, 6}, {31, 6}, {49, 6}, {50, -1}, {51, 6}, {-1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(BendingGroup(c.index), c.group) << c.index;
}

}  // namespace
}  // namespace koltra
