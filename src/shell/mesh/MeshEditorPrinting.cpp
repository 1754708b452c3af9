// Printing the mesh editor's page: the mesh form with its picture, or the picture alone.
#include "shell/mesh/MeshEditor.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <exception>

#include "core/Settings.h"
#include "output/MeshPrint.h"
#include "output/PrintTarget.h"
#include "qt/QPainterCanvas.h"
#include "shell/printing/PrintDialogs.h"

namespace koltra {

bool MeshEditor::PrintFormClick() {
  return PrintPage(false);
}

bool MeshEditor::PrintDrawingClick() {
  return PrintPage(true);
}

bool MeshEditor::PrintPage(bool drawingOnly) {
  if (!HasPage()) return false;
  // What the form shows is what is printed.
  PostEdit();
  const std::string_view title = drawingOnly ? kMeshDrawingPrintTitle : kMeshFormPrintTitle;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  if (!ChoosePrinter(printer)) return false;
  // The sheets are drawn for landscape, whatever was chosen in the dialog.
  printer.setPageOrientation(QPageLayout::Landscape);

  QPainter painter;
  if (!painter.begin(&printer)) {
    messages_.Show("Utskriften kunde inte startas.");
    return false;
  }
  bool printed = true;
  try {
    QPainterCanvas canvas(painter, QPainterCanvas::Surface::Paper);
    const PrintTarget target = PrintTarget::Paper(Settings());
    if (drawingOnly) {
      PrintMeshDrawing(currentPage_.Mesh, canvas, target);
    } else {
      MeshPage page = currentPage_;
      PutMeshCompanyRows(page.Head, Settings());
      PrintMeshSheet(page, linkedPage_, canvas, target);
    }
  } catch (const std::exception&) {
    printed = false;
  }
  // Ending the document sends what was drawn, also after a failure.
  if (!painter.end()) printed = false;
  if (printer.printerState() == QPrinter::Error) printed = false;
  return printed;
}

bool MeshEditor::ChoosePrinter(QPrinter& printer) {
  return AskSystemPrinter(printer, this);
}

}  // namespace koltra
