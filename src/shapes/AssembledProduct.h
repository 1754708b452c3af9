// The heading of an assembled product ("Samlad Produkt"): four bracketed fields
// "[mark] [type] [<count>st] [<weight>kg/st] " kept as free text in the heading row.
//
// Placement: the text is written into a..R (fields 10..24, 61 characters), the fields the
// editor's free text uses, so that the count lies in a..g where the weight summaries read
// it; Typ..Ä (fields 1..9) are left alone. It is read back from Typ..R (fields 1..24)
// joined, so a heading spread from Typ on reads the same.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ScheduleRecords.h"

namespace koltra {

// The longest mark the window takes ("Littera").
inline constexpr std::size_t kHeadingMarkMaxLength = 5;

// ".SV", ".ILF SATS", ".SS" and "NAJ", the types the window offers.
const std::vector<std::string>& AssembledProductTypes();
// The window's help text on headings over several pages (UTF-8).
std::string_view AssembledProductHelpText();

// One heading. Mark and Type are Windows-1252 row texts.
struct AssembledHeading {
  std::string Mark;  // starts with "@" on a continuation page
  std::string Type;
  int Count = 0;
  double WeightPerPiece = 0.0;  // kg

  bool IsContinuation() const { return !Mark.empty() && Mark.front() == '@'; }
  // "[A1] [.SV] [5st] [12.3kg/st] "; on a continuation page "[@A1] [**] [**st] [**kg/st] ".
  std::string Text() const;
  // Stores Text() into fields 10..24 of the row.
  void Put(ScheduleRow& row) const;
  // Reads the heading a row holds: the mark must be present and the last two fields
  // must end in "st" and "kg/st". Numbers are read from their digits, "," and "." only,
  // so "**" reads as 0.
  static bool Read(const ScheduleRow& row, AssembledHeading& heading);
};

// The mark after "@" when the row holds a continuation heading, else empty.
std::string HeadingMark(const ScheduleRow& row);
// True when the row holds a heading (main or continuation) for `mark`; marks compare
// trimmed and upper-cased, a leading "@" on either side ignored.
bool IsHeadingOf(const ScheduleRow& row, std::string_view mark);
// Builds the heading for a total weight of `count` pieces (weight per piece
// totalWeight / count, 0 when count <= 0), puts it into the row and sets the row's
// Weight to the weight per piece.
AssembledHeading SetWeight(ScheduleRow& row, std::string_view mark, std::string_view type,
                           double totalWeight, int count);

}  // namespace koltra
