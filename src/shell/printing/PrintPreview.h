// The print preview "Förhandsgranska" of every print: the sheets are drawn by the
// print's own drawing onto the preview's pages, so what is seen is what the paper
// gets. The preview only shows; "Skriv ut…" closes it and leaves the real print to
// the window that opened it, with its own printer dialog.
#pragma once

#include <QDialog>
#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <functional>

class QAction;
class QLabel;
class QPrintPreviewWidget;
class QToolBar;

namespace koltra {

class Canvas;
struct PrintTarget;
class UserMessages;

// The paper and the job title a print sets up on its printer; the sheets are always
// drawn for landscape.
struct SheetSetup {
  QPageSize::PageSizeId Paper = QPageSize::A4;
  QString Title;
};

// Draws every sheet of one print, starting a new page between sheets; false when a
// sheet failed.
using SheetDrawing = std::function<bool(Canvas& canvas, const PrintTarget& target)>;

// Paper, landscape and job title on `printer`, as the prints set them.
void SetUpSheetPrinter(QPrinter& printer, const SheetSetup& setup);

// Draws the sheets on `printer` through a paper canvas. False when painting could not
// start (then `messages`, when given, is told so), a sheet failed or the printer
// reported an error.
bool PaintSheets(QPrinter& printer, const SheetDrawing& draw, UserMessages* messages = nullptr);

// A window's print on the printer the user chose in the printer dialog: PaintSheets,
// the sheets drawn for landscape whatever the dialog chose.
bool PrintOnPaper(QPrinter& printer, const SheetDrawing& draw, UserMessages* messages = nullptr);

class PrintPreviewDialog : public QDialog {
  Q_OBJECT

 public:
  // `printCaption` names what accepting does ("Skriv ut…" unless the print writes a
  // PDF file).
  PrintPreviewDialog(const SheetSetup& setup, SheetDrawing draw, QWidget* parent = nullptr,
                     const QString& printCaption = QStringLiteral("Skriv ut…"));

  // Draws the sheets again into the view.
  void UpdatePreview();
  int PageCount() const;
  int CurrentPage() const;
  void SetCurrentPage(int page);
  // The view's zoom (1 = the page at its real size on the screen).
  double ZoomFactor() const;

  QPrintPreviewWidget* View() const { return view_; }
  QToolBar* ToolBar() const { return toolBar_; }
  QLabel* PageLabel() const { return pageLabel_; }
  QAction* FirstAction() const { return first_; }
  QAction* PreviousAction() const { return previous_; }
  QAction* NextAction() const { return next_; }
  QAction* LastAction() const { return last_; }
  QAction* ZoomInAction() const { return zoomIn_; }
  QAction* ZoomOutAction() const { return zoomOut_; }
  QAction* FitWidthAction() const { return fitWidth_; }
  QAction* FitPageAction() const { return fitPage_; }
  QAction* PrintAction() const { return print_; }
  QAction* CloseAction() const { return close_; }

 private:
  void BuildToolBar(const QString& printCaption);
  void ShowPageState();

  QPrinter printer_{QPrinter::HighResolution};
  SheetDrawing draw_;
  QPrintPreviewWidget* view_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QLabel* pageLabel_ = nullptr;
  QAction* first_ = nullptr;
  QAction* previous_ = nullptr;
  QAction* next_ = nullptr;
  QAction* last_ = nullptr;
  QAction* zoomIn_ = nullptr;
  QAction* zoomOut_ = nullptr;
  QAction* fitWidth_ = nullptr;
  QAction* fitPage_ = nullptr;
  QAction* print_ = nullptr;
  QAction* close_ = nullptr;
};

// Shows the preview modally, at page `firstPage`; true when the user chose to print
// from it.
bool AskPrintFromPreview(const SheetSetup& setup, const SheetDrawing& draw, QWidget* parent,
                         const QString& printCaption = QStringLiteral("Skriv ut…"),
                         int firstPage = 1);

}  // namespace koltra
