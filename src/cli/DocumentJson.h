// The JSON forms of koltra-cli: a whole document for `dump`, the grade list for `grades`.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "core/FortRecords.h"
#include "document/PageHandler.h"

namespace koltra {
class TBarDataModule;
}  // namespace koltra

namespace koltra::cli {

// `rowMessages`, when given, holds the engine's message lines of the page's rows.
nlohmann::json PageToJson(const TFortRec& page,
                          const TPageHandler::PageMessages* rowMessages = nullptr);
// `messages`, when given, holds one entry per page in document order.
nlohmann::json DocumentToJson(const TPageHandler& pages,
                              const std::vector<TPageHandler::PageMessages>* messages = nullptr);
nlohmann::json GradesToJson(const TBarDataModule& catalogue, int useMask);

}  // namespace koltra::cli
