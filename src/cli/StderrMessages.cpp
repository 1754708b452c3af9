#include "StderrMessages.h"

#include <iostream>

namespace koltra::cli {

void StderrMessages::Show(std::string_view text) {
  std::cerr << text << '\n';
}

Answer StderrMessages::Ask(std::string_view question, bool, Answer suggested) {
  std::cerr << question << '\n';
  return suggested;
}

}  // namespace koltra::cli
