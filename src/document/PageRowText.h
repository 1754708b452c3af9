// What the parts of the page handler share about the text of a row: letters upper-
// and lower-cased as Windows-1252 bytes, the bar's fields joined without allocating, the
// words that mark a difference row. Inside the document room only.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "core/FortPageGlobals.h"
#include "core/ScheduleRecords.h"

namespace koltra::page_rows {

// Upper-cases one Windows-1252 byte the way UpperSwedish does.
inline char UpperByte(char c) {
  auto byte = static_cast<unsigned char>(c);
  if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 'a' + 'A');
  if (byte == 0xE4 || byte == 0xE5 || byte == 0xF6) return static_cast<char>(byte - 0x20);
  return c;
}

inline char LowerByte(char c) {
  auto byte = static_cast<unsigned char>(c);
  if (byte >= 'A' && byte <= 'Z') return static_cast<char>(byte - 'A' + 'a');
  if (byte == 0xC4 || byte == 0xC5 || byte == 0xD6) return static_cast<char>(byte + 0x20);
  return c;
}

inline bool IsEmptyRowText(const ScheduleRow& row) {
  for (int no = 1; no <= kRowFieldCount; ++no) {
    if (!TrimView(RowFieldText(row, no)).empty()) return false;
  }
  return true;
}

// Fields 1..24 of a row joined in `buffer`, without allocating: their
// capacities add up to 117 characters.
using JoinBuffer = std::array<char, 128>;

inline std::string_view JoinFields(const ScheduleRow& row, JoinBuffer& buffer) {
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
inline bool ContainsWord(std::string_view text, std::string_view word) {
  if (word.size() > text.size()) return false;
  for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
    std::size_t k = 0;
    while (k < word.size() && UpperByte(text[at + k]) == word[k]) ++k;
    if (k == word.size()) return true;
  }
  return false;
}

inline bool RowTextHas(const ScheduleRow& row, std::string_view word) {
  JoinBuffer buffer;
  return ContainsWord(JoinFields(row, buffer), word);
}

inline bool IsDifferenceRow(const ScheduleRow& row) {
  return RowTextHas(row, "DIFF");
}

// How many marks a difference group takes: its group count for "/GR", its pieces
}  // namespace koltra::page_rows
