// The list of what a KTX save leaves out.
#include "document/KtxLosses.h"

#include <algorithm>
#include <filesystem>

#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "shapes/OwnTypeList.h"

namespace koltra {

namespace {

// The same test as the XML writer's: an empty selection takes every page.
bool Selected(const std::vector<std::string>& selection, std::string_view fortNo) {
  // An empty selection counts every page as selected.
  if (selection.empty()) return true;
  // Both numbers are trimmed and upper-cased with UpperSwedish before comparing, so a listed "
  // ab1" selects a page numbered "AB1 ".
  const std::string wanted = UpperSwedish(Trim(fortNo));
  return std::any_of(selection.begin(), selection.end(), [&](const std::string& listed) {
    return UpperSwedish(Trim(listed)) == wanted;
  });
}

}  // namespace

bool IsKtxName(const std::string& name) {
  // The extension is upper-cased first, so ".xml" also means XML. A name with no extension has an
  // empty extension and counts as KTX.
  return UpperSwedish(std::filesystem::path(name).extension().string()) != ".XML";
}

KtxLosses WhatKtxDrops(const PageHandler& pages, const OwnTypeList* ownTypes,
                       const MeshPageHandler* meshPages) {
  KtxLosses losses;
  // Every user shape is listed, whatever the selection, because a KTX file keeps none of them.
  if (ownTypes != nullptr)
    for (int i = 1; i <= ownTypes->Count(); ++i) losses.OwnTypes.push_back(ownTypes->Item(i).Name);
  if (meshPages != nullptr) {
    for (int i = 1; i <= meshPages->Count; ++i) {
      const auto& head = meshPages->MeshPages[static_cast<std::size_t>(i)].Head;
      // Only mesh pages that pass the save selection are listed, and their numbers are trimmed.
      if (Selected(pages.SaveSelection, head.FortNo.view()))
        losses.MeshPages.push_back(Trim(head.FortNo.view()));
    }
  }
  return losses;
}

std::string JoinNames(const std::vector<std::string>& names) {
  // Joins with ", " between names, so an empty list gives an empty string.
  std::string joined;
  for (const std::string& name : names) {
    if (!joined.empty()) joined += ", ";
    joined += name;
  }
  return joined;
}

}  // namespace koltra
