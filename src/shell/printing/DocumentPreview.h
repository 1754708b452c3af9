// "Förhandsgranska…" of the file menu: the schedule sheets of every page of a document
// in the preview, opened at the page on screen; printing from it prints them all.
#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace koltra {

class PageHandler;

// The caller stores its working page into `pages` first. `choosePrinter` stands for
// the system print dialog (which is used when it is empty). True when the sheets were
// printed from the preview.
bool PreviewDocumentPages(PageHandler& pages, QWidget* parent,
                          const std::function<bool(QPrinter&)>& choosePrinter = {});

}  // namespace koltra
