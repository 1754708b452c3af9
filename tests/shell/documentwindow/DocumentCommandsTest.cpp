// The main window's commands on the active document as a user gives them: blocks cut,
// copied and pasted through the clipboard page, text from another program, new and
// deleted pages, free text and the bend radius through their dialogs, inserting the
// pages of another file, the page of a batch of standard beams, the pages of the
// carpets of a carpet designer file, a lattice girder on the active row, the save
// question on closing and the minimum-length option.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "document/ColumnDefaults.h"
#include "document/HeadEditing.h"
#include "document/RowCommands.h"
#include "output/PageSumView.h"
#include "shell/autospec/BeamPageDialog.h"
#include "shell/carpets/CarpetImportDialog.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/documentwindow/InsertPagesDialogs.h"
#include "shell/documentwindow/PageGridModel.h"
#include "shell/documentwindow/PickUpStrip.h"
#include "shell/documentwindow/RowPicture.h"
#include "shell/girders/LatticeGirderDialog.h"
#include "shell/main/MainWindow.h"
#include "shell/mesh/MeshEditor.h"
#include "shell/printing/BendListWindow.h"
#include "shell/printing/ContentsOverview.h"
#include "shell/printing/DrawingWindow.h"
#include "shell/printing/PageSumWindow.h"
#include "shell/printing/PrintChoiceDialog.h"
#include "shell/rowtools/FreeTextDialog.h"
#include "shell/rowtools/IntervalDialog.h"
#include "shell/rowtools/OwnTypeEditor.h"
#include "shell/rowtools/StdProductDialog.h"

namespace koltra {
namespace {

// Answers every question with the answer a test sets, and keeps the texts.
class ScriptedMessages : public CollectedMessages {
 public:
  // The answer every later Ask returns until a test sets another; Yes by default, so confirmation
  // questions go through unless a test picks No or Cancel first.
  Answer Reply = Answer::Yes;
  // Keeps the question text before answering and ignores the other two arguments, so a test can
  // both steer the outcome through Reply and check afterwards what was asked.
  Answer Ask(std::string_view question, bool, Answer) override {
    texts.emplace_back(question);
    return Reply;
  }
  // Looks for an exact match among every text kept so far. Texts from earlier steps stay until a
  // test clears them, which is why the new-page test empties texts before asking the same question
  // a second time.
  bool Said(std::string_view text) const {
    for (const std::string& said : texts)
      if (said == text) return true;
    return false;
  }
};

// Each test gets its own copy of the demo file in a temporary folder, opened in a fresh main
// window whose questions go to the scripted messages. Edits and saves therefore never reach the
// demo in the sources, and no state passes from one test to the next except through Settings().
class DocumentCommandsTest : public ::testing::Test {
 protected:
  // The order matters: the folder must exist before the demo is copied into it, and the window is
  // built with the messages object so that every question it asks reaches the script.
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    demo = test::CopyOfDemo(folder);
    ASSERT_FALSE(demo.isEmpty());
    form = std::make_unique<MainWindow>(&messages);
    document = form->OpenFile(demo);
    ASSERT_NE(document, nullptr);
  }

  // The page being edited in the document window, with its rows numbered from 1.
  SchedulePage& Page() { return document->Editor().Page; }
  // Reads the field text through RowFieldText and turns it into a QString, so it can be compared
  // directly with Qt strings and with other cells.
  QString Cell(int row, int field) {
    return QString::fromStdString(std::string(RowFieldText(Page().Row(row), field)));
  }
  // Makes (row, field) the grid's current cell, the selection being that cell alone.
  void Select(int row, int field) {
    PageGridModel& model = document->GridModel();
    // Page rows start at 1 but model rows start at 0, hence row - 1; fields reach grid columns
    // through ColumnOfField. For example, Select(19, kFieldType) makes model row 18 current.
    document->Grid().setCurrentIndex(model.index(row - 1, PageGridModel::ColumnOfField(field)));
  }
  // Selects the rectangle of rows and fields given, bounds included.
  void SelectBlock(int firstRow, int lastRow, int firstField, int lastField) {
    PageGridModel& model = document->GridModel();
    // Setting the current index first makes the block's top-left the active cell; ClearAndSelect
    // then replaces the one-cell selection with the whole rectangle.
    Select(firstRow, firstField);
    const QItemSelection block(model.index(firstRow - 1, PageGridModel::ColumnOfField(firstField)),
                               model.index(lastRow - 1, PageGridModel::ColumnOfField(lastField)));
    document->Grid().selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
  }
  // The first row of the page on screen whose fields are all blank; 0 when none.
  int FirstEmptyRow() {
    // Rows 1 to kRowsPerPage are checked in order, and a row counts as empty only when every field
    // from 1 to kRowFieldCount has empty text.
    for (int row = 1; row <= kRowsPerPage; ++row) {
      bool empty = true;
      for (int field = 1; field <= kRowFieldCount; ++field)
        if (!RowFieldText(Page().Row(row), field).empty()) empty = false;
      if (empty) return row;
    }
    return 0;
  }

  // The page list names the document's pages in its order, the page on screen current.
  void ExpectPageListFollowsTheDocument() {
    // FortNoList gives the page numbers in document order, which is the order the list is expected
    // to show.
    std::vector<std::string> numbers;
    document->Pages().FortNoList(numbers);
    QListWidget& list = document->PageList();
    std::vector<std::string> listed;
    for (int row = 0; row < list.count(); ++row)
      listed.push_back(list.item(row)->text().toStdString());
    EXPECT_EQ(listed, numbers);
    // CurrentIndex counts pages from 1 while currentRow counts list rows from 0, so page 1 must be
    // list row 0.
    EXPECT_EQ(list.currentRow(), document->Pages().CurrentIndex() - 1);
    ASSERT_NE(list.currentItem(), nullptr);
    EXPECT_EQ(list.currentItem()->text().toStdString(), Page().FortNo.str());
  }

  // QTemporaryDir removes the folder and the copied demo when the fixture is destroyed.
  QTemporaryDir folder;
  QString demo;
  ScriptedMessages messages;
  std::unique_ptr<MainWindow> form;
  DocumentWindow* document = nullptr;
  // As the tests use it, Seen collects the titles of the modal dialogs that open, and Answer, when
  // set, acts on each dialog while it is shown.
  test::ModalWatcher watcher;
};

// Cutting empties the cell, marks the document modified and enables paste, which starts disabled.
// The paste is then given with the Type column active, yet the mark lands in Litt: a cut block
// goes back into the column it came from, on the active row.
TEST_F(DocumentCommandsTest, CutCellPastesIntoTheSameColumnOfTheActiveRow) {
  const QString mark = Cell(1, kFieldLitt);
  ASSERT_FALSE(mark.isEmpty());
  const int target = FirstEmptyRow();
  ASSERT_GT(target, 1);
  EXPECT_FALSE(form->ActionEditPaste1->isEnabled());

  Select(1, kFieldLitt);
  form->ActionEditCut1->trigger();
  EXPECT_TRUE(Cell(1, kFieldLitt).isEmpty());
  EXPECT_TRUE(document->Modified());
  EXPECT_TRUE(form->ActionEditPaste1->isEnabled());

  Select(target, kFieldType);
  form->ActionEditPaste1->trigger();
  EXPECT_EQ(Cell(target, kFieldLitt), mark);
  EXPECT_TRUE(Cell(target, kFieldType).isEmpty());
}

// Rows 1 to 3 are copied across Type to Revision, and the clipboard page keeps them at the same
// row numbers. Pasted from row 19, row 1 lands on 19, row 2 on 20, and the third copied row would
// fall past the end of the page and is dropped.
TEST_F(DocumentCommandsTest, CopiedRowsPastedNearTheEndDropWhatFallsBelowTheLastRow) {
  SelectBlock(1, 3, kFieldType, kFieldRevision);
  const std::string third(RowFieldText(Page().Row(3), kFieldLitt));
  const std::string second(RowFieldText(Page().Row(2), kFieldLitt));
  form->ActionEditCopy1->trigger();
  EXPECT_EQ(RowFieldText(form->ClipPage().Row(3), kFieldLitt), third);

  Select(19, kFieldType);
  form->ActionEditPaste1->trigger();
  EXPECT_EQ(RowFieldText(Page().Row(19), kFieldLitt), RowFieldText(Page().Row(1), kFieldLitt));
  EXPECT_EQ(RowFieldText(Page().Row(20), kFieldLitt), second);
  // Pasting never asks about the minimum dimensions.
  EXPECT_TRUE(watcher.Seen.isEmpty()) << watcher.Seen.join(", ").toStdString();
}

// The system clipboard is used here, not the clipboard page: tabs separate cells and the newline
// ends the row, so the three values fill Type, Litt and StlSort from the active cell onward.
TEST_F(DocumentCommandsTest, TextOfAnotherProgramIsLaidInFromTheActiveCell) {
  const int row = FirstEmptyRow();
  ASSERT_GT(row, 0);
  Select(row, kFieldType);
  QGuiApplication::clipboard()->setText(QStringLiteral("A\t91\tK500C-T\n"));
  form->ActionEditPasteCB->trigger();
  EXPECT_EQ(Cell(row, kFieldType), QStringLiteral("A"));
  EXPECT_EQ(Cell(row, kFieldLitt), QStringLiteral("91"));
  EXPECT_EQ(Cell(row, kFieldStlSort), QStringLiteral("K500C-T"));
}

TEST_F(DocumentCommandsTest, NewPageNeedsAFreshNumberAndDeletingTheOnlyPageEmptiesIt) {
  const int pages = document->Pages().PageCount();
  // The number of the page on screen is refused as a new page number, and the user is told so.
  EXPECT_FALSE(document->NewPage(QString::fromStdString(std::string(Page().FortNo.view()))));
  EXPECT_TRUE(messages.Said("Ny sida måste ha unikt förteckningsnr!!"));
  // Blanks and letter case make no other page of the document.
  messages.texts.clear();
  // The same number in lower case with a trailing blank is refused too, so the comparison ignores
  // letter case and blanks.
  const QString sameNumber =
      QString::fromStdString(std::string(Page().FortNo.view())).toLower() + QStringLiteral(" ");
  EXPECT_FALSE(document->NewPage(sameNumber));
  EXPECT_TRUE(messages.Said("Ny sida måste ha unikt förteckningsnr!!"));
  EXPECT_EQ(document->Pages().PageCount(), pages);

  // A change on the page shown stays with that page when a new one is made.
  const std::string shown(Page().FortNo.view());
  // Setting Modified by hand marks the remark as a pending edit; NewPage has to store it into its
  // own page before it switches to the new one.
  Page().Row(1).Remarks = "KVAR";
  document->Editor().Modified = true;
  ASSERT_TRUE(document->NewPage(QStringLiteral("K 9")));
  SchedulePage before;
  ASSERT_TRUE(document->Pages().FindPageByFortNo(shown, before));
  EXPECT_EQ(before.Row(1).Remarks.view(), "KVAR");
  EXPECT_EQ(document->Pages().PageCount(), pages + 1);
  // "K 9" is stored as "K9", without the blank.
  EXPECT_EQ(Page().FortNo.view(), "K9");
  EXPECT_EQ(FirstEmptyRow(), 1);

  // "No" keeps the page; "Yes" removes it and shows a neighbour.
  messages.Reply = Answer::No;
  form->ActionBrowseDelete->trigger();
  EXPECT_EQ(document->Pages().PageCount(), pages + 1);
  messages.Reply = Answer::Yes;
  form->ActionBrowseDelete->trigger();
  EXPECT_TRUE(messages.Said("Är du säker på att du vill radera denna sida?"));
  EXPECT_EQ(document->Pages().PageCount(), pages);
  EXPECT_NE(Page().FortNo.view(), "K9");

  // A document of one page keeps it, emptied, under its number.
  DocumentWindow* single = form->NewDocument();
  ASSERT_NE(single, nullptr);
  SchedulePage& page = single->Editor().Page;
  page.Row(1).Litt = "5";
  single->DeleteCurrentPage();
  EXPECT_EQ(single->Pages().PageCount(), 1);
  EXPECT_EQ(page.FortNo.view(), "A-01");
  EXPECT_TRUE(RowFieldText(page.Row(1), kFieldLitt).empty());
}

TEST_F(DocumentCommandsTest, FreeTextIsAskedForAndMakesAFreeTextRow) {
  const int row = FirstEmptyRow();
  ASSERT_GT(row, 0);
  Select(row, kFieldType);
  // The dialog is identified by type; its text is filled in and it is accepted, as a user would do
  // it.
  watcher.Answer = [](QDialog& dialog) {
    if (auto* input = qobject_cast<FreeTextDialog*>(&dialog)) {
      input->Edit()->setText(QStringLiteral("Skarvas enligt ritning"));
      input->accept();
    }
  };
  form->ActionToolsFreeText->trigger();
  // Exactly one dialog opened, the free-text one, and the row it wrote became a free-text row.
  EXPECT_EQ(watcher.Seen, QStringList{QStringLiteral("Fritext")});
  EXPECT_EQ(Page().Row(row).RowKind, kKindFreeText);
  EXPECT_EQ(RowCommands::FreeTextOf(Page().Row(row)), "Skarvas enligt ritning");
  EXPECT_TRUE(document->Modified());
}

TEST_F(DocumentCommandsTest, BendRadiusNeedsGradeAndDiameterAndWritesTheRadius) {
  const int row = FirstEmptyRow();
  ASSERT_GT(row, 0);
  Select(row, kFieldType);
  // On an empty row the radius cannot be computed: a message explains why and no dialog opens.
  form->ActionEditCalcRadius->trigger();
  EXPECT_TRUE(messages.Said("Åtminstone stålsort och dimension måste vara angiven på raden!"));
  EXPECT_TRUE(watcher.Seen.isEmpty());

  // Grade and dimension are set directly on the row, bypassing the grid; accepting the dialog then
  // writes R and records "Skriven" as the radius control.
  Page().Row(row).StlSort = "K500C-T";
  Page().Row(row).Dim = "12";
  watcher.Answer = [](QDialog& dialog) { dialog.accept(); };
  form->ActionEditCalcRadius->trigger();
  ASSERT_EQ(watcher.Seen.size(), 1);
  EXPECT_FALSE(Cell(row, kFieldR).isEmpty());
  EXPECT_EQ(Page().Row(row).RadiusControl, "Skriven");
}

TEST_F(DocumentCommandsTest, PagesOfAnotherFileAreInsertedAndComputed) {
  const QString other = folder.filePath(QStringLiteral("Other.XML"));
  // The source document holds its first page plus Z1, so inserting it is expected to add two
  // pages.
  DocumentWindow* source = form->NewDocument();
  ASSERT_NE(source, nullptr);
  ASSERT_TRUE(source->NewPage(QStringLiteral("Z1")));
  ASSERT_TRUE(form->SaveActiveAs(other, true));
  // Closing the source's subwindow leaves the demo as the only document open.
  source->parentWidget()->close();

  // NewDocument made the source active, so the demo is brought back to the front; InsertFromFile
  // works on the active document.
  form->Area().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(document->parentWidget()));
  const int pages = document->Pages().PageCount();
  // The user goes on through the steps; the numbers do not collide.
  watcher.Answer = [](QDialog& dialog) {
    // One lambda handles both steps, clicking Next in step 1 and OK in step 3. Seen records
    // exactly two titles, so no other dialog opened.
    if (auto* step1 = qobject_cast<InsertStep1Form*>(&dialog)) step1->NextButton()->click();
    if (auto* step3 = qobject_cast<InsertStep3Form*>(&dialog)) step3->OkButton()->click();
  };
  ASSERT_TRUE(form->InsertFromFile(other));
  EXPECT_EQ(watcher.Seen, (QStringList{QStringLiteral("Infoga sidor, steg 1"),
                                       QStringLiteral("Infoga nya sidor")}));
  EXPECT_EQ(document->Pages().PageCount(), pages + 2);
  EXPECT_TRUE(document->Modified());
  // The page list has to grow along with the document, not only the page handler.
  EXPECT_EQ(document->PageList().count(), pages + 2);
  // The option of the run comes back as it was.
  EXPECT_TRUE(document->Pages().MinimumLengthCheck);
}

TEST_F(DocumentCommandsTest, SaveQuestionOnClosingCancelsNoOrSaves) {
  Page().Row(1).Remarks = "NY";
  document->Editor().Modified = true;
  auto* sub = qobject_cast<QMdiSubWindow*>(document->parentWidget());

  messages.Reply = Answer::Cancel;
  // Cancel on the save question refuses the close. The question names the document's file path in
  // brackets.
  EXPECT_FALSE(sub->close());
  EXPECT_TRUE(messages.Said("Spara dokumentet [" + demo.toStdString() + "] först?"));

  messages.Reply = Answer::Yes;
  // Yes saves the document and clears Modified.
  EXPECT_TRUE(document->SaveQuery());
  EXPECT_FALSE(document->Modified());

  // A new document asks for its name; leaving the save dialog keeps it open.
  DocumentWindow* fresh = form->NewDocument();
  ASSERT_NE(fresh, nullptr);
  fresh->Editor().Modified = true;
  // A never-saved document needs a file name. With the save dialog left without one, SaveQuery
  // returns false, and only that one dialog is seen.
  EXPECT_FALSE(fresh->SaveQuery());
  EXPECT_EQ(watcher.Seen.size(), 1);

  messages.Reply = Answer::No;
  // No closes the window without saving.
  EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(fresh->parentWidget())->close());
}

TEST_F(DocumentCommandsTest, TypedMarkOffersTheRowOfThatMarkInTheStrip) {
  ColumnDefaults& defaults = form->Defaults();
  CopyOptions flags = defaults.CopyFlags();
  // The copy flags are stored from index 0 while the flag constant counts from 1, hence the -1.
  // Turning this flag on makes typing an existing mark offer that mark's row.
  flags[kCopyFlagMarkPickUp - 1] = true;
  defaults.SetCopyFlags(flags);
  const int source = 1;
  const QString mark = Cell(source, kFieldLitt);
  const int row = FirstEmptyRow();
  ASSERT_GT(row, source);
  Select(row, kFieldLitt);
  watcher.Answer = [](QDialog& dialog) {
    if (qobject_cast<PickUpStrip*>(&dialog)) dialog.accept();
  };
  PageGridModel& model = document->GridModel();
  // The mark is written through the model, as grid typing would be. The strip opens once, and
  // accepting it copies grade, dimension and length from row 1.
  ASSERT_TRUE(model.setData(model.index(row - 1, PageGridModel::ColumnOfField(kFieldLitt)), mark));
  ASSERT_EQ(watcher.Seen.size(), 1);
  EXPECT_EQ(Cell(row, kFieldStlSort), Cell(source, kFieldStlSort));
  EXPECT_EQ(Cell(row, kFieldDim), Cell(source, kFieldDim));
  EXPECT_EQ(Cell(row, kFieldLength), Cell(source, kFieldLength));
}

TEST_F(DocumentCommandsTest, PageSumWindowFollowsTheDocumentInFront) {
  // Settings() is shared by every test, so the setting is remembered here and restored at the end.
  const bool shown = Settings().ShowPageSum;
  Settings().ShowPageSum = true;
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  document->RefreshPageSum();
  PageSumWindow* window = form->SumWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  // A PageSumView built separately in Frame display, from the same page, gives the expected total
  // weight text. Both sides are trimmed, so padding does not count.
  PageSumView frame(PageSumView::Display::Frame);
  frame.ShowPage(Page());
  EXPECT_EQ(window->TotalValue()->text().trimmed().toStdString(),
            QString::fromStdString(frame.TotalWeightText).trimmed().toStdString());
  // Closing the last document hides the window without turning the setting off.
  form->Area().closeAllSubWindows();
  // Pending events are processed before the check, because the window is expected to be hidden
  // only once the closes have gone through.
  QApplication::processEvents();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(Settings().ShowPageSum);
  // Closing the window itself turns it off.
  window->show();
  window->close();
  EXPECT_FALSE(Settings().ShowPageSum);
  Settings().ShowPageSum = shown;
}

TEST_F(DocumentCommandsTest, RowToolsRefuseAPageThatIsNotFreeForThem) {
  // The demo's first page has bars in row 1.
  form->ActionElement->trigger();
  EXPECT_TRUE(messages.Said("Kan inte infoga elementinfo på denna sida!"));
  form->ActionSparStod->trigger();
  EXPECT_TRUE(messages.Said("Kan inte infoga sparstödsinfo på denna sida!"));
  EXPECT_TRUE(watcher.Seen.isEmpty());
}

TEST_F(DocumentCommandsTest, StandardProductIsPickedIntoTheEmptyActiveRow) {
  const int row = FirstEmptyRow();
  ASSERT_GT(row, 0);
  Select(row, kFieldType);
  watcher.Answer = [](QDialog& dialog) {
    if (auto* picker = qobject_cast<StdProductDialog*>(&dialog)) {
      // The Nr1 field is filled only when the dialog has one; OK then writes the picked product. A
      // positive weight shows the row was computed.
      if (picker->Nr1Edit()) picker->Nr1Edit()->setText(QStringLiteral("1"));
      picker->OkButton()->click();
    }
  };
  form->ActionToolsInsertStdProd->trigger();
  EXPECT_EQ(watcher.Seen, QStringList{QStringLiteral("Standardprodukter")});
  EXPECT_EQ(Page().Row(row).RowKind, 4000000);
  EXPECT_GT(Page().Row(row).Weight, 0.0);
  EXPECT_TRUE(document->Modified());
}

TEST_F(DocumentCommandsTest, BarChosenInTheBendListGoesIntoAnEmptyRowOnly) {
  form->ActionToolsBendList->trigger();
  BendListWindow* list = form->BendWindow();
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->List()->rowCount(), 0);

  Select(1, kFieldType);  // a filled row
  list->ChooseLine(1);
  EXPECT_TRUE(messages.Said("Måste vara tom rad för infogning!"));

  const int row = FirstEmptyRow();
  ASSERT_GT(row, 0);
  Select(row, kFieldType);
  // On an empty row the chosen bar fills Type but leaves Total blank.
  list->ChooseLine(1);
  EXPECT_FALSE(Cell(row, kFieldType).isEmpty());
  EXPECT_TRUE(Cell(row, kFieldTotal).isEmpty());
  list->close();
}

TEST_F(DocumentCommandsTest, SelectionIsSavedUnderAnotherNameAndTheDocumentStaysAsItWas) {
  // The remark set below must not reach the saved selection or be lost from the document, which
  // stays modified under its old caption.
  const QString target = folder.filePath(QStringLiteral("Urval.XML"));
  Page().Row(1).Remarks = "ANDRAD";
  document->Editor().Modified = true;
  const std::string second(document->Pages().PageAt(2).FortNo.view());
  watcher.Answer = [&](QDialog& dialog) {
    if (auto* choice = qobject_cast<PrintChoiceDialog*>(&dialog)) {
      // Top-level item 1 is the second entry in the choice list, matching page 2, whose number the
      // saved file is expected to hold.
      choice->List()->topLevelItem(1)->setSelected(true);
      choice->PrintButton()->click();
    } else if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
      // The name typed into the dialog's name field, then its OK.
      if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(target);
      static_cast<QDialog*>(files)->accept();
    }
  };
  ASSERT_TRUE(form->ActionSavePartOfFort->isEnabled());
  form->ActionSavePartOfFort->trigger();
  // Two dialogs are expected, the choice and the file dialog; the titles are joined into the
  // failure message to help when the count differs.
  ASSERT_EQ(watcher.Seen.size(), 2) << watcher.Seen.join(", ").toStdString();
  EXPECT_TRUE(document->Modified());
  EXPECT_EQ(document->Caption(), demo);
  // Once the selection is saved, SaveSelection is empty again, so later whole-document commands do
  // not inherit it.
  EXPECT_TRUE(document->Pages().SaveSelection.empty());

  PageHandler saved;
  // The file is read back into a separate PageHandler, so the check covers what reached disk.
  ASSERT_TRUE(saved.LoadFromFile(target.toStdString()));
  ASSERT_EQ(saved.PageCount(), 1);
  EXPECT_EQ(saved.PageAt(1).FortNo.view(), second);
}

TEST_F(DocumentCommandsTest, RenumberedPageIsBrowsedAndDeletedAsTheDocumentHoldsIt) {
  // The demo holds K1, K2, K3; K1 becomes K2X, between K2 and K3.
  document->GotoPage(1);
  ASSERT_EQ(Page().FortNo.view(), "K1");
  ExpectPageListFollowsTheDocument();
  ASSERT_TRUE(document->ChangeFortNo(QStringLiteral("K2X")));
  // The pages stay ordered by number: K2X goes between K2 and K3, at list row 1.
  EXPECT_EQ(document->PageList().item(1)->text(), QStringLiteral("K2X"));
  ExpectPageListFollowsTheDocument();
  document->BrowseNext();
  EXPECT_EQ(Page().FortNo.view(), "K3");
  ExpectPageListFollowsTheDocument();
  document->BrowsePrior();
  EXPECT_EQ(Page().FortNo.view(), "K2X");
  ExpectPageListFollowsTheDocument();

  messages.Reply = Answer::Yes;
  // Deleting K2X shows K2, the page before it, and the list still matches.
  document->DeleteCurrentPage();
  std::vector<std::string> left;
  document->Pages().FortNoList(left);
  EXPECT_EQ(left, (std::vector<std::string>{"K2", "K3"}));
  EXPECT_EQ(Page().FortNo.view(), "K2");
  ExpectPageListFollowsTheDocument();
  // Before the first page nothing happens; no chooser opens.
  document->BrowsePrior();
  EXPECT_EQ(Page().FortNo.view(), "K2");
  EXPECT_TRUE(watcher.Seen.isEmpty() || !watcher.Seen.contains(QStringLiteral("Gå till sida")));
  // A rename leaves the number of pages as it was: the list follows the name all the same.
  ASSERT_TRUE(document->ChangeFortNo(QStringLiteral("K2X")));
  ExpectPageListFollowsTheDocument();
  ASSERT_TRUE(document->ChangeFortNo(QStringLiteral("K2")));
  ExpectPageListFollowsTheDocument();
}

TEST_F(DocumentCommandsTest, DateBeingTypedStaysWithItsPageWhenBrowsing) {
  document->GotoPage(1);
  QLineEdit& date = document->HeadEdit(kHeadDate);
  date.setFocus();
  date.clear();
  // The date is typed key by key while the field has focus, so it is still only in the editor when
  // the page is left; browsing has to commit it to the page it belongs to.
  QTest::keyClicks(&date, QStringLiteral("061231"));
  document->BrowseNext();
  document->BrowsePrior();
  EXPECT_EQ(Page().Date.view(), "061231");
  EXPECT_EQ(date.text(), QStringLiteral("061231"));
}

TEST_F(DocumentCommandsTest, SaveTakesTheCellStillBeingEdited) {
  const int row = FirstEmptyRow();
  ASSERT_GT(row, 0);
  Select(row, kFieldRemarks);
  QTableView& grid = document->Grid();
  // A grid editor is opened and given text without being committed; the save itself has to take
  // that text.
  grid.edit(grid.currentIndex());
  auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
  // The editor is looked up as the index widget first, then as any QLineEdit child of the grid.
  if (!editor) editor = grid.findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("OSPARAD"));
  ASSERT_TRUE(form->SaveActive());
  PageHandler saved;
  ASSERT_TRUE(saved.LoadFromFile(demo.toStdString()));
  SchedulePage page;
  // The page is found by its number in the reloaded file, and the remark must be on the same row.
  ASSERT_TRUE(saved.FindPageByFortNo(Page().FortNo.view(), page));
  EXPECT_EQ(page.Row(row).Remarks.view(), "OSPARAD");
  EXPECT_FALSE(document->Modified());
}

TEST_F(DocumentCommandsTest, IntervalIsMadeOnThreeFreeRows) {
  const int row = FirstEmptyRow();
  ASSERT_GT(row, 0);
  // Keeping row at 18 or less leaves the two rows after it on the page; the interval writes "DIFF"
  // in the row after the active one.
  ASSERT_LE(row, 18);
  Select(row, kFieldType);
  watcher.Answer = [](QDialog& dialog) {
    if (auto* interval = qobject_cast<IntervalDialog*>(&dialog)) interval->OkButton()->click();
  };
  form->ActionIntervalBar->trigger();
  EXPECT_EQ(watcher.Seen, QStringList{QStringLiteral("Intervallklippning")});
  EXPECT_EQ(Cell(row + 1, kFieldNoStpGrp), QStringLiteral("DIFF"));
  EXPECT_TRUE(document->Modified());
}

TEST_F(DocumentCommandsTest, MeshEditorChangesTheDocumentOnlyOnOk) {
  const int meshPages = document->MeshPages().Count;
  ASSERT_GT(meshPages, 0);
  watcher.Answer = [](QDialog& dialog) {
    // Rejecting the mesh editor leaves the document unmodified. OK marks it modified, while the
    // mesh page count and its list stay equal.
    if (auto* editor = qobject_cast<MeshEditor*>(&dialog)) editor->reject();
  };
  form->ActionMeshEdit->trigger();
  EXPECT_EQ(watcher.Seen, QStringList{QStringLiteral("Armeringsnät")});
  EXPECT_FALSE(document->Modified());

  watcher.Answer = [](QDialog& dialog) {
    if (auto* editor = qobject_cast<MeshEditor*>(&dialog)) editor->OkButton()->click();
  };
  form->ActionMeshEdit->trigger();
  EXPECT_TRUE(document->Modified());
  EXPECT_EQ(document->MeshPages().Count, meshPages);
  EXPECT_EQ(document->MeshList().count(), meshPages);
}

TEST_F(DocumentCommandsTest, OwnShapeEditorOpensOnTheDocumentsShapes) {
  int listed = -1;
  watcher.Answer = [&listed](QDialog& dialog) {
    if (auto* editor = qobject_cast<OwnTypeEditor*>(&dialog)) {
      // The number of shapes the editor lists is taken while it is open, then Cancel closes it.
      listed = editor->ShapeList()->count();
      editor->CancelButton()->click();
    }
  };
  form->ActionOwnType->trigger();
  EXPECT_EQ(watcher.Seen, QStringList{QStringLiteral("Egendefinierad typ")});
  EXPECT_EQ(listed, document->OwnTypes().Count());
  EXPECT_EQ(document->OwnTypeListBox().count(), document->OwnTypes().Count());
  // Nothing was changed, so there is nothing to save.
  EXPECT_FALSE(document->Modified());
}

TEST_F(DocumentCommandsTest, StandardBeamPageJoinsTheDocumentComputed) {
  const std::string remembered = Settings().TemplateAutoFileName;
  // The template path is replaced for this test and restored at the end, since Settings() outlives
  // the test.
  Settings().TemplateAutoFileName = KOLTRA_SOURCE_DIR "/resources/demo/AutoMall.XML";
  // A change of the page on screen is kept when the new page comes.
  ASSERT_TRUE(document->Editor().TypeCell(1, kFieldRemarks, "NY TEXT"));
  const std::string shownBefore(Page().FortNo.view());
  const int pages = document->Pages().PageCount();
  watcher.Answer = [](QDialog& dialog) {
    if (auto* window = qobject_cast<BeamPageDialog*>(&dialog)) window->OkButton()->click();
  };
  ASSERT_TRUE(form->ActionAutoSpec->isVisible());
  ASSERT_TRUE(form->ActionAutoSpec->isEnabled());
  form->ActionAutoSpec->trigger();
  EXPECT_EQ(watcher.Seen, QStringList{QStringLiteral("Automat-specning")});

  EXPECT_EQ(document->Pages().PageCount(), pages + 1);
  EXPECT_EQ(document->PageList().count(), pages + 1);
  EXPECT_TRUE(document->Modified());
  // The new page is on screen with its rows computed: the cut length follows part a.
  EXPECT_EQ(Page().FortNo, "000-001-020");
  EXPECT_EQ(Page().Row(2).Litt, "12-5870");
  EXPECT_EQ(Page().Row(2).Length, "6060");
  EXPECT_EQ(Page().Row(4).Total, "276");
  // After the beam page joins, the document's own types include "AB".
  EXPECT_NE(document->OwnTypes().FindType("AB"), nullptr);
  SchedulePage before;
  ASSERT_TRUE(document->Pages().FindPageByFortNo(shownBefore, before));
  EXPECT_EQ(before.Row(1).Remarks, "NY TEXT");
  Settings().TemplateAutoFileName = remembered;
}

TEST_F(DocumentCommandsTest, CarpetsOfTheFirstDeliveryJoinTheDocumentAsPages) {
  const QString carpetFile = QStringLiteral(KOLTRA_SOURCE_DIR "/resources/demo/Mattor.cdf");
  const int pages = document->Pages().PageCount();
  ASSERT_TRUE(form->ActionCarpets->isVisible());
  ASSERT_TRUE(form->ActionCarpets->isEnabled());

  // No file chosen: nothing changes.
  form->ActionCarpets->trigger();
  EXPECT_TRUE(messages.Said("This function shall not be used in Koltra, only in Vemta!"));
  EXPECT_EQ(watcher.Seen.size(), 1);
  EXPECT_EQ(document->Pages().PageCount(), pages);
  EXPECT_FALSE(document->Modified());

  // A change of the page on screen is kept when the carpets' pages come.
  ASSERT_TRUE(document->Editor().TypeCell(1, kFieldRemarks, "NY TEXT"));
  const std::string shownBefore(Page().FortNo.view());
  // Seen is cleared so that the second run is counted on its own.
  watcher.Seen.clear();
  watcher.Answer = [&](QDialog& dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
      if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(carpetFile);
      static_cast<QDialog*>(files)->accept();
    } else if (auto* carpets = qobject_cast<CarpetImportDialog*>(&dialog)) {
      carpets->OkButton()->click();
    }
  };
  form->ActionCarpets->trigger();
  // Two dialogs: the file dialog, then the carpet import dialog, whose title is checked last.
  ASSERT_EQ(watcher.Seen.size(), 2);
  EXPECT_EQ(watcher.Seen.last(), QStringLiteral("Armeringsmattor"));

  // M01 (with its copy M02) and M03 of delivery 1; the last page of the document is shown.
  EXPECT_EQ(document->Pages().PageCount(), pages + 2);
  EXPECT_EQ(document->PageList().count(), pages + 2);
  EXPECT_TRUE(document->Modified());
  EXPECT_EQ(Page().FortNo, "Matta_M03");
  // CurrentIndex equals PageCount, so the last page is the one on screen.
  EXPECT_EQ(document->Pages().CurrentIndex(), document->Pages().PageCount());
  EXPECT_EQ(Page().Row(4).StlSort, "Ks600ST");
  EXPECT_TRUE(Page().Row(4).Calculated);
  SchedulePage m01;
  ASSERT_TRUE(document->Pages().FindPageByFortNo("Matta_M01", m01));
  EXPECT_EQ(m01.Row(2).Total, "10");
  SchedulePage before;
  ASSERT_TRUE(document->Pages().FindPageByFortNo(shownBefore, before));
  EXPECT_EQ(before.Row(1).Remarks, "NY TEXT");
}

TEST_F(DocumentCommandsTest, LatticeGirderWindowWritesTheActiveRow) {
  ASSERT_TRUE(form->ActionLatticeGirder->isVisible());
  ASSERT_TRUE(form->ActionLatticeGirder->isEnabled());
  const int target = FirstEmptyRow();
  ASSERT_GT(target, 1);

  // A bar row is no place for a girder: the window does not open.
  ASSERT_FALSE(IsEmptyRow(Page().Row(1).RowKind) || IsLatticeGirder(Page().Row(1).RowKind));
  Select(1, kFieldType);
  form->ActionLatticeGirder->trigger();
  EXPECT_TRUE(watcher.Seen.isEmpty());
  EXPECT_FALSE(document->Modified());

  // On an empty row it opens with the default girder; with grades picked OK writes it.
  Select(target, kFieldLitt);
  watcher.Answer = [](QDialog& dialog) {
    auto* window = qobject_cast<LatticeGirderDialog*>(&dialog);
    if (!window) return;
    for (const char* name : {"TopGrade", "BottomGrade"}) {
      // Both grade boxes are found by object name; if "B500C" were not listed, findText would give
      // -1 and leave the box without a choice.
      auto* grade = window->findChild<QComboBox*>(QString::fromLatin1(name));
      grade->setCurrentIndex(grade->findText(QStringLiteral("B500C")));
    }
    window->findChild<QSpinBox*>(QStringLiteral("NrGirders"))->setValue(4);
    window->OkButton()->click();
  };
  form->ActionLatticeGirder->trigger();
  EXPECT_EQ(watcher.Seen, QStringList{QStringLiteral("Lattice Girder")});
  const ScheduleRow& girder = Page().Row(target);
  // The row holds the girder's type, grade, count and default length, is computed, and is shown in
  // the grid.
  EXPECT_EQ(girder.Type, "SB");
  EXPECT_EQ(girder.StlSort, "B500C");
  EXPECT_EQ(girder.Total, "4");
  EXPECT_EQ(girder.Length, "5000");
  EXPECT_EQ(girder.RowKind, kKindLatticeGirder);
  EXPECT_TRUE(girder.Calculated);
  EXPECT_NEAR(girder.Weight, 10.2096, 1e-4);
  EXPECT_TRUE(document->Modified());
  EXPECT_EQ(Cell(target, kFieldType), "SB");  // the grid shows it

  // Opened again on that row, the window shows its girder; Cancel changes nothing.
  int shownCount = -1;
  // This time the dialog is only read, never confirmed, so the row keeps its count of 4.
  watcher.Answer = [&shownCount](QDialog& dialog) {
    if (auto* window = qobject_cast<LatticeGirderDialog*>(&dialog))
      shownCount = window->findChild<QSpinBox*>(QStringLiteral("NrGirders"))->value();
  };
  form->ActionLatticeGirder->trigger();
  EXPECT_EQ(shownCount, 4);
  EXPECT_EQ(Page().Row(target).Total, "4");

  // The girder was one step: undone, the row is empty again.
  ASSERT_TRUE(form->EditUndo1->isEnabled());
  form->EditUndo1->trigger();
  EXPECT_TRUE(Cell(target, kFieldType).isEmpty());
}

TEST_F(DocumentCommandsTest, GirderCodeTypedInTheGridIsComputedAsAGirder) {
  const int target = FirstEmptyRow();
  ASSERT_GT(target, 0);
  // Typing the code "SBE" into Type alone is enough for the row to be computed as a girder, with
  // length 5000 and a count of 1.
  ASSERT_TRUE(document->Editor().TypeCell(target, kFieldType, "SBE"));
  const ScheduleRow& girder = Page().Row(target);
  EXPECT_EQ(girder.RowKind, kKindLatticeGirder);
  EXPECT_EQ(girder.Length, "5000");
  EXPECT_EQ(girder.Total, "1");
  EXPECT_NEAR(girder.Weight, 6.0923, 1e-4);
  EXPECT_TRUE(girder.Calculated);
}

TEST_F(DocumentCommandsTest, ContentsOverviewCompilesTheChosenPages) {
  int contentsRows = -1;
  watcher.Answer = [&contentsRows](QDialog& dialog) {
    if (auto* choice = qobject_cast<PrintChoiceDialog*>(&dialog)) {
      // Every page is chosen, then the contents overview is read and rejected.
      choice->SelectAll();
      choice->PrintButton()->click();
    } else if (auto* overview = qobject_cast<ContentsOverview*>(&dialog)) {
      contentsRows = overview->ContentsGrid()->rowCount();
      overview->reject();
    }
  };
  form->ActionFileContent->trigger();
  EXPECT_EQ(watcher.Seen, (QStringList{QStringLiteral("Sammanställ sidor..."),
                                       QStringLiteral("Innehåll/Sammandrag")}));
  // One row per schedule and mesh page, under the heading row when the grid shows one.
  EXPECT_GE(contentsRows, document->Pages().PageCount() + document->MeshPages().Count);
  // The chosen pages are not left behind in SaveSelection once the overview closes.
  EXPECT_TRUE(document->Pages().SaveSelection.empty());
}

TEST_F(DocumentCommandsTest, DetailPictureShowsTheBarAndOpensTheDrawingWindow) {
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  auto* tabs = document->findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  // Tab 2 must be shown for the picture to follow the active row.
  tabs->setCurrentIndex(2);  // "Detaljdata"
  // Row 1 of the page shown is a bent bar; an empty row has no picture.
  Select(1, kFieldType);
  // The picture follows the selected row: the bent bar in row 1 has a drawing, and an empty row
  // has none.
  EXPECT_TRUE(document->Picture().HasDrawing());
  Select(FirstEmptyRow(), kFieldType);
  EXPECT_FALSE(document->Picture().HasDrawing());

  Select(1, kFieldType);
  // Clicking the picture with row 1 active opens the drawing window as a child of the main window.
  QTest::mouseClick(&document->Picture(), Qt::LeftButton);
  auto* drawing = form->findChild<DrawingWindow*>();
  ASSERT_NE(drawing, nullptr);
  EXPECT_TRUE(drawing->isVisible());
  drawing->close();
}

TEST_F(DocumentCommandsTest, MinimumLengthOptionReachesEveryDocument) {
  EXPECT_TRUE(document->Pages().MinimumLengthCheck);
  // Unchecking the action turns the check off in the open document, and a document made afterwards
  // starts with it off.
  form->ActionEditMinLength->setChecked(false);
  EXPECT_FALSE(document->Pages().MinimumLengthCheck);
  DocumentWindow* second = form->NewDocument();
  EXPECT_FALSE(second->Pages().MinimumLengthCheck);
  // The browse runs on the new document, which is now active; the test expects both documents to
  // have the check on again afterwards.
  form->ActionBrowseNext->trigger();
  EXPECT_TRUE(second->Pages().MinimumLengthCheck);
  EXPECT_TRUE(document->Pages().MinimumLengthCheck);
}

}  // namespace
}  // namespace koltra
