// The three windows of "Infoga från fil": which pages come in, their repaired
// numbers, and how numbers that collide with the document's are resolved. The
// windows show the lists of TInsertChoices and call its operations; the rules are
// the choices' own. TInsertPagesWindows hands them to InsertPagesFromFile.
#pragma once

#include <QDialog>

#include "document/InsertPages.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace koltra {

class UserMessages;

// "Infoga sidor, steg 1": the incoming pages to leave out.
class TInsertStep1Form : public QDialog {
  Q_OBJECT

 public:
  explicit TInsertStep1Form(QWidget* parent = nullptr);

  // Shows the window modally over `choices`; true for "Nästa >>".
  bool Ask(TInsertChoices& choices);
  // Fills the window as Ask does, without showing it; the buttons then work on `choices`.
  void Prepare(TInsertChoices& choices);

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

  TInsertChoices* choices_ = nullptr;
  QListWidget* existing_ = nullptr;
  QListWidget* incoming_ = nullptr;
  QListWidget* excluded_ = nullptr;
  QPushButton* exclude_ = nullptr;
  QPushButton* restore_ = nullptr;
  QPushButton* next_ = nullptr;
};

// "Infoga sidor, steg 2": the numbers as read beside their repaired forms.
class TInsertStep2Form : public QDialog {
  Q_OBJECT

 public:
  explicit TInsertStep2Form(QWidget* parent = nullptr);

  // Shows the window modally; true for "Nästa >>".
  bool Ask(const TInsertChoices& choices);
  void Prepare(const TInsertChoices& choices);

  QListWidget* ReadList() const { return read_; }
  QListWidget* CorrectedList() const { return corrected_; }
  QPushButton* NextButton() const { return next_; }

 private:
  QListWidget* read_ = nullptr;
  QListWidget* corrected_ = nullptr;
  QPushButton* next_ = nullptr;
};

// "Infoga nya sidor": duplicates renamed or accepted for overwriting.
class TInsertStep3Form : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxNumberLength = 15;

  explicit TInsertStep3Form(QWidget* parent = nullptr);

  // Shows the window modally over `choices`; true for "OK".
  bool Ask(TInsertChoices& choices);
  // Fills the window as Ask does, without showing it; the buttons then work on `choices`.
  void Prepare(TInsertChoices& choices);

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

  TInsertChoices* choices_ = nullptr;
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
class TInsertPagesWindows : public TInsertPagesDialogs {
 public:
  TInsertPagesWindows(UserMessages& messages, QWidget* parent);

  bool ChoosePages(TInsertChoices& choices) override;
  bool AcceptCorrections(const TInsertChoices& choices) override;
  bool ResolveDuplicates(TInsertChoices& choices) override;

  UserMessages& Messages() const { return messages_; }

 private:
  UserMessages& messages_;
  QWidget* parent_ = nullptr;
};

}  // namespace koltra
