// Messages of a headless run: printed on standard error, questions answered with
// the suggested answer.
#pragma once

#include "core/UserMessages.h"

namespace koltra::cli {

class StderrMessages : public UserMessages {
 public:
  void Show(std::string_view text) override;
  Answer Ask(std::string_view question, bool withCancel, Answer suggested) override;
};

}  // namespace koltra::cli
