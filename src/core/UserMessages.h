// How the domain code speaks to the user: a message to show, or a question with
// yes, no and perhaps cancel. The editor answers with message boxes, koltra-cli
// prints to standard error, tests collect. Texts are UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace koltra {

enum class Answer { Yes, No, Cancel };

class UserMessages {
 public:
  virtual ~UserMessages() = default;
  virtual void Show(std::string_view text) = 0;
  // `suggested` is the answer a caller without a user takes.
  virtual Answer Ask(std::string_view question, bool withCancel, Answer suggested) = 0;
  // A question of its own window: `caption`, and buttons that say what they do
  // (`yesText` answers Yes, `noText` No). Without such a window, an ordinary question.
  virtual Answer AskChoice(std::string_view /*caption*/, std::string_view question,
                           std::string_view /*yesText*/, std::string_view /*noText*/,
                           Answer suggested) {
    return Ask(question, false, suggested);
  }
};

// Drops every message and takes the suggested answer.
class SilentMessages : public UserMessages {
 public:
  void Show(std::string_view) override {}
  Answer Ask(std::string_view, bool, Answer suggested) override { return suggested; }
};

// Keeps every message and question in order; answers with the suggested answer.
class CollectedMessages : public UserMessages {
 public:
  void Show(std::string_view text) override { texts.emplace_back(text); }
  Answer Ask(std::string_view question, bool, Answer suggested) override {
    texts.emplace_back(question);
    return suggested;
  }
  std::vector<std::string> texts;
};

// A process-wide sink for callers that have no window of their own.
SilentMessages& NoMessages();

}  // namespace koltra
