// Printing the mesh editor's page, and its preview: the mesh form with its picture, or
// the picture alone.
#include "shell/mesh/MeshEditor.h"

#include <QPageSize>
#include <QPrinter>
#include <exception>

#include "core/Settings.h"
#include "output/MeshPrint.h"
#include "output/PrintTarget.h"
#include "shell/printing/PrintDialogs.h"
#include "shell/printing/PrintPreview.h"

namespace koltra {
namespace {

SheetSetup MeshSheetSetup(bool drawingOnly) {
  const std::string_view title = drawingOnly ? kMeshDrawingPrintTitle : kMeshFormPrintTitle;
  return {QPageSize::A4, QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()))};
}

// The mesh form with its picture, or the picture alone on a framed sheet; false when
// drawing failed.
bool DrawMeshPage(const MeshPage& shown, const std::string& linkedPage, bool drawingOnly,
                  Canvas& canvas, const PrintTarget& target) {
  try {
    if (drawingOnly) {
      PrintMeshDrawing(shown.Mesh, canvas, target);
    } else {
      MeshPage page = shown;
      PutMeshCompanyRows(page.Head, Settings());
      PrintMeshSheet(page, linkedPage, canvas, target);
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace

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
  QPrinter printer(QPrinter::HighResolution);
  SetUpSheetPrinter(printer, MeshSheetSetup(drawingOnly));
  if (!Targets().ChoosePrinter(printer, this)) return false;
  const SheetDrawing draw = [&](Canvas& canvas, const PrintTarget& target) {
    return DrawMeshPage(currentPage_, linkedPage_, drawingOnly, canvas, target);
  };
  return PrintOnPaper(printer, draw, &messages_);
}

bool MeshEditor::PreviewFormClick() {
  return PreviewPage(false);
}

bool MeshEditor::PreviewDrawingClick() {
  return PreviewPage(true);
}

bool MeshEditor::PreviewPage(bool drawingOnly) {
  if (!HasPage()) return false;
  PostEdit();
  const SheetDrawing draw = [this, drawingOnly](Canvas& canvas, const PrintTarget& target) {
    return DrawMeshPage(currentPage_, linkedPage_, drawingOnly, canvas, target);
  };
  return AskPrintFromPreview(MeshSheetSetup(drawingOnly), draw, this) && PrintPage(drawingOnly);
}

}  // namespace koltra
