// The bend-radius calculator "Bockningsradie": five spin fields and a check box over
// BendRadiusCalculator; every change shows the new radius under "Resultat".
#pragma once

#include <QDialog>
#include <string_view>

#include "shapes/BendRadiusCalculator.h"

class QCheckBox;
class QLabel;
class QSpinBox;

namespace koltra {

class BendRadiusDialog : public QDialog {
  Q_OBJECT

 public:
  explicit BendRadiusDialog(QWidget* parent = nullptr);

  // Presets the fields and shows the window modally; true on OK. The calculator
  // always works for K500C-T, so `grade` is not used.
  bool Ask(std::string_view grade, int diameter, bool useStandard, double fctk, double fyk,
           double angle, int coverX10);
  // Presets the fields as Ask does, without showing the window.
  void Preset(int diameter, bool useStandard, double fctk, double fyk, double angle, int coverX10);
  // The last computed radius (mm), -1 when it failed.
  int Result() const { return result_; }

  QSpinBox* DiameterField() const { return diameter_; }
  QSpinBox* FykField() const { return fyk_; }
  QSpinBox* Fctk10Field() const { return fctk10_; }
  QSpinBox* AngleField() const { return angle_; }
  QSpinBox* CoverX10Field() const { return coverX10_; }
  QCheckBox* StandardBox() const { return standard_; }
  QLabel* ResultLabel() const { return resultText_; }

 private:
  QSpinBox* AddSpin(const InputRange& range, int start);
  void ShowValues();
  void Recompute();

  BendRadiusCalculator calculator_;
  QSpinBox* diameter_ = nullptr;
  QSpinBox* fyk_ = nullptr;
  QSpinBox* fctk10_ = nullptr;
  QSpinBox* angle_ = nullptr;
  QSpinBox* coverX10_ = nullptr;
  QCheckBox* standard_ = nullptr;
  QLabel* resultText_ = nullptr;
  int result_ = -1;
  bool filling_ = false;  // no recomputing while Preset fills the fields one by one
};

}  // namespace koltra
