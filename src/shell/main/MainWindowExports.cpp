// The file menu's exports of the active document: a BVBS file, bar tags, a spreadsheet, a
// workbook, an IFC building model.
#include <QAction>
#include <QMenu>

#include "shell/documentwindow/DocumentWindow.h"
#include "shell/main/MainWindow.h"
#include "shell/printing/PrintChoiceDialog.h"

namespace koltra {

void MainWindow::AddExportEntries(QMenu* file) {
  const auto add = [&](QAction*& action, DocumentExport kind, const QString& hint) {
    action = MakeAction(ExportCaption(kind), {}, hint);
    connect(action, &QAction::triggered, this, [this, kind] { ExportDocument(kind); });
    // They need a document as the contents overview does, and follow its state.
    action->setEnabled(ActionFileContent->isEnabled());
    connect(ActionFileContent, &QAction::changed, action,
            [this, action] { action->setEnabled(ActionFileContent->isEnabled()); });
    file->addAction(action);
  };
  add(ActionExportBvbs, DocumentExport::Bvbs, QStringLiteral("BVBS-fil för bockmaskiner"));
  add(ActionPrintTags, DocumentExport::Tags,
      QStringLiteral("Etiketter med streckkod per position"));
  add(ActionExportCsv, DocumentExport::Spreadsheet,
      QStringLiteral("Rader eller viktsammandrag till kalkylprogram"));
  add(ActionExportXlsx, DocumentExport::Workbook,
      QStringLiteral("Rader och viktsammandrag som Excel-arbetsbok"));
  // Found through the menu by its caption; the window keeps no handle of its own to it.
  QAction* ifc = nullptr;
  add(ifc, DocumentExport::Ifc, QStringLiteral("Stängerna som IFC-modell för BIM-program"));
}

bool MainWindow::ExportDocument(DocumentExport kind) {
  DocumentWindow* document = ActiveDocument();
  if (!document) return false;
  return RunDocumentExport(kind, *document, PrintChoice(), messages_, this);
}

}  // namespace koltra
