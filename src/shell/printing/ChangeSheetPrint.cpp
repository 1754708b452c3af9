// The change sheet's print, preview and PDF file.
#include "shell/printing/ChangeSheetPrint.h"

#include "document/PageHandler.h"
#include "revisions/DocumentComparison.h"

namespace koltra {

ChangeSheetPrint::ChangeSheetPrint(const PageHandler& newVersion,
                                   const DocumentComparison& comparison)
    : newVersion_(newVersion), comparison_(comparison) {}

bool ChangeSheetPrint::Preview(QWidget* /*parent*/) {
  return messages_ != nullptr && newVersion_.PageCount() < 0;
}

bool ChangeSheetPrint::Print(QWidget* /*parent*/) {
  return false;
}

bool ChangeSheetPrint::WritePdf(QWidget* /*parent*/) {
  return false;
}

int ChangeSheetPrint::SheetCount() const {
  return comparison_.Pages.empty() ? 1 : 1;
}

}  // namespace koltra
