// The editor's entry point: its command line, the settings read from the user's store,
// the main window, and the file named on the command line opened once the start timer
// has run.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string_view>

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

// Qt's own options, with one dash or two; the first group takes a value.
bool IsQtOption(const char* argument, bool& takesValue) {
  static const char* const kWithValue[] = {
      "platform",     "platformpluginpath", "platformtheme", "plugin",     "qwindowgeometry",
      "qwindowicon",  "qwindowtitle",       "style",         "stylesheet", "session",
      "display",      "geometry",           "title",         "name",       "visual",
      "qmljsdebugger"};
  static const char* const kFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
  const char* name = argument + (argument[1] == '-' ? 2 : 1);
  std::string_view bare(name);
  const std::size_t equals = bare.find('=');
  bare = bare.substr(0, equals);
  for (const char* option : kWithValue) {
    if (bare == option) {
      takesValue = equals == std::string_view::npos;
      return true;
    }
  }
  takesValue = false;
  for (const char* option : kFlags) {
    if (bare == option) return true;
  }
  return false;
}

// The first argument that is neither Qt's nor ours, or null. Told before Qt starts:
// without a display Qt would abort before it could say anything of a wrong argument.
const char* UnknownArgument(int argc, char* argv[]) {
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    bool takesValue = false;
    if (argument[0] == '-' && argument[1] != '\0') {
      if (!IsQtOption(argument, takesValue)) return argument;
      if (takesValue) ++i;
    } else if (++files > 1) {
      return argument;
    }
  }
  return nullptr;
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
  if (const char* unknown = UnknownArgument(argc, argv)) {
    std::fprintf(stderr, "koltra: unknown argument %s\n%s", unknown, kUsage);
    return kUsageError;
  }
  QApplication app(argc, argv);
  // Qt has taken its own options (-platform, -style, ...); what is left is ours.
  const QStringList arguments = QApplication::arguments();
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
