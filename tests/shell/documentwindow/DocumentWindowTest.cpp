// The document window on its own: the lock file beside an open document, the grid's
// keys moving and copying by the editor's rules, the head's schedule number and dates,
// and the page-sum tab. Each test works on a copy of the demo in a folder of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "core/Encoding.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "document/ColumnDefaults.h"
#include "document/HeadEditing.h"
#include "output/PageSumView.h"
#include "qt/DocumentLock.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/documentwindow/PageGridModel.h"

namespace koltra {
namespace {

// The demo is built from the source folder and is copied in SetUp, never opened in place, so lock
// files and saves go to the temporary folder.
const QString kDemo = QStringLiteral(KOLTRA_SOURCE_DIR "/resources/demo/Demo.XML");

// Answers every question with yes ("Öppna objektet" for a locked file).
class YesMessages : public CollectedMessages {
 public:
  // Records the question and answers Yes even when a default answer is offered.
  Answer Ask(std::string_view question, bool, Answer) override {
    texts.emplace_back(question);
    return Answer::Yes;
  }
};

bool RowEmpty(const ScheduleRow& row) {
  // Fields count from 1 to kRowFieldCount; a row is empty only when every field's text is empty.
  for (int field = 1; field <= kRowFieldCount; ++field)
    if (!RowFieldText(row, field).empty()) return false;
  return true;
}

bool StartsWith(const std::string& text, std::string_view start) {
  return text.compare(0, start.size(), start) == 0;
}

class DocumentWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    file = folder.filePath("Demo.XML");
    ASSERT_TRUE(QFile::copy(kDemo, file));
  }
  // A window of its own; deleted by the test or when the test ends.
  std::unique_ptr<DocumentWindow> Open(UserMessages& sink) {
    auto window = std::make_unique<DocumentWindow>(sink);
    // Close must not delete the window, because the unique_ptr owns it; with the flag on, close()
    // followed by the pointer's delete would delete it twice.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // A failed open, for example one whose lock question was declined, returns nullptr so tests
    // can compare against it.
    if (!window->OpenDocument(file, false)) return nullptr;
    return window;
  }
  void Select(DocumentWindow& window, int row, int field) {
    // Rows count from 1 in the editor and from 0 in the model, and fields map to columns through
    // ColumnOfField.
    window.Grid().setCurrentIndex(
        window.GridModel().index(row - 1, PageGridModel::ColumnOfField(field)));
  }
  // Which key copies the field above: F12, or Enter.
  void CopyWithF12(DocumentWindow& window, bool f12) {
    CopyOptions flags = window.Defaults().CopyFlags();
    // The copy flags are indexed from 0 while kCopyFlagF12 counts from 1; the other flags are
    // written back unchanged.
    flags[kCopyFlagF12 - 1] = f12;
    window.Defaults().SetCopyFlags(flags);
  }
  int FirstEmptyRow(DocumentWindow& window) {
    for (int row = 1; row <= kRowsPerPage; ++row)
      if (RowEmpty(window.Editor().Page.Row(row))) return row;
    // 0 means the page has no empty row; callers assert a value above 1 or 2.
    return 0;
  }

  QTemporaryDir folder;
  QString file;
  CollectedMessages messages;
};

TEST_F(DocumentWindowTest, LockFileMarksTheOpenDocumentAndASecondOpenerIsAsked) {
  const QString lock = DocumentLock::LockName(file);
  // The lock file is the document's full name with ".LCK" added.
  EXPECT_EQ(lock, folder.filePath("Demo.XML.LCK"));
  auto first = Open(messages);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(QFile::exists(lock));

  // The default answer leaves the document closed.
  CollectedMessages declining;
  EXPECT_EQ(Open(declining), nullptr);
  ASSERT_EQ(declining.texts.size(), 1u);
  EXPECT_TRUE(StartsWith(declining.texts[0], "Objektet är låst. Detta kan ha tre orsaker:"));

  // "Öppna objektet" takes the lock over.
  YesMessages accepting;
  auto second = Open(accepting);
  ASSERT_NE(second, nullptr);
  // Taking the lock over still asks exactly one question.
  EXPECT_EQ(accepting.texts.size(), 1u);
  EXPECT_TRUE(QFile::exists(lock));

  // Closing an unchanged document gives the lock up.
  second->close();
  // close() runs the window's closing steps even with delete-on-close off, and those remove the
  // lock.
  EXPECT_FALSE(QFile::exists(lock));
}

TEST_F(DocumentWindowTest, LockFollowsTheDocumentToItsNewName) {
  auto window = Open(messages);
  ASSERT_NE(window, nullptr);
  const QString copy = folder.filePath("Kopia.XML");
  // Saving under a new name moves the lock: the old name's lock goes and the copy's appears.
  ASSERT_TRUE(window->SaveDocument(copy, true));
  EXPECT_FALSE(QFile::exists(DocumentLock::LockName(file)));
  EXPECT_TRUE(QFile::exists(DocumentLock::LockName(copy)));
  // Destroying the window without close() also releases the lock.
  window.reset();
  EXPECT_FALSE(QFile::exists(DocumentLock::LockName(copy)));
}

TEST_F(DocumentWindowTest, KeysMoveTheActiveCellByTheRules) {
  auto window = Open(messages);
  ASSERT_NE(window, nullptr);
  window->BrowseFirst();
  DocumentWindow& w = *window;
  PageEditor& editor = w.Editor();
  const int empty = FirstEmptyRow(w);
  // The row above the first empty row must exist, because the wrap cases start there.
  ASSERT_GT(empty, 1);

  // A row with a cell that is open, then closed ones, then open again.
  int row = 0, from = 0, to = 0;
  // Searches for an open field c with c+1 closed and a later field open; for example, with 3 open,
  // 4 and 5 closed and 6 open, from is 3 and to is 6. The break leaves only the innermost loop;
  // row != 0 stops the rest.
  for (int r = 1; r <= kRowsPerPage && row == 0; ++r)
    for (int c = 2; c < kRowFieldCount - 1 && row == 0; ++c)
      if (editor.IsCellOpen(r, c) && !editor.IsCellOpen(r, c + 1))
        for (int next = c + 2; next <= kRowFieldCount - 1; ++next)
          if (editor.IsCellOpen(r, next)) {
            row = r, from = c, to = next;
            break;
          }
  ASSERT_GT(row, 0) << "the demo has no row with closed cells between open ones";

  // F12 copies the field above, so Enter is free to move the cell.
  CopyWithF12(w, true);
  SettingValues& settings = Settings();
  const bool enterToArrow = settings.otoEnterToArrow;
  // With this setting Enter moves like the right arrow; the old value is restored after the cases.
  settings.otoEnterToArrow = true;
  struct Case {
    const char* what;
    GridCell start;
    int key;
    GridCell landing;
  };
  const std::vector<Case> cases = {
      {"Enter passes over closed cells", {row, from}, Qt::Key_Return, {row, to}},
      {"right arrow alike", {row, from}, Qt::Key_Right, {row, to}},
      {"Enter at the row's end goes on to the next row",
       {empty - 1, kRowFieldCount},
       Qt::Key_Return,
       {empty, 1}},
      {"left at the row's start goes back to the previous row",
       {empty, 1},
       Qt::Key_Left,
       {empty - 1, kRowFieldCount}},
  };
  for (const Case& c : cases) {
    Select(w, c.start.row, c.start.col);
    // The Case stores the key as int, so it is cast back for QTest.
    QTest::keyClick(&w.Grid(), static_cast<Qt::Key>(c.key));
    const QModelIndex current = w.Grid().currentIndex();
    // The model row counts from 0, so 1 is added to compare with the 1-based rows of the cases.
    EXPECT_EQ(current.row() + 1, c.landing.row) << c.what;
    EXPECT_EQ(PageGridModel::FieldOfColumn(current.column()), c.landing.col) << c.what;
  }
  settings.otoEnterToArrow = enterToArrow;
}

TEST_F(DocumentWindowTest, TheChosenKeyCopiesTheFieldAbove) {
  struct Case {
    bool f12;
    Qt::Key copyKey;
    Qt::Key otherKey;
  };
  const std::vector<Case> cases = {{true, Qt::Key_F12, Qt::Key_Return},
                                   {false, Qt::Key_Return, Qt::Key_F12}};
  SettingValues& settings = Settings();
  const bool enterToArrow = settings.otoEnterToArrow;
  // With the setting off, Enter is free to act as the copy key when F12 is not chosen.
  settings.otoEnterToArrow = false;
  for (const Case& c : cases) {
    auto window = Open(messages);
    ASSERT_NE(window, nullptr);
    window->BrowseFirst();
    DocumentWindow& w = *window;
    CopyWithF12(w, c.f12);
    const int empty = FirstEmptyRow(w);
    ASSERT_GT(empty, 1);
    PageGridModel& model = w.GridModel();
    // Model row empty-2 is editor row empty-1, the row just above the empty row, so it becomes the
    // field to copy.
    ASSERT_TRUE(model.setData(model.index(empty - 2, PageGridModel::ColumnOfField(kFieldRemarks)),
                              QStringLiteral("Vägg öst")));
    // Cleared so that the Modified check below shows what the copy key did, not this setup edit.
    w.Editor().Modified = false;

    Select(w, empty, kFieldRemarks);
    const int page = w.Pages().CurrentIndex();
    QTest::keyClick(&w.Grid(), c.otherKey);
    EXPECT_TRUE(w.Editor().Page.Row(empty).Remarks.view().empty()) << c.f12;
    // F12 that does not copy shows the last page, as in the whole window.
    if (c.otherKey == Qt::Key_F12) {
      EXPECT_EQ(w.Pages().CurrentIndex(), w.Pages().PageCount());
      w.GotoPage(page);
    }
    Select(w, empty, kFieldRemarks);
    QTest::keyClick(&w.Grid(), c.copyKey);
    // The editor keeps the text in cp1252, so it is converted before comparing with the UTF-8
    // literal.
    EXPECT_EQ(Cp1252ToUtf8(w.Editor().Page.Row(empty).Remarks.view()), "Vägg öst") << c.f12;
    EXPECT_EQ(model.data(model.index(empty - 1, PageGridModel::ColumnOfField(kFieldRemarks))),
              QStringLiteral("Vägg öst"));
    EXPECT_TRUE(w.Modified());
    // The copy can be undone.
    EXPECT_TRUE(w.Undo());
    EXPECT_TRUE(w.Editor().Page.Row(empty).Remarks.view().empty());
    // The window is closed before the next case opens the same file again.
    window->close();
  }
  settings.otoEnterToArrow = enterToArrow;
}

TEST_F(DocumentWindowTest, HeadRefusesAScheduleNumberOfAnotherPageAndTidiesDates) {
  auto window = Open(messages);
  ASSERT_NE(window, nullptr);
  DocumentWindow& w = *window;
  ASSERT_GE(w.Pages().PageCount(), 2);
  w.BrowseFirst();
  const QString own = w.HeadEdit(kHeadFortNo).text();
  // Page 2's number, converted from the page's cp1252 text, is already taken, so it must be
  // refused.
  const QString other = QString::fromStdString(Cp1252ToUtf8(w.Pages().PageAt(2).FortNo.view()));
  // The field is read-only; changes go through ChangeFortNo, which checks the other pages first.
  EXPECT_TRUE(w.HeadEdit(kHeadFortNo).isReadOnly());

  EXPECT_FALSE(w.ChangeFortNo(other));
  ASSERT_FALSE(messages.texts.empty());
  EXPECT_EQ(messages.texts.back(), "Förteckningsnumret existerar redan på annan sida!");
  EXPECT_EQ(w.HeadEdit(kHeadFortNo).text(), own);
  // A refused number leaves both the field and the document unchanged.
  EXPECT_FALSE(w.Modified());

  EXPECT_TRUE(w.ChangeFortNo(QStringLiteral("Z-99")));
  EXPECT_EQ(w.HeadEdit(kHeadFortNo).text(), QStringLiteral("Z-99"));
  EXPECT_TRUE(w.Modified());
  EXPECT_EQ(w.StatusText(2), QStringLiteral("Ändrad"));

  struct Case {
    const char* typed;
    const char* kept;
  };
  // Typed as yymmdd: 061231 is kept as 2006-12-31 and 951231 as 1995-12-31.
  const std::vector<Case> dates = {{"061231", "2006-12-31"}, {"951231", "1995-12-31"}};
  for (const Case& c : dates) {
    QLineEdit& date = w.HeadEdit(kHeadDate);
    date.clear();
    QTest::keyClicks(&date, QString::fromUtf8(c.typed));
    // Typing keys alone does not finish editing, so the signal the window listens to is sent by
    // hand.
    emit date.editingFinished();
    EXPECT_EQ(date.text(), QString::fromUtf8(c.kept)) << c.typed;
    EXPECT_EQ(w.Editor().Page.Date, c.kept);
  }
}

TEST_F(DocumentWindowTest, PageSumTabShowsThePagesGroups) {
  auto window = Open(messages);
  ASSERT_NE(window, nullptr);
  DocumentWindow& w = *window;
  w.BrowseFirst();
  QTableWidget& sum = w.PageSumTable();
  // All six headings are compared with kPageSumFrameHeadings, column by column.
  ASSERT_EQ(sum.columnCount(), 6);
  for (int col = 0; col < 6; ++col)
    EXPECT_EQ(sum.horizontalHeaderItem(col)->text().toStdString(),
              kPageSumFrameHeadings[static_cast<std::size_t>(col)]);

  // A PageSumView built apart from the window, from the same page, gives the rows the table must
  // show; its cells are cp1252.
  PageSumView expected(PageSumView::Display::Frame);
  expected.ShowPage(w.Editor().Page);
  ASSERT_FALSE(expected.Rows.empty());
  for (std::size_t row = 0; row < expected.Rows.size(); ++row)
    for (std::size_t col = 0; col < 6; ++col) {
      const QTableWidgetItem* item = sum.item(static_cast<int>(row), static_cast<int>(col));
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->text().toStdString(), Cp1252ToUtf8(expected.Rows[row][col]));
    }

  // Another page shows its own groups.
  w.BrowseNext();
  PageSumView next(PageSumView::Display::Frame);
  next.ShowPage(w.Editor().Page);
  const QTableWidgetItem* first = sum.item(0, 0);
  if (next.Rows.empty()) {
    // A page without groups may leave the first cell missing or blank, so both count as empty.
    EXPECT_TRUE(first == nullptr || first->text().isEmpty());
  } else {
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text().toStdString(), Cp1252ToUtf8(next.Rows[0][0]));
  }
}

TEST_F(DocumentWindowTest, StatusShowsThePageAndTogglesTheHead) {
  auto window = Open(messages);
  ASSERT_NE(window, nullptr);
  DocumentWindow& w = *window;
  w.BrowseFirst();
  // The first status part shows the current page and, in brackets, the page count.
  EXPECT_EQ(w.StatusText(1), QStringLiteral("1 (%1)").arg(w.Pages().PageCount()));
  EXPECT_TRUE(w.StatusText(2).isEmpty());
  EXPECT_EQ(w.StatusText(3), QStringLiteral("Klicka här för att dölja sidhuvud"));
  QPushButton* toggle = nullptr;
  // The toggle is found by its text, which equals the third status part.
  for (QPushButton* button : w.findChildren<QPushButton*>())
    if (button->text() == w.StatusText(3)) toggle = button;
  ASSERT_NE(toggle, nullptr);
  toggle->click();
  EXPECT_EQ(w.StatusText(3), QStringLiteral("Klicka här för att visa sidhuvud"));
  // Hidden head fields pass either way: hidden themselves or inside a hidden parent.
  EXPECT_TRUE(w.HeadEdit(kHeadDate).isHidden() || !w.HeadEdit(kHeadDate).isVisibleTo(&w));
  toggle->click();
  EXPECT_EQ(w.StatusText(3), QStringLiteral("Klicka här för att dölja sidhuvud"));
}

TEST_F(DocumentWindowTest, StirrupRadiusPaintsTheRowBlueAndShowsInTheDetails) {
  auto window = Open(messages);
  ASSERT_NE(window, nullptr);
  DocumentWindow& w = *window;
  w.BrowseFirst();
  PageEditor& editor = w.Editor();
  int row = 0;
  // The first non-empty, computed row with an open radius cell that is not free text.
  for (int r = 1; r <= kRowsPerPage && row == 0; ++r)
    if (!RowEmpty(editor.Page.Row(r)) && editor.Page.Row(r).Calculated &&
        editor.IsCellOpen(r, kFieldR) && !IsFreeText(editor.Page.Row(r).RowKind))
      row = r;
  ASSERT_GT(row, 0) << "the demo has no computed row with a radius";

  SettingValues& settings = Settings();
  const bool colours = settings.UseColorCodesInBlanquet;
  settings.UseColorCodesInBlanquet = true;
  PageGridModel& model = w.GridModel();
  const QModelIndex radius = model.index(row - 1, PageGridModel::ColumnOfField(kFieldR));
  // Typing BY stores Bygel as the row's radius control.
  ASSERT_TRUE(model.setData(radius, QStringLiteral("BY")));
  EXPECT_EQ(editor.Page.Row(row).RadiusControl, "Bygel");
  // The colour is checked only if the row is still computed after the edit.
  if (editor.Page.Row(row).Calculated) {
    EXPECT_EQ(model.data(radius, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
    settings.UseColorCodesInBlanquet = false;
    // With colour codes off, the model gives no foreground for the cell.
    EXPECT_FALSE(model.data(radius, Qt::ForegroundRole).isValid());
  }
  settings.UseColorCodesInBlanquet = colours;
  Select(w, row, kFieldRemarks);
  // Selecting the row fills the detail texts: the radius control in the third and a weight ending
  // in kg in the first.
  EXPECT_EQ(w.DetailText(3), QStringLiteral("Bygel"));
  EXPECT_TRUE(w.DetailText(1).endsWith(QStringLiteral(" kg")));
}

TEST_F(DocumentWindowTest, GridMenuRowCommandsEraseAndInsertTheActiveRow) {
  auto window = Open(messages);
  ASSERT_NE(window, nullptr);
  DocumentWindow& w = *window;
  w.BrowseFirst();
  SchedulePage& page = w.Editor().Page;
  const int empty = FirstEmptyRow(w);
  // row = empty-2 must be at least 1, and row+1 must still be a filled row.
  ASSERT_GT(empty, 2);
  const int row = empty - 2;
  const ScheduleRow before = page.Row(row);

  Select(w, row, kFieldRemarks);
  // Inserting puts a blank row at the active row and pushes the old row down to row+1.
  ASSERT_TRUE(w.InsertActiveRow());
  EXPECT_TRUE(RowEmpty(page.Row(row)));
  EXPECT_EQ(page.Row(row + 1).Litt, before.Litt);
  EXPECT_TRUE(w.Modified());

  Select(w, row + 1, kFieldRemarks);
  w.EraseActiveRow();
  // Erasing clears the row's fields in place; one Undo brings its Litt back.
  EXPECT_TRUE(page.Row(row + 1).Litt.view().empty());
  EXPECT_TRUE(page.Row(row + 1).Type.view().empty());
  EXPECT_TRUE(w.Undo());
  EXPECT_EQ(page.Row(row + 1).Litt, before.Litt);
}

TEST_F(DocumentWindowTest, ConcreteValuesBelongToThePage) {
  auto window = Open(messages);
  ASSERT_NE(window, nullptr);
  DocumentWindow& w = *window;
  w.BrowseFirst();
  w.SetConcreteValues(25, 20);
  EXPECT_EQ(w.Editor().Page.ConcreteFctk10, 25);
  EXPECT_EQ(w.Editor().Page.ConcreteCoverFactor10, 20);
  EXPECT_TRUE(w.Modified());
  // Kept with the page when another page is shown and this one comes back.
  w.BrowseNext();
  w.BrowseFirst();
  EXPECT_EQ(w.Editor().Page.ConcreteFctk10, 25);
}

}  // namespace
}  // namespace koltra
