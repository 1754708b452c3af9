// The page handler's pages: kept in order of their schedule number, looked up, added,
// stored and deleted, and the dispatch of loading and saving to the file formats. The
// marks are in PageHandlerMarks.cpp, the computation of rows in RowComputation.cpp.
#include "document/PageHandler.h"
#include "document/PageRowText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "core/Encoding.h"
#include "core/ScheduleRecords.h"
#include "core/SteelCatalogue.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "document/InsertPages.h"
#include "document/KtxFile.h"
#include "document/RowClassifier.h"
#include "document/XmlFile.h"
#include "shapes/OwnTypeList.h"
#include "shapes/Rings.h"
#include "shapes/ShapeCatalogue.h"

namespace koltra {
namespace {

using namespace page_rows;

// The last slot of pages_, which has kMaxPages + 1 slots; every page index outside 0..kLastSlot is
// sent here.
constexpr int kLastSlot = kMaxPages;
constexpr int kJoinedFieldCount = kFieldR;  // fields 1..24 describe the bar itself

// These two are passed to Show as they stand, without the Windows-1252 conversion that
// NumberExistsMessage goes through.
constexpr std::string_view kBlankNumberMessage = "Förteckningsnumret får ej vara blankt!";
constexpr std::string_view kNoRoomMessage = "Fler sidor tillåts ej!";

// Compares the raw bytes of FortNo, not the normalised number. char_traits compares bytes as
// unsigned, so "Å1" (0xC5) sorts after "Z1", and "a1" sorts after "B1".
bool ByNumber(const SchedulePage& a, const SchedulePage& b) {
  return a.FortNo.view() < b.FortNo.view();
}

// Equal as document keys: blanks are skipped and letters compared upper-cased.
// Walks both texts in place so that scanning a thousand pages allocates nothing.
bool SameNormalisedNumber(std::string_view a, std::string_view b) {
  // Example: "a 12" against "A12 " skips the blank after "a", matches A/a, 1 and 2, and then stops
  // when both texts hold only blanks, so they count as equal; "12" against "123" does not.
  std::size_t i = 0;
  std::size_t j = 0;
  for (;;) {
    while (i < a.size() && a[i] == ' ') ++i;
    while (j < b.size() && b[j] == ' ') ++j;
    // Once either text is used up, the two are equal only if the other is used up too, because any
    // trailing blanks were skipped just above.
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (UpperSwedishByte(a[i]) != UpperSwedishByte(b[j])) return false;
    ++i;
    ++j;
  }
}

// Blanks inside the text count here, so "A 1" differs from "A1", unlike SameNormalisedNumber.
bool SameUpperCased(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperSwedishByte(a[i]) != UpperSwedishByte(b[i])) return false;
  }
  return true;
}

// A number that is only whitespace is blank, the same as an empty one.
bool IsBlankNumber(std::string_view fortNo) {
  return TrimView(fortNo).empty();
}

// The number is cut so that the text before " existerar" stays within 34
// characters and the whole message within 65; built in Windows-1252, where one
// character is one byte, and converted for the user at the end.
std::string NumberExistsMessage(std::string_view fortNo) {
  // The prefix is 19 bytes, so cutting at 34 keeps at most 15 characters of the number; a
  // 20-character number loses its last 5.
  std::string message = "F\xF6rteckningsnumret ";
  message += fortNo;
  message.resize(std::min<std::size_t>(message.size(), 34));
  message += " existerar redan p\xE5 annan sida!";
  message.resize(std::min<std::size_t>(message.size(), 65));
  return Cp1252ToUtf8(message);
}

bool IsXmlName(const std::string& name) {
  // The extension is upper-cased before the comparison, so ".xml" and ".Xml" both mean XML. Any
  // other extension, or none, goes to the text format.
  return UpperSwedish(std::filesystem::path(name).extension().string()) == ".XML";
}

}  // namespace

// Unlike SameNormalisedNumber, this builds a new string, for use as a set key in AppendPage. For
// example, " a 1" becomes "A1".
std::string NormalisedPageNumber(std::string_view fortNo) {
  std::string number;
  number.reserve(fortNo.size());
  for (char c : fortNo) {
    if (c != ' ') number += UpperSwedishByte(c);
  }
  return number;
}

// Slot 0 is scratch and slots 1..kMaxPages hold pages. computation_ is declared last, so it is
// constructed after the other members it may reach through *this.
PageHandler::PageHandler(UserMessages& messages)
    : pages_(static_cast<std::size_t>(kMaxPages) + 1), messages_(messages), computation_(*this) {}

void PageHandler::SetCurrentIndex(int index) {
  // Zero is allowed and means no page is on screen; with 3 pages, an index of 7 becomes 3.
  current_ = std::clamp(index, 0, count_);
}

SchedulePage& PageHandler::EditPage(int index) {
  // An out-of-range index edits the last slot, which ClearPages resets.
  if (index < 0 || index > kLastSlot) index = kLastSlot;
  return pages_[static_cast<std::size_t>(index)];
}

void PageHandler::CopyPagesFrom(const PageHandler& other) {
  // This copies every slot, the scratch slot and the last slot included, not just pages 1..count_.
  pages_ = other.pages_;
  count_ = other.count_;
  current_ = other.current_;
}

void PageHandler::ClearPages() {
  // The slots a page was in, the scratch slot, and the last slot, which an index
  // outside the document reads.
  const int written = std::min(count_ + 1, kLastSlot);
  for (int i = 0; i <= written; ++i) pages_[static_cast<std::size_t>(i)] = SchedulePage();
  pages_[static_cast<std::size_t>(kLastSlot)] = SchedulePage();
  count_ = 0;
  current_ = 0;
}

void PageHandler::GetPage(int index, bool makeCurrent, SchedulePage& page) {
  if (index < 0 || index > kLastSlot) index = kLastSlot;
  page = pages_[static_cast<std::size_t>(index)];
  if (makeCurrent) current_ = index;
}

const SchedulePage& PageHandler::PageAt(int index) const {
  if (index < 0 || index > kLastSlot) index = kLastSlot;
  return pages_[static_cast<std::size_t>(index)];
}

bool PageHandler::FindPage(std::string_view fortNo, int& index, bool anyMatch) const {
  // Pages are sorted ascending, so once a stored number exceeds fortNo every later one does too.
  // lastGreater therefore ends as count_ whenever any page is greater: with pages "1", "3", "5",
  // fortNo "4" gives index 3.
  int lastGreater = 0;
  for (int i = 1; i <= count_; ++i) {
    std::string_view stored = pages_[static_cast<std::size_t>(i)].FortNo.view();
    // Without anyMatch, a match at the incoming index is skipped, so a page can test whether its
    // number is used on some other page.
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
  // The checks run in this order, so a duplicate number is replaced even when the document is
  // full, and a blank number is refused before either check.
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
    // The replacing page may differ from the old one in raw bytes ("a1" replacing "A1"), so it is
    // moved to its place.
    pages_[static_cast<std::size_t>(existing)] = page;
    current_ = PlaceSorted(existing);
    return AddResult::Replaced;
  }
  if (count_ >= kMaxPages) {
    show(kNoRoomMessage);
    return AddResult::NoRoom;
  }
  // The new page starts in the first free slot, and PlaceSorted moves it up among the smaller
  // numbers.
  ++count_;
  pages_[static_cast<std::size_t>(count_)] = page;
  current_ = PlaceSorted(count_);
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
  // Duplicates are found only through `numbers`, not the pages, so the caller must first fill the
  // set with the document's numbers.
  std::string number = NormalisedPageNumber(page.FortNo);
  if (numbers.count(number) != 0) {
    show(NumberExistsMessage(page.FortNo));
    return AddResult::NumberExists;
  }
  if (count_ >= kMaxPages) {
    show(kNoRoomMessage);
    return AddResult::NoRoom;
  }
  numbers.insert(std::move(number));
  ++count_;
  pages_[static_cast<std::size_t>(count_)] = page;
  // current_ follows the last appended page; SortAppendedPages then tracks it through the sort.
  current_ = count_;
  return AddResult::Added;
}

void PageHandler::StoreCurrentPage(const SchedulePage& page) {
  // No number check is made here, so a changed FortNo that duplicates another page is stored as it
  // is.
  if (current_ < 1 || current_ > count_) {
    pages_[0] = page;  // nothing on screen: the scratch slot takes it
    return;
  }
  pages_[static_cast<std::size_t>(current_)] = page;
  current_ = PlaceSorted(current_);
}

bool PageHandler::DeletePage(std::string_view fortNo) {
  int index = 0;
  if (!FindPage(fortNo, index, true)) return false;
  // The rotate shifts the pages after the deleted one down by one slot and leaves the deleted page
  // in slot count_, which is then cleared. Example: with pages 1..5 and current 4, deleting page 2
  // makes current 3; deleting the only page makes it 0.
  auto slot = pages_.begin() + index;
  std::rotate(slot, slot + 1, pages_.begin() + count_ + 1);
  pages_[static_cast<std::size_t>(count_)] = SchedulePage{};
  --count_;
  if (index < current_) --current_;
  current_ = std::min(current_, count_);
  return true;
}

bool PageHandler::FindPageByFortNo(std::string_view fortNo, SchedulePage& page) const {
  // Only outer whitespace is trimmed, so this can miss a page that FindPage would find by its
  // normalised number.
  std::string_view wanted = TrimView(fortNo);
  for (int i = 1; i <= count_; ++i) {
    const SchedulePage& candidate = pages_[static_cast<std::size_t>(i)];
    if (SameUpperCased(TrimView(candidate.FortNo), wanted)) {
      page = candidate;
      return true;
    }
  }
  return false;
}

void PageHandler::FortNoList(std::vector<std::string>& list) const {
  list.clear();
  for (int i = 1; i <= count_; ++i)
    list.push_back(pages_[static_cast<std::size_t>(i)].FortNo.str());
}

bool PageHandler::FindRow(std::string_view litt, std::string_view type, ScheduleRow& row) const {
  std::string_view wantedLitt = TrimView(litt);
  std::string_view wantedType = TrimView(type);
  for (int i = 1; i <= count_; ++i) {
    const SchedulePage& page = pages_[static_cast<std::size_t>(i)];
    const ScheduleRow* match = nullptr;
    // There is no break, so the last matching row on a page wins, and the first page with any
    // match ends the search. An empty type matches any type.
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
  // The two concrete values are saved across the free ClearPage and put back afterwards.
  std::int32_t coverFactor = page.ConcreteCoverFactor10;
  std::int32_t fctk = page.ConcreteFctk10;
  koltra::ClearPage(page);
  page.ConcreteCoverFactor10 = coverFactor;
  page.ConcreteFctk10 = fctk;
}

void PageHandler::SortPages() {
  SortPagesFollowing(0);
}

void PageHandler::SortAppendedPages() {
  current_ = SortPagesFollowing(current_);
}

int PageHandler::SortPagesFollowing(int slot) {
  auto first = pages_.begin() + 1;
  auto last = pages_.begin() + count_ + 1;
  // An already sorted document returns at once, and the followed slot is unchanged.
  if (std::is_sorted(first, last, ByNumber)) return slot;
  // The slots are sorted, not the records: a page is some 6 KB, so each one moves
  // once, to its place. Stable, so equal numbers keep their order.
  std::vector<int> order(static_cast<std::size_t>(count_) + 1);
  for (int i = 0; i <= count_; ++i) order[static_cast<std::size_t>(i)] = i;
  std::stable_sort(order.begin() + 1, order.end(), [&](int a, int b) {
    return ByNumber(pages_[static_cast<std::size_t>(a)], pages_[static_cast<std::size_t>(b)]);
  });
  int followed = slot;
  for (int i = 1; i <= count_; ++i) {
    // This finds the new place of the old slot. Slot 0, or a slot past count_, is not among
    // 1..count_, so it comes back unchanged.
    if (order[static_cast<std::size_t>(i)] == slot) followed = i;
  }
  MoveIntoOrder(order);
  return followed;
}

void PageHandler::MoveIntoOrder(std::vector<int>& order) {
  // Each cycle of the permutation is followed once: the first page of the cycle waits
  // aside while every other page of it moves straight to its slot.
  SchedulePage waiting;
  // Example: order {0,3,1,2}. Page 1 waits aside, old page 3 goes to slot 1, old page 2 goes to
  // slot 3, and the waiting page goes to slot 2.
  for (std::size_t start = 1; start < order.size(); ++start) {
    if (order[start] == static_cast<int>(start)) continue;
    waiting = std::move(pages_[start]);
    std::size_t to = start;
    for (;;) {
      const auto from = static_cast<std::size_t>(order[to]);
      // Marking each slot done stops later starts from following the same cycle again.
      order[to] = static_cast<int>(to);
      if (from == start) {
        pages_[to] = std::move(waiting);
        break;
      }
      pages_[to] = std::move(pages_[from]);
      to = from;
    }
  }
}

// This assumes only the page at `slot` is out of order. Example: with "1", "3", "5", "7", changing
// slot 4 to "2" rotates it to slot 2 and returns 2; changing slot 1 to "6" instead gives "3", "5",
// "6", "7" and returns 3.
int PageHandler::PlaceSorted(int slot) {
  auto first = pages_.begin() + 1;
  auto last = pages_.begin() + count_ + 1;
  auto at = pages_.begin() + slot;
  if (at != first && ByNumber(*at, *(at - 1))) {
    // Moves up past every greater number, but stays behind equal ones.
    auto to = std::upper_bound(first, at, *at, ByNumber);
    std::rotate(to, at, at + 1);
    return static_cast<int>(to - pages_.begin());
  }
  if (at + 1 != last && ByNumber(*(at + 1), *at)) {
    // Moves down past every smaller number, but stays before equal ones.
    auto to = std::lower_bound(at + 1, last, *at, ByNumber);
    std::rotate(at, at + 1, to);
    return static_cast<int>(to - 1 - pages_.begin());
  }
  return slot;
}

bool PageHandler::RowsEqual(const ScheduleRow& a, const ScheduleRow& b) {
  if (a.Calculated != b.Calculated) return false;
  for (int no = 1; no <= kJoinedFieldCount; ++no) {
    // Fields are compared as text through RowFieldText, so two rows whose fields format alike
    // count as equal.
    if (RowFieldText(a, no) != RowFieldText(b, no)) return false;
  }
  return true;
}

std::string PageHandler::JoinedRowText(const ScheduleRow& row) {
  JoinBuffer buffer;
  // The joined text is copied into a string while the buffer is still in scope.
  return std::string(JoinFields(row, buffer));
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
  // With an empty name, the extension of FileName decides the format.
  const std::string target = name.empty() ? FileName : name;
  if (IsXmlName(target)) return xml::SaveXml(*this, meshPages, ownTypes, target);
  return ktx::SaveText(*this, target);
}

bool PageHandler::InsertPagesFromFile(const std::string& name, OwnTypeList* ownTypes,
                                      MeshPageHandler* meshPages, InsertPagesDialogs& dialogs) {
  return koltra::InsertPagesFromFile(*this, name, ownTypes, meshPages, dialogs);
}

void PageHandler::RecalcEveryPage(bool showMessages, std::vector<PageMessages>* messages) {
  RecalcPages(showMessages, messages, true);
}

void PageHandler::RecalcPages(bool showMessages, std::vector<PageMessages>* messages,
                              bool asTyped) {
  // There is one fresh entry per page: page i writes to entry i - 1.
  if (messages != nullptr) messages->assign(static_cast<std::size_t>(count_), PageMessages{});
  for (int i = 1; i <= count_; ++i) {
    PageMessages* rowMessages =
        messages != nullptr ? &(*messages)[static_cast<std::size_t>(i - 1)] : nullptr;
    SchedulePage& page = pages_[static_cast<std::size_t>(i)];
    if (asTyped) {
      computation_.RecalcPageAsTyped(page, showMessages, rowMessages);
    } else {
      computation_.RecalcPage(page, showMessages, true, rowMessages);
    }
  }
}

void PageHandler::RecalcAllPages(bool showMessages, std::vector<PageMessages>* messages) {
  // A whole document at once neither asks about minimum dimensions nor warns
  // about lorry widths; the options come back as they were.
  struct Restore {
    PageHandler& handler;
    bool minimum;
    bool lorry;
    // The destructor restores both options even when RecalcPages throws.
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

}  // namespace koltra
