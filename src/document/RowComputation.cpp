// The computation of rows through the shape engine: a row's validity and computed
// values, difference rows and their markers, the minimum-length confirmation, and the
// recomputation of a page.
#include "document/RowComputation.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "core/NumberReading.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/SteelCatalogue.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "document/EngineForm.h"
#include "document/MinimumConfirmation.h"
#include "document/PageHandler.h"
#include "document/PageRowText.h"
#include "document/RowClassifier.h"
#include "shapes/OwnTypeList.h"
#include "shapes/Rings.h"
#include "shapes/ShapeCatalogue.h"
#include "shapes/SteppedMeasures.h"

namespace koltra {
namespace {

using namespace page_rows;

// --- row computation ---

// Markers of the rows beside a difference row, kept in markPage_: "*Ö*" above the
// computed row, "*ö*" on the two rows below it.
constexpr std::string_view kMarkAbove = "*\xD6*";
constexpr std::string_view kMarkBelow = "*\xF6*";

constexpr std::string_view kStockSuffix = "LG";

bool IsBlank(std::string_view text) {
  return TrimView(text).empty();
}

std::string CodeOf(std::string_view type) {
  return UpperSwedish(TrimView(type));
}

void ClassifyRows(SchedulePage& page) {
  RowClassifier classifier;
  classifier.ClassifyPage(page);
}

// "b+" or "b+c": the engine reads such a column as a note of two summed parts.
bool HoldsSumNote(std::string_view text) {
  const std::string_view trimmed = TrimView(text);
  return (trimmed.size() == 2 || trimmed.size() == 3) && trimmed[0] >= 'a' && trimmed[0] <= 'f' &&
         trimmed[1] == '+';
}

// The code suffixes the engine does not know. A trailing "V" makes the ends "A"
// and drops the measures x, y, t and u; the stock-length "LG" and "L" carry mounting data in f
// and g, which the computation must not read as measures.
struct CodeSuffix {
  enum class Kind { None, TrailingV, Stock };
  Kind kind = Kind::None;
  std::string code;  // the code as it stood
  std::string base;  // the code without its suffix, upper-cased
  std::string f;
  std::string g;
};

// Whether a trimmed code may end in a suffix: a trailing "V", or "LG" or "L" as its third
// letter. Most codes do not, and are told so without building their upper-cased copy.
bool MayHaveSuffix(std::string_view typed) {
  if (typed.size() < 2) return false;
  const char last = UpperSwedishByte(typed.back());
  return last == 'V' || (typed.size() == 3 && (last == 'G' || last == 'L'));
}

CodeSuffix TakeOffSuffix(ScheduleRow& row) {
  CodeSuffix suffix;
  if (!MayHaveSuffix(TrimView(row.Type))) return suffix;
  std::string typed(TrimView(row.Type));
  std::string code = UpperSwedish(typed);
  if (code.size() >= 2 && code.back() == 'V') {
    suffix.kind = CodeSuffix::Kind::TrailingV;
    suffix.base = code.substr(0, code.size() - 1);
  } else if (code.size() == 3 && std::string_view(code).substr(1) == kStockSuffix) {
    suffix.kind = CodeSuffix::Kind::Stock;
    suffix.base = code.substr(0, 1);
  } else if (code.size() == 3 && code[2] == 'L') {
    suffix.kind = CodeSuffix::Kind::Stock;
    suffix.base = code.substr(0, 2);
  } else {
    return suffix;
  }
  suffix.code = row.Type.str();
  row.Type = typed.substr(0, suffix.base.size());
  if (suffix.kind == CodeSuffix::Kind::TrailingV) {
    if (!IsBlank(row.End1)) row.End1 = "A";
    if (!IsBlank(row.End2)) row.End2 = "A";
    // x, y, t and u are no measures of the variant; a sum note in one of them is the
    // row's own (the engine writes notes into the first empty columns) and stays.
    for (FixedText<5>* side : {&row.X, &row.Y}) {
      if (!HoldsSumNote(*side)) side->clear();
    }
    for (FixedText<3>* angle : {&row.T, &row.U}) {
      if (!HoldsSumNote(*angle)) angle->clear();
    }
  } else {
    suffix.f = row.F.str();
    suffix.g = row.G.str();
    row.F.clear();
    row.G.clear();
  }
  return suffix;
}

void PutBackSuffix(ScheduleRow& row, const CodeSuffix& suffix) {
  if (suffix.kind == CodeSuffix::Kind::None) return;
  row.Type = suffix.code;
  if (suffix.kind != CodeSuffix::Kind::Stock) return;
  row.F = UpperSwedish(suffix.f);
  row.G = UpperSwedish(suffix.g);
  // F and G name the couplers of threaded ends: one without its threaded end ("G") is a
  // mistake of the row.
  bool coupler_without_thread = (!IsBlank(row.F) && TrimView(row.End1) != "G") ||
                                (!IsBlank(row.G) && TrimView(row.End2) != "G");
  if (coupler_without_thread) row.Calculated = false;
}

// Groups times pieces must give the total, and the total must be a real count.
bool CountsAgree(const ScheduleRow& row) {
  std::int64_t groups = StrToIntDefault(row.NoGrps, 0);
  std::int64_t pieces = StrToIntDefault(row.NoStpGrp, 0);
  std::int64_t total = StrToIntDefault(row.Total, 0);
  if (total < 1 || total > 99998) return false;
  return groups <= 0 || groups * pieces == total;
}

// Ordered length goods are given in whole metres, 1..9999.
bool LengthGoodsInRange(std::string_view length) {
  std::string metres;
  for (char c : length) {
    if (c != 'M' && c != 'm') metres += c;
  }
  std::int32_t value = StrToIntDefault(metres, 0);
  return value >= 1 && value <= 9999;
}

// Only the variant names of user codes (ABA .. ATA, numbered above 200) must have a
// complete definition: a plain user code without one is computed from its given
// Klipplängd, as every row read from a KTX file (which carries no user shapes) is.
bool IsUserVariantCode(std::string_view code) {
  const int no = ShapeCodeNo(code);
  return no > 200 && IsUserShape(no % 100);
}

bool HasCompleteDefinition(const OwnTypeList* list, std::string_view code) {
  const OwnType* type = list == nullptr ? nullptr : list->FindType(TrimView(code));
  return type != nullptr && type->IsComplete();
}

// A user shape with an angle bend is bent at the radius of the R column; without
// a written radius its row cannot be computed.
bool LacksUserRadius(const OwnTypeList* list, const std::string& code, const EngineRowText& common,
                     std::string_view radiusControl) {
  if (code.size() != 2 || code[0] != 'A' || code == "AV") return false;
  if (!IsBlank(common.Item(kFieldR))) return false;
  if (!radiusControl.empty() && radiusControl != "Odefinierad" && radiusControl != "Skriven") {
    return false;
  }
  const OwnType* type = list == nullptr ? nullptr : list->FindType(code);
  return type != nullptr && (type->Contains("VL") || type->Contains("VM"));
}

// A count of a difference row; where the row holds its marker words instead
// ("DIFF", "/GR", "/ST") or nothing, the group's first bar gives it.
int DifferenceCount(std::string_view own, std::string_view firstBar) {
  std::int32_t value = StrToIntDefault(own, INT_MIN);
  return value != INT_MIN ? value : StrToIntDefault(firstBar, 0);
}

// One step of the group: empty when the two bars agree.
std::string StepText(int first, int last, int steps) {
  if (first == last) return {};
  return std::to_string(std::llabs(static_cast<long long>(first) - last) / steps);
}

// What the last bar of a difference group takes from the group's first bar, two rows up.
constexpr int kInheritedFields[] = {kFieldType,     kFieldStlSort, kFieldNoGrps,
                                    kFieldNoStpGrp, kFieldTotal,   kFieldDim,
                                    kFieldEnd1,     kFieldEnd2,    kFieldR};

bool InheritsFromAbove(bool inheritFromAbove, int rowIndex) {
  return inheritFromAbove && rowIndex >= 3 && rowIndex <= kRowsPerPage;
}

// The engine leaves a lone blank where a measure is empty.
std::string_view EngineText(const std::string& text) {
  return TrimView(text);
}

// The radius kind the row was bent with; only a bar bent at a radius has had its
// radius checked.
void NoteRadiusKind(const EngineRow& computed, ScheduleRow& row) {
  const int kind = computed.RadiusKind;
  const bool known = kind == kRadiusStirrup || kind == kRadiusWritten || kind == kRadiusComputed;
  if (known && computed.Geometry.Radius > 0) row.RadiusControl = RadiusKindText(kind);
}

}  // namespace

ScheduleRow EngineFormOf(const ScheduleRow& row) {
  ScheduleRow form = row;
  TakeOffSuffix(form);
  return form;
}

// --- row computation ---

RowComputation::RowComputation(const PageHandler& document)
    : document_(document), shape_(BarData()) {}

const OwnTypeList* RowComputation::UserShapes() const {
  return document_.OwnTypes != nullptr ? document_.OwnTypes : ActiveOwnTypes();
}

bool RowComputation::MinimumRule() const {
  return document_.MinimumLengthCheck && !minimumRuleOff_;
}

void RowComputation::ShowLines(const MessageLines& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  document_.MessageSink().Show(text);
}

void RowComputation::CalcRow(SchedulePage& page, int rowIndex, bool showMessages, bool apply) {
  lastRowMessages_.clear();
  if (rowIndex < 1 || rowIndex > kRowsPerPage) return;
  // The row changes: whether it holds "DIFF" must be looked at anew.
  if (&page == differencePage_) differenceRows_[static_cast<std::size_t>(rowIndex)] = -1;
  ScheduleRow& row = page.Row(rowIndex);
  // Rings, girders and element rows are computed by their own tools.
  if (IsRingRIA(row.RowKind) || IsRingRIM(row.RowKind) || IsLatticeGirder(row.RowKind)) {
    row.Calculated = row.Weight > 0.0001 && row.Weight < 1000 && StrToIntDefault(row.Total, 0) >= 1;
    return;
  }
  if (IsElementRow(row.RowKind)) {
    row.Calculated = row.Weight > 0.0001 && row.Weight < 10000;
    return;
  }
  // The computed bending radius depends on the page's concrete.
  BarData().SetConcreteFctk10(page.ConcreteFctk10);
  BarData().SetConcreteCoverFactor10(page.ConcreteCoverFactor10);
  CodeSuffix suffix = TakeOffSuffix(row);
  stockLengthRow_ = suffix.kind == CodeSuffix::Kind::Stock;
  row.Calculated = true;
  if (!BarFieldsBlank(row)) {
    neighboursPage_ = &page;
    // A failure inside the engine costs the row its validity, never the document.
    try {
      CalcBarRow(page, rowIndex, showMessages, apply);
    } catch (const std::exception&) {
      row.Calculated = false;
    }
    neighboursPage_ = nullptr;
  }
  stockLengthRow_ = false;
  PutBackSuffix(row, suffix);
}

void RowComputation::CalcBarRow(SchedulePage& page, int rowIndex, bool showMessages, bool apply) {
  ScheduleRow& row = page.Row(rowIndex);
  if (IsStdProduct(row.RowKind)) {
    row.Calculated = row.Weight >= 0.0001 && StrToIntDefault(row.Total, 0) >= 1;
    return;
  }
  // A free-text row holds words in the measure columns, not a bar: nothing to check.
  if (IsFreeText(row.RowKind)) return;
  // Asked of the row as it stands, its suffix taken off: not of the page's remembered answers.
  const bool holdsDiff = IsDifferenceRow(row);
  if (holdsDiff && rowIndex >= 2 && rowIndex < kRowsPerPage) {
    if (!CalcDifferenceRow(row, rowIndex, apply)) row.Calculated = false;
  } else {
    RecalcResult result = RecalcRow(row, rowIndex, showMessages, apply, holdsDiff);
    if (result.ran && !result.ok && row.Weight < 0.001) row.Calculated = false;
    // Rows the engine does not take (a "DIFF" on the first or last row) must at
    // least count their pieces right.
    if (!result.ran && !CountsAgree(row)) row.Calculated = false;
  }
  if (row.Calculated && IsUserVariantCode(row.Type) &&
      !HasCompleteDefinition(UserShapes(), row.Type)) {
    row.Calculated = false;
  }
}

RowComputation::RecalcResult RowComputation::RecalcRow(ScheduleRow& row, int rowIndex,
                                                       bool showMessages, bool apply,
                                                       bool holdsDiff) {
  engineLines_.clear();
  // CalcRow computes no row whose fields 1..24 are blank, and CalcBarRow looked for
  // "DIFF" in them.
  if (IsStdProduct(row.RowKind) || holdsDiff) return {};

  const bool inPage = rowIndex >= 1 && rowIndex <= kRowsPerPage;
  diffAbove_ = inPage && rowIndex > 2 && HoldsDifference(*neighboursPage_, rowIndex - 1);
  if (diffAbove_) markPage_.Row(rowIndex - 1).Type = kMarkAbove;
  diffBelow_ =
      inPage && rowIndex < kRowsPerPage - 1 && HoldsDifference(*neighboursPage_, rowIndex + 1);
  if (diffBelow_) {
    markPage_.Row(rowIndex + 1).Type = kMarkBelow;
    markPage_.Row(rowIndex + 2).Type = kMarkBelow;
  }

  EngineRowText& common = commonText_;
  RowToCommon(*neighboursPage_, row, common, diffAbove_, rowIndex);
  const std::string code = CodeOf(common.Item(kFieldType));
  EngineRow& total = totals_[0];
  shape_.LorryCheck = document_.LorryCheck;
  bool fatal = false;
  const bool loaded = total.LoadRow(common);
  // The suffix is off the code for the engine, but the mounting data in f and g stays:
  // no sum note may be written there.
  if (stockLengthRow_) total.StockFlag = true;
  if (loaded) {
    shape_.Prepare(total, true);
    bool added = shape_.Validate(total, engineLines_, fatal);
    fatal = fatal && added;
  }
  if (!loaded || fatal || (code == "FL" && !LengthGoodsInRange(common.Item(kFieldLength))) ||
      LacksUserRadius(UserShapes(), code, common, row.RadiusControl)) {
    row.Weight = 0.0;
    // The lines are the row's: handed over, not copied.
    lastRowMessages_.swap(engineLines_);
    engineLines_.clear();
    if (showMessages && apply && !lastRowMessages_.empty()) ShowLines(lastRowMessages_);
    return {true, false};
  }

  if (apply && code != "FL" && MinimumRule()) {
    return {true, RecalcWithConfirmation(row, common)};
  }

  if (code == "FL" && IsBlank(common.Item(kFieldNoGrps)) && IsBlank(common.Item(kFieldNoStpGrp)) &&
      IsBlank(common.Item(kFieldTotal))) {
    common.Item(kFieldTotal) = "1";
  }
  engineLines_.clear();
  bool ok = shape_.Compute(engineLines_, MinimumRule());
  lastRowMessages_.swap(engineLines_);
  engineLines_.clear();
  if (apply) {
    if (showMessages && !lastRowMessages_.empty()) ShowLines(lastRowMessages_);
    if (!ok) {
      // A bar that could not be computed stays as it was written, weighing nothing: the
      // radius its computation had settled would make it another row when read again.
      row.Weight = 0.0;
    } else if (TakeResult(row, common)) {
      NoteRadiusKind(shape_.Total, row);
    } else {
      ok = false;
    }
  }
  return {true, ok};
}

bool RowComputation::HoldsDifference(const SchedulePage& page, int rowIndex) {
  if (&page != differencePage_) return IsDifferenceRow(page.Row(rowIndex));
  signed char& known = differenceRows_[static_cast<std::size_t>(rowIndex)];
  if (known < 0) known = IsDifferenceRow(page.Row(rowIndex)) ? 1 : 0;
  return known == 1;
}

bool RowComputation::RecalcWithConfirmation(ScheduleRow& row, const EngineRowText& common) {
  engineLines_.clear();
  // Both results start as copies of the row, so they keep its RadiusControl.
  ScheduleRow without = row;
  ScheduleRow with = row;
  resultText_ = common;
  bool ok = shape_.Compute(engineLines_, false) && TakeResult(without, resultText_);
  const auto withoutLines = static_cast<std::ptrdiff_t>(engineLines_.size());
  resultText_ = common;
  ok = ok && shape_.Compute(engineLines_, true) && TakeResult(with, resultText_);
  if (!ok) {
    lastRowMessages_ = engineLines_;
    engineLines_.clear();
    // The typed measures stay, but the weight of the measures before the edit must not
    // let the row pass as computed.
    row.Weight = 0.0;
    return false;
  }
  int choice = kChoiceWithMinimum;
  MinimumConfirmer* chooser = document_.MinimumChooser;
  if (chooser != nullptr && RowsDifferForConfirmation(with, without)) {
    choice = chooser->ConfirmMinimum(row, with, without);
  }
  const bool useWithout = choice == kChoiceWithoutMinimum;
  row = useWithout ? without : with;
  // Both computations settled the same radius: the row keeps its kind as when opened.
  NoteRadiusKind(shape_.Total, row);
  // The lines of the computation that was kept.
  if (useWithout) {
    lastRowMessages_.assign(engineLines_.begin(), engineLines_.begin() + withoutLines);
  } else {
    lastRowMessages_.assign(engineLines_.begin() + withoutLines, engineLines_.end());
  }
  engineLines_.clear();
  return true;
}

bool RowComputation::TakeResult(ScheduleRow& row, EngineRowText& result) {
  // Stored from the engine's own bar: a copy of it would cost every computed row.
  if (!shape_.Total.StoreRow(result)) return false;
  CommonToRow(row, result, diffAbove_);
  return true;
}

bool RowComputation::CalcDifferenceRow(ScheduleRow& row, int rowIndex, bool apply) {
  if (rowIndex < 2 || rowIndex >= kRowsPerPage) return false;
  const bool perGroup = RowTextHas(row, "/GR");
  const bool perPiece = !perGroup && RowTextHas(row, "/ST");
  if (!perGroup && !perPiece) return false;

  const SchedulePage& page = *neighboursPage_;
  const ScheduleRow& first = page.Row(rowIndex - 1);
  const int groups = DifferenceCount(row.NoGrps, first.NoGrps);
  const int pieces = DifferenceCount(row.NoStpGrp, first.NoStpGrp);
  const int total = DifferenceCount(row.Total, first.Total);
  int steps = groups - 1;
  if (perPiece) steps = (groups < 2 || pieces < 2) ? total - 1 : pieces - 1;
  if (steps <= 0) return false;

  // The bars are only read: loaded straight from the page, without their all-text rows.
  const EngineRow& firstBar = totals_[1];
  const EngineRow& lastBar = totals_[2];
  if (!totals_[1].LoadRow(RowAsLoaded(page, first, false, rowIndex - 1)) ||
      !totals_[2].LoadRow(RowAsLoaded(page, page.Row(rowIndex + 1), true, rowIndex + 1))) {
    return false;
  }
  if (firstBar.CutLength <= 0 || lastBar.CutLength <= 0) return false;
  if (!apply) return true;
  for (const SteppedMeasure& measure : kSteppedMeasures) {
    SetRowField(row, measure.field,
                StepText(firstBar.Geometry.GetValue(measure.token),
                         lastBar.Geometry.GetValue(measure.token), steps));
  }
  SetRowField(row, kFieldLength, StepText(firstBar.CutLength, lastBar.CutLength, steps));
  return true;
}

std::string_view RowComputation::MarkerOf(int rowIndex) const {
  if (rowIndex < 1 || rowIndex > kRowsPerPage) return {};
  return markPage_.Row(rowIndex).Type.view();
}

void RowComputation::SettleBar(const EngineRow& stored, EngineRow& bar) {
  shape_.Prepare(stored, true);
  bar = shape_.Total;
}

void RowComputation::CheckMarkers(SchedulePage& page) {
  for (int i = 1; i <= kRowsPerPage; ++i) {
    for (ScheduleRow* row : {&markPage_.Row(i), &page.Row(i)}) {
      if (row->Type == kMarkAbove || row->Type == kMarkBelow) row->Type.clear();
    }
  }
}

void RowComputation::RowToCommon(const SchedulePage& page, const ScheduleRow& row,
                                 EngineRowText& common, bool inheritFromAbove, int rowIndex) {
  CopyRowToCommon(row, common);
  if (!InheritsFromAbove(inheritFromAbove, rowIndex)) return;
  const ScheduleRow& first = page.Row(rowIndex - 2);
  for (int no : kInheritedFields) common.Item(no) = RowFieldText(first, no);
  // The radius comes with the kind it was settled by.
  common.RadiusControl = first.RadiusControl;
}

RowToLoad RowComputation::RowAsLoaded(const SchedulePage& page, const ScheduleRow& row,
                                      bool inheritFromAbove, int rowIndex) {
  // As CopyRowToCommon fills the all-text row.
  RowToLoad loaded;
  loaded.ItemArray = RowFieldViews(row);
  loaded.Weight = row.Weight;
  loaded.LoadWidth = row.LoadWidth;
  loaded.LoadLength = row.LoadLength;
  loaded.RadiusControl = row.RadiusControl;
  if (!InheritsFromAbove(inheritFromAbove, rowIndex)) return loaded;
  const ScheduleRow& first = page.Row(rowIndex - 2);
  for (int no : kInheritedFields) {
    loaded.ItemArray[static_cast<std::size_t>(no - 1)] = RowFieldText(first, no);
  }
  loaded.RadiusControl = first.RadiusControl;
  return loaded;
}

void RowComputation::CommonToRow(ScheduleRow& row, const EngineRowText& common,
                                 bool diffNeighbour) {
  for (int no : {kFieldStlSort, kFieldNoGrps, kFieldNoStpGrp, kFieldTotal, kFieldDim}) {
    SetRowField(row, no, diffNeighbour ? std::string_view() : std::string_view(common.Item(no)));
  }
  const std::string_view code = TrimView(common.Item(kFieldType));
  row.Type = code;
  row.Litt = common.Item(kFieldLitt);
  row.Length = EngineText(common.Item(kFieldLength));
  row.End1 = EngineText(common.Item(kFieldEnd1));
  // A straight bar whose a is its whole length shows the length only.
  const std::string_view a = EngineText(common.Item(kFieldA));
  const bool aIsLength = (code.empty() || EqualsUpperSwedish(code, "A")) &&
                         a == row.Length.view() && IsBlank(common.Item(kFieldEnd1)) &&
                         IsBlank(common.Item(kFieldEnd2));
  row.A = aIsLength ? std::string_view() : a;
  for (int no = kFieldB; no <= kFieldU; ++no) SetRowField(row, no, EngineText(common.Item(no)));
  // A typed radius "0" that the engine left blank stays: a blank R would be read as
  // "computed radius" the next time the row is computed, and give another length.
  const std::string_view radius = EngineText(common.Item(kFieldR));
  const bool keepZero = TrimView(row.R) == "0" && radius.empty();
  if (!keepZero) row.R = radius;
  row.Remarks = common.Item(kFieldRemarks);
  row.Revision = common.Item(kFieldRevision);
  row.Weight = common.Weight;
  row.LoadWidth = common.LoadWidth;
  row.LoadLength = common.LoadLength;
}

bool RowComputation::ApplySpecialRowRules(ScheduleRow& row) const {
  // The rows of an element page hold what the element tool wrote: whatever their
  // code, they are no rings or girders to fill in.
  if (IsElementRow(row.RowKind)) return false;
  const std::string_view code = TrimView(row.Type);
  if (code == "RIA" || code == "RIM") {
    FillRingRow(row);
    return true;
  }
  // A girder kind with another code is a row the user is turning into something
  // else: the girder rule would write its code back over theirs. A girder code on a
  // row of another kind is a girder only on a row not yet classified.
  const bool girderCode = code == "SB" || code == "SBE";
  const bool girder = IsLatticeGirder(row.RowKind) ? girderCode || code.empty()
                                                   : girderCode && row.RowKind == kKindEmpty;
  if (!girder || !document_.GirderRule) return false;
  document_.GirderRule(row);
  return true;
}

void RowComputation::CalcEditedRow(SchedulePage& page, int rowIndex, bool showMessages) {
  if (rowIndex < 1 || rowIndex > kRowsPerPage) return;
  // A failing special rule must not keep the row from its validity check.
  try {
    ApplySpecialRowRules(page.Row(rowIndex));
  } catch (const std::exception&) {
    page.Row(rowIndex).Calculated = false;
  }
  CalcRow(page, rowIndex, showMessages, true);
}

void RowComputation::RecalcPage(SchedulePage& page, bool showMessages, bool apply,
                                PageMessages* rowMessages) {
  RecalcPageRows(page, showMessages, apply, rowMessages, false);
}

void RowComputation::RecalcPageAsTyped(SchedulePage& page, bool showMessages,
                                       PageMessages* rowMessages) {
  RecalcPageRows(page, showMessages, true, rowMessages, true);
}

void RowComputation::RecalcPageRows(SchedulePage& page, bool showMessages, bool apply,
                                    PageMessages* rowMessages, bool asTyped) {
  // Rows recomputed because of something else (a tool's rows, the user shapes, the
  // concrete values) keep what the user typed or chose for them: the minimum rule
  // raises, and asks about, only a row computed as typed.
  struct MinimumRuleBack {
    RowComputation& computation;
    bool off;
    ~MinimumRuleBack() { computation.minimumRuleOff_ = off; }
  } minimumBack{*this, minimumRuleOff_};
  if (!asTyped) minimumRuleOff_ = true;
  // The row kinds decide which rows are bars: a page that was never classified
  // (a hand-written file, a paste) is classified first.
  ClassifyRows(page);
  // Every row is asked whether it holds "DIFF" by the rows beside it and once more
  // below: each answer is kept until the row is computed again.
  struct ForgetDifferences {
    RowComputation& computation;
    ~ForgetDifferences() { computation.differencePage_ = nullptr; }
  } forget{*this};
  differencePage_ = &page;
  differenceRows_.fill(-1);
  for (int i = 1; i <= kRowsPerPage; ++i) {
    if (asTyped) {
      CalcEditedRow(page, i, showMessages);
    } else {
      CalcRow(page, i, showMessages, apply);
    }
    // The lines go to the caller, not copied: they are the row's alone. Moved line by
    // line, so that the computation's own list keeps its room for the next row.
    if (rowMessages != nullptr) {
      (*rowMessages)[static_cast<std::size_t>(i - 1)].assign(
          std::make_move_iterator(lastRowMessages_.begin()),
          std::make_move_iterator(lastRowMessages_.end()));
      lastRowMessages_.clear();
    }
  }
  // A difference row was computed before the last bar below it: once more with
  // that bar's new values.
  for (int i = 2; i < kRowsPerPage; ++i) {
    if (HoldsDifference(page, i)) CalcRow(page, i, showMessages, apply);
  }
  CheckMarkers(page);
  ClassifyRows(page);
}

}  // namespace koltra
