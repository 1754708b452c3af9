// The spar-support generator "Sparstöd".
#include "shell/rowtools/SparSupportDialog.h"
#include "shell/common/DialogButtons.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>

#include "output/SparSupportPicture.h"
#include "shell/common/QtText.h"
#include "shell/rowtools/CanvasPictureFrame.h"

namespace koltra {

// Every field starts from a default SparSupportInput. Bend angle, weld angle and plug addition get
// a range holding only their start value, are disabled and are never connected to InputChanged.
// The closing InputChanged shows the initial result text and leaves OK disabled until Compute
// succeeds.
SparSupportDialog::SparSupportDialog(UserMessages& messages, QWidget* parent)
    : QDialog(parent), messages_(messages) {
  setWindowTitle(QStringLiteral("Sparstöd"));
  using In = SparSupportInput;
  const In start;
  length_ = AddSpin(In::kLengthRange, start.Length);
  spacing1_ = AddSpin(In::kSpacingRange, start.Spacing1);
  spacing2_ = AddSpin(In::kSpacingRange, start.Spacing2);
  height_ = AddSpin(In::kHeightRange, start.Height);

  grade_ = new QComboBox(this);
  for (const std::string& grade : SparSupportGrades()) grade_->addItem(FromCp1252(grade));
  // On a non-editable combo, setCurrentText selects only an existing entry. A start grade missing
  // from SparSupportGrades leaves the first entry current.
  grade_->setCurrentText(FromCp1252(start.Grade));
  connect(grade_, &QComboBox::currentIndexChanged, this, [this] { InputChanged(); });
  diameter_ = new QComboBox(this);
  for (int diameter : SparSupportDiameters()) diameter_->addItem(QString::number(diameter));
  diameter_->setCurrentText(QString::number(start.Diameter));
  connect(diameter_, &QComboBox::currentIndexChanged, this, [this] { InputChanged(); });
  count_ = AddSpin(In::kCountRange, start.Count);
  radius_ = AddFixedSpin(In::kRadiusRange, start.Radius);
  bendAngle_ = AddFixedSpin({start.BendAngle, start.BendAngle, 1}, start.BendAngle);
  weldAngle_ = AddFixedSpin({start.WeldAngle, start.WeldAngle, 1}, start.WeldAngle);
  plug_ = AddFixedSpin({start.PlugAddition, start.PlugAddition, 1}, start.PlugAddition);
  mark_ = new QLineEdit(FromCp1252(start.Mark), this);
  connect(mark_, &QLineEdit::textChanged, this, [this] { InputChanged(); });

  // The measures stand beside the drawing that shows what each letter measures.
  picture_ = new CanvasPictureFrame(this);
  picture_->setMinimumSize(420, 190);
  // The drawing reads the bend and weld spin boxes at each paint, so it always shows their current
  // values.
  picture_->SetDrawing([this](Canvas& canvas, int width, int height) {
    DrawSparSupportPicture(canvas, width, height, bendAngle_->value(), weldAngle_->value());
  });
  auto* measures = new QFormLayout;
  measures->addRow(QStringLiteral("L"), length_);
  measures->addRow(QStringLiteral("S1"), spacing1_);
  measures->addRow(QStringLiteral("S2"), spacing2_);
  measures->addRow(QStringLiteral("H"), height_);
  auto* top = new QHBoxLayout;
  top->addWidget(picture_, 1);
  top->addLayout(measures);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Stålsort"), grade_);
  fields->addRow(QStringLiteral("Dimension"), diameter_);
  fields->addRow(QStringLiteral("Antal"), count_);
  fields->addRow(QStringLiteral("Radie"), radius_);
  fields->addRow(QStringLiteral("Bockningsvinkel"), bendAngle_);
  fields->addRow(QStringLiteral("Svetsvinkel"), weldAngle_);
  fields->addRow(QStringLiteral("Höjdtillägg plastplugg"), plug_);
  fields->addRow(QStringLiteral("Littera"), mark_);

  compute_ = new QPushButton(QStringLiteral("Beräkna E-stänger"), this);
  connect(compute_, &QPushButton::clicked, this, [this] { Compute(); });
  result_ = new QLabel(this);
  QFont bold = result_->font();
  bold.setBold(true);
  result_->setFont(bold);

  const OkCancelRow row = MakeOkCancelRow(this, true, false);
  ok_ = row.Ok;
  QHBoxLayout* buttons = row.Layout;

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(fields);
  layout->addWidget(compute_);
  layout->addWidget(result_);
  layout->addLayout(buttons);
  InputChanged();
}

// The range is set before the value, so a start value outside it is clamped into the range. Every
// change of the value runs InputChanged.
QSpinBox* SparSupportDialog::AddSpin(const InputRange& range, int start) {
  auto* spin = new QSpinBox(this);
  spin->setRange(range.Min, range.Max);
  spin->setSingleStep(range.Step);
  spin->setValue(start);
  connect(spin, &QSpinBox::valueChanged, this, [this] { InputChanged(); });
  return spin;
}

// No step and no signal connection: the box is disabled, so its value only ever changes here.
QSpinBox* SparSupportDialog::AddFixedSpin(const InputRange& range, int value) {
  auto* spin = new QSpinBox(this);
  spin->setRange(range.Min, range.Max);
  spin->setValue(value);
  spin->setEnabled(false);
  return spin;
}

// OK is enabled only after a successful Compute, and Computed is checked again so an accepted
// window without a result still answers false.
bool SparSupportDialog::Run() {
  return exec() == QDialog::Accepted && Computed();
}

void SparSupportDialog::Result(ScheduleRow& row1, ScheduleRow& row2, std::string& mark,
                               int& count) const {
  support_.Result(row1, row2, mark, count);
}

// The diameter is parsed from the combo's text, which is filled from the integers of
// SparSupportDiameters.
SparSupportInput SparSupportDialog::Input() const {
  SparSupportInput input;
  input.Length = length_->value();
  input.Spacing1 = spacing1_->value();
  input.Spacing2 = spacing2_->value();
  input.Height = height_->value();
  input.Grade = ToCp1252(grade_->currentText());
  input.Diameter = diameter_->currentText().toInt();
  input.Count = count_->value();
  input.Radius = radius_->value();
  input.BendAngle = bendAngle_->value();
  input.WeldAngle = weldAngle_->value();
  input.PlugAddition = plug_->value();
  input.Mark = ToCp1252(mark_->text());
  return input;
}

// OK follows the outcome of this computation. On failure, the first result line is also shown as a
// message, as well as in the label.
bool SparSupportDialog::Compute() {
  support_.SetInput(Input());
  const bool computed = support_.Compute();
  ShowResult();
  ok_->setEnabled(computed);
  if (!computed) messages_.Show(support_.ResultLines().front());
  return computed;
}

QString SparSupportDialog::ResultText() const {
  return result_->text();
}

// The new input is handed to SparSupport at once, so the label shows what it reports for it. OK is
// disabled, so a fresh Compute is needed before the window can be accepted.
void SparSupportDialog::InputChanged() {
  support_.SetInput(Input());
  ShowResult();
  ok_->setEnabled(false);
}

// Result lines are converted with fromStdString, while the grade and mark fields go through
// FromCp1252 and ToCp1252.
void SparSupportDialog::ShowResult() {
  QStringList lines;
  for (const std::string& line : support_.ResultLines()) lines << QString::fromStdString(line);
  result_->setText(lines.join(QLatin1Char('\n')));
}

}  // namespace koltra
