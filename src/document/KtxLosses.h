// What a KTX file cannot keep of a document. KTX carries schedule pages only, so the
// document's user shapes and mesh pages stay behind when it is saved that way; the
// rows that use a user shape then fail after reopening. The editor asks before such a
// save and koltra-cli warns, both from this list.
#pragma once

#include <string>
#include <vector>

namespace koltra {

class PageHandler;
class MeshPageHandler;
class OwnTypeList;

struct KtxLosses {
  std::vector<std::string> OwnTypes;   // names of the user shapes (AB ... AT)
  std::vector<std::string> MeshPages;  // schedule numbers of the mesh pages, trimmed
  bool Empty() const { return OwnTypes.empty() && MeshPages.empty(); }
};

// Whether a save under `name` writes KTX: any extension but ".XML" does.
bool IsKtxName(const std::string& name);

// What saving the document as KTX would leave out: every user shape, and the mesh
// pages that an XML save would write (those of the save selection, when there is one).
// Either store may be null. Names are Windows-1252 bytes.
KtxLosses WhatKtxDrops(const PageHandler& pages, const OwnTypeList* ownTypes,
                       const MeshPageHandler* meshPages);

// "AB, AC": the names in one line.
std::string JoinNames(const std::vector<std::string>& names);

}  // namespace koltra
