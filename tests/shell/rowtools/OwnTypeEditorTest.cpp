// The user-shape editor "Egendefinierad typ": opening on the demo's shapes, building a
// shape with the buttons under a name chosen in "Typnamn", a shape that cannot be
// accepted, deleting, a list that has no name left to offer, and the preview frame
// following every step.
#include <gtest/gtest.h>

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "core/UserMessages.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "shapes/OwnTypeList.h"
#include "shapes/ShapeCatalogue.h"
#include "shell/rowtools/OwnTypeEditor.h"

namespace koltra {
namespace {

using Choice = OwnTypeBuilder::Choice;
// The b and c buttons are numbered right after a, so their tags are taken as offsets from it.
constexpr int kB = Choice::kChoiceA + 1;
constexpr int kC = Choice::kChoiceA + 2;

// Pixels of the frame's picture darker than its background.
int DarkPixels(QWidget* widget) {
  // A 4-pixel margin is skipped so the frame's border does not count; each pixel with gray below
  // 100 adds one.
  const QImage image = widget->grab().toImage();
  int dark = 0;
  for (int y = 4; y < image.height() - 4; ++y)
    for (int x = 4; x < image.width() - 4; ++x) dark += qGray(image.pixel(x, y)) < 100;
  return dark;
}

QStringList Texts(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

class OwnTypeEditorTest : public ::testing::Test {
 protected:
  // The demo holds exactly the two shapes AB and AC, which the tests below rely on.
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    ASSERT_TRUE(test::LoadCopyOfDemo(folder_, pages_, &ownTypes_, &meshPages_));
    ASSERT_EQ(ownTypes_.Count(), 2);
  }

  void Click(int tag) { QTest::mouseClick(editor_.StepButton(tag), Qt::LeftButton); }

  // "Ny" with the name window answered by OK on the name it offers first.
  void ClickNew() {
    // The answer acts only on the "Typnamn" window: it records the names offered, then presses OK.
    // It is cleared after the click so later windows go unanswered.
    watcher_.Answer = [this](QDialog& dialog) {
      if (dialog.windowTitle() != QStringLiteral("Typnamn")) return;
      const auto* names = dialog.findChild<QListWidget*>();
      offered_ = Texts(names);
      for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("OK")) QTest::mouseClick(button, Qt::LeftButton);
    };
    QTest::mouseClick(editor_.NewButton(), Qt::LeftButton);
    watcher_.Answer = nullptr;
  }

  // Members are built in declaration order, so messages_ must come before the handlers and the
  // editor that take it.
  QTemporaryDir folder_;
  CollectedMessages messages_;
  OwnTypeList ownTypes_;
  PageHandler pages_{messages_};
  MeshPageHandler meshPages_{messages_};
  OwnTypeEditor editor_{messages_};
  test::ModalWatcher watcher_;
  QStringList offered_;
};

TEST_F(OwnTypeEditorTest, OpensOnTheDocumentsShapesAtTheSelectedEntry) {
  // Row 1 is AC; the memo lists its steps one per line, and the a button stays off until a new
  // shape is begun.
  editor_.Prepare(ownTypes_, 1);
  EXPECT_EQ(editor_.windowTitle(), QStringLiteral("Egendefinierad typ"));
  EXPECT_EQ(Texts(editor_.ShapeList()), (QStringList{"AB", "AC"}));
  EXPECT_EQ(editor_.ShapeList()->currentRow(), 1);
  EXPECT_EQ(editor_.Memo()->toPlainText(), QStringLiteral("a\nx (u,b)\nc"));
  EXPECT_EQ(editor_.PromptLabel()->text(), QStringLiteral("Välj typbeteckning"));
  EXPECT_FALSE(editor_.StepButton(Choice::kChoiceA)->isEnabled());
  EXPECT_TRUE(editor_.DeleteButton()->isEnabled());

  editor_.ShapeList()->setCurrentRow(0);
  EXPECT_EQ(editor_.Memo()->toPlainText(), QStringLiteral("a\nv\nb\nv-motsatt <\nc"));
}

// With AB and AC taken, AD is offered first; AL is not offered. Only a or x may start a shape, so
// b is off.
TEST_F(OwnTypeEditorTest, ShapeBuiltStepByStepIsAddedUnderTheNextFreeName) {
  editor_.Prepare(ownTypes_, -1);
  ClickNew();
  ASSERT_FALSE(offered_.isEmpty());
  EXPECT_EQ(offered_.front(), QStringLiteral("AD"));
  EXPECT_FALSE(offered_.contains(QStringLiteral("AL")));
  ASSERT_EQ(editor_.Builder().Name(), "AD");
  EXPECT_EQ(editor_.PromptLabel()->text(),
            QStringLiteral("Välj delmått (endast a eller x kan väljas nu)"));
  EXPECT_FALSE(editor_.StepButton(kB)->isEnabled());

  // a, v, b, s, opposite, c: the memo writes v as "v" and s with its direction as "s-motsatt <",
  // while the stored items read A,VL,B,SM,C.
  for (int tag : {int{Choice::kChoiceA}, int{Choice::kChoiceV}, kB, int{Choice::kChoiceS},
                  int{Choice::kChoiceOpposite}, kC})
    Click(tag);
  EXPECT_EQ(editor_.Memo()->toPlainText(), QStringLiteral("a\nv\nb\ns-motsatt <\nc"));
  Click(Choice::kChoiceOk);

  EXPECT_TRUE(messages_.texts.empty());
  EXPECT_TRUE(editor_.Changed());
  EXPECT_EQ(Texts(editor_.ShapeList()), (QStringList{"AB", "AC", "AD"}));
  EXPECT_EQ(editor_.ShapeList()->currentRow(), 2);
  std::string items;
  ASSERT_TRUE(ownTypes_.ItemsText("AD", items));
  EXPECT_EQ(items, "A,VL,B,SM,C");
  // The engine knows the new code at once.
  EXPECT_EQ(ShapeNo("AD"), 100 + kShapeFirstUser + 2);
  EXPECT_FALSE(editor_.Builder().IsBuilding());
}

TEST_F(OwnTypeEditorTest, PreviewDrawsTheShapeAsItIsTypedAndTheSelectedShape) {
  editor_.Prepare(ownTypes_, -1);
  // Shown so the layout sizes the picture frame; before that the frame cannot be measured.
  editor_.show();  // the frame gets its size from the layout
  EXPECT_TRUE(editor_.PreviewWords().empty());
  EXPECT_EQ(DarkPixels(editor_.Picture()), 0);

  ClickNew();
  Click(Choice::kChoiceA);
  EXPECT_EQ(editor_.PreviewWords(), std::vector<std::string>{"A"});
  const int straight = DarkPixels(editor_.Picture());
  EXPECT_GT(straight, 50);
  for (int tag : {int{Choice::kChoiceV}, kB}) Click(tag);
  EXPECT_EQ(editor_.PreviewWords(), (std::vector<std::string>{"A", "VL", "B"}));
  EXPECT_GT(DarkPixels(editor_.Picture()), straight);
  // Undo drops only the last step, b.
  Click(Choice::kChoiceUndo);
  EXPECT_EQ(editor_.PreviewWords(), (std::vector<std::string>{"A", "VL"}));

  // Not building, the frame shows the shape selected in the list.
  editor_.Prepare(ownTypes_, 1);
  EXPECT_EQ(editor_.PreviewWords(), ownTypes_.Item(2).Items);
  EXPECT_GT(DarkPixels(editor_.Picture()), 50);
}

// a followed by OK is not a whole shape: it is refused with one message, nothing is added, and the
// memo keeps "a" so the user can go on.
TEST_F(OwnTypeEditorTest, UnfinishedShapeIsRefusedWithItsMessage) {
  editor_.Prepare(ownTypes_, -1);
  ClickNew();
  Click(Choice::kChoiceA);
  Click(Choice::kChoiceOk);
  EXPECT_EQ(messages_.texts, std::vector<std::string>{"Typen är inte färdig och kan inte sparas!"});
  EXPECT_EQ(ownTypes_.Count(), 2);
  EXPECT_FALSE(editor_.Changed());
  EXPECT_EQ(editor_.Memo()->toPlainText(), QStringLiteral("a"));  // the user may go on

  // "Ångra" after the direction of a bend takes the whole bend back.
  for (int tag : {Choice::kChoiceV, Choice::kChoiceA, Choice::kChoiceY, Choice::kChoiceSame})
    Click(tag);
  Click(Choice::kChoiceUndo);
  // The undo removed both y and its direction, and Same is off again.
  EXPECT_EQ(editor_.Memo()->toPlainText(), QStringLiteral("a\nv\na"));
  EXPECT_FALSE(editor_.StepButton(Choice::kChoiceSame)->isEnabled());
}

// Deleting AB drops it from the list and from the shapes, and the engine no longer knows its code.
TEST_F(OwnTypeEditorTest, DeleteRemovesTheSelectedShape) {
  editor_.Prepare(ownTypes_, 0);
  QTest::mouseClick(editor_.DeleteButton(), Qt::LeftButton);
  EXPECT_EQ(Texts(editor_.ShapeList()), QStringList{"AC"});
  int position = 0;
  EXPECT_FALSE(ownTypes_.Find("AB", position));
  EXPECT_TRUE(editor_.Changed());
  EXPECT_EQ(ShapeNo("AB"), kShapeUndefinedUser);
}

TEST_F(OwnTypeEditorTest, FullListOffersNoName) {
  // AD to AT add 17 shapes to the demo's 2, filling the list.
  for (char letter = 'D'; letter <= 'T'; ++letter)
    ASSERT_TRUE(ownTypes_.Add(std::string{'A', letter}, {"A", "VL", "B"}));
  ASSERT_EQ(ownTypes_.Count(), OwnTypeList::kMaxTypes);
  editor_.Prepare(ownTypes_, -1);
  ClickNew();
  // The name window still opens, but with no name, so no shape is begun and AL is refused.
  EXPECT_TRUE(watcher_.Seen.contains(QStringLiteral("Typnamn")));
  EXPECT_TRUE(offered_.isEmpty());
  EXPECT_FALSE(editor_.Builder().IsBuilding());
  EXPECT_FALSE(editor_.NewType("AL"));
}

TEST_F(OwnTypeEditorTest, EditShowsTheWindowAndAvbrytClosesIt) {
  // The answer acts only on the editor itself: a shape of one x step is added as AE, then Avbryt
  // closes the window.
  watcher_.Answer = [this](QDialog& dialog) {
    if (&dialog != &editor_) return;
    editor_.NewType("AE");
    QTest::mouseClick(editor_.StepButton(Choice::kChoiceX), Qt::LeftButton);
    QTest::mouseClick(editor_.StepButton(Choice::kChoiceOk), Qt::LeftButton);
    QTest::mouseClick(editor_.CancelButton(), Qt::LeftButton);
  };
  // Edit still reports true after Avbryt once a shape has been saved.
  EXPECT_TRUE(editor_.Edit(ownTypes_, 0));
  std::string items;
  ASSERT_TRUE(ownTypes_.ItemsText("AE", items));
  // A single x step is stored as A,X,C.
  EXPECT_EQ(items, "A,X,C");
}

}  // namespace
}  // namespace koltra
