// The girder's own table of bar weights per metre by grade and diameter code;
// the steel catalogue is not consulted for girders.
#pragma once

#include <string>
#include <string_view>

namespace koltra {

// kg per metre of a bar of `grade` (trimmed, upper-cased, equal to the table's
// grade) and diameter `code`; 0 when the table has no such bar.
double GirderUnitWeight(std::string_view grade, int code);

// A grade as the row's g column keeps it, cut to six characters, given back
// whole: "K500AB" is "K500AB-W". Any other text comes back as it is.
std::string WholeGirderGrade(std::string_view grade);

}  // namespace koltra
