// The editor windows driven as a user would: opening the demo, typing a row into the
// grid and seeing it computed, undoing it, browsing, and saving under a new name that
// opens again. Messages are collected, never shown in a box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "core/Concat.h"
#include "core/Encoding.h"
#include "core/ScheduleRecords.h"
#include "document/HeadEditing.h"
#include "document/PageHandler.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/documentwindow/PageGridModel.h"
#include "shell/main/MainWindow.h"

namespace koltra {
namespace {

const QString kDemo = QStringLiteral(KOLTRA_SOURCE_DIR "/resources/demo/Demo.XML");

bool RowEmpty(const ScheduleRow& row) {
  for (int field = 1; field <= kRowFieldCount; ++field)
    if (!RowFieldText(row, field).empty()) return false;
  return true;
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    // Each test opens its own copy: an open document locks its file, and tests run
    // side by side.
    ASSERT_TRUE(folder.isValid());
    demo = folder.filePath("Demo.XML");
    ASSERT_TRUE(QFile::copy(kDemo, demo));
    form = std::make_unique<MainWindow>(&messages);
  }
  // Types `text` into the grid cell of row `row` (1..20), field `field`.
  bool Type(DocumentWindow& document, int row, int field, const QString& text) {
    PageGridModel& model = document.GridModel();
    return model.setData(model.index(row - 1, PageGridModel::ColumnOfField(field)), text);
  }
  QString Cell(DocumentWindow& document, int row, int field) {
    PageGridModel& model = document.GridModel();
    return model.data(model.index(row - 1, PageGridModel::ColumnOfField(field))).toString();
  }
  // Opens a 400-page document saved as `file`, its pages in ascending or shuffled order
  // in the file, and checks what the page list shows.
  void PageListShowsTheCurrentPage(const QString& file, bool shuffled) {
    std::string lastRead;
    {
      PageHandler pages;
      SchedulePage page;
      page.Row(1).Remarks = "Rad";
      for (int i = 1; i <= 400; ++i) {
        page.FortNo = Concat({i < 10 ? "P00" : i < 100 ? "P0" : "P", std::to_string(i)});
        ASSERT_TRUE(pages.AddPage(page, false, false));
      }
      if (shuffled) {
        std::mt19937 random(20261214);
        std::shuffle(pages.UnsortedPagesForTests(), pages.UnsortedPagesForTests() + 400, random);
      }
      lastRead = pages.PageAt(400).FortNo.str();
      // The shuffled file must end on a page far from either end of the list.
      if (shuffled) {
        ASSERT_TRUE(lastRead > "P100" && lastRead < "P300") << lastRead;
      }
      ASSERT_TRUE(pages.SaveToFile(file.toStdString()));
    }
    DocumentWindow* document = form->OpenFile(file);
    ASSERT_NE(document, nullptr);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QListWidget& list = document->PageList();
    auto shown = [&list](int row) {
      QApplication::processEvents();
      return list.viewport()->rect().intersects(list.visualItemRect(list.item(row)));
    };
    ASSERT_EQ(list.count(), 400);
    for (int row = 1; row < list.count(); ++row)
      ASSERT_LT(list.item(row - 1)->text(), list.item(row)->text()) << row;
    EXPECT_EQ(list.currentRow(), document->Pages().CurrentIndex() - 1);
    EXPECT_EQ(list.currentItem()->text().toStdString(), lastRead);
    EXPECT_EQ(document->Editor().Page.FortNo.str(), lastRead);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(list.currentRow()); }));
    EXPECT_FALSE(shown(0));
    QTest::keyClick(&document->HeadEdit(kHeadObjectRow1), Qt::Key_F11);
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(document->Editor().Page.FortNo, "P001");
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(0); }));
    form->Area().closeAllSubWindows();
  }
  // The first empty row of the page on screen; 0 when none.
  int FirstEmptyRow(DocumentWindow& document) {
    for (int row = 1; row <= kRowsPerPage; ++row)
      if (RowEmpty(document.Editor().Page.Row(row))) return row;
    return 0;
  }

  QTemporaryDir folder;
  QString demo;
  CollectedMessages messages;
  std::unique_ptr<MainWindow> form;
  test::ModalWatcher watcher;
};

TEST_F(EditorTest, ActionsCarryTheirCaptionsShortcutsAndEnabling) {
  struct Case {
    QAction* action;
    const char* caption;
    QKeySequence shortcut;
  };
  const std::vector<Case> cases = {
      {form->ActionNew, "&Nytt", QKeySequence(Qt::CTRL | Qt::Key_N)},
      {form->ActionOpen, "&Öppna", QKeySequence(Qt::CTRL | Qt::Key_O)},
      {form->ActionSave, "&Spara", QKeySequence(Qt::CTRL | Qt::Key_S)},
      {form->ActionSaveAs, "S&para som...", QKeySequence()},
      {form->ActionClose, "S&täng", QKeySequence()},
      {form->ActionQuit, "&Avsluta", QKeySequence()},
      {form->EditUndo1, "&Ångra", QKeySequence(Qt::CTRL | Qt::Key_Z)},
      {form->ActionBrowsePrior, "Före&gående sida", QKeySequence(Qt::Key_PageUp)},
      {form->ActionBrowseNext, "&Nästa sida", QKeySequence(Qt::Key_PageDown)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.action->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(c.action->shortcut(), c.shortcut) << c.caption;
  }
  // Without a document the document commands are off.
  EXPECT_FALSE(form->ActionSave->isEnabled());
  EXPECT_FALSE(form->ActionBrowseNext->isEnabled());
  ASSERT_NE(form->OpenFile(demo), nullptr);
  EXPECT_TRUE(form->ActionSave->isEnabled());
  EXPECT_TRUE(form->ActionBrowseNext->isEnabled());
}

TEST_F(EditorTest, GridShowsTheHeadingsAndClosesUnusedCells) {
  DocumentWindow* document = form->OpenFile(demo);
  ASSERT_NE(document, nullptr);
  // The lists tab names the demo's pages, its own shapes and its mesh pages.
  EXPECT_EQ(document->PageList().count(), document->Pages().PageCount());
  EXPECT_EQ(document->OwnTypeListBox().count(), document->OwnTypes().Count());
  EXPECT_GT(document->OwnTypeListBox().count(), 0);
  EXPECT_GT(document->MeshList().count(), 0);
  PageGridModel& model = document->GridModel();
  EXPECT_EQ(model.rowCount(), 20);
  EXPECT_EQ(model.columnCount(), 26);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Typ"));
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Littera"));
  EXPECT_EQ(model.headerData(6, Qt::Horizontal).toString(), QStringLiteral("Ø"));
  EXPECT_EQ(model.headerData(24, Qt::Horizontal).toString(), QStringLiteral("Konstr del"));
  const int row = FirstEmptyRow(*document);
  ASSERT_GT(row, 0);
  // An empty row has no measures; its type can be typed.
  const QModelIndex measureA = model.index(row - 1, PageGridModel::ColumnOfField(kFieldA));
  EXPECT_FALSE(model.flags(measureA) & Qt::ItemIsEditable);
  EXPECT_FALSE(model.setData(measureA, QStringLiteral("1000")));
  EXPECT_TRUE(model.flags(model.index(row - 1, 0)) & Qt::ItemIsEditable);
}

TEST_F(EditorTest, TypedRowIsComputedAndUndone) {
  DocumentWindow* document = form->OpenFile(demo);
  ASSERT_NE(document, nullptr);
  EXPECT_FALSE(document->Modified());
  const int row = FirstEmptyRow(*document);
  ASSERT_GT(row, 0);
  const SchedulePage before = document->Editor().Page;

  struct Typed {
    int field;
    const char* text;
  };
  const std::vector<Typed> typed = {
      {kFieldType, "b"},     {kFieldLitt, "77"}, {kFieldStlSort, "K500C-T"}, {kFieldNoGrps, "2"},
      {kFieldNoStpGrp, "3"}, {kFieldDim, "12"},  {kFieldA, "1000"},          {kFieldB, "500"}};
  for (const Typed& t : typed)
    ASSERT_TRUE(Type(*document, row, t.field, QString::fromUtf8(t.text))) << t.text;

  const ScheduleRow& computed = document->Editor().Page.Row(row);
  EXPECT_EQ(Cell(*document, row, kFieldType), QStringLiteral("B"));
  EXPECT_EQ(Cell(*document, row, kFieldTotal), QStringLiteral("6"));
  EXPECT_TRUE(computed.Calculated) << computed.RowNote;
  EXPECT_FALSE(Cell(*document, row, kFieldLength).isEmpty());
  EXPECT_GT(computed.Weight, 0.0);
  EXPECT_TRUE(document->Modified());
  EXPECT_TRUE(form->EditUndo1->isEnabled());

  // Undoing every step gives back the empty row.
  for (std::size_t i = 0; i < typed.size() && form->EditUndo1->isEnabled(); ++i)
    form->EditUndo1->trigger();
  EXPECT_TRUE(RowEmpty(document->Editor().Page.Row(row)));
  EXPECT_TRUE(Cell(*document, row, kFieldLength).isEmpty());
  EXPECT_EQ(document->Editor().Page.FortNo, before.FortNo);
}

TEST_F(EditorTest, IncompleteRowIsShownInRed) {
  DocumentWindow* document = form->OpenFile(demo);
  ASSERT_NE(document, nullptr);
  const int row = FirstEmptyRow(*document);
  ASSERT_GT(row, 0);
  ASSERT_TRUE(Type(*document, row, kFieldType, QStringLiteral("B")));
  ASSERT_TRUE(Type(*document, row, kFieldDim, QStringLiteral("12")));
  ASSERT_FALSE(document->Editor().Page.Row(row).Calculated);
  PageGridModel& model = document->GridModel();
  const QVariant colour = model.data(model.index(row - 1, 0), Qt::ForegroundRole);
  ASSERT_TRUE(colour.canConvert<QBrush>());
  EXPECT_EQ(colour.value<QBrush>().color(), QColor(Qt::red));
}

TEST_F(EditorTest, PageKeysBrowseThePages) {
  DocumentWindow* document = form->OpenFile(demo);
  ASSERT_NE(document, nullptr);
  ASSERT_GE(document->Pages().PageCount(), 2);
  form->ActionBrowseFirst->trigger();
  const int first = document->Pages().CurrentIndex();
  ASSERT_EQ(first, 1);
  const std::string firstNo = document->Editor().Page.FortNo.str();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QTest::keyClick(form.get(), Qt::Key_PageDown);
  EXPECT_EQ(document->Pages().CurrentIndex(), first + 1);
  EXPECT_NE(document->Editor().Page.FortNo.str(), firstNo);
  // Browsing shows the rows as they are: the demo's rows with short parts ask nothing.
  EXPECT_FALSE(watcher.Seen.contains(QStringLiteral("Bekräfta")));
  // The main window has the activation, as when the user clicks it, so its shortcuts work.
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
  QApplication::setActiveWindow(form.get());
#else
  form->activateWindow();
#endif
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form.get(), Qt::Key_PageUp);
  EXPECT_EQ(document->Pages().CurrentIndex(), first);
  // Before the first page nothing happens.
  QTest::keyClick(form.get(), Qt::Key_PageUp);
  EXPECT_EQ(document->Pages().CurrentIndex(), first);
  // F12 shows the last page and F11 the first, from wherever the focus is in the window.
  QTest::keyClick(&document->HeadEdit(kHeadObjectRow1), Qt::Key_F12);
  EXPECT_EQ(document->Pages().CurrentIndex(), document->Pages().PageCount());
  QTest::keyClick(&document->HeadEdit(kHeadObjectRow1), Qt::Key_F11);
  EXPECT_EQ(document->Pages().CurrentIndex(), first);
}

TEST_F(EditorTest, SavedUnderANewNameOpensAgainWithTheEdit) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  DocumentWindow* document = form->OpenFile(demo);
  ASSERT_NE(document, nullptr);
  form->ActionBrowseFirst->trigger();
  const int row = FirstEmptyRow(*document);
  ASSERT_GT(row, 0);
  ASSERT_TRUE(Type(*document, row, kFieldRemarks, QStringLiteral("Vägg öst")));
  // The edited page is stored when another page is shown.
  form->ActionBrowseNext->trigger();
  ASSERT_EQ(document->Pages().CurrentIndex(), 2);
  const int pages = document->Pages().PageCount();

  // Extensions other than XML and KTX are refused; a new document takes XML only.
  EXPECT_FALSE(form->SaveActiveAs(folder.filePath("Kopia.TXT"), false));
  EXPECT_FALSE(form->SaveActiveAs(folder.filePath("Kopia.KTX"), true));
  const QString target = folder.filePath("Kopia.XML");
  ASSERT_TRUE(form->SaveActiveAs(target, false));
  EXPECT_EQ(document->Caption(), target);
  EXPECT_FALSE(document->Modified());
  // Writing over an existing file needs a yes; the collected answer is no.
  messages.texts.clear();
  EXPECT_FALSE(form->SaveActiveAs(target, false));
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts[0], "Dokumentet existerar redan, skriv över?");

  // The first window holds the lock on the file until it closes.
  document->parentWidget()->close();
  DocumentWindow* reopened = form->OpenFile(target);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->Pages().PageCount(), pages);
  reopened->BrowseFirst();
  EXPECT_EQ(Cell(*reopened, row, kFieldRemarks), QStringLiteral("Vägg öst"));
}

// A document of many pages opens on its last page read, whatever order its file holds
// the pages in and in either format; the page list shows every number in order, the
// current page's number on screen, and the first one's after F11.
TEST_F(EditorTest, PageListShowsTheCurrentPageOfALargeDocument) {
  for (const QString& format : {QStringLiteral(".XML"), QStringLiteral(".KTX")}) {
    for (const bool shuffled : {false, true}) {
      SCOPED_TRACE((format + (shuffled ? " shuffled" : " ascending")).toStdString());
      PageListShowsTheCurrentPage(folder.filePath((shuffled ? "Blandad" : "Stor") + format),
                                  shuffled);
    }
  }
}

TEST_F(EditorTest, MissingFileStartsANewDocument) {
  QTemporaryDir folder;
  DocumentWindow* document = form->OpenFile(folder.filePath("Ny"));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->Caption(), folder.filePath("Ny.XML"));
  EXPECT_EQ(document->Editor().Page.FortNo, "A-01");
  EXPECT_EQ(document->Pages().PageCount(), 1);
  DocumentWindow* unnamed = form->NewDocument();
  EXPECT_EQ(unnamed->Caption(), QStringLiteral("NAMNLÖS2"));
}

}  // namespace
}  // namespace koltra
