// The threaded-bar strip ("Gängad stång") without its window: the couplers it offers and
// what an accepted answer writes into the row (end designations in Ände 1 / Ände 2,
// coupler codes in f / g, where the summaries look for them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ScheduleRecords.h"

namespace koltra {

class StdProductCatalogue;

// One entry of a coupler list ("Montage"). Name is the product name (Windows-1252; the
// first entry "Ej monterad hylsa" is plain ASCII); Code is what the row gets: the last
// three characters of the name, empty for "Ej monterad hylsa".
struct CouplerChoice {
  std::string Name;
  std::string Code;
};

// "Ej monterad hylsa" followed by every product whose upper-cased name contains "HYLSA",
// in table order. False, with the list holding only the first entry and `error` set to
// "Lyckades ej ta fram lista över hylsor till montage!" (UTF-8), when the products
// could not be loaded.
bool CouplerChoices(const StdProductCatalogue& products, std::vector<CouplerChoice>& choices,
                    std::string& error);

// The strip's answer for the two ends.
struct ThreadedEnds {
  std::string EndLeft;  // "G" when the left end is threaded, else empty
  std::string EndRight;
  std::string CouplerLeft;  // the coupler code of a threaded left end, else empty
  std::string CouplerRight;
};

// What "[Enter] = Acceptera" answers for the check boxes and the chosen couplers.
ThreadedEnds AcceptThreadedEnds(bool leftThreaded, const CouplerChoice& leftCoupler,
                                bool rightThreaded, const CouplerChoice& rightCoupler);

// Writes an answer into the row: Ände 1 and f for the left end, Ände 2 and g for the
// right end.
void ApplyThreadedEnds(ScheduleRow& row, const ThreadedEnds& ends);

// A code that opens the strip when typed or copied into Typ: three characters, the
// last "G" or "L".
bool IsThreadedBarCode(std::string_view code);

}  // namespace koltra
