// The three windows of "Infoga från fil" and their adapter to the insertion.
#include "shell/documentwindow/InsertPagesDialogs.h"

#include <QByteArray>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/UserMessages.h"
#include "shell/common/DialogButtons.h"
#include "shell/common/QtText.h"

namespace koltra {
namespace {

// Each item keeps its number's own bytes, so what a button passes on is exactly
// what the choices listed.
constexpr int kNumberRole = Qt::UserRole;

// Reads back the raw bytes stored by FillList instead of the displayed text, so the number never
// passes through a text conversion.
std::string NumberOf(const QListWidgetItem* item) {
  return item->data(kNumberRole).toByteArray().toStdString();
}

// Adds the numbers in the given order. Each item shows the converted text and keeps the original
// bytes under kNumberRole.
void FillList(QListWidget* list, const std::vector<std::string>& numbers) {
  list->clear();
  for (const std::string& number : numbers) {
    auto* item = new QListWidgetItem(FromCp1252(number), list);
    item->setData(kNumberRole, QByteArray::fromStdString(number));
  }
}

// The numbers come out in list order, not in the order they were selected.
std::vector<std::string> SelectedNumbers(const QListWidget* list) {
  std::vector<std::string> numbers;
  for (int row = 0; row < list->count(); ++row) {
    if (list->item(row)->isSelected()) numbers.push_back(NumberOf(list->item(row)));
  }
  return numbers;
}

// The selected number of a single-selection list; empty when none is.
std::string SelectedNumber(const QListWidget* list) {
  const std::vector<std::string> numbers = SelectedNumbers(list);
  return numbers.empty() ? std::string() : numbers.front();
}

// Selects the item of `number` alone; clears the selection when there is none.
void SelectNumber(QListWidget* list, const std::string& number) {
  // Only the first matching item is selected. An unknown or empty number leaves the list with no
  // selection.
  list->clearSelection();
  for (int row = 0; row < list->count(); ++row) {
    if (NumberOf(list->item(row)) != number) continue;
    list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(list->item(row));
    return;
  }
}

QListWidget* MakeList(QWidget* parent, QAbstractItemView::SelectionMode mode) {
  auto* list = new QListWidget(parent);
  list->setSelectionMode(mode);
  return list;
}

// The document's own numbers are shown on yellow.
QListWidget* MakeExistingList(QWidget* parent) {
  QListWidget* list = MakeList(parent, QAbstractItemView::SingleSelection);
  QPalette colours = list->palette();
  colours.setColor(QPalette::Base, QColor(Qt::yellow));
  list->setPalette(colours);
  return list;
}

// "Befintliga förteckningsnummer" above its list.
QVBoxLayout* ExistingColumn(QWidget* parent, QListWidget* list) {
  auto* column = new QVBoxLayout;
  column->addWidget(new QLabel(QStringLiteral("Befintliga förteckningsnummer"), parent));
  column->addWidget(list);
  return column;
}

// A framed list with its buttons below it.
QGroupBox* Framed(QWidget* parent, const QString& title, QListWidget* list,
                  std::initializer_list<QWidget*> below = {}) {
  auto* box = new QGroupBox(title, parent);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(list);
  for (QWidget* widget : below) layout->addWidget(widget);
  return box;
}

// "Nästa >>" (accepting) and "Avbryt" at the foot, to the right.
QHBoxLayout* NextCancelRow(QDialog* dialog, QPushButton*& next) {
  // The shared OK button is renamed and handed back through `next`, so the form can enable or
  // disable it.
  const OkCancelRow row = MakeOkCancelRow(dialog);
  row.Ok->setText(QStringLiteral("Nästa >>"));
  next = row.Ok;
  return row.Layout;
}

}  // namespace

// --- "Infoga sidor, steg 1" ---

InsertStep1Form::InsertStep1Form(QWidget* parent) : QDialog(parent) {
  // The existing numbers are single-select and for viewing. Incoming and excluded lists allow
  // several selections, which Uteslut and Återställ move between each other through the choices.
  setWindowTitle(QStringLiteral("Infoga sidor, steg 1"));
  existing_ = MakeExistingList(this);
  incoming_ = MakeList(this, QAbstractItemView::ExtendedSelection);
  excluded_ = MakeList(this, QAbstractItemView::ExtendedSelection);
  exclude_ = new QPushButton(QStringLiteral("Uteslut"), this);
  restore_ = new QPushButton(QStringLiteral("Återställ"), this);
  connect(exclude_, &QPushButton::clicked, this, [this] { Exclude(); });
  connect(restore_, &QPushButton::clicked, this, [this] { Restore(); });

  auto* columns = new QHBoxLayout;
  columns->addLayout(ExistingColumn(this, existing_));
  columns->addWidget(
      Framed(this, QStringLiteral(" Nya förteckningsnummer "), incoming_, {exclude_}));
  columns->addWidget(
      Framed(this, QStringLiteral(" Uteslutna förteckningssidor "), excluded_, {restore_}));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(NextCancelRow(this, next_));
  resize(560, 400);
}

// The form keeps a pointer to `choices`, so they must outlive it. The existing numbers are listed
// once, since step 1 never changes them.
void InsertStep1Form::Prepare(InsertChoices& choices) {
  choices_ = &choices;
  FillList(existing_, choices.Existing());
  ShowChoices();
}

bool InsertStep1Form::Ask(InsertChoices& choices) {
  Prepare(choices);
  return exec() == QDialog::Accepted;
}

// Both movable lists are rebuilt from the choices, which drops any selection. Nästa stays disabled
// until CanLeaveStep1 allows it.
void InsertStep1Form::ShowChoices() {
  FillList(incoming_, choices_->Incoming());
  FillList(excluded_, choices_->Excluded());
  next_->setEnabled(choices_->CanLeaveStep1());
}

// The buttons do nothing before Prepare has set choices_. Otherwise every selected number is
// passed at once and the lists are redrawn.
void InsertStep1Form::Exclude() {
  if (choices_ == nullptr) return;
  choices_->Exclude(SelectedNumbers(incoming_));
  ShowChoices();
}

void InsertStep1Form::Restore() {
  if (choices_ == nullptr) return;
  choices_->RestoreExcluded(SelectedNumbers(excluded_));
  ShowChoices();
}

// --- "Infoga sidor, steg 2" ---

InsertStep2Form::InsertStep2Form(QWidget* parent) : QDialog(parent) {
  // Both lists take no selection: this step only shows how numbers read from the file were
  // corrected.
  setWindowTitle(QStringLiteral("Infoga sidor, steg 2"));
  read_ = MakeList(this, QAbstractItemView::NoSelection);
  corrected_ = MakeList(this, QAbstractItemView::NoSelection);
  auto* columns = new QHBoxLayout;
  columns->addWidget(Framed(this, QStringLiteral(" Nya förteckningsnummer"), read_));
  columns->addWidget(Framed(this, QStringLiteral(" Korrigerade förteckningsnummer "), corrected_));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(NextCancelRow(this, next_));
  resize(420, 400);
}

// Correction pair i (1-based) fills row i-1 of both lists, so each read number stands beside its
// corrected form.
void InsertStep2Form::Prepare(const InsertChoices& choices) {
  std::vector<std::string> read;
  std::vector<std::string> corrected;
  const NameConverter& pairs = choices.Corrections();
  for (int i = 1; i <= pairs.Count(); ++i) {
    read.push_back(pairs.PairAt(i).OldName);
    corrected.push_back(pairs.PairAt(i).NewName);
  }
  FillList(read_, read);
  FillList(corrected_, corrected);
}

// The choices are only read here. Accepting confirms the corrections and changes nothing.
bool InsertStep2Form::Ask(const InsertChoices& choices) {
  Prepare(choices);
  return exec() == QDialog::Accepted;
}

// --- "Infoga nya sidor" ---

InsertStep3Form::InsertStep3Form(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Infoga nya sidor"));
  existing_ = MakeExistingList(this);
  new_ = MakeList(this, QAbstractItemView::SingleSelection);
  duplicates_ = MakeList(this, QAbstractItemView::SingleSelection);
  overwrites_ = MakeList(this, QAbstractItemView::SingleSelection);
  // Numbers accepted for overwriting are shown in bold red.
  QPalette red = overwrites_->palette();
  red.setColor(QPalette::Text, QColor(Qt::red));
  overwrites_->setPalette(red);
  QFont bold = overwrites_->font();
  bold.setBold(true);
  overwrites_->setFont(bold);
  newNumber_ = new QLineEdit(this);
  // The typed number is limited to kMaxNumberLength characters.
  newNumber_->setMaxLength(kMaxNumberLength);
  restore_ = new QPushButton(QStringLiteral("Återställ"), this);
  rename_ = new QPushButton(QStringLiteral("Ändra"), this);
  overwrite_ = new QPushButton(QStringLiteral("Skriv över"), this);
  undo_ = new QPushButton(QStringLiteral("Ångra"), this);
  connect(duplicates_, &QListWidget::itemSelectionChanged, this, [this] { DuplicateChosen(); });
  connect(restore_, &QPushButton::clicked, this, [this] { RestoreCorrected(); });
  connect(rename_, &QPushButton::clicked, this, [this] { Rename(); });
  connect(overwrite_, &QPushButton::clicked, this, [this] { AcceptOverwrite(); });
  connect(undo_, &QPushButton::clicked, this, [this] { UndoOverwrite(); });

  auto* newNumberLabel = new QLabel(QStringLiteral("Nytt nummer"), this);
  newNumberLabel->setBuddy(newNumber_);
  auto* columns = new QHBoxLayout;
  columns->addLayout(ExistingColumn(this, existing_));
  columns->addWidget(Framed(this, QStringLiteral(" Nya förteckningsnummer "), new_, {restore_}));
  columns->addWidget(Framed(this, QStringLiteral(" Dubletter "), duplicates_,
                            {newNumberLabel, newNumber_, rename_, overwrite_}));
  columns->addWidget(Framed(this, QStringLiteral(" Överskrivningar "), overwrites_, {undo_}));
  const OkCancelRow row = MakeOkCancelRow(this);
  ok_ = row.Ok;
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(row.Layout);
  resize(720, 420);
}

// The typed number is cleared for each new insertion before the lists are drawn.
void InsertStep3Form::Prepare(InsertChoices& choices) {
  choices_ = &choices;
  FillList(existing_, choices.Existing());
  newNumber_->clear();
  ShowChoices();
}

bool InsertStep3Form::Ask(InsertChoices& choices) {
  Prepare(choices);
  return exec() == QDialog::Accepted;
}

// `selected` is the number to select in the new-number list after the refill. An empty or unknown
// number leaves it unselected.
void InsertStep3Form::ShowChoices(const std::string& selected) {
  FillList(new_, choices_->NewNumbers());
  {
    // Refilling is no choice of the user's: the field keeps what was typed.
    const QSignalBlocker quiet(duplicates_);
    FillList(duplicates_, choices_->Duplicates());
  }
  FillList(overwrites_, choices_->Overwrites());
  // The existing list's selection, set by DuplicateChosen, is dropped because the lists have
  // changed.
  existing_->clearSelection();
  SelectNumber(new_, selected);
  ok_->setEnabled(choices_->CanFinish());
}

// Selecting a duplicate marks it in the new list, marks the existing number it clashes with, and
// puts it in the field as the starting point for a new name. A cleared selection changes nothing.
void InsertStep3Form::DuplicateChosen() {
  if (choices_ == nullptr) return;
  const std::string number = SelectedNumber(duplicates_);
  if (number.empty()) return;
  SelectNumber(new_, number);
  SelectNumber(existing_, choices_->ExistingMatch(number));
  newNumber_->setText(FromCp1252(number));
}

// The typed text is converted to Windows-1252 to match the stored numbers. Only a rename the
// choices accept redraws the lists, with the new name selected.
void InsertStep3Form::Rename() {
  if (choices_ == nullptr) return;
  const std::string typed = ToCp1252(newNumber_->text());
  if (choices_->Rename(SelectedNumber(new_), typed)) ShowChoices(typed);
}

// The old name is the number as read before correction. An empty one means there is nothing to
// restore to. After the restore, the number now mapped to that old name is selected.
void InsertStep3Form::RestoreCorrected() {
  if (choices_ == nullptr) return;
  const std::string current = SelectedNumber(new_);
  const std::string oldName = choices_->Names().OldNameAt(choices_->Names().IndexOfNew(current));
  if (oldName.empty() || !choices_->RestoreCorrected(current)) return;
  ShowChoices(choices_->Names().NewNameOf(oldName));
}

// The selected duplicate is offered for overwriting. The choices decide whether it is allowed, and
// only then are the lists redrawn.
void InsertStep3Form::AcceptOverwrite() {
  if (choices_ == nullptr) return;
  const std::string number = SelectedNumber(duplicates_);
  if (choices_->AcceptOverwrite(number)) ShowChoices(number);
}

// Takes the selected number off the overwrites. It stays selected in the new list when the choices
// agree.
void InsertStep3Form::UndoOverwrite() {
  if (choices_ == nullptr) return;
  const std::string number = SelectedNumber(overwrites_);
  if (choices_->UndoOverwrite(number)) ShowChoices(number);
}

// --- the steps of the insertion ---

InsertPagesWindows::InsertPagesWindows(UserMessages& messages, QWidget* parent)
    : messages_(messages), parent_(parent) {}

// Each step builds a fresh form on the stack, so no form state carries over between calls. The
// answer is true only when the user accepts.
bool InsertPagesWindows::ChoosePages(InsertChoices& choices) {
  InsertStep1Form form(parent_);
  return form.Ask(choices);
}

bool InsertPagesWindows::AcceptCorrections(const InsertChoices& choices) {
  InsertStep2Form form(parent_);
  return form.Ask(choices);
}

bool InsertPagesWindows::ResolveDuplicates(InsertChoices& choices) {
  InsertStep3Form form(parent_);
  return form.Ask(choices);
}

}  // namespace koltra
