// One open document in memory: up to 1000 schedule pages kept in order of their
// schedule number, the page on screen, the file name, and the rules for marks.
// Loading and saving are dispatched to the file formats by extension.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/FortRecords.h"
#include "core/UserMessages.h"

namespace koltra {

class TPageHandler {
 public:
  // How AddPage ended; AddPage itself only tells success.
  enum class AddResult { Added, Replaced, BlankNumber, NumberExists, NoRoom };

  explicit TPageHandler(UserMessages& messages = NoMessages());
  // A document is large (a thousand pages of some 6 KB): never copied by accident.
  TPageHandler(const TPageHandler&) = delete;
  TPageHandler& operator=(const TPageHandler&) = delete;

  // The document. Pages 1..Count are in ascending byte order of FortNo and no two
  // share a normalised number (blanks deleted, upper-cased); slot 0 is scratch.
  // Whoever writes Pages directly calls SortPages afterwards.
  int Count = 0;
  int Current = 0;  // page on screen, 1..Count; 0 when the document is empty
  std::vector<TFortRec> Pages;
  std::vector<std::string> SaveSelection;  // schedule numbers to save; empty = all
  std::string FileName;

  // --- page access (1-based) ---
  // Copies page `index`; an index outside 0..1000 reads slot 1000.
  void GetPage(int index, bool makeCurrent, TFortRec& page);
  // The same slot as GetPage, without a copy.
  const TFortRec& PageAt(int index) const;
  int CurrentIndex() const { return Current; }
  int PageCount() const { return Count; }

  // Looks for `fortNo` among the normalised numbers of pages 1..Count. A match at
  // another index than the incoming one (any match with `anyMatch`) sets `index`
  // to it. Without one, `index` ends as the last page whose stored number is
  // greater than the raw `fortNo` (1 when none).
  bool FindPage(std::string_view fortNo, int& index, bool anyMatch) const;

  bool AddPage(const TFortRec& page, bool showMessages, bool allowReplace);
  AddResult TryAddPage(const TFortRec& page, bool showMessages, bool allowReplace);
  // Writes the working page back into its slot and follows it to its sorted place.
  void StoreCurrentPage(const TFortRec& page);
  bool DeletePage(std::string_view fortNo);
  // Trimmed, upper-cased exact match of the number.
  bool FindPageByFortNo(std::string_view fortNo, TFortRec& page) const;
  void FortNoList(std::vector<std::string>& list) const;
  // The last row with that mark (and type, when given) on the first page that has one.
  bool FindRow(std::string_view litt, std::string_view type, TFortRowRec& row) const;
  // Clears rows, head and copy block but keeps the page's two concrete values.
  static void ClearPage(TFortRec& page);
  void SortPages();

  // Calculated and fields 1..24 equal; remarks and revision do not count.
  static bool RowsEqual(const TFortRowRec& a, const TFortRowRec& b);
  // Fields 1..24 joined without separators.
  static std::string JoinedRowText(const TFortRowRec& row);

  // --- marks ---
  // Nearest non-empty mark above row `rowIndex` of `page` (the working copy of the
  // current page), then on the earlier pages from their last row up.
  std::string PreviousMark(const TFortRec& page, int rowIndex) const;
  std::string NextMark(const TFortRec& page, int rowIndex, bool increment) const;
  // Continues the suffix letters of `mark` down rows 1..20 of `page`.
  void RenumberMarks(std::string_view mark, TFortRec& page, bool& changed, bool& restEmpty) const;

  // --- files ---
  bool LoadFromFile(const std::string& name);
  // An empty name saves under FileName.
  bool SaveToFile(const std::string& name);

  UserMessages& MessageSink() const { return messages_; }

 private:
  // Moves the page at `slot` to its sorted place among pages 1..Count, keeping the
  // order that repeated adjacent swaps would give; returns its new slot.
  int PlaceSorted(int slot);

  UserMessages& messages_;
};

}  // namespace koltra
