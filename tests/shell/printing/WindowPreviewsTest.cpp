// The previews of the printing windows: each shows as many pages as its print writes,
// closing it prints nothing, and "Skriv ut…" in it runs the window's own print. The
// mesh editor's two prints share one preview button with a menu.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <string>

#include "QtTestSupport.h"
#include "WidgetTestSupport.h"
#include "core/UserMessages.h"
#include "document/ColumnDefaults.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "output/DrawingSheet.h"
#include "printing/PreviewTestSupport.h"
#include "shapes/OwnTypeList.h"
#include "shapes/ShapeTokens.h"
#include "shell/mesh/MeshEditor.h"
#include "shell/printing/BendListWindow.h"
#include "shell/printing/ContentsOverview.h"
#include "shell/printing/DrawingWindow.h"
#include "shell/printing/TypeSheetWindow.h"

namespace koltra {
namespace {

// Opens the preview with `preview` twice: closed, it prints nothing into
// `printerFile`; printed from, the printer gets the pages the preview showed.
void ExpectPreviewPrintsWhatItShows(const std::function<bool()>& preview,
                                    const QString& printerFile, int sheets) {
  // printed starts out true, so the check below fails if the preview callback never ran.
  bool printed = true;
  // With false the preview is closed without printing; WatchPreview reports the number of pages it
  // showed.
  test::PreviewSeen seen = test::WatchPreview(false, [&] { printed = preview(); });
  EXPECT_EQ(seen.pages, sheets);
  EXPECT_FALSE(printed);
  EXPECT_FALSE(QFile::exists(printerFile)) << "closing the preview printed";

  // The same printer file is used again; the first round left none, so a file found now must come
  // from this print.
  seen = test::WatchPreview(true, [&] { printed = preview(); });
  EXPECT_EQ(seen.pages, sheets);
  EXPECT_TRUE(printed);
  ASSERT_TRUE(QFile::exists(printerFile));
  // A negative page count is taken as unknown and skips the comparison; the file still has to
  // exist.
  const int written = test::PdfPageCount(printerFile);
  if (written >= 0) {
    EXPECT_EQ(written, sheets);
  }
}

// A computed bar B (a 1000, b 500), K500C-T Ø 12 at radius 24.
EngineRow BarB() {
  // The geometry, grade, cut length and mark number are set directly, so the drawing gets a row
  // that looks already computed without running any calculation.
  EngineRow row;
  row.Geometry.Code = "B";
  row.Geometry.Diameter = 12;
  row.Geometry.SetValue(kTokR, 24);
  row.Geometry.SetValue(kTokA, 1000);
  row.Geometry.SetValue(kTokB, 500);
  row.Geometry.BoxWidth = 500;
  row.Geometry.BoxLength = 1470;
  row.Grade = "K500C-T";
  row.CutLength = 1470;
  row.MarkNo = 12;
  return row;
}

class WindowPreviewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureGuiApplication();
    // Every printer file from File() lies in this folder, so it has to be valid before any test
    // runs.
    ASSERT_TRUE(folder_.isValid());
  }

  // Each print gets its own PDF name, because ExpectPreviewPrintsWhatItShows needs the file to be
  // absent after the closed round.
  QString File(const QString& name) const { return folder_.filePath(name + ".pdf"); }

  QTemporaryDir folder_;
  CollectedMessages messages_;
};

TEST_F(WindowPreviewsTest, DrawingWindowPreviewsItsSheetOnEitherPaper) {
  // Plain paper (0) and the large paper mode; the mode number is part of the file name, so the two
  // runs never share a file.
  for (const int paper : {0, static_cast<int>(DrawingSheet::LargePaperMode)}) {
    SCOPED_TRACE(paper);
    test::ScriptedPrinting<DrawingWindow> window(messages_);
    window.SetRow(BarB(), 4);
    window.SetPaperMode(paper);
    window.printerFile = File(QStringLiteral("drawing%1").arg(paper));
    ExpectPreviewPrintsWhatItShows([&] { return window.Preview(); }, window.printerFile, 1);
    // Neither the preview nor the print from it asks for a file name.
    EXPECT_EQ(window.filesAsked, 0);
  }
  EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(WindowPreviewsTest, TypeSheetWindowPreviewsItsSheet) {
  test::ScriptedPrinting<TypeSheetWindow> window(messages_);
  // The type sheet has content as soon as it is built, so its preview is enabled at once, unlike
  // the contents overview and the bend list.
  EXPECT_TRUE(window.PreviewButton()->isEnabled());
  window.printerFile = File(QStringLiteral("typesheet"));
  ExpectPreviewPrintsWhatItShows([&] { return window.Preview(); }, window.printerFile, 1);
  EXPECT_EQ(window.filesAsked, 0);
}

TEST_F(WindowPreviewsTest, ContentsOverviewPreviewsEveryCheckedSheet) {
  OwnTypeList ownTypes;
  PageHandler pages{messages_};
  MeshPageHandler meshPages{messages_};
  ASSERT_TRUE(test::LoadCopyOfDemo(folder_, pages, &ownTypes, &meshPages));
  // Selects every schedule page by its number, with positions counted from 1, followed by every
  // mesh page, indexed from 1 to Count.
  for (int position = 1; position <= pages.PageCount(); ++position)
    pages.SaveSelection.push_back(pages.PageAt(position).FortNo.str());
  for (int index = 1; index <= meshPages.Count; ++index)
    pages.SaveSelection.push_back(
        meshPages.MeshPages[static_cast<std::size_t>(index)].Head.FortNo.str());

  test::ScriptedPrinting<ContentsOverview> window(messages_);
  // The preview stays disabled until Prepare has compiled something.
  EXPECT_FALSE(window.PreviewButton()->isEnabled()) << "nothing compiled yet";
  ASSERT_TRUE(window.Prepare(meshPages, pages, ownTypes));
  // The own-types part is unchecked before TotalSheets is read, so the expected count matches the
  // reduced bundle.
  window.PartBox(BundlePart::OwnTypes)->setChecked(false);
  ASSERT_TRUE(window.PreviewButton()->isEnabled());
  const int sheets = window.TotalSheets();
  // More than one sheet, so the preview's page count is tested beyond a single page.
  ASSERT_GT(sheets, 1);
  window.printerFile = File(QStringLiteral("bundle"));
  ExpectPreviewPrintsWhatItShows([&] { return window.Preview(); }, window.printerFile, sheets);
  EXPECT_EQ(window.filesAsked, 0);
  EXPECT_FALSE(window.IsRunning());
}

TEST_F(WindowPreviewsTest, BendListPreviewsItsSheetsOnceItHasLines) {
  PageHandler pages{messages_};
  ASSERT_TRUE(test::LoadCopyOfDemo(folder_, pages));
  // The demo pages are recalculated before Fill builds the list from them.
  pages.RecalcAllPages(false);
  test::ScriptedPrinting<BendListWindow> window;
  EXPECT_FALSE(window.PreviewButton()->isEnabled());
  // With an empty list, Preview returns false and shows no pages.
  EXPECT_FALSE(window.Preview()) << "an empty list has no sheets";

  window.Fill(pages);
  ASSERT_GT(window.Handler().Count(), 0);
  EXPECT_TRUE(window.PreviewButton()->isEnabled());
  window.printerFile = File(QStringLiteral("bendlist"));
  ExpectPreviewPrintsWhatItShows([&] { return window.Preview(); }, window.printerFile,
                                 window.Handler().PageCount());
  window.close();
}

TEST_F(WindowPreviewsTest, MeshEditorPreviewsItsFormAndItsDrawing) {
  PageHandler pages{messages_};
  MeshPageHandler meshPages{messages_};
  ASSERT_TRUE(test::LoadCopyOfDemo(folder_, pages, nullptr, &meshPages));
  SchedulePage defaultHead;
  PageHandler::ClearPage(defaultHead);
  ColumnDefaults defaults;
  test::ScriptedPrinting<MeshEditor> editor{messages_};
  ASSERT_TRUE(editor.Prepare(meshPages, {}, defaultHead, defaults, 0));
  // The editor's two prints, form and drawing, share one preview button whose menu holds exactly
  // two actions.
  ASSERT_NE(editor.PreviewButton()->menu(), nullptr);
  EXPECT_EQ(editor.PreviewButton()->menu()->actions().size(), 2);
  for (const bool drawing : {false, true}) {
    SCOPED_TRACE(drawing);
    // Each of the two prints writes to a file of its own, so the closed round of the second one
    // starts with no file.
    editor.printerFile = File(drawing ? QStringLiteral("meshdrawing") : QStringLiteral("meshform"));
    ExpectPreviewPrintsWhatItShows(
        [&] { return drawing ? editor.PreviewDrawingClick() : editor.PreviewFormClick(); },
        editor.printerFile, 1);
  }
  EXPECT_TRUE(messages_.texts.empty());
}

}  // namespace
}  // namespace koltra
