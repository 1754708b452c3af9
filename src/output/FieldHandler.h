// The boxes of the texts already drawn on a sheet, and the moving of a new label
// off them so that labels do not print over each other.
#pragma once

#include <array>

namespace koltra {

// A text's box: X..X+W wide, from Y (top) down to Y-H, in units.
struct FieldBox {
  int X = 0;
  int Y = 0;
  int W = 0;
  int H = 0;
  bool Horizontal = true;
};

class FieldHandler {
 public:
  static constexpr int kMaxBoxes = 100;
  static constexpr int kMaxRounds = 20;

  // The box of a text of width tw and height th drawn with its top-left corner at
  // (x, y): along the baseline when horizontal, else upwards from (x, y).
  static FieldBox TextBox(int x, int y, int tw, int th, bool horizontal);

  // Moves the text at (x, y) off the stored boxes, a horizontal text upwards and any
  // other to the left, by a fifth of its height per overlapping box, for at most 20
  // rounds; stores its final box while there is room. (x, y) is updated.
  void Place(int& x, int& y, int tw, int th, bool horizontal);

  void Clear() { Count = 0; }

  int Count = 0;
  std::array<FieldBox, kMaxBoxes> Boxes{};
};

}  // namespace koltra
