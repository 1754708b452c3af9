// The JSON forms of a document's mesh pages and user shapes for `koltra-cli dump`.
#pragma once

#include <nlohmann/json.hpp>

#include "document/MeshPageHandler.h"
#include "shapes/OwnTypeList.h"

namespace koltra::cli {

// One mesh page: its number, head, the mesh after Calculate (with its carrier's
// groups when it links to a page of `store`), the remark rows and the check.
nlohmann::json MeshPageToJson(const MeshPage& page, const MeshPageHandler& store);
// Every mesh page of `store`, in store order.
nlohmann::json MeshPagesToJson(const MeshPageHandler& store);
// Every user shape: its name and items.
nlohmann::json OwnTypesToJson(const OwnTypeList& types);

}  // namespace koltra::cli
