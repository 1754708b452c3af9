// Bracketed fields of a row.
#include "core/BracketFields.h"

#include "core/NumberReading.h"

namespace koltra {

std::string TakeBracketed(std::string& text) {
  // The first ']' chooses the field, and the '[' searched back from it is its opener. For
  // "x[a]y[b]" the call returns "a" and leaves "y[b]"; with no '[' the whole text before ']' is
  // taken.
  std::size_t close = text.find(']');
  if (close == std::string::npos) return {};
  std::size_t open = text.rfind('[', close);
  std::string content =
      open == std::string::npos ? text.substr(0, close) : text.substr(open + 1, close - open - 1);
  text.erase(0, close + 1);
  return content;
}

bool ParseBracketFields(const ScheduleRow& row, BracketFields& out) {
  std::string joined;
  // The brackets may span columns, so the field texts A through U are joined first.
  for (int no = kFieldA; no <= kFieldU; ++no) joined += RowFieldText(row, no);
  out.name = TakeBracketed(joined);
  out.code = TakeBracketed(joined);
  std::string count_text = TakeBracketed(joined);
  std::string value_text = TakeBracketed(joined);
  out.count = StrToIntDefault(count_text, 0);
  out.value = StrToFloatTolerant(value_text, 0.0);
  // The code may be empty, but name, count and value must all be present. Text that does not parse
  // still passes and reads as 0.
  return !out.name.empty() && !count_text.empty() && !value_text.empty();
}

}  // namespace koltra
