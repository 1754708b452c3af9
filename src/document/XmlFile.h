// The XML exchange file: a whole document (schedule pages, mesh pages, user shapes
// and the sender) as UTF-8 XML. Saving keeps up to three older copies beside the
// file (".xm$", ".x$$", ".$$$") when the backup setting is on, and replaces the file
// in one step; loading reads it tolerantly and reports what it cannot take.
#pragma once

#include <string>
#include <vector>

#include "core/UserMessages.h"

namespace koltra {

class PageHandler;
class MeshPageHandler;
class OwnTypeList;

namespace xml {

// Writes the handler's pages (or those of its SaveSelection), the mesh pages and the
// user shapes; either store may be null. A full save makes `name` the document's
// file name. A failed save leaves the old file and its copies as they were.
bool SaveXml(PageHandler& handler, const MeshPageHandler* meshPages, const OwnTypeList* ownTypes,
             const std::string& name);

// Adds the file's user shapes, schedule pages and mesh pages to the stores (null
// stores are skipped). The shape list, when given, becomes the active one of the
// shape engine (RefreshRequirements): it must outlive its use there. A missing file
// fails without a message; an unreadable one fails with one.
bool LoadXml(PageHandler& handler, MeshPageHandler* meshPages, OwnTypeList* ownTypes,
             const std::string& name);

// The PageLabels of the file's schedule and mesh pages, in file order (Windows-1252,
// cut to a schedule number's size). `names` is emptied first.
bool XmlPageNames(const std::string& name, std::vector<std::string>& names,
                  UserMessages& messages = NoMessages());

// The older copies of `name`, newest first: ".xm$", ".x$$", ".$$$".
std::vector<std::string> BackupNames(const std::string& name);

}  // namespace xml
}  // namespace koltra
