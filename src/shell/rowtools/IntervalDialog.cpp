// The interval dialog "Intervallklippning".
#include "shell/rowtools/IntervalDialog.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSizePolicy>
#include <QSpinBox>
#include <QVBoxLayout>
#include <exception>
#include <string>

#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "document/ColumnDefaults.h"
#include "document/PageHandler.h"
#include "output/IntervalPicture.h"
#include "shell/common/DialogButtons.h"
#include "shell/common/FieldWidth.h"
#include "shell/common/QtText.h"
#include "shell/rowtools/CanvasPictureFrame.h"

namespace koltra {
namespace {

constexpr std::string_view kCannotCarryInterval = "Kan ej göra/redigera intervall på denna rad!";
constexpr std::string_view kNoGradeOrDiameter =
    "Åtminstone stålsort och dimension måste vara angiven på raden!";
// What the code field holds when a new interval starts on empty rows.
const QString kNewIntervalCode = QStringLiteral("AB");

// One schedule column of the dialog. A stepped column has a field in all three
// rows: the cut length (read only throughout) and the measures a..g, x, y, v, s, t, u.
struct Column {
  int field;
  const char* caption;  // UTF-8
  int maxLength;
  bool stepped;
};

constexpr std::array<Column, 20> kColumns = {{
    {kFieldType, "Typ", 3, false},
    {kFieldLitt, "Littera", 10, false},
    {kFieldStlSort, "Stålsort", 10, false},
    {kFieldDim, "Ø", 3, false},
    {kFieldLength, " Klipplängd", 5, true},
    {kFieldEnd1, "Ä1", 3, false},
    {kFieldA, "a", 5, true},
    {kFieldB, "b", 5, true},
    {kFieldC, "c", 5, true},
    {kFieldD, "d", 5, true},
    {kFieldE, "e", 5, true},
    {kFieldF, "f", 5, true},
    {kFieldG, "g", 5, true},
    {kFieldEnd2, "Ä2", 3, false},
    {kFieldX, "x", 5, true},
    {kFieldY, "y", 5, true},
    {kFieldV, "v", 3, true},
    {kFieldS, "s", 3, true},
    {kFieldT, "t", 3, true},
    {kFieldU, "u", 3, true},
}};
// R closes the first bar's row; the closing bar takes the first bar's radius.
constexpr Column kRadiusColumn = {kFieldR, "R", 3, false};

// Codes and ends are written in capitals, as in the schedule grid.
bool IsUpperCaseField(int field) {
  return field == kFieldType || field == kFieldEnd1 || field == kFieldEnd2 || field == kFieldR;
}

void KeepUpperCase(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    const int cursor = edit->cursorPosition();
    edit->setText(text.toUpper());
    edit->setCursorPosition(cursor);
  });
}

}  // namespace

IntervalDialog::IntervalDialog(const ColumnDefaults* defaults, QWidget* parent)
    : QDialog(parent), defaults_(defaults) {
  if (defaults_ == nullptr) {
    builtInDefaults_ = std::make_unique<ColumnDefaults>();
    defaults_ = builtInDefaults_.get();
  }
  setWindowTitle(QStringLiteral("Intervallklippning"));

  auto* grid = new QGridLayout;
  BuildFields(grid);

  radius_ = new QPushButton(QStringLiteral("Radie"), this);
  connect(radius_, &QPushButton::clicked, this, [this] { CalcRadius(); });

  // OK takes the fields as they stand, also the one still being edited.
  const OkCancelRow buttons = MakeOkCancelRow(this, false);
  ok_ = buttons.Ok;
  cancel_ = buttons.Cancel;
  connect(ok_, &QPushButton::clicked, this, [this] {
    Recompute();
    accept();
  });

  auto* middle = new QHBoxLayout;
  middle->addWidget(BuildCounts());
  middle->addStretch();
  middle->addWidget(radius_, 0, Qt::AlignTop);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(middle);
  layout->addWidget(BuildNote());
  layout->addLayout(buttons.Layout);
}

IntervalDialog::~IntervalDialog() {
  // Closing a shown dialog takes the focus from its field, which then reports that it
  // was left: that must not reach this dialog once its own part is gone.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

QLineEdit* IntervalDialog::FieldAt(const FieldRow& row, int field) {
  if (field < 1 || field > kRowFieldCount) return nullptr;
  return row[static_cast<std::size_t>(field)];
}

QLabel* IntervalDialog::Caption(int field) const {
  if (field < 1 || field > kRowFieldCount) return nullptr;
  return captions_[static_cast<std::size_t>(field)];
}

QLineEdit* IntervalDialog::AddField(FieldRow& row, int field, int maxLength, bool readOnly) {
  auto* edit = new QLineEdit(this);
  // The field takes what the row can hold, so a stored value is never cut by showing it.
  edit->setMaxLength(std::max(maxLength, RowFieldCapacity(field)));
  edit->setReadOnly(readOnly);
  // Measures take digits; codes, marks and grades letters, which are wider.
  const bool text = field == kFieldType || field == kFieldLitt || field == kFieldStlSort;
  edit->setFixedWidth(
      LineEditWidthFor(*edit, QString(maxLength, text ? QLatin1Char('N') : QLatin1Char('0'))));
  if (readOnly) {
    edit->setFocusPolicy(Qt::NoFocus);
  } else {
    if (IsUpperCaseField(field)) KeepUpperCase(edit);
    connect(edit, &QLineEdit::editingFinished, this, [this] { Recompute(); });
  }
  row[static_cast<std::size_t>(field)] = edit;
  return edit;
}

void IntervalDialog::BuildFields(QGridLayout* grid) {
  grid->addWidget(new QLabel(QStringLiteral("FÖRSTA STÅNG"), this), 1, 0);
  grid->addWidget(new QLabel(QStringLiteral("DIFF-MÅTT"), this), 2, 0);
  grid->addWidget(new QLabel(QStringLiteral("AVSLUTNINGSSTÅNG"), this), 3, 0);
  int gridColumn = 1;
  auto addColumn = [&](const Column& column) {
    auto* caption = new QLabel(QString::fromUtf8(column.caption), this);
    captions_[static_cast<std::size_t>(column.field)] = caption;
    grid->addWidget(caption, 0, gridColumn);
    const bool isLength = column.field == kFieldLength;
    grid->addWidget(AddField(first_, column.field, column.maxLength, isLength), 1, gridColumn);
    if (column.stepped) {
      grid->addWidget(AddField(difference_, column.field, column.maxLength, true), 2, gridColumn);
      grid->addWidget(AddField(closing_, column.field, column.maxLength, isLength), 3, gridColumn);
    }
    ++gridColumn;
  };
  for (const Column& column : kColumns) addColumn(column);
  addColumn(kRadiusColumn);

  // Tab goes along a bar's row as in the schedule grid (a, b, c ...), the first bar's
  // row to its R and then the closing bar's row; the fields were made column by column.
  QWidget* previous = nullptr;
  auto chain = [&](QLineEdit* edit) {
    if (edit == nullptr || edit->focusPolicy() == Qt::NoFocus) return;
    if (previous != nullptr) setTabOrder(previous, edit);
    previous = edit;
  };
  for (const Column& column : kColumns) chain(FirstField(column.field));
  chain(FirstField(kRadiusColumn.field));
  for (const Column& column : kColumns) chain(ClosingField(column.field));
}

QWidget* IntervalDialog::BuildCounts() {
  auto* box = new QWidget(this);
  groups_ = new QSpinBox(box);
  groups_->setRange(1, IntervalCounts::kMaxGroups);
  perGroup_ = new QSpinBox(box);
  perGroup_->setRange(1, IntervalCounts::kMaxPerGroup);
  total_ = new QLineEdit(box);
  total_->setReadOnly(true);
  total_->setFocusPolicy(Qt::NoFocus);
  for (QSpinBox* spin : {groups_, perGroup_}) {
    spin->setKeyboardTracking(false);  // a count counts once it is typed
    connect(spin, &QSpinBox::valueChanged, this, [this] {
      ShowTotal();
      Recompute();
    });
  }

  perBar_ = new QRadioButton(QStringLiteral("Diff/Stång"), box);
  perGroupMode_ = new QRadioButton(QStringLiteral("Diff/Grupp"), box);
  perBar_->setChecked(true);
  // The example of the chosen mode, drawn as it stands when the picture is painted.
  picture_ = new CanvasPictureFrame(box);
  picture_->setMinimumSize(200, 120);
  picture_->SetDrawing([this](Canvas& canvas, int width, int height) {
    DrawIntervalPicture(canvas, width, height, Counts().Mode);
  });
  // One of the two always changes with the other: one signal is enough.
  connect(perGroupMode_, &QRadioButton::toggled, this, [this] {
    picture_->update();
    Recompute();
  });

  auto* counts = new QGridLayout;
  counts->addWidget(new QLabel(QStringLiteral("Grupper"), box), 0, 0);
  counts->addWidget(groups_, 0, 1);
  counts->addWidget(new QLabel(QStringLiteral("Stänger/Grupp"), box), 1, 0);
  counts->addWidget(perGroup_, 1, 1);
  counts->addWidget(new QLabel(QStringLiteral("Totalt"), box), 2, 0);
  counts->addWidget(total_, 2, 1);

  auto* modes = new QVBoxLayout;
  modes->addWidget(perBar_);
  modes->addWidget(perGroupMode_);
  modes->addWidget(new QLabel(QStringLiteral("(Ex: 3 grupper med 5 stänger)"), box));
  modes->addStretch();

  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(counts);
  layout->addLayout(modes);
  layout->addWidget(picture_);
  return box;
}

QWidget* IntervalDialog::BuildNote() {
  auto* box = new QWidget(this);
  auto* heading = new QLabel(QStringLiteral("Leverantörens rekommendation"), box);
  QPalette red = heading->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  heading->setPalette(red);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  auto* note = new QLabel(
      QStringLiteral("Använd inte för små differenser, klipplängdsskillnad bör vara minst 50-100 "
                     "mm (större vid grövre dimension) och delmåttsskillnad minst 30-50 mm"),
      box);
  note->setWordWrap(true);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(heading);
  layout->addWidget(note);
  return box;
}

bool IntervalDialog::Prepare(const SchedulePage& page, int rowIndex, const OwnTypeList* ownTypes,
                             PageHandler& pages) {
  pages_ = &pages;
  ownTypes_ = ownTypes != nullptr ? ownTypes : pages.OwnTypes;
  page_ = page;
  firstRow_ = IntervalRows::FirstBarRow(page_, rowIndex);
  if (firstRow_ == 0) {
    pages.MessageSink().Show(kCannotCarryInterval);
    return false;
  }
  const IntervalCounts counts = IntervalRows::CountsOf(page_, firstRow_);
  filling_ = true;
  groups_->setValue(counts.Groups);
  perGroup_->setValue(counts.PerGroup);
  (counts.Mode == IntervalMode::PerGroup ? perGroupMode_ : perBar_)->setChecked(true);
  filling_ = false;
  ShowTotal();
  LoadRows();
  QLineEdit* code = first_[kFieldType];
  if (IntervalRows::IsNewInterval(page_, firstRow_) && code->text().isEmpty()) {
    code->setText(kNewIntervalCode);
  }
  ShowColumns();
  // An existing interval shows its steps as the rows compute them now.
  if (IntervalRows::IsInterval(page_, firstRow_)) Recompute();
  return true;
}

bool IntervalDialog::Edit(SchedulePage& page, int rowIndex, const OwnTypeList* ownTypes,
                          PageHandler& pages) {
  if (!Prepare(page, rowIndex, ownTypes, pages)) return false;
  first_[kFieldType]->setFocus();
  if (exec() != QDialog::Accepted) return false;
  page = page_;
  return true;
}

void IntervalDialog::LoadRows() {
  filling_ = true;
  const ScheduleRow& first = page_.Row(firstRow_);
  const ScheduleRow& difference = page_.Row(firstRow_ + 1);
  const ScheduleRow& closing = page_.Row(firstRow_ + 2);
  for (int field = 1; field <= kRowFieldCount; ++field) {
    if (QLineEdit* edit = FirstField(field)) edit->setText(FromCp1252(RowFieldText(first, field)));
    if (QLineEdit* edit = DifferenceField(field)) {
      edit->setText(FromCp1252(RowFieldText(difference, field)));
    }
    if (QLineEdit* edit = ClosingField(field)) {
      // The closing bar's cut length is its own; an empty measure is the first bar's.
      const std::string text = field == kFieldLength
                                   ? std::string(closing.Length.view())
                                   : IntervalRows::ClosingValue(page_, firstRow_, field);
      edit->setText(FromCp1252(text));
    }
  }
  filling_ = false;
}

void IntervalDialog::StoreFields() {
  ScheduleRow& first = page_.Row(firstRow_);
  for (const Column& column : kColumns) {
    if (column.field == kFieldLength) continue;  // computed
    std::string text = ToCp1252(first_[static_cast<std::size_t>(column.field)]->text());
    if (IsUpperCaseField(column.field)) text = UpperSwedish(text);
    SetRowField(first, column.field, text);
  }
  IntervalRows::SetRadiusText(page_, firstRow_, ToCp1252(first_[kFieldR]->text()));
  ScheduleRow& closing = page_.Row(firstRow_ + 2);
  for (int field : IntervalRows::kMeasureFields) {
    SetRowField(closing, field, ToCp1252(ClosingField(field)->text()));
  }
  IntervalRows::SetCounts(page_, firstRow_, Counts());
}

void IntervalDialog::ShowColumns() {
  const std::string code = UpperSwedish(TrimView(ToCp1252(first_[kFieldType]->text())));
  for (int field : IntervalRows::kMeasureFields) {
    const bool used = defaults_->IsColumnOpen(code, field, ownTypes_);
    for (QWidget* widget :
         {static_cast<QWidget*>(Caption(field)), static_cast<QWidget*>(FirstField(field)),
          static_cast<QWidget*>(DifferenceField(field)),
          static_cast<QWidget*>(ClosingField(field))}) {
      // A closed column keeps its place: the columns right of it stay under their
      // captions and where the user saw them while the code is typed.
      QSizePolicy policy = widget->sizePolicy();
      policy.setRetainSizeWhenHidden(true);
      widget->setSizePolicy(policy);
      widget->setHidden(!used);
    }
  }
}

IntervalCounts IntervalDialog::Counts() const {
  IntervalCounts counts;
  counts.Groups = groups_->value();
  counts.PerGroup = perGroup_->value();
  counts.Mode = perGroupMode_->isChecked() ? IntervalMode::PerGroup : IntervalMode::PerBar;
  return counts;
}

void IntervalDialog::ShowTotal() {
  total_->setText(QString::number(Counts().Total()));
}

void IntervalDialog::Recompute() {
  Update(false);
}

void IntervalDialog::CalcRadius() {
  Update(true);
}

void IntervalDialog::Update(bool withRadius) {
  if (pages_ == nullptr || firstRow_ == 0 || filling_) return;
  const SchedulePage before = page_;
  try {
    StoreFields();
    if (withRadius) {
      if (!IntervalRows::HasGradeAndDiameter(page_, firstRow_)) {
        page_ = before;
        pages_->MessageSink().Show(kNoGradeOrDiameter);
        return;
      }
      IntervalRows::PutRadius(page_, firstRow_, IntervalRows::BendRadius(page_, firstRow_));
    }
    IntervalRows::Recompute(page_, firstRow_, *pages_);
  } catch (const std::exception&) {
    page_ = before;
    return;
  }
  LoadRows();
  ShowColumns();
}

}  // namespace koltra
