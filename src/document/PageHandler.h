// One open document in memory: up to 1000 schedule pages kept in order of their
// schedule number, the page on screen, the file name, the rules for marks, and the
// computation of rows through the shape engine. Loading and saving are dispatched
// to the file formats by extension.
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
#include "shapes/EngineRow.h"
#include "shapes/ShapeEngine.h"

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

  // The document. Pages 1..Count are in ascending byte order of FortNo and no two
  // share a normalised number (blanks deleted, upper-cased); slot 0 is scratch.
  // Whoever writes Pages directly calls SortPages afterwards.
  int Count = 0;
  int Current = 0;  // page on screen, 1..Count; 0 when the document is empty
  std::vector<SchedulePage> Pages;
  std::vector<std::string> SaveSelection;  // schedule numbers to save; empty = all
  std::string FileName;

  // --- page access (1-based) ---
  // Copies page `index`; an index outside 0..1000 reads slot 1000.
  void GetPage(int index, bool makeCurrent, SchedulePage& page);
  // The same slot as GetPage, without a copy.
  const SchedulePage& PageAt(int index) const;
  int CurrentIndex() const { return Current; }
  int PageCount() const { return Count; }

  // Looks for `fortNo` among the normalised numbers of pages 1..Count. A match at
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
  using PageMessages = std::array<MessageLines, kRowsPerPage>;

  // Whether RecalcRow took the row on, and whether its computation succeeded.
  struct RecalcResult {
    bool ran = false;
    bool ok = false;
  };

  // Options. MinimumLengthCheck is "Min-längdskontroll": with it an applied row is
  // computed with and without the practical minimum part dimensions and the user
  // chooses through MinimumChooser. LorryCheck is handed to the engine.
  bool MinimumLengthCheck = false;
  bool LorryCheck = true;
  MinimumConfirmer* MinimumChooser = &HeadlessMinimumChooser();
  // The document's user-defined shapes, set by its window; null when it has none.
  const OwnTypeList* OwnTypes = nullptr;

  // The rule that recomputes a lattice-girder row after an edit. The girder room
  // sets it (InstallGirderRules); while it is empty girder rows go to CalcRow as
  // they stand.
  std::function<bool(ScheduleRow&)> GirderRule;

  // What an edited ring or girder row goes through before CalcRow: the ring
  // rules for the codes RIA and RIM, GirderRule for a girder row (a girder kind
  // coded "SB", "SBE" or blank, or a row not yet classified coded "SB" or "SBE").
  // A row of an element page goes through neither. False when neither applies.
  bool ApplySpecialRowRules(ScheduleRow& row) const;
  // Row `rowIndex` of `page` as the window computes it after an edit: its special
  // rules, then CalcRow with the computed values applied.
  void CalcEditedRow(SchedulePage& page, int rowIndex, bool showMessages);

  // Computes row `rowIndex` (1..20) of `page` in place: its validity, and with
  // `apply` its computed values. Messages are shown when `showMessages` and
  // `apply`; LastRowMessages keeps them either way.
  void CalcRow(SchedulePage& page, int rowIndex, bool showMessages, bool apply);
  // Runs a bar row through the engine (none when `holdsDiff`: the row text holds
  // "DIFF"). Neighbours are read from WorkPage.
  RecalcResult RecalcRow(ScheduleRow& row, int rowIndex, bool showMessages, bool apply,
                         bool holdsDiff);
  // The differences between the first and the last bar around difference row
  // `rowIndex` of WorkPage; false when they cannot be given.
  bool CalcDifferenceRow(ScheduleRow& row, int rowIndex, bool apply);
  // Clears the difference markers once a page has been computed.
  void CheckMarkers(SchedulePage& page);
  // The engine's form of a row. `inheritFromAbove` is for the last bar of a
  // difference group, which takes its code, grade, counts, diameter, ends and
  // radius (with its RadiusControl) from the group's first bar, two rows up in
  // WorkPage.
  void RowToCommon(const ScheduleRow& row, EngineRowText& common, bool inheritFromAbove,
                   int rowIndex) const;
  // Writes the engine's results back into a row; `diffNeighbour` leaves grade,
  // counts and diameter to the difference group's first bar.
  static void CommonToRow(ScheduleRow& row, const EngineRowText& common, bool diffNeighbour);

  // Computes rows 1..20 of `page` with the page's concrete values, then its
  // difference rows once more (their last bar lies below them), and classifies
  // the page. Each row's message lines go to `rowMessages` when given. No row is
  // raised to the minimum part dimensions nor asked about: a row the user typed is
  // computed on its own (CalcRow, CalcEditedRow).
  void RecalcPage(SchedulePage& page, bool showMessages, bool apply,
                  PageMessages* rowMessages = nullptr);
  // Every row of pages 1..Count as if it had just been typed (CalcEditedRow), with
  // the options as they stand; `messages` gets one entry per page.
  void RecalcEveryPage(bool showMessages, std::vector<PageMessages>* messages = nullptr);
  // What the window does after opening a document: every page, with the minimum
  // rule and the lorry-width check off for the run.
  void RecalcAllPages(bool showMessages = true, std::vector<PageMessages>* messages = nullptr);

  // Working state of the computation.
  std::string RowText;              // fields 1..24 of the row being computed, joined
  SchedulePage WorkPage;            // the rows around the one being computed, copied
  SchedulePage MarkPage;            // difference markers, in the rows' Type
  std::array<EngineRow, 3> Totals;  // the row, the first and the last bar of a difference group
  MessageLines Messages;            // collected by the engine
  MessageLines LastRowMessages;     // the lines of the last row computed, UTF-8
  bool DiffAbove = false;
  bool DiffBelow = false;
  bool FirstUse = true;
  ShapeEngine Shape;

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
  // Moves the page at `slot` to its sorted place among pages 1..Count, keeping the
  // order that repeated adjacent swaps would give; returns its new slot.
  int PlaceSorted(int slot);
  // Puts the page of slot order[i] into slot i for every i (order is a permutation
  // of 1..Count after an unused 0), moving each page once; leaves order the identity.
  void MoveIntoOrder(std::vector<int>& order);

  // RecalcPage, with each row first through its special rules when `asTyped`.
  void RecalcPageRows(SchedulePage& page, bool showMessages, bool apply, PageMessages* rowMessages,
                      bool asTyped);
  // Pages 1..Count through RecalcPageRows.
  void RecalcPages(bool showMessages, std::vector<PageMessages>* messages, bool asTyped);

  // The part of CalcRow after the ring, girder, element and suffix rules.
  void CalcBarRow(SchedulePage& page, int rowIndex, bool showMessages, bool apply);
  // Whether row `rowIndex` of `page` holds "DIFF"; remembered for the page being
  // recomputed (differencePage_).
  bool HoldsDifference(const SchedulePage& page, int rowIndex);
  // The same for row `rowIndex` of WorkPage, which holds neighbours of the row computed.
  bool NeighbourHoldsDifference(int rowIndex);
  // Brings the rows around `rowIndex` of `page` into WorkPage.
  void CopyNeighbourhood(const SchedulePage& page, int rowIndex);
  // The minimum-rule path of RecalcRow: both results, then the user's choice.
  bool RecalcWithConfirmation(ScheduleRow& row, const EngineRowText& common);
  // GetResult, StoreRow (into `result`, overwritten) and CommonToRow into `row`.
  bool TakeResult(ScheduleRow& row, EngineRowText& result);
  void ShowLines(const MessageLines& lines);
  const OwnTypeList* UserShapes() const;

  UserMessages& messages_;
  // The engine's form of the row being computed, and a copy for the minimum rule's
  // second result; kept so that their texts keep their room from row to row.
  // The row being computed had a stock-length suffix ("LG", "L") taken off its code.
  bool stockLengthRow_ = false;
  EngineRowText rowText_;
  EngineRowText resultText_;
  // While RecalcPageRows runs: its page, and whether each of its rows (1..20) holds
  // "DIFF" as last looked at (-1: not known). Only a row's own computation changes its
  // text, so CalcRow forgets the row's answer.
  const SchedulePage* differencePage_ = nullptr;
  std::array<signed char, kRowsPerPage + 1> differenceRows_{};
  // The page whose row CalcRow computes, while it does.
  const SchedulePage* neighboursPage_ = nullptr;
};

}  // namespace koltra
