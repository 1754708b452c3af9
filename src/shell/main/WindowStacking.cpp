#include "shell/main/WindowStacking.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace koltra {

void StackSubWindows(QMdiArea& area) {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* window : area.subWindowList(QMdiArea::CreationOrder))
    if (window->isVisible() && !window->isMinimized()) windows.append(window);
  if (windows.isEmpty()) return;
  const QSize inside = area.viewport()->size();
  const int share = std::max(1, inside.height() / static_cast<int>(windows.size()));
  int top = 0;
  for (QMdiSubWindow* window : windows) {
    if (window->isMaximized()) window->showNormal();
    const QSize smallest = window->minimumSizeHint().expandedTo(window->minimumSize());
    const int height = std::max(share, smallest.height());
    window->setGeometry(0, top, std::max(inside.width(), smallest.width()), height);
    top += height;
  }
}

}  // namespace koltra
