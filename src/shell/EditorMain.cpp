// The editor's entry point: the settings read from the user's store, the main window,
// and the file named on the command line opened once the start timer has run.
#include <QApplication>

#include "core/Settings.h"
#include "shell/MainForm.h"
#include "shell/SettingsStore.h"
#include "shell/Splash.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Koltra30"));
  koltra::SettingsStore store;
  store.ReadSettings(koltra::Settings());
  koltra::TSplash splash;
  splash.Start();
  koltra::TMainForm form(nullptr, &store);
  form.show();
  splash.raise();
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) form.StartWith(arguments.at(1));
  return QApplication::exec();
}
