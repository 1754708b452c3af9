// Message boxes for the domain code's messages and questions.
#include "shell/MessageBoxMessages.h"

#include <QMessageBox>

namespace koltra {

namespace {

// The size is passed explicitly because a string_view need not end with a null character.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Maps the suggested answer to the default button.
QMessageBox::StandardButton ButtonOf(Answer answer) {
  switch (answer) {
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Cancel: break;
  }
  return QMessageBox::Cancel;
}

}  // namespace

void TMessageBoxMessages::Show(std::string_view text) {
  QMessageBox::information(parent_, QStringLiteral("Koltra"), FromUtf8(text));
}

Answer TMessageBoxMessages::Ask(std::string_view question, bool withCancel, Answer suggested) {
  QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
  if (withCancel) buttons |= QMessageBox::Cancel;
  // Without a Cancel button a suggested Cancel becomes No, so the default button is one that is
  // shown.
  if (!withCancel && suggested == Answer::Cancel) suggested = Answer::No;
  const auto chosen = QMessageBox::question(parent_, QStringLiteral("Bekräfta"), FromUtf8(question),
                                            buttons, ButtonOf(suggested));
  if (chosen == QMessageBox::Yes) return Answer::Yes;
  if (chosen == QMessageBox::No) return Answer::No;
  // Any other result counts as Cancel only when Cancel was offered, otherwise as No.
  return withCancel ? Answer::Cancel : Answer::No;
}

}  // namespace koltra
