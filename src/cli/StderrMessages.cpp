#include "StderrMessages.h"

#include <iostream>

namespace koltra::cli {

void PrintError(std::string_view text) {
  std::string lines;
  while (true) {
    const std::size_t end = text.find('\n');
    lines += "koltra-cli: ";
    lines += text.substr(0, end);
    lines += '\n';
    // A message ending in a line break has no empty line after it.
    if (end == std::string_view::npos || end + 1 == text.size()) break;
    text.remove_prefix(end + 1);
  }
  std::cerr << lines;
}

void StderrMessages::Show(std::string_view text) {
  ++printed_;
  PrintError(text);
}

Answer StderrMessages::Ask(std::string_view question, bool, Answer suggested) {
  ++printed_;
  PrintError(question);
  return suggested;
}

}  // namespace koltra::cli
