// The pages of a file going into a document, one after the other. A refused page (a
// blank or repeated schedule number) is reported on its own only among the first
// few; a file of more pages than a document can hold, refused ones counted, is read
// no further. Either way the user gets one message that says what was read, and a
// file of nothing but blank pages costs neither time nor memory. The pages are sorted
// once, after the last one, whatever order the file holds them in.
#pragma once

#include <string>
#include <unordered_set>

#include "core/ScheduleRecords.h"

namespace koltra {

class PageHandler;

class PageIntake {
 public:
  // Refusals reported one by one; later ones are counted for the last message.
  static constexpr int kShownRefusals = 10;
  // How many pages of a file are looked at: a full document and a few refusals.
  static constexpr int kMostPagesRead = kMaxPages + kShownRefusals;

  explicit PageIntake(PageHandler& document);
  // A reader that stops without Finish still leaves its pages sorted.
  ~PageIntake();
  PageIntake(const PageIntake&) = delete;
  PageIntake& operator=(const PageIntake&) = delete;

  // Adds one page of the file; false when reading must stop (the document is full,
  // or the file has more pages than a document takes).
  bool Add(const SchedulePage& page);
  // After the last page, or a stop: the message of the refusals not yet reported,
  // or of the stop. True when the file was read to its end without a stop. The last
  // page added becomes the current one.
  bool Finish();

 private:
  void SortAdded();

  PageHandler& document_;
  std::unordered_set<std::string> numbers_;  // normalised numbers in the document
  bool sorted_ = true;
  int looked_ = 0;
  int added_ = 0;
  int refused_ = 0;
  bool full_ = false;
  bool tooMany_ = false;
};

}  // namespace koltra
