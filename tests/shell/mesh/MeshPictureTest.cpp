// The mesh picture in the windows and on paper: the picture box paints a valid mesh
// and stays white without one, the editor and the fast-mesh dialog keep their pictures
// up to date, the editor prints its form and its drawing, and a PDF run of mesh pages
// writes one page per mesh page.
#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "WidgetTestSupport.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "core/UserMessages.h"
#include "document/ColumnDefaults.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "output/MeshDiagram.h"
#include "output/MeshPrint.h"
#include "output/PrintTarget.h"
#include "qt/PdfDocument.h"
#include "shell/mesh/FastMeshDialog.h"
#include "shell/mesh/MeshEditor.h"
#include "shell/mesh/MeshPicture.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;

// Pixels of the picture that are not white.
int InkedPixels(QWidget& picture) {
  // The size is fixed before the grab so counts compare across tests: 480x240 is 115200 pixels, so
  // the 1000-pixel threshold used below is under one per cent of the box.
  picture.resize(480, 240);
  const QImage image = picture.grab().toImage();
  int inked = 0;
  // Any pixel not exactly white counts, so grey anti-aliased edges count as ink too.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) inked += image.pixel(x, y) != qRgb(255, 255, 255);
  return inked;
}

// Each test starts from a fresh copy of the demo data in a temporary folder, with the editor
// prepared on the loaded mesh pages and showing page 0.
class MeshPictureWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    // Mesh pages come back through the fourth argument; the third is left null.
    ASSERT_TRUE(test::LoadCopyOfDemo(folder_, pages_, nullptr, &meshPages_));
    // The head page is cleared before Prepare receives it, so the editor starts from an empty
    // head.
    PageHandler::ClearPage(defaultHead_);
    ASSERT_TRUE(editor_.Prepare(meshPages_, {}, defaultHead_, defaults_, 0));
  }
  fs::path File(const char* name) const { return fs::path(folder_.path().toStdString()) / name; }
  // Only the "Pages:" line of pdfinfo is kept, with runs of spaces squeezed to one, so a one-page
  // file yields exactly "Pages: 1\n".
  static std::string Pages(const fs::path& file) {
    return test::Output("pdfinfo " + test::Quoted(file) + " | grep '^Pages:' | tr -s ' '");
  }
  static std::string Text(const fs::path& file) {
    return test::Output("pdftotext " + test::Quoted(file) + " -");
  }

  QTemporaryDir folder_;
  // Declared before the handlers and the editor, which take it in their constructors; members are
  // built in declaration order.
  CollectedMessages messages_;
  PageHandler pages_{messages_};
  MeshPageHandler meshPages_{messages_};
  SchedulePage defaultHead_;
  ColumnDefaults defaults_;
  // Printing goes into a PDF file, or the dialog is cancelled when no file is given.
  test::ScriptedPrinting<MeshEditor> editor_{messages_};
};

TEST_F(MeshPictureWindowTest, PictureBoxPaintsAValidMeshOnly) {
  MeshPicture picture;
  // With no mesh set, the box paints nothing at all.
  EXPECT_EQ(InkedPixels(picture), 0);
  picture.SetMesh(editor_.CurrentPage().Mesh);
  EXPECT_GT(InkedPixels(picture), 1000);
  // After ClearPicture the box is as blank as before SetMesh.
  picture.ClearPicture();
  EXPECT_EQ(InkedPixels(picture), 0);
}

TEST_F(MeshPictureWindowTest, EditorShowsThePageOnScreenAndItsEdits) {
  MeshPicture& picture = *editor_.Picture();
  // Demo page 0 has 16 longitudinal and 17 transverse wires.
  EXPECT_EQ(picture.Graph().Coordinates().L1.WireCount, 16);
  EXPECT_EQ(picture.Graph().Coordinates().T.WireCount, 17);
  EXPECT_GT(InkedPixels(picture), 1000);

  editor_.SelectPage(1);  // N2 has two longitudinal groups
  EXPECT_EQ(picture.Graph().Coordinates().L2.WireCount, 9);
  // Switching pages leaves both print buttons enabled.
  EXPECT_TRUE(editor_.PrintFormButton()->isEnabled());
  EXPECT_TRUE(editor_.PrintDrawingButton()->isEnabled());
}

TEST_F(MeshPictureWindowTest, FastMeshPreviewFollowsTheValues) {
  FastMeshDialog fast;
  // A reference into the preview's graph, so the checks after the spin box change read the updated
  // values without fetching them again.
  const MeshCoordinates& shown = fast.Preview()->Graph().Coordinates();
  EXPECT_EQ(shown.Common.Length, 5000);
  EXPECT_GT(shown.L1.WireCount, 0);
  // Changing the spin box alone updates the preview; no button is pressed.
  fast.MeshLength()->setValue(3000);
  EXPECT_EQ(shown.Common.Length, 3000);
  EXPECT_GT(InkedPixels(*fast.Preview()), 1000);
}

TEST_F(MeshPictureWindowTest, EditorPrintsItsFormAndItsDrawing) {
  // printerFile is still empty here, so the scripted printing cancels and the click reports false.
  EXPECT_FALSE(editor_.PrintFormClick());  // the printer dialog cancelled

  struct Case {
    const char* file;
    bool drawing;
    std::vector<std::string> texts;
  };
  const std::vector<Case> cases = {
      {"form.pdf", false, {"NÄTFÖRTECKNING", "NK500AB-W", "47.38", "Bottenplatta"}},
      {"drawing.pdf", true, {"Vikt per nät: 47.38kg", "16x300", "5000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path file = File(c.file);
    editor_.printerFile = QString::fromStdString(file.string());
    EXPECT_TRUE(c.drawing ? editor_.PrintDrawingClick() : editor_.PrintFormClick());
    ASSERT_TRUE(fs::exists(file));
    // Without pdfinfo or pdftotext, only the file's existence is checked for this case.
    if (!test::HaveProgram("pdfinfo") || !test::HaveProgram("pdftotext")) continue;
    EXPECT_EQ(Pages(file), "Pages: 1\n");
    const std::string text = Text(file);
    for (const std::string& expected : c.texts)
      EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
  // Neither print, nor the cancelled one, left a message for the user.
  EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(MeshPictureWindowTest, PdfRunWritesOnePagePerMeshPage) {
  const fs::path file = File("meshes.pdf");
  std::vector<std::string> names;
  meshPages_.NameList(names, true);
  ASSERT_EQ(names.size(), 4u);
  {
    PdfDocument pdf(messages_);
    ASSERT_TRUE(pdf.Begin(file.string(), std::string(kMeshFormPrintTitle)));
    // The four names from NameList are printed in one run, which must give four PDF pages.
    EXPECT_TRUE(PrintMeshPages(meshPages_, names, *pdf.Page(), PrintTarget::Pdf(Settings())));
    EXPECT_TRUE(pdf.End());
  }
  ASSERT_TRUE(fs::exists(file));
  if (!test::HaveProgram("pdfinfo")) GTEST_SKIP() << "pdfinfo is not installed";
  EXPECT_EQ(Pages(file), "Pages: 4\n");
  if (test::HaveProgram("pdftotext")) {
    EXPECT_NE(Text(file).find("Vikt per nät: 47.38kg"), std::string::npos);
  }
}

}  // namespace
}  // namespace koltra
