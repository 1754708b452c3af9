// Completing a document with the pages of another document file ("Infoga från fil"):
// the user's three steps behind InsertPagesDialogs, then the schedule and mesh pages
// copied under their final numbers and the file's unknown user shapes added.
#pragma once

#include <string>

#include "document/InsertChoices.h"

namespace koltra {

class MeshPageHandler;
class OwnTypeList;
class PageHandler;

// The three dialogs of an insertion; each works on the choices and answers whether
// the user went on. The defaults are the choices of a run without a user: every
// page, the repaired numbers, and "OK" only when no number collides (a collision
// is never resolved for the user, so nothing is overwritten unasked).
class InsertPagesDialogs {
 public:
  virtual ~InsertPagesDialogs() = default;
  // "Infoga sidor, steg 1": true for "Nästa >>", false for "Avbryt".
  virtual bool ChoosePages(InsertChoices& choices) { return choices.CanLeaveStep1(); }
  // "Infoga sidor, steg 2", asked only when numbers were repaired: true for "Nästa >>".
  virtual bool AcceptCorrections(const InsertChoices& /*choices*/) { return true; }
  // "Infoga nya sidor": true for "OK", which counts only when no duplicate is left.
  virtual bool ResolveDuplicates(InsertChoices& choices) { return choices.CanFinish(); }
};

// A process-wide instance of the defaults.
InsertPagesDialogs& HeadlessInsertPagesDialogs();

// Runs the insertion into `document`, with its messages. True when the pages have
// been copied (the document has changed and wants its refresh). False, with the
// document as it was, when a step is cancelled or the file cannot be read.
// `ownTypes` and `meshPages` are the document's user shapes and mesh pages; a null
// one is left alone (and its numbers are not looked at). The shape engine's active
// list is the same afterwards as before.
bool InsertPagesFromFile(PageHandler& document, const std::string& fileName, OwnTypeList* ownTypes,
                         MeshPageHandler* meshPages, InsertPagesDialogs& dialogs);

// For every pair of `names` in order: the page of `source` with the old number is
// added to `document` under the new number, replacing a page of that number; else
// the mesh page of `sourceMesh` with the old number goes into `meshPages`, replacing
// one of the new number. Null mesh stores are skipped. Returns the pages copied.
int CopyConvertedPages(PageHandler& document, MeshPageHandler* meshPages, const PageHandler& source,
                       const MeshPageHandler* sourceMesh, const NameConverter& names);

// Adds the shapes of `source` whose names `document` does not know; a shape of the
// same name stays the document's. Returns the number added.
int MergeOwnTypes(OwnTypeList& document, const OwnTypeList& source);

}  // namespace koltra
