// One wire-group row of the mesh editor.
#include "shell/mesh/MeshGroupRow.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <string>

#include "core/NumberReading.h"
#include "core/SteelCatalogue.h"
#include "mesh/MeshFormRules.h"
#include "shell/common/QtText.h"

namespace koltra {
namespace {

// Serves as both the typing limit and the field width in digits for the length field and the
// entered edge distances. It matches the six digits the length validator accepts.
constexpr int kNumberLength = 6;    // lengths, counts and spacings
constexpr int kPairTextLength = 5;  // "<12", "x3", "150"

// How the row is named in its box and in the names of its fields.
struct RowNames {
  const char* Caption;
  const char* Prefix;  // "L1", "L2", "T"
  const char* GradeName;
  const char* LengthName;
  const char* WeightName;
};

// Cross, and any value outside the three enumerators, falls through to the "Tvär" names, so every
// call returns a set of names. The strings become the widgets' object names exactly as written,
// letter case included.
RowNames NamesOf(MeshGroupRow::Kind kind) {
  switch (kind) {
    case MeshGroupRow::Long1:
      return {"Längs 1", "L1", "l1StSort", "L1Cutlength", "L1weight"};
    case MeshGroupRow::Long2:
      return {"Längs 2", "L2", "L2Stsort", "L2Cutlength", "L2Weight"};
    case MeshGroupRow::Cross:
      break;
  }
  return {"Tvär", "T", "TStsort", "TCutLength", "TWeight"};
}

// Numbers the form shows blank when they are 0, as a cleared row looks.
QString NumberText(int value) {
  // This pairs with NumberOf, so a stored 0 and a blank field read back the same. For example,
  // 2130 shows as "2130" and 0 shows as "".
  return value == 0 ? QString() : QString::number(value);
}

// The text is converted to code page 1252 and parsed with default 0, so a blank field or text that
// does not parse reads as 0.
int NumberOf(const QLineEdit* field) {
  return StrToIntDefault(ToCp1252(field->text()), 0);
}

// A caption and a field side by side, for the edge distances.
QWidget* Labelled(const QString& caption, QLineEdit* field, QWidget* parent) {
  auto* pair = new QWidget(parent);
  auto* layout = new QHBoxLayout(pair);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(caption, pair));
  layout->addWidget(field);
  return pair;
}

}  // namespace

// QLineEdit::setText cuts text to the maximum length, so the maximum is raised to the text's own
// length first. For example, with limit 5 and a stored "<12x3ab", the maximum becomes 7 and all
// seven characters stay. The cursor goes to 0 so a long text shows from its start.
void ShowLimitedText(QLineEdit* field, const QString& text, int limit) {
  // The limit holds for typing; a longer stored text is shown and kept whole.
  field->setMaxLength(std::max(limit, static_cast<int>(text.size())));
  field->setText(text);
  field->setCursorPosition(0);
}

// startSlots_[i] and endSlots_[i] are the EndDim indices shown by Starts[i] and Ends[i]. Their
// sizes, one for a longitudinal row and two for the cross row, match the edge fields Build creates
// for the same kind.
MeshGroupRow::MeshGroupRow(Kind kind, QWidget* parent) : kind_(kind) {
  if (kind == Long1) {
    startSlots_ = {kEndStartL1};
    endSlots_ = {kEndEndL1};
  } else if (kind == Long2) {
    startSlots_ = {kEndStartL2};
    endSlots_ = {kEndEndL2};
  } else {
    startSlots_ = {kEndStartL1, kEndStartL2};
    endSlots_ = {kEndEndL1, kEndEndL2};
  }
  Build(parent);
}

// The width is `width` digit zeros in the field's font plus 12 pixels for the frame. For example,
// 4 fits "0000".
QLineEdit* MeshGroupRow::NewField(const QString& name, int maxLength, int width) {
  auto* field = new QLineEdit(box_);
  field->setObjectName(name);
  field->setMaxLength(maxLength);
  field->setFixedWidth(field->fontMetrics().horizontalAdvance(QString(width, QChar('0'))) + 12);
  return field;
}

// The maximum of 32767 keeps computed text from being cut. No focus means Tab skips the field.
// Painting the base in the window colour sets the field apart from typed fields.
QLineEdit* MeshGroupRow::NewComputedField(const QString& name, int width) {
  QLineEdit* field = NewField(name, 32767, width);
  field->setReadOnly(true);
  field->setFocusPolicy(Qt::NoFocus);
  QPalette colours = field->palette();
  colours.setColor(QPalette::Base, colours.color(QPalette::Window));
  field->setPalette(colours);
  return field;
}

void MeshGroupRow::Build(QWidget* parent) {
  const RowNames names = NamesOf(kind_);
  const QString prefix = QString::fromLatin1(names.Prefix);
  box_ = new QGroupBox(QString::fromUtf8(names.Caption), parent);
  auto* grid = new QGridLayout(box_);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);

  Grade = NewField(QString::fromLatin1(names.GradeName), kGradeLength, kGradeLength + 2);
  Length = NewField(QString::fromLatin1(names.LengthName), kNumberLength, kNumberLength);
  // A diameter takes at most two digits, shown three digits wide.
  Diameter = NewField(prefix + "Dim", 2, 3);
  Hook = new QCheckBox(box_);
  Hook->setObjectName("CB_" + prefix + "_Hook");
  const QStringList headings = {"Stålsort", "Längd", "Ø", "Krok"};
  for (int column = 0; column < headings.size(); ++column) {
    auto* heading = new QLabel(headings[column], box_);
    // The "Krok" heading is kept so SetLinked can hide it together with the hook box.
    if (column == 3) hookHeading_ = heading;
    grid->addWidget(heading, 0, column);
  }
  // Lengths and diameters are whole millimetres; a blank field is 0.
  Length->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,6}"), Length));
  Diameter->setValidator(
      new QRegularExpressionValidator(QRegularExpression("[0-9]{0,2}"), Diameter));
  grid->addWidget(Grade, 1, 0);
  grid->addWidget(Length, 1, 1);
  grid->addWidget(Diameter, 1, 2);
  grid->addWidget(Hook, 1, 3);
  // Double stays null in the cross row, so Show and Read check it before use.
  if (kind_ != Cross) {
    Double = new QCheckBox(box_);
    Double->setObjectName("CB_" + prefix + "_Double");
    Double->setToolTip(QStringLiteral("Kryssa för dubbelstång"));
    Double->hide();
    grid->addWidget(Double, 1, 4);
  }
  HookLength = new QLabel(box_);
  HookLength->setObjectName(prefix + "_HookAdd");
  HookLength->hide();
  grid->addWidget(HookLength, 2, 1, 1, 2);

  // Pairs 1-4 on the upper line, 5-8 on the lower.
  constexpr int kFirstPairColumn = 5;
  for (int i = 0; i < kMeshPairCount; ++i) {
    const int column = kFirstPairColumn + 2 * (i % 4);
    const int line = 1 + i / 4;
    const QString number = QString::number(i + 1);
    N[static_cast<std::size_t>(i)] = NewField(prefix + "n" + number, kPairTextLength, 4);
    S[static_cast<std::size_t>(i)] = NewField(prefix + "s" + number, kPairTextLength, 4);
    grid->addWidget(N[static_cast<std::size_t>(i)], line, column);
    grid->addWidget(S[static_cast<std::size_t>(i)], line, column + 1);
  }
  for (int i = 0; i < 4; ++i) {
    for (int side = 0; side < 2; ++side) {
      auto* heading = new QLabel(side == 0 ? "n" : "s", box_);
      pairHeadings_.push_back(heading);
      grid->addWidget(heading, 0, kFirstPairColumn + 2 * i + side, Qt::AlignHCenter);
    }
  }
  if (kind_ == Cross) {
    LinkNote = new QLabel(box_);
    LinkNote->setObjectName("LinkNote");
    LinkNote->setWordWrap(true);
    LinkNote->hide();
    grid->addWidget(LinkNote, 1, 3, 2, 10);
  }

  // Edge distances: the entered start slots, then the computed end slots.
  const int edgeColumn = kFirstPairColumn + 8;
  const QStringList startCaptions = kind_ == Long1   ? QStringList{"f11"}
                                    : kind_ == Long2 ? QStringList{"f12"}
                                                     : QStringList{"f31", "f32"};
  const QStringList endCaptions = kind_ == Long1   ? QStringList{"f21"}
                                  : kind_ == Long2 ? QStringList{"f22"}
                                                   : QStringList{"f41", "f42"};
  const QStringList startNames =
      kind_ == Cross ? QStringList{"Tf31", "Tf32"} : QStringList{prefix + "f1"};
  const QStringList endNames =
      kind_ == Cross ? QStringList{"Tf41", "Tf42"} : QStringList{prefix + "f2"};
  for (int i = 0; i < startCaptions.size(); ++i) {
    QLineEdit* start = NewField(startNames[i], kNumberLength, 5);
    QLineEdit* end = NewComputedField(endNames[i], 5);
    Starts.push_back(start);
    Ends.push_back(end);
    grid->addWidget(Labelled(startCaptions[i], start, box_), 1 + i, edgeColumn);
    grid->addWidget(Labelled(endCaptions[i], end, box_), 1 + i, edgeColumn + 1);
  }

  WireCount = NewComputedField(prefix + "nrbars", 5);
  Weight = NewComputedField(QString::fromLatin1(names.WeightName), 7);
  grid->addWidget(new QLabel("st/nät", box_), 0, edgeColumn + 2);
  grid->addWidget(new QLabel("kg/nät", box_), 0, edgeColumn + 3);
  grid->addWidget(WireCount, 1, edgeColumn + 2);
  grid->addWidget(Weight, 1, edgeColumn + 3);
  // Column 17 takes all extra width, so the fields stay packed to the left.
  grid->setColumnStretch(edgeColumn + 4, 1);

  // The custom policy replaces the standard edit menu of these two fields with the catalogue
  // menus.
  for (QLineEdit* field : {Grade, Diameter}) field->setContextMenuPolicy(Qt::CustomContextMenu);
  // box_ is the connection's context, so the connection ends when the group box is destroyed.
  QObject::connect(Grade, &QWidget::customContextMenuRequested, box_,
                   [this](const QPoint& at) { ShowGradeMenu(at); });
  QObject::connect(Diameter, &QWidget::customContextMenuRequested, box_,
                   [this](const QPoint& at) { ShowDiameterMenu(at); });
}

// Stored texts are shown whole even past the typing limits. A 0 length or diameter shows blank.
// The computed fields come last, from the same record.
void MeshGroupRow::Show(const MeshWireGroup& group) {
  ShowLimitedText(Grade, FromCp1252(group.Bar.SteelGrade), kGradeLength);
  Length->setText(NumberText(group.Bar.Length));
  Diameter->setText(NumberText(group.Bar.Diameter));
  Hook->setChecked(group.Bar.Hook);
  if (Double) Double->setChecked(group.Bar.Double);
  for (std::size_t i = 0; i < N.size(); ++i) {
    ShowLimitedText(N[i], FromCp1252(group.N[i]), kPairTextLength);
    ShowLimitedText(S[i], FromCp1252(group.S[i]), kPairTextLength);
  }
  // Starts[i] shows EndDim at startSlots_[i]. For example, in the cross row Starts[1] shows the
  // kEndStartL2 slot.
  for (std::size_t i = 0; i < Starts.size(); ++i)
    ShowLimitedText(Starts[i], FromCp1252(group.EndDim[static_cast<std::size_t>(startSlots_[i])]),
                    kNumberLength);
  ShowComputed(group);
}

// Only read-only fields are written, so this can run after a calculation without touching anything
// the user is typing.
void MeshGroupRow::ShowComputed(const MeshWireGroup& group) {
  for (std::size_t i = 0; i < Ends.size(); ++i)
    Ends[i]->setText(FromCp1252(group.EndDim[static_cast<std::size_t>(endSlots_[i])]));
  WireCount->setText(FromCp1252(MeshWireCountText(group.Bar)));
  Weight->setText(FromCp1252(MeshWeightText(group.Bar.Weight)));
  // L2 shows its length with hook only while it takes part.
  const bool hooked = group.Bar.Hook && (kind_ != Long2 || group.Bar.InUse);
  HookLength->setText(hooked ? FromCp1252(MeshHookLengthText(group.Bar)) : QString());
  HookLength->setVisible(hooked);
}

void MeshGroupRow::Read(MeshWireGroup& group) const {
  group.Bar.SteelGrade = ToCp1252(Grade->text());
  group.Bar.Length = NumberOf(Length);
  group.Bar.Diameter = NumberOf(Diameter);
  group.Bar.Hook = Hook->isChecked();
  if (Double) group.Bar.Double = Double->isChecked();
  for (std::size_t i = 0; i < N.size(); ++i) {
    group.N[i] = ToCp1252(N[i]->text());
    group.S[i] = ToCp1252(S[i]->text());
  }
  for (std::size_t i = 0; i < Starts.size(); ++i)
    group.EndDim[static_cast<std::size_t>(startSlots_[i])] = ToCp1252(Starts[i]->text());
}

// Grade, length and diameter stay visible but disabled, keeping their text. Pairs, hook and
// headings are hidden. Only the cross row has a note to show, and the Double box and edge fields
// are not touched.
void MeshGroupRow::SetLinked(bool linked, const QString& note) {
  linked_ = linked;
  for (QLineEdit* field : {Grade, Length, Diameter}) field->setEnabled(!linked);
  for (std::size_t i = 0; i < N.size(); ++i) {
    N[i]->setVisible(!linked);
    S[i]->setVisible(!linked);
  }
  Hook->setVisible(!linked);
  hookHeading_->setVisible(!linked);
  for (QLabel* heading : pairHeadings_) heading->setVisible(!linked);
  if (LinkNote) {
    LinkNote->setText(linked ? note : QString());
    LinkNote->setVisible(linked);
  }
}

// The order is Grade, Length, Diameter, N1-N8, S1-S8, then the start edge fields. Computed fields
// and check boxes are not in the list.
std::vector<QLineEdit*> MeshGroupRow::TypedFields() const {
  std::vector<QLineEdit*> fields = {Grade, Length, Diameter};
  fields.insert(fields.end(), N.begin(), N.end());
  fields.insert(fields.end(), S.begin(), S.end());
  fields.insert(fields.end(), Starts.begin(), Starts.end());
  return fields;
}

// The grade menu depends on the current diameter. A blank diameter passes 0.
QStringList MeshGroupRow::GradeMenuItems() const {
  QStringList items;
  for (const std::string& grade : MeshGradeMenu(BarData(), NumberOf(Diameter)))
    items << FromCp1252(grade);
  return items;
}

// GradeDiameters fills `diameters` for mesh use and the grade as typed.
QStringList MeshGroupRow::DiameterMenuItems() const {
  std::vector<std::string> diameters;
  BarData().GradeDiameters(kUseMesh, ToCp1252(Grade->text()), diameters);
  QStringList items;
  for (const std::string& diameter : diameters) items << FromCp1252(diameter);
  return items;
}

// The menu text goes through MeshGradeOfMenuItem before being written. Chosen is called only when
// it is set.
void MeshGroupRow::ChooseGrade(const QString& item) {
  Grade->setText(FromCp1252(MeshGradeOfMenuItem(ToCp1252(item))));
  if (Chosen) Chosen(true);
}

void MeshGroupRow::ChooseDiameter(const QString& item) {
  Diameter->setText(item);
  if (Chosen) Chosen(false);
}

// The menu lives on the stack and exec blocks until it closes, so the item lambdas run while
// `this` and the menu still exist. An item equal to the separator text becomes a separator line.
void MeshGroupRow::ShowGradeMenu(const QPoint& at) {
  QMenu menu(Grade);
  for (const QString& item : GradeMenuItems()) {
    if (item == FromCp1252(kMeshMenuSeparator)) {
      menu.addSeparator();
    } else {
      menu.addAction(item, Grade, [this, item] { ChooseGrade(item); });
    }
  }
  // `at` is in field coordinates, so it is mapped to the screen. An empty menu is not shown at
  // all.
  if (!menu.isEmpty()) menu.exec(Grade->mapToGlobal(at));
}

void MeshGroupRow::ShowDiameterMenu(const QPoint& at) {
  QMenu menu(Diameter);
  for (const QString& item : DiameterMenuItems())
    menu.addAction(item, Diameter, [this, item] { ChooseDiameter(item); });
  if (!menu.isEmpty()) menu.exec(Diameter->mapToGlobal(at));
}

}  // namespace koltra
