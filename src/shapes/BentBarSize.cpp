// The bent-bar size the shape engine asks for every bent row.
#include "BentBarSize.h"

#include <string>

#include "BarChain.h"
#include "ShapeMath.h"
#include "ShapeRecordWriter.h"

namespace koltra {

BentBarSize MeasureBentBar(const ShapeMeasures& geometry, std::string_view grade, int bendRadius,
                           int cutLength, int segmentCount) {
  ShapeRecordWriter writer;
  Bf2dHeader header;
  header.s = std::to_string(2LL * bendRadius);
  header.g = std::string(grade);
  header.d = std::to_string(RoundToIntSafe(geometry.Diameter));
  header.n.push_back('1');  // quantity 1
  header.l = std::to_string(cutLength);
  writer.WriteHeader(header);
  writer.WriteGeometry(geometry);
  const std::string record = writer.GetText();
  if (record == Bf2dRecord::InvalidText) return {};

  // A row is often measured twice in a row with the same outline (with and without
  // the minimum rule); the record decides the size, so the last answer is kept.
  thread_local std::string last_record;
  thread_local int last_segments = -1;
  thread_local BentBarSize last_size;
  if (record == last_record && segmentCount == last_segments) return last_size;

  BarChain chain;
  chain.BuildFromRecord(record, 1, true, {BarChain::kUnknownDirection, BarChain::kUnknownDirection},
                        segmentCount);
  BentBarSize size;
  size.Width = chain.SmallestWidth(size.Length);
  last_record = record;
  last_segments = segmentCount;
  last_size = size;
  return size;
}

}  // namespace koltra
