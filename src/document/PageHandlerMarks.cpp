// The page handler's rules for marks: the mark above a row, the next one (letters
// a..ö after the digits, difference groups taking one mark per group or piece), and the
// renumbering of a page's marks after the first one changed.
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
#include "core/NumberReading.h"
#include "core/ScheduleRecords.h"
#include "core/SteelCatalogue.h"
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

// The suffix letters of marks: no "w", then å, ä, ö (Windows-1252).
constexpr std::string_view kMarkLetters = "abcdefghijklmnopqrstuvxyz\xE5\xE4\xF6";
constexpr int kMarkLetterCount = 28;
// Two letters are the most a suffix holds: "öö".
constexpr int kLargestSuffix = kMarkLetterCount * kMarkLetterCount + kMarkLetterCount;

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

}  // namespace

std::string PageHandler::PreviousMark(const SchedulePage& page, int rowIndex) const {
  return FindPreviousMark(page, rowIndex, pages_, std::min(current_, count_ + 1) - 1).mark;
}

std::string PageHandler::NextMark(const SchedulePage& page, int rowIndex, bool increment) const {
  return MarkAfter(FindPreviousMark(page, rowIndex, pages_, std::min(current_, count_ + 1) - 1),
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

}  // namespace koltra
