// Small builders shared by the BF2D and bar-model tests: a shape's measures by token,
// the record the engine writes for it, and pieces of that record.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "shapes/Bvbs.h"
#include "shapes/ShapeMeasures.h"
#include "shapes/ShapeRecordWriter.h"

namespace koltra::test {

// A geometry of `code` with Ø 12, bending radius 24 and the given (token, value) measures.
inline ShapeMeasures Shape(const std::string& code,
                           std::initializer_list<std::pair<int, int>> measures,
                           double diameter = 12.0) {
  ShapeMeasures geometry;
  geometry.Code = code;
  geometry.Diameter = diameter;
  geometry.SetValue(kTokR, 24);
  for (const auto& [token, value] : measures) geometry.SetValue(token, value);
  return geometry;
}

inline Bf2dHeader Header(int cutLength, int bendRadius = 24) {
  Bf2dHeader header;
  header.l = std::to_string(cutLength);
  header.n = std::string(1, '1');
  header.d = std::string("12");
  header.g = std::string("K500C-T");
  header.s = std::to_string(2 * bendRadius);
  return header;
}

// The record the shape engine writes for `geometry` (grade K500C-T, Ø 12).
inline std::string Record(const ShapeMeasures& geometry, int cutLength, int bendRadius = 24) {
  ShapeRecordWriter writer;
  writer.WriteHeader(Header(cutLength, bendRadius));
  writer.WriteGeometry(geometry);
  return writer.GetText();
}

// The geometry block of a record: from "G" up to the "@" before the check sum.
inline std::string GeometryBlock(const std::string& record) {
  std::size_t start = record.find("@G");
  std::size_t end = record.rfind("@C");
  if (start == std::string::npos || end == std::string::npos || end < start) return {};
  return record.substr(start + 1, end - start);
}

}  // namespace koltra::test
