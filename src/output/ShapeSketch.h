// A flat sketch of a bending shape from its outline (token sequence): straight parts
// of their measure, bends turned by their angle (a negative token to the other side),
// 180° bends of width y and arcs of radius x as half circles and arcs, each measure
// named by its letter. It draws what the bar drawing cannot: shapes without a BF2D
// outline on the shape sheet, and the document's own shapes while and after they are
// defined.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "output/LayoutSheet.h"
#include "shapes/ShapeTokens.h"

namespace koltra {

class Canvas;

struct SketchPoint {
  double X = 0.0;  // mm, y upwards
  double Y = 0.0;
};

// A measure's letter at its place: the text stands beside `At`, pushed along `Away`
// (a unit vector) so that it does not sit on the bar.
struct SketchLabel {
  std::string Text;
  SketchPoint At;
  SketchPoint Away;
};

class ShapeSketch {
 public:
  // Walks tokens[2..] (tokens[1] is the lead number) up to the end token or the
  // first 0. `measure` gives the length or angle of a measure token (7..13, 15..20);
  // an arc (token 15) turns by u.
  static ShapeSketch FromTokens(const TokenArray& tokens, const std::function<int(int)>& measure);

  const std::vector<SketchPoint>& Points() const { return points_; }
  const std::vector<SketchLabel>& Labels() const { return labels_; }
  bool IsEmpty() const { return points_.size() < 2; }

  // Draws the sketch shrunk into `box` (canvas units) and centred in it, the bar with
  // `pen` and the letters `textHeight` units high in the canvas's current font.
  // False when there is nothing to draw or no room.
  bool Draw(Canvas& canvas, const PrintRect& box, int textHeight, int penWidth) const;

 private:
  void Turn(double degrees, int side);
  void Straight(double length, const std::string& letter);
  void Arc(double radius, double degrees, int side, const std::string& letter);
  void PlacePartLabels();

  std::vector<SketchPoint> points_;
  std::vector<SketchLabel> labels_;
  // Parts whose label side is settled after the walk: index into labels_ and the
  // segment's direction.
  std::vector<std::pair<std::size_t, SketchPoint>> partLabels_;
  double heading_ = 0.0;  // degrees, counter-clockwise from the x axis
};

}  // namespace koltra
