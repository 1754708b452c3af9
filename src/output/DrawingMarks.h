// The mark labels of a bar drawing: one label per mark text, with the number of bars of
// the row and the points of the drawing where the mark is attached.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace koltra {

// A point of the bar model as the drawing sees it: x and y in millimetres in the drawing
// plane (y upwards), and its depth across the plane (0 in the plane, negative in front
// of it, positive behind it).
struct ModelPoint {
  double X = 0.0;
  double Y = 0.0;
  double Depth = 0.0;
};

class DrawingMark {
 public:
  DrawingMark(std::string_view text, int total);

  // Adds an attachment point (kept in insertion order).
  void AddPoint(const ModelPoint& point) { Points.push_back(point); }
  // The mean model height of the points that lie before the drawing plane's back
  // (depth below 0.05); 0 when there are none. Labels are stacked by it.
  double MeanHeight() const;

  std::string Text;  // the mark text, trimmed (Windows-1252)
  int Total = 0;     // bars of the row
  std::vector<ModelPoint> Points;
};

}  // namespace koltra
