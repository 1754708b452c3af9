// The editor's small dialogs filled as their callers fill them: texts, limits,
// which buttons are enabled, the highlighting of the confirmation and the answers
// each gives when closed in each way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "core/ScheduleRecords.h"
#include "core/SteelCatalogue.h"
#include "shell/common/GradeListWindow.h"
#include "shell/common/MessageWindow.h"
#include "shell/common/NewPageNumberDialog.h"
#include "shell/documentwindow/GotoPageDialog.h"
#include "shell/rowtools/BendRadiusDialog.h"
#include "shell/rowtools/ConfirmMinimumDialog.h"
#include "shell/rowtools/FreeTextDialog.h"

namespace koltra {
namespace {

// An empty fixture that groups the dialog tests.
class DialogsTest : public ::testing::Test {};

// Closes the next modal window as soon as its event loop runs.
void RejectWhenShown(QDialog& dialog) {
  // This must be called before the dialog is run. A zero timer fires only once an event loop runs,
  // which here is the dialog's own modal loop.
  QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
}

TEST_F(DialogsTest, MessageWindowShowsCaptionAndOneLinePerValue) {
  MessageWindow window;
  EXPECT_EQ(window.windowTitle(), "Meddelande");
  // The values are quoted and separated by commas. A comma inside quotes stays part of its line,
  // and the caption replaces the default title.
  window.SetLines("Böjning", "\"Rad 1, med komma\",\"Rad 2\"");
  EXPECT_EQ(window.windowTitle(), "Böjning");
  EXPECT_EQ(window.Lines(), (QStringList{"Rad 1, med komma", "Rad 2"}));
}

TEST_F(DialogsTest, FreeTextCountsCharactersAndRefusesTooLongText) {
  struct Case {
    QString text;
    bool okEnabled;
  };
  const std::vector<Case> cases = {
      {"", true}, {"abcdefghij", true}, {"abcdefghijk", false}, {"åäöåäöåäöå", true}};
  FreeTextDialog dialog;
  dialog.Prepare("Fritext", "Skriv text", "", 10);
  EXPECT_EQ(dialog.windowTitle(), "Fritext");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    dialog.Edit()->setText(c.text);
    EXPECT_EQ(dialog.CountLabel()->text(),
              QStringLiteral("Antal tecken: %1 (max = 10)").arg(c.text.size()));
    EXPECT_EQ(dialog.OkButton()->isEnabled(), c.okEnabled);
    // A text that fits keeps the dialog's normal text colour, and one that is too long turns red.
    const QColor expected = c.okEnabled ? dialog.palette().color(QPalette::Text) : QColor(Qt::red);
    EXPECT_EQ(dialog.Edit()->palette().color(QPalette::Text), expected);
  }
}

TEST_F(DialogsTest, FreeTextAskReturnsTypedTextOnlyOnOk) {
  FreeTextDialog dialog;
  std::string text = "gammal";
  RejectWhenShown(dialog);
  // A rejected dialog leaves the caller's text as it was.
  EXPECT_FALSE(dialog.Ask("Fritext", "Text", text, 20));
  EXPECT_EQ(text, "gammal");
  // The timer is queued before Ask starts its loop, so the new text and the OK click happen inside
  // that run.
  QTimer::singleShot(0, &dialog, [&dialog] {
    dialog.Edit()->setText("ny öppning");
    dialog.OkButton()->click();
  });
  EXPECT_TRUE(dialog.Ask("Fritext", "Text", text, 20));
  EXPECT_EQ(text, "ny öppning");
}

TEST_F(DialogsTest, BendRadiusStartsAtItsStartValuesAndShowsTheRadius) {
  BendRadiusDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), "Bockningsradie");
  struct Field {
    QSpinBox* spin;
    int min, max, start;
  };
  // Each spin box is checked for its limits and its start value. These start values give the
  // radius 100.
  const std::vector<Field> fields = {{dialog.DiameterField(), 4, 100, 12},
                                     {dialog.FykField(), 50, 1000, 500},
                                     {dialog.Fctk10Field(), 2, 100, 17},
                                     {dialog.AngleField(), 15, 180, 180},
                                     {dialog.CoverX10Field(), 15, 35, 15}};
  for (const Field& f : fields) {
    EXPECT_EQ(f.spin->minimum(), f.min);
    EXPECT_EQ(f.spin->maximum(), f.max);
    EXPECT_EQ(f.spin->value(), f.start);
  }
  EXPECT_TRUE(dialog.StandardBox()->isChecked());
  EXPECT_EQ(dialog.StandardBox()->text(), "Välj närmast högre std-radie");
  EXPECT_EQ(dialog.ResultLabel()->text(), "100");
  EXPECT_EQ(dialog.Result(), 100);
}

TEST_F(DialogsTest, BendRadiusFollowsEveryChangeAndPreset) {
  BendRadiusDialog dialog;
  // The expected radius comes from the calculator itself, so the dialog is checked against the
  // calculation and not against fixed numbers.
  BendRadiusCalculator expected;
  expected.Diameter = 25;
  dialog.DiameterField()->setValue(25);
  EXPECT_EQ(dialog.Result(), expected.Radius());
  EXPECT_EQ(dialog.ResultLabel()->text(), QString::fromStdString(expected.ResultText()));

  expected.UseStandard = false;
  dialog.StandardBox()->setChecked(false);
  EXPECT_EQ(dialog.Result(), expected.Radius());

  // A preset puts f ctk x 10 and f yk rounded into the fields.
  dialog.Preset(16, true, 2.26, 499.6, 90, 20);
  EXPECT_EQ(dialog.DiameterField()->value(), 16);
  EXPECT_EQ(dialog.Fctk10Field()->value(), 23);
  EXPECT_EQ(dialog.FykField()->value(), 500);
  EXPECT_EQ(dialog.AngleField()->value(), 90);
  EXPECT_EQ(dialog.CoverX10Field()->value(), 20);
  BendRadiusCalculator preset;
  preset.Preset(16, true, 2.26, 499.6, 90, 20);
  EXPECT_EQ(dialog.Result(), preset.Radius());
}

// A row of a straight bar with part a raised by the minimum rule.
class ConfirmMinimumTest : public DialogsTest {
 protected:
  // The three rows differ only in part A: 80 as typed, 100 with the minimum, and 80 without it.
  void SetUp() override {
    for (ScheduleRow* row : {&typed_, &with_, &without_}) {
      SetRowField(*row, kFieldType, "11");
      SetRowField(*row, kFieldLitt, "1");
      SetRowField(*row, kFieldStlSort, "B500B");
      SetRowField(*row, kFieldDim, "12");
    }
    SetRowField(typed_, kFieldA, "80");
    SetRowField(with_, kFieldA, "100");
    SetRowField(without_, kFieldA, "80");
  }
  // Maps a field number to its box's column through kConfirmFields, giving -1 for a field the
  // dialog does not show.
  static int Index(int field) {
    for (int i = 0; i < kConfirmFieldCount; ++i) {
      if (kConfirmFields[static_cast<std::size_t>(i)] == field) return i;
    }
    return -1;
  }
  ScheduleRow typed_, with_, without_;
  ConfirmMinimumDialog dialog_;
};

TEST_F(ConfirmMinimumTest, RaisedPartIsBlueInTheMiddleRowAndRedInTheBottomRow) {
  dialog_.Fill(typed_, with_, without_);
  EXPECT_EQ(dialog_.windowTitle(), "Bekräfta");
  const QColor normal = dialog_.palette().color(QPalette::WindowText);
  struct Case {
    int row;
    int field;
    QString text;
    bool bold;
    QColor colour;
  };
  // Only the raised part is bold: blue in the row with the minimum and red in the row without it.
  // Unchanged fields keep the normal colour.
  const std::vector<Case> cases = {
      {ConfirmMinimumDialog::kTypedRow, kFieldA, "80", false, normal},
      {ConfirmMinimumDialog::kWithRow, kFieldA, "100", true, QColor(Qt::blue)},
      {ConfirmMinimumDialog::kWithoutRow, kFieldA, "80", true, QColor(Qt::red)},
      {ConfirmMinimumDialog::kWithRow, kFieldDim, "12", false, normal},
      {ConfirmMinimumDialog::kWithoutRow, kFieldStlSort, "B500B", false, normal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " field " << c.field);
    const QLineEdit* box = dialog_.Box(c.row, Index(c.field));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), c.text);
    EXPECT_EQ(box->font().bold(), c.bold);
    EXPECT_EQ(box->palette().color(QPalette::Text), c.colour);
  }
  EXPECT_EQ(dialog_.UseWithButton()->text(), "Använd");
  EXPECT_EQ(dialog_.UseWithoutButton()->text(), "Använd");
}

TEST_F(ConfirmMinimumTest, EachWayOfClosingGivesItsChoice) {
  struct Case {
    const char* how;
    int choice;
  };
  const std::vector<Case> cases = {
      {"with", kChoiceWithMinimum}, {"without", kChoiceWithoutMinimum}, {"close", kChoiceClosed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const std::string how = c.how;
    // A fresh timer is queued for each case before ConfirmMinimum opens the same dialog again.
    // `how` is captured by value for the queued call.
    QTimer::singleShot(0, &dialog_, [this, how] {
      if (how == "with") dialog_.UseWithButton()->click();
      if (how == "without") dialog_.UseWithoutButton()->click();
      if (how == "close") dialog_.close();
    });
    EXPECT_EQ(dialog_.ConfirmMinimum(typed_, with_, without_), c.choice);
  }
}

TEST_F(ConfirmMinimumTest, AgreeingResultsAskNothing) {
  ScheduleRow other = with_;
  SetRowField(other, kFieldTotal, "999");
  SetRowField(other, kFieldRemarks, "annan");
  // No window is shown: a shown window would wait for a button forever.
  EXPECT_EQ(dialog_.ConfirmMinimum(typed_, with_, other), kChoiceWithMinimum);
  EXPECT_FALSE(dialog_.isVisible());
}

TEST_F(DialogsTest, GotoPageAnswersByHowItWasClosed) {
  GotoPageDialog dialog;
  dialog.Fill({"A1", "A2", "B1",
               "\xC5"
               "1"});
  EXPECT_EQ(dialog.windowTitle(), "Gå till sida");
  EXPECT_EQ(GotoPageDialog::kColumns, 5);
  ASSERT_EQ(dialog.List()->count(), 4);
  EXPECT_EQ(dialog.List()->item(3)->text(), "Å1");
  EXPECT_EQ(dialog.OkButton()->text(), "OK");
  EXPECT_TRUE(dialog.OkButton()->isDefault());
  EXPECT_EQ(dialog.CancelButton()->text(), "Avbryt");

  struct Case {
    const char* how;
    int select;  // row to select, -1 none
    int answer;
  };
  const std::vector<Case> cases = {
      {"ok", 2, 3}, {"ok", -1, 0}, {"cancel", 1, -1}, {"close", 1, -1}, {"double", 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.how << " " << c.select);
    // Each case fills the list again, so the selection of the case before does not carry over.
    dialog.Fill({"A1", "A2", "B1", "B2"});
    const std::string how = c.how;
    const int select = c.select;
    QTimer::singleShot(0, &dialog, [&dialog, how, select] {
      if (select >= 0) dialog.List()->setCurrentRow(select);
      if (how == "ok") dialog.OkButton()->click();
      if (how == "cancel") dialog.CancelButton()->click();
      if (how == "close") dialog.close();
      if (how == "double") emit dialog.List()->itemDoubleClicked(dialog.List()->item(select));
    });
    dialog.exec();
    EXPECT_EQ(dialog.Answer(), c.answer);
  }
}

TEST_F(DialogsTest, NewFortNoAcceptsOnlyValidFreeNumbers) {
  NewPageNumberDialog dialog;
  // The used numbers are listed sorted, so A1 comes before B2.
  dialog.Prepare({"B2", "A1", "KP>>M1"}, "");
  EXPECT_EQ(dialog.windowTitle(), "Förteckningsnummer");
  ASSERT_EQ(dialog.UsedList()->count(), 3);
  EXPECT_EQ(dialog.UsedList()->item(0)->text(), "A1");
  EXPECT_EQ(dialog.UsedList()->item(1)->text(), "B2");
  EXPECT_EQ(dialog.Edit()->maxLength(), 15);
  struct Case {
    QString text;
    bool ok;
  };
  // A number already used is refused, and so is one starting with a digit. M1 is refused although
  // only KP>>M1 is listed, so by these cases the part after >> counts as used.
  const std::vector<Case> cases = {{"", false},   {"A3", true},  {"A1", false},
                                   {"M1", false}, {"1A", false}, {"_x.1-2", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    dialog.Edit()->setText(c.text);
    EXPECT_EQ(dialog.OkButton()->isEnabled(), c.ok);
    EXPECT_EQ(dialog.Edit()->palette().color(QPalette::Text) == QColor(Qt::red), !c.ok);
  }
}

TEST_F(DialogsTest, GradeListShowsGradesWithTheirDiameters) {
  GradeListWindow window;
  // The mode chosen when filling picks the title, ILF for bars and NÄT for mesh.
  window.Fill(BarData(), kUseBars);
  EXPECT_EQ(window.windowTitle(), "Tillgängliga stålsorter (ILF)");
  const QTreeWidget* list = window.List();
  ASSERT_EQ(list->columnCount(), 4);
  const QStringList headings = {"Stålsort", "Dim (mm)", "Vikt (kg/m)", "MinRadie (mm)"};
  for (int column = 0; column < 4; ++column) {
    EXPECT_EQ(list->headerItem()->text(column), headings[column]);
  }
  // A grade's name appears only on its first row, an empty row ends the grade, and a star marks a
  // size to avoid, as the note explains.
  const std::vector<QStringList> first = {
      {"K500C-T", "6", "0.222", "12"}, {"", "8", "0.395", "16"},
      {"", "10", "0.617", "24"},       {"", "12", "0.888", "24"},
      {"", "14*", "1.21", "32"},       {"", "16", "1.58", "32"},
      {"", "20", "2.47", "32"},        {"", "25", "3.85", "64"},
      {"", "32", "6.31", "64"},        {"", "", "", ""}};
  ASSERT_GT(list->topLevelItemCount(), static_cast<int>(first.size()));
  for (std::size_t i = 0; i < first.size(); ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(static_cast<int>(i));
    for (int column = 0; column < 4; ++column) EXPECT_EQ(item->text(column), first[i][column]);
  }
  EXPECT_EQ(window.NoteLabel()->text(), "*) Stålsort/Dimension som skall undvikas");
  EXPECT_EQ(window.CloseButton()->text(), "Stäng");

  window.Fill(BarData(), kUseMesh);
  EXPECT_EQ(window.windowTitle(), "Tillgängliga stålsorter (NÄT)");
}

}  // namespace
}  // namespace koltra
