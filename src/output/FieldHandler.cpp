// Label collision avoidance.
#include "output/FieldHandler.h"

namespace koltra {
namespace {

// Closed intervals: boxes that only touch count as overlapping.
bool Overlaps(const FieldBox& stored, int margin, const FieldBox& text) {
  // The stored box grows by the margin on every side, and y runs upwards, so its top is Y+margin
  // and its bottom Y-H-margin; with X=100, W=50 and margin 4 it spans 96..154 across. The sums are
  // taken in long long so large coordinates cannot overflow.
  long long left = static_cast<long long>(stored.X) - margin;
  long long right = static_cast<long long>(stored.X) + stored.W + margin;
  long long top = static_cast<long long>(stored.Y) + margin;
  long long bottom = static_cast<long long>(stored.Y) - stored.H - margin;
  long long textRight = static_cast<long long>(text.X) + text.W;
  long long textBottom = static_cast<long long>(text.Y) - text.H;
  return text.X <= right && textRight >= left && text.Y >= bottom && textBottom <= top;
}

}  // namespace

FieldBox FieldHandler::TextBox(int x, int y, int tw, int th, bool horizontal) {
  if (horizontal) return FieldBox{x, y, tw, th, true};
  // A vertical text stands upwards from (x, y), so its box's top is y+tw, it is th wide and tw
  // high.
  return FieldBox{x, y + tw, th, tw, false};
}

void FieldHandler::Place(int& x, int& y, int tw, int th, bool horizontal) {
  const int margin = th / 5;
  // For th below 5 a fifth would round down to 0 and the text would never move; for th=3 the step
  // is 3 instead.
  const int step = th < 5 ? th : th / 5;
  for (int round = 0; round < kMaxRounds; ++round) {
    bool moved = false;
    // Each overlapping box moves the text once per round, and later boxes are tested against the
    // moved position.
    for (int i = 0; i < Count; ++i) {
      if (!Overlaps(Boxes[i], margin, TextBox(x, y, tw, th, horizontal))) continue;
      if (horizontal) {
        y += step;
      } else {
        x -= step;
      }
      moved = true;
    }
    if (!moved) break;
  }
  // Once 100 boxes are stored the text is still placed but no longer remembered.
  if (Count < kMaxBoxes) Boxes[Count++] = TextBox(x, y, tw, th, horizontal);
}

}  // namespace koltra
