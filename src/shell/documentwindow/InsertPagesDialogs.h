// The three windows of "Infoga från fil": which pages come in, their repaired
// numbers, and how numbers that collide with the document's are resolved. The
// windows show the lists of InsertChoices and call its operations; the rules are
// the choices' own. InsertPagesWindows hands them to InsertPagesFromFile.
#pragma once

#include <QDialog>

#include "document/InsertPages.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace koltra {

class UserMessages;

// "Infoga sidor, steg 1": the incoming pages to leave out.
class InsertStep1Form : public QDialog {
  Q_OBJECT

 public:
  explicit InsertStep1Form(QWidget* parent = nullptr);

  // Shows the window modally over `choices`; true for "Nästa >>".
  bool Ask(InsertChoices& choices);
  // Fills the window as Ask does, without showing it; the buttons then work on `choices`.
  void Prepare(InsertChoices& choices);

  QListWidget* ExistingList() const { return existing_; }
  QListWidget* IncomingList() const { return incoming_; }
  QListWidget* ExcludedList() const { return excluded_; }
  QPushButton* ExcludeButton() const { return exclude_; }
  QPushButton* RestoreButton() const { return restore_; }
  QPushButton* NextButton() const { return next_; }

 private:
  void ShowChoices();
  void Exclude();
  void Restore();

  InsertChoices* choices_ = nullptr;
  QListWidget* existing_ = nullptr;
  QListWidget* incoming_ = nullptr;
  QListWidget* excluded_ = nullptr;
  QPushButton* exclude_ = nullptr;
  QPushButton* restore_ = nullptr;
  QPushButton* next_ = nullptr;
};

// "Infoga sidor, steg 2": the numbers as read beside their repaired forms.
class InsertStep2Form : public QDialog {
  Q_OBJECT

 public:
  explicit InsertStep2Form(QWidget* parent = nullptr);

  // Shows the window modally; true for "Nästa >>".
  bool Ask(const InsertChoices& choices);
  void Prepare(const InsertChoices& choices);

  QListWidget* ReadList() const { return read_; }
  QListWidget* CorrectedList() const { return corrected_; }
  QPushButton* NextButton() const { return next_; }

 private:
  QListWidget* read_ = nullptr;
  QListWidget* corrected_ = nullptr;
  QPushButton* next_ = nullptr;
};

// "Infoga nya sidor": duplicates renamed or accepted for overwriting.
class InsertStep3Form : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxNumberLength = 15;

  explicit InsertStep3Form(QWidget* parent = nullptr);

  // Shows the window modally over `choices`; true for "OK".
  bool Ask(InsertChoices& choices);
  // Fills the window as Ask does, without showing it; the buttons then work on `choices`.
  void Prepare(InsertChoices& choices);

  QListWidget* ExistingList() const { return existing_; }
  QListWidget* NewList() const { return new_; }
  QListWidget* DuplicateList() const { return duplicates_; }
  QListWidget* OverwriteList() const { return overwrites_; }
  QLineEdit* NewNumberEdit() const { return newNumber_; }
  QPushButton* RestoreButton() const { return restore_; }
  QPushButton* RenameButton() const { return rename_; }
  QPushButton* OverwriteButton() const { return overwrite_; }
  QPushButton* UndoButton() const { return undo_; }
  QPushButton* OkButton() const { return ok_; }

 private:
  // Shows the choices as they stand; `selected` (Windows-1252) is chosen among the new numbers.
  void ShowChoices(const std::string& selected = {});
  void DuplicateChosen();
  void Rename();
  void RestoreCorrected();
  void AcceptOverwrite();
  void UndoOverwrite();

  InsertChoices* choices_ = nullptr;
  QListWidget* existing_ = nullptr;
  QListWidget* new_ = nullptr;
  QListWidget* duplicates_ = nullptr;
  QListWidget* overwrites_ = nullptr;
  QLineEdit* newNumber_ = nullptr;
  QPushButton* restore_ = nullptr;
  QPushButton* rename_ = nullptr;
  QPushButton* overwrite_ = nullptr;
  QPushButton* undo_ = nullptr;
  QPushButton* ok_ = nullptr;
};

// The three windows as the insertion's steps, each shown modally over `parent`.
// The choices speak their own refusals (through the sink they were made with).
class InsertPagesWindows : public InsertPagesDialogs {
 public:
  InsertPagesWindows(UserMessages& messages, QWidget* parent);

  bool ChoosePages(InsertChoices& choices) override;
  bool AcceptCorrections(const InsertChoices& choices) override;
  bool ResolveDuplicates(InsertChoices& choices) override;

  UserMessages& Messages() const { return messages_; }

 private:
  UserMessages& messages_;
  QWidget* parent_ = nullptr;
};

}  // namespace koltra
