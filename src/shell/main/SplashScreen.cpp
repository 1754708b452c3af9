// The start-up picture: the program name and version on a plain panel.
#include "shell/main/SplashScreen.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Settings.h"

namespace koltra {

// The flags give a window with no frame that stays above the other windows; it is fixed at 360 by
// 200 pixels below.
SplashScreen::SplashScreen(int tickMs, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  // Closing only hides the widget and does not delete it, so its owner keeps it and Start can show
  // it again.
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* layout = new QVBoxLayout(this);
  auto* name = new QLabel(QStringLiteral("Koltra"), this);
  QFont big = name->font();
  big.setPointSize(big.pointSize() * 3);
  big.setBold(true);
  name->setFont(big);
  name->setAlignment(Qt::AlignCenter);
  layout->addWidget(name);
  auto* version =
      new QLabel(QStringLiteral("Version ") + QString::fromUtf8(ProgramVersion()), this);
  version->setAlignment(Qt::AlignCenter);
  layout->addWidget(version);
  setFixedSize(360, 200);

  timer_ = new QTimer(this);
  timer_->setInterval(tickMs);
  // Each timeout counts one tick, and the kTicks-th tick stops the timer and closes the window.
  // With 750 ms ticks and five ticks it stays about 3.75 seconds.
  connect(timer_, &QTimer::timeout, this, [this] {
    if (++ticks_ < kTicks) return;
    timer_->stop();
    close();
  });
}

void SplashScreen::Start() {
  // Resetting the count lets a second Start run all the ticks again.
  ticks_ = 0;
  show();
  timer_->start();
}

}  // namespace koltra
