// The fast-mesh dialog "Snabbnät".
#include "shell/mesh/FastMeshDialog.h"
#include "shell/common/WidgetPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/SteelCatalogue.h"
#include "qt/SettingsStore.h"
#include "shell/common/DialogButtons.h"
#include "shell/common/QtText.h"
#include "shell/mesh/MeshPicture.h"

namespace koltra {
namespace {

// The grades are held as CP-1252 text and converted for display, in the order the list gives them.
void FillGrades(QComboBox* box, const std::vector<std::string>& grades) {
  for (const std::string& grade : grades) box->addItem(FromCp1252(grade));
}

// A grade that is not in the list leaves the box at its current choice rather than clearing it.
void ShowGrade(QComboBox* box, const std::string& grade) {
  const int index = box->findText(FromCp1252(grade));
  if (index >= 0) box->setCurrentIndex(index);
}

}  // namespace

FastMeshDialog::FastMeshDialog(SettingsStore* store, QWidget* parent)
    : QDialog(parent), store_(store), values_(FastMeshRules::MeshGrades(BarData())) {
  setWindowTitle(QStringLiteral("Snabbnät"));
  pages_ = new QTabWidget(this);
  pages_->addTab(BuildType1(), QStringLiteral("Typ 1"));
  pages_->addTab(BuildType2(), QStringLiteral("Typ 2"));
  // A page change changes ActiveType in ReadValues, so the preview is rebuilt for the page now
  // shown.
  connect(pages_, &QTabWidget::currentChanged, this, [this] { ValuesChanged(); });

  // The preview of the built mesh, redrawn on every change.
  preview_ = new MeshPicture(this);
  preview_->setObjectName("Preview");
  preview_->setMinimumSize(320, 200);

  // OK and Cancel come from the shared row helper. Only the OK button is kept, for OkButton.
  const OkCancelRow row = MakeOkCancelRow(this);
  ok_ = row.Ok;

  auto* upper = new QHBoxLayout;
  upper->addWidget(BuildCommon());
  upper->addWidget(pages_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(upper);
  layout->addWidget(preview_, 1);
  layout->addLayout(row.Layout);
  // The fields are filled from values_ only after every widget exists, because ShowValues and
  // ValuesChanged touch all of them. The saved placement is applied after that.
  ShowValues();
  RestorePlacement();
}

// Every spin box made here reports each value change to ValuesChanged, so the preview follows the
// typing.
QSpinBox* FastMeshDialog::NewSpin(const SpinRange& range, int step) {
  auto* spin = new QSpinBox(this);
  spin->setRange(range.Min, range.Max);
  spin->setSingleStep(step);
  connect(spin, &QSpinBox::valueChanged, this, [this] { ValuesChanged(); });
  return spin;
}

QWidget* FastMeshDialog::BuildCommon() {
  auto* box = new QGroupBox(this);
  auto* grid = new QGridLayout(box);
  gradeL1_ = new QComboBox(box);
  gradeL2_ = new QComboBox(box);
  gradeT_ = new QComboBox(box);
  // The items are added before the signal is connected, so filling the boxes does not call
  // ValuesChanged.
  for (QComboBox* grades : {gradeL1_, gradeL2_, gradeT_}) {
    FillGrades(grades, values_.Grades);
    connect(grades, &QComboBox::currentIndexChanged, this, [this] { ValuesChanged(); });
  }
  diameterL1_ = NewSpin(kFastDiameterRange);
  diameterL2_ = NewSpin(kFastDiameterRange);
  diameterT_ = NewSpin(kFastDiameterRange);
  grid->addWidget(new QLabel(QStringLiteral("Stålsort"), box), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Ø"), box), 0, 2);
  // Row 0 holds the column captions and rows 1 to 3 hold L1, L2 and the cross wires. Length and
  // width go to rows 4 and 5, and row 6 takes the spare height.
  const QStringList groups = {"Längs 1", "Längs 2", "Tvär"};
  QComboBox* grades[] = {gradeL1_, gradeL2_, gradeT_};
  QSpinBox* diameters[] = {diameterL1_, diameterL2_, diameterT_};
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(new QLabel(groups[i], box), 1 + i, 0);
    grid->addWidget(grades[i], 1 + i, 1);
    grid->addWidget(diameters[i], 1 + i, 2);
  }
  // Length and width move by 10 per arrow step, and every other spin box moves by 1.
  length_ = NewSpin(kFastLengthRange, 10);
  width_ = NewSpin(kFastWidthRange, 10);
  grid->addWidget(new QLabel(QStringLiteral("Längd"), box), 4, 0);
  grid->addWidget(length_, 4, 1);
  grid->addWidget(new QLabel(QStringLiteral("Bredd"), box), 5, 0);
  grid->addWidget(width_, 5, 1);
  grid->setRowStretch(6, 1);
  return box;
}

QWidget* FastMeshDialog::BuildType1() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  t1L1Edge_ = NewSpin(kFastDistanceRange);
  t1L1Spacing_ = NewSpin(kFastDistanceRange);
  t1TStart_ = NewSpin(kFastDistanceRange);
  t1TSpacing_ = NewSpin(kFastDistanceRange);
  // The check box decides whether the two counts below are used. ValuesChanged enables them only
  // while it is checked.
  t1Manual_ = new QCheckBox(QStringLiteral("Ange antal delningar manuellt"), page);
  connect(t1Manual_, &QCheckBox::toggled, this, [this] { ValuesChanged(); });
  t1L1Count_ = NewSpin(kFastCountRange);
  t1TCount_ = NewSpin(kFastCountRange);
  form->addRow(new QLabel(QStringLiteral("Längsstänger"), page));
  form->addRow(QStringLiteral("Utstick"), t1L1Edge_);
  form->addRow(QStringLiteral("Delning"), t1L1Spacing_);
  form->addRow(QStringLiteral("Antal delningar"), t1L1Count_);
  form->addRow(new QLabel(QStringLiteral("Tvärstänger"), page));
  form->addRow(QStringLiteral("Utstick"), t1TStart_);
  form->addRow(QStringLiteral("Delning"), t1TSpacing_);
  form->addRow(QStringLiteral("Antal delningar"), t1TCount_);
  form->addRow(t1Manual_);
  return page;
}

QWidget* FastMeshDialog::BuildType2() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  t2L1Edge_ = NewSpin(kFastDistanceRange);
  t2Spacing_ = NewSpin(kFastDistanceRange);
  t2TStart_ = NewSpin(kFastSignedRange);
  t2TSpacing_ = NewSpin(kFastDistanceRange);
  t2TCount_ = NewSpin(kFastCountRange);
  t2DiffA_ = NewSpin(kFastSignedRange);
  t2DiffB_ = NewSpin(kFastSignedRange);
  form->addRow(new QLabel(QStringLiteral("Längsstänger"), page));
  form->addRow(QStringLiteral("Utstick"), t2L1Edge_);
  form->addRow(QStringLiteral("Delning"), t2Spacing_);
  form->addRow(QStringLiteral("Differens A"), t2DiffA_);
  form->addRow(QStringLiteral("Differens B"), t2DiffB_);
  form->addRow(new QLabel(QStringLiteral("Tvärstänger"), page));
  form->addRow(QStringLiteral("Utstick"), t2TStart_);
  form->addRow(QStringLiteral("Delning"), t2TSpacing_);
  form->addRow(QStringLiteral("Antal delningar"), t2TCount_);
  return page;
}

void FastMeshDialog::ShowValues() {
  // filling_ holds ValuesChanged off while each setValue fires its signal. Without it, ReadValues
  // would copy half-filled fields back into values_ and overwrite the values still waiting to be
  // shown.
  filling_ = true;
  const FastMeshCommon& c = values_.Common;
  ShowGrade(gradeL1_, c.GradeL1);
  ShowGrade(gradeL2_, c.GradeL2);
  ShowGrade(gradeT_, c.GradeT);
  diameterL1_->setValue(c.DiameterL1);
  diameterL2_->setValue(c.DiameterL2);
  diameterT_->setValue(c.DiameterT);
  length_->setValue(c.Length);
  width_->setValue(c.Width);
  const FastMeshType1& t1 = values_.Type1;
  t1L1Edge_->setValue(t1.L1Edge);
  t1L1Spacing_->setValue(t1.L1Spacing);
  t1TStart_->setValue(t1.TStart);
  t1TSpacing_->setValue(t1.TSpacing);
  t1Manual_->setChecked(t1.ManualCounts);
  t1L1Count_->setValue(t1.L1Count);
  t1TCount_->setValue(t1.TCount);
  const FastMeshType2& t2 = values_.Type2;
  t2L1Edge_->setValue(t2.L1Edge);
  t2Spacing_->setValue(t2.Spacing);
  t2TStart_->setValue(t2.TStart);
  t2TSpacing_->setValue(t2.TSpacing);
  t2TCount_->setValue(t2.TCount);
  t2DiffA_->setValue(t2.DiffA);
  t2DiffB_->setValue(t2.DiffB);
  // ActiveType 2 shows the second page, and any other value shows the first.
  pages_->setCurrentIndex(values_.ActiveType == 2 ? 1 : 0);
  filling_ = false;
  // One ValuesChanged after filling reads the fields back, sets whether the counts are enabled and
  // draws the preview once.
  ValuesChanged();
}

void FastMeshDialog::ReadValues() {
  FastMeshCommon& c = values_.Common;
  // The shown grade text is turned back into CP-1252 for the rules. A box with no items gives
  // empty text.
  c.GradeL1 = ToCp1252(gradeL1_->currentText());
  c.GradeL2 = ToCp1252(gradeL2_->currentText());
  c.GradeT = ToCp1252(gradeT_->currentText());
  c.DiameterL1 = diameterL1_->value();
  c.DiameterL2 = diameterL2_->value();
  c.DiameterT = diameterT_->value();
  c.Length = length_->value();
  c.Width = width_->value();
  FastMeshType1& t1 = values_.Type1;
  t1.L1Edge = t1L1Edge_->value();
  t1.L1Spacing = t1L1Spacing_->value();
  t1.TStart = t1TStart_->value();
  t1.TSpacing = t1TSpacing_->value();
  t1.ManualCounts = t1Manual_->isChecked();
  t1.L1Count = t1L1Count_->value();
  t1.TCount = t1TCount_->value();
  FastMeshType2& t2 = values_.Type2;
  t2.L1Edge = t2L1Edge_->value();
  t2.Spacing = t2Spacing_->value();
  t2.TStart = t2TStart_->value();
  t2.TSpacing = t2TSpacing_->value();
  t2.TCount = t2TCount_->value();
  t2.DiffA = t2DiffA_->value();
  t2.DiffB = t2DiffB_->value();
  // Page index 1 maps to type 2, and every other index maps to type 1.
  values_.ActiveType = pages_->currentIndex() == 1 ? 2 : 1;
}

void FastMeshDialog::ValuesChanged() {
  if (filling_) return;
  ReadValues();
  // The numbers of spacings count only when they are given by hand.
  t1L1Count_->setEnabled(values_.Type1.ManualCounts);
  t1TCount_->setEnabled(values_.Type1.ManualCounts);
  ShowPreview();
}

void FastMeshDialog::ShowPreview() {
  // Guards against calls that come before the preview widget exists.
  if (preview_ == nullptr) return;
  MeshRecord mesh;
  // When Build fails, the picture is cleared so that it does not keep showing a mesh the current
  // values no longer build.
  if (values_.Build(mesh)) {
    preview_->SetMesh(mesh);
  } else {
    preview_->ClearPicture();
  }
}

const FastMeshRules& FastMeshDialog::Values() {
  // The fields are read first, so the caller gets what is shown even when no change signal has
  // run.
  ReadValues();
  return values_;
}

bool FastMeshDialog::LoadMesh(const MeshRecord& mesh) {
  // Reading first puts the shown values into values_ before LoadMesh works on them. ShowValues
  // then writes whatever LoadMesh left in values_ back into the fields.
  ReadValues();
  const bool fits = values_.LoadMesh(mesh);
  ShowValues();
  return fits;
}

bool FastMeshDialog::BuildMesh(MeshRecord& mesh) {
  ReadValues();
  return values_.Build(mesh);
}

bool FastMeshDialog::Execute(MeshRecord& mesh) {
  // Cancel or closing the window returns false without building anything. On OK the mesh is built
  // from the fields as they stand.
  if (exec() != QDialog::Accepted) return false;
  return BuildMesh(mesh);
}

void FastMeshDialog::done(int result) {
  // The placement is saved on every close, whether accepted or rejected, before the base class
  // ends the dialog.
  SavePlacement();
  QDialog::done(result);
}

void FastMeshDialog::RestorePlacement() {
  // The placement is saved and restored under the same name, kPlacementName, so the dialog reopens
  // where it was closed.
  RestoreWidgetPlacement(*this, store_, kPlacementName, false);
}

void FastMeshDialog::SavePlacement() {
  SaveWidgetPlacement(*this, store_, kPlacementName);
}

}  // namespace koltra
