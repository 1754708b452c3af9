// What the exchange format's own elements cannot carry, kept in processing
// instructions "<?koltra-exact ...?>" that readers and validators of the format pass
// over: a field the elements drop or change (a reference measure "(2310)", an angle
// "-30", a sum note "b+", a thread "M16", a control character), the rows a
// difference group's element leaves out, and head lines the format has no place
// for. The instructions close the element they complete (B2aPageRow, B2aPageHead),
// one per row. The writer adds, for each row and head, only what a reading of the
// format's elements alone gets wrong; the reader puts those values back after the
// elements, so a document comes back as it was saved. Files of earlier versions
// carry the same values in the elements ExactRow and ExactHead, which are read alike
// and never written.
#pragma once

#include <pugixml.hpp>

#include <string_view>

#include "core/ScheduleRecords.h"
#include "document/XmlTextWriter.h"

namespace koltra::xml {

// The exact values of row `rowId`: every value in which `readBack` (the row as read from
// the format's elements and classified) differs from `row`, with the row kind
// whenever anything differs. Nothing is written when they agree.
void WriteExactRow(XmlTextWriter& out, int rowId, const ScheduleRow& row,
                   const ScheduleRow& readBack);

// The exact values of the head: the texts in which `readBack` differs from `page`; the
// schedule number is left to the page's label.
void WriteExactHead(XmlTextWriter& out, const SchedulePage& page, const SchedulePage& readBack);

// The target of the instructions that hold exact values.
inline constexpr std::string_view kExactTarget = "koltra-exact";

bool IsExactInstruction(pugi::xml_node node);

// Puts the values of an exact instruction or ExactRow element into its row of
// `page`; a row number outside the page is passed over. Returns the number of the row
// it wrote, 0 for none.
int ReadExactRow(pugi::xml_node node, SchedulePage& page);

// Puts the texts of an exact instruction or ExactHead element into the head of `page`.
void ReadExactHead(pugi::xml_node node, SchedulePage& page);

// The exact values closing `element` (the instructions after its last element),
// each handed to `read`.
template <typename Read>
void ReadClosingExactValues(pugi::xml_node element, Read&& read) {
  for (pugi::xml_node node = element.last_child(); node && node.type() == pugi::node_pi;
       node = node.previous_sibling()) {
    if (IsExactInstruction(node)) read(node);
  }
}

}  // namespace koltra::xml
