// The picture of the spar-support window "Sparstöd": the two E-shaped bars from the
// side and from the end, with the letters of the window's measures (L, S1, S2, H), the
// leg E the window computes, the bending angle β and the weld angle w.
#pragma once

namespace koltra {

class Canvas;

// Draws into the box `width` × `height` units from the canvas's (0, 0) downwards;
// nothing when the box is too small. The two angles are named with their values
// (degrees), since the window has no field of their letters.
void DrawSparSupportPicture(Canvas& canvas, int width, int height, int bendAngle, int weldAngle);

}  // namespace koltra
