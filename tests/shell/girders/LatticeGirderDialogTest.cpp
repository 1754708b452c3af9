// "Lattice Girder" as a user works it: the defaults on an empty row, a stored girder
// shown as its row holds it, every change computed again with what cannot be made
// marked red and OK held back, and OK writing the row while Cancel leaves it.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "WidgetTestSupport.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/documentwindow/PageGridModel.h"
#include "shell/girders/LatticeGirderDialog.h"
#include "shell/main/MainWindow.h"

namespace koltra {
namespace {

using Fields = std::vector<std::pair<int, std::string_view>>;

// Sets each numbered field from its text in the order listed, then sets the row kind last. A row
// built here carries exactly the fields a test names and nothing else.
ScheduleRow RowOf(const Fields& fields, std::int32_t kind) {
  ScheduleRow row;
  for (const auto& [no, text] : fields) SetRowField(row, no, text);
  row.RowKind = kind;
  return row;
}

// A stored single girder of ten, 5100 long, 200 high, heat treated with a half step:
// top K500C-T 8, diagonal 4.5, bottom of the top's grade (g blank) in 10.
ScheduleRow StoredGirder() {
  // Fields A, B and D come back as the length 5100, the height 200 and the width 90. X comes back
  // as the bottom size 10, and Y "45" opens as the diagonal 4.5. The type "SBE" opens as a single
  // girder.
  return RowOf({{kFieldType, "SBE"},
                {kFieldLitt, "SB12"},
                {kFieldStlSort, "K500C-T"},
                {kFieldTotal, "10"},
                {kFieldDim, "8"},
                {kFieldA, "5100"},
                {kFieldB, "200"},
                {kFieldC, "0"},
                {kFieldD, "90"},
                {kFieldX, "10"},
                {kFieldY, "45"},
                {kFieldV, "X"},
                {kFieldT, "x"},
                {kFieldRemarks, "Plan 2"}},
               kKindLatticeGirder);
}

// Each test gets a fresh dialog. Tests that loop over cases keep that one window, so each case
// starts from whatever the previous case left unless Prepare or the edit call resets it.
class LatticeGirderDialogTest : public ::testing::Test {
 protected:
  // Widgets are found by object name, so these tests depend on the dialog giving its widgets
  // exactly these names. A missing name is reported with the name.
  template <class Field>
  Field* Find(const char* name) {
    auto* field = window.findChild<Field*>(QString::fromLatin1(name));
    EXPECT_NE(field, nullptr) << name;
    return field;
  }
  QSpinBox* Spin(const char* name) { return Find<QSpinBox>(name); }
  QComboBox* List(const char* name) { return Find<QComboBox>(name); }
  QLineEdit* Edit(const char* name) { return Find<QLineEdit>(name); }
  QString Shown(const char* name) { return Edit(name)->text(); }
  // Red means the field's background is pure red. That is how the dialog marks a value the girder
  // cannot be made with.
  bool Red(const char* name) {
    return Edit(name)->palette().color(QPalette::Base) == QColor(Qt::red);
  }
  // The item is chosen by its exact text. Setting the index changes the current item as a user's
  // pick does, so the dialog computes again.
  void Pick(const char* list, const char* item) {
    QComboBox* box = List(list);
    const int index = box->findText(QString::fromLatin1(item));
    ASSERT_GE(index, 0) << item;
    box->setCurrentIndex(index);
  }
  // The grades of a girder of the defaults, picked as a user picks them.
  void PickGrades(const char* grade) {
    // Top and bottom get the same grade, as a user would give a girder of one steel.
    Pick("TopGrade", grade);
    Pick("BottomGrade", grade);
  }

  LatticeGirderDialog window;
};

TEST_F(LatticeGirderDialogTest, EmptyRowOpensWithTheDefaultGirder) {
  // An all-empty row gives the dialog nothing to read, so every field below shows the dialog's own
  // defaults.
  window.Prepare(ScheduleRow{});
  EXPECT_EQ(window.windowTitle(), "Lattice Girder");
  EXPECT_EQ(Spin("NrGirders")->value(), 1);
  EXPECT_EQ(Spin("Height")->value(), 150);
  EXPECT_EQ(Spin("DesiredLength")->value(), 5000);
  EXPECT_EQ(Spin("Radius")->value(), 0);
  EXPECT_EQ(Spin("DesiredWidth")->value(), 85);
  EXPECT_TRUE(Find<QRadioButton>("Double")->isChecked());
  for (const char* option : {"HeatTreat", "Paint", "HalfStep", "EvenTop"})
    EXPECT_FALSE(Find<QCheckBox>(option)->isChecked()) << option;
  EXPECT_TRUE(Edit("Mark")->text().isEmpty());
  // The designation reads the type, the actual length, the three sizes (top 8, diagonal 6, bottom
  // 8) and then the height. The later cases add S for paint, T for half step and V for heat
  // treatment.
  EXPECT_EQ(Shown("Designation"), "SB 5000 868-150");

  // "Ps500" is no grade of the pick lists: they show none.
  EXPECT_EQ(List("TopGrade")->currentIndex(), -1);
  EXPECT_EQ(List("BottomGrade")->currentIndex(), -1);
  EXPECT_EQ(List("TopDimension")->currentText(), "8");
  EXPECT_EQ(List("DiagonalDimension")->currentText(), "6");
  EXPECT_EQ(List("BottomDimension")->currentText(), "8");
  // The diagonal's grade is a fixed label, not a pick list.
  EXPECT_EQ(Find<QLabel>("DiagonalGrade")->text(), "Sds500");

  // The first computation is of the defaults, "Ps500" bars and all.
  const std::vector<std::pair<const char*, const char*>> computed = {
      {"ActualLength", "5000"},    {"ElevationMiddle", "-"},  {"TopWeight", "1.975"},
      {"DiagonalWeight", "2.142"}, {"BottomWeight", "1.975"}, {"DiagonalLength", "9650"},
      {"WaveLength", "200"},       {"NrWaves", "25"},         {"UnitWeight", "10.21"},
      {"TotalWeight", "10.21"}};
  // Each weight is a length times a bar weight per metre. For the top bar, 5000 mm times 0.395
  // kg/m for size 8 gives 1.975. For the diagonal, 9650 mm times 0.222 gives 2.142. The length
  // 5000 is 25 waves of 200.
  for (const auto& [name, text] : computed) {
    EXPECT_EQ(Shown(name), text) << name;
    EXPECT_FALSE(Red(name)) << name;
    EXPECT_TRUE(Edit(name)->isReadOnly()) << name;
  }
  // What OK would read has no grades: it waits for them.
  EXPECT_FALSE(window.OkButton()->isEnabled());
  // Being the default button, OK answers Enter once it is enabled.
  EXPECT_TRUE(window.OkButton()->isDefault());
  EXPECT_EQ(window.CancelButton()->text(), "Cancel");
}

// The default grade is none the lists offer, so an empty row shows no grades: OK gives
// no row until both bars have one, and then the row is complete. The one window of the
// run opens again without the grades picked before.
TEST_F(LatticeGirderDialogTest, EmptyRowIsWrittenOnlyWithBothGradesPicked) {
  // The watcher's Answer runs while the dialog is modal. Seen gets one entry for each window
  // shown, which the count at the end relies on.
  test::ModalWatcher watcher;
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> picks;
    bool written;
  };
  const std::vector<Case> cases = {
      {"nothing picked", {}, false},
      {"top grade only", {{"TopGrade", "K500C-T"}}, false},
      {"bottom grade only", {{"BottomGrade", "B500C"}}, false},
      {"both grades", {{"TopGrade", "K500C-T"}, {"BottomGrade", "B500C"}}, true},
      {"opened again", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both flags start at the opposite of what is expected. A callback that never ran would
    // therefore fail the checks below instead of passing silently.
    bool okAtOpen = true;
    bool okPicked = !c.written;
    watcher.Answer = [&](QDialog&) {
      okAtOpen = window.OkButton()->isEnabled();
      for (const auto& [list, item] : c.picks) Pick(list, item);
      okPicked = window.OkButton()->isEnabled();
      window.OkButton()->click();
    };
    // Each case edits a new empty row, so an unwritten case shows that nothing leaked into it.
    ScheduleRow row;
    EXPECT_EQ(window.EditGirderRow(row), c.written);
    EXPECT_FALSE(okAtOpen);
    EXPECT_EQ(okPicked, c.written);
    if (!c.written) {
      EXPECT_EQ(row.RowKind, 0);
      EXPECT_TRUE(RowFieldText(row, kFieldType).empty());
      EXPECT_TRUE(RowFieldText(row, kFieldStlSort).empty());
      continue;
    }
    // The bottom grade goes to G, the bottom size to X and the diagonal to Y. The type is "SB"
    // because the default girder is double.
    const Fields expected = {{kFieldType, "SB"},     {kFieldStlSort, "K500C-T"},
                             {kFieldG, "B500C"},     {kFieldDim, "8"},
                             {kFieldX, "8"},         {kFieldY, "6"},
                             {kFieldLength, "5000"}, {kFieldTotal, "1"}};
    for (const auto& [no, text] : expected) EXPECT_EQ(RowFieldText(row, no), text) << no;
    EXPECT_EQ(row.RowKind, kKindLatticeGirder);
    EXPECT_TRUE(row.Calculated);
    // The weight is 10.21 per girder times the one girder, before the shown rounding.
    EXPECT_NEAR(row.Weight, 10.2096, 1e-4);
  }
  // One window per case, including "opened again", whose OK is off at open although the case
  // before it had picked both grades.
  EXPECT_EQ(watcher.Seen.size(), static_cast<qsizetype>(cases.size()));
}

// A stored row whose grade the girder's weights know but the lists do not offer
// opens without OK, as the lists show no grade for it.
TEST_F(LatticeGirderDialogTest, StoredGradeOutsideTheListsHoldsOkBack) {
  struct Case {
    const char* grade;
    bool ok;
  };
  // The lower-case name is accepted, so grades are matched regardless of case. Ps500 is refused in
  // either spelling because the pick lists never offer it.
  for (const Case& c :
       {Case{"K500C-T", true}, Case{"k500c-t", true}, Case{"PS500", false}, Case{"Ps500", false}}) {
    SCOPED_TRACE(c.grade);
    ScheduleRow row = StoredGirder();
    SetRowField(row, kFieldStlSort, c.grade);
    window.Prepare(row);
    EXPECT_EQ(window.OkButton()->isEnabled(), c.ok);
    ScheduleRow written = row;
    // WriteRow agrees with the OK button. When it refuses, the row keeps the grade it came with.
    EXPECT_EQ(window.WriteRow(written), c.ok);
    if (!c.ok) {
      EXPECT_EQ(RowFieldText(written, kFieldStlSort), c.grade);
    }
  }
}

TEST_F(LatticeGirderDialogTest, FieldsOfferWhatAGirderCanBeMadeOf) {
  struct Range {
    const char* name;
    int min, max, step;
  };
  // The radius moves in steps of 100. All other fields move in steps of 1.
  const std::vector<Range> ranges = {{"NrGirders", 0, 999999, 1},
                                     {"Height", 80, 300, 1},
                                     {"DesiredLength", 200, 40000, 1},
                                     {"Radius", 0, 9999999, 100},
                                     {"DesiredWidth", 0, 200, 1}};
  for (const Range& r : ranges) {
    EXPECT_EQ(Spin(r.name)->minimum(), r.min) << r.name;
    EXPECT_EQ(Spin(r.name)->maximum(), r.max) << r.name;
    EXPECT_EQ(Spin(r.name)->singleStep(), r.step) << r.name;
  }
  auto items = [](QComboBox* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
    return texts.join(' ');
  };
  for (const char* grades : {"TopGrade", "BottomGrade"}) {
    EXPECT_EQ(items(List(grades)), "K500C-T B500C K500AB-W Sds500") << grades;
    EXPECT_FALSE(List(grades)->isEditable()) << grades;
  }
  // The diagonal and top lists offer 4.5, and the bottom list does not.
  EXPECT_EQ(items(List("TopDimension")), "4 4.5 5 6 7 8 9 10 11 12");
  EXPECT_EQ(items(List("DiagonalDimension")), "4 4.5 5 6 7 8 9 10 11 12");
  EXPECT_EQ(items(List("BottomDimension")), "4 5 6 7 8 9 10 11 12");
  EXPECT_EQ(Edit("Mark")->maxLength(), 7);
  EXPECT_EQ(Edit("Notes")->maxLength(), 15);
}

TEST_F(LatticeGirderDialogTest, StoredGirderIsShownAsItsRowHoldsIt) {
  window.Prepare(StoredGirder());
  EXPECT_TRUE(Find<QRadioButton>("Single")->isChecked());
  EXPECT_EQ(Edit("Mark")->text(), "SB12");
  EXPECT_EQ(Edit("Notes")->text(), "Plan 2");
  EXPECT_EQ(Spin("NrGirders")->value(), 10);
  EXPECT_EQ(Spin("Height")->value(), 200);
  EXPECT_EQ(Spin("DesiredLength")->value(), 5100);
  EXPECT_EQ(Spin("DesiredWidth")->value(), 90);
  EXPECT_TRUE(Find<QCheckBox>("HeatTreat")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("HalfStep")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("Paint")->isChecked());
  EXPECT_EQ(List("TopGrade")->currentText(), "K500C-T");
  EXPECT_EQ(List("BottomGrade")->currentText(), "K500C-T");
  EXPECT_EQ(List("DiagonalDimension")->currentText(), "4.5");
  EXPECT_EQ(List("BottomDimension")->currentText(), "10");
  EXPECT_EQ(Shown("Designation"), "SBE 5100 84+10-200VT");
  // A half step makes 51 half waves of 100 mm: the 5100 asked for.
  EXPECT_EQ(Shown("ActualLength"), "5100");
  // 51 half waves are 25 whole waves and one half, and only the whole ones are counted.
  EXPECT_EQ(Shown("NrWaves"), "25");
  EXPECT_TRUE(window.OkButton()->isEnabled());

  // A grade the pick list does not hold shows none, and the girder cannot be made.
  ScheduleRow other = StoredGirder();
  other.StlSort = "B500B";
  window.Prepare(other);
  EXPECT_EQ(List("TopGrade")->currentIndex(), -1);
  // With no grade the top bar has no weight per metre, so its weight shows "-".
  EXPECT_EQ(Shown("TopWeight"), "-");
  EXPECT_TRUE(Red("TopWeight"));
  EXPECT_FALSE(window.OkButton()->isEnabled());
}

TEST_F(LatticeGirderDialogTest, EveryChangeIsComputedAgain) {
  window.Prepare(ScheduleRow{});
  struct Step {
    const char* name;
    std::function<void()> change;
    const char* label;
    const char* actualLength;
    bool lengthRed;
    bool ok;
  };
  // The steps run in order on one window, and each starts from the state the step before it left.
  // The designation uses the actual length, so after the 300 request it reads 390, with the length
  // red and OK off.
  const std::vector<Step> steps = {
      // The lists show no grade, so the first change reads none.
      {"first change", [&] { Spin("Height")->setValue(200); }, "SB 5000 868-200", "5000", false,
       false},
      {"grades picked", [&] { PickGrades("K500AB-W"); }, "SB 5000 868-200", "5000", false, true},
      {"single", [&] { Find<QRadioButton>("Single")->click(); }, "SBE 5000 868-200", "5000", false,
       true},
      {"no whole waves", [&] { Spin("DesiredLength")->setValue(300); }, "SBE 390 868-200", "390",
       true, false},
      {"waves stretched", [&] { Spin("DesiredLength")->setValue(5100); }, "SBE 5100 868-200",
       "5100", false, true},
      {"options", [&] { Find<QCheckBox>("Paint")->click(); }, "SBE 5100 868-200S", "5100", false,
       true},
      {"half step, 5000",
       [&] {
         // The half step is turned on before the length changes, so 5000 is computed with half
         // waves. That gives 5100, shown red.
         Find<QCheckBox>("HalfStep")->click();
         Spin("DesiredLength")->setValue(5000);
       },
       "SBE 5100 868-200ST", "5100", true, false},
      {"no half step", [&] { Find<QCheckBox>("HalfStep")->click(); }, "SBE 5000 868-200S", "5000",
       false, true},
      {"diagonal 4.5", [&] { Pick("DiagonalDimension", "4.5"); }, "SBE 5000 84+8-200S", "5000",
       false, true},
      {"radius too small", [&] { Spin("Radius")->setValue(1000); }, "SBE 5000 84+8-200S", "5000",
       false, false},
      {"curved", [&] { Spin("Radius")->setValue(10000); }, "SBE 5000 84+8-200S", "5000", false,
       true},
      {"no girders", [&] { Spin("NrGirders")->setValue(0); }, "SBE 5000 84+8-200S", "5000", false,
       false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    EXPECT_EQ(Shown("Designation"), step.label);
    EXPECT_EQ(Shown("ActualLength"), step.actualLength);
    EXPECT_EQ(Red("ActualLength"), step.lengthRed);
    EXPECT_EQ(window.OkButton()->isEnabled(), step.ok);
  }
  EXPECT_EQ(Shown("ElevationMiddle"), "311");
  EXPECT_EQ(Shown("DiagonalWeight"), "1.359");  // 11920 mm of 0.114 kg/m
}

TEST_F(LatticeGirderDialogTest, WeightsFollowTheBarsAndTheCount) {
  // Going to double, a length of 5000, clicking the stored half step off, sizes 8/6/8 and a height
  // of 150 brings back the default girder, now in three copies.
  window.Prepare(StoredGirder());
  Find<QRadioButton>("Double")->click();
  Spin("DesiredLength")->setValue(5000);
  Find<QCheckBox>("HalfStep")->click();
  Pick("BottomDimension", "8");
  Pick("DiagonalDimension", "6");
  Spin("Height")->setValue(150);
  Spin("NrGirders")->setValue(3);
  // The default girder again, of K500C-T bars, which weigh as Ps500 bars.
  EXPECT_EQ(Shown("UnitWeight"), "10.21");
  // Three girders of 10.2096 kg make 30.6288, shown rounded as 30.629.
  EXPECT_EQ(Shown("TotalWeight"), "30.629");

  // A bottom grade without this size leaves the girder without weight.
  Pick("BottomGrade", "B500C");
  Pick("BottomDimension", "5");
  EXPECT_EQ(Shown("BottomWeight"), "-");
  for (const char* name : {"BottomWeight", "UnitWeight", "TotalWeight"})
    EXPECT_TRUE(Red(name)) << name;
  EXPECT_EQ(Shown("UnitWeight"), "***.**");
  EXPECT_FALSE(window.OkButton()->isEnabled());
}

TEST_F(LatticeGirderDialogTest, OkWritesTheRowAndCancelLeavesIt) {
  test::ModalWatcher watcher;
  ScheduleRow row = StoredGirder();
  const ScheduleRow stored = row;
  // With no Answer set the call returns false, and the stored type and length stay as they were.
  EXPECT_FALSE(window.EditGirderRow(row));
  EXPECT_EQ(watcher.Seen, QStringList{QStringLiteral("Lattice Girder")});
  EXPECT_EQ(row.Type, stored.Type);
  EXPECT_EQ(row.Length, stored.Length);

  // Clicking HalfStep turns off the stored half step, so T is written "-". EvenTop writes U "X",
  // and Double makes the type "SB".
  watcher.Answer = [this](QDialog&) {
    Spin("NrGirders")->setValue(12);
    Edit("Mark")->setText("B7");
    Edit("Notes")->setText("Vägg 3");
    Find<QRadioButton>("Double")->click();
    Pick("BottomGrade", "B500C");
    Find<QCheckBox>("HalfStep")->click();
    Find<QCheckBox>("EvenTop")->click();
    window.OkButton()->click();
  };
  ASSERT_TRUE(window.EditGirderRow(row));
  const Fields expected = {{kFieldType, "SB"},  {kFieldLitt, "B7"}, {kFieldStlSort, "K500C-T"},
                           {kFieldTotal, "12"}, {kFieldDim, "8"},   {kFieldLength, "5100"},
                           {kFieldA, "5100"},   {kFieldB, "200"},   {kFieldC, "0"},
                           {kFieldD, "90"},     {kFieldG, "B500C"}, {kFieldX, "10"},
                           {kFieldY, "45"},     {kFieldV, "X"},     {kFieldS, "-"},
                           {kFieldT, "-"},      {kFieldU, "X"},     {kFieldRemarks, "V\xE4gg 3"}};
  for (const auto& [no, text] : expected) EXPECT_EQ(RowFieldText(row, no), text) << no;
  EXPECT_EQ(row.RowKind, kKindLatticeGirder);
  EXPECT_TRUE(row.Calculated);
  // The written weight is the model's girder weight as it stands when OK is clicked.
  EXPECT_NEAR(row.Weight, window.Model().GirderWeight, 1e-9);
  EXPECT_GT(row.Weight, 0.0);
}

// "SB Balken" on the grid of the demo: a row the window does not open on gets a message
// saying why, instead of nothing; on an empty row the window opens without one.
TEST(SbBalkenCommandTest, OnABarRowSaysWhyTheWindowStaysShut) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  CollectedMessages messages;
  MainWindow form(&messages);
  DocumentWindow* document = form.OpenFile(test::CopyOfDemo(folder));
  ASSERT_NE(document, nullptr);
  SchedulePage& page = document->Editor().Page;
  int emptyRow = 0;
  // Rows are scanned from the last one upward, so the highest-numbered empty row is used.
  for (int row = kRowsPerPage; row >= 1 && emptyRow == 0; --row) {
    if (IsEmptyRow(page.Row(row).RowKind)) emptyRow = row;
  }
  ASSERT_GT(emptyRow, 0);
  // Row 1 has to be a bar row, neither empty nor a girder, for the first case to mean anything.
  ASSERT_FALSE(IsEmptyRow(page.Row(1).RowKind) || IsLatticeGirder(page.Row(1).RowKind));

  struct Case {
    int row;
    bool opens;
  };
  for (const Case c : {Case{1, false}, Case{emptyRow, true}}) {
    SCOPED_TRACE(c.row);
    messages.texts.clear();
    test::ModalWatcher watcher;
    // Page rows are numbered from 1 and grid rows from 0, hence c.row - 1.
    document->Grid().setCurrentIndex(
        document->GridModel().index(c.row - 1, PageGridModel::ColumnOfField(kFieldType)));
    form.ActionLatticeGirder->trigger();
    EXPECT_EQ(watcher.Seen.size(), c.opens ? 1 : 0);
    // The count is asserted before texts[0] is read below it.
    ASSERT_EQ(messages.texts.size(), c.opens ? 0U : 1U);
    if (!c.opens) {
      EXPECT_NE(messages.texts[0].find("SB Balken"), std::string::npos);
    }
    // Neither the refused command nor the opened window marks the document as changed.
    EXPECT_FALSE(document->Modified());
  }
}

}  // namespace
}  // namespace koltra
