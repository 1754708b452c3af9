// The user-shape editor "Egendefinierad typ": the document's shapes in a list, "Ny"
// and "Radera", and a new shape built step by step with the part, bend and direction
// buttons into the memo "Info". It works on the document's own list; the steps and
// their rules live in OwnTypeBuilder.
#pragma once

#include <QDialog>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shapes/OwnTypeBuilder.h"

class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace koltra {

class SettingsStore;
class OwnTypeList;
class UserMessages;

class OwnTypeEditor : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kPlacementName = "FormOwnTypeDef";

  explicit OwnTypeEditor(UserMessages& messages, SettingsStore* store = nullptr,
                         QWidget* parent = nullptr);

  // Shows the window modally on `list` with its entry at `listRow` (0-based, as the
  // document's "Typer" list counts; -1 for none) selected. Shapes are added to and
  // deleted from `list` at once; the answer tells whether any was.
  bool Edit(OwnTypeList& list, int listRow);
  // Fills the window as Edit does, without showing it.
  void Prepare(OwnTypeList& list, int listRow);

  // What the buttons do, for the tests to drive without the modal name window.
  // "Ny" after a name is chosen: begins a shape under one of the offered names.
  bool NewType(std::string_view name);
  // A step button by its tag (OwnTypeBuilder::Choice), "Ångra" and "OK" included.
  bool ChooseStep(int tag);
  // "OK": adds the shape being built; a refusal is shown as a message.
  bool AcceptType();
  // "Radera": deletes the shape selected in the list.
  bool DeleteSelected();

  // Whether a shape was added or deleted since Prepare.
  bool Changed() const { return changed_; }
  const OwnTypeBuilder& Builder() const { return builder_; }
  QListWidget* ShapeList() const { return shapes_; }
  QPlainTextEdit* Memo() const { return memo_; }
  QLabel* PromptLabel() const { return prompt_; }
  QPushButton* StepButton(int tag) const;
  QPushButton* NewButton() const { return new_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* CancelButton() const { return cancel_; }
  // Where the preview of the shape is drawn, and the item words it shows: the shape
  // being built, else the one selected in the list.
  QFrame* Picture() const { return picture_; }
  const std::vector<std::string>& PreviewWords() const { return previewWords_; }

 private:
  QWidget* BuildStepButtons();
  QPushButton* AddStepButton(int tag, const QString& text, const QString& hint);
  void NewTypeClick();
  void FillList(std::string_view selected);
  // The memo, the prompt and the buttons after each change.
  void ShowState();

  UserMessages& messages_;
  SettingsStore* store_ = nullptr;
  OwnTypeList* list_ = nullptr;
  OwnTypeBuilder builder_;
  bool changed_ = false;

  QListWidget* shapes_ = nullptr;
  QPushButton* new_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  QLabel* prompt_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QFrame* picture_ = nullptr;
  std::vector<std::string> previewWords_;
  std::map<int, QPushButton*> steps_;
};

}  // namespace koltra
