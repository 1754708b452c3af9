// Reading the element tree of the XML exchange file: schedule pages, mesh pages and
// user shapes. A missing element reads as empty text, numbers are read tolerantly,
// and nothing a file holds can make the reading fail.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "core/ScheduleRecords.h"
#include "document/MeshPageHandler.h"
#include "document/RowClassifier.h"

namespace koltra::xml {

// The root of an exchange file is a B2aListPage (with any prefix).
bool IsDocumentRoot(pugi::xml_node root);

// The schedule number an element carries in its PageLabel, cut to a number's size.
std::string ReadPageLabel(pugi::xml_node element);

// Clears `page` and reads a B2aPage into it. The rows are not classified here.
void ReadSchedulePage(pugi::xml_node element, SchedulePage& page);
// Reads a B2aPage as loading a file does: read, then classified row by row.
void ReadClassifiedSchedulePage(pugi::xml_node element, RowClassifier& classifier,
                                SchedulePage& page);

// Clears `page` and reads a MeshPage into it (the mesh as stored, not computed).
void ReadMeshPage(pugi::xml_node element, MeshPage& page);

// An element with a TypeName is a user shape: its name and the texts of its children.
bool IsOwnTypeElement(pugi::xml_node element);
void ReadOwnType(pugi::xml_node element, std::string& name, std::vector<std::string>& items);

}  // namespace koltra::xml
