// "Förhandsgranska…" of the file menu: the schedule sheets of every page of a document
// in the preview, opened at the page on screen; printing from it prints them all.
#pragma once

#include "shell/printing/PrintTargets.h"

class QWidget;

namespace koltra {

class PageHandler;

// The caller stores its working page into `pages` first. The printer is asked of
// `targets`. True when the sheets were printed from the preview.
bool PreviewDocumentPages(PageHandler& pages, QWidget* parent,
                          PrintTargets& targets = DialogPrintTargets());

}  // namespace koltra
