// The window "Lattice Girder".
#include "shell/girders/LatticeGirderDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <string>

#include "girders/DiameterCode.h"
#include "girders/GirderChoices.h"
#include "girders/GirderComputation.h"
#include "girders/GirderReadout.h"
#include "girders/GirderRow.h"
#include "shell/common/DialogButtons.h"
#include "shell/common/QtText.h"
#include "shell/girders/GirderSketch.h"

namespace koltra {
namespace {

// The background of an output field whose value is fine; red marks one that is not.
const QColor kAqua(0, 255, 255);

// The explicit size means the text needs no terminating null.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The range is set before the start value, so QSpinBox clamps a start value outside the range into
// it.
QSpinBox* MakeSpin(const InputRange& range, int start, const char* name, QWidget* parent) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QString::fromLatin1(name));
  spin->setRange(range.Min, range.Max);
  spin->setSingleStep(range.Step);
  spin->setValue(start);
  spin->setAlignment(Qt::AlignRight);
  return spin;
}

template <class Items>
QComboBox* MakeGradeList(const Items& grades, const char* name, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  for (std::string_view grade : grades) list->addItem(FromUtf8(grade));
  return list;
}

// Each code is shown as DiameterCodeDialogText and read back in ReadFields through
// DiameterCodeFromText, so the two must give back the same code.
template <class Items>
QComboBox* MakeDimensionList(const Items& codes, const char* name, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  for (int code : codes) list->addItem(QString::fromStdString(DiameterCodeDialogText(code)));
  return list;
}

// A value that is not among the items shows no choice at all.
void Choose(QComboBox* list, const QString& text) {
  // MatchFixedString matches the whole text without regard to case. When nothing matches, findText
  // gives -1, and setting index -1 clears the choice.
  list->setCurrentIndex(list->findText(text.trimmed(), Qt::MatchFixedString));
}

// The item chosen; empty when none is.
std::string Chosen(const QComboBox* list) {
  // ToCp1252 converts the shown item text for the girder's fields.
  return list->currentIndex() < 0 ? std::string() : ToCp1252(list->currentText());
}

void Colour(QLineEdit* field, bool fine) {
  QPalette colours = field->palette();
  colours.setColor(QPalette::Base, fine ? kAqua : QColor(Qt::red));
  field->setPalette(colours);
}

void Show(QLineEdit* field, const ShownValue& value) {
  field->setText(QString::fromStdString(value.Text));
  Colour(field, value.Fine);
}

}  // namespace

LatticeGirderDialog::LatticeGirderDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Lattice Girder"));
  // The OK button is kept so that Compute and Prepare can turn it on and off.
  const OkCancelRow buttons = MakeOkCancelRow(this);
  ok_ = buttons.Ok;
  cancel_ = buttons.Cancel;
  cancel_->setText(QStringLiteral("Cancel"));

  auto* sketch = new GirderSketch(this);
  auto* middle = new QVBoxLayout;
  middle->addWidget(BuildBarFields());
  middle->addWidget(BuildResultFields());
  middle->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addWidget(BuildGirderFields());
  columns->addLayout(middle);
  columns->addWidget(sketch, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addLayout(buttons.Layout);
  // The window is fixed at no less than 795 × 570, or larger if its layout needs more.
  setFixedSize(QSize(795, 570).expandedTo(sizeHint()));

  // girder_ starts from the defaults until Prepare replaces it with a row.
  GirderDefaults(girder_);
  ConnectInputs();
}

QWidget* LatticeGirderDialog::BuildGirderFields() {
  auto* box = new QWidget(this);
  // The spin starts at 1 girder; Prepare overwrites it from the row.
  in_.count = MakeSpin(kGirderCountRange, 1, "NrGirders", box);
  // The designation is only shown, never edited here. ReadFields still copies its text back into
  // the girder.
  out_[kLabel] = MakeOutput(kLabel, "Designation");
  out_[kLabel]->setAlignment(Qt::AlignLeft);
  in_.mark = new QLineEdit(box);
  in_.mark->setObjectName(QStringLiteral("Mark"));
  in_.mark->setMaxLength(kGirderMarkLength);
  in_.notes = new QLineEdit(box);
  in_.notes->setObjectName(QStringLiteral("Notes"));
  in_.notes->setMaxLength(kGirderNotesLength);
  auto* names = new QFormLayout;
  names->addRow(QStringLiteral("Total:"), in_.count);
  names->addRow(QStringLiteral("Label 1"), out_[kLabel]);
  names->addRow(QStringLiteral("Littera"), in_.mark);
  names->addRow(QStringLiteral("Remarks"), in_.notes);

  auto* type = new QGroupBox(QStringLiteral("Girder Type"), box);
  in_.single = new QRadioButton(QStringLiteral("Single"), type);
  in_.single->setObjectName(QStringLiteral("Single"));
  in_.twin = new QRadioButton(QStringLiteral("Double"), type);
  in_.twin->setObjectName(QStringLiteral("Double"));
  // A new window starts on the double type; Prepare sets the row's type.
  in_.twin->setChecked(true);
  // The group holds the two radio buttons as one exclusive choice, so only one is ever on.
  auto* types = new QButtonGroup(type);
  types->addButton(in_.single, 0);
  types->addButton(in_.twin, 1);
  auto* typeRow = new QHBoxLayout(type);
  typeRow->addWidget(in_.single);
  typeRow->addWidget(in_.twin);

  in_.height = MakeSpin(kGirderHeightRange, 150, "Height", box);
  in_.length = MakeSpin(kGirderLengthRange, 5000, "DesiredLength", box);
  in_.radius = MakeSpin(kGirderRadiusRange, 0, "Radius", box);
  in_.width = MakeSpin(kGirderWidthRange, 200, "DesiredWidth", box);
  auto* sizes = new QFormLayout;
  sizes->addRow(QStringLiteral("Height mm (b)"), in_.height);
  sizes->addRow(QStringLiteral("Desired Length mm"), in_.length);
  sizes->addRow(QStringLiteral("Radius mm (c)"), in_.radius);
  sizes->addRow(QStringLiteral("Desired Width mm (d)"), in_.width);

  auto* options = new QGroupBox(QStringLiteral("Options"), box);
  auto* optionList = new QVBoxLayout(options);
  auto option = [&](const char* caption, const char* name) {
    auto* check = new QCheckBox(QString::fromLatin1(caption), options);
    check->setObjectName(QString::fromLatin1(name));
    optionList->addWidget(check);
    return check;
  };
  in_.heatTreat = option("Heat treatment (v)", "HeatTreat");
  in_.paint = option("Painted (s)", "Paint");
  in_.halfStep = option("Half step (t)", "HalfStep");
  in_.evenTop = option("Even Top Line (u)", "EvenTop");

  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addLayout(names);
  column->addWidget(type);
  column->addLayout(sizes);
  column->addWidget(options);
  column->addStretch();
  return box;
}

QWidget* LatticeGirderDialog::BuildBarFields() {
  auto* box = new QGroupBox(this);
  in_.topGrade = MakeGradeList(kGirderBarGrades, "TopGrade", box);
  in_.topDimension = MakeDimensionList(kTopBarDimensions, "TopDimension", box);
  in_.diagonalDimension = MakeDimensionList(kDiagonalBarDimensions, "DiagonalDimension", box);
  in_.bottomGrade = MakeGradeList(kGirderBarGrades, "BottomGrade", box);
  in_.bottomDimension = MakeDimensionList(kBottomBarDimensions, "BottomDimension", box);
  auto* diagonalGrade = new QLabel(FromUtf8(kDiagonalGrade), box);
  diagonalGrade->setObjectName(QStringLiteral("DiagonalGrade"));
  QFont bold = diagonalGrade->font();
  bold.setBold(true);
  diagonalGrade->setFont(bold);

  auto* grid = new QGridLayout(box);
  grid->addWidget(new QLabel(QStringLiteral("Steel Grade"), box), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Dimension"), box), 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Weight (kg)"), box), 0, 4);
  grid->addWidget(new QLabel(QStringLiteral("Top Bar"), box), 1, 0);
  grid->addWidget(in_.topGrade, 1, 1);
  grid->addWidget(in_.topDimension, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("(dim)"), box), 1, 3);
  grid->addWidget(MakeOutput(kTopWeight, "TopWeight"), 1, 4);
  grid->addWidget(new QLabel(QStringLiteral("Diagonal Bar"), box), 2, 0);
  grid->addWidget(diagonalGrade, 2, 1);
  grid->addWidget(in_.diagonalDimension, 2, 2);
  grid->addWidget(new QLabel(QStringLiteral("(y)"), box), 2, 3);
  grid->addWidget(MakeOutput(kDiagonalWeight, "DiagonalWeight"), 2, 4);
  grid->addWidget(new QLabel(QStringLiteral("Bottom Bar"), box), 3, 0);
  grid->addWidget(in_.bottomGrade, 3, 1);
  grid->addWidget(in_.bottomDimension, 3, 2);
  grid->addWidget(new QLabel(QStringLiteral("(x)"), box), 3, 3);
  grid->addWidget(MakeOutput(kBottomWeight, "BottomWeight"), 3, 4);
  return box;
}

QWidget* LatticeGirderDialog::BuildResultFields() {
  auto* box = new QWidget(this);
  auto* form = new QFormLayout(box);
  form->setContentsMargins(0, 0, 0, 0);
  form->addRow(QStringLiteral("Length(mm)"), MakeOutput(kDiagonalLength, "DiagonalLength"));
  form->addRow(QStringLiteral("Dist \"D\""), MakeOutput(kWaveLength, "WaveLength"));
  form->addRow(QStringLiteral("Nr Dists"), MakeOutput(kNrWaves, "NrWaves"));
  form->addRow(QStringLiteral("Actual Length mm"), MakeOutput(kActualLength, "ActualLength"));
  form->addRow(QStringLiteral("Elevation middle mm"), MakeOutput(kElevation, "ElevationMiddle"));
  form->addRow(QStringLiteral("Unit Weight (kg)"), MakeOutput(kUnitWeight, "UnitWeight"));
  form->addRow(QStringLiteral("Total Weight (kg)"), MakeOutput(kTotalWeight, "TotalWeight"));
  return box;
}

// The field is read-only and takes no focus, so Tab passes over it. It starts aqua and is stored
// in out_[which] for ShowOutputs. The designation field is allowed 200 pixels; the others 90.
QLineEdit* LatticeGirderDialog::MakeOutput(Output which, const char* name) {
  auto* field = new QLineEdit(this);
  field->setObjectName(QString::fromLatin1(name));
  field->setReadOnly(true);
  field->setFocusPolicy(Qt::NoFocus);
  field->setAlignment(Qt::AlignRight);
  field->setMaximumWidth(which == kLabel ? 200 : 90);
  Colour(field, true);
  out_[which] = field;
  return field;
}

void LatticeGirderDialog::ConnectInputs() {
  // Every input runs InputChanged, so the outputs and OK follow each step of a spin box or each
  // new list choice.
  auto changed = [this] { InputChanged(); };
  for (QSpinBox* spin : {in_.count, in_.height, in_.length, in_.radius, in_.width})
    connect(spin, &QSpinBox::valueChanged, this, changed);
  for (QCheckBox* check : {in_.heatTreat, in_.paint, in_.halfStep, in_.evenTop})
    connect(check, &QCheckBox::toggled, this, changed);
  for (QComboBox* list : {in_.topGrade, in_.topDimension, in_.diagonalDimension, in_.bottomGrade,
                          in_.bottomDimension})
    connect(list, &QComboBox::currentIndexChanged, this, changed);
  // One of the two always turns on when the type changes.
  connect(in_.single, &QRadioButton::toggled, this, changed);
}

// Returns false, leaving `row` unchanged, both when the window is cancelled and when the girder
// read on OK fails CheckGirder. The row is written only on success.
bool LatticeGirderDialog::EditGirderRow(ScheduleRow& row) {
  Prepare(row);
  // The window is centred on its screen; with no screen, it stays where it is.
  if (QScreen* shownOn = screen()) move(shownOn->availableGeometry().center() - rect().center());
  if (exec() != QDialog::Accepted) return false;
  return WriteRow(row);
}

void LatticeGirderDialog::Prepare(const ScheduleRow& row) {
  // The row fills girder_, and its derived values are computed before anything is shown.
  RowToGirder(row, girder_);
  Compute();
  ShowGirder(false);
  // A grade the pick lists do not offer (the defaults' "Ps500") shows no choice and
  // reads back empty: OK waits until the user has picked every bar.
  if (!FieldsMakeGirder()) ok_->setEnabled(false);
}

bool LatticeGirderDialog::WriteRow(ScheduleRow& row) {
  // The fields are read again at OK, so the row gets exactly what the window shows, not what the
  // last signal left.
  ReadGirder();
  Compute();
  if (!CheckGirder(girder_)) return false;
  GirderToRow(girder_, row);
  return true;
}

void LatticeGirderDialog::Compute() {
  ComputeGirder(girder_);
  // OK is on only while the computed girder passes CheckGirder.
  ok_->setEnabled(CheckGirder(girder_));
}

void LatticeGirderDialog::ShowGirder(bool outputsOnly) {
  // Setting each field emits its change signal. filling_ makes InputChanged ignore those signals.
  // Without it, the first setter would read the other, not yet updated fields back into girder_
  // and overwrite the values still to be shown.
  filling_ = true;
  if (!outputsOnly) ShowInputs();
  ShowOutputs();
  filling_ = false;
}

void LatticeGirderDialog::ShowInputs() {
  in_.count->setValue(girder_.NrGirders);
  in_.mark->setText(FromCp1252(girder_.Mark));
  in_.notes->setText(FromCp1252(girder_.Notes));
  (girder_.IsSingle() ? in_.single : in_.twin)->setChecked(true);
  in_.height->setValue(girder_.Height);
  in_.length->setValue(girder_.DesiredLength);
  in_.radius->setValue(girder_.Radius);
  in_.width->setValue(girder_.DesiredWidth);
  in_.heatTreat->setChecked(girder_.HeatTreat);
  in_.paint->setChecked(girder_.Paint);
  in_.halfStep->setChecked(girder_.HalfStep);
  in_.evenTop->setChecked(girder_.EvenTop);
  Choose(in_.topGrade, FromCp1252(girder_.TopBar.SteelGrade));
  Choose(in_.topDimension,
         QString::fromStdString(DiameterCodeDialogText(girder_.TopBar.Dimension)));
  Choose(in_.diagonalDimension,
         QString::fromStdString(DiameterCodeDialogText(girder_.DiagonalBar.Dimension)));
  Choose(in_.bottomGrade, FromCp1252(girder_.BottomBar.SteelGrade));
  Choose(in_.bottomDimension,
         QString::fromStdString(DiameterCodeDialogText(girder_.BottomBar.Dimension)));
}

void LatticeGirderDialog::ShowOutputs() {
  out_[kLabel]->setText(FromCp1252(girder_.Designation));
  // The readout supplies each value's text and whether it is fine, which picks the field's colour.
  const GirderReadout shown = ReadoutOf(girder_);
  Show(out_[kActualLength], shown.ActualLength);
  Show(out_[kElevation], shown.ElevationMiddle);
  Show(out_[kTopWeight], shown.TopWeight);
  Show(out_[kDiagonalWeight], shown.DiagonalWeight);
  Show(out_[kBottomWeight], shown.BottomWeight);
  Show(out_[kDiagonalLength], shown.DiagonalLength);
  Show(out_[kWaveLength], shown.WaveLength);
  Show(out_[kNrWaves], shown.NrWaves);
  Show(out_[kUnitWeight], shown.UnitWeight);
  Show(out_[kTotalWeight], shown.TotalWeight);
}

void LatticeGirderDialog::ReadGirder() {
  filling_ = true;
  ReadFields(girder_);
  filling_ = false;
}

// A list with no choice reads as an empty grade, or as the code DiameterCodeFromText gives for
// empty text. The diagonal's grade is always the fixed kDiagonalGrade, since the window offers no
// choice for it.
void LatticeGirderDialog::ReadFields(Girder& girder) const {
  girder.NrGirders = in_.count->value();
  girder.Designation = ToCp1252(out_[kLabel]->text());
  girder.Mark = ToCp1252(in_.mark->text());
  girder.Notes = ToCp1252(in_.notes->text());
  girder.GirderType = in_.single->isChecked() ? kGirderSingle : kGirderDouble;
  girder.Height = in_.height->value();
  girder.DesiredLength = in_.length->value();
  girder.Radius = in_.radius->value();
  girder.DesiredWidth = in_.width->value();
  girder.HeatTreat = in_.heatTreat->isChecked();
  girder.Paint = in_.paint->isChecked();
  girder.HalfStep = in_.halfStep->isChecked();
  girder.EvenTop = in_.evenTop->isChecked();
  girder.TopBar.SteelGrade = Chosen(in_.topGrade);
  girder.TopBar.Dimension = DiameterCodeFromText(Chosen(in_.topDimension));
  girder.BottomBar.SteelGrade = Chosen(in_.bottomGrade);
  girder.BottomBar.Dimension = DiameterCodeFromText(Chosen(in_.bottomDimension));
  girder.DiagonalBar.SteelGrade = kDiagonalGrade;
  girder.DiagonalBar.Dimension = DiameterCodeFromText(Chosen(in_.diagonalDimension));
}

bool LatticeGirderDialog::FieldsMakeGirder() const {
  // This works on a copy, so girder_ and the outputs stay as computed from the row. Only the
  // answer, whether the fields as shown make a valid girder, is used.
  Girder read = girder_;
  ReadFields(read);
  ComputeGirder(read);
  return CheckGirder(read);
}

void LatticeGirderDialog::InputChanged() {
  // Changes made while the window fills its own fields are ignored. After a user's change, only
  // the outputs are rewritten, so the input being edited keeps its text and cursor.
  if (filling_) return;
  ReadGirder();
  Compute();
  ShowGirder(true);
}

}  // namespace koltra
