#include "WindowlessApplication.h"

#include <clocale>
#include <iostream>

namespace koltra::cli {
namespace {

void QtMessagesOnlyWhenSerious(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::cerr << "koltra-cli: " << text.toStdString() << '\n';
}

}  // namespace

// Drawing offscreen also keeps the commands working when DISPLAY names a server that
// is not there.
std::unique_ptr<QGuiApplication> MakeWindowlessApplication() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QtMessagesOnlyWhenSerious);
  static int argc = 1;
  static char name[] = "koltra-cli";
  static char* argv[] = {name, nullptr};
  auto application = std::make_unique<QGuiApplication>(argc, argv);
  // Qt takes the user's locale for the C library; numbers are written with ".".
  std::setlocale(LC_NUMERIC, "C");
  return application;
}

}  // namespace koltra::cli
