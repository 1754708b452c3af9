// A recovery copy of a document: all of it (its pages with the page on screen taken
// in, its mesh pages and user shapes) written as XML in one step under a name of its
// own, so that a crash costs no more than what was typed since. The document itself
// is left as it is: neither its pages nor its file name change, and no backup copies
// are made beside the copy.
#pragma once

#include <string>

namespace koltra {

struct SchedulePage;
class PageHandler;
class MeshPageHandler;
class OwnTypeList;

// `workingPage`, when given, is the page on screen, written in place of the
// document's current page. False when the copy cannot be written; nothing is shown.
bool WriteRecoveryCopy(const PageHandler& pages, const SchedulePage* workingPage,
                       const MeshPageHandler* meshPages, const OwnTypeList* ownTypes,
                       const std::string& file);

}  // namespace koltra
