// What the preview tests of the prints share: playing the user in front of the
// preview (counting its pages, then closing it or printing from it) and counting the
// pages of the PDF file a print wrote.
#pragma once

#include <QAction>
#include <QFile>
#include <QString>
#include <functional>
#include <string>

#include "QtTestSupport.h"
#include "WidgetTestSupport.h"
#include "shell/printing/PrintPreview.h"

namespace koltra::test {

// What a preview showed: its page count (-1 when no preview opened) and the page it
// opened at.
struct PreviewSeen {
  int pages = -1;
  int firstShown = 0;
};

// Runs `open`, which opens a preview modally; the preview's pages are counted, then it
// is closed, or "Skriv ut…" is pressed when `printFromIt`.
inline PreviewSeen WatchPreview(bool printFromIt, const std::function<void()>& open) {
  PreviewSeen seen;
  ModalWatcher watcher;
  watcher.Answer = [&seen, printFromIt](QDialog& dialog) {
    auto* preview = qobject_cast<PrintPreviewDialog*>(&dialog);
    if (preview == nullptr) return;
    preview->UpdatePreview();
    seen.pages = preview->PageCount();
    seen.firstShown = preview->CurrentPage();
    if (printFromIt) preview->PrintAction()->trigger();
  };
  open();
  return seen;
}

// The pages of a PDF file as pdfinfo counts them; -1 when pdfinfo is missing or the
// file is not there.
inline int PdfPageCount(const QString& file) {
  if (!QFile::exists(file) || !HaveProgram("pdfinfo")) return -1;
  const std::string info = Output("pdfinfo " + Quoted(file.toStdString()));
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

}  // namespace koltra::test
