// The user-shape editor "Egendefinierad typ" and its name window "Typnamn".
#include "shell/rowtools/OwnTypeEditor.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "core/UserMessages.h"
#include "output/OwnTypePicture.h"
#include "qt/QPainterCanvas.h"
#include "shapes/OwnTypeList.h"
#include "shell/common/DialogButtons.h"
#include "shell/common/QtText.h"
#include "shell/common/WidgetPlacement.h"

namespace koltra {
namespace {

using Choice = OwnTypeBuilder::Choice;
// Tag of the "Avbryt" button. AddStepButton connects it to reject instead of ChooseStep, and
// ShowState keeps its button enabled whatever the builder allows.
constexpr int kCancelTag = 203;  // "Avbryt"

// "Typnamn": one of `names` chosen by OK or a double click.
bool AskTypeName(QWidget* parent, const std::vector<std::string>& names, std::string& name) {
  // Returns false and leaves `name` untouched when the window is cancelled or no entry is current.
  // The first offered name is preselected. With an empty `names` list, OK does nothing, so only
  // cancelling closes the window.
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Typnamn"));
  auto* list = new QListWidget(&dialog);
  for (const std::string& offered : names) list->addItem(FromCp1252(offered));
  if (list->count() > 0) list->setCurrentRow(0);
  const OkCancelRow buttons = MakeOkCancelRow(&dialog, false);
  // Accepts only with a current item, so OK or a double click on empty space keeps the window
  // open.
  auto acceptChosen = [&dialog, list] {
    if (list->currentItem() != nullptr) dialog.accept();
  };
  QObject::connect(buttons.Ok, &QPushButton::clicked, &dialog, acceptChosen);
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, acceptChosen);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(list);
  layout->addLayout(buttons.Layout);
  dialog.resize(160, 300);
  // Cancel and closing the window skip acceptChosen, so both the result and the current item are
  // checked again here.
  if (dialog.exec() != QDialog::Accepted || list->currentItem() == nullptr) return false;
  // The list shows names through FromCp1252, so the chosen text goes back through ToCp1252 before
  // it is compared or stored.
  name = ToCp1252(list->currentItem()->text());
  return true;
}

// The preview frame: the item words drawn fitted into the frame at every change.
class ShapePreview : public QFrame {
 public:
  // Keeps a reference to `words`, not a copy. The editor passes its own previewWords_, which
  // ShowState refills before calling update, so each repaint shows the latest words. The vector
  // must outlive the frame.
  ShapePreview(const std::vector<std::string>& words, QWidget* parent)
      : QFrame(parent), words_(words) {}

 protected:
  // The base frame is painted first. The shape then fills the contents rectangle shrunk by 6
  // pixels on each side: a 280 wide contents rect gives x from 6 to 273. Top and bottom go into
  // PrintRect negated.
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    constexpr int kMarginPixels = 6;
    constexpr int kTextPixels = 14;
    constexpr int kPenPixels = 2;
    const QRect inside =
        contentsRect().adjusted(kMarginPixels, kMarginPixels, -kMarginPixels, -kMarginPixels);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterCanvas canvas(painter, QPainterCanvas::Surface::Window);
    canvas.SetUnitsPerPixel(1);
    OwnTypePicture::Draw(canvas,
                         PrintRect{inside.left(), -inside.top(), inside.right(), -inside.bottom()},
                         words_, kTextPixels, kPenPixels);
  }

 private:
  const std::vector<std::string>& words_;
};

}  // namespace

// Every widget is created before the closing ShowState, because ShowState reads the list, memo,
// prompt, picture and the New and Delete buttons. No list is set yet, so "Ny" and "Radera" start
// disabled.
OwnTypeEditor::OwnTypeEditor(UserMessages& messages, SettingsStore* store, QWidget* parent)
    : QDialog(parent), messages_(messages), store_(store) {
  setWindowTitle(QStringLiteral("Egendefinierad typ"));

  shapes_ = new QListWidget(this);
  shapes_->setMaximumWidth(90);
  connect(shapes_, &QListWidget::currentRowChanged, this, [this] { ShowState(); });
  new_ = new QPushButton(QStringLiteral("Ny"), this);
  delete_ = new QPushButton(QStringLiteral("Radera"), this);
  // Without auto-default, pressing Enter in the dialog does not press whichever of these buttons
  // has focus.
  for (QPushButton* button : {new_, delete_}) button->setAutoDefault(false);
  connect(new_, &QPushButton::clicked, this, [this] { NewTypeClick(); });
  connect(delete_, &QPushButton::clicked, this, [this] { DeleteSelected(); });
  auto* left = new QVBoxLayout;
  left->addWidget(shapes_);
  left->addWidget(new_);
  left->addWidget(delete_);

  memo_ = new QPlainTextEdit(this);
  memo_->setReadOnly(true);
  prompt_ = new QLabel(this);
  prompt_->setWordWrap(true);
  auto* middle = new QVBoxLayout;
  middle->addWidget(new QLabel(QStringLiteral("Info"), this));
  middle->addWidget(memo_);
  middle->addWidget(new QLabel(QStringLiteral("Tips:"), this));
  middle->addWidget(prompt_);
  middle->addWidget(BuildStepButtons());

  // The preview of the shape is drawn here.
  picture_ = new ShapePreview(previewWords_, this);
  picture_->setFrameShape(QFrame::StyledPanel);
  picture_->setMinimumSize(280, 240);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(middle);
  layout->addWidget(picture_, 1);
  resize(720, 420);
  ShowState();
}

// Each button is recorded in steps_ under its tag, so ShowState can enable it through
// builder_.IsOpen(tag) and StepButton can look it up. A second button with the same tag would
// replace the first in the map.
QPushButton* OwnTypeEditor::AddStepButton(int tag, const QString& text, const QString& hint) {
  auto* button = new QPushButton(text, this);
  button->setAutoDefault(false);
  button->setToolTip(hint);
  if (tag == kCancelTag) {
    connect(button, &QPushButton::clicked, this, &QDialog::reject);
  } else {
    connect(button, &QPushButton::clicked, this, [this, tag] { ChooseStep(tag); });
  }
  steps_[tag] = button;
  return button;
}

// Grid row 0 holds the letters from kChoiceA to kChoiceG, row 1 the bends x, y, v, s, t and u, and
// row 2 "L" and "M". Row 3 holds "Ångra" over columns 0 and 1, OK over 3 and 4, and "Avbryt" over
// 5 and 6.
QWidget* OwnTypeEditor::BuildStepButtons() {
  auto* panel = new QWidget(this);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  // The label comes from the tag's offset from kChoiceA, so kChoiceA + 2 is labelled "c" and goes
  // in column 2. The loop treats the tags A to G as consecutive.
  for (int tag = Choice::kChoiceA; tag <= Choice::kChoiceG; ++tag)
    grid->addWidget(AddStepButton(tag, QString(QChar('a' + (tag - Choice::kChoiceA))), QString()),
                    0, tag - Choice::kChoiceA);

  struct Step {
    int tag;
    const char* text;
    const char* hint;
  };
  const Step bends[] = {
      {Choice::kChoiceX, "x", "Type with x part"}, {Choice::kChoiceY, "y", "180 deg bending"},
      {Choice::kChoiceV, "v", "Bending angle"},    {Choice::kChoiceS, "s", "Bending angle"},
      {Choice::kChoiceT, "t", "Bending angle"},    {Choice::kChoiceU, "u", "Bending angle"},
  };
  int column = 0;
  for (const Step& step : bends)
    grid->addWidget(
        AddStepButton(step.tag, QString::fromUtf8(step.text), QString::fromUtf8(step.hint)), 1,
        column++);

  grid->addWidget(AddStepButton(Choice::kChoiceSame, QStringLiteral("L"),
                                QStringLiteral("Same direction as previous")),
                  2, 0);
  grid->addWidget(AddStepButton(Choice::kChoiceOpposite, QStringLiteral("M"),
                                QStringLiteral("Opposit direction as previous")),
                  2, 1);

  grid->addWidget(AddStepButton(Choice::kChoiceUndo, QStringLiteral("Ångra"),
                                QStringLiteral("Undo last choice")),
                  3, 0, 1, 2);
  grid->addWidget(AddStepButton(Choice::kChoiceOk, QStringLiteral("OK"), QString()), 3, 3, 1, 2);
  // Kept for CancelButton as well as being placed in the grid.
  cancel_ = AddStepButton(kCancelTag, QStringLiteral("Avbryt"), QString());
  grid->addWidget(cancel_, 3, 5, 1, 2);
  return panel;
}

QPushButton* OwnTypeEditor::StepButton(int tag) const {
  const auto found = steps_.find(tag);
  return found == steps_.end() ? nullptr : found->second;
}

// Drops any shape being built and clears the change flag. The list is refilled without a
// selection, then row `listRow` is selected only when it is in range, so -1 leaves nothing
// selected. FillList blocks the list's signals, so ShowState is called here directly.
void OwnTypeEditor::Prepare(OwnTypeList& list, int listRow) {
  list_ = &list;
  builder_.Reset();
  changed_ = false;
  FillList({});
  if (listRow >= 0 && listRow < shapes_->count()) shapes_->setCurrentRow(listRow);
  ShowState();
}

// The window placement is restored before exec and saved after it under kPlacementName. The answer
// is changed_ however the window closed, because adds and deletes have already gone into `list`.
bool OwnTypeEditor::Edit(OwnTypeList& list, int listRow) {
  Prepare(list, listRow);
  RestoreWidgetPlacement(*this, store_, kPlacementName, false);
  exec();
  SaveWidgetPlacement(*this, store_, kPlacementName);
  builder_.Reset();  // a shape left unfinished is dropped
  return changed_;
}

// The blocker stops currentRowChanged from running ShowState while the list is half rebuilt. list_
// counts items from 1 and the widget counts rows from 0, hence index - 1. If several names match
// `selected`, the last one stays selected.
void OwnTypeEditor::FillList(std::string_view selected) {
  const QSignalBlocker quiet(shapes_);
  shapes_->clear();
  if (list_ == nullptr) return;
  for (int index = 1; index <= list_->Count(); ++index) {
    const std::string& name = list_->Item(index).Name;
    shapes_->addItem(FromCp1252(name));
    if (name == selected) shapes_->setCurrentRow(index - 1);
  }
}

// Offers the names OwnTypeBuilder proposes for this list. Cancelling the name window changes
// nothing.
void OwnTypeEditor::NewTypeClick() {
  if (list_ == nullptr) return;
  std::string name;
  if (AskTypeName(this, OwnTypeBuilder::OfferedNames(*list_), name)) NewType(name);
}

// Recomputes the offered names and refuses any name outside them, so the tests cannot start a
// shape under a name the name window would not offer.
bool OwnTypeEditor::NewType(std::string_view name) {
  if (list_ == nullptr) return false;
  const std::vector<std::string> offered = OwnTypeBuilder::OfferedNames(*list_);
  if (std::find(offered.begin(), offered.end(), name) == offered.end()) return false;
  builder_.Start(name);
  ShowState();
  return true;
}

// OK goes to AcceptType, "Ångra" to Undo and every other tag to Choose. ShowState runs whatever
// the builder answers, and that answer is returned.
bool OwnTypeEditor::ChooseStep(int tag) {
  if (tag == Choice::kChoiceOk) return AcceptType();
  const bool done = tag == Choice::kChoiceUndo ? builder_.Undo() : builder_.Choose(tag);
  ShowState();
  return done;
}

// Refused when OK is not open in the builder. The name is copied before Accept and used afterwards
// to select the new shape in the refilled list. On a refusal only the message is shown: changed_,
// the list widget and the buttons stay as they were.
bool OwnTypeEditor::AcceptType() {
  if (list_ == nullptr || !builder_.IsOpen(Choice::kChoiceOk)) return false;
  const std::string name = builder_.Name();
  std::string refusal;
  if (!builder_.Accept(*list_, refusal)) {
    messages_.Show(refusal);
    return false;
  }
  changed_ = true;
  RefreshRequirements(list_);
  FillList(name);
  ShowState();
  return true;
}

// The selected row's text goes back through ToCp1252 to name the shape. When list_->Delete
// refuses, nothing else changes. After a deletion the list is refilled with no selection, which
// leaves "Radera" disabled.
bool OwnTypeEditor::DeleteSelected() {
  const QListWidgetItem* selected = shapes_->currentItem();
  if (list_ == nullptr || selected == nullptr) return false;
  if (!list_->Delete(ToCp1252(selected->text()))) return false;
  changed_ = true;
  RefreshRequirements(list_);
  FillList({});
  ShowState();
  return true;
}

// The builder's lines and words are the default. They are replaced by the selected stored shape
// only when no shape is being built and FindType finds that name; otherwise the builder's output
// stays.
void OwnTypeEditor::ShowState() {
  // While a shape is built the memo shows it, otherwise the shape selected in the list.
  std::vector<std::string> lines = builder_.Lines();
  previewWords_ = builder_.Words();
  if (!builder_.IsBuilding() && list_ != nullptr && shapes_->currentItem() != nullptr) {
    const OwnType* shown = list_->FindType(ToCp1252(shapes_->currentItem()->text()));
    if (shown != nullptr) {
      lines = OwnTypeBuilder::LinesOf(*shown);
      previewWords_ = shown->Items;
    }
  }
  picture_->update();
  QStringList text;
  for (const std::string& line : lines) text << FromCp1252(line);
  memo_->setPlainText(text.join(QLatin1Char('\n')));

  // The prompt is read as UTF-8 with an explicit length, unlike the shape names, which go through
  // FromCp1252.
  prompt_->setText(QString::fromUtf8(builder_.Prompt().data(),
                                     static_cast<qsizetype>(builder_.Prompt().size())));
  for (const auto& [tag, button] : steps_)
    button->setEnabled(tag == kCancelTag || builder_.IsOpen(tag));
  new_->setEnabled(list_ != nullptr);
  delete_->setEnabled(list_ != nullptr && shapes_->currentItem() != nullptr);
}

}  // namespace koltra
