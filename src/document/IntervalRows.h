// The three rows of an interval on a schedule page (first bar, difference row, closing
// bar): where they lie, turning free rows into them, their counts and mode, the radius
// of the bars, and computing the three rows together. The interval dialog works
// through these rules on its copy of the page.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/ScheduleRecords.h"

namespace koltra {

class PageHandler;

// How the steps of an interval are counted: from bar to bar ("/ST") or from
// group to group ("/GR").
enum class IntervalMode { PerBar, PerGroup };

struct IntervalCounts {
  static constexpr int kMaxGroups = 999;
  static constexpr int kMaxPerGroup = 9999;

  int Groups = 1;
  int PerGroup = 1;
  IntervalMode Mode = IntervalMode::PerBar;

  int Total() const { return Groups * PerGroup; }
};

class IntervalRows {
 public:
  // The measures that step from the first bar to the closing bar: a..g, x, y, v, s, t, u.
  static constexpr std::array<int, 13> kMeasureFields = {
      kFieldA, kFieldB, kFieldC, kFieldD, kFieldE, kFieldF, kFieldG,
      kFieldX, kFieldY, kFieldV, kFieldS, kFieldT, kFieldU};

  // The first bar's row of the interval that row `rowIndex` (1..20) of `page` belongs
  // to or can start; 0 when the row can carry no interval. A difference row or a
  // closing bar leads back to the first bar. Free rows can start one: the row itself
  // empty or a bar, the two below it holding nothing in fields 1..24.
  static int FirstBarRow(const SchedulePage& page, int rowIndex);

  // The counts the dialog opens with. A first bar without groups and pieces per
  // group counts its total as one group; the mode is the difference row's, per bar
  // for rows that are no interval yet.
  static IntervalCounts CountsOf(const SchedulePage& page, int firstRow);
  // True when the row below the first bar is marked as its difference row.
  static bool IsInterval(const SchedulePage& page, int firstRow);
  // True when the first bar's row holds nothing yet: a new interval.
  static bool IsNewInterval(const SchedulePage& page, int firstRow);
  // What the closing bar shows in `field`: its own value, or the first bar's when empty.
  static std::string ClosingValue(const SchedulePage& page, int firstRow, int field);

  // Writes the counts into the first bar and marks the difference row with "DIFF"
  // and its mode. One group leaves groups and pieces per group empty, the total
  // counting the bars. Per group, the difference row carries the group count, which
  // its step count and the marks after it are read from.
  static void SetCounts(SchedulePage& page, int firstRow, const IntervalCounts& counts);
  // Stores a typed R text into the first bar: a changed text settles the radius
  // kind ("B", "BY", "BYG" stirrup; "BBK", "*" computed; anything else written).
  static void SetRadiusText(SchedulePage& page, int firstRow, std::string_view typed);
  // Computes the three rows with their results applied: the closing bar takes the
  // first bar's code, ends and radius, the first bar is computed, then the closing
  // bar, then the steps of the difference row. No messages are shown.
  static void Recompute(SchedulePage& page, int firstRow, PageHandler& pages);

  // The first bar has a grade and a diameter above 0: a radius can be computed.
  static bool HasGradeAndDiameter(const SchedulePage& page, int firstRow);
  // The bend radius for the first bar's grade and diameter and the page's concrete,
  // bent 180 degrees, at the next higher standard radius; -1 when none can be given.
  static int BendRadius(const SchedulePage& page, int firstRow);
  // A radius above 0 becomes the written radius of the first and the closing bar.
  static bool PutRadius(SchedulePage& page, int firstRow, int radius);
};

}  // namespace koltra
