// PDF files written through the canvas: their text, pages, page size and
// metadata as a PDF reader sees them, and the failures of a document that cannot
// be written or is not open.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "QtTestSupport.h"
#include "core/UserMessages.h"
#include "qt/PdfDocument.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder, checked valid before the body runs, and a message
// collector that the PDF documents report into, so a test can check exactly what was reported.
class PdfDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The GUI application is ensured before any PdfDocument is made; a folder that could not be
    // made stops the test at once.
    test::EnsureGuiApplication();
    ASSERT_TRUE(dir_.isValid());
  }
  fs::path File(const char* name) const { return fs::path(dir_.path().toStdString()) / name; }

  // Reads the first five bytes raw; a missing or empty file leaves the five zero bytes in place,
  // so the comparison with "%PDF-" fails.
  static std::string Head(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    return head;
  }
  // "-" sends the text to standard output; pdftotext puts a form feed between pages, which the
  // first test uses to tell page one from page two.
  static std::string Text(const fs::path& file) {
    return test::Output("pdftotext -layout " + test::Quoted(file) + " -");
  }
  // The options go before the file, e.g. "-meta" prints the XML metadata instead of the summary.
  static std::string Info(const fs::path& file, const char* options = "") {
    return test::Output(std::string("pdfinfo ") + options + " " + test::Quoted(file));
  }

  QTemporaryDir dir_;
  CollectedMessages messages_;
};

TEST_F(PdfDocumentTest, PagesHoldWhatWasDrawnOnThem) {
  const fs::path file = File("two.pdf");
  {
    PdfDocument pdf(messages_);
    ASSERT_TRUE(pdf.Begin(file.string(), "Koltra - ILF"));
    Canvas& page = *pdf.Page();
    // 2970 by 2100 matches landscape A4, 297 by 210 mm, which pdfinfo reports below as 842 x 595
    // pts.
    EXPECT_EQ(page.PageWidth(), 2970);
    EXPECT_EQ(page.PageHeight(), 2100);
    page.SetFont({"Arial", 60, false, false, 0, kCanvasBlack});
    page.TextOut(200, -200, "ARMERINGSFÖRTECKNING");
    page.Line(100, -300, 2870, -300);
    ASSERT_TRUE(pdf.NewPage());
    page.SetFont({"Courier New", 60, false, false, 0, kCanvasBlack});
    // Swedish letters and ‡ must come through the font and the encoding intact for pdftotext to
    // find them again.
    page.TextOut(200, -1900, "Åsa ‡ 12,5");
    EXPECT_TRUE(pdf.End());
  }
  EXPECT_TRUE(messages_.texts.empty());
  ASSERT_EQ(Head(file), "%PDF-");
  if (!test::HaveProgram("pdftotext") || !test::HaveProgram("pdfinfo"))
    GTEST_SKIP() << "poppler-utils are not installed";
  const std::string text = Text(file);
  EXPECT_NE(text.find("ARMERINGSFÖRTECKNING"), std::string::npos) << text;
  EXPECT_NE(text.find("Åsa ‡ 12,5"), std::string::npos) << text;
  // The first form feed ends page one, so the title must be found before it.
  EXPECT_LT(text.find("ARMERINGSFÖRTECKNING"), text.find('\f')) << "the title is on page one";
  const std::string info = Info(file);
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("842 x 595 pts (A4)"), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           Koltra - ILF"), std::string::npos) << info;
  EXPECT_NE(info.find("Creator:         Koltra"), std::string::npos) << info;
  const std::string meta = Info(file, "-meta");
  EXPECT_NE(meta.find("<dc:creator><rdf:Seq><rdf:li>Koltra</rdf:li>"), std::string::npos) << meta;
}

TEST_F(PdfDocumentTest, DocumentLeftOpenIsCompletedWithItsPages) {
  const fs::path file = File("open.pdf");
  {
    PdfDocument pdf(messages_);
    ASSERT_TRUE(pdf.Begin(file.string(), "Koltra - ILF"));
    pdf.Page()->TextOut(100, -100, "SIDA ETT");
  }
  ASSERT_EQ(Head(file), "%PDF-");
  if (!test::HaveProgram("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  EXPECT_NE(Text(file).find("SIDA ETT"), std::string::npos);
}

TEST_F(PdfDocumentTest, FileThatCannotBeCreatedIsReportedAndNothingIsOpen) {
  const fs::path file = File("missing-folder") / "out.pdf";
  PdfDocument pdf(messages_);
  // A failed Begin reports one message naming the path, leaves no page and creates no file.
  EXPECT_FALSE(pdf.Begin(file.string(), "Koltra - ILF"));
  EXPECT_FALSE(pdf.IsOpen());
  EXPECT_EQ(pdf.Page(), nullptr);
  ASSERT_EQ(messages_.texts.size(), 1u);
  EXPECT_NE(messages_.texts[0].find(file.string()), std::string::npos) << messages_.texts[0];
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(PdfDocumentTest, PagesAndEndNeedAnOpenDocument) {
  // Without Begin, NewPage and End each fail with "Document not opened"; an End after an End that
  // succeeded fails too.
  PdfDocument pdf(messages_);
  EXPECT_FALSE(pdf.NewPage());
  EXPECT_FALSE(pdf.End());
  EXPECT_EQ(messages_.texts,
            (std::vector<std::string>{"Document not opened", "Document not opened"}));
  ASSERT_TRUE(pdf.Begin(File("once.pdf").string(), "t"));
  EXPECT_TRUE(pdf.End());
  EXPECT_FALSE(pdf.End()) << "ended once already";
}

}  // namespace
}  // namespace koltra
