// What went wrong when pugixml could not parse a file, said in Swedish for the
// user's message, with the parser's own words and the place after it for support.
#pragma once

#include <pugixml.hpp>
#include <string>

namespace koltra::xml {

// "start- och sluttaggar stämmer inte överens (Start-end tags mismatch, tecken 120)"
std::string ParseProblemText(const pugi::xml_parse_result& result);

}  // namespace koltra::xml
