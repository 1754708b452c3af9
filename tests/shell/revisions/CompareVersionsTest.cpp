// Comparing versions as a user does it in the editor: a generated document changed in
// known ways (a measure, a grade, a row moved, a difference group, a page added and one
// removed) is opened, "Arkiv → Jämför med…" picks the version sent before, the window
// lists exactly those changes, a line shows its page with the changed cells marked, and
// "Markera ändringar" sets exactly those letters with the heads' "Rev" and "Rev dat", one
// undo and one redo for the whole. Also the saved version after an unsaved edit, a file
// that cannot be read, and a document never saved.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../../GeneratedDocument.h"
#include "WidgetTestSupport.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/TextPadding.h"
#include "core/UserMessages.h"
#include "document/HeadEditing.h"
#include "document/PageHandler.h"
#include "document/RowClassifier.h"
#include "revisions/RevisionMarking.h"
#include "shell/common/GridColumns.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/documentwindow/PageGridModel.h"
#include "shell/main/HelpKey.h"
#include "shell/main/MainWindow.h"
#include "shell/revisions/ComparisonWindow.h"

namespace koltra {
namespace {

constexpr int kPages = 12;

// Answers the questions in turn (yes once the list is used up) and keeps every text.
class QueuedMessages : public CollectedMessages {
 public:
  std::deque<Answer> Replies;
  Answer Ask(std::string_view question, bool, Answer) override {
    texts.emplace_back(question);
    if (Replies.empty()) return Answer::Yes;
    const Answer reply = Replies.front();
    Replies.pop_front();
    return reply;
  }
};

using test::InDifferenceGroup;
using test::IsPlainBar;

// A row takes part in a comparison when it holds anything.
bool HoldsAnything(const ScheduleRow& row) {
  if (row.RowKind != 0) return true;
  for (std::string_view field : RowFieldViews(row))
    if (!TrimView(field).empty()) return true;
  return false;
}

bool IsEmptyRow(const SchedulePage& page, int row) {
  const ScheduleRow& slot = page.Row(row);
  return slot.RowKind == 0 && TrimView(slot.Type.view()).empty() &&
         TrimView(slot.Litt.view()).empty() && TrimView(slot.Remarks.view()).empty() &&
         !InDifferenceGroup(page, row);
}

struct Place {
  int page = 0;  // position in the document
  int row = 0;
};

std::string FortNoAt(const PageHandler& document, int page) {
  return std::string(TrimView(document.PageAt(page).FortNo.view()));
}

// One line of the comparison window's list, by its columns.
struct Line {
  QString fortNo, pageStatus, row, mark, status, field, before, after;
};

std::vector<Line> Lines(const QTableWidget& list) {
  std::vector<Line> lines;
  const auto text = [&list](int line, int col) {
    const QTableWidgetItem* item = list.item(line, col);
    return item ? item->text() : QString();
  };
  for (int line = 0; line < list.rowCount(); ++line)
    lines.push_back({text(line, 0), text(line, 1), text(line, 2), text(line, 3), text(line, 4),
                     text(line, 5), text(line, 6), text(line, 7)});
  return lines;
}

QString Heading(int field) {
  return QString::fromUtf8(GridColumnOf(field).heading);
}

// The revision fields of every page: rows' "r", then "Rev" and "Rev dat", by schedule number.
std::map<std::string, std::vector<std::string>> RevisionFields(const PageHandler& document) {
  std::map<std::string, std::vector<std::string>> fields;
  for (int page = 1; page <= document.PageCount(); ++page) {
    const SchedulePage& at = document.PageAt(page);
    std::vector<std::string>& texts = fields[FortNoAt(document, page)];
    for (const ScheduleRow& row : at.RowArray) texts.push_back(row.Revision.str());
    texts.push_back(at.PageRevision.str());
    texts.push_back(at.DateRev.str());
  }
  return fields;
}

class CompareVersionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    sent = folder.filePath(QStringLiteral("Skickad.XML"));
    current = folder.filePath(QStringLiteral("Aktuell.XML"));
    PageHandler pages(messages);
    test::DocumentGenerator generator(20261214u);
    RowClassifier classifier;
    for (int number = 1; number <= kPages; ++number) {
      SchedulePage page = generator.Page(number);
      classifier.ClassifyPage(page);
      ASSERT_TRUE(pages.AddPage(page, false, false));
    }
    // Computed as the editor computes a document it opens, so that the places chosen
    // below are bars as the editor sees them.
    pages.RecalcAllPages(false);
    ASSERT_TRUE(pages.SaveToFile(sent.toStdString()));
    ChangeKnownPlaces(pages);
    // As the editor saves it: a difference group's file form is its computed steps.
    pages.RecalcAllPages(false);
    ASSERT_TRUE(pages.SaveToFile(current.toStdString()));
    form = std::make_unique<MainWindow>(&messages);
  }

  // Each change on a page of its own.
  void ChangeKnownPlaces(PageHandler& pages) {
    std::set<int> used;
    const auto find = [&](const std::function<bool(const SchedulePage&, int)>& wanted) {
      for (int page = 1; page <= pages.PageCount(); ++page) {
        if (used.contains(page)) continue;
        for (int row = 1; row <= kRowsPerPage; ++row) {
          if (!wanted(pages.PageAt(page), row)) continue;
          used.insert(page);
          return std::optional<Place>(Place{page, row});
        }
      }
      return std::optional<Place>();
    };
    const auto slot = [&pages](const Place& place) -> SchedulePage& {
      return pages.EditPage(place.page);
    };

    const std::optional<Place> measure = find(IsPlainBar);
    ASSERT_TRUE(measure);
    measured = *measure;
    measureOld = TrimView(pages.PageAt(measured.page).Row(measured.row).A.view());
    measureNew = std::to_string(StrToIntDefault(measureOld, 0) + 500);
    slot(measured).Row(measured.row).A = measureNew;

    const std::optional<Place> grade = find([](const SchedulePage& page, int row) {
      return IsPlainBar(page, row) && page.Row(row).StlSort.view() == "K500C-T";
    });
    ASSERT_TRUE(grade);
    graded = *grade;
    slot(graded).Row(graded.row).StlSort = "B500BT";

    int emptyRow = 0;
    const std::optional<Place> move = find([&emptyRow](const SchedulePage& page, int row) {
      if (!IsPlainBar(page, row)) return false;
      for (int free = kRowsPerPage; free >= 1; --free) {
        if (IsEmptyRow(page, free) && std::abs(free - row) > 1) {
          emptyRow = free;
          return true;
        }
      }
      return false;
    });
    ASSERT_TRUE(move);
    moved = {move->page, emptyRow};
    movedFrom = move->row;
    slot(moved).Row(emptyRow) = slot(moved).Row(movedFrom);
    ClearRow(slot(moved).Row(movedFrom));

    const std::optional<Place> group = find([](const SchedulePage& page, int row) {
      return row + 2 <= kRowsPerPage && TrimView(page.Row(row + 1).NoStpGrp.view()) == "DIFF" &&
             StrToIntDefault(page.Row(row + 2).A.view(), 0) > 0 && page.Row(row).Weight > 0.0;
    });
    ASSERT_TRUE(group);
    grouped = *group;
    ScheduleRow& lastBar = slot(grouped).Row(grouped.row + 2);
    lastBar.A = std::to_string(StrToIntDefault(lastBar.A.view(), 0) + 700);

    const std::optional<Place> gone = find([](const SchedulePage&, int) { return true; });
    ASSERT_TRUE(gone);
    removedNo = FortNoAt(pages, gone->page);

    measuredNo = FortNoAt(pages, measured.page);
    gradedNo = FortNoAt(pages, graded.page);
    movedNo = FortNoAt(pages, moved.page);
    groupedNo = FortNoAt(pages, grouped.page);
    ASSERT_TRUE(pages.DeletePage(removedNo));
    test::DocumentGenerator other(7);
    SchedulePage added = other.Page(500);
    RowClassifier classifier;
    classifier.ClassifyPage(added);
    addedNo = TrimView(added.FortNo.view());
    ASSERT_TRUE(pages.AddPage(added, false, false));
    expectedPages = {{measuredNo, "ändrad"}, {gradedNo, "ändrad"}, {movedNo, "ändrad"},
                     {groupedNo, "ändrad"},  {addedNo, "tillagd"}, {removedNo, "borttagen"}};
  }

  // The open file dialog answers `name` typed into its name field.
  void FileDialogAnswers(const QString& name) {
    watcher.Answer = [name](QDialog& dialog) {
      if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
        if (auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
          edit->setText(name);
        dialog.accept();
      }
    };
  }

  // Opens the current version and compares it with the one sent, through the menu.
  ComparisonWindow* CompareWithSent() {
    document = form->OpenFile(current);
    if (!document) return nullptr;
    FileDialogAnswers(sent);
    form->ActionCompareWith->trigger();
    return form->CompareWindow();
  }

  // The list line of `fortNo` whose row is `row` and whose field is `field` (any when
  // empty); -1 when there is none.
  static int LineOf(const ComparisonWindow& window, const std::string& fortNo, int row,
                    const QString& field = QString()) {
    const std::vector<Line> lines = Lines(*window.List());
    for (std::size_t line = 0; line < lines.size(); ++line) {
      if (lines[line].fortNo.toStdString() == fortNo && lines[line].row.toInt() == row &&
          (field.isEmpty() || lines[line].field == field))
        return static_cast<int>(line);
    }
    return -1;
  }

  // The rows of page `fortNo` that the list names, changed, added or moved.
  static std::set<int> ListedRows(const ComparisonWindow& window, const std::string& fortNo) {
    std::set<int> rows;
    for (const Line& line : Lines(*window.List()))
      if (line.fortNo.toStdString() == fortNo && line.row.toInt() > 0 &&
          line.status != QStringLiteral("borttagen"))
        rows.insert(line.row.toInt());
    return rows;
  }

  QTemporaryDir folder;
  QString sent;
  QString current;
  QueuedMessages messages;
  test::ModalWatcher watcher;
  std::unique_ptr<MainWindow> form;
  DocumentWindow* document = nullptr;

  // The places changed, by their page's position before a page was removed, and the
  // schedule numbers of their pages.
  Place measured, graded, moved, grouped;
  int movedFrom = 0;
  std::string measuredNo, gradedNo, movedNo, groupedNo;
  std::string measureOld, measureNew, removedNo, addedNo;
  std::map<std::string, std::string> expectedPages;  // schedule number → page status
};

TEST_F(CompareVersionsTest, TheWindowListsExactlyTheChangesMade) {
  ComparisonWindow* window = CompareWithSent();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->FileLabel()->text().contains(QStringLiteral("Skickad.XML")));
  std::map<std::string, std::string> pages;
  for (const Line& line : Lines(*window->List()))
    pages[line.fortNo.toStdString()] = line.pageStatus.toStdString();
  EXPECT_EQ(pages, expectedPages);

  const int aLine = LineOf(*window, measuredNo, measured.row, Heading(kFieldA));
  ASSERT_GE(aLine, 0);
  const Line a = Lines(*window->List())[static_cast<std::size_t>(aLine)];
  EXPECT_EQ(a.status, QStringLiteral("ändrad"));
  EXPECT_EQ(a.before.toStdString(), measureOld);
  EXPECT_EQ(a.after.toStdString(), measureNew);
  EXPECT_EQ(ListedRows(*window, measuredNo), std::set<int>{measured.row});

  const int gradeLine = LineOf(*window, gradedNo, graded.row, Heading(kFieldStlSort));
  ASSERT_GE(gradeLine, 0);
  EXPECT_EQ(Lines(*window->List())[static_cast<std::size_t>(gradeLine)].after,
            QStringLiteral("B500BT"));
  EXPECT_EQ(ListedRows(*window, gradedNo), std::set<int>{graded.row});

  const int moveLine = LineOf(*window, movedNo, moved.row);
  ASSERT_GE(moveLine, 0);
  const Line move = Lines(*window->List())[static_cast<std::size_t>(moveLine)];
  EXPECT_EQ(move.status, QStringLiteral("flyttad"));
  EXPECT_EQ(move.before.toInt(), movedFrom);
  EXPECT_EQ(ListedRows(*window, movedNo), std::set<int>{moved.row});

  const std::set<int> groupRows = ListedRows(*window, groupedNo);
  EXPECT_TRUE(groupRows.contains(grouped.row + 2));
  for (int row : groupRows) {
    EXPECT_GE(row, grouped.row);
    EXPECT_LE(row, grouped.row + 2);
  }

  // The kg of the grade given up and of the grade taken, on the page and in total.
  QStringList weightLines;
  for (int line = 0; line < window->Weights()->rowCount(); ++line)
    weightLines << window->Weights()->item(line, 0)->text() + QLatin1Char(' ') +
                       window->Weights()->item(line, 1)->text();
  const QString gradedPage = QString::fromStdString(gradedNo);
  EXPECT_TRUE(weightLines.contains(gradedPage + QStringLiteral(" K500C-T")));
  EXPECT_TRUE(weightLines.contains(gradedPage + QStringLiteral(" B500BT")));
  EXPECT_TRUE(weightLines.contains(QStringLiteral("Totalt B500BT")));
  // Comparing changed nothing of the document.
  EXPECT_FALSE(document->Modified());
  EXPECT_EQ(HelpKey::PageOf(window->List()), QStringLiteral("jamfor.html"));
  EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/jamfor.html")));
}

TEST_F(CompareVersionsTest, ALineShowsItsPageWithTheChangedCellsMarked) {
  ComparisonWindow* window = CompareWithSent();
  ASSERT_NE(window, nullptr);
  PageGridModel& grid = document->GridModel();
  const int aLine = LineOf(*window, measuredNo, measured.row, Heading(kFieldA));
  ASSERT_GE(aLine, 0);
  window->List()->setCurrentCell(aLine, 0);
  EXPECT_EQ(FortNoAt(document->Pages(), document->Pages().CurrentIndex()), measuredNo);
  EXPECT_TRUE(grid.IsChangeMarked(measured.row, kFieldA));
  EXPECT_FALSE(grid.IsChangeMarked(measured.row, kFieldLitt));
  EXPECT_FALSE(grid.IsChangeMarked(measured.row == 1 ? 2 : 1, kFieldA));
  const QModelIndex cell = grid.index(measured.row - 1, PageGridModel::ColumnOfField(kFieldA));
  EXPECT_EQ(grid.data(cell, Qt::BackgroundRole).value<QBrush>().color(),
            PageGridModel::ChangeMarkColour());

  // A moved row is marked whole.
  window->ChooseLine(LineOf(*window, movedNo, moved.row));
  const int movedPage = document->Pages().CurrentIndex();
  EXPECT_EQ(FortNoAt(document->Pages(), movedPage), movedNo);
  for (int field : {kFieldType, kFieldLitt, kFieldRemarks})
    EXPECT_TRUE(grid.IsChangeMarked(moved.row, field)) << field;
  EXPECT_FALSE(grid.IsChangeMarked(movedFrom, kFieldLitt)) << "the row it left is empty";

  // Without "Behåll markeringar" a typed cell takes the marks away.
  const int free = moved.row == kRowsPerPage ? 1 : kRowsPerPage;
  const QModelIndex remark = grid.index(free - 1, PageGridModel::ColumnOfField(kFieldRemarks));
  ASSERT_TRUE(grid.setData(remark, QStringLiteral("Ny")));
  EXPECT_FALSE(grid.HasChangeMarks());

  // With it they stay while the user types and browses, and show again on their page.
  window->KeepMarksBox()->setChecked(true);
  window->ChooseLine(LineOf(*window, movedNo, moved.row));
  ASSERT_TRUE(grid.setData(remark, QStringLiteral("Nyare")));
  EXPECT_TRUE(grid.IsChangeMarked(moved.row, kFieldLitt));
  form->ActionBrowseFirst->trigger();
  form->ActionBrowseLast->trigger();
  document->GotoPage(movedPage);
  EXPECT_TRUE(grid.IsChangeMarked(moved.row, kFieldLitt));
  // A removed page has nothing to show: the page on screen stays.
  window->ChooseLine(LineOf(*window, removedNo, 0));
  EXPECT_EQ(document->Pages().CurrentIndex(), movedPage);
}

TEST_F(CompareVersionsTest, MarkingSetsExactlyTheChangedRowsLettersAndUndoesInOneStep) {
  ComparisonWindow* window = CompareWithSent();
  ASSERT_NE(window, nullptr);
  document->StoreWorkingPage();
  const std::map<std::string, std::vector<std::string>> unmarked =
      RevisionFields(document->Pages());
  // What each page should hold after marking: its changed rows and its head get the
  // letter after the page's highest; the others keep theirs.
  std::map<std::string, std::vector<std::string>> marked = unmarked;
  int rows = 0;
  int pages = 0;
  for (int page = 1; page <= document->Pages().PageCount(); ++page) {
    const std::string fortNo = FortNoAt(document->Pages(), page);
    const auto status = expectedPages.find(fortNo);
    if (status == expectedPages.end()) continue;
    ++pages;
    const SchedulePage& at = document->Pages().PageAt(page);
    const std::string letter = NextRevisionLetter(HighestRevisionLetter(at));
    std::set<int> changedRows = ListedRows(*window, fortNo);
    if (fortNo == addedNo) {
      for (int row = 1; row <= kRowsPerPage; ++row)
        if (HoldsAnything(at.Row(row))) changedRows.insert(row);
    }
    ASSERT_FALSE(changedRows.empty()) << fortNo;
    for (int row : changedRows) marked[fortNo][static_cast<std::size_t>(row - 1)] = letter;
    rows += static_cast<int>(changedRows.size());
    marked[fortNo][kRowsPerPage] = letter;
    marked[fortNo][kRowsPerPage + 1] = TodayHeadDate();
  }
  // The page on screen is none of those marked: the step spans the others.
  int shown = 1;
  while (expectedPages.contains(FortNoAt(document->Pages(), shown))) ++shown;
  document->GotoPage(shown);
  ASSERT_EQ(document->Pages().CurrentIndex(), shown);

  messages.texts.clear();
  messages.Replies = {Answer::No};
  window->MarkButton()->click();
  ASSERT_EQ(messages.texts.size(), 1u);
  const std::string question = messages.texts.front();
  EXPECT_NE(
      question.find(std::to_string(rows) + " rader p\xC3\xA5 " + std::to_string(pages) + " sidor"),
      std::string::npos)
      << question;
  EXPECT_EQ(RevisionFields(document->Pages()), unmarked) << "Nej changes nothing";
  EXPECT_FALSE(document->Modified());

  window->MarkButton()->click();  // Ja
  document->StoreWorkingPage();
  EXPECT_EQ(RevisionFields(document->Pages()), marked);
  EXPECT_EQ(document->Pages().CurrentIndex(), shown);
  EXPECT_TRUE(document->Modified());

  ASSERT_TRUE(form->EditUndo1->isEnabled());
  form->EditUndo1->trigger();
  document->StoreWorkingPage();
  EXPECT_EQ(RevisionFields(document->Pages()), unmarked);
  ASSERT_TRUE(form->EditRedo->isEnabled());
  form->EditRedo->trigger();
  document->StoreWorkingPage();
  EXPECT_EQ(RevisionFields(document->Pages()), marked);
  EXPECT_EQ(document->Pages().CurrentIndex(), shown);
}

TEST_F(CompareVersionsTest, AnEditAfterMarkingIsUndoneFirstAndAnEditAfterItsUndoEndsItsRedo) {
  ComparisonWindow* window = CompareWithSent();
  ASSERT_NE(window, nullptr);
  document->StoreWorkingPage();
  const auto unmarked = RevisionFields(document->Pages());
  window->MarkButton()->click();  // Ja
  document->StoreWorkingPage();
  const auto marked = RevisionFields(document->Pages());
  ASSERT_NE(marked, unmarked);

  PageGridModel& grid = document->GridModel();
  int free = 1;
  while (free < kRowsPerPage && !IsEmptyRow(document->Editor().Page, free)) ++free;
  ASSERT_TRUE(IsEmptyRow(document->Editor().Page, free));
  const QModelIndex remark = grid.index(free - 1, PageGridModel::ColumnOfField(kFieldRemarks));
  ASSERT_TRUE(grid.setData(remark, QStringLiteral("Efter")));
  form->EditUndo1->trigger();
  EXPECT_TRUE(document->Editor().Page.Row(free).Remarks.empty());
  document->StoreWorkingPage();
  EXPECT_EQ(RevisionFields(document->Pages()), marked);
  form->EditUndo1->trigger();
  document->StoreWorkingPage();
  EXPECT_EQ(RevisionFields(document->Pages()), unmarked);
  EXPECT_TRUE(document->CanRedo());

  ASSERT_TRUE(grid.setData(remark, QStringLiteral("Sedan")));
  EXPECT_FALSE(document->CanRedo());
  EXPECT_FALSE(document->Redo());
  document->StoreWorkingPage();
  EXPECT_EQ(RevisionFields(document->Pages()), unmarked);
}

TEST_F(CompareVersionsTest, TheChangeSheetGoesToPdfToThePrinterAndToThePreview) {
  ComparisonWindow* window = CompareWithSent();
  ASSERT_NE(window, nullptr);
  test::ScriptedPrintTargets targets;
  targets.pdfFile = folder.filePath(QStringLiteral("Ändringar.pdf"));
  targets.printerFile = folder.filePath(QStringLiteral("Utskrift.pdf"));
  window->SetPrintTargets(targets);
  window->PdfButton()->click();
  EXPECT_EQ(targets.filesAsked, 1);
  EXPECT_GT(QFileInfo(targets.pdfFile).size(), 0);
  window->PrintButton()->click();
  EXPECT_EQ(targets.printersAsked, 1);
  EXPECT_GT(QFileInfo(targets.printerFile).size(), 0);
  // The preview opens; left unanswered, nothing more is printed.
  watcher.Seen.clear();
  window->PreviewButton()->click();
  EXPECT_FALSE(watcher.Seen.isEmpty());
  EXPECT_EQ(targets.printersAsked, 1);
}

TEST_F(CompareVersionsTest, TheSavedVersionShowsAnUnsavedEdit) {
  document = form->OpenFile(current);
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(form->ActionCompareSaved->isEnabled());
  const SchedulePage& page = document->Editor().Page;
  int free = 1;
  while (free < kRowsPerPage && !IsEmptyRow(page, free)) ++free;
  ASSERT_TRUE(IsEmptyRow(page, free));
  PageGridModel& grid = document->GridModel();
  ASSERT_TRUE(grid.setData(grid.index(free - 1, PageGridModel::ColumnOfField(kFieldRemarks)),
                           QStringLiteral("Vägg 9")));
  form->ActionCompareSaved->trigger();
  ComparisonWindow* window = form->CompareWindow();
  ASSERT_NE(window, nullptr);
  const std::vector<Line> lines = Lines(*window->List());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].fortNo.toStdString(),
            FortNoAt(document->Pages(), document->Pages().CurrentIndex()));
  EXPECT_EQ(lines[0].row.toInt(), free);
  EXPECT_EQ(lines[0].status, QStringLiteral("tillagd"));
  EXPECT_TRUE(document->Modified()) << "the edit is still there, unsaved";
}

TEST_F(CompareVersionsTest, AFileThatCannotBeReadGivesTheMessageAndNoWindow) {
  const QString damaged = folder.filePath(QStringLiteral("Trasig.XML"));
  QFile file(damaged);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<?xml version=\"1.0\"?><B2aDocument><B2aPage");
  file.close();
  document = form->OpenFile(current);
  ASSERT_NE(document, nullptr);
  messages.texts.clear();
  FileDialogAnswers(damaged);
  form->ActionCompareWith->trigger();
  // The reader's own message, naming the file, and nothing more.
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts[0].rfind("Fel i XML-filen ", 0), 0u) << messages.texts[0];
  EXPECT_NE(messages.texts[0].find("Trasig.XML"), std::string::npos);
  EXPECT_EQ(form->CompareWindow(), nullptr);
  EXPECT_FALSE(document->Modified());
  EXPECT_EQ(document->Pages().FileName, current.toStdString());
}

TEST_F(CompareVersionsTest, ADocumentNeverSavedHasNoSavedVersion) {
  form->NewDocument();
  EXPECT_TRUE(form->ActionCompareWith->isEnabled());
  EXPECT_FALSE(form->ActionCompareSaved->isEnabled());
  messages.texts.clear();
  EXPECT_FALSE(form->CompareWithSavedVersion());
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_NE(messages.texts[0].find("ingen sparad version"), std::string::npos);
  EXPECT_EQ(form->CompareWindow(), nullptr);
}

}  // namespace
}  // namespace koltra
