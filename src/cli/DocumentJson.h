// The JSON forms of koltra-cli: a whole document for `dump`, the grade list for `grades`.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "core/ScheduleRecords.h"
#include "document/PageHandler.h"

namespace koltra {
class SteelCatalogue;
}  // namespace koltra

namespace koltra::cli {

// `rowMessages`, when given, holds the engine's message lines of the page's rows.
nlohmann::json PageToJson(const SchedulePage& page,
                          const PageHandler::PageMessages* rowMessages = nullptr);
// `messages`, when given, holds one entry per page in document order.
nlohmann::json DocumentToJson(const PageHandler& pages,
                              const std::vector<PageHandler::PageMessages>* messages = nullptr);
nlohmann::json GradesToJson(const SteelCatalogue& catalogue, int useMask);

}  // namespace koltra::cli
