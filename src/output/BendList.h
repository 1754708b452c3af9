// The bend list: every distinct bar of a document once (one entry per mark and bent
// shape) with the schedule numbers it occurs on and its summed piece count, sorted
// by the user's choice, cut into schedule-shaped pages "BL-01", "BL-02", ... for
// printing, and the rule for taking a chosen bar back into a schedule row.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/ScheduleRecords.h"
#include "output/BendListItem.h"

namespace koltra {

class PageHandler;

// The basic orders; each is a stable ascending sort on one key.
enum class BendListKey {
  Type,    // Type, byte-wise
  Litt,    // LittNo, then LittRest byte-wise
  Grade,   // Grade, byte-wise
  Dim,     // integer value of Dim
  Length,  // Length
};

// A sort choice of the window: its caption and the basic orders applied in
// sequence, so that the last one applied is the primary key: the keys run from the
// caption's last word back to its first.
struct BendListSortChoice {
  std::string_view Caption;  // UTF-8
  std::array<BendListKey, 4> Keys;
  int KeyCount;
};

inline constexpr std::array<BendListSortChoice, 9> kBendListSortChoices = {{
    {"Typ", {BendListKey::Type}, 1},
    {"Littera", {BendListKey::Litt}, 1},
    {"Stålsort", {BendListKey::Grade}, 1},
    {"Dimension", {BendListKey::Dim}, 1},
    {"Längd", {BendListKey::Length}, 1},
    {"Stålsort/Dimension/Typ", {BendListKey::Type, BendListKey::Dim, BendListKey::Grade}, 3},
    {"Typ/Stålsort/Dimension", {BendListKey::Dim, BendListKey::Grade, BendListKey::Type}, 3},
    {"Typ/Stålsort/Dimension/Längd",
     {BendListKey::Length, BendListKey::Dim, BendListKey::Grade, BendListKey::Type},
     4},
    {"Stålsort/Dimension/Typ/Längd",
     {BendListKey::Length, BendListKey::Type, BendListKey::Dim, BendListKey::Grade},
     4},
}};
inline constexpr int kBendListDefaultSortChoice = 7;

// The columns of the list: heading (UTF-8) and the row field shown under it.
struct BendListColumn {
  std::string_view Heading;
  int Field;
};
inline constexpr std::array<BendListColumn, 21> kBendListColumns = {{
    {"Typ", kFieldType}, {"Littera", kFieldLitt}, {"Stålsort", kFieldStlSort},
    {"Dim", kFieldDim},  {"Längd", kFieldLength}, {"Ä", kFieldEnd1},
    {"a", kFieldA},      {"b", kFieldB},          {"c", kFieldC},
    {"d", kFieldD},      {"e", kFieldE},          {"f", kFieldF},
    {"g", kFieldG},      {"Ä", kFieldEnd2},       {"x", kFieldX},
    {"y", kFieldY},      {"v", kFieldV},          {"s", kFieldS},
    {"t", kFieldT},      {"u", kFieldU},          {"R", kFieldR},
}};
// The sort choice a click on list column `column` (0-based) selects: the first five
// headings select choices 0..4, the others none (-1).
int SortChoiceOfColumn(int column);

class BendListHandler {
 public:
  static constexpr int kMaxItems = 1000;
  static constexpr int kRowsPerListPage = 20;

  // Empties the list and resets the cursors and the chosen line.
  void Clear();
  // Adds rows 1..20 of `page`: calculated bars with a weight, a code and a mark.
  void AddPage(const SchedulePage& page);
  // What the list window does when it opens: the list of every page of `document`
  // in page order, sorted by `sortChoice`. The editor stores its working page into
  // the document first.
  void Fill(const PageHandler& document, int sortChoice);

  // Applies the basic orders of choice 0..8; false (order kept) for any other.
  bool Sort(int sortChoice);
  void SortBy(BendListKey key);

  int Count() const { return static_cast<int>(items_.size()); }
  // Entries in list order (index 0 is entry 1).
  const std::vector<BendListItem>& Items() const { return items_; }
  // Reading in list order.
  bool First(BendListItem& item);
  bool Next(BendListItem& item);
  // The row of entry `index` (1..Count).
  bool Item(int index, ScheduleRow& row) const;

  // Printing: pages of 20 entries each.
  int PageCount() const;
  bool FirstPage(SchedulePage& page);
  bool NextPage(SchedulePage& page);
  // Page `pageNo` (1..PageCount) of the list; false when there is none.
  bool ListPage(int pageNo, SchedulePage& page) const;

  // Inserting a bar into the editor: the list line chosen by "Infoga" or a double
  // click (1-based, 0 = none), then taken by the editor's poll.
  void ChooseLine(int line) { chosenLine_ = line; }
  int ChosenLine() const { return chosenLine_; }
  // The chosen entry's row ready for a schedule: no quantities, and a member of a
  // difference group made an ordinary bent bar. Clears the choice; false when no
  // existing line was chosen.
  bool TakeChosenRow(ScheduleRow& row);

 private:
  void AddRow(const ScheduleRow& row, std::string_view fortNo);
  // Index of the entry holding the same bar (`grade` is the row's normalised grade), or -1.
  int FindIdentical(const ScheduleRow& row, std::string_view grade) const;
  // Index of the first entry with the same code and mark as stored, or -1.
  int FindSameMark(const ScheduleRow& row) const;
  // A difference last bar directly after its first bar is tied to it.
  bool TiesToLastEntry(const ScheduleRow& row) const;

  std::vector<BendListItem> items_;
  int readCursor_ = 0;  // 1-based entry last read
  int pageCursor_ = 0;  // 1-based page last given
  int chosenLine_ = 0;
};

}  // namespace koltra
