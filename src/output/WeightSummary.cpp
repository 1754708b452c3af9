// The weight-summary engine: how rows become summary records (pieces, hooks, lengths,
// weights, fittings), how records merge and sort, and the sums read from them.
#include "output/WeightSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/CommonBarGlobals.h"
#include "core/Concat.h"
#include "core/FortPageGlobals.h"
#include "shapes/BendingGroups.h"
#include "shapes/ShapeCatalogue.h"
#include "shapes/StdProducts.h"

namespace koltra {
namespace {

// Shape numbers the rules below name: 100 + index for a main code, 200 + index for
// its variant ("BA").
constexpr int kNoA = 100 + kShapeA;
constexpr int kNoBA = 200 + kShapeB;
constexpr int kNoCA = 200 + kShapeC;
constexpr int kNoDA = 200 + kShapeD;
constexpr int kNoEA = 200 + kShapeE;
constexpr int kNoEXA = 200 + kShapeEX;
constexpr int kNoFA = 200 + kShapeF;
constexpr int kNoGA = 200 + kShapeG;
constexpr int kFirstVariant = 200;

constexpr std::int32_t kSAndSXDeepY = 500;     // y above this makes S and SX group 6
constexpr std::int32_t kMainRadiusLimit = 32;  // R up to this counts as the main radius

// The summaries compare codes exactly: a code in lower case is unknown to them.
int SummaryShapeNo(std::string_view code) {
  for (char c : code) {
    if (c >= 'a' && c <= 'z') return 0;
  }
  return ShapeCodeNo(code);
}

int ShapeIndexOf(int shapeNo) {
  return shapeNo % 100;
}

bool IsHookEnd(std::string_view end) {
  std::string_view trimmed = TrimView(end);
  return trimmed == "L" || trimmed == "M";
}

bool AnyPartHas(const ScheduleRow& row, std::string_view text) {
  for (int field = kFieldB; field <= kFieldG; ++field) {
    if (RowFieldText(row, field).find(text) != std::string_view::npos) return true;
  }
  return false;
}

std::int32_t SaturatedAdd(std::int32_t sum, std::int64_t add) {
  const std::int64_t total = std::int64_t{sum} + add;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      total, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Rows that add nothing to a summary: empty, free text, remarks, the difference row
// and its last bar (summed with the first bar), element info rows.
bool RowCounts(const ScheduleRow& row) {
  const std::int32_t kind = row.RowKind;
  if (!row.Calculated) return false;
  return !IsEmptyRow(kind) && !IsFreeText(kind) && !IsRemarkRow(kind) && !IsDiffRow(kind) &&
         !IsDiffLast(kind) && !IsElementRowWithInfo(kind);
}

bool IsSummable(const WeightSumRecord& rec) {
  if (IsElementRow(rec.RowKind) || rec.RowKind == kKindStdProduct) return true;
  std::string_view dim = TrimView(rec.Dim);
  return !TrimView(rec.StlSort).empty() && !dim.empty() && dim != "0";
}

// Both bent, both straight goods or products, or both not bent.
bool SameBendClass(std::int32_t a, std::int32_t b) {
  return (a >= 1 && b >= 1) || (a < 0 && b < 0) || (a == 0 && b == 0);
}

// Couplers keyed by diameter are listed one size up for 16, 20 and 25.
std::string CouplerDiameter(std::string_view dim) {
  if (dim == "16") return "17";
  if (dim == "20") return "21";
  if (dim == "25") return "26";
  return std::string(dim);
}

bool EndsInV(std::string_view type) {
  return (type.size() == 3 && type[2] == 'V') || (type.size() == 2 && type[1] == 'V');
}

bool EndsInLGOrL(std::string_view type) {
  return type.size() == 3 && (type.substr(1) == "LG" || type[2] == 'L');
}

}  // namespace

std::int32_t RowPieceCount(const SchedulePage& page, int rowIndex) {
  const ScheduleRow& row = page.Row(rowIndex);
  if (rowIndex != 1 || !IsElementRow(page.Row(1).RowKind)) return StrToIntDefault(row.Total, 0);
  std::string parts;
  for (int field = kFieldA; field <= kFieldG; ++field) parts += RowFieldText(row, field);
  std::string token;
  for (int i = 0; i < 3; ++i) token = TakeBracketed(parts);
  return StrToIntDefault(KeepNumeric(token), 0);
}

std::int32_t RowBendGroup(const ScheduleRow& row) {
  std::string code = Trim(row.Type);
  if (code.size() == 3) {
    if (code.substr(1) == "LG")
      code.resize(1);
    else if (code.back() == 'L')
      code.pop_back();
  } else if (code.size() == 2 && code.back() == 'V') {
    code.pop_back();
  }
  const int n = SummaryShapeNo(code);
  const int k = ShapeIndexOf(n);
  if (k == kShapeFL) return kBendGroupStraight;
  const bool hooked = IsHookEnd(row.End1) || IsHookEnd(row.End2);
  if (k >= kShapeUndefinedUser) return BendingGroup(k);

  // Straight codes (A and the variants of B, D, F) are only bent when hooked.
  const bool plainWithoutHooks = n == kNoA || n == kNoBA || n == kNoDA || n == kNoFA;
  std::int32_t group = (plainWithoutHooks && !hooked) ? kBendGroupNone : BendingGroup(k);

  if (group == 5 && (k == kShapeS || k == kShapeSX) && StrToIntDefault(row.Y, 0) > kSAndSXDeepY)
    group = 6;

  if (group > 1 && n > kFirstVariant) --group;
  if (!hooked && group >= 1) {
    if ((n == kNoBA || n == kNoDA || n == kNoFA) && AnyPartHas(row, "a+b")) group = kBendGroupNone;
    if ((n == kNoCA || n == kNoEA || n == kNoEXA || n == kNoGA) && AnyPartHas(row, "a+b") &&
        AnyPartHas(row, "b+c"))
      group = kBendGroupNone;
  }
  return group;
}

void RowEndHooks(const ScheduleRow& row, std::int32_t& same, std::int32_t& other) {
  same = 0;
  other = 0;
  std::string code = Trim(row.Type);
  if (code.size() == 3 && code.substr(1) == "LG")
    code.resize(1);
  else if (code.size() > 1 && code.back() == 'V')
    code.pop_back();
  const int n = SummaryShapeNo(code);
  const int k = ShapeIndexOf(n);
  if (k == kShapeN || k == kShapeNX || k == kShapeU || k == kShapeV || k == kShapeFL) return;
  const bool e1 = IsHookEnd(row.End1);
  const bool e2 = IsHookEnd(row.End2);
  if (!e1 && !e2) return;
  if (k == kShapeA) {
    if (e1 && e2) same = 1;
    return;
  }
  const std::int32_t hooks = (e1 && e2) ? 2 : 1;
  const bool variantWithMainRadius =
      n > kFirstVariant && (k == kShapeB || k == kShapeD || k == kShapeF);
  if (StrToIntDefault(row.R, 0) <= kMainRadiusLimit || variantWithMainRadius)
    same = hooks;
  else
    other = hooks;
}

std::int32_t RowPieceLength(const ScheduleRow& row) {
  std::string length = row.Length.str();
  std::size_t unit = length.find('m');
  if (unit == std::string::npos) unit = length.find('M');
  if (unit == std::string::npos) return StrToIntDefault(length, 0);
  length.erase(unit, 1);
  return StrToIntDefault(length, 0) * 1000;
}

WeightSummary::WeightSummary(bool sameBentClass, bool sameGrade, bool sameDim, bool sameGroup)
    : SameBentClass(sameBentClass), SameGrade(sameGrade), SameDim(sameDim), SameGroup(sameGroup) {
  Items.reserve(kMaxRecords);
}

void WeightSummary::Clear() {
  Items.clear();
  HooksSameRadius = 0;
  HooksOtherRadius = 0;
  Cursor = 0;
}

void WeightSummary::AddPage(const SchedulePage& page) {
  Page = page;
  for (int i = 1; i <= kRowsPerPage; ++i) {
    if (RowCounts(Page.Row(i))) AddRow(i);
  }
  SortRecords();
}

void WeightSummary::AddRow(int rowIndex) {
  const ScheduleRow& row = Page.Row(rowIndex);
  const std::int32_t count = RowPieceCount(Page, rowIndex);

  WeightSumRecord rec;
  rec.RowKind = row.RowKind;
  rec.BendGroup = RowBendGroup(row);
  rec.Dim = row.Dim.str();
  rec.StlSort = row.StlSort.str();

  std::int32_t same = 0;
  std::int32_t other = 0;
  RowEndHooks(row, same, other);
  HooksSameRadius = SaturatedAdd(HooksSameRadius, std::int64_t{count} * same);
  HooksOtherRadius = SaturatedAdd(HooksOtherRadius, std::int64_t{count} * other);

  // A difference group is summed from its first bar: the mean of the first and the
  // last bar (two rows down) times the first bar's count.
  const int lastBar = rowIndex + 2;
  if (IsDiffFirst(row.RowKind) && lastBar <= kRowsPerPage) {
    const ScheduleRow& last = Page.Row(lastBar);
    rec.Weight = static_cast<float>((row.Weight + last.Weight) * count / 2.0);
    rec.Length = static_cast<float>(
        (static_cast<double>(RowPieceLength(row)) + RowPieceLength(last)) * count / 2.0);
  } else {
    rec.Weight = static_cast<float>(count * row.Weight);
    rec.Length = static_cast<float>(static_cast<double>(RowPieceLength(row)) * count);
  }
  if (IsSummable(rec)) AddOrMerge(rec);
  AddFittings(row);
}

// Couplers of threaded ends ("BV" with end A, M or S) and fittings named in f and g
// of "..L"/"..LG" codes with end G are summed as products. Each end gives its own
// fitting, and only when that end is marked for one.
void WeightSummary::AddFittings(const ScheduleRow& row) {
  const std::string type = Trim(row.Type);
  const std::string_view dim = TrimView(row.Dim);
  std::string keys[2];
  std::string dimKey;
  if (EndsInV(type)) {
    auto couplerKey = [](std::string_view end) {
      return (end == "A" || end == "M" || end == "S") ? Concat({"H", end}) : std::string();
    };
    keys[0] = couplerKey(row.End1);
    keys[1] = couplerKey(row.End2);
    dimKey = CouplerDiameter(dim);
  } else if (EndsInLGOrL(type)) {
    if (row.End1 == "G") keys[0] = UpperSwedish(TrimView(row.F));
    if (row.End2 == "G") keys[1] = UpperSwedish(TrimView(row.G));
    dimKey = std::string(dim);
  }
  if (dimKey.empty()) return;
  for (const std::string& key : keys) {
    if (key.empty()) continue;
    std::string article;
    double weight = 0.0;
    if (!StdProducts().FindArticle(dimKey, key, article, weight)) continue;
    WeightSumRecord rec;
    rec.RowKind = kKindStdProduct;
    rec.BendGroup = kBendGroupStraight;
    rec.Dim = row.Dim.str();
    rec.Weight = static_cast<float>(StrToIntDefault(row.Total, 0) * weight);
    AddOrMerge(rec);
  }
}

bool WeightSummary::Matches(const WeightSumRecord& added, const WeightSumRecord& held) const {
  if (IsSpecialRow(added.RowKind) != IsSpecialRow(held.RowKind)) return false;
  if (SameBentClass && !SameBendClass(added.BendGroup, held.BendGroup)) return false;
  if (SameDim && added.Dim != held.Dim) return false;
  if (SameGrade && added.StlSort != held.StlSort) return false;
  if (SameGroup && added.BendGroup != held.BendGroup) return false;
  return true;
}

void WeightSummary::AddOrMerge(const WeightSumRecord& rec) {
  for (WeightSumRecord& held : Items) {
    if (Matches(rec, held)) {
      held.Length += rec.Length;
      held.Weight += rec.Weight;
      return;
    }
  }
  if (Count() < kMaxRecords) Items.push_back(rec);
}

void WeightSummary::SortRecords() {
  std::stable_sort(Items.begin(), Items.end(),
                   [](const WeightSumRecord& a, const WeightSumRecord& b) {
                     if (a.StlSort != b.StlSort) return a.StlSort < b.StlSort;
                     const std::int32_t dimA = StrToIntDefault(a.Dim, 0);
                     const std::int32_t dimB = StrToIntDefault(b.Dim, 0);
                     if (dimA != dimB) return dimA < dimB;
                     if (a.BendGroup != b.BendGroup) return a.BendGroup < b.BendGroup;
                     return a.RowKind < b.RowKind;
                   });
}

long double WeightSummary::Sum(int selector, std::string_view grade, std::string_view dim) const {
  const bool everyBar = grade.empty() && dim.empty();
  long double sum = 0.0L;
  for (const WeightSumRecord& rec : Items) {
    const bool special = IsSpecialRow(rec.RowKind);
    if (selector >= kSumLength && selector <= kSumBentWeight) {
      if (special) continue;
      if (!everyBar && (rec.StlSort != grade || rec.Dim != dim)) continue;
    }
    switch (selector) {
      case kSumLength:
        sum += rec.Length;
        break;
      case kSumWeight:
      case kSumPageWeight:
        sum += rec.Weight;
        break;
      case kSumCutWeight:
        if (IsBentFamily(rec.RowKind) || IsStraightBar(rec.RowKind)) sum += rec.Weight;
        break;
      case kSumBentWeight:
        if (rec.BendGroup >= 1) sum += rec.Weight;
        break;
      case kSumProducts:
        if (special) sum += rec.Weight;
        break;
      default:
        break;
    }
  }
  return sum;
}

std::string WeightSummary::SumText(int selector, std::string_view grade,
                                   std::string_view dim) const {
  float value = static_cast<float>(Sum(selector, grade, dim));
  if (selector == kSumLength) value /= 1000.0f;
  if (!(value > 0.5f)) return "0";
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", std::nearbyint(static_cast<double>(value)));
  return text;
}

double WeightSummary::TotalWeight() const {
  return static_cast<double>(Sum(kSumPageWeight, "", ""));
}

void WeightSummary::HookCounts(std::int32_t& same, std::int32_t& other) const {
  same = HooksSameRadius;
  other = HooksOtherRadius;
}

bool WeightSummary::SkipSpecial() {
  while (Cursor <= Count() && IsSpecialRow(Item(Cursor).RowKind)) ++Cursor;
  return Cursor <= Count();
}

void WeightSummary::TakeCurrent(WeightSumRecord& rec) {
  rec = Item(Cursor);
  CurGrade = rec.StlSort;
  CurDim = rec.Dim;
  CurGroup = rec.BendGroup;
}

bool WeightSummary::FirstGroup(WeightSumRecord& rec) {
  Cursor = 1;
  if (!SkipSpecial()) return false;
  TakeCurrent(rec);
  return true;
}

bool WeightSummary::NextGroup(WeightSumRecord& rec) {
  while (Cursor <= Count()) {
    ++Cursor;
    if (!SkipSpecial()) return false;
    const WeightSumRecord& next = Item(Cursor);
    const bool inCurrentGroup = next.StlSort == CurGrade && next.Dim == CurDim &&
                                (!SameGroup || next.BendGroup == CurGroup);
    if (!inCurrentGroup) {
      TakeCurrent(rec);
      return true;
    }
  }
  return false;
}

}  // namespace koltra
