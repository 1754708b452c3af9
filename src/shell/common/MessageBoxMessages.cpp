// Message boxes for the domain code's messages and questions.
#include "shell/common/MessageBoxMessages.h"

#include <QMessageBox>
#include <QPushButton>

namespace koltra {

namespace {

// Converts through the view's pointer and length, so a view without a terminating null, or with
// nulls inside it, is read exactly as far as its size.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void MessageBoxMessages::Show(std::string_view text) {
  QMessageBox::information(parent_, QStringLiteral("Koltra"), FromUtf8(text));
}

Answer MessageBoxMessages::Ask(std::string_view question, bool withCancel, Answer suggested) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Bekräfta"), FromUtf8(question),
                  QMessageBox::NoButton, parent_);
  QPushButton* yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("Nej"), QMessageBox::NoRole);
  QPushButton* cancel =
      withCancel ? box.addButton(QStringLiteral("Avbryt"), QMessageBox::RejectRole) : nullptr;
  // Without a Cancel button a suggested Cancel would leave no default button, so it falls back to
  // No; for example withCancel false and suggested Cancel makes No the default.
  if (!withCancel && suggested == Answer::Cancel) suggested = Answer::No;
  box.setDefaultButton(suggested == Answer::Yes ? yes : suggested == Answer::No ? no : cancel);
  // Escape or closing the box clicks the escape button: Cancel when there is one, else No.
  box.setEscapeButton(cancel ? cancel : no);
  box.exec();
  if (box.clickedButton() == yes) return Answer::Yes;
  // Without Cancel, anything but Yes answers No, even when no button was recorded as clicked.
  if (box.clickedButton() == no || !withCancel) return Answer::No;
  return Answer::Cancel;
}

Answer MessageBoxMessages::AskChoice(std::string_view caption, std::string_view question,
                                     std::string_view yesText, std::string_view noText,
                                     Answer suggested) {
  QMessageBox box(QMessageBox::Warning, FromUtf8(caption), FromUtf8(question),
                  QMessageBox::NoButton, parent_);
  QPushButton* yes = box.addButton(FromUtf8(yesText), QMessageBox::YesRole);
  QPushButton* no = box.addButton(FromUtf8(noText), QMessageBox::NoRole);
  // Any suggestion other than Yes, Cancel included, makes No the default.
  box.setDefaultButton(suggested == Answer::Yes ? yes : no);
  box.setEscapeButton(no);
  box.exec();
  // Anything but a click on the yes button answers No.
  return box.clickedButton() == yes ? Answer::Yes : Answer::No;
}

}  // namespace koltra
