// Building, sorting and paging the bend list.
#include "output/BendList.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "core/CommonBarGlobals.h"
#include "core/FortPageGlobals.h"
#include "document/PageHandler.h"

namespace koltra {
namespace {

// The weight a row needs to be listed: rows not yet computed weigh nothing.
constexpr double kMinListedWeight = 0.01;

bool IsListed(const TFortRowRec& row) {
  return row.Calculated && row.Weight > kMinListedWeight && !TrimView(row.Type).empty() &&
         !TrimView(row.Litt).empty();
}

// The same bar: code and mark as stored, the grade normalised, and every measure
// from the diameter to the radius as stored. Counts, remarks and revision may differ.
bool IsSameBar(const TBendListItem& item, const TFortRowRec& row, std::string_view grade) {
  if (item.Row.Type != row.Type || item.Row.Litt != row.Litt || item.Grade != grade) return false;
  for (int no = kFieldDim; no <= kFieldR; ++no) {
    if (RowFieldText(item.Row, no) != RowFieldText(row, no)) return false;
  }
  return true;
}

bool KeyLess(TBendListKey key, const TBendListItem& a, const TBendListItem& b) {
  switch (key) {
    case TBendListKey::Type:
      return a.Row.Type.view() < b.Row.Type.view();
    case TBendListKey::Litt:
      if (a.LittNo != b.LittNo) return a.LittNo < b.LittNo;
      return a.LittRest < b.LittRest;
    case TBendListKey::Grade:
      return a.Grade < b.Grade;
    case TBendListKey::Dim:
      return StrToIntDefault(a.Row.Dim, 0) < StrToIntDefault(b.Row.Dim, 0);
    case TBendListKey::Length:
      return a.Length < b.Length;
  }
  return false;
}

// The row as printed in the list and inserted into a schedule: without quantities.
TFortRowRec WithoutQuantities(const TFortRowRec& row) {
  TFortRowRec bare = row;
  bare.NoGrps.clear();
  bare.NoStpGrp.clear();
  bare.Total.clear();
  return bare;
}

std::string ListPageNumber(int pageNo) {
  char text[16];
  std::snprintf(text, sizeof text, "BL-%02d", pageNo);
  return text;
}

}  // namespace

int SortChoiceOfColumn(int column) {
  return column >= 0 && column <= 4 ? column : -1;
}

void TBendListHandler::Clear() {
  items_.clear();
  readCursor_ = 0;
  pageCursor_ = 0;
  chosenLine_ = 0;
}

void TBendListHandler::AddPage(const TFortRec& page) {
  for (int i = 1; i <= kRowsPerPage; ++i) {
    if (IsListed(page.Row(i))) AddRow(page.Row(i), page.FortNo);
  }
}

void TBendListHandler::Fill(const TPageHandler& document, int sortChoice) {
  Clear();
  for (int i = 1; i <= document.PageCount(); ++i) AddPage(document.PageAt(i));
  Sort(sortChoice);
}

void TBendListHandler::AddRow(const TFortRowRec& row, std::string_view fortNo) {
  const std::string grade = UpperSwedish(TrimView(row.StlSort));
  const int identical = FindIdentical(row, grade);
  if (identical >= 0) {
    MergeIntoItem(items_[static_cast<std::size_t>(identical)], row, fortNo);
    return;
  }
  if (Count() >= kMaxItems) return;

  TBendListItem item = NewBendListItem(row, fortNo);
  const int sameMark = FindSameMark(row);
  if (sameMark >= 0) {
    items_[static_cast<std::size_t>(sameMark)].Unique = 0;
    item.Unique = 0;
  }
  item.TiedToPrevious = TiesToLastEntry(row);
  items_.push_back(std::move(item));
}

int TBendListHandler::FindIdentical(const TFortRowRec& row, std::string_view grade) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (IsSameBar(items_[i], row, grade)) return static_cast<int>(i);
  }
  return -1;
}

int TBendListHandler::FindSameMark(const TFortRowRec& row) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].Row.Type == row.Type && items_[i].Row.Litt == row.Litt)
      return static_cast<int>(i);
  }
  return -1;
}

bool TBendListHandler::TiesToLastEntry(const TFortRowRec& row) const {
  return IsDiffLast(row.RowKind) && !items_.empty() && IsDiffFirst(items_.back().Row.RowKind);
}

bool TBendListHandler::Sort(int sortChoice) {
  if (sortChoice < 0 || sortChoice >= static_cast<int>(kBendListSortChoices.size())) return false;
  const TBendListSortChoice& choice = kBendListSortChoices[static_cast<std::size_t>(sortChoice)];
  for (int k = 0; k < choice.KeyCount; ++k) SortBy(choice.Keys[static_cast<std::size_t>(k)]);
  return true;
}

void TBendListHandler::SortBy(TBendListKey key) {
  // Entries tied to the one before them move with it as one block, ordered by the
  // block's first entry; equal blocks keep their order.
  struct Block {
    std::size_t first;
    std::size_t size;
  };
  std::vector<Block> blocks;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (blocks.empty() || !items_[i].TiedToPrevious) {
      blocks.push_back({i, 1});
    } else {
      ++blocks.back().size;
    }
  }
  std::stable_sort(blocks.begin(), blocks.end(), [&](const Block& a, const Block& b) {
    return KeyLess(key, items_[a.first], items_[b.first]);
  });
  std::vector<TBendListItem> sorted;
  sorted.reserve(items_.size());
  for (const Block& block : blocks) {
    for (std::size_t i = block.first; i < block.first + block.size; ++i) {
      sorted.push_back(std::move(items_[i]));
    }
  }
  items_ = std::move(sorted);
}

bool TBendListHandler::First(TBendListItem& item) {
  readCursor_ = 0;
  return Next(item);
}

bool TBendListHandler::Next(TBendListItem& item) {
  if (readCursor_ >= Count()) return false;
  item = items_[static_cast<std::size_t>(readCursor_++)];
  return true;
}

bool TBendListHandler::Item(int index, TFortRowRec& row) const {
  if (index < 1 || index > Count()) return false;
  row = items_[static_cast<std::size_t>(index - 1)].Row;
  return true;
}

int TBendListHandler::PageCount() const {
  return (Count() + kRowsPerListPage - 1) / kRowsPerListPage;
}

bool TBendListHandler::FirstPage(TFortRec& page) {
  pageCursor_ = 0;
  return NextPage(page);
}

bool TBendListHandler::NextPage(TFortRec& page) {
  if (!ListPage(pageCursor_ + 1, page)) return false;
  ++pageCursor_;
  return true;
}

bool TBendListHandler::ListPage(int pageNo, TFortRec& page) const {
  if (pageNo < 1 || pageNo > PageCount()) return false;
  ClearPage(page);  // also empties the head and zeroes both concrete values
  page.FortNo = ListPageNumber(pageNo);
  const int firstEntry = kRowsPerListPage * (pageNo - 1) + 1;
  const int lastEntry = std::min(kRowsPerListPage * pageNo, Count());
  for (int entry = firstEntry; entry <= lastEntry; ++entry) {
    page.Row(entry - firstEntry + 1) =
        WithoutQuantities(items_[static_cast<std::size_t>(entry - 1)].Row);
  }
  return true;
}

bool TBendListHandler::TakeChosenRow(TFortRowRec& row) {
  const int line = chosenLine_;
  chosenLine_ = 0;
  if (line < 1 || line > Count()) return false;
  row = WithoutQuantities(items_[static_cast<std::size_t>(line - 1)].Row);
  if (IsDiffGroup(row.RowKind)) row.RowKind = kKindBentBar;
  return true;
}

}  // namespace koltra
