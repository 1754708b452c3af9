// The JSON forms of koltra-cli: a whole document for `dump`, the grade list for `grades`.
#pragma once

#include <nlohmann/json.hpp>

#include "core/FortRecords.h"

namespace koltra {
class TPageHandler;
class TBarDataModule;
}  // namespace koltra

namespace koltra::cli {

nlohmann::json PageToJson(const TFortRec& page);
nlohmann::json DocumentToJson(const TPageHandler& pages);
nlohmann::json GradesToJson(const TBarDataModule& catalogue, int useMask);

}  // namespace koltra::cli
