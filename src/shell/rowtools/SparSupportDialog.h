// The spar-support generator "Sparstöd": the support's length, spacings and height
// with the bar's grade, diameter, count and mark; "Beräkna E-stänger" computes the two
// E-shaped bars through SparSupport, and only a computed result can be accepted.
#pragma once

#include <QDialog>
#include <QString>
#include <string>

#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"
#include "shapes/SparSupport.h"
#include "shell/rowtools/CanvasPictureFrame.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace koltra {

class SparSupportDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SparSupportDialog(UserMessages& messages, QWidget* parent = nullptr);

  // Shows the window modally; true when the user accepts a computed result.
  bool Run();
  // The two rows, the mark (Windows-1252) and the count of the last computation.
  // Leaves the arguments as they are when nothing has been computed.
  void Result(ScheduleRow& row1, ScheduleRow& row2, std::string& mark, int& count) const;

  // "Beräkna E-stänger" without the button: true when the bars could be computed.
  bool Compute();
  bool Computed() const { return support_.Computed(); }
  // The inputs as the fields hold them now.
  SparSupportInput Input() const;
  // "E1: ..." and "E2: ..." on two lines, "Ingen beräkning gjord", or the failure.
  QString ResultText() const;

  QSpinBox* LengthField() const { return length_; }
  QSpinBox* Spacing1Field() const { return spacing1_; }
  QSpinBox* Spacing2Field() const { return spacing2_; }
  QSpinBox* HeightField() const { return height_; }
  QComboBox* GradeBox() const { return grade_; }
  QComboBox* DiameterBox() const { return diameter_; }
  QSpinBox* CountField() const { return count_; }
  QSpinBox* RadiusField() const { return radius_; }
  QSpinBox* BendAngleField() const { return bendAngle_; }
  QSpinBox* WeldAngleField() const { return weldAngle_; }
  QSpinBox* PlugField() const { return plug_; }
  QLineEdit* MarkEdit() const { return mark_; }
  QPushButton* ComputeButton() const { return compute_; }
  QPushButton* OkButton() const { return ok_; }
  QLabel* ResultLabel() const { return result_; }
  // The drawing of the support with the letters of its measures.
  CanvasPictureFrame* Picture() const { return picture_; }

 private:
  QSpinBox* AddSpin(const InputRange& range, int start);
  // A value the window shows but does not let the user change.
  QSpinBox* AddFixedSpin(const InputRange& range, int value);
  // Any change of an input drops the result and disables OK.
  void InputChanged();
  void ShowResult();

  UserMessages& messages_;
  SparSupport support_;
  QSpinBox* length_ = nullptr;
  QSpinBox* spacing1_ = nullptr;
  QSpinBox* spacing2_ = nullptr;
  QSpinBox* height_ = nullptr;
  QComboBox* grade_ = nullptr;
  QComboBox* diameter_ = nullptr;
  QSpinBox* count_ = nullptr;
  QSpinBox* radius_ = nullptr;
  QSpinBox* bendAngle_ = nullptr;
  QSpinBox* weldAngle_ = nullptr;
  QSpinBox* plug_ = nullptr;
  QLineEdit* mark_ = nullptr;
  QPushButton* compute_ = nullptr;
  QPushButton* ok_ = nullptr;
  QLabel* result_ = nullptr;
  CanvasPictureFrame* picture_ = nullptr;
};

}  // namespace koltra
