// The fast-mesh dialog "Snabbnät": a regular mesh of type 1 (one longitudinal group and
// the cross wires) or type 2 (two alternating longitudinal groups) built from grades,
// diameters, the outer size and a few spacings, with a picture of the mesh the values
// build.
#pragma once

#include <QDialog>

#include "mesh/FastMesh.h"
#include "mesh/MeshRecord.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace koltra {

class SettingsStore;
class MeshPicture;

class FastMeshDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kPlacementName = "FormFastMesh";

  explicit FastMeshDialog(SettingsStore* store = nullptr, QWidget* parent = nullptr);

  // Shows the dialog modally; on "OK" builds the mesh of the page shown into `mesh`.
  bool Execute(MeshRecord& mesh);
  // Fills the dialog from `mesh` when it has the shape of a fast mesh; otherwise false,
  // and the dialog shows type 1 with the values it had.
  bool LoadMesh(const MeshRecord& mesh);
  // The mesh of the values shown, cleared, built and calculated; false when it cannot
  // be built.
  bool BuildMesh(MeshRecord& mesh);

  // The values as the fields hold them.
  const FastMeshRules& Values();

  QTabWidget* Pages() const { return pages_; }
  QComboBox* GradeL1() const { return gradeL1_; }
  QComboBox* GradeL2() const { return gradeL2_; }
  QComboBox* GradeT() const { return gradeT_; }
  QSpinBox* DiameterL1() const { return diameterL1_; }
  QSpinBox* DiameterL2() const { return diameterL2_; }
  QSpinBox* DiameterT() const { return diameterT_; }
  QSpinBox* MeshLength() const { return length_; }
  QSpinBox* MeshWidth() const { return width_; }
  // "Typ 1"
  QSpinBox* Type1L1Edge() const { return t1L1Edge_; }
  QSpinBox* Type1L1Spacing() const { return t1L1Spacing_; }
  QSpinBox* Type1TStart() const { return t1TStart_; }
  QSpinBox* Type1TSpacing() const { return t1TSpacing_; }
  QCheckBox* Type1ManualCounts() const { return t1Manual_; }
  QSpinBox* Type1L1Count() const { return t1L1Count_; }
  QSpinBox* Type1TCount() const { return t1TCount_; }
  // "Typ 2"
  QSpinBox* Type2L1Edge() const { return t2L1Edge_; }
  QSpinBox* Type2Spacing() const { return t2Spacing_; }
  QSpinBox* Type2TStart() const { return t2TStart_; }
  QSpinBox* Type2TSpacing() const { return t2TSpacing_; }
  QSpinBox* Type2TCount() const { return t2TCount_; }
  QSpinBox* Type2DiffA() const { return t2DiffA_; }
  QSpinBox* Type2DiffB() const { return t2DiffB_; }
  MeshPicture* Preview() const { return preview_; }
  QPushButton* OkButton() const { return ok_; }

 protected:
  void done(int result) override;

 private:
  QWidget* BuildCommon();
  QWidget* BuildType1();
  QWidget* BuildType2();
  QSpinBox* NewSpin(const SpinRange& range, int step = 1);
  void ShowValues();
  void ReadValues();
  void ValuesChanged();
  // The picture of the mesh the values build; empty when they build none.
  void ShowPreview();
  void RestorePlacement();
  void SavePlacement();

  SettingsStore* store_ = nullptr;
  FastMeshRules values_;
  bool filling_ = false;  // the fields are being filled from values_

  QTabWidget* pages_ = nullptr;
  QComboBox* gradeL1_ = nullptr;
  QComboBox* gradeL2_ = nullptr;
  QComboBox* gradeT_ = nullptr;
  QSpinBox* diameterL1_ = nullptr;
  QSpinBox* diameterL2_ = nullptr;
  QSpinBox* diameterT_ = nullptr;
  QSpinBox* length_ = nullptr;
  QSpinBox* width_ = nullptr;
  QSpinBox* t1L1Edge_ = nullptr;
  QSpinBox* t1L1Spacing_ = nullptr;
  QSpinBox* t1TStart_ = nullptr;
  QSpinBox* t1TSpacing_ = nullptr;
  QCheckBox* t1Manual_ = nullptr;
  QSpinBox* t1L1Count_ = nullptr;
  QSpinBox* t1TCount_ = nullptr;
  QSpinBox* t2L1Edge_ = nullptr;
  QSpinBox* t2Spacing_ = nullptr;
  QSpinBox* t2TStart_ = nullptr;
  QSpinBox* t2TSpacing_ = nullptr;
  QSpinBox* t2TCount_ = nullptr;
  QSpinBox* t2DiffA_ = nullptr;
  QSpinBox* t2DiffB_ = nullptr;
  MeshPicture* preview_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace koltra
