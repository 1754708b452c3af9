// The shape sheet window: renders the shape descriptions once, shows them fitted to
// the window, and prints the sheet on the printer or into a PDF file.
#include "shell/printing/TypeSheetWindow.h"

#include <QDate>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <string>

#include "core/Settings.h"
#include "core/UserMessages.h"
#include "output/PrintTarget.h"
#include "output/TypeSheet.h"
#include "qt/PdfDocument.h"
#include "qt/QPainterCanvas.h"
#include "shell/common/WidgetPlacement.h"
#include "shell/printing/PrintDialogs.h"

namespace koltra {
namespace {

constexpr const char* kPlacementName = "Type2AForm";
constexpr const char* kCaption = "B2A typblad";

// Paints an image fitted into the widget, keeping its proportions.
class FittedImageView : public QWidget {
 public:
  FittedImageView(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    setMinimumSize(TypeSheetPicture::kWidth / 4, TypeSheetPicture::kHeight / 4);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                       fitted);
    painter.drawImage(target, image_);
  }

 private:
  const QImage& image_;
};

}  // namespace

TypeSheetWindow::TypeSheetWindow(UserMessages& messages, SettingsStore* store, QWidget* parent)
    : QDialog(parent), messages_(messages), store_(store) {
  setWindowTitle(QString::fromUtf8(kCaption));
  setModal(false);
  descriptions_ = RenderDescriptions(picture_);
  descriptionsBitmap_ = ToCanvasBitmap(descriptions_);

  view_ = new FittedImageView(descriptions_, this);
  print_ = new QPushButton(QString::fromUtf8("Skriv ut"), this);
  pdf_ = new QPushButton(QString::fromUtf8("PDF"), this);
  close_ = new QPushButton(QString::fromUtf8("Stäng"), this);
  connect(print_, &QPushButton::clicked, this, [this] { PrintSheet(); });
  connect(pdf_, &QPushButton::clicked, this, [this] { SaveAsPdf(); });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(print_);
  buttons->addWidget(pdf_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  layout->addLayout(buttons);
  resize(TypeSheetPicture::kWidth / 2 + 20, TypeSheetPicture::kHeight / 2 + 60);
  RestoreWidgetPlacement(*this, store_, kPlacementName, false);
}

void TypeSheetWindow::ShowSheet() {
  show();
  raise();
  activateWindow();
}

ContentsHeader TypeSheetWindow::DefaultHeader() {
  const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
  ContentsHeader header = MakeContHeader("", "", today, Settings());
  header.PageText = CoverPageText(1, 1);
  return header;
}

QImage TypeSheetWindow::RenderDescriptions(const TypeSheetPicture& picture) {
  QImage image(TypeSheetPicture::kWidth, TypeSheetPicture::kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont captionFont(QPainterCanvas::FaceFor("Arial"));
  captionFont.setPixelSize(TypeSheetPicture::kCaptionHeight - 6);
  captionFont.setBold(true);
  const auto& cells = picture.Cells();
  for (int index = 0; index < static_cast<int>(cells.size()); ++index) {
    const TypeSheetCellRect cell = picture.CellRect(index);
    painter.setPen(QPen(QColor(160, 160, 160), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cell.Left, cell.Top, cell.Width - 1, cell.Height - 1);
    painter.setPen(Qt::black);
    painter.setFont(captionFont);
    painter.drawText(QRect(cell.Left, cell.Top, cell.Width, TypeSheetPicture::kCaptionHeight),
                     Qt::AlignCenter, QString::fromStdString(cells[index].Code));
    if (!cells[index].Drawable) continue;
    // The bar is drawn in a window canvas whose top-left corner is the drawing rect's.
    const TypeSheetCellRect area = picture.DrawingRect(index);
    painter.save();
    painter.setClipRect(area.Left, area.Top, area.Width, area.Height);
    painter.translate(area.Left, area.Top);
    {
      QPainterCanvas canvas(painter, QPainterCanvas::Surface::Window);
      TypeSheetPicture::DrawBar(cells[index].Row, canvas, area.Width, area.Height);
    }
    painter.restore();
  }
  return image;
}

CanvasBitmap TypeSheetWindow::ToCanvasBitmap(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  CanvasBitmap bitmap;
  bitmap.Width = rgb.width();
  bitmap.Height = rgb.height();
  bitmap.Rgb.reserve(static_cast<std::size_t>(bitmap.Width) * bitmap.Height * 3);
  for (int y = 0; y < rgb.height(); ++y) {
    const uchar* line = rgb.constScanLine(y);
    bitmap.Rgb.insert(bitmap.Rgb.end(), line, line + static_cast<std::size_t>(bitmap.Width) * 3);
  }
  return bitmap;
}

void TypeSheetWindow::PaintSheet(Canvas& canvas, const PrintTarget& target,
                                 const ContentsHeader& header) const {
  // The measuring principle has no picture of its own: its place stays empty.
  TypeSheet form(target);
  form.SetupCanvas(0, 0, 0, 0, true, canvas);
  form.SetHeader(header);
  form.SetPictures(&descriptionsBitmap_, nullptr);
  form.PrintPage();
}

bool TypeSheetWindow::PrintSheet() {
  return PrintSheet(DefaultHeader());
}

bool TypeSheetWindow::PrintSheet(const ContentsHeader& header) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName(
      QString::fromUtf8(kTypeSheetTitle.data(), static_cast<qsizetype>(kTypeSheetTitle.size())));
  if (!ChoosePrinter(printer)) return false;
  // The sheet is drawn for landscape, whatever was chosen in the dialog.
  printer.setPageOrientation(QPageLayout::Landscape);
  QPainter painter;
  if (!painter.begin(&printer)) {
    messages_.Show("Utskriften kunde inte startas.");
    return false;
  }
  {
    QPainterCanvas canvas(painter, QPainterCanvas::Surface::Paper);
    PaintSheet(canvas, PrintTarget::Paper(Settings()), header);
  }
  return painter.end() && printer.printerState() != QPrinter::Error;
}

bool TypeSheetWindow::SaveAsPdf() {
  return SaveAsPdf(DefaultHeader());
}

bool TypeSheetWindow::SaveAsPdf(const ContentsHeader& header) {
  const QString fileName = ChoosePdfFile();
  if (fileName.isEmpty()) return false;
  PdfDocument pdf(messages_);
  if (!pdf.Begin(fileName.toStdString(), std::string(kTypeSheetTitle))) return false;
  PaintSheet(*pdf.Page(), PrintTarget::Pdf(Settings()), header);
  return pdf.End();
}

bool TypeSheetWindow::ChoosePrinter(QPrinter& printer) {
  return AskSystemPrinter(printer, this);
}

QString TypeSheetWindow::ChoosePdfFile() {
  return AskPdfFileName(this, LastUsedFolder());
}

void TypeSheetWindow::done(int result) {
  SaveWidgetPlacement(*this, store_, kPlacementName);
  QDialog::done(result);
}

}  // namespace koltra
