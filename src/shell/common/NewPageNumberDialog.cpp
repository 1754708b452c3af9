// The new-number dialog "Förteckningsnummer".
#include "shell/common/NewPageNumberDialog.h"
#include "shell/common/DialogButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Encoding.h"
#include "document/FortNumbers.h"

namespace koltra {

NewPageNumberDialog::NewPageNumberDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Förteckningsnummer"));
  edit_ = new QLineEdit(this);
  // The cap is the number length kFortNoLength.
  edit_->setMaxLength(kMaxLength);
  // Each change of the text re-checks it, so the red colour and OK's state follow the typing.
  connect(edit_, &QLineEdit::textChanged, this, [this] { Check(); });
  used_ = new QListWidget(this);
  used_->setSelectionMode(QAbstractItemView::NoSelection);
  auto* note = new QLabel(
      QString::fromUtf8(kFortNoRuleNote.data(), static_cast<qsizetype>(kFortNoRuleNote.size())),
      this);
  note->setWordWrap(true);

  const OkCancelRow row = MakeOkCancelRow(this);
  ok_ = row.Ok;
  QHBoxLayout* buttons = row.Layout;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(edit_);
  layout->addWidget(new QLabel(QStringLiteral("Upptagna:"), this));
  layout->addWidget(used_);
  layout->addWidget(note);
  layout->addLayout(buttons);
  resize(320, 360);
  // Check uses ok_, so it must come after the button row is made; here usedNumbers_ is still
  // empty.
  Check();
}

void NewPageNumberDialog::Prepare(const std::vector<std::string>& usedNumbers,
                                  const std::string& number) {
  // The unsorted list is kept for the check; the sorted copy only fills the visible list.
  usedNumbers_ = usedNumbers;
  std::vector<std::string> sorted = usedNumbers;
  std::sort(sorted.begin(), sorted.end());
  used_->clear();
  // Stored numbers are Windows-1252 and are converted to UTF-8 for display.
  for (const std::string& used : sorted) used_->addItem(QString::fromStdString(Cp1252ToUtf8(used)));
  edit_->setText(QString::fromStdString(Cp1252ToUtf8(number)));
  Check();  // also when the text did not change
}

bool NewPageNumberDialog::Ask(const std::vector<std::string>& usedNumbers, std::string& number) {
  Prepare(usedNumbers, number);
  edit_->setFocus();
  // On Cancel `number` is left as it was.
  if (exec() != QDialog::Accepted) return false;
  number = Number();
  return true;
}

std::string NewPageNumberDialog::Number() const {
  // The typed text goes back to Windows-1252 through UTF-8.
  return Utf8ToCp1252(edit_->text().toStdString());
}

void NewPageNumberDialog::Check() {
  // IsFreeNewFortNo decides; a number that fails it turns the text red and disables OK.
  const bool free = IsFreeNewFortNo(Number(), usedNumbers_);
  QPalette colours = palette();
  // A free number keeps the dialog palette's own text colour.
  colours.setColor(QPalette::Text, free ? palette().color(QPalette::Text) : QColor(Qt::red));
  edit_->setPalette(colours);
  ok_->setEnabled(free);
}

}  // namespace koltra
