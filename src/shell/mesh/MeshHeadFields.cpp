// The remark rows and the page head of the mesh editor.
#include "shell/mesh/MeshHeadFields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "document/HeadEditing.h"
#include "mesh/MeshFormRules.h"
#include "shell/common/QtText.h"
#include "shell/mesh/MeshGroupRow.h"

namespace koltra {
namespace {

// The leading empty entry lets a blank colour be chosen. The static list is built once.
const QStringList& ColourItems() {
  static const QStringList items = {"",    "Vit", "Röd",  "Grön",    "Gul",
                                    "Blå", "Grå", "Brun", "Violett", "Orange"};
  return items;
}

QComboBox* NewColourBox(const QString& name, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->addItems(ColourItems());
  return box;
}

// A stored colour outside the list is added to it rather than lost.
void ShowColour(QComboBox* box, const QString& colour) {
  box->clear();
  box->addItems(ColourItems());
  int index = box->findText(colour);
  if (index < 0) {
    box->addItem(colour);
    index = box->count() - 1;
  }
  box->setCurrentIndex(index);
}

// Only the typing limit is set here; widths are set where the fields are placed.
QLineEdit* NewField(const QString& name, int maxLength, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setMaxLength(maxLength);
  return field;
}

}  // namespace

// Each builder makes its own group box, which RowsBox and HeadBox hand out for placing.
MeshHeadFields::MeshHeadFields(QWidget* parent) {
  BuildRows(parent);
  BuildHead(parent);
}

void MeshHeadFields::BuildRows(QWidget* parent) {
  auto* box = new QGroupBox(parent);
  auto* grid = new QGridLayout(box);
  grid->setVerticalSpacing(2);
  // Two rows side by side on each line.
  for (int half = 0; half < 2; ++half) {
    grid->addWidget(new QLabel("Konstr.del/Anm", box), 0, 2 * half);
    grid->addWidget(new QLabel("Rev", box), 0, 2 * half + 1);
  }
  for (int i = 0; i < kMeshRemarkRows; ++i) {
    const QString number = QString::number(i + 1);
    Constr[static_cast<std::size_t>(i)] = NewField("Constr" + number, kConstrLength, box);
    Rev[static_cast<std::size_t>(i)] = NewField("rev" + number, 1, box);
    // The revision field is two average characters wide plus 12 pixels. Rev[0] already exists here
    // because i = 0 runs first.
    Rev[static_cast<std::size_t>(i)]->setFixedWidth(Rev[0]->fontMetrics().averageCharWidth() * 2 +
                                                    12);
    const int line = 1 + i / 2;
    const int column = 2 * (i % 2);
    grid->addWidget(Constr[static_cast<std::size_t>(i)], line, column);
    grid->addWidget(Rev[static_cast<std::size_t>(i)], line, column + 1);
  }
  rowsBox_ = box;
}

void MeshHeadFields::BuildHead(QWidget* parent) {
  auto* box = new QGroupBox(parent);
  auto* grid = new QGridLayout(box);
  grid->setVerticalSpacing(2);
  grid->addWidget(new QLabel("Objekt", box), 0, 0);
  for (int i = 0; i < 4; ++i) {
    Objects[static_cast<std::size_t>(i)] = NewField("EditNewO" + QString::number(i + 1), 30, box);
    Objects[static_cast<std::size_t>(i)]->setMinimumWidth(
        box->fontMetrics().horizontalAdvance(QString(26, QChar('0'))));
    grid->addWidget(Objects[static_cast<std::size_t>(i)], 1 + i, 0, 1, 2);
  }
  Date = NewField("EditNewD1", 10, box);
  DateRev = NewField("EditNewD2", 10, box);
  ProjectNo = NewField("EditNewD3", 10, box);
  DesignedBy = NewField("EditNewD4", 10, box);
  CheckedBy = NewField("EditNewD5", 10, box);
  Drawing = NewField("EditNewD6", 15, box);
  TypePage = NewField("EditNewD7", 10, box);
  // Read never writes this field back to the page.
  FortNo = NewField("EditNewD8", 15, box);
  FortNo->setReadOnly(true);
  PageRevision = NewField("EditNewD9", 1, box);
  FortNoButton = new QToolButton(box);
  FortNoButton->setObjectName("OvcAttachedButton1");
  FortNoButton->setText("...");
  Colour1 = NewColourBox("ComboBoxNewC1", box);
  Colour2 = NewColourBox("ComboBoxNewC2", box);

  // Caption above field, in three columns beside the object lines.
  struct FieldPlace {
    const char* caption;
    QWidget* field;
    int line;
    int column;
  };
  // A margin-less container puts the schedule number and its button in one grid cell.
  auto* fortNo = new QWidget(box);
  auto* fortNoLayout = new QHBoxLayout(fortNo);
  fortNoLayout->setContentsMargins(0, 0, 0, 0);
  fortNoLayout->addWidget(FortNo);
  fortNoLayout->addWidget(FortNoButton);
  const FieldPlace places[] = {{"Datum", Date, 0, 2},
                               {"Rev dat", DateRev, 0, 3},
                               {"Uppdr nr", ProjectNo, 0, 4},
                               {"Färg 1", Colour1, 2, 2},
                               {"Färg 2", Colour2, 2, 3},
                               {"Utförd av", DesignedBy, 2, 4},
                               {"Granskad av", CheckedBy, 4, 2},
                               {"Tillh ritn", Drawing, 4, 3},
                               {"Tillh typblad", TypePage, 4, 4},
                               {"Förteckn nr", fortNo, 6, 2},
                               {"Rev", PageRevision, 6, 3}};
  for (const FieldPlace& place : places) {
    grid->addWidget(new QLabel(QString::fromUtf8(place.caption), box), place.line, place.column);
    grid->addWidget(place.field, place.line + 1, place.column);
  }
  headBox_ = box;
}

// A single table for Show, Read and TypedFields keeps each field's head index and limit together.
// The limits equal the maximum lengths given in BuildHead. The schedule number and colours are
// handled separately.
std::vector<MeshHeadFields::HeadField> MeshHeadFields::HeadFields() const {
  return {{Objects[0], kHeadObjectRow1, 30},
          {Objects[1], kHeadObjectRow2, 30},
          {Objects[2], kHeadObjectRow3, 30},
          {Objects[3], kHeadObjectRow4, 30},
          {Date, kHeadDate, 10},
          {DateRev, kHeadDateRev, 10},
          {ProjectNo, kHeadProjectNo, 10},
          {DesignedBy, kHeadDesignedBy, 10},
          {CheckedBy, kHeadCheckedBy, 10},
          {Drawing, kHeadDrawing, 15},
          {TypePage, kHeadTypePage, 10},
          {PageRevision, kHeadPageRevision, 1}};
}

void MeshHeadFields::Show(const MeshPage& page) {
  for (std::size_t i = 0; i < Constr.size(); ++i) {
    ShowLimitedText(Constr[i], FromCp1252(page.RowData.Constr[i]), kConstrLength);
    ShowLimitedText(Rev[i], FromCp1252(page.RowData.Rev[i]), 1);
  }
  for (const HeadField& head : HeadFields())
    ShowLimitedText(head.Field, FromCp1252(HeadFieldText(page.Head, head.Index)), head.Length);
  // Fifteen matches the maximum length the schedule field is built with.
  ShowLimitedText(FortNo, FromCp1252(page.Head.FortNo.view()), 15);
  ShowColour(Colour1, FromCp1252(page.Head.Colour1.view()));
  ShowColour(Colour2, FromCp1252(page.Head.Colour2.view()));
}

// The colours are read from the combo text, which includes a colour ShowColour added. The schedule
// number is not read.
void MeshHeadFields::Read(MeshPage& page) const {
  for (std::size_t i = 0; i < Constr.size(); ++i) {
    page.RowData.Constr[i] = ToCp1252(Constr[i]->text());
    page.RowData.Rev[i] = ToCp1252(Rev[i]->text());
  }
  for (const HeadField& head : HeadFields()) {
    std::string text = ToCp1252(head.Field->text());
    // Only fields IsHeadDateField accepts are converted to their stored date form before being
    // set.
    if (IsHeadDateField(head.Index)) text = MeshHeadDateToStore(text);
    SetHeadField(page.Head, head.Index, text);
  }
  SetHeadField(page.Head, kHeadColour1, ToCp1252(Colour1->currentText()));
  SetHeadField(page.Head, kHeadColour2, ToCp1252(Colour2->currentText()));
}

// setText runs only when tidying changed the text, so an unchanged field keeps its cursor and
// emits no change signal.
void MeshHeadFields::TidyDate(QLineEdit* field) const {
  const QString tidy = FromCp1252(TidyHeadDate(ToCp1252(field->text())));
  if (tidy != field->text()) field->setText(tidy);
}

// The order is Constr1-6, rev1-6, then the head fields in HeadFields order. The schedule number
// and colour boxes are left out.
std::vector<QLineEdit*> MeshHeadFields::TypedFields() const {
  std::vector<QLineEdit*> fields(Constr.begin(), Constr.end());
  fields.insert(fields.end(), Rev.begin(), Rev.end());
  for (const HeadField& head : HeadFields()) fields.push_back(head.Field);
  return fields;
}

}  // namespace koltra
