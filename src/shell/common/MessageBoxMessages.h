// The editor's way of speaking to the user: messages and questions of the domain code
// shown in message boxes over a parent window.
#pragma once

#include <QPointer>
#include <QWidget>

#include "core/UserMessages.h"

namespace koltra {

class MessageBoxMessages : public UserMessages {
 public:
  explicit MessageBoxMessages(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  void Show(std::string_view text) override;
  // "Ja"/"Nej" (and "Avbryt") with caption "Bekräfta"; the suggested answer is the
  // default button. Closing the box without a choice answers Cancel, or No without Cancel.
  Answer Ask(std::string_view question, bool withCancel, Answer suggested) override;
  // A box of its own caption and button texts; closing it answers No.
  Answer AskChoice(std::string_view caption, std::string_view question, std::string_view yesText,
                   std::string_view noText, Answer suggested) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace koltra
