#include "shell/common/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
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

void FitWindowIntoScreen(QWidget& window) {
  const QRect frame = window.frameGeometry();
  QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // The frame adds the window manager's border to the inside that resize() takes.
  const QSize border = frame.size() - window.size();
  const QSize smallest = window.minimumSizeHint().expandedTo(window.minimumSize());
  const QRect fitted = FitIntoScreen(frame, screen->availableGeometry(), smallest + border);
  if (fitted == frame) return;
  if (fitted.size() != frame.size()) window.resize(fitted.size() - border);
  window.move(fitted.topLeft());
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
