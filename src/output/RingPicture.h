// The picture of a ring row (codes RIA and RIM): the ring as an ellipse of its
// diameters a and b, a circle when they are equal, with a and b dimensioned across it
// and the bar diameter Ø written under it. Ring rows have no bending outline, so the
// bar drawing has nothing to show for them.
#pragma once

#include "core/ScheduleRecords.h"
#include "output/DrawingSheet.h"
#include "output/LayoutSheet.h"

namespace koltra {

class Canvas;

struct RingSize {
  int A = 0;         // mm, across
  int B = 0;         // mm, up
  int Diameter = 0;  // mm, of the bar
};

// The ring of a row whose code is RIA or RIM and whose a lies in 50..25000 (b, when
// given, too; b 0 is taken as a). False for every other row.
bool RingOfRow(const ScheduleRow& row, RingSize& ring);

// Draws the ring centred in `box` (canvas units) with texts `textHeight` high, in the
// drawing's colours (ring line, dimension pen and texts). False when there is no room.
bool DrawRingPicture(Canvas& canvas, const PrintRect& box, const RingSize& ring, int textHeight,
                     const DrawingColours& colours);

}  // namespace koltra
