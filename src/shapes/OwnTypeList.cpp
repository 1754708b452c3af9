#include "OwnTypeList.h"

#include "ShapeCatalogue.h"

namespace koltra {

// Placeholder bodies while the user-shape list is written; replaced shortly.
bool TOwnTypeList::Find(std::string_view, int&) const { return false; }
bool TOwnTypeList::Tokens(int, TokenArray&) const { return false; }
const TOwnType* TOwnTypeList::FindType(std::string_view) const { return nullptr; }
bool TOwnTypeList::ColumnUsed(std::string_view, int) const { return true; }
void RefreshRequirements(const TOwnTypeList* list) { SetActiveOwnTypes(list); }

}  // namespace koltra
