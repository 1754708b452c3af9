// Collecting the bars of chosen pages for the bending-shop exports.
#include "output/ExportRows.h"

#include <algorithm>
#include <climits>

#include "core/Concat.h"
#include "core/Encoding.h"
#include "core/NumberReading.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "core/SteelCatalogue.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "document/EngineForm.h"
#include "document/PageHandler.h"
#include "output/BvbsExport.h"
#include "output/SchedulePrint.h"
#include "shapes/SteppedMeasures.h"

namespace koltra {
namespace {

constexpr const char* kNotComputed = "inte beräknad";
constexpr const char* kNoOutline = "formen kan inte skrivas som BVBS-post";
constexpr const char* kNoCount = "antal saknas";
constexpr const char* kNoSteps = "differensgruppen saknar steg";
constexpr const char* kIncompleteGroup = "differensgruppen är ofullständig";

// The minimum-dimension option belongs to rows being typed. Checking the pages before an
// export must not depend on it: the editor (where the user may have it on) and
// koltra-cli must export the same document alike.
class MinimumRuleOff {
 public:
  explicit MinimumRuleOff(PageHandler& pages) : pages_(pages), was_(pages.MinimumLengthCheck) {
    pages_.MinimumLengthCheck = false;
  }
  ~MinimumRuleOff() { pages_.MinimumLengthCheck = was_; }
  MinimumRuleOff(const MinimumRuleOff&) = delete;
  MinimumRuleOff& operator=(const MinimumRuleOff&) = delete;

 private:
  PageHandler& pages_;
  bool was_;
};

// The bar of row `rowIndex` as the page holds it: measures, cut length, weight and grade
// from the row (the last bar of a difference group with its first bar's code, grade,
// diameter, ends and radius), the radius and hooks settled by the engine as for the
// computation the user saw. Nothing is computed again. False when the engine cannot
// read the row.
bool BarOfRow(PageHandler& pages, const SchedulePage& page, int rowIndex, EngineRow& bar) {
  const ScheduleRow form = EngineFormOf(page.Row(rowIndex));
  const bool lastOfGroup = IsDiffLast(form.RowKind) && rowIndex > 2;
  EngineRowText common;
  RowComputation::RowToCommon(page, form, common, lastOfGroup, rowIndex);
  EngineRow stored;
  if (!stored.LoadRow(common) || stored.Geometry.Code.empty()) return false;
  // The row shows the radius it was bent with: taken as written, it is not settled again
  // from the angles that the computation itself derived.
  if (stored.Geometry.Radius > 0) stored.RadiusKind = kRadiusWritten;
  BarData().SetConcreteFctk10(page.ConcreteFctk10);
  BarData().SetConcreteCoverFactor10(page.ConcreteCoverFactor10);
  pages.Computation().SettleBar(stored, bar);
  return true;
}

// Bar `step` of a group from `first` towards `last`: each measure and the cut length
// moved by `step` times the difference row's step, in the direction of the last bar;
// its weight by the grade's rule for that cut length.
EngineRow BarBetween(const EngineRow& first, const EngineRow& last, const ScheduleRow& diffRow,
                     int step) {
  const auto moved = [&](int from, int to, std::string_view stepText) {
    const int size = StrToIntDefault(Trim(stepText), 0);
    const int direction = to > from ? 1 : (to < from ? -1 : 0);
    return from + direction * step * size;
  };
  EngineRow bar = first;
  for (const SteppedMeasure& measure : kSteppedMeasures) {
    bar.Geometry.SetValue(measure.token, moved(first.Geometry.GetValue(measure.token),
                                               last.Geometry.GetValue(measure.token),
                                               RowFieldText(diffRow, measure.field)));
  }
  bar.CutLength = moved(first.CutLength, last.CutLength, diffRow.Length.view());
  bar.Weight = BarData().BarWeight(bar.Grade, bar.CutLength, bar.Geometry.Diameter);
  return bar;
}

// How a difference group is made: its steps (bars after the first) and the bars of
// each step.
struct GroupSteps {
  int Steps = 0;
  int Count = 0;
};

// A count of the difference row; where it holds its marker words instead ("DIFF", "/GR",
// "/ST") or nothing, the group's first bar gives it.
int GroupCount(std::string_view own, std::string_view firstBar) {
  const std::int32_t value = StrToIntDefault(Trim(own), INT_MIN);
  return value != INT_MIN ? value : StrToIntDefault(Trim(firstBar), 0);
}

// Per group ("/GR") the group's groups differ and each group is its pieces; per piece
// ("/ST") the pieces of a group differ and each step is one piece of every group (or
// one bar when there are not several groups of several pieces).
GroupSteps StepsOf(const ScheduleRow& first, const ScheduleRow& diffRow) {
  const std::string text = UpperSwedish(PageHandler::JoinedRowText(diffRow));
  const bool perGroup = text.find("/GR") != std::string::npos;
  const bool perPiece = !perGroup && text.find("/ST") != std::string::npos;
  const int groups = GroupCount(diffRow.NoGrps.view(), first.NoGrps.view());
  const int pieces = GroupCount(diffRow.NoStpGrp.view(), first.NoStpGrp.view());
  const int total = GroupCount(diffRow.Total.view(), first.Total.view());
  if (perGroup) return {groups - 1, pieces};
  if (!perPiece) return {};
  if (groups < 2 || pieces < 2) return {total - 1, 1};
  return {pieces - 1, groups};
}

// What the page's head gives every bar of it.
ExportRow BarOfPage(const SchedulePage& page, int position) {
  ExportRow bar;
  bar.Position = position;
  bar.FortNo = Trim(page.FortNo.view());
  bar.ProjectNo = Trim(page.ProjectNo.view());
  bar.Drawing = Trim(page.Drawing.view());
  bar.PageRevision = Trim(page.PageRevision.view());
  bar.Object = Trim(page.ObjectRow1.view());
  return bar;
}

// The record of `bar`, or why a bending machine could not take it.
std::string WriteRecord(ExportRow& bar) {
  bar.Record = BvbsRecord(bar);
  if (bar.Record.empty()) return kNoOutline;
  return BvbsRecordProblem(bar.Record);
}

class PageCollector {
 public:
  PageCollector(PageHandler& pages, const SchedulePage& page, int position, ExportRows& rows)
      : pages_(pages), page_(page), position_(position), rows_(rows) {}

  void Collect() {
    for (int i = 1; i <= kRowsPerPage; ++i) {
      const std::int32_t kind = page_.Row(i).RowKind;
      if (!IsExportedBarKind(kind)) continue;
      if (IsDiffFirst(kind) && IsGroupAt(i)) {
        CollectGroup(i);
        i += 2;
      } else if (IsDiffFirst(kind) || IsDiffLast(kind)) {
        Report(i, kIncompleteGroup);
      } else {
        CollectBar(i);
      }
    }
  }

 private:
  bool IsGroupAt(int first) const {
    return first + 2 <= kRowsPerPage && IsDiffRow(page_.Row(first + 1).RowKind) &&
           IsDiffLast(page_.Row(first + 2).RowKind);
  }

  void Report(int rowIndex, std::string reason) {
    rows_.Problems.push_back(
        {page_.FortNo.str(), rowIndex, Trim(page_.Row(rowIndex).Litt.view()), std::move(reason)});
  }

  void CollectBar(int i) {
    const ScheduleRow& row = page_.Row(i);
    ExportRow bar = BarOfPage(page_, position_);
    if (!row.Calculated || !BarOfRow(pages_, page_, i, bar.Bar)) return Report(i, kNotComputed);
    bar.Count = StrToIntDefault(Trim(row.Total.view()), 0);
    if (bar.Count < 1) return Report(i, kNoCount);
    bar.RowIndex = i;
    bar.Row = row;
    bar.Mark = Trim(row.Litt.view());
    const std::string problem = WriteRecord(bar);
    if (!problem.empty()) return Report(i, problem);
    rows_.Rows.push_back(std::move(bar));
  }

  // The bars of the group whose first bar is row `first`, one per step; the whole group
  // or none of it.
  void CollectGroup(int first) {
    const int last = first + 2;
    const ScheduleRow& firstRow = page_.Row(first);
    const ScheduleRow& diffRow = page_.Row(first + 1);
    const ScheduleRow& lastRow = page_.Row(last);
    EngineRow firstBar;
    EngineRow lastBar;
    const bool firstOk = firstRow.Calculated && BarOfRow(pages_, page_, first, firstBar);
    const bool lastOk = lastRow.Calculated && BarOfRow(pages_, page_, last, lastBar);
    if (!firstOk || !lastOk) {
      Report(first, firstOk ? kIncompleteGroup : kNotComputed);
      Report(last, lastOk ? kIncompleteGroup : kNotComputed);
      return;
    }
    const GroupSteps steps = StepsOf(firstRow, diffRow);
    std::string problem;
    if (steps.Steps < 1) problem = kNoSteps;
    if (problem.empty() && steps.Count < 1) problem = kNoCount;
    std::vector<ExportRow> bars;
    for (int k = 0; problem.empty() && k <= steps.Steps; ++k) {
      const bool isLast = k == steps.Steps;
      ExportRow bar = BarOfPage(page_, position_);
      bar.RowIndex = isLast ? last : first;
      bar.Row = isLast ? lastRow : firstRow;
      bar.Step = k;
      bar.Count = steps.Count;
      bar.Bar = k == 0 ? firstBar : (isLast ? lastBar : BarBetween(firstBar, lastBar, diffRow, k));
      bar.Mark = Trim(bar.Row.Litt.view());
      if (k > 0 && (!isLast || bar.Mark.empty()))
        bar.Mark = Concat({Trim(firstRow.Litt.view()), "-", std::to_string(k)});
      problem = WriteRecord(bar);
      bars.push_back(std::move(bar));
    }
    if (!problem.empty()) {
      Report(first, problem);
      Report(last, problem);
      return;
    }
    for (ExportRow& bar : bars) rows_.Rows.push_back(std::move(bar));
  }

  PageHandler& pages_;
  const SchedulePage& page_;
  int position_;
  ExportRows& rows_;
};

}  // namespace

bool IsExportedBarKind(std::int32_t kind) {
  return IsStraightBar(kind) || IsBentBar(kind) || IsDiffFirst(kind) || IsDiffLast(kind);
}

ExportRows CollectBarRows(PageHandler& pages, const std::vector<int>& positions) {
  MinimumRuleOff quiet(pages);
  ExportRows rows;
  for (int position : positions) {
    SchedulePage page;
    if (!PrepareSchedulePage(pages, position, Settings(), page)) continue;
    PageCollector(pages, page, position, rows).Collect();
  }
  return rows;
}

std::string ProblemLines(const std::vector<ExportProblem>& problems) {
  std::string lines;
  for (const ExportProblem& problem : problems) {
    lines += Concat({"Sida ", Cp1252ToUtf8(Trim(problem.FortNo)), ", rad ",
                     std::to_string(problem.RowIndex), ", littera ", Cp1252ToUtf8(problem.Mark),
                     ": ", problem.Reason, "\n"});
  }
  return lines;
}

}  // namespace koltra
