// The schedule page of one carpet: a heading row describing the carpet, the band
// row, the ring row and one row per bar diameter.
#pragma once

#include <string>

#include "carpets/CarpetCounts.h"
#include "carpets/CarpetProject.h"
#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"

namespace koltra {

// What the user chose for every page of an import (Windows-1252).
struct CarpetPageChoices {
  std::string prefix = "Matta";  // the schedule number is the prefix, "_" and the carpet's mark
  std::string machine;           // the machine that makes the carpets
  std::string date;              // the page's date: the day of the import
};

enum class CarpetPageResult {
  Built,
  NotDesigned,  // the carpet has no bar groups yet: the page is empty but for its number
  Unreadable,   // a value the page needs cannot be read from the file
};

// Builds the page of the carpet at `place` of `project` into `page`. A carpet that
// is not designed yet, or whose values cannot be read, is reported on `messages`.
CarpetPageResult BuildCarpetPage(const CarpetProject& project, const CarpetPlace& place,
                                 const CarpetPageChoices& choices, SchedulePage& page,
                                 UserMessages& messages);

// "Mattan M är inte färdigdesignad!" for the carpet mark `carpetNo` (Windows-1252).
std::string NotDesignedMessage(std::string_view carpetNo);

}  // namespace koltra
