// Messages of a headless run: printed on standard error, every line headed by the
// program's name so that a log of several tools tells whose line it is; questions are
// answered with the suggested answer.
#pragma once

#include <string_view>

#include "core/UserMessages.h"

namespace koltra::cli {

// Prints `text` on standard error, "koltra-cli: " before each of its lines.
void PrintError(std::string_view text);

class StderrMessages : public UserMessages {
 public:
  void Show(std::string_view text) override;
  Answer Ask(std::string_view question, bool withCancel, Answer suggested) override;

  // How many messages and questions were printed.
  int Printed() const { return printed_; }

 private:
  int printed_ = 0;
};

}  // namespace koltra::cli
