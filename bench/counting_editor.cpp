// The editor's opening of a document, which bench/count_instructions.sh counts with
// callgrind:
//   counting_editor FILE   FILE opened in a shown main window, offscreen, every page
//                          computed as on opening, and the first page painted, once;
//                          prints the seconds that took (wall clock)
// The opening runs in a function of its own (OpenAndPaint) so that callgrind can count
// it apart from the start of Qt and of the window.
#include <QApplication>
#include <QString>
#include <chrono>
#include <cstdio>

#include "core/UserMessages.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/main/MainWindow.h"

namespace {

[[gnu::noinline]] bool OpenAndPaint(koltra::MainWindow& form, const QString& file) {
  koltra::DocumentWindow* document = form.OpenFile(file);
  QApplication::processEvents();
  return document != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("counting_editor FILE\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  koltra::CollectedMessages messages;
  koltra::MainWindow form(&messages);
  form.show();
  QApplication::processEvents();
  const auto start = std::chrono::steady_clock::now();
  if (!OpenAndPaint(form, QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "%s was not opened\n", argv[1]);
    return 1;
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("%.3f\n", took.count());
  return 0;
}
