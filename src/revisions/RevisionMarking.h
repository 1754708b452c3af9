// Marking a revision: which rows of the new version of a document get a revision letter,
// which letter, and the page heads' "Rev" and "Rev dat" that go with it.
//
// Every changed, added or moved row of a changed page gets the page's next letter, and so
// does every row of an added page; removed rows are gone and get none. The head of each
// such page (a page whose head alone changed too) takes the same letter in "Rev" and the
// date in "Rev dat".
//
// The letters are A to Z followed by Å, Ä, Ö, the Swedish alphabet, one character as
// "Rev" is edited. A field counts by its first character, small letters as capitals;
// other texts (digits, "-") are no revision letter. The next letter follows the highest
// one found on the page, in its rows and its head: "A" when there is none; "Ö", the
// last, is followed by "Ö" again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "revisions/DocumentComparison.h"

namespace koltra {

class PageHandler;
struct SchedulePage;

// The place of the revision letter `text` begins with in the alphabet (1 for "A"), 0
// when it begins with none.
int RevisionLetterRank(std::string_view text);
// The letter after `highest` ("A" after no letter; "Ö" after "Ö").
std::string NextRevisionLetter(std::string_view highest);
// The highest revision letter of a page's rows and head; empty when there is none.
std::string HighestRevisionLetter(const SchedulePage& page);

// A field as it was and as the marking leaves it.
struct RevisionChange {
  std::string Old;
  std::string New;
};

struct RowRevision {
  int Row = 0;  // 1..20
  RevisionChange Letter;
};

// The marking of one page, found by its schedule number.
struct PageRevisionMarks {
  std::string FortNo;
  std::vector<RowRevision> Rows;
  RevisionChange Letter;  // the head's "Rev"
  RevisionChange Date;    // the head's "Rev dat"
};

struct RevisionMarks {
  std::vector<PageRevisionMarks> Pages;

  bool Empty() const { return Pages.empty(); }
  int RowCount() const;
};

// What marking the changes of `comparison` does to `newVersion`, the document it was
// made of; `date` goes into "Rev dat".
RevisionMarks PlanRevisionMarks(const DocumentComparison& comparison, const PageHandler& newVersion,
                                std::string_view date);

// Sets the marks on `page` (forward) or takes them back. Each field changes only while it
// still holds what the other direction left, so that what the user typed since stays.
// True when a field changed.
bool ApplyRevisionMarks(const PageRevisionMarks& marks, SchedulePage& page, bool forward);
// The same on every page of `document` the marks name; a page no longer there is passed
// over. The current page stays current. The number of pages changed.
int ApplyRevisionMarks(const RevisionMarks& marks, PageHandler& document, bool forward);

}  // namespace koltra
