// Where a print goes: the system print dialog and the PDF save dialog.
#include "shell/printing/PrintTargets.h"

#include <QFileInfo>

#include "shell/printing/PrintDialogs.h"

namespace koltra {

bool PrintTargets::ChoosePrinter(QPrinter& printer, QWidget* parent) {
  return AskSystemPrinter(printer, parent);
}

QString PrintTargets::ChoosePdfFile(QWidget* parent, const QString& folder) {
  return AskPdfFileName(parent, folder);
}

PrintTargets& DialogPrintTargets() {
  static PrintTargets dialogs;
  return dialogs;
}

QString FolderOfDocument(const std::string& fileName) {
  if (fileName.empty()) return {};
  return QFileInfo(QString::fromStdString(fileName)).absolutePath();
}

}  // namespace koltra
