// Ring rows (codes RIA and RIM): their weights per metre, the completion of a ring row
// from its a, b and diameter, and the ring's article text in the product list.
#pragma once

#include <string>
#include <string_view>

#include "core/ScheduleRecords.h"

namespace koltra {

// kg per metre of ring steel for a grade (compared upper-cased and trimmed) and a
// diameter in mm; 0 for a pair the ring table does not hold.
double RingWeightPerMetre(std::string_view grade, int diameter);

// Completes a row whose code is RIA or RIM: row kind, cut length, weight per piece, the
// measures a and b, bounding sizes and the article text in Konstr del (a text of its own
// beginning "RING: R" is regenerated). True when the ring has a known grade, diameter
// and length and has been completed; `Calculated` is then true only when the row also
// counts at least one piece. A row that is no ring, or whose a or b lies outside
// 50..25000, is left exactly as it was.
bool FillRingRow(ScheduleRow& row);

// "R" + diameter + "-" + a with at least four digits ("R8-0400"); "R**-****" when the row
// is no ring or its diameter or a cannot be read.
std::string RingArticle(const ScheduleRow& row);

}  // namespace koltra
