// The heading window "Samlad Produkt".
#include "shell/rowtools/ElementDialog.h"
#include "shell/common/DialogButtons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/NumberReading.h"
#include "core/ScheduleRecords.h"
#include "shell/common/QtText.h"

namespace koltra {
namespace {

// This is the upper bound of the count spin box; the lower bound is 0.
constexpr int kMaxCount = 99999;

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ElementDialog::ElementDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Samlad Produkt"));
  mark_ = new QLineEdit(this);
  // The mark cannot be typed longer than the heading's mark field allows.
  mark_->setMaxLength(static_cast<int>(kHeadingMarkMaxLength));
  type_ = new QComboBox(this);
  type_->setEditable(true);
  // The product type names are Windows-1252. The combo box is editable, so a type outside the list
  // can also be typed.
  for (const std::string& type : AssembledProductTypes()) type_->addItem(FromCp1252(type));
  count_ = new QSpinBox(this);
  count_->setRange(0, kMaxCount);
  weight_ = new QLineEdit(this);
  auto* weightLabel = new QLabel(QStringLiteral("Vikt/st i kg"), this);
  // The weight per piece is carried along, not typed: the spar-support tool computes it.
  weightLabel->hide();
  weight_->hide();
  help_ = new QLabel(FromUtf8(AssembledProductHelpText()), this);
  help_->setWordWrap(true);
  // Every change to the mark re-checks whether it marks a continuation.
  connect(mark_, &QLineEdit::textChanged, this, [this] { UpdateContinuation(); });

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("Littera"), this), 0, 0);
  fields->addWidget(mark_, 0, 1);
  fields->addWidget(new QLabel(QStringLiteral("Typ"), this), 1, 0);
  fields->addWidget(type_, 1, 1);
  fields->addWidget(new QLabel(QStringLiteral("Antal"), this), 2, 0);
  fields->addWidget(count_, 2, 1);
  fields->addWidget(weightLabel, 3, 0);
  fields->addWidget(weight_, 3, 1);

  const OkCancelRow row = MakeOkCancelRow(this);
  ok_ = row.Ok;
  QHBoxLayout* buttons = row.Layout;

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(help_);
  layout->addLayout(buttons);
  resize(380, 260);
}

void ElementDialog::Prepare(const ScheduleRow& row) {
  AssembledHeading heading;
  // A row without a readable heading starts with the first product type and a count of 1. The
  // other fields keep the values of a default-constructed heading.
  if (!AssembledHeading::Read(row, heading)) {
    heading.Type = AssembledProductTypes().front();
    heading.Count = 1;
  }
  mark_->setText(FromCp1252(heading.Mark));
  type_->setCurrentText(FromCp1252(heading.Type));
  count_->setValue(heading.Count);
  weight_->setText(QString::number(heading.WeightPerPiece));
  // UpdateContinuation reads the whole heading, so it runs only after every field is filled.
  UpdateContinuation();  // also when the mark did not change
}

bool ElementDialog::EditHeading(const ScheduleRow& row) {
  Prepare(row);
  mark_->setFocus();
  return exec() == QDialog::Accepted;
}

AssembledHeading ElementDialog::Heading() const {
  AssembledHeading heading;
  // The text is trimmed and converted back to Windows-1252, the encoding the heading text uses.
  heading.Mark = ToCp1252(mark_->text().trimmed());
  heading.Type = ToCp1252(type_->currentText().trimmed());
  heading.Count = count_->value();
  // Only the numeric characters are kept; if the text still does not parse, the weight is 0.0.
  heading.WeightPerPiece = StrToFloatTolerant(KeepNumeric(weight_->text().toStdString()), 0.0);
  return heading;
}

void ElementDialog::UpdateContinuation() {
  // The whole heading is built just to ask IsContinuation. Disabling type and count keeps their
  // values, which Heading() still reads.
  const bool continuation = Heading().IsContinuation();
  type_->setEnabled(!continuation);
  count_->setEnabled(!continuation);
}

}  // namespace koltra
