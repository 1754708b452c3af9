// One wire-group row of the mesh editor ("Längs 1", "Längs 2" or "Tvär"): the fields a
// user types (grade, length, diameter, hook, spacing pairs, edge distances), the computed
// fields (far edge distances, wires and weight per mesh, the length with hook), and the
// moves between them and the group's record. The grade and diameter fields offer the
// catalogue's grades and diameters on their context menu.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "mesh/MeshRecord.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPoint;
class QWidget;

namespace koltra {

// Shows `text` in `field`, which takes at most `limit` characters when typed into; a
// longer stored text is shown and kept whole rather than cut.
void ShowLimitedText(QLineEdit* field, const QString& text, int limit);

class MeshGroupRow {
 public:
  enum Kind { Long1, Long2, Cross };

  static constexpr int kGradeLength = 10;

  MeshGroupRow(Kind kind, QWidget* parent);

  Kind GroupKind() const { return kind_; }
  QGroupBox* Box() const { return box_; }

  // Every field from the group's record.
  void Show(const MeshWireGroup& group);
  // The computed fields only.
  void ShowComputed(const MeshWireGroup& group);
  // The typed fields into the record; computed fields are left to the calculation.
  void Read(MeshWireGroup& group) const;

  // The cross-wire row of a page linked to a carrier page: grade, length and diameter
  // locked, spacing pairs and hook box hidden and `note` shown in their place.
  void SetLinked(bool linked, const QString& note);
  bool Linked() const { return linked_; }

  // The grade menu for the row's diameter and the diameters of the row's grade.
  QStringList GradeMenuItems() const;
  QStringList DiameterMenuItems() const;
  // A chosen menu item written into the grade or diameter field; `Chosen` follows.
  void ChooseGrade(const QString& item);
  void ChooseDiameter(const QString& item);

  // Called after a menu item has been written into a field: `grade` true for the grade
  // field, false for the diameter field.
  std::function<void(bool grade)> Chosen;

  // Every line edit a user types into, and the check boxes.
  std::vector<QLineEdit*> TypedFields() const;

  QLineEdit* Grade = nullptr;
  QLineEdit* Length = nullptr;
  QLineEdit* Diameter = nullptr;
  QCheckBox* Hook = nullptr;
  QCheckBox* Double = nullptr;  // longitudinal rows only; created hidden
  std::array<QLineEdit*, kMeshPairCount> N{};
  std::array<QLineEdit*, kMeshPairCount> S{};
  // Entered start slots ("f11"; "f12"; "f31", "f32") and computed end slots ("f21";
  // "f22"; "f41", "f42"), with the EndDim slot each shows.
  std::vector<QLineEdit*> Starts;
  std::vector<QLineEdit*> Ends;
  QLineEdit* WireCount = nullptr;  // "st/nät"
  QLineEdit* Weight = nullptr;     // "kg/nät"
  QLabel* HookLength = nullptr;    // length with hook, e.g. 2130(R24)
  QLabel* LinkNote = nullptr;      // cross row only

 private:
  QLineEdit* NewField(const QString& name, int maxLength, int width);
  QLineEdit* NewComputedField(const QString& name, int width);
  void Build(QWidget* parent);
  void ShowGradeMenu(const QPoint& at);
  void ShowDiameterMenu(const QPoint& at);

  Kind kind_;
  bool linked_ = false;
  QGroupBox* box_ = nullptr;
  QLabel* hookHeading_ = nullptr;      // "Krok"
  std::vector<QLabel*> pairHeadings_;  // "n" and "s" above the pairs
  std::vector<int> startSlots_;
  std::vector<int> endSlots_;
};

}  // namespace koltra
