// The fixed sketches of a mesh form: where the end dimensions f11 ... f42 lie, and the
// two hook pictures (the hook turned to side 1 or side 2). Drawn with lines and short
// texts into a box on any Canvas (units, y upwards).
#pragma once

#include "output/LayoutSheet.h"

namespace koltra {

class Canvas;

class MeshSketch {
 public:
  // A small mesh with two longitudinal groups and its eight end dimensions, labelled
  // with texts of `fontHeight` units.
  static void DrawEndDimensions(Canvas& canvas, const PrintRect& box, int fontHeight);
  // A wire ending in a 180 degree hook: turned downwards for side 1, upwards otherwise,
  // as the mesh picture turns its hooks.
  static void DrawHook(Canvas& canvas, const PrintRect& box, int hookSide);
  // The sketch as its window shows it, scaled into `box`: the end dimensions above,
  // the hook of side 1 at the left and of side 2 at the right below, each hook
  // captioned with its side. Nothing when the box is too small to read.
  static void DrawSketchPanel(Canvas& canvas, const PrintRect& box);
};

}  // namespace koltra
