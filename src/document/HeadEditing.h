// The page head as the document window edits it: which head fields it shows, how many
// characters each takes, and how the two date fields tidy a typed date.
#pragma once

#include <string>
#include <string_view>

namespace koltra {

// Head fields by their index in the page (HeadFieldText / SetHeadField order).
enum HeadFieldIndex : int {
  kHeadText1 = 0,
  kHeadObjectRow1 = 4,
  kHeadObjectRow2,
  kHeadObjectRow3,
  kHeadObjectRow4,
  kHeadDate,
  kHeadDateRev,
  kHeadProjectNo,
  kHeadColour1,
  kHeadColour2,
  kHeadDesignedBy,
  kHeadCheckedBy,
  kHeadDrawing,
  kHeadTypePage,
  kHeadFortNo,
  kHeadSpare,
  kHeadPageRevision,
};

// How many characters the window lets the user type into a head field; 0 for the
// fields it does not show (the four head texts, the spare field) and for FortNo,
// which changes only through the new-number dialog.
int HeadTypingWidth(int index);

// "Datum" and "Rev dat".
bool IsHeadDateField(int index);

// A typed date as the date fields keep it: eight characters with "-" at position 3
// (and perhaps 6) lose those dashes; six digits are then read as year, month and day
// and written "yyyy-mm-dd", years above 89 in the 1900s and the others in the 2000s.
// Any other text is kept as typed.
std::string TidyHeadDate(std::string_view text);

// Today, local time, as the date fields keep a date: "2024-05-02". New pages of an
// import and a revision's "Rev dat" are dated with it.
std::string TodayHeadDate();

}  // namespace koltra
