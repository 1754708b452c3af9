// The bent-bar size the shape engine asks for every bent row.
#include "BentBarSize.h"

#include <string>

#include "GraphConvert.h"
#include "ShapeMath.h"
#include "T2AToBF2D.h"

namespace koltra {

TBentBarSize MeasureBentBar(const T2AGeometry& geometry, std::string_view grade, int bendRadius,
                            int cutLength, int segmentCount) {
  T2AToBF2D writer;
  TBVBSHeader header;
  header.s = std::to_string(2LL * bendRadius);
  header.g = std::string(grade);
  header.d = std::to_string(RoundToIntSafe(geometry.Diameter));
  header.n.push_back('1');  // quantity 1
  header.l = std::to_string(cutLength);
  writer.WriteHeader(header);
  writer.WriteGeometry(geometry);
  const std::string record = writer.GetText();
  if (record == TBVBS::InvalidText) return {};

  // A row is often measured twice in a row with the same outline (with and without
  // the minimum rule); the record decides the size, so the last answer is kept.
  thread_local std::string last_record;
  thread_local int last_segments = -1;
  thread_local TBentBarSize last_size;
  if (record == last_record && segmentCount == last_segments) return last_size;

  TBVBS_GraphConvert chain;
  chain.BuildFromRecord(
      record, 1, true,
      {TBVBS_GraphConvert::kUnknownDirection, TBVBS_GraphConvert::kUnknownDirection}, segmentCount);
  TBentBarSize size;
  size.Width = chain.SmallestWidth(size.Length);
  last_record = record;
  last_segments = segmentCount;
  last_size = size;
  return size;
}

}  // namespace koltra
