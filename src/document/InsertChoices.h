// What the user decides while inserting pages from another file, and the rules of
// each step: which incoming pages to leave out (step 1), the repaired numbers of
// invalid ones (step 2), and how numbers that collide with the document's are
// resolved, by a new number or by overwriting (step 3). The dialogs show these lists
// and call these operations; the insertion copies what the choices end with.
// Numbers are Windows-1252 bytes; messages are UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/UserMessages.h"
#include "document/FortNumbers.h"

namespace koltra {

class InsertChoices {
 public:
  // `existing`: the document's numbers; `incoming`: the numbers of the file's pages.
  InsertChoices(std::vector<std::string> existing, const std::vector<std::string>& incoming,
                UserMessages& messages = NoMessages());

  // "Befintliga förteckningsnummer".
  const std::vector<std::string>& Existing() const { return existing_; }

  // --- step 1 "Infoga sidor, steg 1" ---
  // " Nya förteckningsnummer ": the incoming numbers still to insert, sorted.
  const std::vector<std::string>& Incoming() const { return incoming_; }
  // " Uteslutna förteckningssidor ", sorted.
  const std::vector<std::string>& Excluded() const { return excluded_; }
  // "Uteslut": moves these incoming numbers to the excluded ones.
  void Exclude(const std::vector<std::string>& numbers);
  // "Återställ": moves these excluded numbers back.
  void RestoreExcluded(const std::vector<std::string>& numbers);
  // "Nästa >>" is enabled while an incoming number remains.
  bool CanLeaveStep1() const { return !incoming_.empty(); }

  // --- step 2 "Infoga sidor, steg 2" ---
  // Pairs every remaining incoming number with its valid form and starts step 3 from
  // them (Names, Duplicates ... are empty before). A repaired number never takes the
  // number of another incoming page.
  void MakeCorrections();
  // The step-2 dialog is shown only when some number had to be repaired.
  bool NeedsCorrection() const;
  // The step-2 pairs: number as read, repaired number.
  const NameConverter& Corrections() const { return corrections_; }

  // --- step 3 "Infoga nya sidor" ---
  // The pairs as they stand: number as read, number the page will get.
  const NameConverter& Names() const { return names_; }
  // " Nya förteckningsnummer ": the numbers the pages will get, in pair order.
  std::vector<std::string> NewNumbers() const;
  // " Dubletter ": new numbers equal to an existing one (blanks deleted, case
  // ignored) and not accepted for overwriting.
  std::vector<std::string> Duplicates() const;
  // " Överskrivningar ": new numbers accepted for overwriting an existing page.
  const std::vector<std::string>& Overwrites() const { return overwrites_; }
  // The existing number a new number collides with; empty when none.
  std::string ExistingMatch(std::string_view number) const;
  // "Ändra": gives the page now numbered `current` the typed number. Refused, with
  // the dialog's message, when the text is blank or the number is already among the
  // incoming or the existing ones.
  bool Rename(std::string_view current, std::string_view typed);
  // "Återställ": gives the page its number from step 2 back; refused when another
  // incoming page now holds that number.
  bool RestoreCorrected(std::string_view current);
  // "Skriv över": only a listed duplicate can be accepted.
  bool AcceptOverwrite(std::string_view number);
  // "Ångra".
  bool UndoOverwrite(std::string_view number);
  // "OK" is enabled when no duplicate is left.
  bool CanFinish() const { return Duplicates().empty(); }

 private:
  bool IsExisting(std::string_view number) const;
  // Whether an incoming page other than the one numbered `self` has this number.
  bool IsIncomingNumber(std::string_view number, std::string_view self) const;
  // `number`, or a variant of it with "-2", "-3" ... that no name in `taken` has.
  static std::string FreeVariant(const std::string& number, const std::vector<std::string>& taken);
  void DropOverwrite(std::string_view number);

  std::vector<std::string> existing_;
  std::vector<std::string> existingKeys_;  // the existing numbers normalised, sorted
  std::vector<std::string> incoming_;
  std::vector<std::string> excluded_;
  NameConverter corrections_;
  NameConverter names_;
  std::vector<std::string> overwrites_;
  UserMessages& messages_;
};

}  // namespace koltra
