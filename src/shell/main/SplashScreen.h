// The start-up picture: a borderless window on top of the others that closes itself
// after five ticks of its timer.
#pragma once

#include <QWidget>

class QTimer;

namespace koltra {

class SplashScreen : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTickMs = 750;
  static constexpr int kTicks = 5;

  explicit SplashScreen(int tickMs = kTickMs, QWidget* parent = nullptr);

  // Shows the picture and starts counting the ticks.
  void Start();

 private:
  QTimer* timer_ = nullptr;
  int ticks_ = 0;
};

}  // namespace koltra
