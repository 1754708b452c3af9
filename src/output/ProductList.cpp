// The product list: which rows give product entries, how each is named, and how
// entries of the same name add up.
#include "output/ProductList.h"

#include <algorithm>
#include <limits>

#include "core/NumberReading.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "output/WeightSummary.h"
#include "shapes/Rings.h"
#include "shapes/StdProducts.h"

namespace koltra {
namespace {

// The fields a product's designation is typed in, in order.
constexpr int kProductNameFields[] = {kFieldA, kFieldB, kFieldC,    kFieldD, kFieldE,
                                      kFieldF, kFieldG, kFieldEnd2, kFieldX, kFieldY,
                                      kFieldV, kFieldS, kFieldT,    kFieldU, kFieldR};

// The total is taken in 64 bits and clamped to the int32 range, so a count near 2147483647 stays
// at that value instead of overflowing.
std::int32_t SaturatedAdd(std::int32_t sum, std::int32_t add) {
  const std::int64_t total = std::int64_t{sum} + add;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      total, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Codes like "BAL" or "ALG" carry fittings named in f and g.
bool NamesFittings(std::string_view type) {
  // Only three-letter codes ending in G or L qualify, such as "BAL"; two- or four-letter codes do
  // not.
  return type.size() == 3 && (type[2] == 'G' || type[2] == 'L');
}

}  // namespace

// Type, length, diameter with Y and X, a dash, B and the letter in parentheses, taken from the
// fields as they are stored.
std::string SparSupportName(const ScheduleRow& row) {
  std::string name;
  name.append(row.Type.view()).append(" ").append(row.Length.view()).append(" ");
  name.append(row.Dim.view()).append(row.Y.view()).append(row.X.view()).append("-");
  name.append(row.B.view()).append(" (").append(row.Litt.view()).append(")");
  return name;
}

// The fields are joined in the fixed order of kProductNameFields and uppercased, so the same
// designation typed in either case gives one name.
std::string ProductName(const ScheduleRow& row) {
  std::string name;
  for (int field : kProductNameFields) name += RowFieldText(row, field);
  return UpperSwedish(name);
}

void ProductList::Clear() {
  Items.clear();
  // The index map must be cleared with Items, or stale positions would point into the new list.
  IndexOfKey.clear();
  Cursor = 0;
}

// No sort is needed here, because Merge inserts each new name at its sorted place.
void ProductList::AddPage(const SchedulePage& page) {
  Page = page;
  for (int i = 1; i <= kRowsPerPage; ++i) AddRow(i);
}

void ProductList::AddRow(int rowIndex) {
  const ScheduleRow& row = Page.Row(rowIndex);
  const std::int32_t kind = row.RowKind;
  // Ordinary rows and element rows with info add only the fittings named in them; every other
  // special row gives its own product entry.
  if (!IsSpecialRow(kind) || IsElementRowWithInfo(kind)) {
    AddFittingsNamedIn(row);
    return;
  }
  ProductRecord entry;
  entry.Count = RowPieceCount(Page, rowIndex);
  entry.UnitWeight = static_cast<float>(row.Weight);
  if (IsLatticeGirder(kind))
    entry.Name = SparSupportName(row);
  else if (IsRingRIA(kind) || IsRingRIM(kind))
    entry.Name = RingArticle(row);
  else
    entry.Name = ProductName(row);
  Merge(entry);
}

void ProductList::AddFittingsNamedIn(const ScheduleRow& row) {
  if (!NamesFittings(TrimView(row.Type))) return;
  const std::string_view dim = TrimView(row.Dim);
  for (const std::string_view text : {TrimView(row.F), TrimView(row.G)}) {
    if (text.empty()) continue;
    ProductRecord entry;
    double weight = 0.0;
    // An f or g text the standard products do not know is skipped. A found one takes its name and
    // weight from there and its count from Total, or 0 when Total is unreadable.
    if (!StdProducts().FindArticle(dim, text, entry.Name, weight)) continue;
    entry.Count = StrToIntDefault(row.Total, 0);
    entry.UnitWeight = static_cast<float>(weight);
    Merge(entry);
  }
}

void ProductList::Merge(const ProductRecord& entry) {
  // Entries with blank names are dropped.
  if (TrimView(entry.Name).empty()) return;
  std::string key = UpperSwedish(entry.Name);
  // Lookup goes by the uppercased key, so "ring" and "RING" add to the same entry, which keeps its
  // first spelling and weight.
  if (const auto held = IndexOfKey.find(key); held != IndexOfKey.end()) {
    ProductRecord& record = Items[held->second];
    record.Count = SaturatedAdd(record.Count, entry.Count);
    return;
  }
  // Past kMaxEntries names, new names are dropped silently, while held names still collect counts.
  if (Count() >= kMaxEntries) return;
  // Names are unique, so the place after every smaller name is where a sort puts it.
  const auto place = std::upper_bound(
      Items.begin(), Items.end(), entry,
      [](const ProductRecord& a, const ProductRecord& b) { return a.Name < b.Name; });
  // With "A" at 0 and "C" at 1, "B" lands at index 1; the loop below moves "C" to 2 before "B" is
  // inserted, so every stored index stays in step with Items.
  const auto index = static_cast<std::size_t>(place - Items.begin());
  for (auto& held : IndexOfKey) {
    if (held.second >= index) ++held.second;
  }
  Items.insert(place, entry);
  IndexOfKey.emplace(std::move(key), index);
}

bool ProductList::First(ProductRecord& rec) {
  Cursor = 0;
  return Next(rec);
}

// Cursor counts the entries already read. It is raised before Item is called, and reading stops
// once it reaches Count.
bool ProductList::Next(ProductRecord& rec) {
  if (Cursor >= Count()) return false;
  ++Cursor;
  rec = Item(Cursor);
  return true;
}

}  // namespace koltra
