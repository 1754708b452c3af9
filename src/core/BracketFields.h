// Bracketed fields: the "[…]" texts a row can hold over its measure columns (the heading
// of an assembled product: mark, type, count, weight).
#pragma once

#include <string>

#include "ScheduleRecords.h"

namespace koltra {

// The text inside the first "[…]" of `text`, taken off `text` with everything before
// it; empty when there is no "]".
std::string TakeBracketed(std::string& text);

struct BracketFields {
  std::string name;
  std::string code;
  int count = 0;
  double value = 0.0;
};
bool ParseBracketFields(const ScheduleRow& row, BracketFields& out);

}  // namespace koltra
