// The rules of the three steps of inserting pages from another file.
#include "InsertChoices.h"

#include <algorithm>

#include "core/Concat.h"
#include "core/Encoding.h"
#include "core/TextPadding.h"

namespace koltra {
namespace {

constexpr std::string_view kEmptyNumberMessage = "Nytt Förteckningsnummer är ej angivet!";
constexpr std::string_view kAmongNewTail = " finns redan bland de nya förteckningarna!";
constexpr std::string_view kAmongOldTail = " finns redan bland de gamla förteckningarna!";

// Numbers are Windows-1252 bytes and messages are UTF-8, so the number is converted before the
// tail is joined on.
std::string AlreadyThereMessage(std::string_view number, std::string_view tail) {
  return "Numret : " + Cp1252ToUtf8(number) + std::string(tail);
}

// Blank numbers and repeats (blanks deleted, case ignored) never reach a document:
// only the first page of a number comes in, as when the file is loaded.
std::vector<std::string> PagesThatCanComeIn(const std::vector<std::string>& numbers) {
  // Keeps the first spelling of each key: of "ab 1" then "AB1" only "ab 1" is kept, because both
  // normalise to "AB1".
  std::vector<std::string> kept;
  std::vector<std::string> keys;
  for (const std::string& number : numbers) {
    std::string key = NormalisedFortNo(number);
    if (key.empty() || std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
    keys.push_back(std::move(key));
    kept.push_back(number);
  }
  return kept;
}

bool Contains(const std::vector<std::string>& list, std::string_view text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

void Remove(std::vector<std::string>& list, std::string_view text) {
  auto at = std::find(list.begin(), list.end(), text);
  if (at != list.end()) list.erase(at);
}

}  // namespace

// `incoming_` is sorted bytewise after filtering; `existingKeys_` is sorted so that IsExisting can
// use a binary search.
InsertChoices::InsertChoices(std::vector<std::string> existing,
                             const std::vector<std::string>& incoming, UserMessages& messages)
    : existing_(std::move(existing)), incoming_(PagesThatCanComeIn(incoming)), messages_(messages) {
  std::sort(incoming_.begin(), incoming_.end());
  for (const std::string& number : existing_) existingKeys_.push_back(NormalisedFortNo(number));
  std::sort(existingKeys_.begin(), existingKeys_.end());
}

// Numbers are matched exactly; a number that is not incoming is skipped, so it never lands among
// the excluded ones.
void InsertChoices::Exclude(const std::vector<std::string>& numbers) {
  for (const std::string& number : numbers) {
    if (!Contains(incoming_, number)) continue;
    Remove(incoming_, number);
    excluded_.push_back(number);
  }
  std::sort(excluded_.begin(), excluded_.end());
}

void InsertChoices::RestoreExcluded(const std::vector<std::string>& numbers) {
  for (const std::string& number : numbers) {
    if (!Contains(excluded_, number)) continue;
    Remove(excluded_, number);
    incoming_.push_back(number);
  }
  std::sort(incoming_.begin(), incoming_.end());
}

// Resets step 3: both converters are rebuilt from the current incoming list, and earlier renames
// and accepted overwrites are lost.
void InsertChoices::MakeCorrections() {
  corrections_.Clear();
  // Valid numbers keep theirs: a repaired number has to find another.
  std::vector<std::string> taken;
  // Every valid number is recorded as taken before any repair, so a repair cannot claim the number
  // of a valid page listed after it.
  for (const std::string& number : incoming_) {
    corrections_.AddOld(number);
    if (IsValidFortNo(number)) taken.push_back(NormalisedFortNo(number));
  }
  // Example: incoming "_1A" and "1A". "_1A" is taken, "1A" repairs to "_1A", and FreeVariant turns
  // that into "_1A-2". Existing numbers are not in `taken`; such collisions surface in step 3 as
  // duplicates.
  for (const std::string& number : incoming_) {
    if (IsValidFortNo(number)) continue;
    std::string repaired = FreeVariant(MakeValidFortNo(number), taken);
    // Each repaired number joins `taken`, so two repairs never end on the same number.
    taken.push_back(NormalisedFortNo(repaired));
    corrections_.SetNew(number, repaired);
  }
  names_ = corrections_;
  overwrites_.clear();
}

bool InsertChoices::NeedsCorrection() const {
  return std::any_of(incoming_.begin(), incoming_.end(),
                     [](const std::string& number) { return !IsValidFortNo(number); });
}

// Normalises each candidate, so a blank or a case difference still counts as taken. The loop ends
// at the first free suffix.
std::string InsertChoices::FreeVariant(const std::string& number,
                                       const std::vector<std::string>& taken) {
  auto isTaken = [&](const std::string& candidate) {
    return Contains(taken, NormalisedFortNo(candidate));
  };
  if (!isTaken(number)) return number;
  for (std::size_t n = 2;; ++n) {
    const std::string suffix = Concat({"-", std::to_string(n)});
    // The number is cut so that number plus suffix stays within 15 characters: "ABCDEFGHIJKLMNO"
    // becomes "ABCDEFGHIJKLM-2".
    std::string candidate = number.substr(0, kFortNoLength - suffix.size()) + suffix;
    if (!isTaken(candidate)) return candidate;
  }
}

std::vector<std::string> InsertChoices::NewNumbers() const {
  std::vector<std::string> numbers;
  for (int i = 1; i <= names_.Count(); ++i) numbers.push_back(names_.PairAt(i).NewName);
  return numbers;
}

// Collision with an existing number uses normalised keys, but an accepted overwrite must match the
// new number exactly.
std::vector<std::string> InsertChoices::Duplicates() const {
  std::vector<std::string> duplicates;
  for (int i = 1; i <= names_.Count(); ++i) {
    const std::string& number = names_.PairAt(i).NewName;
    if (IsExisting(number) && !Contains(overwrites_, number)) duplicates.push_back(number);
  }
  return duplicates;
}

std::string InsertChoices::ExistingMatch(std::string_view number) const {
  for (const std::string& existing : existing_) {
    if (SameFortNo(existing, number)) return existing;
  }
  return {};
}

bool InsertChoices::IsExisting(std::string_view number) const {
  return std::binary_search(existingKeys_.begin(), existingKeys_.end(), NormalisedFortNo(number));
}

// The page's own entry is skipped by exact text, so a page may take a blank or case variant of its
// own number.
bool InsertChoices::IsIncomingNumber(std::string_view number, std::string_view self) const {
  for (int i = 1; i <= names_.Count(); ++i) {
    const std::string& other = names_.PairAt(i).NewName;
    if (other == self) continue;
    if (SameFortNo(other, number)) return true;
  }
  return false;
}

bool InsertChoices::Rename(std::string_view current, std::string_view typed) {
  // Cut to 15 characters before any check, so a 20-character entry is judged and stored as its
  // first 15.
  const std::string number(typed.substr(0, std::min<std::size_t>(typed.size(), kFortNoLength)));
  // A blank number is no number: the page could never be added.
  if (TrimView(number).empty()) {
    messages_.Show(kEmptyNumberMessage);
    return false;
  }
  if (names_.IndexOfNew(current) == -1) return false;
  if (IsIncomingNumber(number, current)) {
    messages_.Show(AlreadyThereMessage(number, kAmongNewTail));
    return false;
  }
  // A rename may not create a new collision; overwriting is reached only through AcceptOverwrite.
  if (IsExisting(number)) {
    messages_.Show(AlreadyThereMessage(number, kAmongOldTail));
    return false;
  }
  // Copied because `current` may view the very name that RenameNew replaces.
  const std::string was(current);
  if (!names_.RenameNew(was, number)) return false;
  // An overwrite accepted under the old number no longer applies to the renamed page.
  DropOverwrite(was);
  return true;
}

// Existing numbers are not checked here, so the restored number may again be listed among the
// duplicates.
bool InsertChoices::RestoreCorrected(std::string_view current) {
  const int index = names_.IndexOfNew(current);
  if (index == -1) return false;
  const std::string corrected = corrections_.NewNameOf(names_.PairAt(index).OldName);
  // Nothing to change; this counts as success.
  if (corrected == current) return true;
  if (IsIncomingNumber(corrected, current)) {
    messages_.Show(AlreadyThereMessage(corrected, kAmongNewTail));
    return false;
  }
  const std::string was(current);
  if (!names_.RenameNew(was, corrected)) return false;
  DropOverwrite(was);
  return true;
}

bool InsertChoices::AcceptOverwrite(std::string_view number) {
  // Being listed in Duplicates implies the number is not yet accepted, so no number is entered
  // twice.
  if (!Contains(Duplicates(), number)) return false;
  overwrites_.emplace_back(number);
  return true;
}

// The number returns to Duplicates, since it still matches an existing one.
bool InsertChoices::UndoOverwrite(std::string_view number) {
  if (!Contains(overwrites_, number)) return false;
  Remove(overwrites_, number);
  return true;
}

// Does nothing when the number was never accepted.
void InsertChoices::DropOverwrite(std::string_view number) {
  Remove(overwrites_, number);
}

}  // namespace koltra
