// The `dump` JSON written page by page as it is made, instead of built whole first: a
// document of a thousand pages would otherwise hold its text twice over as a tree.
// The text is the same, byte for byte, as DocumentToJson's tree with "format" added,
// printed with an indent of two (keys in byte order, UTF-8 kept, bad bytes replaced).
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "document/PageHandler.h"

namespace koltra::cli {

// `messages`, when given, holds one entry per page in document order; `meshPages` and
// `ownTypes` are the small arrays the dump carries beside the pages.
void WriteDocumentJson(std::ostream& out, const PageHandler& pages,
                       const std::vector<PageHandler::PageMessages>* messages,
                       const nlohmann::json& meshPages, const nlohmann::json& ownTypes);

}  // namespace koltra::cli
