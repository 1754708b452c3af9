// The JSON form of `koltra-cli summary`: the weight summary of chosen schedule pages
// as the summaries of the editor compute it.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "document/PageHandler.h"

namespace koltra::cli {

// `positions` are 1-based page positions in document order, each within 1..PageCount.
// Every page is classified on a copy before it is summed.
nlohmann::json SummaryToJson(const PageHandler& pages, const std::vector<int>& positions);

}  // namespace koltra::cli
