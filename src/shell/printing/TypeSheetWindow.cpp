// The shape sheet window: renders the two pictures once, shows them fitted to the
// window, and prints the sheet on the printer or into a PDF file.
#include "shell/printing/TypeSheetWindow.h"

#include <QDate>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <string>

#include "core/Settings.h"
#include "core/UserMessages.h"
#include "output/MeasuringPrinciple.h"
#include "output/PrintTarget.h"
#include "output/TypeSheet.h"
#include "qt/PdfDocument.h"
#include "qt/QPainterCanvas.h"
#include "shell/common/WidgetPlacement.h"
#include "shell/printing/PrintDialogs.h"
#include "shell/printing/PrintPreview.h"

namespace koltra {
namespace {

// The key under which the settings store keeps this window's placement; the constructor restores
// and done saves under the same key, so both read it from here.
constexpr const char* kPlacementName = "Type2AForm";
constexpr const char* kCaption = "B2A typblad";

// Preview and printing both take the page setup from here: A4, titled with kTypeSheetTitle, whose
// length is passed explicitly so the text needs no terminating null.
SheetSetup TypeSheetSetup() {
  return {QPageSize::A4, QString::fromUtf8(kTypeSheetTitle.data(),
                                           static_cast<qsizetype>(kTypeSheetTitle.size()))};
}

// Paints an image fitted into the widget, keeping its proportions.
class FittedImageView : public QWidget {
 public:
  FittedImageView(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    // The view can shrink to a quarter of its picture and no further: 375 × 199 pixels for the
    // 1500 × 797 descriptions (integer division drops the remainder), 126 × 30 for the 504 × 120
    // principle.
    setMinimumSize(image.width() / 4, image.height() / 4);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    // The white fill covers the bands left beside or above the picture when its proportions differ
    // from the view's.
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The largest size that fits both ways; e.g. the 1500 × 797 picture in an 800 × 600 view
    // becomes about 800 × 425, and the next line centres it about 87 pixels from the top.
    const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                       fitted);
    painter.drawImage(target, image_);
  }

 private:
  // A reference, not a copy: the image must stay alive and unchanged while the view paints; the
  // window passes its own rendered members.
  const QImage& image_;
};

// A white image of `width` × `height` pixels with `draw` done on it through a window
// canvas.
template <typename Draw>
QImage RenderPicture(int width, int height, Draw draw) {
  // A new QImage's pixels are not set, hence the white fill before anything is drawn.
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterCanvas canvas(painter, QPainterCanvas::Surface::Window);
  draw(canvas);
  return image;
}

}  // namespace

TypeSheetWindow::TypeSheetWindow(UserMessages& messages, SettingsStore* store, QWidget* parent)
    : QDialog(parent), messages_(messages), store_(store) {
  setWindowTitle(QString::fromUtf8(kCaption));
  setModal(false);
  // The pictures are rendered before the views are made, because each view keeps a reference to
  // its image from construction on.
  descriptions_ = RenderDescriptions(picture_);
  principle_ = RenderPrinciple();

  view_ = new FittedImageView(descriptions_, this);
  principleView_ = new FittedImageView(principle_, this);
  preview_ = new QPushButton(QStringLiteral("Förhandsgranska"), this);
  print_ = new QPushButton(QString::fromUtf8("Skriv ut"), this);
  pdf_ = new QPushButton(QString::fromUtf8("PDF"), this);
  close_ = new QPushButton(QString::fromUtf8("Stäng"), this);
  connect(preview_, &QPushButton::clicked, this, [this] { Preview(); });
  connect(print_, &QPushButton::clicked, this, [this] { PrintSheet(); });
  connect(pdf_, &QPushButton::clicked, this, [this] { SaveAsPdf(); });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(preview_);
  buttons->addWidget(print_);
  buttons->addWidget(pdf_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  // The pictures share the height as on the sheet.
  layout->addWidget(view_, TypeSheetPicture::kHeight);
  // The stretch factors are the pictures' heights, 797 and 120, so spare height is shared in that
  // proportion.
  layout->addWidget(principleView_, MeasuringPrinciple::kHeight);
  layout->addLayout(buttons);
  // A first size of half the picture width plus 20 (770) by half the combined height plus 60 (458
  // + 60 = 518); a placement restored from the store replaces it.
  resize(TypeSheetPicture::kWidth / 2 + 20,
         (TypeSheetPicture::kHeight + MeasuringPrinciple::kHeight) / 2 + 60);
  RestoreWidgetPlacement(*this, store_, kPlacementName, false);
}

void TypeSheetWindow::ShowSheet() {
  show();
  raise();
  activateWindow();
}

ContentsHeader TypeSheetWindow::DefaultHeader() {
  const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
  // Object and responsible stay empty; the date is today's in ISO form, year-month-day.
  ContentsHeader header = MakeContHeader("", "", today, Settings());
  header.PageText = CoverPageText(1, 1);
  return header;
}

QImage TypeSheetWindow::RenderDescriptions(const TypeSheetPicture& picture) {
  return RenderPicture(TypeSheetPicture::kWidth, TypeSheetPicture::kHeight,
                       [&picture](Canvas& canvas) { picture.Draw(canvas); });
}

QImage TypeSheetWindow::RenderPrinciple() {
  return RenderPicture(MeasuringPrinciple::kWidth, MeasuringPrinciple::kHeight,
                       [](Canvas& canvas) { MeasuringPrinciple::Draw(canvas); });
}

void TypeSheetWindow::PaintSheet(Canvas& canvas, const PrintTarget& target,
                                 const ContentsHeader& header) const {
  // A fresh TypeSheet is laid out for each target, so printer and PDF page each get one fitted to
  // their own target; it draws from picture_, not from the rendered images.
  TypeSheet form(target);
  form.SetupCanvas(0, 0, 0, 0, true, canvas);
  form.SetHeader(header);
  form.SetPicture(&picture_);
  form.PrintPage();
}

bool TypeSheetWindow::PrintSheet() {
  return PrintSheet(DefaultHeader());
}

bool TypeSheetWindow::Preview() {
  // The marking of the moment, so that the print from the preview carries what was seen.
  const ContentsHeader header = DefaultHeader();
  const SheetDrawing draw = [this, &header](Canvas& canvas, const PrintTarget& target) {
    PaintSheet(canvas, target, header);
    return true;
  };
  // The && means the printer dialog comes only when the user printed from the preview, and then
  // with the same header, so the printed date is the one that was previewed.
  return AskPrintFromPreview(TypeSheetSetup(), draw, this) && PrintSheet(header);
}

bool TypeSheetWindow::PrintSheet(const ContentsHeader& header) {
  QPrinter printer(QPrinter::HighResolution);
  // The printer is set up before the dialog, so the dialog opens on the sheet's A4 page;
  // cancelling returns false before anything is drawn.
  SetUpSheetPrinter(printer, TypeSheetSetup());
  if (!Targets().ChoosePrinter(printer, this)) return false;
  const SheetDrawing draw = [&](Canvas& canvas, const PrintTarget& target) {
    PaintSheet(canvas, target, header);
    return true;
  };
  return PrintOnPaper(printer, draw, &messages_);
}

bool TypeSheetWindow::SaveAsPdf() {
  return SaveAsPdf(DefaultHeader());
}

bool TypeSheetWindow::SaveAsPdf(const ContentsHeader& header) {
  const QString fileName = Targets().ChoosePdfFile(this, LastUsedFolder());
  // An empty name means the dialog was cancelled; nothing is written then.
  if (fileName.isEmpty()) return false;
  PdfDocument pdf(messages_);
  // When Begin fails nothing is painted and false is returned.
  if (!pdf.Begin(fileName.toStdString(), std::string(kTypeSheetTitle))) return false;
  PaintSheet(*pdf.Page(), PrintTarget::Pdf(Settings()), header);
  // The result is what End reports, so a failure while finishing the file also gives false.
  return pdf.End();
}

void TypeSheetWindow::done(int result) {
  // Every way of closing goes through done, the close button's reject included, so the placement
  // is saved here before the dialog closes.
  SaveWidgetPlacement(*this, store_, kPlacementName);
  QDialog::done(result);
}

}  // namespace koltra
