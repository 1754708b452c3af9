// One open document in memory: up to 1000 schedule pages kept in order of their
// schedule number, the page on screen, the file name, the rules for marks, and the
// options of the computation of rows, which it owns (RowComputation). Loading and
// saving are dispatched to the file formats by extension.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"
#include "document/MinimumConfirmation.h"
#include "document/RowComputation.h"

namespace koltra {

class InsertPagesDialogs;
class MeshPageHandler;
class OwnTypeList;

// A schedule number as the document tells numbers apart: blanks deleted, letters
// upper-cased (Windows-1252).
std::string NormalisedPageNumber(std::string_view fortNo);

class PageHandler {
 public:
  // How AddPage ended; AddPage itself only tells success.
  enum class AddResult { Added, Replaced, BlankNumber, NumberExists, NoRoom };

  explicit PageHandler(UserMessages& messages = NoMessages());
  // A document is large (a thousand pages of some 6 KB): never copied by accident.
  PageHandler(const PageHandler&) = delete;
  PageHandler& operator=(const PageHandler&) = delete;

  std::vector<std::string> SaveSelection;  // schedule numbers to save; empty = all
  std::string FileName;

  // --- page access (1-based) ---
  // Copies page `index`; an index outside 0..1000 reads slot 1000.
  void GetPage(int index, bool makeCurrent, SchedulePage& page);
  // The same slot as GetPage, without a copy.
  const SchedulePage& PageAt(int index) const;
  int CurrentIndex() const { return current_; }
  int PageCount() const { return count_; }
  // Makes page `index` the one on screen; kept within 0..PageCount().
  void SetCurrentIndex(int index);
  // The same slot as PageAt, for an edit in place of anything but the schedule
  // number, which keeps the pages in order: a page whose FortNo may change goes back
  // through StoreCurrentPage or AddPage, which move it to its place.
  SchedulePage& EditPage(int index);

  // Looks for `fortNo` among the normalised numbers of pages 1..PageCount(). A match at
  // another index than the incoming one (any match with `anyMatch`) sets `index`
  // to it. Without one, `index` ends as the last page whose stored number is
  // greater than the raw `fortNo` (1 when none).
  bool FindPage(std::string_view fortNo, int& index, bool anyMatch) const;

  bool AddPage(const SchedulePage& page, bool showMessages, bool allowReplace);
  AddResult TryAddPage(const SchedulePage& page, bool showMessages, bool allowReplace);
  // For a reader adding a file's pages: as TryAddPage without replacing, but the page
  // stays last until SortPagesFollowing sorts them all once, so that reading pages in
  // any order costs the same. `numbers` holds the normalised numbers of the pages in
  // the document (NormalisedPageNumber) and takes the new page's.
  AddResult AppendPage(const SchedulePage& page, bool showMessages,
                       std::unordered_set<std::string>& numbers);
  // Writes the working page back into its slot and follows it to its sorted place.
  void StoreCurrentPage(const SchedulePage& page);
  // The pages of `other` and which of them is current, in place of this document's
  // (not its file name, save selection or options).
  void CopyPagesFrom(const PageHandler& other);
  // No pages and none current; every slot a page was in is empty again.
  void ClearPages();
  bool DeletePage(std::string_view fortNo);
  // Trimmed, upper-cased exact match of the number.
  bool FindPageByFortNo(std::string_view fortNo, SchedulePage& page) const;
  void FortNoList(std::vector<std::string>& list) const;
  // The last row with that mark (and type, when given) on the first page that has one.
  bool FindRow(std::string_view litt, std::string_view type, ScheduleRow& row) const;
  // Clears rows, head and copy block but keeps the page's two concrete values.
  static void ClearPage(SchedulePage& page);
  void SortPages();
  // Sorts the pages and answers where the page at `slot` went.
  int SortPagesFollowing(int slot);
  // Sorts the pages AppendPage left last; the current page stays current.
  void SortAppendedPages();

  // Tests and benchmarks only: pages 1..PageCount(), writable out of order, to plant a
  // document whose pages are unsorted (a file written so, the sorting itself). Nothing
  // but SortPages may rely on the order until it has run.
  SchedulePage* UnsortedPagesForTests() { return pages_.data() + 1; }

  // Calculated and fields 1..24 equal; remarks and revision do not count.
  static bool RowsEqual(const ScheduleRow& a, const ScheduleRow& b);
  // Fields 1..24 joined without separators.
  static std::string JoinedRowText(const ScheduleRow& row);

  // --- marks ---
  // Nearest non-empty mark above row `rowIndex` of `page` (the working copy of the
  // current page), then on the earlier pages from their last row up.
  std::string PreviousMark(const SchedulePage& page, int rowIndex) const;
  std::string NextMark(const SchedulePage& page, int rowIndex, bool increment) const;
  // Continues the suffix letters of `mark` down rows 1..20 of `page`.
  void RenumberMarks(std::string_view mark, SchedulePage& page, bool& changed,
                     bool& restEmpty) const;

  // --- row computation ---
  // The engine's message lines of each row of a page (index 0 is row 1).
  using PageMessages = RowComputation::PageMessages;

  // Options of the computation. MinimumLengthCheck is "Min-längdskontroll": with it
  // an applied row is computed with and without the practical minimum part dimensions
  // and the user chooses through MinimumChooser. LorryCheck is handed to the engine.
  bool MinimumLengthCheck = false;
  bool LorryCheck = true;
  MinimumConfirmer* MinimumChooser = &HeadlessMinimumChooser();
  // The document's user-defined shapes, set by its window; null when it has none.
  const OwnTypeList* OwnTypes = nullptr;

  // The rule that recomputes a lattice-girder row after an edit. The girder room
  // sets it (InstallGirderRules); while it is empty girder rows go to CalcRow as
  // they stand.
  std::function<bool(ScheduleRow&)> GirderRule;

  // The computation of rows and pages with these options (RowComputation.h).
  RowComputation& Computation() { return computation_; }
  const RowComputation& Computation() const { return computation_; }

  // Every row of pages 1..PageCount() as if it had just been typed (CalcEditedRow), with
  // the options as they stand; `messages` gets one entry per page.
  void RecalcEveryPage(bool showMessages, std::vector<PageMessages>* messages = nullptr);
  // What the window does after opening a document: every page, with the minimum
  // rule and the lorry-width check off for the run.
  void RecalcAllPages(bool showMessages = true, std::vector<PageMessages>* messages = nullptr);

  // --- files ---
  bool LoadFromFile(const std::string& name);
  // An empty name saves under FileName.
  bool SaveToFile(const std::string& name);
  // The same with the document's user shapes and mesh pages, which only the XML file
  // carries (either may be null). Loading XML makes `ownTypes` the shape engine's
  // active list (RefreshRequirements).
  bool LoadFromFile(const std::string& name, OwnTypeList* ownTypes, MeshPageHandler* meshPages);
  bool SaveToFile(const std::string& name, const OwnTypeList* ownTypes,
                  const MeshPageHandler* meshPages);
  // Adds pages of another document file, as the user decides through `dialogs`
  // (InsertPages.h); `ownTypes` and `meshPages` receive the file's new user shapes
  // and its mesh pages.
  bool InsertPagesFromFile(const std::string& name, OwnTypeList* ownTypes,
                           MeshPageHandler* meshPages, InsertPagesDialogs& dialogs);

  UserMessages& MessageSink() const { return messages_; }

 private:
  // Moves the page at `slot` to its sorted place among pages 1..PageCount(), keeping the
  // order that repeated adjacent swaps would give; returns its new slot.
  int PlaceSorted(int slot);
  // Puts the page of slot order[i] into slot i for every i (order is a permutation
  // of 1..Count after an unused 0), moving each page once; leaves order the identity.
  void MoveIntoOrder(std::vector<int>& order);

  // Pages 1..Count through the computation, as typed or as they stand.
  void RecalcPages(bool showMessages, std::vector<PageMessages>* messages, bool asTyped);

  // Pages 1..count_ are in ascending byte order of FortNo and no two share a normalised
  // number (blanks deleted, upper-cased); slot 0 is scratch. Every method that writes a
  // page keeps that order.
  std::vector<SchedulePage> pages_;
  int count_ = 0;
  int current_ = 0;  // page on screen, 1..count_; 0 when the document is empty
  UserMessages& messages_;
  RowComputation computation_;
};

}  // namespace koltra
