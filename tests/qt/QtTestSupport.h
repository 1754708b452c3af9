// What the shell tests share: a GUI application without a display (fonts and
// painting need one), and running the PDF tools of poppler when they are installed.
#pragma once

#include <QByteArray>
#include <QGuiApplication>

#include "../ShellCommand.h"

namespace koltra::test {

inline void EnsureGuiApplication() {
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "koltra_shell_tests";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);  // lives as long as the test program
}

}  // namespace koltra::test
