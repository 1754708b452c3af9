// Writing a PDF file through QPdfWriter, with the page set-up of the printed forms.
#include "PdfDocument.h"

#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "QPainterCanvas.h"
#include "core/FileReplacement.h"

namespace koltra {

namespace {

constexpr int kDotsPerInch = 254;  // one dot = 0.1 mm = one unit
constexpr const char* kAuthor = "Koltra";
constexpr const char* kNotOpened = "Document not opened";

// Qt's writer has no author field of its own: the author goes into the document's
// XMP metadata (dc:creator), beside the title and the creating program.
QByteArray XmpMetadata(const QString& title) {
  const QString author = QString::fromUtf8(kAuthor);
  const QString xmp =
      QStringLiteral(
          "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
          "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
          " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
          "  <rdf:Description rdf:about=\"\"\n"
          "    xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
          "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
          "   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
          "   <dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
          "   <xmp:CreatorTool>%2</xmp:CreatorTool>\n"
          "  </rdf:Description>\n"
          " </rdf:RDF>\n"
          "</x:xmpmeta>\n"
          "<?xpacket end=\"w\"?>")
          .arg(title.toHtmlEscaped(), author);
  return xmp.toUtf8();
}

// Hands the writer's bytes to the temporary file; a write that fails is kept by the
// replacement and reported when the file is put in place.
class ReplacementDevice : public QIODevice {
 public:
  explicit ReplacementDevice(FileReplacement& file) : file_(file) {}
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    return file_.Write(std::string_view(data, static_cast<std::size_t>(size))) ? size : -1;
  }

 private:
  FileReplacement& file_;
};

}  // namespace

PdfDocument::PdfDocument(UserMessages& messages) : messages_(messages) {}

PdfDocument::~PdfDocument() {
  if (IsOpen()) End();
}

// Qt's page sizes are upright; a paper wider than high is the same size turned.
static QPageLayout PageLayoutOf(const PdfPaper& paper) {
  const bool landscape = paper.WidthMm > paper.HeightMm;
  const QSizeF upright(std::min(paper.WidthMm, paper.HeightMm),
                       std::max(paper.WidthMm, paper.HeightMm));
  return QPageLayout(QPageSize(upright, QPageSize::Millimeter),
                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0));
}

bool PdfDocument::Begin(const std::string& fileName, const std::string& title, PdfPaper paper) {
  if (IsOpen()) End();
  fileName_ = fileName;
  file_ = std::make_unique<FileReplacement>();
  if (!file_->Begin(fileName)) {
    messages_.Show("Kan inte skapa filen " + fileName + ": " + file_->Error());
    file_.reset();
    return false;
  }
  device_ = std::make_unique<ReplacementDevice>(*file_);
  device_->open(QIODevice::WriteOnly);
  const QString qtitle = QString::fromStdString(title);
  writer_ = std::make_unique<QPdfWriter>(device_.get());
  writer_->setResolution(kDotsPerInch);
  writer_->setPageLayout(PageLayoutOf(paper));
  writer_->setTitle(qtitle);
  writer_->setCreator(QString::fromUtf8(kAuthor));
  writer_->setDocumentXmpMetadata(XmpMetadata(qtitle));

  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(writer_.get())) {
    messages_.Show("Kan inte skapa filen " + fileName);
    painter_.reset();
    writer_.reset();
    device_.reset();
    file_.reset();
    return false;
  }
  canvas_ = std::make_unique<QPainterCanvas>(*painter_, QPainterCanvas::Surface::Paper);
  return true;
}

bool PdfDocument::NewPage() {
  if (!IsOpen()) {
    NotOpened();
    return false;
  }
  canvas_->NewPage();
  return true;
}

bool PdfDocument::End() {
  if (!IsOpen()) {
    NotOpened();
    return false;
  }
  canvas_.reset();
  painter_->end();
  painter_.reset();
  writer_.reset();
  device_.reset();
  const bool written = file_->Commit();
  if (!written) messages_.Show("Kan inte skriva filen " + fileName_ + ": " + file_->Error());
  file_.reset();
  return written;
}

Canvas* PdfDocument::Page() {
  return canvas_.get();
}

void PdfDocument::NotOpened() {
  messages_.Show(kNotOpened);
}

}  // namespace koltra
