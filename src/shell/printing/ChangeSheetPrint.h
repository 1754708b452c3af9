// The change sheet "Ändringsförteckning" of two versions of a document, from the editor:
// in the print preview, on a printer or in a PDF file. The sheets themselves are drawn
// by ChangeSheet, the same drawing for every target.
#pragma once

#include <QString>

#include "shell/printing/PrintTargets.h"

class QWidget;

namespace koltra {

class PageHandler;
class UserMessages;
struct DocumentComparison;

class ChangeSheetPrint : public AsksForPrintTargets {
 public:
  // Both are read when a print runs, so they must outlive it. `newVersion` gives the
  // heads of the sheets and the folder where a PDF file is offered first.
  ChangeSheetPrint(const PageHandler& newVersion, const DocumentComparison& comparison);

  // The sheets in the print preview; printing from it runs Print. True when printed.
  bool Preview(QWidget* parent);
  // The system print dialog (through Targets()), then the sheets on the printer. False
  // when cancelled or when printing failed.
  bool Print(QWidget* parent);
  // The PDF file chosen through Targets(), written whole or not at all. False when
  // cancelled (nothing is written) or when the file could not be written.
  bool WritePdf(QWidget* parent);

  // The version compared against, so that a removed row shows its fields and not only
  // its mark; it must outlive the prints too.
  void SetOldVersion(const PageHandler& oldVersion) { oldVersion_ = &oldVersion; }
  // Where failures are told; no one is told unless set.
  void SetMessages(UserMessages& messages) { messages_ = &messages; }
  // The number of sheets the comparison needs.
  int SheetCount() const;

 private:
  const PageHandler& newVersion_;
  const PageHandler* oldVersion_ = nullptr;
  const DocumentComparison& comparison_;
  UserMessages* messages_ = nullptr;
};

}  // namespace koltra
