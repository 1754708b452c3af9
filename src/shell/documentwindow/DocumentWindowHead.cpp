// The document window's page head: its fields, the company rows or logo beside them,
// and the page's concrete values.
#include "shell/common/CompanyHead.h"
#include "shell/documentwindow/DocumentWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <array>

#include "document/HeadEditing.h"
#include "shell/common/FieldWidths.h"
#include "shell/common/QtText.h"
#include "shell/documentwindow/FlowLayout.h"

namespace koltra {

void DocumentWindow::FillCompany() {
  ShowCompanyHead(*logo_, company_);
}

// Five grid groups are set side by side in a flow layout, and kFields places each line edit in its
// group and row. headEdits_ is indexed by head index, so head indexes that have no entry in
// kFields get no line edit. Group 3 has Rev on row 0 and the two colour boxes on rows 1 and 2.
// Group 4 holds the company.
QWidget* DocumentWindow::BuildHead() {
  struct HeadField {
    int index;
    const char* label;
    int row;
    int group;  // of the groups side by side, left to right
  };
  static const HeadField kFields[] = {
      {kHeadObjectRow1, "Objekt", 0, 0},
      {kHeadObjectRow2, "", 1, 0},
      {kHeadObjectRow3, "", 2, 0},
      {kHeadObjectRow4, "", 3, 0},
      {kHeadDate, "Datum", 0, 1},
      {kHeadDateRev, "Rev dat", 1, 1},
      {kHeadProjectNo, "Uppdr nr", 2, 1},
      {kHeadDesignedBy, "Utförd av", 3, 1},
      {kHeadCheckedBy, "Granskad av", 0, 2},
      {kHeadTypePage, "Tillh typblad", 1, 2},
      {kHeadDrawing, "Tillh ritn", 2, 2},
      {kHeadFortNo, "Förteckn nr", 3, 2},
      {kHeadPageRevision, "Rev", 0, 3},
  };
  // The head's groups of fields side by side; on a narrow screen they wrap.
  auto* box = new QWidget(this);
  auto* flow = new FlowLayout(box);
  flow->setSpacing(12);
  constexpr int kGroups = 5;
  std::array<QGridLayout*, kGroups> groups{};
  for (QGridLayout*& group : groups) {
    auto* holder = new QWidget(box);
    group = new QGridLayout(holder);
    group->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(holder);
  }
  for (const HeadField& field : kFields) {
    QGridLayout* grid = groups[static_cast<std::size_t>(field.group)];
    auto* edit = new QLineEdit(box);
    headEdits_[static_cast<std::size_t>(field.index)] = edit;
    grid->addWidget(new QLabel(QString::fromUtf8(field.label), box), field.row, 0);
    grid->addWidget(edit, field.row, 1);
    // The number gets no edit signals, so it never passes through HeadEdited. Only the button's
    // AskFortNo changes it.
    if (field.index == kHeadFortNo) {
      // The schedule number changes only through its own command.
      edit->setMaxLength(15);
      edit->setReadOnly(true);
      edit->setStyleSheet(QStringLiteral("background: yellow"));
      auto* ask = new QPushButton(QStringLiteral("..."), box);
      ask->setFixedWidth(24);
      connect(ask, &QPushButton::clicked, this, &DocumentWindow::AskFortNo);
      grid->addWidget(ask, field.row, 2);
      continue;
    }
    // textEdited comes only from typing, not from setText, and gives an unfinished edit.
    // editingFinished gives the finished one.
    edit->setMaxLength(HeadTypingWidth(field.index));
    const int index = field.index;
    connect(edit, &QLineEdit::textEdited, this, [this, index] { HeadEdited(index, false); });
    connect(edit, &QLineEdit::editingFinished, this, [this, index] { HeadEdited(index, true); });
  }
  // The first entry is empty so that a page without a colour can be shown.
  static const char* const kColours[] = {"",    "Vit", "Röd",  "Grön",    "Gul",
                                         "Blå", "Grå", "Brun", "Violett", "Orange"};
  QGridLayout* colourGroup = groups[3];
  for (int i = 0; i < 2; ++i) {
    auto* colours = new QComboBox(box);
    for (const char* colour : kColours) colours->addItem(QString::fromUtf8(colour));
    colourBoxes_[static_cast<std::size_t>(i)] = colours;
    const int index = i == 0 ? kHeadColour1 : kHeadColour2;
    colourGroup->addWidget(
        new QLabel(i == 0 ? QStringLiteral("Färg 1") : QStringLiteral("Färg 2"), box), 1 + i, 0);
    colourGroup->addWidget(colours, 1 + i, 1);
    // activated fires only on the user's choice. The Loading check still keeps a fill from being
    // taken as an edit.
    connect(colours, &QComboBox::activated, this, [this, index, colours] {
      if (editor_.Loading) return;
      editor_.ChangeHeadField(index, ToCp1252(colours->currentText()));
      UpdateStatus();
    });
  }
  // "Företag": the company rows of the settings, or the logo when its file exists.
  QGridLayout* companyGroup = groups[4];
  companyGroup->addWidget(new QLabel(QStringLiteral("Företag"), box), 0, 0);
  for (std::size_t i = 0; i < company_.size(); ++i) {
    company_[i] = new QLabel(box);
    companyGroup->addWidget(company_[i], static_cast<int>(i), 1);
  }
  logo_ = new QLabel(box);
  // The logo spans the same four rows of column 1 as the company lines.
  companyGroup->addWidget(logo_, 0, 1, 4, 1);
  FillCompany();
  // Each group keeps its lines together at the top.
  for (QGridLayout* group : groups) group->setRowStretch(4, 1);
  // This comes last because each width is derived from the field's maxLength set above.
  FitHeadFields();
  return box;
}

// Every head field is wide enough for what may be typed into it, in its own font.
void DocumentWindow::FitHeadFields() {
  for (std::size_t index = 0; index < headEdits_.size(); ++index) {
    QLineEdit* edit = headEdits_[index];
    if (!edit) continue;
    const FieldChars chars =
        IsHeadDateField(static_cast<int>(index)) ? FieldChars::Digits : FieldChars::Text;
    edit->setMinimumWidth(LineEditWidthForChars(*edit, edit->maxLength(), chars));
  }
}

QLineEdit& DocumentWindow::HeadEdit(int headIndex) {
  // at() throws for an index outside the array. A slot without a line edit is dereferenced as it
  // is.
  return *headEdits_.at(static_cast<std::size_t>(headIndex));
}

void DocumentWindow::HeadEdited(int headIndex, bool finished) {
  // While the page is being filled in, nothing typed is stored.
  if (editor_.Loading) return;
  QLineEdit* edit = headEdits_[static_cast<std::size_t>(headIndex)];
  // Dates are kept as typed and tidied when the field is left.
  if (IsHeadDateField(headIndex) && !finished) {
    SetHeadField(editor_.Page, headIndex, ToCp1252(edit->text()));
    editor_.Modified = true;
    return;
  }
  // The editor returns the text as it stored it, which may differ from what was typed, for example
  // a tidied date. It is written back only when it differs, since setText also moves the cursor.
  const std::string stored = editor_.ChangeHeadField(headIndex, ToCp1252(edit->text()));
  const QString shown = FromCp1252(stored);
  if (shown != edit->text()) edit->setText(shown);
  UpdateStatus();
}

void DocumentWindow::FillHead() {
  // The previous Loading state is restored afterwards rather than cleared, so a fill made during
  // loading leaves loading on.
  const bool wasLoading = editor_.Loading;
  editor_.Loading = true;
  for (std::size_t i = 0; i < headEdits_.size(); ++i)
    if (headEdits_[i])
      headEdits_[i]->setText(FromCp1252(HeadFieldText(editor_.Page, static_cast<int>(i))));
  const int colourFields[2] = {kHeadColour1, kHeadColour2};
  for (std::size_t i = 0; i < 2; ++i) {
    const QString colour = FromCp1252(HeadFieldText(editor_.Page, colourFields[i]));
    int item = colourBoxes_[i]->findText(colour);
    // A colour missing from the list is added to the end of it, so the page's value shows as it
    // is. The added item stays in the box for later pages.
    if (item < 0) {
      colourBoxes_[i]->addItem(colour);
      item = colourBoxes_[i]->count() - 1;
    }
    colourBoxes_[i]->setCurrentIndex(item);
  }
  FillConcrete();
  editor_.Loading = wasLoading;
}

void DocumentWindow::FillConcrete() {
  // The blockers keep the two value changes from being sent as signals.
  const QSignalBlocker blockFctk(fctk_);
  const QSignalBlocker blockCover(cover_);
  fctk_->setValue(editor_.Page.ConcreteFctk10);
  cover_->setValue(editor_.Page.ConcreteCoverFactor10);
}

void DocumentWindow::SetConcreteValues(int fctk10, int coverFactor10) {
  // Both values go straight into the page, which is marked modified and has its rows refreshed.
  editor_.Page.ConcreteFctk10 = fctk10;
  editor_.Page.ConcreteCoverFactor10 = coverFactor10;
  editor_.Modified = true;
  RefreshRows(99);
}

}  // namespace koltra
