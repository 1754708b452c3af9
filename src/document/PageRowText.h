// What the parts of the page handler share about the text of a row: letters lower-cased
// as Windows-1252 bytes (the core's UpperSwedishByte upper-cases them), the bar's fields
// joined without allocating, the words that mark a difference row. Inside the document
// room only.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"

namespace koltra::page_rows {

inline char LowerByte(char c) {
  auto byte = static_cast<unsigned char>(c);
  if (byte >= 'A' && byte <= 'Z') return static_cast<char>(byte - 'A' + 'a');
  if (byte == 0xC4 || byte == 0xC5 || byte == 0xD6) return static_cast<char>(byte + 0x20);
  return c;
}

inline bool IsEmptyRowText(const ScheduleRow& row) {
  for (std::string_view field : RowFieldViews(row)) {
    if (!TrimView(field).empty()) return false;
  }
  return true;
}

// The fields 1..24 that are joined into a row's text.
inline constexpr std::size_t kJoinedFields = 24;

// Whether fields 1..24, those joined into a row's text, are all blank.
inline bool BarFieldsBlank(const ScheduleRow& row) {
  const auto fields = RowFieldViews(row);
  for (std::size_t i = 0; i < kJoinedFields; ++i) {
    if (!TrimView(fields[i]).empty()) return false;
  }
  return true;
}

// Fields 1..24 of a row joined in `buffer`, without allocating: their
// capacities add up to 117 characters.
using JoinBuffer = std::array<char, 128>;

inline std::string_view JoinFields(const ScheduleRow& row, JoinBuffer& buffer) {
  std::size_t size = 0;
  const auto fields = RowFieldViews(row);
  for (std::size_t i = 0; i < kJoinedFields; ++i) {
    const std::string_view field = fields[i];
    std::size_t n = std::min(field.size(), buffer.size() - size);
    std::copy_n(field.data(), n, buffer.data() + size);
    size += n;
  }
  return {buffer.data(), size};
}

// Whether a byte may upper-case to `upper`: UpperSwedishByte only clears the bit 0x20,
// so a byte that differs from it in any other bit cannot. A cheap first test.
inline bool MayUpperTo(char c, char upper) {
  return static_cast<char>(c | 0x20) == static_cast<char>(upper | 0x20);
}

// Whether `text` holds `word` (upper-case) in any letter case.
inline bool ContainsWord(std::string_view text, std::string_view word) {
  if (word.size() > text.size()) return false;
  for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
    if (!MayUpperTo(text[at], word[0])) continue;
    std::size_t k = 0;
    while (k < word.size() && UpperSwedishByte(text[at + k]) == word[k]) ++k;
    if (k == word.size()) return true;
  }
  return false;
}

// Whether the row's joined text holds `word` (upper-case) in any letter case. The
// words asked for ("DIFF", "/GR", "/ST") are matched field by field without joining
// the fields (a word may run across two of them): as their first letter does not come
// again, a mismatch can only restart the word. Other words are looked for in the
// joined text.
inline bool RowTextHas(const ScheduleRow& row, std::string_view word) {
  if (word.empty()) return true;
  if (word.find(word[0], 1) != std::string_view::npos) {
    JoinBuffer buffer;
    return ContainsWord(JoinFields(row, buffer), word);
  }
  const auto fields = RowFieldViews(row);
  std::size_t matched = 0;
  for (std::size_t i = 0; i < kJoinedFields; ++i) {
    for (char c : fields[i]) {
      // Most bytes cannot begin the word: passed over with one test.
      if (matched == 0 && !MayUpperTo(c, word[0])) continue;
      const char upper = UpperSwedishByte(c);
      if (upper == word[matched]) {
        if (++matched == word.size()) return true;
      } else {
        matched = upper == word[0] ? 1 : 0;
      }
    }
  }
  return false;
}

// Whether fields 1..24 hold a "D" or "d" anywhere in their storage: they lie one after
// the other in the row, so two library scans of those bytes answer for most rows,
// which hold no difference word, what a scan field by field costs ten times over.
// Bytes left past a field's end by a shorter text can only make the answer "maybe".
inline bool MayHoldDifferenceWord(const ScheduleRow& row) {
  const char* first = reinterpret_cast<const char*>(&row.Type);
  const auto size = static_cast<std::size_t>(reinterpret_cast<const char*>(&row.Remarks) - first);
  return std::memchr(first, 'D', size) != nullptr || std::memchr(first, 'd', size) != nullptr;
}

inline bool IsDifferenceRow(const ScheduleRow& row) {
  return MayHoldDifferenceWord(row) && RowTextHas(row, "DIFF");
}

// How many marks a difference group takes: its group count for "/GR", its pieces
}  // namespace koltra::page_rows
