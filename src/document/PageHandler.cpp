// The page handler: ordered pages, lookups by schedule number, the mark rules, and
// the computation of rows through the shape engine.
#include "PageHandler.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "core/CommonBarGlobals.h"
#include "core/Encoding.h"
#include "core/FortPageGlobals.h"
#include "core/SteelCatalogue.h"
#include "document/InsertPages.h"
#include "document/KtxFile.h"
#include "document/RowClassifier.h"
#include "document/XmlFile.h"
#include "shapes/OwnTypeList.h"
#include "shapes/Rings.h"
#include "shapes/ShapeCatalogue.h"

namespace koltra {
namespace {

constexpr int kLastSlot = kMaxPages;
constexpr int kJoinedFieldCount = kFieldR;  // fields 1..24 describe the bar itself

constexpr std::string_view kBlankNumberMessage = "Förteckningsnumret får ej vara blankt!";
constexpr std::string_view kNoRoomMessage = "Fler sidor tillåts ej!";

// The suffix letters of marks: no "w", then å, ä, ö (Windows-1252).
constexpr std::string_view kMarkLetters = "abcdefghijklmnopqrstuvxyz\xE5\xE4\xF6";
constexpr int kMarkLetterCount = 28;
// Two letters are the most a suffix holds: "öö".
constexpr int kLargestSuffix = kMarkLetterCount * kMarkLetterCount + kMarkLetterCount;

bool ByNumber(const SchedulePage& a, const SchedulePage& b) {
  return a.FortNo.view() < b.FortNo.view();
}

// Upper-cases one Windows-1252 byte the way UpperSwedish does.
char UpperByte(char c) {
  auto byte = static_cast<unsigned char>(c);
  if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 'a' + 'A');
  if (byte == 0xE4 || byte == 0xE5 || byte == 0xF6) return static_cast<char>(byte - 0x20);
  return c;
}

char LowerByte(char c) {
  auto byte = static_cast<unsigned char>(c);
  if (byte >= 'A' && byte <= 'Z') return static_cast<char>(byte - 'A' + 'a');
  if (byte == 0xC4 || byte == 0xC5 || byte == 0xD6) return static_cast<char>(byte + 0x20);
  return c;
}

// Equal as document keys: blanks are skipped and letters compared upper-cased.
// Walks both texts in place so that scanning a thousand pages allocates nothing.
bool SameNormalisedNumber(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  for (;;) {
    while (i < a.size() && a[i] == ' ') ++i;
    while (j < b.size() && b[j] == ' ') ++j;
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (UpperByte(a[i]) != UpperByte(b[j])) return false;
    ++i;
    ++j;
  }
}

bool SameUpperCased(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperByte(a[i]) != UpperByte(b[i])) return false;
  }
  return true;
}

bool IsBlankNumber(std::string_view fortNo) {
  return TrimView(fortNo).empty();
}

// The number is cut so that the text before " existerar" stays within 34
// characters and the whole message within 65; built in Windows-1252, where one
// character is one byte, and converted for the user at the end.
std::string NumberExistsMessage(std::string_view fortNo) {
  std::string message = "F\xF6rteckningsnumret ";
  message += fortNo;
  message.resize(std::min<std::size_t>(message.size(), 34));
  message += " existerar redan p\xE5 annan sida!";
  message.resize(std::min<std::size_t>(message.size(), 65));
  return Cp1252ToUtf8(message);
}

bool IsEmptyRowText(const ScheduleRow& row) {
  for (int no = 1; no <= kRowFieldCount; ++no) {
    if (!TrimView(RowFieldText(row, no)).empty()) return false;
  }
  return true;
}

// --- marks ---

int MarkLetterNumber(char c) {
  std::size_t at = kMarkLetters.find(LowerByte(c));
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string MarkLetters(int k) {
  k = std::clamp(k, 1, kLargestSuffix);
  if (k <= kMarkLetterCount) return std::string(1, kMarkLetters[static_cast<std::size_t>(k - 1)]);
  std::string letters;
  letters += kMarkLetters[static_cast<std::size_t>((k - 1) / kMarkLetterCount - 1)];
  letters += kMarkLetters[static_cast<std::size_t>((k - 1) % kMarkLetterCount)];
  return letters;
}

// Reads the one or two trailing suffix letters of a mark as their number k (0
// when the mark ends otherwise); `stemLength` is what precedes them.
int ReadMarkSuffix(std::string_view mark, std::size_t& stemLength) {
  stemLength = mark.size();
  if (mark.empty()) return 0;
  int last = MarkLetterNumber(mark.back());
  if (last == 0) return 0;
  int before = mark.size() >= 2 ? MarkLetterNumber(mark[mark.size() - 2]) : 0;
  if (before == 0) {
    stemLength = mark.size() - 1;
    return last;
  }
  stemLength = mark.size() - 2;
  return before * kMarkLetterCount + last;
}

// The mark without up to two trailing non-digits: marks with the same stem
// belong to one series of suffix letters.
std::string_view MarkStem(std::string_view mark) {
  for (int i = 0; i < 2 && !mark.empty() && (mark.back() < '0' || mark.back() > '9'); ++i) {
    mark.remove_suffix(1);
  }
  return mark;
}

// Fields 1..24 of a row joined in `buffer`, without allocating: their
// capacities add up to 117 characters.
using JoinBuffer = std::array<char, 128>;

std::string_view JoinFields(const ScheduleRow& row, JoinBuffer& buffer) {
  std::size_t size = 0;
  // Fields 1..24 in their order, read directly: this runs several times per row.
  for (std::string_view field :
       {row.Type.view(),     row.Litt.view(),  row.StlSort.view(), row.NoGrps.view(),
        row.NoStpGrp.view(), row.Total.view(), row.Dim.view(),     row.Length.view(),
        row.End1.view(),     row.A.view(),     row.B.view(),       row.C.view(),
        row.D.view(),        row.E.view(),     row.F.view(),       row.G.view(),
        row.End2.view(),     row.X.view(),     row.Y.view(),       row.V.view(),
        row.S.view(),        row.T.view(),     row.U.view(),       row.R.view()}) {
    std::size_t n = std::min(field.size(), buffer.size() - size);
    std::copy_n(field.data(), n, buffer.data() + size);
    size += n;
  }
  return {buffer.data(), size};
}

// Whether `text` holds `word` (upper-case) in any letter case.
bool ContainsWord(std::string_view text, std::string_view word) {
  if (word.size() > text.size()) return false;
  for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
    std::size_t k = 0;
    while (k < word.size() && UpperByte(text[at + k]) == word[k]) ++k;
    if (k == word.size()) return true;
  }
  return false;
}

bool RowTextHas(const ScheduleRow& row, std::string_view word) {
  JoinBuffer buffer;
  return ContainsWord(JoinFields(row, buffer), word);
}

bool IsDifferenceRow(const ScheduleRow& row) {
  return RowTextHas(row, "DIFF");
}

// How many marks a difference group takes: its group count for "/GR", its pieces
// (or its total when there are fewer than two groups or pieces) for "/ST".
int DifferenceGroupSize(const ScheduleRow& diffRow) {
  int groups = StrToIntDefault(diffRow.NoGrps, 0);
  int pieces = StrToIntDefault(diffRow.NoStpGrp, 0);
  int size = 1;
  if (RowTextHas(diffRow, "/GR")) {
    size = groups;
  } else if (RowTextHas(diffRow, "/ST")) {
    size = (groups < 2 || pieces < 2) ? StrToIntDefault(diffRow.Total, 0) : pieces;
  }
  // A group without a readable size still moves on by one, never repeats a mark.
  return std::max(size, 1);
}

struct MarkPlace {
  std::string mark;
  const SchedulePage* page = nullptr;  // where the mark was found; null when nowhere
  int row = 0;
};

// The step to the next mark: the size of the difference group that directly
// follows the row of the previous mark, else one. A difference row never sits on
// the first row of a page, so only the same page is looked at.
int MarkStep(const MarkPlace& previous) {
  if (previous.page == nullptr || previous.row < 1 || previous.row >= kRowsPerPage) return 1;
  const ScheduleRow& below = previous.page->Row(previous.row + 1);
  return IsDifferenceRow(below) ? DifferenceGroupSize(below) : 1;
}

bool ReadCount(std::string_view digits, std::uint64_t& value) {
  if (digits.empty()) return false;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return ec == std::errc() && end == digits.data() + digits.size();
}

std::string MarkAfter(const MarkPlace& previous, bool increment) {
  std::string_view mark = TrimView(previous.mark);
  // Leading zeros are kept aside, but never the last character: "0" counts as 0.
  std::size_t zeros = 0;
  while (zeros + 1 < mark.size() && mark[zeros] == '0') ++zeros;
  std::string_view rest = mark.substr(zeros);
  std::uint64_t number = 0;
  if (increment && ReadCount(rest, number)) {
    // 009 -> 010: the new digit takes the place of one zero.
    if (zeros > 0 && (number == 9 || number == 99 || number == 999 || number == 9999)) --zeros;
    return std::string(zeros, '0') + std::to_string(number + 1);
  }
  std::size_t stemLength = 0;
  int k = ReadMarkSuffix(mark, stemLength);
  return std::string(mark.substr(0, stemLength)) + MarkLetters(k + MarkStep(previous));
}

// The previous mark with the place it was found, so that NextMark can look at
// the row below it.
MarkPlace FindPreviousMark(const SchedulePage& page, int rowIndex,
                           const std::vector<SchedulePage>& pages, int earlierPages) {
  for (int row = std::min(rowIndex - 1, kRowsPerPage); row >= 1; --row) {
    std::string_view mark = TrimView(page.Row(row).Litt);
    if (!mark.empty()) return {std::string(mark), &page, row};
  }
  for (int p = earlierPages; p >= 1; --p) {
    const SchedulePage& earlier = pages[static_cast<std::size_t>(p)];
    for (int row = kRowsPerPage; row >= 1; --row) {
      std::string_view mark = TrimView(earlier.Row(row).Litt);
      if (!mark.empty()) return {std::string(mark), &earlier, row};
    }
  }
  return {};
}

bool IsXmlName(const std::string& name) {
  return UpperSwedish(std::filesystem::path(name).extension().string()) == ".XML";
}

// --- row computation ---

// Markers of the rows beside a difference row, kept in MarkPage: "*Ö*" above the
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

// The code suffixes the engine does not know. A trailing "V" makes the ends "A"
// and drops x, y, t and u; the stock-length "LG" and "L" carry mounting data in f
// and g, which the computation must not read as measures.
struct CodeSuffix {
  enum class Kind { None, TrailingV, Stock };
  Kind kind = Kind::None;
  std::string code;  // the code as it stood
  std::string base;  // the code without its suffix, upper-cased
  std::string f;
  std::string g;
};

CodeSuffix TakeOffSuffix(ScheduleRow& row) {
  CodeSuffix suffix;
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
    row.X.clear();
    row.Y.clear();
    row.T.clear();
    row.U.clear();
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

// The difference row's columns with the measures they show.
struct DifferenceColumn {
  int field;
  int token;
};
constexpr std::array<DifferenceColumn, 14> kDifferenceColumns = {{
    {kFieldA, kTokA},
    {kFieldB, kTokB},
    {kFieldC, kTokC},
    {kFieldD, kTokD},
    {kFieldE, kTokE},
    {kFieldF, kTokF},
    {kFieldG, kTokG},
    {kFieldX, kTokX},
    {kFieldY, kTokY},
    {kFieldV, kTokV},
    {kFieldS, kTokS},
    {kFieldT, kTokT},
    {kFieldU, kTokU},
    {kFieldLength, kTokCutLength},
}};

// One step of the group: empty when the two bars agree.
std::string StepText(int first, int last, int steps) {
  if (first == last) return {};
  return std::to_string(std::llabs(static_cast<long long>(first) - last) / steps);
}

// The engine leaves a lone blank where a measure is empty.
std::string EngineText(const std::string& text) {
  return std::string(TrimView(text));
}

}  // namespace

std::string NormalisedPageNumber(std::string_view fortNo) {
  std::string number;
  number.reserve(fortNo.size());
  for (char c : fortNo) {
    if (c != ' ') number += UpperByte(c);
  }
  return number;
}

PageHandler::PageHandler(UserMessages& messages)
    : Pages(static_cast<std::size_t>(kMaxPages) + 1), Shape(BarData()), messages_(messages) {}

void PageHandler::GetPage(int index, bool makeCurrent, SchedulePage& page) {
  if (index < 0 || index > kLastSlot) index = kLastSlot;
  page = Pages[static_cast<std::size_t>(index)];
  if (makeCurrent) Current = index;
}

const SchedulePage& PageHandler::PageAt(int index) const {
  if (index < 0 || index > kLastSlot) index = kLastSlot;
  return Pages[static_cast<std::size_t>(index)];
}

bool PageHandler::FindPage(std::string_view fortNo, int& index, bool anyMatch) const {
  int lastGreater = 0;
  for (int i = 1; i <= Count; ++i) {
    std::string_view stored = Pages[static_cast<std::size_t>(i)].FortNo.view();
    if (SameNormalisedNumber(stored, fortNo) && (anyMatch || i != index)) {
      index = i;
      return true;
    }
    if (stored > fortNo) lastGreater = i;
  }
  index = lastGreater > 0 ? lastGreater : 1;
  return false;
}

bool PageHandler::AddPage(const SchedulePage& page, bool showMessages, bool allowReplace) {
  AddResult result = TryAddPage(page, showMessages, allowReplace);
  return result == AddResult::Added || result == AddResult::Replaced;
}

PageHandler::AddResult PageHandler::TryAddPage(const SchedulePage& page, bool showMessages,
                                               bool allowReplace) {
  auto show = [&](std::string_view text) {
    if (showMessages) messages_.Show(text);
  };
  if (IsBlankNumber(page.FortNo)) {
    show(kBlankNumberMessage);
    return AddResult::BlankNumber;
  }
  int existing = 0;
  if (FindPage(page.FortNo, existing, true)) {
    if (!allowReplace) {
      show(NumberExistsMessage(page.FortNo));
      return AddResult::NumberExists;
    }
    Pages[static_cast<std::size_t>(existing)] = page;
    Current = PlaceSorted(existing);
    return AddResult::Replaced;
  }
  if (Count >= kMaxPages) {
    show(kNoRoomMessage);
    return AddResult::NoRoom;
  }
  ++Count;
  Pages[static_cast<std::size_t>(Count)] = page;
  Current = PlaceSorted(Count);
  return AddResult::Added;
}

PageHandler::AddResult PageHandler::AppendPage(const SchedulePage& page, bool showMessages,
                                               std::unordered_set<std::string>& numbers) {
  auto show = [&](std::string_view text) {
    if (showMessages) messages_.Show(text);
  };
  if (IsBlankNumber(page.FortNo)) {
    show(kBlankNumberMessage);
    return AddResult::BlankNumber;
  }
  std::string number = NormalisedPageNumber(page.FortNo);
  if (numbers.count(number) != 0) {
    show(NumberExistsMessage(page.FortNo));
    return AddResult::NumberExists;
  }
  if (Count >= kMaxPages) {
    show(kNoRoomMessage);
    return AddResult::NoRoom;
  }
  numbers.insert(std::move(number));
  ++Count;
  Pages[static_cast<std::size_t>(Count)] = page;
  Current = Count;
  return AddResult::Added;
}

void PageHandler::StoreCurrentPage(const SchedulePage& page) {
  if (Current < 1 || Current > Count) {
    Pages[0] = page;  // nothing on screen: the scratch slot takes it
    return;
  }
  Pages[static_cast<std::size_t>(Current)] = page;
  Current = PlaceSorted(Current);
}

bool PageHandler::DeletePage(std::string_view fortNo) {
  int index = 0;
  if (!FindPage(fortNo, index, true)) return false;
  auto slot = Pages.begin() + index;
  std::rotate(slot, slot + 1, Pages.begin() + Count + 1);
  Pages[static_cast<std::size_t>(Count)] = SchedulePage{};
  --Count;
  if (index < Current) --Current;
  Current = std::min(Current, Count);
  return true;
}

bool PageHandler::FindPageByFortNo(std::string_view fortNo, SchedulePage& page) const {
  std::string_view wanted = TrimView(fortNo);
  for (int i = 1; i <= Count; ++i) {
    const SchedulePage& candidate = Pages[static_cast<std::size_t>(i)];
    if (SameUpperCased(TrimView(candidate.FortNo), wanted)) {
      page = candidate;
      return true;
    }
  }
  return false;
}

void PageHandler::FortNoList(std::vector<std::string>& list) const {
  list.clear();
  for (int i = 1; i <= Count; ++i) list.push_back(Pages[static_cast<std::size_t>(i)].FortNo.str());
}

bool PageHandler::FindRow(std::string_view litt, std::string_view type, ScheduleRow& row) const {
  std::string_view wantedLitt = TrimView(litt);
  std::string_view wantedType = TrimView(type);
  for (int i = 1; i <= Count; ++i) {
    const SchedulePage& page = Pages[static_cast<std::size_t>(i)];
    const ScheduleRow* match = nullptr;
    for (const ScheduleRow& candidate : page.RowArray) {
      if (TrimView(candidate.Litt) != wantedLitt) continue;
      if (!wantedType.empty() && TrimView(candidate.Type) != wantedType) continue;
      match = &candidate;
    }
    if (match != nullptr) {
      row = *match;
      return true;
    }
  }
  return false;
}

void PageHandler::ClearPage(SchedulePage& page) {
  std::int32_t coverFactor = page.ConcreteCoverFactor10;
  std::int32_t fctk = page.ConcreteFctk10;
  koltra::ClearPage(page);
  page.ConcreteCoverFactor10 = coverFactor;
  page.ConcreteFctk10 = fctk;
}

void PageHandler::SortPages() {
  SortPagesFollowing(0);
}

int PageHandler::SortPagesFollowing(int slot) {
  auto first = Pages.begin() + 1;
  auto last = Pages.begin() + Count + 1;
  if (std::is_sorted(first, last, ByNumber)) return slot;
  // The slots are sorted, not the records: a page is some 6 KB, so each one moves
  // once, to its place. Stable, so equal numbers keep their order.
  std::vector<int> order(static_cast<std::size_t>(Count));
  for (int i = 0; i < Count; ++i) order[static_cast<std::size_t>(i)] = i + 1;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return ByNumber(Pages[static_cast<std::size_t>(a)], Pages[static_cast<std::size_t>(b)]);
  });
  std::vector<SchedulePage> sorted;
  sorted.reserve(order.size());
  int followed = slot;
  for (std::size_t i = 0; i < order.size(); ++i) {
    sorted.push_back(std::move(Pages[static_cast<std::size_t>(order[i])]));
    if (order[i] == slot) followed = static_cast<int>(i) + 1;
  }
  std::move(sorted.begin(), sorted.end(), first);
  return followed;
}

int PageHandler::PlaceSorted(int slot) {
  auto first = Pages.begin() + 1;
  auto last = Pages.begin() + Count + 1;
  auto at = Pages.begin() + slot;
  if (at != first && ByNumber(*at, *(at - 1))) {
    // Moves up past every greater number, but stays behind equal ones.
    auto to = std::upper_bound(first, at, *at, ByNumber);
    std::rotate(to, at, at + 1);
    return static_cast<int>(to - Pages.begin());
  }
  if (at + 1 != last && ByNumber(*(at + 1), *at)) {
    // Moves down past every smaller number, but stays before equal ones.
    auto to = std::lower_bound(at + 1, last, *at, ByNumber);
    std::rotate(at, at + 1, to);
    return static_cast<int>(to - 1 - Pages.begin());
  }
  return slot;
}

bool PageHandler::RowsEqual(const ScheduleRow& a, const ScheduleRow& b) {
  if (a.Calculated != b.Calculated) return false;
  for (int no = 1; no <= kJoinedFieldCount; ++no) {
    if (RowFieldText(a, no) != RowFieldText(b, no)) return false;
  }
  return true;
}

std::string PageHandler::JoinedRowText(const ScheduleRow& row) {
  JoinBuffer buffer;
  return std::string(JoinFields(row, buffer));
}

std::string PageHandler::PreviousMark(const SchedulePage& page, int rowIndex) const {
  return FindPreviousMark(page, rowIndex, Pages, std::min(Current, Count + 1) - 1).mark;
}

std::string PageHandler::NextMark(const SchedulePage& page, int rowIndex, bool increment) const {
  return MarkAfter(FindPreviousMark(page, rowIndex, Pages, std::min(Current, Count + 1) - 1),
                   increment);
}

void PageHandler::RenumberMarks(std::string_view mark, SchedulePage& page, bool& changed,
                                bool& restEmpty) const {
  changed = false;
  int lastReplaced = 0;
  // The start mark comes from an earlier page: no difference group follows it here.
  MarkPlace previous{std::string(TrimView(mark)), nullptr, 0};
  for (int row = 1; row <= kRowsPerPage; ++row) {
    std::string current(TrimView(page.Row(row).Litt));
    if (current.empty()) continue;
    if (!previous.mark.empty() && MarkStem(current) == MarkStem(previous.mark)) {
      std::string expected = MarkAfter(previous, false);
      if (current != expected) {
        page.Row(row).Litt = expected;
        current = expected;
        changed = true;
        lastReplaced = row;
      }
    }
    previous = {current, &page, row};
  }
  restEmpty = true;
  for (int row = lastReplaced + 1; row <= kRowsPerPage; ++row) {
    if (!IsEmptyRowText(page.Row(row))) restEmpty = false;
  }
}

// --- row computation ---

const OwnTypeList* PageHandler::UserShapes() const {
  return OwnTypes != nullptr ? OwnTypes : ActiveOwnTypes();
}

void PageHandler::ShowLines(const MessageLines& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  messages_.Show(text);
}

void PageHandler::CalcRow(SchedulePage& page, int rowIndex, bool showMessages, bool apply) {
  LastRowMessages.clear();
  if (rowIndex < 1 || rowIndex > kRowsPerPage) return;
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
  JoinBuffer buffer;
  RowText = JoinFields(row, buffer);
  row.Calculated = true;
  if (!IsBlank(RowText)) {
    // A failure inside the engine costs the row its validity, never the document.
    try {
      CalcBarRow(page, rowIndex, showMessages, apply);
    } catch (const std::exception&) {
      row.Calculated = false;
    }
  }
  PutBackSuffix(row, suffix);
}

void PageHandler::CalcBarRow(SchedulePage& page, int rowIndex, bool showMessages, bool apply) {
  ScheduleRow& row = page.Row(rowIndex);
  if (IsStdProduct(row.RowKind)) {
    row.Calculated = row.Weight >= 0.0001 && StrToIntDefault(row.Total, 0) >= 1;
    return;
  }
  // A free-text row holds words in the measure columns, not a bar: nothing to check.
  if (IsFreeText(row.RowKind)) return;
  CopyNeighbourhood(page, rowIndex);
  if (ContainsWord(RowText, "DIFF") && rowIndex >= 2 && rowIndex < kRowsPerPage) {
    if (!CalcDifferenceRow(row, rowIndex, apply)) row.Calculated = false;
  } else {
    RecalcResult result = RecalcRow(row, rowIndex, showMessages, apply);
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

PageHandler::RecalcResult PageHandler::RecalcRow(ScheduleRow& row, int rowIndex, bool showMessages,
                                                 bool apply) {
  Messages.clear();
  JoinBuffer buffer;
  RowText = JoinFields(row, buffer);
  if (IsStdProduct(row.RowKind) || IsBlank(RowText) || ContainsWord(RowText, "DIFF")) return {};

  const bool inPage = rowIndex >= 1 && rowIndex <= kRowsPerPage;
  DiffAbove = inPage && rowIndex > 2 && IsDifferenceRow(WorkPage.Row(rowIndex - 1));
  if (DiffAbove) MarkPage.Row(rowIndex - 1).Type = kMarkAbove;
  DiffBelow = inPage && rowIndex < kRowsPerPage - 1 && IsDifferenceRow(WorkPage.Row(rowIndex + 1));
  if (DiffBelow) {
    MarkPage.Row(rowIndex + 1).Type = kMarkBelow;
    MarkPage.Row(rowIndex + 2).Type = kMarkBelow;
  }

  EngineRowText common;
  RowToCommon(row, common, DiffAbove, rowIndex);
  const std::string code = CodeOf(common.Item(kFieldType));
  EngineRow& total = Totals[0];
  Shape.LorryCheck = LorryCheck;
  bool fatal = false;
  const bool loaded = total.LoadRow(common);
  if (loaded) {
    Shape.Prepare(total, true);
    bool added = Shape.Validate(total, Messages, fatal);
    fatal = fatal && added;
  }
  if (!loaded || fatal || (code == "FL" && !LengthGoodsInRange(common.Item(kFieldLength))) ||
      LacksUserRadius(UserShapes(), code, common, row.RadiusControl)) {
    row.Weight = 0.0;
    LastRowMessages = Messages;
    if (showMessages && apply && !Messages.empty()) ShowLines(Messages);
    Messages.clear();
    return {true, false};
  }

  if (apply && code != "FL" && MinimumLengthCheck) {
    return {true, RecalcWithConfirmation(row, common)};
  }

  if (code == "FL" && IsBlank(common.Item(kFieldNoGrps)) && IsBlank(common.Item(kFieldNoStpGrp)) &&
      IsBlank(common.Item(kFieldTotal))) {
    common.Item(kFieldTotal) = "1";
  }
  Messages.clear();
  bool ok = Shape.Compute(Messages, MinimumLengthCheck);
  LastRowMessages = Messages;
  if (apply) {
    if (showMessages && !Messages.empty()) ShowLines(Messages);
    Messages.clear();
    if (TakeResult(row, common)) {
      // Only a bar bent at a radius has had its radius checked.
      const int kind = Totals[0].RadiusKind;
      const bool known =
          kind == kRadiusStirrup || kind == kRadiusWritten || kind == kRadiusComputed;
      if (known && Totals[0].Geometry.Radius > 0) row.RadiusControl = RadiusKindText(kind);
    } else {
      ok = false;
    }
  }
  return {true, ok};
}

void PageHandler::CopyNeighbourhood(const SchedulePage& page, int rowIndex) {
  // The computation reads the rows from two above to two below the row (a
  // difference group's first bar, difference row and last bar); a row's own
  // computation never changes its neighbours.
  for (int i = std::max(1, rowIndex - 2); i <= std::min(kRowsPerPage, rowIndex + 2); ++i) {
    WorkPage.Row(i) = page.Row(i);
  }
}

bool PageHandler::RecalcWithConfirmation(ScheduleRow& row, const EngineRowText& common) {
  Messages.clear();
  // Both results start as copies of the row, so they keep its RadiusControl.
  ScheduleRow without = row;
  ScheduleRow with = row;
  bool ok = Shape.Compute(Messages, false) && TakeResult(without, common);
  const auto withoutLines = static_cast<std::ptrdiff_t>(Messages.size());
  ok = ok && Shape.Compute(Messages, true) && TakeResult(with, common);
  if (!ok) {
    LastRowMessages = Messages;
    Messages.clear();
    // The typed measures stay, but the weight of the measures before the edit must not
    // let the row pass as computed.
    row.Weight = 0.0;
    return false;
  }
  int choice = kChoiceWithMinimum;
  if (MinimumChooser != nullptr && RowsDifferForConfirmation(with, without)) {
    choice = MinimumChooser->ConfirmMinimum(row, with, without);
  }
  const bool useWithout = choice == kChoiceWithoutMinimum;
  row = useWithout ? without : with;
  // The lines of the computation that was kept.
  if (useWithout) {
    LastRowMessages.assign(Messages.begin(), Messages.begin() + withoutLines);
  } else {
    LastRowMessages.assign(Messages.begin() + withoutLines, Messages.end());
  }
  Messages.clear();
  return true;
}

bool PageHandler::TakeResult(ScheduleRow& row, const EngineRowText& common) {
  Shape.GetResult(Totals[0]);
  EngineRowText result = common;
  if (!Totals[0].StoreRow(result)) return false;
  CommonToRow(row, result, DiffAbove);
  return true;
}

bool PageHandler::CalcDifferenceRow(ScheduleRow& row, int rowIndex, bool apply) {
  if (rowIndex < 2 || rowIndex >= kRowsPerPage) return false;
  const bool perGroup = RowTextHas(row, "/GR");
  const bool perPiece = !perGroup && RowTextHas(row, "/ST");
  if (!perGroup && !perPiece) return false;

  const ScheduleRow& first = WorkPage.Row(rowIndex - 1);
  const int groups = DifferenceCount(row.NoGrps, first.NoGrps);
  const int pieces = DifferenceCount(row.NoStpGrp, first.NoStpGrp);
  const int total = DifferenceCount(row.Total, first.Total);
  int steps = groups - 1;
  if (perPiece) steps = (groups < 2 || pieces < 2) ? total - 1 : pieces - 1;
  if (steps <= 0) return false;

  EngineRowText firstCommon;
  EngineRowText lastCommon;
  RowToCommon(first, firstCommon, false, rowIndex - 1);
  RowToCommon(WorkPage.Row(rowIndex + 1), lastCommon, true, rowIndex + 1);
  const EngineRow& firstBar = Totals[1];
  const EngineRow& lastBar = Totals[2];
  if (!Totals[1].LoadRow(firstCommon) || !Totals[2].LoadRow(lastCommon)) return false;
  if (firstBar.CutLength <= 0 || lastBar.CutLength <= 0) return false;
  if (!apply) return true;
  for (const DifferenceColumn& column : kDifferenceColumns) {
    bool isLength = column.token == kTokCutLength;
    int from = isLength ? firstBar.CutLength : firstBar.Geometry.GetValue(column.token);
    int to = isLength ? lastBar.CutLength : lastBar.Geometry.GetValue(column.token);
    SetRowField(row, column.field, StepText(from, to, steps));
  }
  return true;
}

void PageHandler::CheckMarkers(SchedulePage& page) {
  for (int i = 1; i <= kRowsPerPage; ++i) {
    for (ScheduleRow* row : {&MarkPage.Row(i), &page.Row(i)}) {
      if (row->Type == kMarkAbove || row->Type == kMarkBelow) row->Type.clear();
    }
  }
}

void PageHandler::RowToCommon(const ScheduleRow& row, EngineRowText& common, bool inheritFromAbove,
                              int rowIndex) const {
  common = CommonFromRow(row);
  if (!inheritFromAbove || rowIndex < 3 || rowIndex > kRowsPerPage) return;
  const ScheduleRow& first = WorkPage.Row(rowIndex - 2);
  for (int no : {kFieldType, kFieldStlSort, kFieldNoGrps, kFieldNoStpGrp, kFieldTotal, kFieldDim,
                 kFieldEnd1, kFieldEnd2, kFieldR}) {
    common.Item(no) = RowFieldText(first, no);
  }
  // The radius comes with the kind it was settled by.
  common.RadiusControl = first.RadiusControl;
}

void PageHandler::CommonToRow(ScheduleRow& row, const EngineRowText& common, bool diffNeighbour) {
  for (int no : {kFieldStlSort, kFieldNoGrps, kFieldNoStpGrp, kFieldTotal, kFieldDim}) {
    SetRowField(row, no, diffNeighbour ? std::string() : common.Item(no));
  }
  const std::string code = CodeOf(common.Item(kFieldType));
  row.Type = EngineText(common.Item(kFieldType));
  row.Litt = common.Item(kFieldLitt);
  row.Length = EngineText(common.Item(kFieldLength));
  row.End1 = EngineText(common.Item(kFieldEnd1));
  // A straight bar whose a is its whole length shows the length only.
  const std::string a = EngineText(common.Item(kFieldA));
  const bool aIsLength = (code.empty() || code == "A") && a == row.Length.view() &&
                         IsBlank(common.Item(kFieldEnd1)) && IsBlank(common.Item(kFieldEnd2));
  row.A = aIsLength ? std::string() : a;
  for (int no = kFieldB; no <= kFieldU; ++no) SetRowField(row, no, EngineText(common.Item(no)));
  // A user shape keeps a typed radius "0" that the engine left blank.
  const std::string radius = EngineText(common.Item(kFieldR));
  const bool keepZero = TrimView(row.R) == "0" && radius.empty() && code.size() == 2 &&
                        code[0] == 'A' && code != "AV";
  if (!keepZero) row.R = radius;
  row.Remarks = common.Item(kFieldRemarks);
  row.Revision = common.Item(kFieldRevision);
  row.Weight = common.Weight;
  row.LoadWidth = common.LoadWidth;
  row.LoadLength = common.LoadLength;
}

bool PageHandler::ApplySpecialRowRules(ScheduleRow& row) const {
  const std::string_view code = TrimView(row.Type);
  if (code == "RIA" || code == "RIM") {
    FillRingRow(row);
    return true;
  }
  // A girder kind with another code is a row the user is turning into something
  // else: the girder rule would write its code back over theirs.
  const bool girder =
      code == "SB" || code == "SBE" || (IsLatticeGirder(row.RowKind) && code.empty());
  if (!girder || !GirderRule) return false;
  GirderRule(row);
  return true;
}

void PageHandler::CalcEditedRow(SchedulePage& page, int rowIndex, bool showMessages) {
  if (rowIndex < 1 || rowIndex > kRowsPerPage) return;
  // A failing special rule must not keep the row from its validity check.
  try {
    ApplySpecialRowRules(page.Row(rowIndex));
  } catch (const std::exception&) {
    page.Row(rowIndex).Calculated = false;
  }
  CalcRow(page, rowIndex, showMessages, true);
}

void PageHandler::RecalcPage(SchedulePage& page, bool showMessages, bool apply,
                             PageMessages* rowMessages) {
  RecalcPageRows(page, showMessages, apply, rowMessages, false);
}

void PageHandler::RecalcPageRows(SchedulePage& page, bool showMessages, bool apply,
                                 PageMessages* rowMessages, bool asTyped) {
  // The row kinds decide which rows are bars: a page that was never classified
  // (a hand-written file, a paste) is classified first.
  ClassifyRows(page);
  for (int i = 1; i <= kRowsPerPage; ++i) {
    if (asTyped) {
      CalcEditedRow(page, i, showMessages);
    } else {
      CalcRow(page, i, showMessages, apply);
    }
    if (rowMessages != nullptr) (*rowMessages)[static_cast<std::size_t>(i - 1)] = LastRowMessages;
  }
  // A difference row was computed before the last bar below it: once more with
  // that bar's new values.
  for (int i = 2; i < kRowsPerPage; ++i) {
    if (IsDifferenceRow(page.Row(i))) CalcRow(page, i, showMessages, apply);
  }
  CheckMarkers(page);
  ClassifyRows(page);
}

void PageHandler::RecalcEveryPage(bool showMessages, std::vector<PageMessages>* messages) {
  RecalcPages(showMessages, messages, true);
}

void PageHandler::RecalcPages(bool showMessages, std::vector<PageMessages>* messages,
                              bool asTyped) {
  if (messages != nullptr) messages->assign(static_cast<std::size_t>(Count), PageMessages{});
  for (int i = 1; i <= Count; ++i) {
    PageMessages* rowMessages =
        messages != nullptr ? &(*messages)[static_cast<std::size_t>(i - 1)] : nullptr;
    RecalcPageRows(Pages[static_cast<std::size_t>(i)], showMessages, true, rowMessages, asTyped);
  }
}

void PageHandler::RecalcAllPages(bool showMessages, std::vector<PageMessages>* messages) {
  // A whole document at once neither asks about minimum dimensions nor warns
  // about lorry widths; the options come back as they were.
  struct Restore {
    PageHandler& handler;
    bool minimum;
    bool lorry;
    ~Restore() {
      handler.MinimumLengthCheck = minimum;
      handler.LorryCheck = lorry;
    }
  } restore{*this, MinimumLengthCheck, LorryCheck};
  MinimumLengthCheck = false;
  LorryCheck = false;
  // Opening computes the rows as they were stored; only an edit reruns the ring
  // and girder rules.
  RecalcPages(showMessages, messages, false);
}

bool PageHandler::LoadFromFile(const std::string& name) {
  return LoadFromFile(name, nullptr, nullptr);
}

bool PageHandler::LoadFromFile(const std::string& name, OwnTypeList* ownTypes,
                               MeshPageHandler* meshPages) {
  if (IsXmlName(name)) return xml::LoadXml(*this, meshPages, ownTypes, name);
  return ktx::LoadText(*this, name);
}

bool PageHandler::SaveToFile(const std::string& name) {
  return SaveToFile(name, nullptr, nullptr);
}

bool PageHandler::SaveToFile(const std::string& name, const OwnTypeList* ownTypes,
                             const MeshPageHandler* meshPages) {
  const std::string target = name.empty() ? FileName : name;
  if (IsXmlName(target)) return xml::SaveXml(*this, meshPages, ownTypes, target);
  return ktx::SaveText(*this, target);
}

bool PageHandler::InsertPagesFromFile(const std::string& name, OwnTypeList* ownTypes,
                                      MeshPageHandler* meshPages, InsertPagesDialogs& dialogs) {
  return koltra::InsertPagesFromFile(*this, name, ownTypes, meshPages, dialogs);
}

}  // namespace koltra
