// The product list: which rows give product entries, how each is named, and how
// entries of the same name add up.
#include "output/ProdList.h"

#include <algorithm>
#include <limits>

#include "core/CommonBarGlobals.h"
#include "core/FortPageGlobals.h"
#include "output/SumPageWeight.h"
#include "shapes/Rings.h"
#include "shapes/StdProducts.h"

namespace koltra {
namespace {

// The fields a product's designation is typed in, in order.
constexpr int kProductNameFields[] = {kFieldA, kFieldB, kFieldC, kFieldD, kFieldE,
                                      kFieldF, kFieldG, kFieldEnd2, kFieldX, kFieldY,
                                      kFieldV, kFieldS, kFieldT, kFieldU, kFieldR};

// The sum is formed in 64 bits, then clamped. 2147483000 + 1000 gives 2147483647 instead of
// wrapping negative.
std::int32_t SaturatedAdd(std::int32_t sum, std::int32_t add) {
  const std::int64_t total = std::int64_t{sum} + add;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      total, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Codes like "BAL" or "ALG" carry fittings named in f and g.
bool NamesFittings(std::string_view type) {
  // "BAL" and "ALG" qualify; "BA" and "BALX" do not.
  return type.size() == 3 && (type[2] == 'G' || type[2] == 'L');
}

}  // namespace

// The name is Type, Length, then Dim, Y and X run together, "-", B and Litt in parentheses, all as
// the fields hold them.
std::string SparSupportName(const TFortRowRec& row) {
  std::string name;
  name.append(row.Type.view()).append(" ").append(row.Length.view()).append(" ");
  name.append(row.Dim.view()).append(row.Y.view()).append(row.X.view()).append("-");
  name.append(row.B.view()).append(" (").append(row.Litt.view()).append(")");
  return name;
}

// Fields a to g, end2, x to u and r are concatenated in that order and uppercased.
std::string ProductName(const TFortRowRec& row) {
  std::string name;
  for (int field : kProductNameFields) name += RowFieldText(row, field);
  return UpperSwedish(name);
}

void TProdList::Clear() {
  Items.clear();
  Cursor = 0;
}

// The page is kept so that AddRow can read rows by number. The stable sort after each page orders
// entries by name, keeping insertion order among equal names.
void TProdList::AddPage(const TFortRec& page) {
  Page = page;
  for (int i = 1; i <= kRowsPerPage; ++i) AddRow(i);
  std::stable_sort(Items.begin(), Items.end(),
                   [](const TProdRec& a, const TProdRec& b) { return a.Name < b.Name; });
}

void TProdList::AddRow(int rowIndex) {
  const TFortRowRec& row = Page.Row(rowIndex);
  const std::int32_t kind = row.RowKind;
  // Ordinary rows and element rows with info give only the fittings named in them; other special
  // rows give one entry of their own.
  if (!IsSpecialRow(kind) || IsElementRowWithInfo(kind)) {
    AddFittingsNamedIn(row);
    return;
  }
  TProdRec entry;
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

void TProdList::AddFittingsNamedIn(const TFortRowRec& row) {
  // Each non-empty f or g text is looked up by the row's diameter. A text that is not found is
  // skipped, and the count comes from Total, with 0 when it is unreadable.
  if (!NamesFittings(TrimView(row.Type))) return;
  const std::string_view dim = TrimView(row.Dim);
  for (const std::string_view text : {TrimView(row.F), TrimView(row.G)}) {
    if (text.empty()) continue;
    TProdRec entry;
    double weight = 0.0;
    if (!StdProducts().FindArticle(dim, text, entry.Name, weight)) continue;
    entry.Count = StrToIntDefault(row.Total, 0);
    entry.UnitWeight = static_cast<float>(weight);
    Merge(entry);
  }
}

void TProdList::Merge(const TProdRec& entry) {
  // Blank names never enter the list.
  if (TrimView(entry.Name).empty()) return;
  const std::string key = UpperSwedish(entry.Name);
  for (TProdRec& held : Items) {
    // Names match case-blind through UpperSwedish, by a linear scan; the first held entry gets the
    // count, and its own name and weight are kept.
    if (UpperSwedish(held.Name) == key) {
      held.Count = SaturatedAdd(held.Count, entry.Count);
      return;
    }
  }
  // Once kMaxEntries names are held, new names are dropped, but counts for names already held
  // still add up.
  if (Count() < kMaxEntries) Items.push_back(entry);
}

bool TProdList::First(TProdRec& rec) {
  Cursor = 0;
  return Next(rec);
}

// Cursor counts the entries already handed out and is advanced before Item is read, so First
// followed by repeated Next walks each entry once.
bool TProdList::Next(TProdRec& rec) {
  if (Cursor >= Count()) return false;
  ++Cursor;
  rec = Item(Cursor);
  return true;
}

}  // namespace koltra
