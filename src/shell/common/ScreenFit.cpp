#include "shell/common/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace koltra {

QRect FitIntoScreen(const QRect& frame, const QRect& available, const QSize& smallest) {
  if (available.isEmpty() || available.contains(frame)) return frame;
  QRect fitted = frame;
  fitted.setWidth(std::max(std::min(frame.width(), available.width()), smallest.width()));
  fitted.setHeight(std::max(std::min(frame.height(), available.height()), smallest.height()));
  // Right and bottom first, then left and top: a window larger than the screen keeps
  // its title bar and top left corner on it.
  if (fitted.right() > available.right()) fitted.moveRight(available.right());
  if (fitted.bottom() > available.bottom()) fitted.moveBottom(available.bottom());
  if (fitted.left() < available.left()) fitted.moveLeft(available.left());
  if (fitted.top() < available.top()) fitted.moveTop(available.top());
  return fitted;
}

QRect FitInsideIntoScreen(const QRect& inside, const QMargins& frame, const QRect& available,
                          const QSize& smallestInside) {
  const QRect fitted =
      FitIntoScreen(inside.marginsAdded(frame), available, smallestInside.grownBy(frame));
  return fitted.marginsRemoved(frame);
}

void FitWindowIntoScreen(QWidget& window) {
  const QRect inside = window.geometry();
  const QRect frameNow = window.frameGeometry();
  QScreen* screen = QGuiApplication::screenAt(frameNow.center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // Until the window manager has framed a window (on its first showing) the frame is
  // the inside: the usual title bar and borders are allowed for, or a window placed at
  // the top of the screen would have its title bar above it.
  const bool framed = frameNow != inside || window.windowFlags().testFlag(Qt::FramelessWindowHint);
  const QMargins frame =
      framed ? QMargins(inside.left() - frameNow.left(), inside.top() - frameNow.top(),
                        frameNow.right() - inside.right(), frameNow.bottom() - inside.bottom())
             : kUsualWindowFrame;
  const QSize smallest = window.minimumSizeHint().expandedTo(window.minimumSize());
  const QRect fitted = FitInsideIntoScreen(inside, frame, screen->availableGeometry(), smallest);
  if (fitted == inside) return;
  if (fitted.size() != inside.size()) window.resize(fitted.size());
  // move() places the frame of a framed window, else the inside.
  window.move(framed ? fitted.topLeft() - QPoint(frame.left(), frame.top()) : fitted.topLeft());
}

bool ScreenFitFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    const Qt::WindowType type = widget->windowType();
    // Menus, tool tips and the like are placed by Qt itself.
    if (widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop)
      FitWindowIntoScreen(*widget);
  }
  return false;
}

void InstallScreenFit(QApplication& application) {
  application.installEventFilter(new ScreenFitFilter(&application));
}

}  // namespace koltra
