/*
 * Lays out the visible, non-minimised subwindows of an MDI area as bands from top to bottom, in
 * creation order. Each band is at least an equal share of the viewport height and never smaller
 * than the window's own minimum size.
 */
#include "shell/main/WindowStacking.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <algorithm>

namespace koltra {

void StackSubWindows(QMdiArea& area) {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* window : area.subWindowList(QMdiArea::CreationOrder))
    if (window->isVisible() && !window->isMinimized()) windows.append(window);
  if (windows.isEmpty()) return;
  QSize inside = area.viewport()->size();
  // A 600-pixel viewport with four windows gives 150 each. The max with 1 keeps a share when there
  // are more windows than pixels.
  const int share = std::max(1, inside.height() / static_cast<int>(windows.size()));
  const auto smallest = [](const QMdiSubWindow* window) {
    return window->minimumSizeHint().expandedTo(window->minimumSize());
  };
  int total = 0;
  for (const QMdiSubWindow* window : windows) total += std::max(share, smallest(window).height());
  // Windows taller together than the area bring its scroll bar, which takes its width.
  if (total > inside.height() && area.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
      !area.verticalScrollBar()->isVisible())
    inside.rwidth() -= area.verticalScrollBar()->sizeHint().width();
  int top = 0;
  for (QMdiSubWindow* window : windows) {
    // A maximised window is set back to normal first, so that it takes part as one band.
    if (window->isMaximized()) window->showNormal();
    const QSize least = smallest(window);
    const int height = std::max(share, least.height());
    window->setGeometry(0, top, std::max(inside.width(), least.width()), height);
    top += height;
  }
}

}  // namespace koltra
