// The mesh editor on the demo's mesh pages: the page list and the form of a page, the
// quantities recomputed after an edit, the verdict light, new, deleted, renumbered and
// reset pages, the link to a carrier page, hook sides, fast mesh, and the answers of
// the modal editor.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "core/Concat.h"
#include "core/ScheduleRecords.h"
#include "document/ColumnDefaults.h"
#include "document/HeadEditing.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "mesh/MeshRules.h"
#include "shell/common/MessageWindow.h"
#include "shell/mesh/FastMeshDialog.h"
#include "shell/mesh/MeshEditor.h"
#include "shell/mesh/MeshGroupRow.h"
#include "shell/mesh/MeshHeadFields.h"
#include "shell/mesh/MeshSketchWindow.h"

namespace koltra {
namespace {

// Group indices for Row(): kL1 and kL2 pick the two longitudinal rows and kT the cross row, as the
// tests below use them.
constexpr int kL1 = 0;
constexpr int kL2 = 1;
constexpr int kT = 2;

// Types into a field as a user does: the text, then Enter.
void Type(QLineEdit* field, const QString& text) {
  // Setting the text alone is not how a user ends an edit; the Return press is. Tests that fill
  // several fields set all but the last with setText and Type only that one, so the editor reacts
  // once with every field in place.
  field->setText(text);
  QTest::keyClick(field, Qt::Key_Return);
}

QStringList ListTexts(const QListWidget* list) {
  // Collects the item texts in list order, so a test can compare the whole page list with one
  // QStringList literal.
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

// The part of a picture that is not white: its count of pixels and their bounds.
struct Ink {
  int Pixels = 0;
  QRect Bounds;
};

Ink InkOf(QWidget& picture, QSize size) {
  // The widget is resized before the grab so the picture is drawn at the size under test. Any
  // pixel that is not pure white counts as ink.
  picture.resize(size);
  const QImage image = picture.grab().toImage();
  Ink ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
      ++ink.Pixels;
      // Bounds starts as a null QRect, and uniting with a null rect yields the other one, so the
      // first ink pixel sets the bounds. A single pixel at (3,4) gives Pixels 1 and Bounds
      // (3,4,1,1); a blank picture keeps Bounds null.
      ink.Bounds |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

std::string StoredName(const MeshPageHandler& store, int slot) {
  // Reads the number straight from the handler's array rather than through the editor, so a test
  // sees what was really stored; the slot is not range-checked, so callers pass one below Count.
  return std::string(store.MeshPages[static_cast<std::size_t>(slot)].Head.FortNo.view());
}

class MeshEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    // The demo copy must carry exactly four mesh pages; every expected list (N1, N2, N3, N3B) and
    // slot number below rests on that.
    ASSERT_TRUE(test::LoadCopyOfDemo(folder_, pages_, nullptr, &meshPages_));
    ASSERT_EQ(meshPages_.Count, 4);
    pages_.FortNoList(scheduleNumbers_);
    // The default head is cleared and then given two fields. The empty-store test shows ObjectRow1
    // carried into the first new page while DateRev stays blank.
    PageHandler::ClearPage(defaultHead_);
    defaultHead_.ObjectRow1 = "OBJEKT";
    defaultHead_.DateRev = "2025-01-01";
  }

  bool Open(int index = 0) {
    // Open() forwards its index to Prepare; the first test shows that -1 and 4, outside the four
    // pages, fall back to the first page.
    return editor_.Prepare(meshPages_, scheduleNumbers_, defaultHead_, defaults_, index);
  }

  MeshGroupRow& Row(int group) { return editor_.Row(group); }

  QTemporaryDir folder_;
  // messages_ is declared before the handlers and the editor that take it at construction, so it
  // is built before them and destroyed after them.
  CollectedMessages messages_;
  PageHandler pages_{messages_};
  MeshPageHandler meshPages_{messages_};
  std::vector<std::string> scheduleNumbers_;
  SchedulePage defaultHead_;
  ColumnDefaults defaults_;  // the built-in defaults
  MeshEditor editor_{messages_};
};

TEST_F(MeshEditorTest, OpensOnThePageListAndShowsTheChosenPage) {
  struct Case {
    int index;
    QString shown;
  };
  // Indices 0 and 2 select N1 and N3. -1 and 4 lie outside the four pages and show N1.
  const std::vector<Case> cases = {{0, "N1"}, {2, "N3"}, {-1, "N1"}, {4, "N1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    ASSERT_TRUE(Open(c.index));
    EXPECT_EQ(ListTexts(editor_.ListBoxMeshPages()), (QStringList{"N1", "N2", "N3", "N3B"}));
    EXPECT_EQ(editor_.ListBoxMeshPages()->currentItem()->text(), c.shown);
    EXPECT_EQ(editor_.Head().FortNo->text(), c.shown);
  }
  EXPECT_EQ(editor_.windowTitle(), "Armeringsnät");

  ASSERT_TRUE(Open(0));
  EXPECT_TRUE(editor_.MeshPanel()->isEnabled());
  EXPECT_FALSE(editor_.RowsPanel()->isHidden());
  EXPECT_EQ(editor_.CountEdit()->text(), "10");
  EXPECT_EQ(editor_.LittField()->text(), "N1");
  EXPECT_EQ(editor_.ToleranceClassBox()->currentText(), "2");
  MeshGroupRow& l1 = Row(kL1);
  EXPECT_EQ(l1.Grade->text(), "NK500AB-W");
  EXPECT_EQ(l1.Length->text(), "5000");
  EXPECT_EQ(l1.Diameter->text(), "8");
  EXPECT_EQ(l1.N[0]->text(), "15");
  EXPECT_EQ(l1.S[0]->text(), "150");
  EXPECT_EQ(l1.Starts[0]->text(), "50");
  EXPECT_EQ(l1.Ends[0]->text(), "50");
  // Fifteen spacings of 150 give sixteen wires: one more wire than spacings.
  EXPECT_EQ(l1.WireCount->text(), "16");
  EXPECT_EQ(l1.Weight->text(), "31.60");
  EXPECT_EQ(Row(kT).Starts[0]->text(), "75");
  EXPECT_EQ(Row(kT).WireCount->text(), "17");
  EXPECT_TRUE(Row(kL2).Grade->text().isEmpty());
  EXPECT_EQ(editor_.Head().Constr[0]->text(), "Bottenplatta");
  EXPECT_EQ(editor_.Head().Objects[0]->text(), "KV. STENHUGGAREN 4");
  // Longer than the field takes when typed, and kept whole.
  EXPECT_EQ(editor_.Head().DesignedBy->text(), "A. Lindqvist");
  EXPECT_EQ(editor_.SumGrid()->item(0, 0)->text(), "NK500AB-W");
  EXPECT_EQ(editor_.SumGrid()->item(0, 1)->text(), "8");
  EXPECT_FALSE(editor_.TotWeightLabel()->text().isEmpty());
}

TEST_F(MeshEditorTest, EditingAFieldRecomputesTheQuantities) {
  ASSERT_TRUE(Open());
  MeshGroupRow& l1 = Row(kL1);
  Type(l1.N[0], "10");  // 11 wires at 50 .. 1550 on a width of 2350
  EXPECT_EQ(l1.WireCount->text(), "11");
  // The end is recomputed from the width: 2350 minus the start 50 minus 10 spacings of 150 leaves
  // 800.
  EXPECT_EQ(l1.Ends[0]->text(), "800");
  EXPECT_EQ(editor_.CurrentPage().Mesh.L1.Bar.Count, 11);
  const float weight = editor_.CurrentPage().Mesh.Common.Weight;
  // The net weight field shows the page's recomputed weight with two decimals, so this checks the
  // recompute and the formatting together.
  EXPECT_EQ(editor_.NetWeightField()->text(), QString::number(weight, 'f', 2));

  Type(editor_.CountEdit(), "2");
  // The type weight is the count times the net weight: with count 2 it shows twice the page
  // weight.
  EXPECT_EQ(editor_.TypeWeightField()->text(), QString::number(2.0 * weight, 'f', 2));

  // Entering L2's grade makes L2 take part.
  MeshGroupRow& l2 = Row(kL2);
  l2.Length->setText("5000");
  l2.Diameter->setText("8");
  l2.N[0]->setText("7");
  l2.S[0]->setText("300");
  l2.Starts[0]->setText("125");
  // L2's other fields are set silently first, so typing the grade last triggers a single recompute
  // with L2 complete. Seven spacings then give eight wires.
  Type(l2.Grade, "NK500AB-W");
  EXPECT_TRUE(editor_.CurrentPage().Mesh.L2.Bar.InUse);
  EXPECT_EQ(l2.WireCount->text(), "8");
  // Nothing reaches the store before the page is stored.
  EXPECT_EQ(meshPages_.MeshPages[1].Mesh.L1.N[0], "15");
}

TEST_F(MeshEditorTest, TheLightShowsTheVerdictOfTheCheck) {
  struct Case {
    const char* name;
    std::function<void(MeshEditor&)> change;
    MeshVerdict verdict;
    int message;  // a message the window must hold; -1 for none
  };
  const std::vector<Case> cases = {
      {"as loaded", [](MeshEditor&) {}, MeshVerdict::Ok, -1},
      {"no count", [](MeshEditor& e) { Type(e.CountEdit(), ""); }, MeshVerdict::Doubtful,
       kMeshMsgNoCountOrMark},
      {"L2 without grade",
       [](MeshEditor& e) {
         e.Row(kL2).Length->setText("5000");
         Type(e.Row(kL2).Diameter, "8");
       },
       MeshVerdict::Faulty, kMeshMsgIncompleteL2},
      {"spacing 130", [](MeshEditor& e) { Type(e.Row(kL1).S[0], "130"); }, MeshVerdict::Faulty,
       kMeshMsgLongSpacingNot25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case reopens the first page, so a change made by one case does not carry into the next.
    ASSERT_TRUE(Open());
    c.change(editor_);
    EXPECT_EQ(editor_.Verdict(), c.verdict);
    EXPECT_EQ(editor_.LabelInfo()->text().toStdString(), MeshVerdictText(c.verdict));
    // The more-info button shows for every verdict except Ok.
    EXPECT_EQ(editor_.MoreInfoButton()->isHidden(), c.verdict == MeshVerdict::Ok);
    const QStringList lines = editor_.MessageView().Lines();
    // A case that names a message checks that the line is present and that the window title
    // matches the verdict. A case without one expects only the OK line under the plain title.
    if (c.message >= 0) {
      EXPECT_TRUE(lines.contains(QString::fromStdString(MeshMessageLine(c.message))))
          << lines.join("|").toStdString();
      EXPECT_EQ(editor_.MessageView().windowTitle(),
                c.verdict == MeshVerdict::Ok ? "Armeringsnät" : "Armeringsnät, Felaktigheter");
    } else {
      EXPECT_EQ(lines, QStringList{"Nätet verkar vara OK!"});
      EXPECT_EQ(editor_.MessageView().windowTitle(), "Armeringsnät");
    }
  }
}

TEST_F(MeshEditorTest, NewMeshStoresThePageOnScreenAndCarriesTheMarkedHeadItems) {
  ASSERT_TRUE(Open());
  // The count typed on N1 before NewMesh shows that the page on screen is stored first. N0 sorts
  // before N1, so N1 moves from slot 1 to slot 2.
  Type(editor_.CountEdit(), "7");
  Type(editor_.Head().Objects[2], "RAD 3");  // not carried by the built-in defaults
  ASSERT_TRUE(editor_.NewMesh("N0"));

  EXPECT_EQ(ListTexts(editor_.ListBoxMeshPages()), (QStringList{"N0", "N1", "N2", "N3", "N3B"}));
  EXPECT_EQ(editor_.ListBoxMeshPages()->currentItem()->text(), "N0");
  EXPECT_EQ(meshPages_.MeshPages[2].Mesh.Common.Count, 7);  // N1, stored before
  EXPECT_EQ(editor_.Head().FortNo->text(), "N0");
  EXPECT_TRUE(editor_.CountEdit()->text().isEmpty());
  EXPECT_TRUE(Row(kL1).Grade->text().isEmpty());
  EXPECT_EQ(editor_.Head().Objects[0]->text(), "KV. STENHUGGAREN 4");
  EXPECT_TRUE(editor_.Head().Objects[2]->text().isEmpty());
  MeshPage stored;
  ASSERT_TRUE(meshPages_.GetMeshPage("N0", stored));
  EXPECT_EQ(stored.Head.ObjectRow1.view(), "KV. STENHUGGAREN 4");
  EXPECT_EQ(stored.Head.ProjectNo.view(), "24117");
}

TEST_F(MeshEditorTest, AFullStoreRefusesTheNewMesh) {
  MeshPageHandler full{messages_};
  MeshPage page;
  MeshPageHandler::ClearMeshPage(page);
  // Fills a separate store with 300 pages numbered P1000 to P1299. The test then expects NewMesh
  // to be refused with a message, the panel disabled and Count still 300.
  for (int i = 0; i < 300; ++i) {
    page.Head.FortNo = Concat({"P", std::to_string(1000 + i)});
    ASSERT_TRUE(full.AddMeshPage(page));
  }
  ASSERT_TRUE(editor_.Prepare(full, scheduleNumbers_, defaultHead_, defaults_));
  messages_.texts.clear();
  EXPECT_FALSE(editor_.NewMesh("Q1"));
  EXPECT_EQ(messages_.texts.back(), "Lyckades ej lägga till nät!");
  EXPECT_FALSE(editor_.MeshPanel()->isEnabled());
  EXPECT_EQ(full.Count, 300);
}

TEST_F(MeshEditorTest, WithoutMeshPagesOnlyThePageListAndItsButtonsAreEnabled) {
  MeshPageHandler empty{messages_};
  ASSERT_TRUE(editor_.Prepare(empty, scheduleNumbers_, defaultHead_, defaults_));
  EXPECT_EQ(editor_.ListBoxMeshPages()->count(), 0);
  EXPECT_TRUE(editor_.ListBoxMeshPages()->isEnabled());
  EXPECT_TRUE(editor_.NewMeshButton()->isEnabled());
  EXPECT_TRUE(editor_.DeleteMeshButton()->isEnabled());
  EXPECT_FALSE(editor_.MeshPanel()->isEnabled());
  for (QWidget* part : {editor_.TopBar(), editor_.RowsPanel(), editor_.PicturePanel()})
    EXPECT_TRUE(part->isHidden());
  // Deleting from an empty store does nothing: Count stays 0 and no page appears.
  editor_.DeleteMesh();  // nothing to delete
  EXPECT_EQ(empty.Count, 0);

  // The first page takes its carried head items from the default head.
  ASSERT_TRUE(editor_.NewMesh("N1"));
  EXPECT_TRUE(editor_.MeshPanel()->isEnabled());
  EXPECT_FALSE(editor_.RowsPanel()->isHidden());
  EXPECT_EQ(empty.Count, 1);
  EXPECT_EQ(editor_.Head().Objects[0]->text(), "OBJEKT");
  EXPECT_TRUE(editor_.Head().DateRev->text().isEmpty());
}

TEST_F(MeshEditorTest, SelectingDeletingAndRenumberingPages) {
  ASSERT_TRUE(Open());
  // Count 3 is typed on N1, then N2 is selected. Leaving N1 stores it, so slot 1 holds 3 before
  // any explicit store.
  Type(editor_.CountEdit(), "3");
  editor_.ListBoxMeshPages()->setCurrentRow(1);
  EXPECT_EQ(editor_.LittField()->text(), "N2");
  EXPECT_EQ(meshPages_.MeshPages[1].Mesh.Common.Count, 3);  // N1 stored on leaving it

  // The page before the deleted one becomes current; the first when none is before.
  editor_.DeleteMesh();
  EXPECT_EQ(ListTexts(editor_.ListBoxMeshPages()), (QStringList{"N1", "N3", "N3B"}));
  EXPECT_EQ(editor_.Head().FortNo->text(), "N1");
  editor_.DeleteMesh();
  EXPECT_EQ(editor_.Head().FortNo->text(), "N3");
  EXPECT_EQ(editor_.ListBoxMeshPages()->currentItem()->text(), "N3");

  // A new number keeps the store in order of number.
  ASSERT_TRUE(editor_.ChangeFortNo("A3"));
  EXPECT_EQ(ListTexts(editor_.ListBoxMeshPages()), (QStringList{"A3", "N3B"}));
  EXPECT_EQ(editor_.ListBoxMeshPages()->currentItem()->text(), "A3");
  EXPECT_EQ(editor_.Head().FortNo->text(), "A3");
  EXPECT_EQ(StoredName(meshPages_, 1), "A3");
  EXPECT_EQ(meshPages_.IndexOf("N3"), -1);

  // Two more deletes empty the store, and the mesh panel is disabled again.
  editor_.DeleteMesh();
  editor_.DeleteMesh();
  EXPECT_EQ(meshPages_.Count, 0);
  EXPECT_FALSE(editor_.MeshPanel()->isEnabled());
}

TEST_F(MeshEditorTest, ResettingTheMeshKeepsTheHeadAndResettingTheFormKeepsTheNumber) {
  ASSERT_TRUE(Open());
  // ResetMesh clears the mesh fields and the count but keeps the head. ResetForm, below, also
  // clears the head and keeps only the page number.
  editor_.ResetMesh();
  EXPECT_TRUE(Row(kL1).Grade->text().isEmpty());
  EXPECT_TRUE(editor_.CountEdit()->text().isEmpty());
  EXPECT_EQ(editor_.Head().Constr[0]->text(), "Bottenplatta");
  EXPECT_EQ(editor_.Head().Objects[0]->text(), "KV. STENHUGGAREN 4");

  editor_.ResetForm();
  EXPECT_TRUE(editor_.Head().Constr[0]->text().isEmpty());
  EXPECT_TRUE(editor_.Head().Objects[0]->text().isEmpty());
  EXPECT_EQ(editor_.Head().FortNo->text(), "N1");
}

TEST_F(MeshEditorTest, ALinkedPageTakesItsCrossWiresFromTheCarrier) {
  ASSERT_TRUE(Open(2));  // N3 names N3B in a remark row
  EXPECT_EQ(editor_.LinkedPage(), "N3B");
  MeshGroupRow& cross = Row(kT);
  EXPECT_FALSE(cross.Grade->isEnabled());
  EXPECT_FALSE(cross.Length->isEnabled());
  EXPECT_TRUE(cross.N[0]->isHidden());
  EXPECT_TRUE(cross.Hook->isHidden());
  EXPECT_FALSE(cross.LinkNote->isHidden());
  EXPECT_TRUE(cross.LinkNote->text().endsWith("återfinns på förteckning N3B"));
  EXPECT_TRUE(editor_.CurrentPage().Mesh.L3.Bar.InUse);
  // Even with the cross row taken from the carrier, its start field shows this page's own value.
  EXPECT_EQ(cross.Starts[0]->text(), "75");  // the page's own reach

  // A page without a link has an open cross row; typing a link finds it.
  editor_.ListBoxMeshPages()->setCurrentRow(0);
  EXPECT_TRUE(editor_.LinkedPage().empty());
  EXPECT_TRUE(Row(kT).Grade->isEnabled());
  EXPECT_TRUE(Row(kT).LinkNote->isHidden());
  // A Constr line starting with '@' names the carrier. Typing "@N3B" links N1 and locks its cross
  // row.
  Type(editor_.Head().Constr[1], "@N3B");
  EXPECT_EQ(editor_.LinkedPage(), "N3B");
  EXPECT_FALSE(Row(kT).Grade->isEnabled());

  // A carrier that does not exist is reported once, not after every edit.
  editor_.ListBoxMeshPages()->setCurrentRow(1);
  messages_.texts.clear();
  // An unknown carrier is reported once. The following count edit recomputes without repeating the
  // message, and no link is set.
  Type(editor_.Head().Constr[1], "@XX");
  Type(editor_.CountEdit(), "5");
  EXPECT_EQ(messages_.texts, (std::vector<std::string>{"Hittar inte länkad sida: XX"}));
  EXPECT_TRUE(editor_.LinkedPage().empty());
}

TEST_F(MeshEditorTest, HookBoxShowsTheLengthWithHookAndOneHookSideButton) {
  ASSERT_TRUE(Open());
  EXPECT_TRUE(editor_.SpeedButtonHook1()->isHidden());
  EXPECT_TRUE(editor_.SpeedButtonHook2()->isHidden());
  // Ticking the hook on L1 shows the length with hook and the first hook-side button, and sets
  // HookSide to 1 on the page.
  Row(kL1).Hook->click();
  EXPECT_EQ(Row(kL1).HookLength->text(), "5090(R16)");  // 6 x 8 + 20 x pi - 24, raised to 90
  EXPECT_FALSE(Row(kL1).HookLength->isHidden());
  EXPECT_FALSE(editor_.SpeedButtonHook1()->isHidden());
  EXPECT_TRUE(editor_.SpeedButtonHook2()->isHidden());
  EXPECT_EQ(editor_.CurrentPage().Mesh.Common.HookSide, 1);

  // Clicking the side button swaps it for the second one and HookSideSel answers 2. The page's
  // HookSide is read after the next edit.
  editor_.SpeedButtonHook1()->click();
  EXPECT_TRUE(editor_.SpeedButtonHook1()->isHidden());
  EXPECT_FALSE(editor_.SpeedButtonHook2()->isHidden());
  EXPECT_EQ(editor_.HookSideSel(), 2);
  Type(editor_.CountEdit(), "4");
  EXPECT_EQ(editor_.CurrentPage().Mesh.Common.HookSide, 2);

  // A second click on the hook box removes the hook: the length and the side button hide and
  // HookSide returns to 0.
  Row(kL1).Hook->click();
  EXPECT_TRUE(Row(kL1).HookLength->isHidden());
  EXPECT_TRUE(editor_.SpeedButtonHook2()->isHidden());
  EXPECT_EQ(editor_.CurrentPage().Mesh.Common.HookSide, 0);
}

TEST_F(MeshEditorTest, ChosenGradesAndTypedDates) {
  ASSERT_TRUE(Open());
  // The cross grade is blanked so the test can show that choosing an L1 grade fills a blank cross
  // grade. The second choice leaves the now-filled cross grade alone.
  Row(kT).Grade->setText("");
  Row(kL1).ChooseGrade("Ps500");
  EXPECT_EQ(Row(kL1).Grade->text(), "NPs500");
  EXPECT_EQ(Row(kT).Grade->text(), "NPs500");  // was blank
  Row(kL1).ChooseGrade("NK500C-T");
  EXPECT_EQ(Row(kT).Grade->text(), "NPs500");  // no longer blank
  EXPECT_TRUE(Row(kL1).GradeMenuItems().startsWith("NK500AB-W"));
  Row(kL1).ChooseDiameter("10");
  EXPECT_EQ(editor_.CurrentPage().Mesh.L1.Bar.Diameter, 10);

  // A six-digit date typed as 120315 is shown and stored as 2012-03-15.
  Type(editor_.Head().Date, "120315");
  EXPECT_EQ(editor_.Head().Date->text(), "2012-03-15");
  EXPECT_EQ(editor_.CurrentPage().Head.Date.view(), "2012-03-15");
}

// Answers the fast-mesh dialog: `fill` sets its fields, then "OK".
std::function<void(QDialog&)> AnswerFastMesh(std::function<void(FastMeshDialog&)> fill,
                                             QStringList& seenPages) {
  // Dialogs other than the fast-mesh one are ignored. seenPages is captured by reference, so it
  // must outlive every answer the watcher gives.
  return [fill, &seenPages](QDialog& dialog) {
    auto* form = qobject_cast<FastMeshDialog*>(&dialog);
    if (form == nullptr) return;
    // The tab is recorded before `fill` runs, so it shows which page the dialog opened on rather
    // than the one the test picks.
    seenPages << form->Pages()->tabText(form->Pages()->currentIndex());
    fill(*form);
    form->OkButton()->click();
  };
}

TEST_F(MeshEditorTest, FastMeshFillsTheFormAndKeepsCountAndMark) {
  ASSERT_TRUE(Open(1));  // N2: two longitudinal groups and three spacing pairs
  QStringList seenPages;
  test::ModalWatcher watcher;
  watcher.Answer = AnswerFastMesh(
      [](FastMeshDialog& form) {
        form.Pages()->setCurrentIndex(0);
        form.MeshWidth()->setValue(2350);
        form.MeshLength()->setValue(5000);
        form.Type1ManualCounts()->setChecked(false);
        form.Type1L1Edge()->setValue(50);
        form.Type1L1Spacing()->setValue(150);
      },
      seenPages);
  messages_.texts.clear();
  editor_.FastMesh();
  EXPECT_EQ(seenPages, QStringList{"Typ 1"});
  ASSERT_EQ(messages_.texts.size(), 1u);
  // rfind with position 0 matches only at the start, so this asserts that the single message
  // begins with the warning text.
  EXPECT_EQ(messages_.texts[0].rfind("Nätdata för detta nät kan EJ helt överföras", 0), 0u);
  EXPECT_EQ(Row(kL1).Length->text(), "5000");
  EXPECT_EQ(Row(kL1).N[0]->text(), "15");
  EXPECT_EQ(Row(kL1).Ends[0]->text(), "50");
  EXPECT_TRUE(Row(kL2).Grade->text().isEmpty());
  EXPECT_TRUE(Row(kT).N[2]->text().isEmpty());
  // The mesh is replaced by the fast shape, but the count 6 and the mark N2 stay as they were.
  EXPECT_EQ(editor_.CountEdit()->text(), "6");
  EXPECT_EQ(editor_.LittField()->text(), "N2");
  EXPECT_EQ(editor_.Verdict(), MeshVerdict::Ok);

  // A mesh of the fast shape comes back into the dialog without a warning.
  seenPages.clear();
  messages_.texts.clear();
  // N1 already has the fast shape, so the dialog is filled from it with manual counts, cross start
  // 75 and count 16. Pressing OK unchanged writes the same values back without a warning.
  editor_.ListBoxMeshPages()->setCurrentRow(0);  // N1
  watcher.Answer = AnswerFastMesh([](FastMeshDialog&) {}, seenPages);
  editor_.FastMesh();
  EXPECT_TRUE(messages_.texts.empty());
  FastMeshDialog& form = editor_.FastMeshForm();
  EXPECT_TRUE(form.Type1ManualCounts()->isChecked());
  EXPECT_EQ(form.Type1TStart()->value(), 75);
  EXPECT_EQ(form.Type1TCount()->value(), 16);
  EXPECT_EQ(Row(kT).Starts[0]->text(), "75");
  EXPECT_EQ(Row(kT).N[0]->text(), "16");
}

TEST_F(MeshEditorTest, FastMeshDialogBuildsTypeTwoFromItsFields) {
  FastMeshDialog form;
  EXPECT_EQ(form.windowTitle(), "Snabbnät");
  // Tab 1 is the second type. L2's length is the mesh length less both differences: 5000 - 375 -
  // 575 = 4050.
  form.Pages()->setCurrentIndex(1);
  form.MeshLength()->setValue(5000);
  form.Type2DiffA()->setValue(575);
  form.Type2DiffB()->setValue(375);
  form.Type2Spacing()->setValue(150);
  MeshRecord mesh;
  ASSERT_TRUE(form.BuildMesh(mesh));
  EXPECT_EQ(mesh.L1.Bar.Length, 5000);
  EXPECT_EQ(mesh.L2.Bar.Length, 5000 - 375 - 575);
  EXPECT_EQ(mesh.L1.S[0], "300");
  // The cross wires' start toward L2 is the dialog's cross start less DiffA (575).
  EXPECT_EQ(mesh.T.EndDim[kEndStartL2], std::to_string(form.Type2TStart()->value() - 575));
  EXPECT_TRUE(mesh.L2.Bar.InUse);
}

TEST_F(MeshEditorTest, EditAnswersFalseOnCancelAndStoresThePageOnOk) {
  test::ModalWatcher watcher;  // leaves the editor open: it is cancelled
  EXPECT_FALSE(editor_.Edit(meshPages_, scheduleNumbers_, defaultHead_, defaults_));
  // Seen records the title of each modal shown, so this confirms that only the editor itself
  // appeared.
  EXPECT_EQ(watcher.Seen, QStringList{"Armeringsnät"});

  watcher.Answer = [this](QDialog& dialog) {
    // Only the editor is answered. Count 9 on page index 1 (N2) is stored at slot 2 once OK is
    // pressed.
    if (&dialog != &editor_) return;
    editor_.CountEdit()->setText("9");
    editor_.OkButton()->click();
  };
  EXPECT_TRUE(editor_.Edit(meshPages_, scheduleNumbers_, defaultHead_, defaults_, 1));
  EXPECT_EQ(meshPages_.MeshPages[2].Mesh.Common.Count, 9);  // N2
}

// "Skiss" is offered with a mesh page and shows the sketch of the end dimensions beside
// the editor, drawn to the window's size; "&Stäng", Esc and closing the editor close it.
TEST_F(MeshEditorTest, SketchButtonShowsTheEndDimensionSketch) {
  MeshPageHandler empty{messages_};
  ASSERT_TRUE(editor_.Prepare(empty, scheduleNumbers_, defaultHead_, defaults_));
  QPushButton* sketch = editor_.SketchButton();
  // The editor is never shown, so isVisibleTo(&editor_) checks the button's own visibility: hidden
  // with an empty store, shown once a mesh page is open.
  EXPECT_FALSE(sketch->isVisibleTo(&editor_));
  ASSERT_TRUE(Open());
  EXPECT_TRUE(sketch->isVisibleTo(&editor_));
  EXPECT_TRUE(sketch->isEnabled());
  EXPECT_EQ(sketch->text(), "Skiss");
  EXPECT_EQ(sketch->toolTip(), "Visa skiss med ändmåttens placering");

  sketch->click();
  MeshSketchWindow* window = editor_.SketchWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isModal());
  EXPECT_EQ(window->windowTitle(), "Armeringsnät");
  EXPECT_EQ(window->CloseButton()->text(), "&Stäng");
  for (const QSize size : {QSize(400, 320), QSize(900, 700)}) {
    SCOPED_TRACE(size.width());
    const Ink ink = InkOf(*window->Picture(), size);
    // The ink must exceed 1% of the area and span over three quarters of each side, at both a
    // small and a large size.
    EXPECT_GT(ink.Pixels, size.width() * size.height() / 100);
    // The sketch fills the window, whatever its size.
    EXPECT_GT(ink.Bounds.width(), size.width() * 3 / 4);
    EXPECT_GT(ink.Bounds.height(), size.height() * 3 / 4);
  }

  window->CloseButton()->click();
  EXPECT_FALSE(window->isVisible());
  sketch->click();
  // A second click shows the same window again rather than making a new one.
  EXPECT_EQ(editor_.SketchWindow(), window);  // one window, shown again
  EXPECT_TRUE(window->isVisible());
  QTest::keyClick(window, Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  sketch->click();
  // Rejecting the editor also hides the sketch window.
  editor_.reject();
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace koltra
