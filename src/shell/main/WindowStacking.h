// "Över/Under": the document windows one above the other inside the main window.
#pragma once

class QMdiArea;

namespace koltra {

// Gives each open (not minimised) window of `area` the area's full width and an equal
// share of its height, top to bottom in the order they were opened. A window that
// cannot be made that small keeps its smallest size and the area scrolls: the main
// window never grows for it.
void StackSubWindows(QMdiArea& area);

}  // namespace koltra
