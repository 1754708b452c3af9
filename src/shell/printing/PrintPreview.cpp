// The print preview window and the painting it shares with the prints.
#include "shell/printing/PrintPreview.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/Settings.h"
#include "core/UserMessages.h"
#include "output/PrintTarget.h"
#include "qt/QPainterCanvas.h"

namespace koltra {
namespace {

// One click of "Zooma in" or "Zooma ut".
constexpr double kZoomStep = 1.25;

}  // namespace

// The orientation is always landscape; only the paper size and the title come from `setup`.
void SetUpSheetPrinter(QPrinter& printer, const SheetSetup& setup) {
  printer.setPageSize(QPageSize(setup.Paper));
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName(setup.Title);
}

bool PaintSheets(QPrinter& printer, const SheetDrawing& draw, UserMessages* messages) {
  QPainter painter;
  if (!painter.begin(&printer)) {
    if (messages != nullptr) messages->Show("Utskriften kunde inte startas.");
    return false;
  }
  bool drawn = false;
  {
    // The canvas lives in its own scope, so it is destroyed before painter.end() runs.
    QPainterCanvas canvas(painter, QPainterCanvas::Surface::Paper);
    drawn = draw(canvas, PrintTarget::Paper(Settings()));
  }
  // Ended also after a failure, so the sheets drawn so far stay.
  const bool ended = painter.end();
  // True only when the drawing, the end of painting and the printer state all succeed; a printer
  // error after good drawing still answers false.
  return drawn && ended && printer.printerState() != QPrinter::Error;
}

bool PrintOnPaper(QPrinter& printer, const SheetDrawing& draw, UserMessages* messages) {
  // Landscape is set again because the user's printer dialog may have changed the orientation.
  printer.setPageOrientation(QPageLayout::Landscape);
  return PaintSheets(printer, draw, messages);
}

PrintPreviewDialog::PrintPreviewDialog(const SheetSetup& setup, SheetDrawing draw, QWidget* parent,
                                       const QString& printCaption)
    : QDialog(parent), draw_(std::move(draw)) {
  setWindowTitle(QStringLiteral("Förhandsgranska"));
  SetUpSheetPrinter(printer_, setup);
  // The widget paints its pages through printer_, set up above with the print's paper and title.
  view_ = new QPrintPreviewWidget(&printer_, this);
  view_->setViewMode(QPrintPreviewWidget::SinglePageView);
  view_->setZoomMode(QPrintPreviewWidget::FitInView);
  connect(view_, &QPrintPreviewWidget::paintRequested, this,
          [this](QPrinter* printer) { PaintSheets(*printer, draw_); });
  BuildToolBar(printCaption);
  connect(view_, &QPrintPreviewWidget::previewChanged, this, [this] { ShowPageState(); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolBar_);
  layout->addWidget(view_, 1);
  resize(1000, 760);
}

void PrintPreviewDialog::BuildToolBar(const QString& printCaption) {
  toolBar_ = new QToolBar(this);
  const auto add = [this](const QString& text, const QString& tip, QStyle::StandardPixmap icon,
                          const QKeySequence& key, auto slot) {
    QAction* action = toolBar_->addAction(text);
    action->setToolTip(tip);
    // SP_CustomBase stands for "no icon" in this helper.
    if (icon != QStyle::SP_CustomBase) action->setIcon(style()->standardIcon(icon));
    if (!key.isEmpty()) action->setShortcut(key);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  const auto go = [this](int page) {
    // A negative page means the last one, read when clicked, since the page count is known only
    // after drawing.
    return [this, page] { SetCurrentPage(page < 0 ? PageCount() : page); };
  };
  first_ = add(QStringLiteral("Första sidan"), QStringLiteral("Första sidan"),
               QStyle::SP_MediaSkipBackward, QKeySequence(Qt::CTRL | Qt::Key_Home), go(1));
  previous_ = add(QStringLiteral("Föregående sida"), QStringLiteral("Föregående sida"),
                  QStyle::SP_ArrowLeft, QKeySequence(Qt::Key_PageUp),
                  [this] { SetCurrentPage(CurrentPage() - 1); });
  pageLabel_ = new QLabel(toolBar_);
  pageLabel_->setContentsMargins(6, 0, 6, 0);
  toolBar_->addWidget(pageLabel_);
  next_ = add(QStringLiteral("Nästa sida"), QStringLiteral("Nästa sida"), QStyle::SP_ArrowRight,
              QKeySequence(Qt::Key_PageDown), [this] { SetCurrentPage(CurrentPage() + 1); });
  last_ = add(QStringLiteral("Sista sidan"), QStringLiteral("Sista sidan"),
              QStyle::SP_MediaSkipForward, QKeySequence(Qt::CTRL | Qt::Key_End), go(-1));
  toolBar_->addSeparator();
  zoomIn_ = add(QStringLiteral("Zooma in"), QStringLiteral("Zooma in"), QStyle::SP_CustomBase,
                QKeySequence(QKeySequence::ZoomIn), [this] { view_->zoomIn(kZoomStep); });
  zoomOut_ = add(QStringLiteral("Zooma ut"), QStringLiteral("Zooma ut"), QStyle::SP_CustomBase,
                 QKeySequence(QKeySequence::ZoomOut), [this] { view_->zoomOut(kZoomStep); });
  fitWidth_ = add(QStringLiteral("Anpassa bredd"), QStringLiteral("Sidans bredd i fönstret"),
                  QStyle::SP_CustomBase, {}, [this] { view_->fitToWidth(); });
  fitPage_ = add(QStringLiteral("Hela sidan"), QStringLiteral("Hela sidan i fönstret"),
                 QStyle::SP_CustomBase, {}, [this] { view_->fitInView(); });
  toolBar_->addSeparator();
  // The tooltip is the caption without the ellipsis character U+2026.
  print_ = add(printCaption, QString(printCaption).remove(QChar(0x2026)), QStyle::SP_CustomBase,
               QKeySequence(Qt::CTRL | Qt::Key_P), [this] { accept(); });
  close_ = add(QStringLiteral("Stäng"), QStringLiteral("Stäng förhandsgranskningen"),
               QStyle::SP_CustomBase, {}, [this] { reject(); });
  ShowPageState();
}

void PrintPreviewDialog::UpdatePreview() {
  view_->updatePreview();
  ShowPageState();
}

int PrintPreviewDialog::PageCount() const {
  return view_->pageCount();
}

int PrintPreviewDialog::CurrentPage() const {
  return view_->currentPage();
}

void PrintPreviewDialog::SetCurrentPage(int page) {
  // Clamped into 1..PageCount: 7 with 5 pages goes to 5, and 0 goes to 1. With no pages the
  // current page is left alone.
  if (PageCount() > 0) view_->setCurrentPage(std::clamp(page, 1, PageCount()));
  ShowPageState();
}

double PrintPreviewDialog::ZoomFactor() const {
  return view_->zoomFactor();
}

void PrintPreviewDialog::ShowPageState() {
  const int count = PageCount();
  // With no pages the label reads "Sida 0 av 0", and every move action is off because 0 is neither
  // above 1 nor below 0.
  const int page = count > 0 ? CurrentPage() : 0;
  pageLabel_->setText(QStringLiteral("Sida %1 av %2").arg(page).arg(count));
  first_->setEnabled(page > 1);
  previous_->setEnabled(page > 1);
  next_->setEnabled(page < count);
  last_->setEnabled(page < count);
  print_->setEnabled(count > 0);
}

bool AskPrintFromPreview(const SheetSetup& setup, const SheetDrawing& draw, QWidget* parent,
                         const QString& printCaption, int firstPage) {
  PrintPreviewDialog preview(setup, draw, parent, printCaption);
  if (firstPage > 1) {
    // The sheets are drawn first, so the page count is known before SetCurrentPage clamps
    // `firstPage` into it.
    preview.UpdatePreview();
    preview.SetCurrentPage(firstPage);
  }
  return preview.exec() == QDialog::Accepted;
}

}  // namespace koltra
