// The interval dialog "Intervallklippning": the first bar, the steps of the difference
// row and the closing bar of an interval side by side, with the counts and the mode of
// the steps. It works on a copy of the page and recomputes the three rows whenever a
// field is left; the rules live in IntervalRows.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "core/ScheduleRecords.h"
#include "document/IntervalRows.h"
#include "shell/rowtools/CanvasPictureFrame.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace koltra {

class ColumnDefaults;
class OwnTypeList;
class PageHandler;

class IntervalDialog : public QDialog {
  Q_OBJECT

 public:
  // `defaults` gives the open columns of each code; null means the built-in defaults.
  explicit IntervalDialog(const ColumnDefaults* defaults = nullptr, QWidget* parent = nullptr);
  ~IntervalDialog() override;

  // Opens the dialog on a copy of `page` at row `rowIndex` (1..20). On OK the copy,
  // with the interval's three rows computed, is written into `page` and the answer
  // is true. A row that can carry no interval is refused with a message.
  bool Edit(SchedulePage& page, int rowIndex, const OwnTypeList* ownTypes, PageHandler& pages);
  // Fills the window as Edit does, without showing it; false (after the message)
  // when the row can carry no interval.
  bool Prepare(const SchedulePage& page, int rowIndex, const OwnTypeList* ownTypes,
               PageHandler& pages);

  // The page copy as edited so far, and the first bar's row on it.
  const SchedulePage& Page() const { return page_; }
  int FirstRow() const { return firstRow_; }

  // Stores the fields into the page copy, computes the three rows and shows them
  // again; what leaving a field, changing a count or the mode does.
  void Recompute();
  // "Radie": the bend radius of the first bar's grade and diameter becomes the
  // written radius of both bars.
  void CalcRadius();

  // The fields by row field number; null where the row shows no such field.
  QLineEdit* FirstField(int field) const { return FieldAt(first_, field); }
  QLineEdit* DifferenceField(int field) const { return FieldAt(difference_, field); }
  QLineEdit* ClosingField(int field) const { return FieldAt(closing_, field); }
  QLabel* Caption(int field) const;
  QSpinBox* GroupsField() const { return groups_; }
  QSpinBox* PerGroupField() const { return perGroup_; }
  QLineEdit* TotalField() const { return total_; }
  QRadioButton* PerBarButton() const { return perBar_; }
  QRadioButton* PerGroupButton() const { return perGroupMode_; }
  // The example of the chosen mode.
  CanvasPictureFrame* Picture() const { return picture_; }
  QPushButton* RadiusButton() const { return radius_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 private:
  using FieldRow = std::array<QLineEdit*, kRowFieldCount + 1>;

  static QLineEdit* FieldAt(const FieldRow& row, int field);
  QLineEdit* AddField(FieldRow& row, int field, int maxLength, bool readOnly);
  void BuildFields(QGridLayout* grid);
  QWidget* BuildCounts();
  QWidget* BuildNote();

  // Fills the fields from the three rows.
  void LoadRows();
  // Writes the fields and counts into the three rows.
  void StoreFields();
  // Shows each measure's three fields only when the code uses its column.
  void ShowColumns();
  IntervalCounts Counts() const;
  void ShowTotal();
  // Stores, optionally sets the radius, computes and reloads; on any failure the
  // page copy and the fields stay as they were.
  void Update(bool withRadius);

  std::unique_ptr<ColumnDefaults> builtInDefaults_;
  const ColumnDefaults* defaults_ = nullptr;
  const OwnTypeList* ownTypes_ = nullptr;
  PageHandler* pages_ = nullptr;
  SchedulePage page_;
  int firstRow_ = 0;
  bool filling_ = false;  // no recomputing while the fields are filled

  FieldRow first_{};
  FieldRow difference_{};
  FieldRow closing_{};
  std::array<QLabel*, kRowFieldCount + 1> captions_{};
  QSpinBox* groups_ = nullptr;
  QSpinBox* perGroup_ = nullptr;
  QLineEdit* total_ = nullptr;
  QRadioButton* perBar_ = nullptr;
  QRadioButton* perGroupMode_ = nullptr;
  CanvasPictureFrame* picture_ = nullptr;
  QPushButton* radius_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace koltra
