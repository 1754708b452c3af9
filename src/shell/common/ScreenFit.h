// Every window of the editor opens inside the screen it is on: a window placed or
// restored partly off the screen, or larger than it, is moved and, where its contents
// allow, shrunk to fit, whatever code made it.
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>

class QApplication;
class QWidget;

namespace koltra {

// Where a window whose frame is `frame` goes on a screen whose free area is
// `available`: the same rectangle when it fits; otherwise no larger than the area
// (nor smaller than `smallest`, which may leave it larger) and moved in so that as
// much as possible is seen, its top left corner always.
QRect FitIntoScreen(const QRect& frame, const QRect& available, const QSize& smallest);

// The title bar and borders a window manager usually puts around a window, assumed
// while a window has not been framed yet.
inline constexpr QMargins kUsualWindowFrame{4, 32, 4, 4};

// Where the inside of a window goes (as geometry() gives it) when its frame adds
// `frame` around it: the frame fitted by FitIntoScreen, the smallest inside
// `smallestInside`.
QRect FitInsideIntoScreen(const QRect& inside, const QMargins& frame, const QRect& available,
                          const QSize& smallestInside);

// Fits `window` (a top-level widget), its frame included, into the screen that holds
// its centre, or the primary screen when none does.
void FitWindowIntoScreen(QWidget& window);

// Watches every window of the application as it is shown.
void InstallScreenFit(QApplication& application);

class ScreenFitFilter : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace koltra
