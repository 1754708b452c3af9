// Building, sorting and paging the bend list.
#include "output/BendList.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "core/NumberReading.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "document/PageHandler.h"

namespace koltra {
namespace {

// The weight a row needs to be listed: rows not yet computed weigh nothing.
constexpr double kMinListedWeight = 0.01;

// A row enters the list only when it is calculated, weighs more than 0.01 and has a code and a
// mark that are not blank after trimming.
bool IsListed(const ScheduleRow& row) {
  return row.Calculated && row.Weight > kMinListedWeight && !TrimView(row.Type).empty() &&
         !TrimView(row.Litt).empty();
}

// The same bar: code and mark as stored, the grade normalised, and every measure
// from the diameter to the radius as stored. Counts, remarks and revision may differ.
bool IsSameBar(const BendListItem& item, const ScheduleRow& row, std::string_view grade) {
  // Code and mark are compared untrimmed, so " 10A" and "10A" are different bars, while the grade
  // is compared in the same trimmed, upper-cased form that NewBendListItem stores in item.Grade.
  if (item.Row.Type != row.Type || item.Row.Litt != row.Litt || item.Grade != grade) return false;
  // Every field numbered from kFieldDim through kFieldR must match as text; counts, remarks and
  // revision lie outside that range and may differ.
  for (int no = kFieldDim; no <= kFieldR; ++no) {
    if (RowFieldText(item.Row, no) != RowFieldText(row, no)) return false;
  }
  return true;
}

// One key only: the multi-key orders come from applying several stable sorts in turn, each by this
// comparison.
bool KeyLess(BendListKey key, const BendListItem& a, const BendListItem& b) {
  switch (key) {
    case BendListKey::Type:
      return a.Row.Type.view() < b.Row.Type.view();
    case BendListKey::Litt:
      if (a.LittNo != b.LittNo) return a.LittNo < b.LittNo;
      return a.LittRest < b.LittRest;
    case BendListKey::Grade:
      return a.Grade < b.Grade;
    case BendListKey::Dim:
      // Compared as integers, so "8" sorts before "12", where a byte-wise compare would put "12"
      // first.
      return StrToIntDefault(a.Row.Dim, 0) < StrToIntDefault(b.Row.Dim, 0);
    case BendListKey::Length:
      return a.Length < b.Length;
  }
  // Reached only for a value outside the enum's named keys.
  return false;
}

// The row as printed in the list and inserted into a schedule: without quantities.
ScheduleRow WithoutQuantities(const ScheduleRow& row) {
  ScheduleRow bare = row;
  bare.NoGrps.clear();
  bare.NoStpGrp.clear();
  bare.Total.clear();
  return bare;
}

std::string ListPageNumber(int pageNo) {
  char text[16];
  // Page 3 gives "BL-03"; %02d is a minimum width, so page 123 gives "BL-123", and 16 bytes hold
  // any int.
  std::snprintf(text, sizeof text, "BL-%02d", pageNo);
  return text;
}

}  // namespace

int SortChoiceOfColumn(int column) {
  // Columns 0..4 are Typ, Littera, Stålsort, Dim and Längd, whose single-key sort choices carry
  // the same index.
  return column >= 0 && column <= 4 ? column : -1;
}

void BendListHandler::Clear() {
  // The chosen line is cleared too, so a choice made before a refill cannot pick a different entry
  // afterwards.
  items_.clear();
  readCursor_ = 0;
  pageCursor_ = 0;
  chosenLine_ = 0;
}

void BendListHandler::AddPage(const SchedulePage& page) {
  for (int i = 1; i <= kRowsPerPage; ++i) {
    if (IsListed(page.Row(i))) AddRow(page.Row(i), page.FortNo);
  }
}

void BendListHandler::Fill(const PageHandler& document, int sortChoice) {
  Clear();
  // Entries go in page order before sorting, so the stable sorts leave bars with equal keys in
  // page order.
  for (int i = 1; i <= document.PageCount(); ++i) AddPage(document.PageAt(i));
  Sort(sortChoice);
}

void BendListHandler::AddRow(const ScheduleRow& row, std::string_view fortNo) {
  const std::string grade = UpperSwedish(TrimView(row.StlSort));
  const int identical = FindIdentical(row, grade);
  // A repeat of a known bar is merged even when the list is full; only new entries are held to
  // kMaxItems, and further new bars are dropped.
  if (identical >= 0) {
    MergeIntoItem(items_[static_cast<std::size_t>(identical)], row, fortNo);
    return;
  }
  if (Count() >= kMaxItems) return;

  BendListItem item = NewBendListItem(row, fortNo);
  // A hit here has the same code and mark but differs in grade or measures; that first entry and
  // the new one both lose Unique, and since each later bar with that mark finds the same first
  // entry, all of them end with 0.
  const int sameMark = FindSameMark(row);
  if (sameMark >= 0) {
    items_[static_cast<std::size_t>(sameMark)].Unique = 0;
    item.Unique = 0;
  }
  // The tie is judged against the entry most recently appended.
  item.TiedToPrevious = TiesToLastEntry(row);
  items_.push_back(std::move(item));
}

int BendListHandler::FindIdentical(const ScheduleRow& row, std::string_view grade) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (IsSameBar(items_[i], row, grade)) return static_cast<int>(i);
  }
  return -1;
}

int BendListHandler::FindSameMark(const ScheduleRow& row) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].Row.Type == row.Type && items_[i].Row.Litt == row.Litt)
      return static_cast<int>(i);
  }
  return -1;
}

bool BendListHandler::TiesToLastEntry(const ScheduleRow& row) const {
  return IsDiffLast(row.RowKind) && !items_.empty() && IsDiffFirst(items_.back().Row.RowKind);
}

bool BendListHandler::Sort(int sortChoice) {
  // Out-of-range choices return before any sort, leaving the order untouched.
  if (sortChoice < 0 || sortChoice >= static_cast<int>(kBendListSortChoices.size())) return false;
  const BendListSortChoice& choice = kBendListSortChoices[static_cast<std::size_t>(sortChoice)];
  // Keys apply in array order, so the last one is primary: choice 7 sorts by Length, Dim, Grade,
  // then Type, giving Type groups ordered inside by grade, diameter and length.
  for (int k = 0; k < choice.KeyCount; ++k) SortBy(choice.Keys[static_cast<std::size_t>(k)]);
  return true;
}

void BendListHandler::SortBy(BendListKey key) {
  // Entries tied to the one before them move with it as one block, ordered by the
  // block's first entry; equal blocks keep their order.
  struct Block {
    std::size_t first;
    std::size_t size;
  };
  std::vector<Block> blocks;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // The first entry always opens a block, whatever its TiedToPrevious says.
    if (blocks.empty() || !items_[i].TiedToPrevious) {
      blocks.push_back({i, 1});
    } else {
      ++blocks.back().size;
    }
  }
  // Only each block's first entry is compared; stable_sort keeps equal blocks in their current
  // order, which lets successive calls build a multi-key order.
  std::stable_sort(blocks.begin(), blocks.end(), [&](const Block& a, const Block& b) {
    return KeyLess(key, items_[a.first], items_[b.first]);
  });
  std::vector<BendListItem> sorted;
  sorted.reserve(items_.size());
  for (const Block& block : blocks) {
    for (std::size_t i = block.first; i < block.first + block.size; ++i) {
      // Entries are moved out; items_ is replaced whole right after, so no moved-from entry is
      // read.
      sorted.push_back(std::move(items_[i]));
    }
  }
  items_ = std::move(sorted);
}

bool BendListHandler::First(BendListItem& item) {
  readCursor_ = 0;
  return Next(item);
}

bool BendListHandler::Next(BendListItem& item) {
  if (readCursor_ >= Count()) return false;
  // readCursor_ is the 0-based index of the next entry, which equals the 1-based number of the
  // entry just read.
  item = items_[static_cast<std::size_t>(readCursor_++)];
  return true;
}

bool BendListHandler::Item(int index, ScheduleRow& row) const {
  if (index < 1 || index > Count()) return false;
  row = items_[static_cast<std::size_t>(index - 1)].Row;
  return true;
}

int BendListHandler::PageCount() const {
  // Rounds up: 41 entries give (41 + 19) / 20 = 3 pages, and an empty list gives 0, so FirstPage
  // returns false.
  return (Count() + kRowsPerListPage - 1) / kRowsPerListPage;
}

bool BendListHandler::FirstPage(SchedulePage& page) {
  pageCursor_ = 0;
  return NextPage(page);
}

bool BendListHandler::NextPage(SchedulePage& page) {
  // The cursor advances only on success, so calls past the last page keep returning false.
  if (!ListPage(pageCursor_ + 1, page)) return false;
  ++pageCursor_;
  return true;
}

bool BendListHandler::ListPage(int pageNo, SchedulePage& page) const {
  if (pageNo < 1 || pageNo > PageCount()) return false;
  // Clearing first leaves the rows after the last entry of a short final page empty.
  ClearPage(page);  // also empties the head and zeroes both concrete values
  page.FortNo = ListPageNumber(pageNo);
  // Page 2 of 27 entries takes entries 21..27 into page rows 1..7.
  const int firstEntry = kRowsPerListPage * (pageNo - 1) + 1;
  const int lastEntry = std::min(kRowsPerListPage * pageNo, Count());
  for (int entry = firstEntry; entry <= lastEntry; ++entry) {
    page.Row(entry - firstEntry + 1) =
        WithoutQuantities(items_[static_cast<std::size_t>(entry - 1)].Row);
  }
  return true;
}

bool BendListHandler::TakeChosenRow(ScheduleRow& row) {
  const int line = chosenLine_;
  // The choice is consumed before it is checked, so an out-of-range line still clears it.
  chosenLine_ = 0;
  if (line < 1 || line > Count()) return false;
  row = WithoutQuantities(items_[static_cast<std::size_t>(line - 1)].Row);
  // The inserted row is turned into an ordinary bent bar rather than a member of a difference
  // group.
  if (IsDiffGroup(row.RowKind)) row.RowKind = kKindBentBar;
  return true;
}

}  // namespace koltra
