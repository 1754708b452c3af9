// The minimum-length confirmation "Bekräfta".
#include "shell/rowtools/ConfirmMinimumDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Encoding.h"
#include "shell/common/FieldWidths.h"
#include "shell/common/GridColumns.h"

namespace koltra {
namespace {

// The length is passed explicitly, since a string_view need not end in a null character.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* BoldLabel(std::string_view text, QWidget* parent) {
  auto* label = new QLabel(FromUtf8(text), parent);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

// A box shows the longest value its field takes whole, also when it is drawn bold.
int BoxWidth(const QLineEdit& box, int field) {
  // GridColumnOf gives the field's shown width in characters and whether the field holds digits or
  // text.
  const GridColumn& column = GridColumnOf(field);
  const int count = column.shownWidth;
  const FieldChars chars = column.digits ? FieldChars::Digits : FieldChars::Text;
  QFont bold = box.font();
  bold.setBold(true);
  // The wider of the normal and bold measurements is used, because FillRow turns marked boxes
  // bold. With a fixed width that fits both, highlighting never changes the layout.
  return LineEditWidthForPixels(
      box, std::max(CharsWidth(box.font(), count, chars), CharsWidth(bold, count, chars)));
}

}  // namespace

ConfirmMinimumDialog::ConfirmMinimumDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(FromUtf8(kConfirmCaption));
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(2);
  const std::array<std::string_view, 3> headings = {kConfirmTypedHeading, kConfirmWithHeading,
                                                    kConfirmWithoutHeading};
  // Each row of boxes takes three grid lines: its heading, the box captions, the boxes.
  for (int row = 0; row < 3; ++row) {
    const int line = row * 3;
    // The heading spans all kConfirmFieldCount field columns.
    grid->addWidget(BoldLabel(headings[static_cast<std::size_t>(row)], this), line, 0, 1,
                    kConfirmFieldCount);
    for (int field = 0; field < kConfirmFieldCount; ++field) {
      const auto index = static_cast<std::size_t>(field);
      grid->addWidget(new QLabel(FromUtf8(kConfirmCaptions[index]), this), line + 1, field);
      auto* box = new QLineEdit(this);
      box->setReadOnly(true);
      // The boxes only display values: they are read-only and take no focus.
      box->setFocusPolicy(Qt::NoFocus);
      box->setFixedWidth(BoxWidth(*box, kConfirmFields[index]));
      boxes_[static_cast<std::size_t>(row)][index] = box;
      grid->addWidget(box, line + 2, field);
    }
  }
  useWith_ = new QPushButton(FromUtf8(kConfirmUseButton), this);
  useWithout_ = new QPushButton(FromUtf8(kConfirmUseButton), this);
  // The two buttons share a caption and are told apart by their row. Each sits in the column after
  // the last field, on the box line of its row. The typed row has no button.
  grid->addWidget(useWith_, kWithRow * 3 + 2, kConfirmFieldCount);
  grid->addWidget(useWithout_, kWithoutRow * 3 + 2, kConfirmFieldCount);
  // Each button records its choice and closes the window as accepted.
  connect(useWith_, &QPushButton::clicked, this, [this] { Choose(kChoiceWithMinimum); });
  connect(useWithout_, &QPushButton::clicked, this, [this] { Choose(kChoiceWithoutMinimum); });

  auto* note = new QLabel(FromUtf8(kConfirmNote), this);
  note->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(note);
}

QLineEdit* ConfirmMinimumDialog::Box(int row, int field) const {
  // Out-of-range indices give null. FillRow calls it only with row constants and field indices
  // that are in range.
  if (row < 0 || row >= 3 || field < 0 || field >= kConfirmFieldCount) return nullptr;
  return boxes_[static_cast<std::size_t>(row)][static_cast<std::size_t>(field)];
}

void ConfirmMinimumDialog::FillRow(int row, const ScheduleRow& values,
                                   const std::array<bool, kConfirmFieldCount>* marks,
                                   const QColor& markColour) {
  for (int field = 0; field < kConfirmFieldCount; ++field) {
    const auto index = static_cast<std::size_t>(field);
    QLineEdit* box = Box(row, field);
    // Row field text is Windows-1252, so it is converted to UTF-8 before it becomes a QString.
    box->setText(FromUtf8(Cp1252ToUtf8(RowFieldText(values, kConfirmFields[index]))));
    // The typed row passes null marks, so none of its boxes is highlighted.
    const bool marked = marks && (*marks)[index];
    QPalette colours = palette();
    // The palette is rebuilt from the dialog's own palette on every fill, so a box marked on an
    // earlier fill returns to the normal text colour.
    colours.setColor(QPalette::Text, marked ? markColour : palette().color(QPalette::WindowText));
    box->setPalette(colours);
    QFont font = box->font();
    // setBold(marked) also clears the bold left by an earlier fill.
    font.setBold(marked);
    box->setFont(font);
  }
}

void ConfirmMinimumDialog::Fill(const ScheduleRow& typed, const ScheduleRow& withMinimum,
                                const ScheduleRow& withoutMinimum) {
  // ConfirmHighlights decides which boxes of the two computed rows are marked.
  const HighlightedBoxes marks = ConfirmHighlights(typed, withMinimum, withoutMinimum);
  // The with-minimum differences are drawn in blue, the without-minimum ones in red.
  FillRow(kTypedRow, typed, nullptr, QColor());
  FillRow(kWithRow, withMinimum, &marks.withMinimum, QColor(Qt::blue));
  FillRow(kWithoutRow, withoutMinimum, &marks.withoutMinimum, QColor(Qt::red));
  // The choice is reset, so a window closed without pressing a button reports kChoiceClosed.
  choice_ = kChoiceClosed;
}

int ConfirmMinimumDialog::ConfirmMinimum(const ScheduleRow& typed, const ScheduleRow& withMinimum,
                                         const ScheduleRow& withoutMinimum) {
  // If the two computed rows do not differ, the window is never shown and the with-minimum result
  // is taken.
  if (!RowsDifferForConfirmation(withMinimum, withoutMinimum)) return kChoiceWithMinimum;
  Fill(typed, withMinimum, withoutMinimum);
  // The return value of exec is not used: choice_ carries the answer, because both buttons accept
  // and closing the window leaves kChoiceClosed.
  exec();
  return choice_;
}

void ConfirmMinimumDialog::Choose(int choice) {
  // The choice is set before accept, so it is already in place when exec returns.
  choice_ = choice;
  accept();
}

}  // namespace koltra
