// The page handler: ordered pages, lookups by schedule number, and the mark rules.
#include "PageHandler.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>

#include "core/CommonBarGlobals.h"
#include "core/Encoding.h"
#include "core/FortPageGlobals.h"
#include "document/KtxFile.h"

namespace koltra {
namespace {

constexpr int kLastSlot = kMaxPages;
constexpr int kJoinedFieldCount = kFieldR;  // fields 1..24 describe the bar itself

constexpr std::string_view kBlankNumberMessage = "Förteckningsnumret får ej vara blankt!";
constexpr std::string_view kNoRoomMessage = "Fler sidor tillåts ej!";
constexpr std::string_view kXmlNotReadyMessage = "XML-filer kan ännu inte läsas eller sparas!";

// The suffix letters of marks: no "w", then å, ä, ö (Windows-1252).
constexpr std::string_view kMarkLetters = "abcdefghijklmnopqrstuvxyz\xE5\xE4\xF6";
constexpr int kMarkLetterCount = 28;
// Two letters are the most a suffix holds: "öö".
constexpr int kLargestSuffix = kMarkLetterCount * kMarkLetterCount + kMarkLetterCount;

bool ByNumber(const TFortRec& a, const TFortRec& b) {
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

std::string_view TrimmedView(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

bool SameUpperCased(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperByte(a[i]) != UpperByte(b[i])) return false;
  }
  return true;
}

bool IsBlankNumber(std::string_view fortNo) {
  return TrimmedView(fortNo).empty();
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

bool IsEmptyRowText(const TFortRowRec& row) {
  for (int no = 1; no <= kRowFieldCount; ++no) {
    if (!TrimmedView(RowFieldText(row, no)).empty()) return false;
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

bool IsDifferenceRow(const TFortRowRec& row) {
  return UpperSwedish(TPageHandler::JoinedRowText(row)).find("DIFF") != std::string::npos;
}

// How many marks a difference group takes: its group count for "/GR", its pieces
// (or its total when there are fewer than two groups or pieces) for "/ST".
int DifferenceGroupSize(const TFortRowRec& diffRow) {
  std::string text = UpperSwedish(TPageHandler::JoinedRowText(diffRow));
  int groups = StrToIntDefault(diffRow.NoGrps, 0);
  int pieces = StrToIntDefault(diffRow.NoStpGrp, 0);
  int size = 1;
  if (text.find("/GR") != std::string::npos) {
    size = groups;
  } else if (text.find("/ST") != std::string::npos) {
    size = (groups < 2 || pieces < 2) ? StrToIntDefault(diffRow.Total, 0) : pieces;
  }
  // A group without a readable size still moves on by one, never repeats a mark.
  return std::max(size, 1);
}

struct MarkPlace {
  std::string mark;
  const TFortRec* page = nullptr;  // where the mark was found; null when nowhere
  int row = 0;
};

// The step to the next mark: the size of the difference group that directly
// follows the row of the previous mark, else one. A difference row never sits on
// the first row of a page, so only the same page is looked at.
int MarkStep(const MarkPlace& previous) {
  if (previous.page == nullptr || previous.row < 1 || previous.row >= kRowsPerPage) return 1;
  const TFortRowRec& below = previous.page->Row(previous.row + 1);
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
  std::string_view mark = TrimmedView(previous.mark);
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
MarkPlace FindPreviousMark(const TFortRec& page, int rowIndex, const std::vector<TFortRec>& pages,
                           int earlierPages) {
  for (int row = std::min(rowIndex - 1, kRowsPerPage); row >= 1; --row) {
    std::string_view mark = TrimmedView(page.Row(row).Litt);
    if (!mark.empty()) return {std::string(mark), &page, row};
  }
  for (int p = earlierPages; p >= 1; --p) {
    const TFortRec& earlier = pages[static_cast<std::size_t>(p)];
    for (int row = kRowsPerPage; row >= 1; --row) {
      std::string_view mark = TrimmedView(earlier.Row(row).Litt);
      if (!mark.empty()) return {std::string(mark), &earlier, row};
    }
  }
  return {};
}

bool IsXmlName(const std::string& name) {
  return UpperSwedish(std::filesystem::path(name).extension().string()) == ".XML";
}

}  // namespace

TPageHandler::TPageHandler(UserMessages& messages)
    : Pages(static_cast<std::size_t>(kMaxPages) + 1), messages_(messages) {}

void TPageHandler::GetPage(int index, bool makeCurrent, TFortRec& page) {
  if (index < 0 || index > kLastSlot) index = kLastSlot;
  page = Pages[static_cast<std::size_t>(index)];
  if (makeCurrent) Current = index;
}

const TFortRec& TPageHandler::PageAt(int index) const {
  if (index < 0 || index > kLastSlot) index = kLastSlot;
  return Pages[static_cast<std::size_t>(index)];
}

bool TPageHandler::FindPage(std::string_view fortNo, int& index, bool anyMatch) const {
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

bool TPageHandler::AddPage(const TFortRec& page, bool showMessages, bool allowReplace) {
  AddResult result = TryAddPage(page, showMessages, allowReplace);
  return result == AddResult::Added || result == AddResult::Replaced;
}

TPageHandler::AddResult TPageHandler::TryAddPage(const TFortRec& page, bool showMessages,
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

void TPageHandler::StoreCurrentPage(const TFortRec& page) {
  if (Current < 1 || Current > Count) {
    Pages[0] = page;  // nothing on screen: the scratch slot takes it
    return;
  }
  Pages[static_cast<std::size_t>(Current)] = page;
  Current = PlaceSorted(Current);
}

bool TPageHandler::DeletePage(std::string_view fortNo) {
  int index = 0;
  if (!FindPage(fortNo, index, true)) return false;
  auto slot = Pages.begin() + index;
  std::rotate(slot, slot + 1, Pages.begin() + Count + 1);
  Pages[static_cast<std::size_t>(Count)] = TFortRec{};
  --Count;
  if (index < Current) --Current;
  Current = std::min(Current, Count);
  return true;
}

bool TPageHandler::FindPageByFortNo(std::string_view fortNo, TFortRec& page) const {
  std::string_view wanted = TrimmedView(fortNo);
  for (int i = 1; i <= Count; ++i) {
    const TFortRec& candidate = Pages[static_cast<std::size_t>(i)];
    if (SameUpperCased(TrimmedView(candidate.FortNo), wanted)) {
      page = candidate;
      return true;
    }
  }
  return false;
}

void TPageHandler::FortNoList(std::vector<std::string>& list) const {
  list.clear();
  for (int i = 1; i <= Count; ++i) list.push_back(Pages[static_cast<std::size_t>(i)].FortNo.str());
}

bool TPageHandler::FindRow(std::string_view litt, std::string_view type, TFortRowRec& row) const {
  std::string_view wantedLitt = TrimmedView(litt);
  std::string_view wantedType = TrimmedView(type);
  for (int i = 1; i <= Count; ++i) {
    const TFortRec& page = Pages[static_cast<std::size_t>(i)];
    const TFortRowRec* match = nullptr;
    for (const TFortRowRec& candidate : page.RowArray) {
      if (TrimmedView(candidate.Litt) != wantedLitt) continue;
      if (!wantedType.empty() && TrimmedView(candidate.Type) != wantedType) continue;
      match = &candidate;
    }
    if (match != nullptr) {
      row = *match;
      return true;
    }
  }
  return false;
}

void TPageHandler::ClearPage(TFortRec& page) {
  std::int32_t coverFactor = page.ConcreteCoverFactor10;
  std::int32_t fctk = page.ConcreteFctk10;
  koltra::ClearPage(page);
  page.ConcreteCoverFactor10 = coverFactor;
  page.ConcreteFctk10 = fctk;
}

void TPageHandler::SortPages() {
  auto first = Pages.begin() + 1;
  auto last = Pages.begin() + Count + 1;
  // Stable, so equal numbers keep their order as repeated adjacent swaps would.
  if (!std::is_sorted(first, last, ByNumber)) std::stable_sort(first, last, ByNumber);
}

int TPageHandler::PlaceSorted(int slot) {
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

bool TPageHandler::RowsEqual(const TFortRowRec& a, const TFortRowRec& b) {
  if (a.Calculated != b.Calculated) return false;
  for (int no = 1; no <= kJoinedFieldCount; ++no) {
    if (RowFieldText(a, no) != RowFieldText(b, no)) return false;
  }
  return true;
}

std::string TPageHandler::JoinedRowText(const TFortRowRec& row) {
  std::string text;
  for (int no = 1; no <= kJoinedFieldCount; ++no) text += RowFieldText(row, no);
  return text;
}

std::string TPageHandler::PreviousMark(const TFortRec& page, int rowIndex) const {
  return FindPreviousMark(page, rowIndex, Pages, std::min(Current, Count + 1) - 1).mark;
}

std::string TPageHandler::NextMark(const TFortRec& page, int rowIndex, bool increment) const {
  return MarkAfter(FindPreviousMark(page, rowIndex, Pages, std::min(Current, Count + 1) - 1),
                   increment);
}

void TPageHandler::RenumberMarks(std::string_view mark, TFortRec& page, bool& changed,
                                 bool& restEmpty) const {
  changed = false;
  int lastReplaced = 0;
  // The start mark comes from an earlier page: no difference group follows it here.
  MarkPlace previous{std::string(TrimmedView(mark)), nullptr, 0};
  for (int row = 1; row <= kRowsPerPage; ++row) {
    std::string current(TrimmedView(page.Row(row).Litt));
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

bool TPageHandler::LoadFromFile(const std::string& name) {
  if (IsXmlName(name)) {
    messages_.Show(kXmlNotReadyMessage);
    FileName.clear();
    return false;
  }
  return ktx::LoadText(*this, name);
}

bool TPageHandler::SaveToFile(const std::string& name) {
  const std::string target = name.empty() ? FileName : name;
  if (IsXmlName(target)) {
    messages_.Show(kXmlNotReadyMessage);
    return false;
  }
  return ktx::SaveText(*this, target);
}

}  // namespace koltra
