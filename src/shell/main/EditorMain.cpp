// The editor's entry point: its command line, the settings read from the user's store,
// the main window, and the file named on the command line opened once the start timer
// has run.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <clocale>
#include <cstdio>
#include <cstring>

#include "core/Settings.h"
#include "qt/ProgramIcon.h"
#include "qt/SettingsStore.h"
#include "shell/common/ScreenFit.h"
#include "shell/common/SwedishQtTexts.h"
#include "shell/main/MainWindow.h"
#include "shell/main/SplashScreen.h"

namespace {

constexpr int kUsageError = 2;

const char* const kUsage =
    "usage: koltra [FILE]\n"
    "  FILE        a schedule document (.KTX or .XML) to open at start\n"
    "  --version   print the program's name and version and exit\n"
    "  -h, --help  print this text and exit\n";

bool Is(const char* argument, const char* option) {
  return std::strcmp(argument, option) == 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Answered before any window exists, so that they work without a display too.
  for (int i = 1; i < argc; ++i) {
    if (Is(argv[i], "--version")) {
      std::printf("koltra %s\n", koltra::ProgramVersion());
      return 0;
    }
    if (Is(argv[i], "--help") || Is(argv[i], "-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  QApplication app(argc, argv);
  // Qt has taken its own options (-platform, -style, ...); what is left is ours.
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 2 || (arguments.size() == 2 && arguments.at(1).startsWith('-'))) {
    std::fprintf(stderr, "koltra: unknown argument %s\n%s", qPrintable(arguments.at(1)), kUsage);
    return kUsageError;
  }
  // Qt takes the user's locale for the C library; every number the program writes
  // uses ".", so the numeric part goes back to "C".
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("Koltra30"));
  koltra::InstallSwedishQtTexts(app);
  koltra::InstallScreenFit(app);
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(koltra::DrawProgramIcon(256))));
  koltra::SettingsStore store;
  store.ReadSettings(koltra::Settings());
  koltra::SplashScreen splash;
  splash.Start();
  koltra::MainWindow form(nullptr, &store);
  form.show();
  splash.raise();
  if (arguments.size() == 2) form.StartWith(arguments.at(1));
  return QApplication::exec();
}
