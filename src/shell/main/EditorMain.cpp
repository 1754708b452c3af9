// The editor's entry point: the settings read from the user's store, the main window,
// and the file named on the command line opened once the start timer has run.
#include <QApplication>
#include <clocale>

#include "core/Settings.h"
#include "qt/SettingsStore.h"
#include "shell/main/MainWindow.h"
#include "shell/main/SplashScreen.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Qt takes the user's locale for the C library; every number the program writes
  // uses ".", so the numeric part goes back to "C".
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("Koltra30"));
  koltra::SettingsStore store;
  store.ReadSettings(koltra::Settings());
  koltra::SplashScreen splash;
  splash.Start();
  koltra::MainWindow form(nullptr, &store);
  form.show();
  splash.raise();
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) form.StartWith(arguments.at(1));
  return QApplication::exec();
}
