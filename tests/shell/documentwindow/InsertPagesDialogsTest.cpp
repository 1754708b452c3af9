// The windows of "Infoga från fil" driven as a user drives them: pages left out and
// brought back, repaired numbers shown beside the numbers as read, and duplicates
// renamed, overwritten and taken back, with the buttons following the choices.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "core/UserMessages.h"
#include "document/InsertChoices.h"
#include "shell/documentwindow/InsertPagesDialogs.h"

namespace koltra {
namespace {

// Held as the raw byte so the tests see the lists show it as Å while InsertChoices keeps and
// returns the byte string itself.
const std::string kAring = "\xC5";  // Å in Windows-1252

// Texts are taken in row order, so each comparison also checks the order the form put the items
// in.
QStringList Texts(const QListWidget* list) {
  QStringList texts;
  for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
  return texts;
}

// Gathers texts in the order selectedItems returns them; the tests compare the result only with
// one-item lists.
QStringList Selected(const QListWidget* list) {
  QStringList texts;
  for (QListWidgetItem* item : list->selectedItems()) texts << item->text();
  return texts;
}

// Adds every row to the selection one by one, so rows already selected stay selected.
void SelectAll(QListWidget* list) {
  for (int row = 0; row < list->count(); ++row) list->item(row)->setSelected(true);
}

// Needs exactly one exact match; a failing ASSERT here ends only this helper, not the calling
// test. ClearAndSelect makes that item the only selected one and the current one.
void SelectText(QListWidget* list, const QString& text) {
  const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text.toStdString();
  list->setCurrentItem(found.front(), QItemSelectionModel::ClearAndSelect);
}

// Next is enabled while at least one page remains to come in. The incoming pages B2, Å1, B1 are
// listed as B1, B2, Å1, and the excluded list keeps that order too.
TEST(InsertPagesStep1, ExcludingEveryPageDisablesNextAndRestoringEnablesIt) {
  InsertChoices choices({"A1"}, {"B2", kAring + "1", "B1"});
  InsertStep1Form form;
  form.Prepare(choices);
  EXPECT_EQ(form.windowTitle(), "Infoga sidor, steg 1");
  EXPECT_EQ(Texts(form.ExistingList()), QStringList({"A1"}));
  EXPECT_EQ(Texts(form.IncomingList()), QStringList({"B1", "B2", "Å1"}));
  EXPECT_TRUE(form.NextButton()->isEnabled());

  SelectText(form.IncomingList(), "Å1");
  QTest::mouseClick(form.ExcludeButton(), Qt::LeftButton);
  EXPECT_EQ(Texts(form.ExcludedList()), QStringList({"Å1"}));
  // The choices record the excluded page by its bytes as given, not by the text the list shows.
  EXPECT_EQ(choices.Excluded(), std::vector<std::string>({kAring + "1"}));
  EXPECT_TRUE(form.NextButton()->isEnabled());

  // Only B1 and B2 are left here, so excluding them empties the incoming list.
  SelectAll(form.IncomingList());
  QTest::mouseClick(form.ExcludeButton(), Qt::LeftButton);
  EXPECT_EQ(form.IncomingList()->count(), 0);
  EXPECT_FALSE(form.NextButton()->isEnabled());

  // Restoring one page is enough to enable Next again; the other two stay excluded in their sorted
  // order.
  SelectText(form.ExcludedList(), "B2");
  QTest::mouseClick(form.RestoreButton(), Qt::LeftButton);
  EXPECT_EQ(Texts(form.IncomingList()), QStringList({"B2"}));
  EXPECT_EQ(Texts(form.ExcludedList()), QStringList({"B1", "Å1"}));
  EXPECT_TRUE(form.NextButton()->isEnabled());
}

// Each row of the read list pairs with the same row of the corrected list: "12 A" is shown beside
// "_12-A", "Å 2" beside "Å-2", and "B1", needing nothing, beside itself.
TEST(InsertPagesStep2, ShowsEachNumberAsReadBesideItsRepairedForm) {
  InsertChoices choices({"A1"}, {"12 A", "B1", kAring + " 2"});
  // The corrections are made on the choices before Prepare, so the form has them to show.
  choices.MakeCorrections();
  InsertStep2Form form;
  form.Prepare(choices);
  EXPECT_EQ(form.windowTitle(), "Infoga sidor, steg 2");
  EXPECT_EQ(Texts(form.ReadList()), QStringList({"12 A", "B1", "Å 2"}));
  EXPECT_EQ(Texts(form.CorrectedList()), QStringList({"_12-A", "B1", "Å-2"}));
}

// Existing K12 and P1; k12 comes in beside P2 and collides with K12 (case ignored).
class InsertPagesStep3 : public ::testing::Test {
 protected:
  void SetUp() override {
    choices.MakeCorrections();
    form.Prepare(choices);
  }

  // The state before any choice: both new pages listed (P2 before k12, not in the order given),
  // k12 waiting as a duplicate, nothing to overwrite and OK disabled.
  void ExpectUnresolved() {
    EXPECT_EQ(Texts(form.NewList()), QStringList({"P2", "k12"}));
    EXPECT_EQ(Texts(form.DuplicateList()), QStringList({"k12"}));
    EXPECT_EQ(form.OverwriteList()->count(), 0);
    EXPECT_FALSE(form.OkButton()->isEnabled());
  }

  CollectedMessages messages;
  // Declared after messages, which it is built with; members are built in declaration order, so
  // moving it above would hand it an object not yet built.
  InsertChoices choices{{"K12", "P1"}, {"k12", "P2"}, messages};
  InsertStep3Form form;
};

// Choosing the duplicate selects it among the new pages, selects K12 among the existing ones
// though the case differs, and puts its number in the edit ready to rename.
TEST_F(InsertPagesStep3, ListsTheDuplicateAndChoosingItSelectsItsMatches) {
  EXPECT_EQ(form.windowTitle(), "Infoga nya sidor");
  EXPECT_EQ(Texts(form.ExistingList()), QStringList({"K12", "P1"}));
  ExpectUnresolved();
  EXPECT_EQ(form.NewNumberEdit()->maxLength(), 15);

  SelectText(form.DuplicateList(), "k12");
  EXPECT_EQ(Selected(form.NewList()), QStringList({"k12"}));
  EXPECT_EQ(Selected(form.ExistingList()), QStringList({"K12"}));
  EXPECT_EQ(form.NewNumberEdit()->text(), "k12");
}

// A refused rename reports exactly one message and leaves every list and the OK button as before.
// "k 12" is refused against K12 though it differs by a space and by case, and each message quotes
// the number as typed.
TEST_F(InsertPagesStep3, RenameRefusesTakenOrEmptyNumbers) {
  struct Case {
    QString typed;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"", "Nytt Förteckningsnummer är ej angivet!"},
      {"p2", "Numret : p2 finns redan bland de nya förteckningarna!"},
      {"k 12", "Numret : k 12 finns redan bland de gamla förteckningarna!"},
      {"P1", "Numret : P1 finns redan bland de gamla förteckningarna!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    // Cleared each round so only this case's message is counted.
    messages.texts.clear();
    SelectText(form.DuplicateList(), "k12");
    form.NewNumberEdit()->setText(c.typed);
    QTest::mouseClick(form.RenameButton(), Qt::LeftButton);
    EXPECT_EQ(messages.texts, std::vector<std::string>{c.message});
    ExpectUnresolved();
  }
}

// A free number replaces k12 in place in the new list, empties the duplicate list and is recorded
// as k12's new name; Restore on K13 takes all of that back and leaves k12 selected.
TEST_F(InsertPagesStep3, RenamingToAFreeNumberEnablesOkAndRestoreUndoesIt) {
  SelectText(form.DuplicateList(), "k12");
  form.NewNumberEdit()->setText("K13");
  QTest::mouseClick(form.RenameButton(), Qt::LeftButton);
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_EQ(Texts(form.NewList()), QStringList({"P2", "K13"}));
  EXPECT_EQ(form.DuplicateList()->count(), 0);
  EXPECT_TRUE(form.OkButton()->isEnabled());
  EXPECT_EQ(choices.Names().NewNameOf("k12"), "K13");

  SelectText(form.NewList(), "K13");
  QTest::mouseClick(form.RestoreButton(), Qt::LeftButton);
  ExpectUnresolved();
  EXPECT_EQ(Selected(form.NewList()), QStringList({"k12"}));
}

// The overwrite list is drawn in bold red. Overwriting moves k12 out of the duplicates, which
// alone enables OK; Undo on it returns the form to its unresolved state.
TEST_F(InsertPagesStep3, AcceptedOverwriteEnablesOkAndUndoBringsTheDuplicateBack) {
  EXPECT_EQ(form.OverwriteList()->palette().color(QPalette::Text), QColor(Qt::red));
  EXPECT_TRUE(form.OverwriteList()->font().bold());

  SelectText(form.DuplicateList(), "k12");
  QTest::mouseClick(form.OverwriteButton(), Qt::LeftButton);
  EXPECT_EQ(form.DuplicateList()->count(), 0);
  EXPECT_EQ(Texts(form.OverwriteList()), QStringList({"k12"}));
  EXPECT_TRUE(form.OkButton()->isEnabled());

  SelectText(form.OverwriteList(), "k12");
  QTest::mouseClick(form.UndoButton(), Qt::LeftButton);
  ExpectUnresolved();
}

// The adapter answers each step as the user closed its window.
TEST(InsertPagesWindows, EachStepAnswersWhetherTheUserWentOn) {
  CollectedMessages messages;
  InsertChoices choices({"K12"}, {"k12", "1 B"}, messages);
  InsertPagesWindows windows(messages, nullptr);
  // The watcher answers each modal window as it opens and records its title; with no Answer set
  // the window is cancelled, so the first ChoosePages returns false.
  test::ModalWatcher watcher;

  EXPECT_FALSE(windows.ChoosePages(choices));  // left open: the watcher cancels it
  watcher.Answer = [](QDialog& dialog) {
    if (auto* step1 = qobject_cast<InsertStep1Form*>(&dialog))
      QTest::mouseClick(step1->NextButton(), Qt::LeftButton);
    if (auto* step2 = qobject_cast<InsertStep2Form*>(&dialog))
      QTest::mouseClick(step2->NextButton(), Qt::LeftButton);
    if (auto* step3 = qobject_cast<InsertStep3Form*>(&dialog)) {
      // OK is clicked first while still disabled, so step 3 only closes once k12 is set to be
      // overwritten.
      QTest::mouseClick(step3->OkButton(), Qt::LeftButton);  // disabled: stays open
      SelectText(step3->DuplicateList(), "k12");
      QTest::mouseClick(step3->OverwriteButton(), Qt::LeftButton);
      QTest::mouseClick(step3->OkButton(), Qt::LeftButton);
    }
  };
  EXPECT_TRUE(windows.ChoosePages(choices));
  // Corrections are made between choosing the pages and showing them for acceptance.
  choices.MakeCorrections();
  EXPECT_TRUE(windows.AcceptCorrections(choices));
  EXPECT_TRUE(windows.ResolveDuplicates(choices));
  EXPECT_EQ(choices.Overwrites(), std::vector<std::string>({"k12"}));
  // Step 1 appears twice: once cancelled, once gone on from.
  EXPECT_EQ(watcher.Seen, QStringList({"Infoga sidor, steg 1", "Infoga sidor, steg 1",
                                       "Infoga sidor, steg 2", "Infoga nya sidor"}));
}

}  // namespace
}  // namespace koltra
