// The weight-summary engine: how rows become summary records (pieces, hooks, lengths,
// weights, fittings), how records merge and sort, and the sums read from them.
#include "output/WeightSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <utility>

#include "core/BracketFields.h"
#include "core/Concat.h"
#include "core/NumberReading.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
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

// Bent (1), straight goods and products (-1) or not bent (0).
std::int32_t BendClassOf(std::int32_t group) {
  if (group >= 1) return 1;
  return group < 0 ? -1 : 0;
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
  Records.reserve(kMaxRecords);
  Order.reserve(kMaxRecords);
}

void WeightSummary::Clear() {
  Records.clear();
  Order.clear();
  Index.clear();
  HooksSameRadius = 0;
  HooksOtherRadius = 0;
  Cursor = 0;
}

void WeightSummary::AddPage(const SchedulePage& page) {
  for (int i = 1; i <= kRowsPerPage; ++i) {
    if (RowCounts(page.Row(i))) AddRow(page, i);
  }
}

void WeightSummary::AddRow(const SchedulePage& page, int rowIndex) {
  const ScheduleRow& row = page.Row(rowIndex);
  const std::int32_t count = RowPieceCount(page, rowIndex);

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
    const ScheduleRow& last = page.Row(lastBar);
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

std::size_t WeightSummary::MergeKeyHash::operator()(const MergeKey& key) const {
  std::size_t hash = std::hash<std::string_view>()(key.Dim);
  auto mix = [&hash](std::size_t value) { hash = hash * 31 + value; };
  mix(std::hash<std::string_view>()(key.StlSort));
  mix(static_cast<std::size_t>(key.BendGroup));
  mix(static_cast<std::size_t>(key.BendClass));
  mix(key.Special ? 1 : 0);
  return hash;
}

// Two records merge when their keys are equal: the row class (products and other
// special rows apart from bars) always, the rest as the switches ask.
WeightSummary::MergeKey WeightSummary::KeyOf(const WeightSumRecord& rec, bool special) const {
  MergeKey key;
  key.Special = special;
  if (SameBentClass) key.BendClass = BendClassOf(rec.BendGroup);
  if (SameGroup) key.BendGroup = rec.BendGroup;
  if (SameDim) key.Dim = rec.Dim;
  if (SameGrade) key.StlSort = rec.StlSort;
  return key;
}

void WeightSummary::AddOrMerge(const WeightSumRecord& rec) {
  const bool special = IsSpecialRow(rec.RowKind);
  MergeKey key = KeyOf(rec, special);
  const auto found = Index.find(key);
  if (found != Index.end()) {
    WeightSumRecord& held = Records[found->second].Rec;
    held.Length += rec.Length;
    held.Weight += rec.Weight;
    return;
  }
  if (Count() >= kMaxRecords) return;
  Index.emplace(std::move(key), Records.size());
  InsertSorted(rec, special);
}

// Records sort by grade, diameter by value, bending group and row kind; a new record
// goes after those it ties with, so that the order is the one a stable sort of the
// records in the order they were made gives.
void WeightSummary::InsertSorted(const WeightSumRecord& rec, bool special) {
  HeldRecord held;
  held.Rec = rec;
  held.Special = special;
  held.Cut = IsBentFamily(rec.RowKind) || IsStraightBar(rec.RowKind);
  held.DimValue = StrToIntDefault(rec.Dim, 0);
  auto before = [this](const HeldRecord& a, std::size_t b) {
    const HeldRecord& other = Records[b];
    if (a.Rec.StlSort != other.Rec.StlSort) return a.Rec.StlSort < other.Rec.StlSort;
    if (a.DimValue != other.DimValue) return a.DimValue < other.DimValue;
    if (a.Rec.BendGroup != other.Rec.BendGroup) return a.Rec.BendGroup < other.Rec.BendGroup;
    return a.Rec.RowKind < other.Rec.RowKind;
  };
  const auto place = std::upper_bound(Order.begin(), Order.end(), held, before);
  Order.insert(place, Records.size());
  Records.push_back(std::move(held));
}

long double WeightSummary::Sum(int selector, std::string_view grade, std::string_view dim) const {
  const bool everyBar = grade.empty() && dim.empty();
  long double sum = 0.0L;
  for (const std::size_t index : Order) {
    const WeightSumRecord& rec = Records[index].Rec;
    const bool special = Records[index].Special;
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
        if (Records[index].Cut) sum += rec.Weight;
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
  while (Cursor <= Count() && Held(Cursor).Special) ++Cursor;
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
