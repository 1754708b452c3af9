// What a reader of the exchange format gets back from a schedule page's own
// elements: the values it does not get back are the ones the writer adds in exact
// instructions (XmlExactFields.h).
#pragma once

#include "core/ScheduleRecords.h"
#include "document/RowClassifier.h"

namespace koltra::xml {

// The classified `page` as a reader gets it from the format's elements alone, read and
// classified (by `classifier`) as loading a file does. Made from the page's values as
// the writer writes them, without writing or parsing text.
SchedulePage ReadBackFromElements(const SchedulePage& page, RowClassifier& classifier);

// True when the elements alone give every value of the classified `page` back, as
// for the common page of plain bars and remarks, so reading it back can be skipped.
// Anything out of the ordinary answers false, which only costs the reading back.
bool ElementsCarryEverything(const SchedulePage& page);

}  // namespace koltra::xml
