// The spar-support window "Sparstöd" (its result follows the inputs, OK only for a
// computed result) and the threaded-bar strip "Gängad stång" (its coupler lists and the
// ends it answers for the boxes, the couplers and the keys).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "core/UserMessages.h"
#include "shapes/StdProducts.h"
#include "shapes/ThreadedBar.h"
#include "shell/documentwindow/ThreadedBarStrip.h"
#include "shell/rowtools/SparSupportDialog.h"

namespace koltra {
namespace {

// Result text shown whenever no valid computation is current.
const QString kNoComputation = QStringLiteral("Ingen beräkning gjord");
// On failure this text is both shown in the result and reported as a message.
const std::string kComputationFailed = "Beräkning kunde ej utföras, kontrollera parametrar!";

// --- Sparstöd ---

TEST(SparSupportDialogTest, StartsWithTheFixedValuesAndNothingComputed) {
  CollectedMessages messages;
  SparSupportDialog form(messages);
  EXPECT_EQ(form.windowTitle(), "Sparstöd");
  struct Field {
    const char* name;
    QSpinBox* spin;
    int min, max, step, start;
    bool fixed;
  };
  // Fixed fields have min equal to max, except Radie, which has a range but is still disabled.
  const std::vector<Field> fields = {
      {"L", form.LengthField(), 100, 10000, 100, 500, false},
      {"S1", form.Spacing1Field(), 0, 5000, 100, 100, false},
      {"S2", form.Spacing2Field(), 0, 5000, 100, 100, false},
      {"H", form.HeightField(), 50, 1000, 10, 100, false},
      {"Antal", form.CountField(), 1, 10000, 1, 1, false},
      {"Radie", form.RadiusField(), 8, 400, 1, 24, true},
      {"Bockningsvinkel", form.BendAngleField(), 120, 120, 1, 120, true},
      {"Svetsvinkel", form.WeldAngleField(), 60, 60, 1, 60, true},
      {"Plastplugg", form.PlugField(), 10, 10, 1, 10, true},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.spin->minimum(), f.min);
    EXPECT_EQ(f.spin->maximum(), f.max);
    EXPECT_EQ(f.spin->singleStep(), f.step);
    EXPECT_EQ(f.spin->value(), f.start);
    // Only the fields not marked fixed can be edited.
    EXPECT_EQ(f.spin->isEnabled(), !f.fixed);
  }
  EXPECT_EQ(form.GradeBox()->count(), 2);
  EXPECT_EQ(form.GradeBox()->currentText(), "K500C-T");
  EXPECT_EQ(form.DiameterBox()->count(), 2);
  EXPECT_EQ(form.DiameterBox()->currentText(), "10");
  EXPECT_EQ(form.MarkEdit()->text(), "SPSTD");
  EXPECT_EQ(form.ResultText(), kNoComputation);
  // OK stays disabled until a computation has succeeded.
  EXPECT_FALSE(form.OkButton()->isEnabled());
}

TEST(SparSupportDialogTest, ComputesTwoRowsWhoseMiddlesDifferOnlyWithTheSpacings) {
  struct Case {
    int s1, s2;
  };
  // Equal, unequal both ways, and zero spacings. All are expected to compute with the default
  // length 500.
  const std::vector<Case> cases = {{100, 100}, {200, 100}, {100, 300}, {0, 0}};
  CollectedMessages messages;
  SparSupportDialog form(messages);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "S1 " << c.s1 << " S2 " << c.s2);
    form.Spacing1Field()->setValue(c.s1);
    form.Spacing2Field()->setValue(c.s2);
    ASSERT_TRUE(form.Compute());
    EXPECT_TRUE(form.OkButton()->isEnabled());
    ScheduleRow row1, row2;
    std::string mark;
    int count = 0;
    // Result fills two rows plus the mark and count from the last computation.
    form.Result(row1, row2, mark, count);
    // With L 500, bar 1's middle is 500 minus S2 and bar 2's is 500 minus S1. For example, S1 200
    // and S2 100 give 400 and 300.
    EXPECT_EQ(row1.B.str(), std::to_string(500 - c.s2));
    EXPECT_EQ(row2.B.str(), std::to_string(500 - c.s1));
    EXPECT_EQ(row1.B.str() == row2.B.str(), c.s1 == c.s2);
    // The two bars get the fixed marks SPS1 and SPS2, whatever the mark field holds.
    EXPECT_EQ(row1.Litt.str(), "SPS1");
    EXPECT_EQ(row2.Litt.str(), "SPS2");
    EXPECT_EQ(row1.A.str(), row2.A.str());  // the same leg E on both bars
    EXPECT_EQ(mark, "SPSTD");
    EXPECT_EQ(count, 1);
    const QString e = QString::fromStdString(row1.A.str());
    // Each line reads leg + middle + leg, with the same leg E on both ends and both bars.
    EXPECT_EQ(form.ResultText(), QStringLiteral("E1: %1 + %2 + %1\nE2: %1 + %3 + %1")
                                     .arg(e)
                                     .arg(500 - c.s2)
                                     .arg(500 - c.s1));
  }
  // Successful computations report no messages.
  EXPECT_TRUE(messages.texts.empty());
}

TEST(SparSupportDialogTest, AnyChangeAfterComputingDropsTheResult) {
  // One edit per input, each expected to throw away the current result.
  const std::vector<std::pair<const char*, std::function<void(SparSupportDialog&)>>> changes = {
      {"L", [](SparSupportDialog& f) { f.LengthField()->stepUp(); }},
      {"S1", [](SparSupportDialog& f) { f.Spacing1Field()->stepUp(); }},
      {"S2", [](SparSupportDialog& f) { f.Spacing2Field()->stepUp(); }},
      {"H", [](SparSupportDialog& f) { f.HeightField()->stepUp(); }},
      {"Stålsort", [](SparSupportDialog& f) { f.GradeBox()->setCurrentIndex(1); }},
      {"Dimension", [](SparSupportDialog& f) { f.DiameterBox()->setCurrentIndex(1); }},
      {"Antal", [](SparSupportDialog& f) { f.CountField()->stepUp(); }},
      {"Littera", [](SparSupportDialog& f) { QTest::keyClick(f.MarkEdit(), Qt::Key_X); }},
  };
  CollectedMessages messages;
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    // A fresh form for each change, so every case starts from its own successful computation.
    SparSupportDialog form(messages);
    ASSERT_TRUE(form.Compute());
    change(form);
    EXPECT_FALSE(form.OkButton()->isEnabled());
    EXPECT_FALSE(form.Computed());
    EXPECT_EQ(form.ResultText(), kNoComputation);
  }
}

TEST(SparSupportDialogTest, AFailingComputationSaysSoAndKeepsOkDisabled) {
  CollectedMessages messages;
  SparSupportDialog form(messages);
  // Starts from a computed state, so the failure must also clear an earlier result.
  ASSERT_TRUE(form.Compute());
  form.LengthField()->setValue(100);
  form.Spacing2Field()->setValue(100);  // no middle part left on the first bar
  EXPECT_FALSE(form.Compute());
  EXPECT_FALSE(form.OkButton()->isEnabled());
  EXPECT_EQ(form.ResultText().toStdString(), kComputationFailed);
  // The failure is reported exactly once.
  EXPECT_EQ(messages.texts, std::vector<std::string>{kComputationFailed});

  ScheduleRow row1, row2;
  row1.Litt = "kept";
  std::string mark = "kept";
  int count = 7;
  // After a failed computation, Result leaves every output argument as it was.
  form.Result(row1, row2, mark, count);
  EXPECT_EQ(row1.Litt.str(), "kept");
  EXPECT_EQ(mark, "kept");
  EXPECT_EQ(count, 7);
}

TEST(SparSupportDialogTest, RunIsTrueOnlyWhenAComputedResultIsAccepted) {
  CollectedMessages messages;
  SparSupportDialog form(messages);
  test::ModalWatcher watcher;
  // The first click lands on a disabled OK and does nothing. Only after Compute does OK accept.
  watcher.Answer = [](QDialog& dialog) {
    auto& spar = static_cast<SparSupportDialog&>(dialog);
    spar.OkButton()->click();  // disabled: nothing happens
    spar.ComputeButton()->click();
    spar.OkButton()->click();
  };
  EXPECT_TRUE(form.Run());
  EXPECT_EQ(watcher.Seen, QStringList{"Sparstöd"});

  // Rejecting without computing makes Run answer false.
  watcher.Answer = [](QDialog& dialog) { static_cast<SparSupportDialog&>(dialog).reject(); };
  EXPECT_FALSE(form.Run());
}

// --- Gängad stång ---

TEST(ThreadedBarStripTest, ListsNoCouplerAndEveryCouplerProduct) {
  CollectedMessages messages;
  ThreadedBarStrip strip(messages);
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_EQ(strip.windowTitle(), "Gängad stång");
  // The strip has no window frame, and its background is yellow.
  EXPECT_TRUE(strip.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(strip.palette().color(QPalette::Window), QColor(Qt::yellow));
  EXPECT_EQ(strip.LeftBox()->text(), "Vänster ände gängad");
  EXPECT_EQ(strip.RightBox()->text(), "Höger ände gängad");
  EXPECT_EQ(strip.AcceptButton()->text(), "[Enter] = Acceptera");
  EXPECT_EQ(strip.CancelButton()->text(), "[Esc] = Avbryt");

  // The first entry stands for no coupler. The rest are the catalogue's coupler products, in this
  // order.
  const QStringList expected = {"Ej monterad hylsa", "Skarvhylsa konisk gänga R11",
                                "Positionshylsa konisk gänga P11", "Svetshylsa konisk gänga S11",
                                "Ändhylsa med ankarplatta A11"};
  // Both ends offer the same list.
  for (QComboBox* list : {strip.LeftCouplers(), strip.RightCouplers()}) {
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
    EXPECT_EQ(shown, expected);
  }
}

TEST(ThreadedBarStripTest, AMissingCatalogueLeavesOnlyNoCoupler) {
  CollectedMessages messages;
  // A catalogue that was never loaded stands in for a failed lookup of the couplers.
  const StdProductCatalogue notLoaded;
  ThreadedBarStrip strip(messages, notLoaded);
  EXPECT_EQ(messages.texts,
            std::vector<std::string>{"Lyckades ej ta fram lista över hylsor till montage!"});
  EXPECT_EQ(strip.LeftCouplers()->count(), 1);
  EXPECT_EQ(strip.RightCouplers()->count(), 1);
  // A threaded end still works without couplers: "G" with an empty coupler.
  strip.LeftBox()->setChecked(true);
  ThreadedEnds ends;
  strip.Answer(ends);
  EXPECT_EQ(ends.EndLeft, "G");
  EXPECT_EQ(ends.CouplerLeft, "");
}

TEST(ThreadedBarStripTest, AnswersTheCheckedEndsWithTheirCouplers) {
  struct Case {
    bool left;
    int leftCoupler;
    bool right;
    int rightCoupler;
    ThreadedEnds expected;  // EndLeft, EndRight, CouplerLeft, CouplerRight
  };
  // The answer carries the product's code, for example R11 for index 1, rather than the list text.
  // Index 0 gives an empty coupler.
  const std::vector<Case> cases = {
      {false, 0, false, 0, {"", "", "", ""}},
      {true, 0, false, 0, {"G", "", "", ""}},
      {true, 1, true, 4, {"G", "G", "R11", "A11"}},
      {false, 2, true, 3, {"", "G", "", "S11"}},  // an unchecked end drops its coupler
  };
  CollectedMessages messages;
  ThreadedBarStrip strip(messages);
  // One strip serves all cases, so each case sets all four controls.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << c.leftCoupler << c.right << c.rightCoupler);
    strip.LeftBox()->setChecked(c.left);
    strip.LeftCouplers()->setCurrentIndex(c.leftCoupler);
    strip.RightBox()->setChecked(c.right);
    strip.RightCouplers()->setCurrentIndex(c.rightCoupler);
    ThreadedEnds ends;
    strip.Answer(ends);
    EXPECT_EQ(ends.EndLeft, c.expected.EndLeft);
    EXPECT_EQ(ends.EndRight, c.expected.EndRight);
    EXPECT_EQ(ends.CouplerLeft, c.expected.CouplerLeft);
    EXPECT_EQ(ends.CouplerRight, c.expected.CouplerRight);
  }
}

TEST(ThreadedBarStripTest, StartsFromTheRowsPresentEnds) {
  CollectedMessages messages;
  ThreadedBarStrip strip(messages);
  ScheduleRow row;
  // Lower-case "g" and "p11" are still recognised: the left end is checked with coupler index 2.
  row.End1 = "g";
  row.F = "p11";
  // An end other than G stays unchecked. Its coupler list shows index 0 and is disabled, even
  // though the row names R11.
  row.End2 = "L";
  row.G = "R11";
  strip.Prepare(row);
  EXPECT_TRUE(strip.LeftBox()->isChecked());
  EXPECT_EQ(strip.LeftCouplers()->currentIndex(), 2);
  EXPECT_FALSE(strip.RightBox()->isChecked());
  EXPECT_EQ(strip.RightCouplers()->currentIndex(), 0);
  EXPECT_FALSE(strip.RightCouplers()->isEnabled());

  // Preparing from an empty row clears what the previous row set.
  strip.Prepare(ScheduleRow{});
  EXPECT_FALSE(strip.LeftBox()->isChecked());
  EXPECT_EQ(strip.LeftCouplers()->currentIndex(), 0);
}

TEST(ThreadedBarStripTest, EnterAcceptsAndEscapeCancels) {
  struct Case {
    Qt::Key key;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {Qt::Key_Return, true}, {Qt::Key_Enter, true}, {Qt::Key_Escape, false}};
  CollectedMessages messages;
  ThreadedBarStrip strip(messages);
  ScheduleRow row;
  row.End2 = "G";
  row.G = "S11";
  const QPoint where(120, 140);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key);
    bool closedByKey = false;
    // A zero-delay timer fires once Ask's modal loop is running, so the key reaches the open
    // strip.
    QTimer::singleShot(0, &strip, [&strip, &c, &closedByKey] {
      // The key goes to the focused widget when there is one, otherwise to the strip.
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &strip, c.key);
      closedByKey = !strip.isVisible();
      if (!closedByKey) strip.reject();  // never leave the test waiting
    });
    ThreadedEnds ends;
    ends.EndLeft = "untouched";
    // Ask places the strip at the given point, prepares it from the row, and answers whether it
    // was accepted.
    EXPECT_EQ(strip.Ask(where, row, ends), c.accepted);
    EXPECT_TRUE(closedByKey);
    EXPECT_EQ(strip.pos(), where);
    // Accepting overwrites every end, and the row's empty left end gives "". Cancelling leaves
    // ends as they were.
    EXPECT_EQ(ends.EndLeft, c.accepted ? "" : "untouched");
    if (c.accepted) {
      EXPECT_EQ(ends.EndRight, "G");
      EXPECT_EQ(ends.CouplerRight, "S11");
    }
  }
}

}  // namespace
}  // namespace koltra
