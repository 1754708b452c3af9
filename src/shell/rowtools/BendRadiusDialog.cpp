// The bend-radius calculator "Bockningsradie".
#include "shell/rowtools/BendRadiusDialog.h"
#include "shell/common/DialogButtons.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace koltra {

BendRadiusDialog::BendRadiusDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Bockningsradie"));
  // Each spin starts from the calculator's own value and takes its range and step from the
  // calculator's range constant. AddSpin sets the value before it connects the spin to Recompute,
  // so no recompute runs while later fields are still null.
  diameter_ = AddSpin(BendRadiusCalculator::kDiameterRange, calculator_.Diameter);
  fyk_ = AddSpin(BendRadiusCalculator::kFykRange, calculator_.Fyk);
  fctk10_ = AddSpin(BendRadiusCalculator::kFctk10Range, calculator_.Fctk10);
  angle_ = AddSpin(BendRadiusCalculator::kAngleRange, calculator_.Angle);
  coverX10_ = AddSpin(BendRadiusCalculator::kCoverX10Range, calculator_.CoverX10);
  standard_ = new QCheckBox(QStringLiteral("Välj närmast högre std-radie"), this);
  standard_->setChecked(calculator_.UseStandard);
  // The check box is connected only after setChecked, for the same reason: Recompute reads every
  // field, and the later widgets do not exist yet.
  connect(standard_, &QCheckBox::toggled, this, [this] { Recompute(); });
  resultText_ = new QLabel(this);
  QFont bold = resultText_->font();
  bold.setBold(true);
  resultText_->setFont(bold);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Ø"), diameter_);
  fields->addRow(QStringLiteral("f yk"), fyk_);
  fields->addRow(QStringLiteral("f ctk(x10)"), fctk10_);
  fields->addRow(QStringLiteral("ß"), angle_);
  fields->addRow(QStringLiteral("c/Ø (x10)"), coverX10_);
  fields->addRow(standard_);
  fields->addRow(QStringLiteral("Resultat"), resultText_);

  QHBoxLayout* buttons = MakeOkCancelRow(this).Layout;

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  // The label gets a text for the starting values here; until this call result_ is still -1.
  Recompute();
}

QSpinBox* BendRadiusDialog::AddSpin(const InputRange& range, int start) {
  auto* spin = new QSpinBox(this);
  spin->setRange(range.Min, range.Max);
  spin->setSingleStep(range.Step);
  spin->setValue(start);
  // valueChanged fires on every step or typed value, so the result follows each change at once.
  connect(spin, &QSpinBox::valueChanged, this, [this] { Recompute(); });
  return spin;
}

void BendRadiusDialog::Preset(int diameter, bool useStandard, double fctk, double fyk, double angle,
                              int coverX10) {
  // The calculator takes the preset first; ShowValues then copies it into the widgets, which are
  // what Recompute reads from then on.
  calculator_.Preset(diameter, useStandard, fctk, fyk, angle, coverX10);
  ShowValues();
}

bool BendRadiusDialog::Ask(std::string_view /*grade*/, int diameter, bool useStandard, double fctk,
                           double fyk, double angle, int coverX10) {
  Preset(diameter, useStandard, fctk, fyk, angle, coverX10);
  return exec() == QDialog::Accepted;
}

void BendRadiusDialog::ShowValues() {
  // A copy, so the values pushed into the widgets stay the preset ones whatever the signals from
  // each setValue do to calculator_.
  const BendRadiusCalculator values = calculator_;
  // Without this guard the first setValue would run Recompute, which would write the other
  // widgets' old values back over the preset.
  filling_ = true;
  diameter_->setValue(values.Diameter);
  fyk_->setValue(values.Fyk);
  fctk10_->setValue(values.Fctk10);
  angle_->setValue(values.Angle);
  coverX10_->setValue(values.CoverX10);
  standard_->setChecked(values.UseStandard);
  filling_ = false;
  // One recompute, once all six widgets hold the preset.
  Recompute();
}

void BendRadiusDialog::Recompute() {
  if (filling_) return;
  // The widgets are the source of truth: every calculator field is rewritten from them before each
  // computation.
  calculator_.Diameter = diameter_->value();
  calculator_.Fyk = fyk_->value();
  calculator_.Fctk10 = fctk10_->value();
  calculator_.Angle = angle_->value();
  calculator_.CoverX10 = coverX10_->value();
  calculator_.UseStandard = standard_->isChecked();
  // Radius() gives -1 when the computation fails, and Result() reports that.
  result_ = calculator_.Radius();
  resultText_->setText(QString::fromStdString(calculator_.ResultText()));
}

}  // namespace koltra
