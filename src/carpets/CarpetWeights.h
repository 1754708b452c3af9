// The weight per metre of a carpet's bars by grade and diameter, from the carpet
// import's own table (it knows grades and diameters the steel catalogue does not).
#pragma once

#include <string_view>

namespace koltra {

// kg/m of `grade` (trimmed, any letter case) at `diameter` mm. A grade the table
// lacks weighs as ROSTFRI, and a diameter ROSTFRI lacks as the table's last entry
// of that diameter; 0 when no entry has the diameter.
double CarpetWeightPerMetre(std::string_view grade, int diameter);

}  // namespace koltra
