// The rules of an interval's three rows on a page: finding them, counting, the radius
// and computing them through the page handler.
#include "IntervalRows.h"

#include <algorithm>
#include <cmath>

#include "core/NumberReading.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "document/PageHandler.h"
#include "document/RowClassifier.h"
#include "document/RowCommands.h"
#include "shapes/BendRadiusCalculator.h"
#include "shapes/EngineRow.h"

namespace koltra {
namespace {

constexpr std::string_view kDiffMark = "DIFF";
constexpr std::string_view kPerBarMark = "/ST";
constexpr std::string_view kPerGroupMark = "/GR";
// The difference row lies between the first and the closing bar, within rows 2..19.
constexpr int kLastFirstBarRow = kRowsPerPage - 2;
constexpr int kTotalCapacity = 99999;  // the most the five characters of Totalt hold

bool FieldsBlank(const ScheduleRow& row, int first, int last) {
  for (int no = first; no <= last; ++no) {
    if (!TrimView(RowFieldText(row, no)).empty()) return false;
  }
  return true;
}

// Nothing in fields 1..24; remarks and revision may stand.
bool IsFreeRow(const ScheduleRow& row) {
  return FieldsBlank(row, kFieldType, kFieldR);
}

// A row that can be the first bar: a bar, a row with only remarks, or nothing.
bool CanBeFirstBar(const ScheduleRow& row) {
  const std::int32_t kind = row.RowKind;
  return IsFreeRow(row) || IsStraightBar(kind) || IsBentBar(kind) || IsDiffFirst(kind);
}

bool IsPerGroup(const ScheduleRow& diffRow) {
  return UpperSwedish(TrimView(diffRow.Total)) == kPerGroupMark;
}

int Clamped(int value, int most) {
  return std::clamp(value, 1, most);
}

}  // namespace

int IntervalRows::FirstBarRow(const SchedulePage& page, int rowIndex) {
  if (rowIndex < 1 || rowIndex > kRowsPerPage) return 0;
  // The kinds are read from a classified copy, so a page that was not classified
  // since its last change is judged by what it holds.
  SchedulePage classified = page;
  RowClassifier classifier;
  classifier.ClassifyPage(classified);
  if (IsElementRow(classified.Row(1).RowKind)) return 0;

  // The row below a difference row is its closing bar, even while still empty.
  int first = rowIndex;
  if (IsDiffRow(classified.Row(rowIndex).RowKind)) first = rowIndex - 1;
  if (rowIndex > 1 && IsDiffRow(classified.Row(rowIndex - 1).RowKind)) first = rowIndex - 2;
  if (first < 1 || first > kLastFirstBarRow) return 0;
  if (!CanBeFirstBar(classified.Row(first))) return 0;

  const ScheduleRow& middle = classified.Row(first + 1);
  const ScheduleRow& last = classified.Row(first + 2);
  // A difference row whose closing bar is still empty is an interval begun.
  if (IsDiffRow(middle.RowKind)) return IsDiffLast(last.RowKind) || IsFreeRow(last) ? first : 0;
  return IsFreeRow(middle) && IsFreeRow(last) ? first : 0;
}

IntervalCounts IntervalRows::CountsOf(const SchedulePage& page, int firstRow) {
  const ScheduleRow& first = page.Row(firstRow);
  IntervalCounts counts;
  if (TrimView(first.NoGrps).empty() && TrimView(first.NoStpGrp).empty()) {
    counts.Groups = 1;
    counts.PerGroup = StrToIntDefault(first.Total, 1);
  } else {
    counts.Groups = StrToIntDefault(first.NoGrps, 1);
    counts.PerGroup = StrToIntDefault(first.NoStpGrp, 1);
  }
  counts.Groups = Clamped(counts.Groups, IntervalCounts::kMaxGroups);
  counts.PerGroup = Clamped(counts.PerGroup, IntervalCounts::kMaxPerGroup);
  const bool perGroup = IsInterval(page, firstRow) && IsPerGroup(page.Row(firstRow + 1));
  counts.Mode = perGroup ? IntervalMode::PerGroup : IntervalMode::PerBar;
  return counts;
}

bool IntervalRows::IsInterval(const SchedulePage& page, int firstRow) {
  if (firstRow < 1 || firstRow > kLastFirstBarRow) return false;
  return UpperSwedish(TrimView(page.Row(firstRow + 1).NoStpGrp)) == kDiffMark;
}

bool IntervalRows::IsNewInterval(const SchedulePage& page, int firstRow) {
  return IsFreeRow(page.Row(firstRow));
}

std::string IntervalRows::ClosingValue(const SchedulePage& page, int firstRow, int field) {
  std::string_view own = RowFieldText(page.Row(firstRow + 2), field);
  if (!TrimView(own).empty()) return std::string(own);
  return std::string(RowFieldText(page.Row(firstRow), field));
}

void IntervalRows::SetCounts(SchedulePage& page, int firstRow, const IntervalCounts& counts) {
  ScheduleRow& first = page.Row(firstRow);
  const int groups = Clamped(counts.Groups, IntervalCounts::kMaxGroups);
  const int perGroup = Clamped(counts.PerGroup, IntervalCounts::kMaxPerGroup);
  // One group is no grouping: the bars are counted by their total alone, as a saved
  // and reopened row counts them, so the page shows what its file will hold.
  first.NoGrps = groups > 1 ? std::to_string(groups) : std::string();
  first.NoStpGrp = groups > 1 ? std::to_string(perGroup) : std::string();
  // A total beyond the field is held at its largest value rather than cut to other digits.
  first.Total = std::to_string(std::min(groups * perGroup, kTotalCapacity));

  ScheduleRow& diffRow = page.Row(firstRow + 1);
  const bool perGroupMode = counts.Mode == IntervalMode::PerGroup;
  diffRow.NoStpGrp = kDiffMark;
  diffRow.Total = perGroupMode ? kPerGroupMark : kPerBarMark;
  diffRow.NoGrps = perGroupMode ? std::to_string(groups) : std::string();
}

void IntervalRows::SetRadiusText(SchedulePage& page, int firstRow, std::string_view typed) {
  ScheduleRow& first = page.Row(firstRow);
  const std::string text = UpperSwedish(TrimView(typed));
  if (text == TrimView(first.R)) return;
  if (text == "B" || text == "BY" || text == "BYG") {
    first.RadiusControl = RadiusKindText(kRadiusStirrup);
    first.R.clear();
  } else if (text == "BBK" || text == "*") {
    first.RadiusControl = RadiusKindText(kRadiusComputed);
    first.R.clear();
  } else {
    first.R = text;
    first.RadiusControl = RadiusKindText(kRadiusWritten);
  }
}

void IntervalRows::Recompute(SchedulePage& page, int firstRow, PageHandler& pages) {
  ScheduleRow& first = page.Row(firstRow);
  ScheduleRow& closing = page.Row(firstRow + 2);
  // The closing bar is the first bar's shape at other measures.
  closing.Type = first.Type;
  closing.End1 = first.End1;
  closing.End2 = first.End2;
  closing.R = first.R;
  closing.RadiusControl = first.RadiusControl;
  // Steps are written only when they can be given: none of the old ones stays behind.
  ScheduleRow& diffRow = page.Row(firstRow + 1);
  diffRow.Length.clear();
  for (int field : kMeasureFields) SetRowField(diffRow, field, "");

  RowClassifier classifier;
  classifier.ClassifyPage(page);
  // Inside the dialog nothing may ask about minimum lengths: the page is computed again,
  // with the option as it stands, when the dialog's page is taken.
  const bool minimumCheck = pages.MinimumLengthCheck;
  pages.MinimumLengthCheck = false;
  // The closing bar reads the first bar, the difference row both.
  for (int row : {firstRow, firstRow + 2, firstRow + 1})
    pages.Computation().CalcEditedRow(page, row, false);
  pages.MinimumLengthCheck = minimumCheck;
  pages.Computation().CheckMarkers(page);
  classifier.ClassifyPage(page);
}

bool IntervalRows::HasGradeAndDiameter(const SchedulePage& page, int firstRow) {
  const ScheduleRow& first = page.Row(firstRow);
  return !TrimView(first.StlSort).empty() && StrToFloatTolerant(first.Dim, 0.0) > 0.0;
}

int IntervalRows::BendRadius(const SchedulePage& page, int firstRow) {
  if (!HasGradeAndDiameter(page, firstRow)) return -1;
  const ScheduleRow& first = page.Row(firstRow);
  const int diameter = static_cast<int>(std::nearbyint(StrToFloatTolerant(first.Dim, 0.0)));
  BendRadiusCalculator calculator;
  calculator.Preset(diameter, true, page.ConcreteFctk10 / 10.0,
                    RowCommands::BendRadiusFyk(first.StlSort), 180, page.ConcreteCoverFactor10);
  return calculator.Radius();
}

bool IntervalRows::PutRadius(SchedulePage& page, int firstRow, int radius) {
  if (radius <= 0) return false;
  for (int row : {firstRow, firstRow + 2}) {
    page.Row(row).R = std::to_string(radius);
    page.Row(row).RadiusControl = RadiusKindText(kRadiusWritten);
  }
  return true;
}

}  // namespace koltra
