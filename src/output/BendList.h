// The bend list: every distinct bar of a document once (one entry per mark and bent
// shape) with the schedule numbers it occurs on and its summed piece count, sorted
// by the user's choice, cut into schedule-shaped pages "BL-01", "BL-02", ... for
// printing, and the rule for taking a chosen bar back into a schedule row.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/FortRecords.h"
#include "output/BendListItem.h"

namespace koltra {

class TPageHandler;

// The basic orders; each is a stable ascending sort on one key.
enum class TBendListKey {
  Type,    // Type, byte-wise
  Litt,    // LittNo, then LittRest byte-wise
  Grade,   // Grade, byte-wise
  Dim,     // integer value of Dim
  Length,  // Length
};

// A sort choice of the window: its caption and the basic orders applied in
// sequence, so that the last one applied is the primary key: the keys run from the
// caption's last word back to its first.
struct TBendListSortChoice {
  std::string_view Caption;  // UTF-8
  std::array<TBendListKey, 4> Keys;
  int KeyCount;
};

inline constexpr std::array<TBendListSortChoice, 9> kBendListSortChoices = {{
    {"Typ", {TBendListKey::Type}, 1},
    {"Littera", {TBendListKey::Litt}, 1},
    {"Stålsort", {TBendListKey::Grade}, 1},
    {"Dimension", {TBendListKey::Dim}, 1},
    {"Längd", {TBendListKey::Length}, 1},
    {"Stålsort/Dimension/Typ", {TBendListKey::Type, TBendListKey::Dim, TBendListKey::Grade}, 3},
    {"Typ/Stålsort/Dimension", {TBendListKey::Dim, TBendListKey::Grade, TBendListKey::Type}, 3},
    {"Typ/Stålsort/Dimension/Längd",
     {TBendListKey::Length, TBendListKey::Dim, TBendListKey::Grade, TBendListKey::Type},
     4},
    {"Stålsort/Dimension/Typ/Längd",
     {TBendListKey::Length, TBendListKey::Type, TBendListKey::Dim, TBendListKey::Grade},
     4},
}};
inline constexpr int kBendListDefaultSortChoice = 7;

// The columns of the list: heading (UTF-8) and the row field shown under it.
struct TBendListColumn {
  std::string_view Heading;
  int Field;
};
inline constexpr std::array<TBendListColumn, 21> kBendListColumns = {{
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

class TBendListHandler {
 public:
  static constexpr int kMaxItems = 1000;
  static constexpr int kRowsPerListPage = 20;

  // Empties the list and resets the cursors and the chosen line.
  void Clear();
  // Adds rows 1..20 of `page`: calculated bars with a weight, a code and a mark.
  void AddPage(const TFortRec& page);
  // What the list window does when it opens: the list of every page of `document`
  // in page order, sorted by `sortChoice`. The editor stores its working page into
  // the document first.
  void Fill(const TPageHandler& document, int sortChoice);

  // Applies the basic orders of choice 0..8; false (order kept) for any other.
  bool Sort(int sortChoice);
  void SortBy(TBendListKey key);

  int Count() const { return static_cast<int>(items_.size()); }
  // Entries in list order (index 0 is entry 1).
  const std::vector<TBendListItem>& Items() const { return items_; }
  // Reading in list order.
  bool First(TBendListItem& item);
  bool Next(TBendListItem& item);
  // The row of entry `index` (1..Count).
  bool Item(int index, TFortRowRec& row) const;

  // Printing: pages of 20 entries each.
  int PageCount() const;
  bool FirstPage(TFortRec& page);
  bool NextPage(TFortRec& page);
  // Page `pageNo` (1..PageCount) of the list; false when there is none.
  bool ListPage(int pageNo, TFortRec& page) const;

  // Inserting a bar into the editor: the list line chosen by "Infoga" or a double
  // click (1-based, 0 = none), then taken by the editor's poll.
  void ChooseLine(int line) { chosenLine_ = line; }
  int ChosenLine() const { return chosenLine_; }
  // The chosen entry's row ready for a schedule: no quantities, and a member of a
  // difference group made an ordinary bent bar. Clears the choice; false when no
  // existing line was chosen.
  bool TakeChosenRow(TFortRowRec& row);

 private:
  void AddRow(const TFortRowRec& row, std::string_view fortNo);
  // Index of the entry holding the same bar (`grade` is the row's normalised grade), or -1.
  int FindIdentical(const TFortRowRec& row, std::string_view grade) const;
  // Index of the first entry with the same code and mark as stored, or -1.
  int FindSameMark(const TFortRowRec& row) const;
  // A difference last bar directly after its first bar is tied to it.
  bool TiesToLastEntry(const TFortRowRec& row) const;

  std::vector<TBendListItem> items_;
  int readCursor_ = 0;  // 1-based entry last read
  int pageCursor_ = 0;  // 1-based page last given
  int chosenLine_ = 0;
};

}  // namespace koltra
