// The interval dialog "Intervallklippning": opening on an interval of the demo from any
// of its rows, counts and mode, the columns a code uses, refusing a row, the radius
// button, and what OK and "Avbryt" leave on the page.
#include <gtest/gtest.h>

#include <QApplication>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <string_view>
#include <vector>

#include "WidgetTestSupport.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"
#include "document/PageHandler.h"
#include "shapes/BendRadiusCalculator.h"
#include "shell/common/QtText.h"
#include "shell/rowtools/IntervalDialog.h"

namespace koltra {
namespace {

// The one message a refused row must leave; the refusal test compares the whole message list to
// this single text, so any extra message fails it.
const std::string kCannotCarry = "Kan ej göra/redigera intervall på denna rad!";
// Reported by the radius calculation when the first bar lacks a grade or a diameter.
const std::string kNoGradeOrDiameter =
    "Åtminstone stålsort och dimension måste vara angiven på raden!";

// Sets each listed field number to its text on a default row; fields not listed keep whatever a
// fresh ScheduleRow holds.
ScheduleRow RowOf(const std::vector<std::pair<int, std::string_view>>& fields) {
  ScheduleRow row;
  for (const auto& [no, text] : fields) SetRowField(row, no, text);
  return row;
}

// A B-shaped bar on row 10 with free rows below it, and a product on row 3.
SchedulePage BarPage() {
  // Row 10 is a plain bar: code B, total 6, a 2000, b 1000, radius 100. Row 11 holds only a
  // remark, so the OK test can see that the interval's middle row keeps it. Row 3 has counts and
  // measures but no code, and stands as the product row the refusal test uses.
  SchedulePage page;
  page.FortNo = "1";
  page.Row(10) = RowOf({{kFieldType, "B"},
                        {kFieldLitt, "30"},
                        {kFieldStlSort, "K500C-T"},
                        {kFieldTotal, "6"},
                        {kFieldDim, "12"},
                        {kFieldA, "2000"},
                        {kFieldB, "1000"},
                        {kFieldR, "100"}});
  page.Row(11) = RowOf({{kFieldRemarks, "Se ritning"}});
  page.Row(3) = RowOf({{kFieldTotal, "2"}, {kFieldA, "10"}, {kFieldB, "20"}, {kFieldC, "30"}});
  return page;
}

// Types `text` into `edit` and leaves it.
void Enter(QLineEdit* edit, const QString& text) {
  // ASSERT in a void helper leaves only this helper, not the calling test, so the caller goes on
  // after a null field.
  ASSERT_NE(edit, nullptr);
  edit->setText(text);
  // setText alone does not raise editingFinished in Qt, so it is emitted by hand to run the
  // dialog's handler as if the user had left the field.
  emit edit->editingFinished();
}

// Compares the text of every field on every row of the two pages; members that are not row fields,
// such as the row kind or RadiusControl, are not compared.
bool RowsSame(const SchedulePage& a, const SchedulePage& b) {
  for (int row = 1; row <= kRowsPerPage; ++row) {
    for (int field = 1; field <= kRowFieldCount; ++field) {
      if (RowFieldText(a.Row(row), field) != RowFieldText(b.Row(row), field)) return false;
    }
  }
  return true;
}

// Each test gets fresh messages, a page handler reporting into them, and one dialog that its cases
// reuse, so a case must not rely on the dialog being new.
class IntervalDialogTest : public ::testing::Test {
 protected:
  CollectedMessages messages;
  PageHandler pages{messages};
  IntervalDialog form;

  QString Text(QLineEdit* edit) const { return edit == nullptr ? QString("<none>") : edit->text(); }
};

TEST_F(IntervalDialogTest, OpensOnTheIntervalOfAnyOfItsRows) {
  // The demo is loaded from a copy in a temporary folder that is removed with the test.
  QTemporaryDir folder;
  const QString demo = test::CopyOfDemo(folder);
  ASSERT_FALSE(demo.isEmpty());
  ASSERT_TRUE(pages.LoadFromFile(demo.toStdString()));
  SchedulePage page;
  ASSERT_TRUE(pages.FindPageByFortNo("K2", page));

  // Each case opens the dialog from one row and expects the interval's first row, its counts, its
  // mode and its a column. Per group: 4 groups, (2000 - 1400) / (4 - 1) = 200. Per bar: one group
  // of 6, (1800 - 1050) / (6 - 1) = 150.
  struct Case {
    int row;
    int first;
    int groups;
    int perGroup;
    bool perGroupMode;
    const char* firstA;
    const char* step;
    const char* closingA;
  };
  // Rows 1..3: 4 groups of 5, a from 2000 to 1400 per group; rows 9..11: 6 bars, 1800
  // to 1050 per bar.
  const std::vector<Case> cases = {
      {1, 1, 4, 5, true, "2000", "200", "1400"},
      {2, 1, 4, 5, true, "2000", "200", "1400"},
      {3, 1, 4, 5, true, "2000", "200", "1400"},
      {10, 9, 1, 6, false, "1800", "150", "1050"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(form.Prepare(page, c.row, nullptr, pages)) << c.row;
    EXPECT_EQ(form.FirstRow(), c.first) << c.row;
    EXPECT_EQ(form.GroupsField()->value(), c.groups) << c.row;
    EXPECT_EQ(form.PerGroupField()->value(), c.perGroup) << c.row;
    EXPECT_EQ(form.PerGroupButton()->isChecked(), c.perGroupMode) << c.row;
    EXPECT_EQ(form.PerBarButton()->isChecked(), !c.perGroupMode) << c.row;
    EXPECT_EQ(Text(form.FirstField(kFieldA)), c.firstA) << c.row;
    EXPECT_EQ(Text(form.DifferenceField(kFieldA)), c.step) << c.row;
    EXPECT_EQ(Text(form.ClosingField(kFieldA)), c.closingA) << c.row;
    // The b column does not change across the interval, so the closing bar repeats the first bar's
    // b.
    EXPECT_EQ(Text(form.ClosingField(kFieldB)), Text(form.FirstField(kFieldB))) << c.row;
    EXPECT_FALSE(Text(form.ClosingField(kFieldLength)).isEmpty()) << c.row;
    EXPECT_TRUE(form.DifferenceField(kFieldA)->isReadOnly());
    EXPECT_TRUE(form.FirstField(kFieldLength)->isReadOnly());
  }
  // Opening on any row of a valid interval reports nothing.
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(IntervalDialogTest, CountsGiveTheTotalAndTheModeTheSteps) {
  ASSERT_TRUE(form.Prepare(BarPage(), 10, nullptr, pages));
  EXPECT_EQ(form.GroupsField()->value(), 1);
  EXPECT_EQ(form.PerGroupField()->value(), 6);  // the row's total as one group
  EXPECT_TRUE(form.PerBarButton()->isChecked());
  // A plain bar opens as one group whose count is its total, in per-bar mode.
  EXPECT_EQ(Text(form.ClosingField(kFieldA)), "2000");  // the first bar's until changed

  // The closing a is entered before the counts change, so each count change below must recompute
  // the step from it.
  Enter(form.ClosingField(kFieldA), "1400");
  form.GroupsField()->setValue(3);
  form.PerGroupField()->setValue(5);
  // Total is groups times bars per group: 3 x 5 = 15, written into the first row's counts at once.
  EXPECT_EQ(Text(form.TotalField()), "15");
  const ScheduleRow& first = form.Page().Row(10);
  EXPECT_EQ(first.NoGrps.view(), "3");
  EXPECT_EQ(first.NoStpGrp.view(), "5");
  EXPECT_EQ(first.Total.view(), "15");
  EXPECT_EQ(Text(form.DifferenceField(kFieldA)), "150");  // (2000 - 1400) / (5 - 1)

  // In per-group mode the step spans the groups, not the bars, and the middle row's total shows
  // "/GR" (per-bar mode shows "/ST").
  form.PerGroupButton()->setChecked(true);
  EXPECT_EQ(form.Page().Row(11).Total.view(), "/GR");
  EXPECT_EQ(Text(form.DifferenceField(kFieldA)), "300");  // (2000 - 1400) / (3 - 1)

  // Leaving a field of the first bar steps from its new value.
  Enter(form.FirstField(kFieldA), "2600");
  EXPECT_EQ(Text(form.DifferenceField(kFieldA)), "600");
}

// The form is never shown here, so isHidden is checked: isVisible would be false for every widget
// of an unshown window. C and B leave e hidden; CA and AB show it, while a and the closing length
// stay in view for all four.
TEST_F(IntervalDialogTest, ShowsOnlyTheColumnsTheCodeUses) {
  ASSERT_TRUE(form.Prepare(BarPage(), 10, nullptr, pages));
  struct Case {
    const char* code;
    bool eShown;
  };
  // The built-in defaults: C uses a..c, CA a..f; a code they do not list uses every column.
  for (const Case& c : {Case{"C", false}, Case{"CA", true}, Case{"B", false}, Case{"AB", true}}) {
    Enter(form.FirstField(kFieldType), c.code);
    for (QWidget* e : {static_cast<QWidget*>(form.Caption(kFieldE)),
                       static_cast<QWidget*>(form.FirstField(kFieldE)),
                       static_cast<QWidget*>(form.DifferenceField(kFieldE)),
                       static_cast<QWidget*>(form.ClosingField(kFieldE))}) {
      EXPECT_EQ(!e->isHidden(), c.eShown) << c.code;
    }
    EXPECT_FALSE(form.FirstField(kFieldA)->isHidden()) << c.code;
    EXPECT_FALSE(form.ClosingField(kFieldLength)->isHidden()) << c.code;
  }
}

// Typing the code opens and closes columns; the fields right of them stay where they
// were, under their captions (they once jumped right as columns opened).
TEST_F(IntervalDialogTest, FieldsKeepTheirPlacesWhileTheCodeOpensColumns) {
  // Shown and given a chance to process events so the layout sets real positions before any are
  // measured; each code is followed by another round so the new layout is in place before
  // comparing.
  ASSERT_TRUE(form.Prepare(BarPage(), 10, nullptr, pages));
  form.show();
  QApplication::processEvents();
  const int radiusX = form.FirstField(kFieldR)->x();
  const int width = form.width();
  for (const char* code : {"C", "AB", "B"}) {
    Enter(form.FirstField(kFieldType), code);
    QApplication::processEvents();
    EXPECT_EQ(form.FirstField(kFieldR)->x(), radiusX) << code;
    EXPECT_EQ(form.Caption(kFieldR)->x(), radiusX) << code;
    EXPECT_EQ(form.width(), width) << code;
  }
}

// Tab moves along a bar's row as in the schedule grid, not down to the closing bar.
TEST_F(IntervalDialogTest, TabMovesAlongTheRow) {
  // The code is set first so the columns are settled; the window is activated so keyboard focus
  // moves take effect.
  ASSERT_TRUE(form.Prepare(BarPage(), 10, nullptr, pages));
  Enter(form.FirstField(kFieldType), QStringLiteral("B"));
  form.show();
  form.activateWindow();
  QApplication::processEvents();
  struct Case {
    const char* what;
    QLineEdit* from;
    Qt::Key key;
    QLineEdit* to;
  };
  const Case cases[] = {
      {"code to mark", form.FirstField(kFieldType), Qt::Key_Tab, form.FirstField(kFieldLitt)},
      {"a to b", form.FirstField(kFieldA), Qt::Key_Tab, form.FirstField(kFieldB)},
      {"b back to a", form.FirstField(kFieldB), Qt::Key_Backtab, form.FirstField(kFieldA)},
      {"closing a to b", form.ClosingField(kFieldA), Qt::Key_Tab, form.ClosingField(kFieldB)},
  };
  // Each case puts focus on one field, sends one key, and checks where focus lands.
  for (const Case& c : cases) {
    ASSERT_NE(c.from, nullptr) << c.what;
    c.from->setFocus();
    QTest::keyClick(c.from, c.key);
    EXPECT_EQ(form.focusWidget(), c.to) << c.what;
  }
}

TEST_F(IntervalDialogTest, RowsThatCannotCarryAnIntervalAreRefused) {
  // The watcher records the title of every modal window; a refused row must open none.
  test::ModalWatcher watcher;
  for (int row : {3, 9, 19}) {  // a product, a free row over a bar, no room below
    // A fresh page per row and cleared messages, so each row must leave exactly one message and
    // unchanged rows.
    SchedulePage page = BarPage();
    const SchedulePage before = page;
    messages.texts.clear();
    EXPECT_FALSE(form.Edit(page, row, nullptr, pages)) << row;
    EXPECT_EQ(messages.texts, std::vector<std::string>{kCannotCarry}) << row;
    EXPECT_TRUE(RowsSame(page, before)) << row;
  }
  EXPECT_TRUE(watcher.Seen.isEmpty());
}

// An empty row starts a new interval of one group of one bar, coded AB.
TEST_F(IntervalDialogTest, NewIntervalOnEmptyRowsStartsWithCodeAB) {
  ASSERT_TRUE(form.Prepare(BarPage(), 14, nullptr, pages));
  EXPECT_EQ(Text(form.FirstField(kFieldType)), "AB");
  EXPECT_EQ(form.GroupsField()->value(), 1);
  EXPECT_EQ(form.PerGroupField()->value(), 1);
}

TEST_F(IntervalDialogTest, RadiusNeedsGradeAndDiameterAndGoesToBothBars) {
  ASSERT_TRUE(form.Prepare(BarPage(), 10, nullptr, pages));
  // With the grade cleared the calculation must refuse and leave the bar's radius at its 100.
  form.FirstField(kFieldStlSort)->clear();
  form.CalcRadius();
  EXPECT_EQ(messages.texts, std::vector<std::string>{kNoGradeOrDiameter});
  EXPECT_EQ(form.Page().Row(10).R.view(), "100");

  // The calculator for Ø 12 of a 500 grade, bent 180 degrees, in the page's concrete.
  BendRadiusCalculator calculator;
  // The radius is taken from the calculator itself rather than written as a number, so the test
  // follows the calculator's rules.
  calculator.Preset(12, true, 1.7, 500, 180, 15);
  const std::string radius = std::to_string(calculator.Radius());
  messages.texts.clear();
  form.FirstField(kFieldStlSort)->setText("K500C-T");
  form.RadiusButton()->click();
  EXPECT_TRUE(messages.texts.empty());
  // FromCp1252 turns the calculator's text into the QString the field shows.
  EXPECT_EQ(Text(form.FirstField(kFieldR)), FromCp1252(radius));
  // Rows 10 and 12 are the first and closing bars, and both get the new radius, marked "Skriven".
  for (int row : {10, 12}) {
    EXPECT_EQ(form.Page().Row(row).RadiusControl, "Skriven") << row;
    EXPECT_EQ(form.Page().Row(row).R.view(), radius) << row;
  }
}

TEST_F(IntervalDialogTest, OkWritesTheThreeRowsAndAvbrytLeavesThePage) {
  struct Case {
    const char* name;
    bool ok;
  };
  for (const Case& c : {Case{"OK", true}, Case{"Avbryt", false}}) {
    SchedulePage page = BarPage();
    const SchedulePage before = page;
    test::ModalWatcher watcher;
    // The answer runs while Edit's window is open: 2 groups of 3, then a closing a typed without
    // leaving the field, so OK must pick it up itself.
    watcher.Answer = [&](QDialog& dialog) {
      auto* interval = qobject_cast<IntervalDialog*>(&dialog);
      ASSERT_NE(interval, nullptr);
      interval->GroupsField()->setValue(2);
      interval->PerGroupField()->setValue(3);
      interval->ClosingField(kFieldA)->setText("1500");  // still being typed when OK comes
      (c.ok ? interval->OkButton() : interval->CancelButton())->click();
    };
    // Edit returns true for OK and false for Avbryt.
    EXPECT_EQ(form.Edit(page, 10, nullptr, pages), c.ok) << c.name;
    EXPECT_EQ(watcher.Seen, QStringList{"Intervallklippning"}) << c.name;
    if (!c.ok) {
      EXPECT_TRUE(RowsSame(page, before)) << c.name;
      continue;
    }
    // OK turns the three rows into the first, per-piece and last rows of the interval.
    EXPECT_EQ(page.Row(10).RowKind, kKindDiffFirst);
    EXPECT_EQ(page.Row(11).RowKind, kKindDiffPerPiece);
    EXPECT_EQ(page.Row(12).RowKind, kKindDiffLast);
    EXPECT_EQ(page.Row(10).Total.view(), "6");
    EXPECT_EQ(page.Row(11).NoStpGrp.view(), "DIFF");
    // Per bar, with 3 bars per group: (2000 - 1500) / (3 - 1) = 250; the total 6 is 2 x 3.
    EXPECT_EQ(page.Row(11).A.view(), "250");  // (2000 - 1500) / (3 - 1)
    EXPECT_EQ(page.Row(11).Remarks.view(), "Se ritning");
    EXPECT_EQ(page.Row(12).A.view(), "1500");
    EXPECT_EQ(page.Row(12).Type.view(), "B");
    // After OK the dialog's own page matches the one written.
    EXPECT_TRUE(RowsSame(form.Page(), page));
  }
}

// The grid shows the counts OK leaves on the page; one group is kept as the files keep
// it, by its total alone, and the dialog opens on it again as one group.
TEST_F(IntervalDialogTest, OkLeavesTheCountsAsTheFileHoldsThem) {
  struct Case {
    int groups;
    int perGroup;
    bool perGroupMode;
    const char* noGrps;
    const char* noStpGrp;
    const char* total;
  };
  // One group is stored with empty counts and its total alone, in either mode; two groups of three
  // keep both counts.
  const std::vector<Case> cases = {
      {1, 4, false, "", "", "4"},
      {1, 4, true, "", "", "4"},
      {2, 3, false, "2", "3", "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.groups << " x " << c.perGroup);
    SchedulePage page = BarPage();
    test::ModalWatcher watcher;
    watcher.Answer = [&](QDialog& dialog) {
      auto* interval = qobject_cast<IntervalDialog*>(&dialog);
      ASSERT_NE(interval, nullptr);
      interval->GroupsField()->setValue(c.groups);
      interval->PerGroupField()->setValue(c.perGroup);
      (c.perGroupMode ? interval->PerGroupButton() : interval->PerBarButton())->setChecked(true);
      // The total the grid will show is checked before OK.
      EXPECT_EQ(interval->TotalField()->text(), c.total);
      interval->OkButton()->click();
    };
    ASSERT_TRUE(form.Edit(page, 10, nullptr, pages));
    EXPECT_EQ(page.Row(10).NoGrps.view(), c.noGrps);
    EXPECT_EQ(page.Row(10).NoStpGrp.view(), c.noStpGrp);
    EXPECT_EQ(page.Row(10).Total.view(), c.total);
    EXPECT_EQ(page.Row(11).Total.view(), c.perGroupMode ? "/GR" : "/ST");

    // Reopening on the written page must give back the same counts and mode.
    ASSERT_TRUE(form.Prepare(page, 10, nullptr, pages));
    EXPECT_EQ(form.GroupsField()->value(), c.groups);
    EXPECT_EQ(form.PerGroupField()->value(), c.perGroup);
    EXPECT_EQ(form.PerGroupButton()->isChecked(), c.perGroupMode);
  }
}

}  // namespace
}  // namespace koltra
