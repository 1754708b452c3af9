// The change sheet's print, preview and PDF file: the sheets are made from the comparison
// when each is asked for, so that a print from the preview prints what was seen.
#include "shell/printing/ChangeSheetPrint.h"

#include <QPageSize>
#include <QPrinter>
#include <string>

#include "core/Settings.h"
#include "document/PageHandler.h"
#include "output/PrintTarget.h"
#include "qt/PdfDocument.h"
#include "revisions/ChangeSheet.h"
#include "revisions/DocumentComparison.h"
#include "shell/printing/PrintDialogs.h"
#include "shell/printing/PrintPreview.h"

namespace koltra {
namespace {

SheetSetup ChangeSheetSetup() {
  return {QPageSize::A4, QStringLiteral("Koltra - ") +
                             QString::fromUtf8(kChangeSheetTitle.data(),
                                               static_cast<qsizetype>(kChangeSheetTitle.size()))};
}

SheetDrawing Drawing(const ChangeSheets& sheets) {
  return [&sheets](Canvas& canvas, const PrintTarget& target) {
    return PrintChangeSheets(sheets, canvas, target);
  };
}

}  // namespace

ChangeSheetPrint::ChangeSheetPrint(const PageHandler& newVersion,
                                   const DocumentComparison& comparison)
    : newVersion_(newVersion), comparison_(comparison) {}

int ChangeSheetPrint::SheetCount() const {
  return static_cast<int>(MakeChangeSheets(comparison_, newVersion_, oldVersion_).Sheets.size());
}

bool ChangeSheetPrint::Preview(QWidget* parent) {
  const ChangeSheets sheets = MakeChangeSheets(comparison_, newVersion_, oldVersion_);
  return AskPrintFromPreview(ChangeSheetSetup(), Drawing(sheets), parent) && Print(parent);
}

bool ChangeSheetPrint::Print(QWidget* parent) {
  const ChangeSheets sheets = MakeChangeSheets(comparison_, newVersion_, oldVersion_);
  QPrinter printer(QPrinter::HighResolution);
  SetUpSheetPrinter(printer, ChangeSheetSetup());
  if (!Targets().ChoosePrinter(printer, parent)) return false;
  return PrintOnPaper(printer, Drawing(sheets), messages_);
}

bool ChangeSheetPrint::WritePdf(QWidget* parent) {
  const QString fileName = Targets().ChoosePdfFile(parent, FolderOfDocument(newVersion_.FileName));
  if (fileName.isEmpty()) return false;
  const ChangeSheets sheets = MakeChangeSheets(comparison_, newVersion_, oldVersion_);
  // PdfDocument writes beside the file and puts it in place only at the end.
  PdfDocument pdf(messages_ != nullptr ? *messages_ : NoMessages());
  if (!pdf.Begin(fileName.toStdString(), ChangeSheetSetup().Title.toStdString())) return false;
  bool written = PrintChangeSheets(sheets, *pdf.Page(), PrintTarget::Pdf(Settings()));
  if (!pdf.End()) written = false;
  return written;
}

}  // namespace koltra
