// The bent-bar size the shape engine asks for every bent row.
#include "BentBarSize.h"

#include <algorithm>
#include <span>
#include <vector>

#include "BarChain.h"
#include "ShapeMath.h"
#include "ShapeRecordWriter.h"

namespace koltra {

BentBarSize MeasureBentBar(const ShapeMeasures& geometry, int bendRadius, int segmentCount) {
  // The size is that of the bar as its BF2D record describes it (mandrel diameter
  // 2 x `bendRadius`, the diameter rounded): the items are taken as a reader of the
  // record would get them, without writing and reading its text.
  ShapeRecordWriter writer;
  if (!writer.WalkAsRead(geometry, bendRadius)) return {};
  const std::span<const Bf2dItem> items = writer.ItemsAsRead();
  const double diameter = RoundToIntSafe(geometry.Diameter);
  const double mandrelRadius = writer.MandrelRadiusAsRead();

  // A row is often measured twice in a row with the same outline (with and without
  // the minimum rule): the last answer is kept.
  struct Measured {
    std::vector<Bf2dItem> items;
    double diameter = 0.0;
    double mandrelRadius = 0.0;
    int segments = -1;
    BentBarSize size;
  };
  thread_local Measured last;
  if (std::ranges::equal(items, last.items) && diameter == last.diameter &&
      mandrelRadius == last.mandrelRadius && segmentCount == last.segments) {
    return last.size;
  }

  // One chain per thread, rebuilt each time: its fixed part lists are not made anew.
  thread_local BarChain chain;
  chain.BuildFromItems(items, diameter, mandrelRadius, 1, true,
                       {BarChain::kUnknownDirection, BarChain::kUnknownDirection}, segmentCount);
  BentBarSize size;
  size.Width = chain.SmallestWidth(size.Length);
  last.items.assign(items.begin(), items.end());
  last.diameter = diameter;
  last.mandrelRadius = mandrelRadius;
  last.segments = segmentCount;
  last.size = size;
  return size;
}

}  // namespace koltra
