// Schedule numbers: the rule a new number must follow, the repair of a number that
// breaks it, the comparison that makes two numbers the same page, the converter that
// carries old and new numbers of incoming pages, and the numbers held by a file.
// Numbers are Windows-1252 bytes, as in the page head.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"

namespace koltra {

inline constexpr int kFortNoLength = 15;

// The note of the new-number dialog "Förteckningsnummer" (UTF-8).
inline constexpr std::string_view kFortNoRuleNote =
    "\"Numret\" måste börja med bokstav eller understrykningsstreck och följas av sådana "
    "tecken eller siffror, punkt eller bindestreck, max 15 tkn";

// 1 to 15 characters; the first a letter (A-Z, a-z, ÄÅÖäåö) or "_", the others such
// a letter, "_", a digit, "-" or ".".
bool IsValidFortNo(std::string_view text);
// Repairs a number step by step: too long loses its last character, a refused first
// character gets "_" in front, any other refused character becomes "-". "OGILTIG"
// when a hundred rounds do not make it valid.
std::string MakeValidFortNo(std::string_view text);
// A number as the document's key: blanks deleted, upper-cased.
std::string NormalisedFortNo(std::string_view text);
bool SameFortNo(std::string_view a, std::string_view b);
// What the new-number dialog accepts: a valid number that is not in use, neither as
// typed nor as the mesh-page form "KP>>" + number.
bool IsFreeNewFortNo(std::string_view text, const std::vector<std::string>& usedNumbers);

// The schedule numbers of a file's pages, read without adding the pages anywhere.
// A KTX file passes its version check and lists the number of every whole block, in
// file order, blank and repeated numbers included; an XML file lists the labels of
// its schedule and mesh pages. Failures are reported through `messages` and give
// false.
bool ListPageNames(const std::string& fileName, std::vector<std::string>& list,
                   UserMessages& messages);

// Old and new numbers of pages coming from another document. Names are compared
// without regard to letter case; indexes are 1-based.
class NameConverter {
 public:
  static constexpr int kMaxPairs = kMaxPages;

  struct Pair {
    std::string OldName;
    std::string NewName;
  };

  int Count() const { return static_cast<int>(pairs_.size()); }
  void Clear() { pairs_.clear(); }
  // The last pair with that name; -1 when none.
  int IndexOfOld(std::string_view name) const;
  int IndexOfNew(std::string_view name) const;
  // A new pair that keeps its name, unless the name is already an old or a new name
  // or the converter is full.
  bool AddOld(std::string_view name);
  // Empty when the old name is not known.
  std::string NewNameOf(std::string_view oldName) const;
  // Refused when the old name is unknown or another pair already uses the new name.
  bool SetNew(std::string_view oldName, std::string_view newName);
  // Gives the pair now called `currentNew` the name `replacement`, on the same terms.
  bool RenameNew(std::string_view currentNew, std::string_view replacement);
  // Empty outside 1..Count.
  std::string OldNameAt(int index) const;
  const Pair& PairAt(int index) const { return pairs_[static_cast<std::size_t>(index - 1)]; }

 private:
  // Whether a pair other than `self` is called `name`.
  bool NewNameTaken(std::string_view name, int self) const;

  std::vector<Pair> pairs_;
};

}  // namespace koltra
