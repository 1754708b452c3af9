// The computation of a document's rows through the shape engine: a row's validity and
// computed values, difference rows and their markers, the minimum-length confirmation,
// and the recomputation of a page. Owned by the document (PageHandler), whose options
// it reads; its working state is its own, and callers see only what a computation left
// for them (the row's message lines, the engine's computed bar).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/ScheduleRecords.h"
#include "shapes/EngineRow.h"
#include "shapes/ShapeEngine.h"

namespace koltra {

class OwnTypeList;
class PageHandler;

class RowComputation {
 public:
  // The engine's message lines of each row of a page (index 0 is row 1).
  using PageMessages = std::array<MessageLines, kRowsPerPage>;

  // `document` gives the options (PageHandler's MinimumLengthCheck, LorryCheck,
  // MinimumChooser, OwnTypes, GirderRule) and the message sink; it outlives this.
  explicit RowComputation(const PageHandler& document);
  RowComputation(const RowComputation&) = delete;
  RowComputation& operator=(const RowComputation&) = delete;

  // What an edited ring or girder row goes through before CalcRow: the ring
  // rules for the codes RIA and RIM, the document's GirderRule for a girder row (a
  // girder kind coded "SB", "SBE" or blank, or a row not yet classified coded "SB" or
  // "SBE"). A row of an element page goes through neither. False when neither applies.
  bool ApplySpecialRowRules(ScheduleRow& row) const;
  // Row `rowIndex` of `page` as the window computes it after an edit: its special
  // rules, then CalcRow with the computed values applied.
  void CalcEditedRow(SchedulePage& page, int rowIndex, bool showMessages);

  // Computes row `rowIndex` (1..20) of `page` in place: its validity, and with
  // `apply` its computed values. Messages are shown when `showMessages` and
  // `apply`; LastRowMessages keeps them either way.
  void CalcRow(SchedulePage& page, int rowIndex, bool showMessages, bool apply);
  // Clears the difference markers once a page has been computed.
  void CheckMarkers(SchedulePage& page);

  // Computes rows 1..20 of `page` with the page's concrete values, then its
  // difference rows once more (their last bar lies below them), and classifies
  // the page. Each row's message lines go to `rowMessages` when given (moved there:
  // LastRowMessages then keeps none of them). No row is raised to the minimum part
  // dimensions nor asked about: a row the user typed is computed on its own (CalcRow,
  // CalcEditedRow).
  void RecalcPage(SchedulePage& page, bool showMessages, bool apply,
                  PageMessages* rowMessages = nullptr);
  // The same with every row as if it had just been typed (CalcEditedRow), with the
  // minimum rule as the options have it.
  void RecalcPageAsTyped(SchedulePage& page, bool showMessages, PageMessages* rowMessages);

  // The engine's form of row `rowIndex` of a page whose other rows are `page`'s.
  // `inheritFromAbove` is for the last bar of a difference group, which takes its
  // code, grade, counts, diameter, ends and radius (with its RadiusControl) from the
  // group's first bar, two rows up.
  static void RowToCommon(const SchedulePage& page, const ScheduleRow& row, EngineRowText& common,
                          bool inheritFromAbove, int rowIndex);
  // The same as views into `page`, for a row the engine only loads (EngineRow::LoadRow)
  // and never writes back: it loads as the all-text row of RowToCommon does.
  static RowToLoad RowAsLoaded(const SchedulePage& page, const ScheduleRow& row,
                               bool inheritFromAbove, int rowIndex);
  // Writes the engine's results back into a row; `diffNeighbour` leaves grade,
  // counts and diameter to the difference group's first bar.
  static void CommonToRow(ScheduleRow& row, const EngineRowText& common, bool diffNeighbour);

  // The message lines of the last row computed, UTF-8.
  const MessageLines& LastRowMessages() const { return lastRowMessages_; }
  // The bar the engine worked on last; ForgetComputedBar clears it, so that a row the
  // engine does not take leaves it cleared.
  const EngineRow& ComputedBar() const { return shape_.Total; }
  void ForgetComputedBar() { shape_.Total.Clear(); }
  // The engine's radius and hooks settled for a bar as it is stored (Prepare), as
  // the computation of its row would settle them.
  void SettleBar(const EngineRow& stored, EngineRow& bar);

  // The difference marker the computation left beside row `rowIndex` until
  // CheckMarkers: "*Ö*" above a last bar, "*ö*" on the two rows below a first bar.
  std::string_view MarkerOf(int rowIndex) const;
  // Whether the last bar row computed had a difference row above it (it is a group's
  // last bar) or below it (a group's first bar).
  bool DifferenceAbove() const { return diffAbove_; }
  bool DifferenceBelow() const { return diffBelow_; }

 private:
  // Whether RecalcRow took the row on, and whether its computation succeeded.
  struct RecalcResult {
    bool ran = false;
    bool ok = false;
  };

  // RecalcPage, with each row first through its special rules when `asTyped`.
  void RecalcPageRows(SchedulePage& page, bool showMessages, bool apply, PageMessages* rowMessages,
                      bool asTyped);
  // The part of CalcRow after the ring, girder, element and suffix rules.
  void CalcBarRow(SchedulePage& page, int rowIndex, bool showMessages, bool apply);
  // Runs a bar row through the engine (none when `holdsDiff`: the row text holds
  // "DIFF"). Neighbours are read from the page CalcRow computes (neighboursPage_).
  RecalcResult RecalcRow(ScheduleRow& row, int rowIndex, bool showMessages, bool apply,
                         bool holdsDiff);
  // The differences between the first and the last bar around difference row
  // `rowIndex` of the page CalcRow computes; false when they cannot be given.
  bool CalcDifferenceRow(ScheduleRow& row, int rowIndex, bool apply);
  // Whether row `rowIndex` of `page` holds "DIFF"; remembered for the page being
  // recomputed (differencePage_).
  bool HoldsDifference(const SchedulePage& page, int rowIndex);
  // The minimum-rule path of RecalcRow: both results, then the user's choice.
  bool RecalcWithConfirmation(ScheduleRow& row, const EngineRowText& common);
  // The engine's bar stored into `result` (overwritten), and CommonToRow into `row`.
  bool TakeResult(ScheduleRow& row, EngineRowText& result);
  void ShowLines(const MessageLines& lines);
  const OwnTypeList* UserShapes() const;
  // The document's minimum rule, unless a page is being recomputed as it stands.
  bool MinimumRule() const;

  const PageHandler& document_;
  ShapeEngine shape_;
  SchedulePage markPage_;            // difference markers, in the rows' Type
  std::array<EngineRow, 3> totals_;  // the row, the first and the last bar of a difference group
  MessageLines engineLines_;         // collected by the engine
  MessageLines lastRowMessages_;
  bool diffAbove_ = false;
  bool diffBelow_ = false;
  // While a page is recomputed as it stands: no row is raised to the minimum part
  // dimensions, whatever the option says.
  bool minimumRuleOff_ = false;
  // The engine's form of the row being computed, and a copy for the minimum rule's
  // second result; kept so that their texts keep their room from row to row.
  EngineRowText commonText_;
  EngineRowText resultText_;
  // The row being computed had a stock-length suffix ("LG", "L") taken off its code.
  bool stockLengthRow_ = false;
  // While RecalcPageRows runs: its page, and whether each of its rows (1..20) holds
  // "DIFF" as last looked at (-1: not known). Only a row's own computation changes its
  // text, so CalcRow forgets the row's answer.
  const SchedulePage* differencePage_ = nullptr;
  std::array<signed char, kRowsPerPage + 1> differenceRows_{};
  // The page whose row CalcRow computes, while it does. Its other rows are read in
  // place: a row's own computation never changes its neighbours.
  const SchedulePage* neighboursPage_ = nullptr;
};

}  // namespace koltra
