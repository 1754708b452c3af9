// The free-text input.
#include "shell/rowtools/FreeTextDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace koltra {
namespace {

// The length is passed explicitly, since a string_view need not end in a null character.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

FreeTextDialog::FreeTextDialog(QWidget* parent) : QDialog(parent) {
  prompt_ = new QLabel(this);
  edit_ = new QLineEdit(this);
  count_ = new QLabel(this);
  // OK is the default button, so Enter accepts, but only while UpdateCount keeps it enabled.
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Avbryt"), this);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(edit_, &QLineEdit::textChanged, this, [this] { UpdateCount(); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt_);
  layout->addWidget(edit_);
  layout->addWidget(count_);
  layout->addLayout(buttons);
  resize(420, 140);
}

void FreeTextDialog::Prepare(std::string_view caption, std::string_view prompt,
                             std::string_view text, int maxLength) {
  // The maximum is stored before setText, because setText can emit textChanged, and UpdateCount
  // reads maxLength_.
  maxLength_ = maxLength;
  setWindowTitle(FromUtf8(caption));
  prompt_->setText(FromUtf8(prompt));
  edit_->setText(FromUtf8(text));
  UpdateCount();  // also when the text did not change
}

bool FreeTextDialog::Ask(std::string_view caption, std::string_view prompt, std::string& text,
                         int maxLength) {
  Prepare(caption, prompt, text, maxLength);
  edit_->setFocus();
  // On cancel `text` is left as it was.
  if (exec() != QDialog::Accepted) return false;
  text = Text();
  return true;
}

std::string FreeTextDialog::Text() const {
  // toStdString yields UTF-8, matching what Ask fills in.
  return edit_->text().toStdString();
}

bool FreeTextDialog::TooLong() const {
  // The length is counted in UTF-16 units of the QString. With a maximum of 0, any non-empty text
  // is too long.
  return edit_->text().size() > maxLength_;
}

void FreeTextDialog::UpdateCount() {
  count_->setText(
      QStringLiteral("Antal tecken: %1 (max = %2)").arg(edit_->text().size()).arg(maxLength_));
  const bool tooLong = TooLong();
  // The palette starts from the dialog's own each time, so the red goes away once the text fits
  // again.
  QPalette colours = palette();
  if (tooLong) {
    colours.setColor(QPalette::Text, Qt::red);
    colours.setColor(QPalette::WindowText, Qt::red);
  }
  edit_->setPalette(colours);
  count_->setPalette(colours);
  // Disabling OK is what stops an over-long text from being accepted.
  ok_->setEnabled(!tooLong);
}

}  // namespace koltra
