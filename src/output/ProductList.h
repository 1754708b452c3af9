// The product list of a summary: standard products, rings, spar supports, carpets
// and end fittings of the summed pages by designation, with their piece counts.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ScheduleRecords.h"

namespace koltra {

struct ProductRecord {
  std::string Name;         // designation, Windows-1252
  std::int32_t Count = 0;   // pieces
  float UnitWeight = 0.0f;  // kg per piece
};

class ProductList {
 public:
  static constexpr int kMaxEntries = 400;

  ProductList() { Items.reserve(kMaxEntries); }

  void Clear();
  // Adds the products of one classified page; the list stays in name order.
  void AddPage(const SchedulePage& page);
  // Reading in name order: First, then Next until it answers false.
  bool First(ProductRecord& rec);
  bool Next(ProductRecord& rec);

  int Count() const { return static_cast<int>(Items.size()); }
  const ProductRecord& Item(int index) const {  // 1..Count
    return Items[static_cast<std::size_t>(index - 1)];
  }

 private:
  void AddRow(int rowIndex);
  void AddFittingsNamedIn(const ScheduleRow& row);
  // Adds to the entry of the same name (compared upper-cased) or puts a new one in its
  // place by name.
  void Merge(const ProductRecord& entry);

  std::vector<ProductRecord> Items;  // in name order; no two names equal upper-cased
  // The index in Items of each upper-cased name: a summary of many pages merges
  // thousands of rows into up to 400 entries.
  std::unordered_map<std::string, std::size_t> IndexOfKey;
  SchedulePage Page;
  int Cursor = 0;  // 1-based index of the entry last read
};

// The designation of a spar support row: code, length, diameter, y, x, b and mark.
std::string SparSupportName(const ScheduleRow& row);
// The designation of a product or carpet row: a..g, the second end, x, y, the
// angles and R joined and upper-cased.
std::string ProductName(const ScheduleRow& row);

}  // namespace koltra
