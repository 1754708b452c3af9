// Widgets need a QApplication, which has to exist before any test builds a window and
// before a test of the canvas would make a plain GUI application.
#include <gtest/gtest.h>

#include <QApplication>

#include "shell/common/ScreenFit.h"

namespace {

struct WidgetApplication : ::testing::Environment {
  void SetUp() override {
    if (QApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "koltra_shell_tests";
    static char* argv[] = {name, nullptr};
    auto* application = new QApplication(argc, argv);  // lives as long as the test program
    // Windows are kept on the screen as in the editor.
    koltra::InstallScreenFit(*application);
  }
};
const auto* const kWidgetApplication = ::testing::AddGlobalTestEnvironment(new WidgetApplication);

}  // namespace
