// Pages are found by their normalised schedule number and rows by their mark through
// hash tables, so that comparing two large documents costs about as much as reading
// them.
#include "revisions/DocumentComparison.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <deque>
#include <map>
#include <unordered_map>
#include <utility>

#include "core/NumberReading.h"
#include "core/ScheduleRecords.h"
#include "core/TextPadding.h"
#include "document/PageHandler.h"
#include "document/RowClassifier.h"
#include "output/WeightSummary.h"

namespace koltra {
namespace {

// The weight of a piece as the shortest decimal that reads back as the same value.
std::string WeightText(double weight) {
  // Without a format argument, to_chars writes the shortest text that reads back as the same
  // double, so 2.0 gives "2" and 0.1 gives "0.1". On failure the text is empty.
  std::array<char, 32> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), weight);
  if (error != std::errc()) return {};
  return std::string(text.data(), end);
}

void AddIfChanged(std::vector<FieldChange>& changes, std::string_view name, std::string_view before,
                  std::string_view after) {
  // Texts that differ only in surrounding blanks count as unchanged, and a change stores its texts
  // trimmed.
  before = TrimView(before);
  after = TrimView(after);
  if (before != after)
    changes.push_back({std::string(name), std::string(before), std::string(after)});
}

std::vector<FieldChange> RowFieldChanges(const ScheduleRow& before, const ScheduleRow& after) {
  std::vector<FieldChange> changes;
  // The field views are indexed from 0 while field numbers run from 1, hence slot = no - 1. The
  // weight is not among them and is compared after the loop.
  const auto old = RowFieldViews(before);
  const auto now = RowFieldViews(after);
  for (int no = 1; no <= kRowFieldCount; ++no) {
    const auto slot = static_cast<std::size_t>(no - 1);
    AddIfChanged(changes, RowFieldName(no), old[slot], now[slot]);
  }
  // Comparing the shortest round-trip texts reports any difference in the stored double, however
  // small.
  AddIfChanged(changes, "Weight", WeightText(before.Weight), WeightText(after.Weight));
  return changes;
}

std::vector<FieldChange> HeadChanges(const SchedulePage& before, const SchedulePage& after) {
  std::vector<FieldChange> changes;
  for (int index = 0; index < kHeadFieldCount; ++index) {
    AddIfChanged(changes, HeadFieldName(index), HeadFieldText(before, index),
                 HeadFieldText(after, index));
  }
  AddIfChanged(changes, "ConcreteCoverFactor10", std::to_string(before.ConcreteCoverFactor10),
               std::to_string(after.ConcreteCoverFactor10));
  AddIfChanged(changes, "ConcreteFctk10", std::to_string(before.ConcreteFctk10),
               std::to_string(after.ConcreteFctk10));
  return changes;
}

// Rows are paired in three passes: the same row number with the same mark; then, among
// the rows left, the same mark at another row number (a moved row); then the same row
// number whatever the mark (a row whose mark was changed). What is left was removed or
// added.
std::vector<RowChange> RowChanges(const SchedulePage& before, const SchedulePage& after) {
  // The arrays are indexed by 0-based slot. oldOfNew stores a 1-based row so that 0 can mean
  // unpaired.
  constexpr std::size_t kRows = kRowsPerPage;
  std::array<bool, kRows> oldShown{};
  std::array<bool, kRows> newShown{};
  std::array<int, kRows> oldOfNew{};  // 1-based old row of each new row, 0 when unpaired
  std::array<bool, kRows> oldPaired{};
  for (std::size_t i = 0; i < kRows; ++i) {
    oldShown[i] = TakesPartInComparison(before.RowArray[i]);
    newShown[i] = TakesPartInComparison(after.RowArray[i]);
  }
  auto pair = [&](std::size_t oldSlot, std::size_t newSlot) {
    oldOfNew[newSlot] = static_cast<int>(oldSlot) + 1;
    oldPaired[oldSlot] = true;
  };
  auto markOf = [](const ScheduleRow& row) { return TrimView(row.Litt.view()); };
  // First pass: the same slot with equal trimmed marks. Two rows with empty marks at the same slot
  // are paired here too.
  for (std::size_t i = 0; i < kRows; ++i) {
    if (oldShown[i] && newShown[i] && markOf(before.RowArray[i]) == markOf(after.RowArray[i]))
      pair(i, i);
  }
  // Each mark maps to a queue of its unpaired old slots in row order, so duplicate marks pair
  // first with first. Empty marks are left out, so unmarked rows are never paired across row
  // numbers. The views point into `before`, which outlives the map.
  std::unordered_map<std::string_view, std::deque<std::size_t>> unpairedByMark;
  for (std::size_t i = 0; i < kRows; ++i) {
    const std::string_view mark = markOf(before.RowArray[i]);
    if (oldShown[i] && !oldPaired[i] && !mark.empty()) unpairedByMark[mark].push_back(i);
  }
  if (!unpairedByMark.empty()) {
    for (std::size_t i = 0; i < kRows; ++i) {
      if (!newShown[i] || oldOfNew[i] != 0) continue;
      const auto found = unpairedByMark.find(markOf(after.RowArray[i]));
      // Example: old rows 3 and 7 are both "A1" and unpaired, and new rows 5 and 9 are "A1" and
      // unpaired; old 3 pairs with new 5 and old 7 with new 9, and both become Moved.
      if (found == unpairedByMark.end() || found->second.empty()) continue;
      pair(found->second.front(), i);
      found->second.pop_front();
    }
  }
  // Third pass: a slot where both rows are still unpaired, so their marks differ. The pair is
  // reported as Changed with its differing fields rather than as a removal plus an addition.
  for (std::size_t i = 0; i < kRows; ++i) {
    if (oldShown[i] && newShown[i] && !oldPaired[i] && oldOfNew[i] == 0) pair(i, i);
  }

  std::vector<RowChange> changes;
  for (std::size_t i = 0; i < kRows; ++i) {
    const int rowNo = static_cast<int>(i) + 1;
    // A removed row is reported at its old number and in that slot's place, so the list stays in
    // row order, and a removed row comes before a new row with the same number.
    if (oldShown[i] && !oldPaired[i]) {
      changes.push_back(
          {ChangeStatus::Removed, rowNo, rowNo, std::string(markOf(before.RowArray[i])), {}});
    }
    if (!newShown[i]) continue;
    const ScheduleRow& now = after.RowArray[i];
    if (oldOfNew[i] == 0) {
      changes.push_back({ChangeStatus::Added, rowNo, 0, std::string(markOf(now)), {}});
      continue;
    }
    // Row takes a 1-based row number, which is what oldOfNew stores.
    std::vector<FieldChange> fields = RowFieldChanges(before.Row(oldOfNew[i]), now);
    const bool moved = oldOfNew[i] != rowNo;
    // An unmoved row with no changed field is left out, while a moved row is kept even when its
    // fields are unchanged.
    if (!moved && fields.empty()) continue;
    changes.push_back({moved ? ChangeStatus::Moved : ChangeStatus::Changed, rowNo, oldOfNew[i],
                       std::string(markOf(now)), std::move(fields)});
  }
  return changes;
}

struct GradeKey {
  std::string StlSort;
  std::string Dim;
};

// Entries sort by grade text, then by diameter read as a number, so "8" comes before "10".
// Diameters that read as the same number, and texts that do not read as a number (both counted as
// 0), fall back to text order.
bool GradeOrder(const GradeWeight& a, const GradeWeight& b) {
  if (a.StlSort != b.StlSort) return a.StlSort < b.StlSort;
  const int dimA = StrToIntDefault(a.Dim, 0);
  const int dimB = StrToIntDefault(b.Dim, 0);
  if (dimA != dimB) return dimA < dimB;
  return a.Dim < b.Dim;
}

// The kg per grade and diameter of one page, as the summaries sum a classified page.
std::vector<std::pair<GradeKey, double>> PageWeights(const SchedulePage& stored,
                                                     RowClassifier& classifier) {
  // The page is classified on a copy because ClassifyPage changes the page it is given and
  // `stored` is const.
  SchedulePage page = stored;
  classifier.ClassifyPage(page);
  WeightSummary engine(true, true, true, false);
  engine.AddPage(page);
  std::vector<std::pair<GradeKey, double>> weights;
  WeightSumRecord rec;
  for (bool more = engine.FirstGroup(rec); more; more = engine.NextGroup(rec)) {
    const double kg = static_cast<double>(engine.Sum(kSumWeight, engine.CurGrade, engine.CurDim));
    weights.push_back({{engine.CurGrade, engine.CurDim}, kg});
  }
  return weights;
}

// Old and new weights side by side, one entry per grade and diameter of either.
std::vector<GradeWeight> MergeWeights(const std::vector<std::pair<GradeKey, double>>& before,
                                      const std::vector<std::pair<GradeKey, double>>& after) {
  std::vector<GradeWeight> merged;
  // Finds the entry for a key, or appends one with zero kg on first sight. A key that only one
  // side has keeps 0 on the other side; for example, a diameter found only on the new page has Old
  // 0.
  auto entry = [&merged](const GradeKey& key) -> GradeWeight& {
    for (GradeWeight& weight : merged) {
      if (weight.StlSort == key.StlSort && weight.Dim == key.Dim) return weight;
    }
    merged.push_back({key.StlSort, key.Dim, 0.0, 0.0});
    return merged.back();
  };
  // The weights are added rather than assigned, so a key that appears twice in one list sums up.
  for (const auto& [key, kg] : before) entry(key).Old += kg;
  for (const auto& [key, kg] : after) entry(key).New += kg;
  std::sort(merged.begin(), merged.end(), GradeOrder);
  return merged;
}

}  // namespace

bool TakesPartInComparison(const ScheduleRow& row) {
  // Any non-zero RowKind takes part even when every field is empty; otherwise only a row with a
  // non-empty field does.
  if (row.RowKind != 0) return true;
  for (std::string_view field : RowFieldViews(row)) {
    if (!field.empty()) return true;
  }
  return false;
}

std::string_view ChangeStatusWord(ChangeStatus status) {
  switch (status) {
    case ChangeStatus::Same:
      return "oförändrad";
    case ChangeStatus::Added:
      return "tillagd";
    case ChangeStatus::Removed:
      return "borttagen";
    case ChangeStatus::Changed:
      return "ändrad";
    case ChangeStatus::Moved:
      return "flyttad";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

std::string_view ChangeStatusName(ChangeStatus status) {
  switch (status) {
    case ChangeStatus::Same:
      return "same";
    case ChangeStatus::Added:
      return "added";
    case ChangeStatus::Removed:
      return "removed";
    case ChangeStatus::Changed:
      return "changed";
    case ChangeStatus::Moved:
      return "moved";
  }
  return "same";
}

DocumentComparison CompareDocuments(const PageHandler& before, const PageHandler& after) {
  std::unordered_map<std::string, int> oldIndex;
  // Pages are numbered from 1. emplace keeps the first old page of each normalised number, so a
  // later old page with the same number is never matched and is reported as removed.
  oldIndex.reserve(static_cast<std::size_t>(before.PageCount()));
  for (int index = 1; index <= before.PageCount(); ++index)
    oldIndex.emplace(NormalisedPageNumber(before.PageAt(index).FortNo.view()), index);
  // The vector has one extra slot so it can be indexed by the 1-based page index.
  std::vector<bool> oldMatched(static_cast<std::size_t>(before.PageCount()) + 1, false);
  RowClassifier classifier;
  const std::vector<std::pair<GradeKey, double>> none;

  DocumentComparison comparison;
  for (int index = 1; index <= after.PageCount(); ++index) {
    const SchedulePage& now = after.PageAt(index);
    PageComparison page;
    // The stored page number is the trimmed text as written, not the normalised form used for
    // matching.
    page.FortNo = std::string(TrimView(now.FortNo.view()));
    const auto found = oldIndex.find(NormalisedPageNumber(now.FortNo.view()));
    // A new page without an old match is compared against an empty weight list, so every Old is 0.
    if (found == oldIndex.end()) {
      page.Status = ChangeStatus::Added;
      page.Weights = MergeWeights(none, PageWeights(now, classifier));
    } else {
      // Two new pages with the same normalised number both match the same old page.
      oldMatched[static_cast<std::size_t>(found->second)] = true;
      const SchedulePage& old = before.PageAt(found->second);
      page.Head = HeadChanges(old, now);
      page.Rows = RowChanges(old, now);
      // The status depends only on the head and row changes; a page whose weights alone differ
      // stays Same.
      page.Status =
          page.Head.empty() && page.Rows.empty() ? ChangeStatus::Same : ChangeStatus::Changed;
      page.Weights = MergeWeights(PageWeights(old, classifier), PageWeights(now, classifier));
    }
    comparison.Pages.push_back(std::move(page));
  }
  // Old pages that no new page matched are appended after all the new pages, in the old version's
  // order.
  for (int index = 1; index <= before.PageCount(); ++index) {
    if (oldMatched[static_cast<std::size_t>(index)]) continue;
    const SchedulePage& old = before.PageAt(index);
    PageComparison page;
    page.FortNo = std::string(TrimView(old.FortNo.view()));
    page.Status = ChangeStatus::Removed;
    page.Weights = MergeWeights(PageWeights(old, classifier), none);
    comparison.Pages.push_back(std::move(page));
  }
  // The pointers are taken only after every push_back, so no reallocation can move the pages they
  // point to.
  std::vector<const PageComparison*> all;
  all.reserve(comparison.Pages.size());
  for (const PageComparison& page : comparison.Pages) all.push_back(&page);
  comparison.Weights = SumWeights(all);
  return comparison;
}

std::vector<GradeWeight> SumWeights(const std::vector<const PageComparison*>& pages) {
  // The map gathers equal grade and diameter pairs, but it orders diameters as text ("10" before
  // "8"), so the result is sorted again with GradeOrder.
  std::map<std::pair<std::string, std::string>, GradeWeight> sums;
  for (const PageComparison* page : pages) {
    for (const GradeWeight& weight : page->Weights) {
      GradeWeight& sum = sums[{weight.StlSort, weight.Dim}];
      sum.StlSort = weight.StlSort;
      sum.Dim = weight.Dim;
      sum.Old += weight.Old;
      sum.New += weight.New;
    }
  }
  std::vector<GradeWeight> total;
  total.reserve(sums.size());
  for (auto& entry : sums) total.push_back(std::move(entry.second));
  std::sort(total.begin(), total.end(), GradeOrder);
  return total;
}

}  // namespace koltra
