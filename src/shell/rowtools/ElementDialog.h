// The heading of an assembled product, window "Samlad Produkt": mark, product type,
// count and the (hidden) weight per piece, written as the bracketed heading text.
// A continuation mark ("@" first) leaves type and count to the main page.
#pragma once

#include <QDialog>
#include <string>

#include "core/ScheduleRecords.h"
#include "shapes/AssembledProduct.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace koltra {

class ElementDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ElementDialog(QWidget* parent = nullptr);

  // Shows the window modally over the heading `row` holds (if any); true on OK.
  bool EditHeading(const ScheduleRow& row);
  // Fills the window as EditHeading does, without showing it.
  void Prepare(const ScheduleRow& row);

  // The heading the fields describe; its texts are Windows-1252.
  AssembledHeading Heading() const;
  // The bracketed text (Windows-1252) that goes into row 1 as free text.
  std::string HeadingText() const { return Heading().Text(); }

  QLineEdit* MarkEdit() const { return mark_; }
  QComboBox* TypeBox() const { return type_; }
  QSpinBox* CountBox() const { return count_; }
  QLineEdit* WeightEdit() const { return weight_; }
  QLabel* HelpLabel() const { return help_; }
  QPushButton* OkButton() const { return ok_; }

 private:
  // Type and count belong to the main page when the mark starts with "@".
  void UpdateContinuation();

  QLineEdit* mark_ = nullptr;
  QComboBox* type_ = nullptr;
  QSpinBox* count_ = nullptr;
  QLineEdit* weight_ = nullptr;
  QLabel* help_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace koltra
