// Where a print goes: a printer chosen in the system print dialog, or a PDF file chosen
// in a save dialog. Every window that prints asks through one of these, so that a test
// can answer for the user by handing the window its own.
#pragma once

#include <QString>
#include <string>

class QPrinter;
class QWidget;

namespace koltra {

class PrintTargets {
 public:
  virtual ~PrintTargets() = default;
  // Sets `printer` up as the user chooses; false when the user cancels.
  virtual bool ChoosePrinter(QPrinter& printer, QWidget* parent);
  // The PDF file to write, the dialog starting in `folder`; empty when the user cancels.
  virtual QString ChoosePdfFile(QWidget* parent, const QString& folder);
};

// The dialogs the user answers.
PrintTargets& DialogPrintTargets();

// A window's print targets: the dialogs, unless it is handed others.
class AsksForPrintTargets {
 public:
  void SetPrintTargets(PrintTargets& targets) { targets_ = &targets; }

 protected:
  PrintTargets& Targets() const { return *targets_; }

 private:
  PrintTargets* targets_ = &DialogPrintTargets();
};

// The folder of a document's file, where its PDF files are offered first; empty for a
// document not yet saved.
QString FolderOfDocument(const std::string& fileName);

}  // namespace koltra
