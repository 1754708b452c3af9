// Joins texts into one string. Used where a chain of operator+ would begin with a
// literal ("[" + text + "]"): GCC 12 reports a false overlap (-Wrestrict) in those
// chains when it optimises, which stops a build with warnings as errors.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace koltra {

inline std::string Concat(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string text;
  text.reserve(size);
  for (std::string_view part : parts) text.append(part);
  return text;
}

}  // namespace koltra
