// The message window "Meddelande".
#include "shell/MessageWindow.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/CommaText.h"

namespace koltra {

TFormMessage::TFormMessage(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Meddelande"));
  memo_ = new QPlainTextEdit(this);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setReadOnly(true);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  // As the default button, OK closes the dialog through accept when Enter is pressed.
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(memo_);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  resize(420, 260);
}

void TFormMessage::SetLines(std::string_view caption, std::string_view commaText) {
  setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
  QStringList lines;
  // Each comma-text entry becomes one memo line; the caption is read as UTF-8 with its explicit
  // size.
  for (const std::string& line : SplitCommaText(commaText)) lines << QString::fromStdString(line);
  memo_->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFormMessage::ShowLines(std::string_view caption, std::string_view commaText) {
  SetLines(caption, commaText);
  // exec blocks until the dialog is closed.
  exec();
}

QStringList TFormMessage::Lines() const {
  // An empty memo gives a list with one empty string, since split keeps empty parts.
  return memo_->toPlainText().split(QLatin1Char('\n'));
}

}  // namespace koltra
