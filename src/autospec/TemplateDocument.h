// A beam page from a template document: the document is read aside, its page of the
// template's name is filled for the batch, and the page joins a document together with
// the template's user shapes that the document lacks.
#pragma once

#include <string>

#include "autospec/BeamPage.h"
#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"

namespace koltra {

class OwnTypeList;
class PageHandler;

// Reads `templateFile` (XML or KTX, by its extension) and makes the page of `batch`
// from its page named after the batch's template; `templateTypes` receives the
// document's user shapes. False, with a message saying why, when the beam is too short,
// the file cannot be read or has no such page. The shape engine's active list of user
// shapes is the same afterwards as before.
bool BuildBeamPage(const std::string& templateFile, const BeamBatch& batch, SchedulePage& page,
                   OwnTypeList& templateTypes, UserMessages& messages);

// Builds the page of `batch` and adds it to `document` as a new page (a page of the same
// number is not replaced); then the template's user shapes whose names `ownTypes` does
// not know join it (when given). The document's messages say what failed; a false
// answer leaves the document and its shapes as they were. On success the new page is
// the document's current one.
bool AddBeamPage(PageHandler& document, OwnTypeList* ownTypes, const std::string& templateFile,
                 const BeamBatch& batch);

}  // namespace koltra
