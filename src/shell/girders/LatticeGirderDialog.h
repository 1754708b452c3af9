// "Lattice Girder" (the command "SB Balken"): one girder row edited in a window of its
// own. The window gathers the count, mark, remark, type, height, lengths, radius, width,
// options and bars, shows what the girder rules make of them after every change, and
// on OK writes the girder into the row. Unlike the rest of the editor its texts are
// English. One window serves the whole run; the rules are the girder room's.
#pragma once

#include <QDialog>
#include <array>

#include "core/ScheduleRecords.h"
#include "girders/GirderModel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace koltra {

class LatticeGirderDialog : public QDialog {
  Q_OBJECT

 public:
  explicit LatticeGirderDialog(QWidget* parent = nullptr);

  // Shows the girder of `row` (the defaults on an empty row) modally. OK writes the
  // girder as the fields leave it into `row` and answers true; Cancel leaves `row`
  // as it was.
  bool EditGirderRow(ScheduleRow& row);

  // The window as EditGirderRow opens it on `row`, without showing it.
  void Prepare(const ScheduleRow& row);
  // What OK does to `row`: the girder read from the fields, computed and written.
  // A girder that cannot be made is not written (false).
  bool WriteRow(ScheduleRow& row);
  // The girder as last computed.
  const Girder& Model() const { return girder_; }

  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 private:
  // The fields the user fills in; each is named after what it feeds in the girder,
  // so that tests find them.
  struct Inputs {
    QSpinBox* count = nullptr;
    QLineEdit* mark = nullptr;
    QLineEdit* notes = nullptr;
    QRadioButton* single = nullptr;
    QRadioButton* twin = nullptr;
    QSpinBox* height = nullptr;
    QSpinBox* length = nullptr;
    QSpinBox* radius = nullptr;
    QSpinBox* width = nullptr;
    QCheckBox* heatTreat = nullptr;
    QCheckBox* paint = nullptr;
    QCheckBox* halfStep = nullptr;
    QCheckBox* evenTop = nullptr;
    QComboBox* topGrade = nullptr;
    QComboBox* topDimension = nullptr;
    QComboBox* diagonalDimension = nullptr;
    QComboBox* bottomGrade = nullptr;
    QComboBox* bottomDimension = nullptr;
  };
  // The fields that show what the rules computed.
  enum Output {
    kLabel,
    kActualLength,
    kElevation,
    kTopWeight,
    kDiagonalWeight,
    kBottomWeight,
    kDiagonalLength,
    kWaveLength,
    kNrWaves,
    kUnitWeight,
    kTotalWeight,
    kOutputCount
  };

  QWidget* BuildGirderFields();
  QWidget* BuildBarFields();
  QWidget* BuildResultFields();
  QLineEdit* MakeOutput(Output which, const char* name);
  void ConnectInputs();

  // Runs the girder rules and lets OK through only for a girder that can be made.
  void Compute();
  // Fills the fields from the girder: the inputs too unless `outputsOnly`.
  void ShowGirder(bool outputsOnly);
  void ShowInputs();
  void ShowOutputs();
  // The girder's inputs from the fields: into the window's girder, or into `girder`.
  void ReadGirder();
  void ReadFields(Girder& girder) const;
  // Whether the girder the fields hold, as OK would read it, can be made.
  bool FieldsMakeGirder() const;
  // Any input changed by the user: read, compute and show the results again.
  void InputChanged();

  Girder girder_;
  // Set while the window fills its own fields, whose signals then are no user's change.
  bool filling_ = false;
  Inputs in_;
  std::array<QLineEdit*, kOutputCount> out_{};
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace koltra
