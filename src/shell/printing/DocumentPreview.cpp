// The preview of a whole document's schedule sheets and its print.
#include "shell/printing/DocumentPreview.h"

#include <QPrinter>
#include <vector>

#include "document/PageHandler.h"
#include "output/SchedulePrint.h"
#include "shell/printing/PrintDialogs.h"
#include "shell/printing/PrintPreview.h"

namespace koltra {

bool PreviewDocumentPages(PageHandler& pages, QWidget* parent, PrintTargets& targets) {
  std::vector<int> positions;
  // Positions are 1-based and cover every page; for example, PageCount 3 gives {1, 2, 3}, and 0
  // pages gives no preview.
  for (int position = 1; position <= pages.PageCount(); ++position) positions.push_back(position);
  if (positions.empty()) return false;
  // The positions are copied into the drawing while the pages are referenced, so the same sheets
  // serve both the preview and the printer.
  const SheetDrawing draw = [&pages, positions](Canvas& canvas, const PrintTarget& target) {
    return PrintSchedulePages(pages, positions, canvas, target);
  };
  const SheetSetup setup{QPageSize::A4,
                         QString::fromUtf8(kSchedulePrintTitle.data(),
                                           static_cast<qsizetype>(kSchedulePrintTitle.size()))};
  // The preview opens at the current page; false when the user closes it without asking to print.
  if (!AskPrintFromPreview(setup, draw, parent, QStringLiteral("Skriv ut…"), pages.CurrentIndex()))
    return false;

  QPrinter printer(QPrinter::HighResolution);
  SetUpSheetPrinter(printer, setup);
  if (!targets.ChoosePrinter(printer, parent)) return false;
  // The same drawing goes to the chosen printer, so the printed sheets match the preview.
  return PrintOnPaper(printer, draw);
}

}  // namespace koltra
