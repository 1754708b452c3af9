// The comma-separated value lists of the reference tables and the KTX file:
// values may be quoted ("" stands for one quote); outside quotes a blank or a
// control character also ends a value; a comma at the very end gives one more
// empty value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace koltra {

std::vector<std::string> SplitCommaText(std::string_view line);
// The same into `values`, reusing its storage (for readers of many lines).
void SplitCommaText(std::string_view line, std::vector<std::string>& values);

// Quotes a value that holds a blank, a control character, a comma or a quote.
std::string QuoteCommaValue(std::string_view value);
// Joins values with "," after quoting each as needed.
std::string JoinCommaText(const std::vector<std::string>& values);

}  // namespace koltra
