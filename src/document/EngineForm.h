// A schedule row as the shape engine reads it: the code suffixes the engine does not
// know taken off, as the page's computation takes them off. A trailing "V" makes the
// ends "A" and drops x, y, t and u (but not a sum note there); the stock-length "LG" and
// "L" carry mounting data in f and g, which are no measures.
#pragma once

#include "core/ScheduleRecords.h"

namespace koltra {

ScheduleRow EngineFormOf(const ScheduleRow& row);

}  // namespace koltra
