// Reading the element tree of the XML exchange file: schedule pages, mesh pages and
// user shapes. A missing element reads as empty text, numbers are read tolerantly,
// and nothing a file holds can make the reading fail.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ScheduleRecords.h"
#include "document/MeshPageHandler.h"
#include "document/RowClassifier.h"

namespace koltra::xml {

// The root of an exchange file is a B2aListPage (with any prefix).
bool IsDocumentRoot(pugi::xml_node root);

// The schedule number an element carries in its PageLabel, cut to a number's size.
std::string ReadPageLabel(pugi::xml_node element);

// A page as ClearPage leaves it, made once: a copy of it costs a fraction of making
// a page anew, which is what clearing does.
const SchedulePage& ClearedPage();

// Clears `page` and reads a B2aPage into it. The rows are not classified here.
// Returns the rows it wrote (bit 0: row 1); the others are as ClearPage leaves them.
std::uint32_t ReadSchedulePage(pugi::xml_node element, SchedulePage& page);
// Reads a B2aPage as loading a file does: read, then classified row by row.
void ReadClassifiedSchedulePage(pugi::xml_node element, RowClassifier& classifier,
                                SchedulePage& page);

// Steps of reading a row that the read-back of a page being written shares
// (XmlReadBack.h). Counts: groups and pieces per group give the total; a single group
// is written as counts only.
void ReadCounts(std::string_view groups, std::string_view pieces, ScheduleRow& row);
// Sum notes after the word "BPP", as the computation writes them; where the row has no
// room for the word beside every note, the notes alone, which are what a reading needs.
void PutSumNotes(ScheduleRow& row, const std::vector<std::string>& notes);
// The text of an InfoText element (Windows-1252): free text, or the heading of a
// carpet when it holds the carpet's four tokens.
void ReadInfoText(std::string_view text, ScheduleRow& row);

// Clears `page` and reads a MeshPage into it (the mesh as stored, not computed).
void ReadMeshPage(pugi::xml_node element, MeshPage& page);

// An element with a TypeName is a user shape: its name and the texts of its children.
bool IsOwnTypeElement(pugi::xml_node element);
void ReadOwnType(pugi::xml_node element, std::string& name, std::vector<std::string>& items);

}  // namespace koltra::xml
