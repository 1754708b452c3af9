// What the exchange format's own elements cannot carry, kept in elements of ours
// that a reader of the format passes over: a field the elements drop or change (a
// reference measure "(2310)", an angle "-30", a sum note "b+", a thread "M16"), the
// rows a difference group's element leaves out, and head lines the format has no
// place for. The writer adds, for each row and head, only what a reading of the
// format's elements alone gets wrong; the reader puts those values back after the
// elements, so a document comes back as it was saved.
#pragma once

#include <pugixml.hpp>

#include "core/ScheduleRecords.h"
#include "document/XmlTextWriter.h"

namespace koltra::xml {

// An ExactRow for row `rowId`: every value in which `readBack` (the row as read from
// the format's elements and classified) differs from `row`, with the row kind
// whenever anything differs. Nothing is written when they agree.
void WriteExactRow(XmlTextWriter& out, int rowId, const ScheduleRow& row,
                   const ScheduleRow& readBack);

// An ExactHead with the head texts in which `readBack` differs from `page`; the
// schedule number is left to the page's label.
void WriteExactHead(XmlTextWriter& out, const SchedulePage& page, const SchedulePage& readBack);

// Puts the values of an ExactRow into its row of `page`; a row number outside the
// page is passed over.
void ReadExactRow(pugi::xml_node element, SchedulePage& page);

// Puts the texts of an ExactHead into the head of `page`.
void ReadExactHead(pugi::xml_node element, SchedulePage& page);

}  // namespace koltra::xml
