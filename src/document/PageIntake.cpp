// Counting the pages of a file as they go into a document.
#include "PageIntake.h"

#include <string>

#include "document/PageHandler.h"

namespace koltra {

// Pages are numbered from 1 to PageCount. The set starts with the normalised schedule number of
// each page already in the document and is handed to every AppendPage call.
PageIntake::PageIntake(PageHandler& document) : document_(document) {
  for (int i = 1; i <= document.PageCount(); ++i) {
    numbers_.insert(NormalisedPageNumber(document.PageAt(i).FortNo));
  }
}

PageIntake::~PageIntake() {
  SortAdded();
}

void PageIntake::SortAdded() {
  if (sorted_) return;
  document_.SortAppendedPages();
  sorted_ = true;
}

bool PageIntake::Add(const SchedulePage& page) {
  // After a stop, every later call returns false without looking at the page, so a reader that
  // keeps calling costs nothing.
  if (full_ || tooMany_) return false;
  if (looked_ >= kMostPagesRead) {
    tooMany_ = true;
    return false;
  }
  ++looked_;
  // The second argument is true only for the first kShownRefusals refusals: after 10 refused
  // pages, the next refused page is passed false.
  switch (document_.AppendPage(page, refused_ < kShownRefusals, numbers_)) {
    case PageHandler::AddResult::Added:
    case PageHandler::AddResult::Replaced:
      ++added_;
      sorted_ = false;
      break;
    case PageHandler::AddResult::BlankNumber:
    case PageHandler::AddResult::NumberExists:
      ++refused_;
      break;
    case PageHandler::AddResult::NoRoom:
      full_ = true;
      return false;
  }
  return true;
}

bool PageIntake::Finish() {
  SortAdded();
  std::string text;
  if (tooMany_) {
    text = "Filen har fler sidor än ett dokument rymmer: läsningen avbröts efter ";
    text += std::to_string(looked_);
    text += " sidor. ";
    text += std::to_string(added_);
    text += " sidor lästes in, ";
    text += std::to_string(refused_);
    text += " hade tomt eller upprepat förteckningsnummer.";
  } else if (refused_ > kShownRefusals) {
    text = "Ytterligare ";
    text += std::to_string(refused_ - kShownRefusals);
    text += " sidor med tomt eller upprepat förteckningsnummer lästes inte in.";
  }
  if (!text.empty()) document_.MessageSink().Show(text);
  return !full_ && !tooMany_;
}

}  // namespace koltra
