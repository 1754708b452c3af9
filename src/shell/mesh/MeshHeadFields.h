// The lower part of the mesh editor: the six remark rows ("Konstr.del/Anm" with their
// revision letters) and the page head (object lines, dates, numbers, colours and the
// page's schedule number with its "..." button), and the moves between them and a page.
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "document/MeshPageHandler.h"

class QComboBox;
class QLineEdit;
class QToolButton;
class QWidget;

namespace koltra {

class MeshHeadFields {
 public:
  static constexpr int kConstrLength = 40;

  explicit MeshHeadFields(QWidget* parent);

  QWidget* RowsBox() const { return rowsBox_; }
  QWidget* HeadBox() const { return headBox_; }

  // Remark rows and head from `page`.
  void Show(const MeshPage& page);
  // Remark rows and head into `page`; the schedule number is not the form's to change.
  void Read(MeshPage& page) const;
  // A date field after typing: "YY-MM-DD" loses its dashes and six digits become a
  // full date.
  void TidyDate(QLineEdit* field) const;

  // Every line edit a user types into.
  std::vector<QLineEdit*> TypedFields() const;

  std::array<QLineEdit*, kMeshRemarkRows> Constr{};  // Constr1..Constr6
  std::array<QLineEdit*, kMeshRemarkRows> Rev{};     // rev1..rev6
  std::array<QLineEdit*, 4> Objects{};               // EditNewO1..EditNewO4
  QLineEdit* Date = nullptr;                         // EditNewD1 "Datum"
  QLineEdit* DateRev = nullptr;                      // EditNewD2 "Rev dat"
  QLineEdit* ProjectNo = nullptr;                    // EditNewD3 "Uppdr nr"
  QLineEdit* DesignedBy = nullptr;                   // EditNewD4 "Utförd av"
  QLineEdit* CheckedBy = nullptr;                    // EditNewD5 "Granskad av"
  QLineEdit* Drawing = nullptr;                      // EditNewD6 "Tillh ritn"
  QLineEdit* TypePage = nullptr;                     // EditNewD7 "Tillh typblad"
  QLineEdit* FortNo = nullptr;                       // EditNewD8 "Förteckn nr", read-only
  QLineEdit* PageRevision = nullptr;                 // EditNewD9 "Rev"
  QToolButton* FortNoButton = nullptr;               // OvcAttachedButton1 "..."
  QComboBox* Colour1 = nullptr;                      // ComboBoxNewC1 "Färg 1"
  QComboBox* Colour2 = nullptr;                      // ComboBoxNewC2 "Färg 2"

 private:
  // A head field with its index in the page head and its typing width.
  struct HeadField {
    QLineEdit* Field;
    int Index;
    int Length;
  };
  std::vector<HeadField> HeadFields() const;
  void BuildRows(QWidget* parent);
  void BuildHead(QWidget* parent);

  QWidget* rowsBox_ = nullptr;
  QWidget* headBox_ = nullptr;
};

}  // namespace koltra
