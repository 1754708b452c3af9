// The editor's entry point: the main window, and the file named on the command line
// opened once the window shows.
#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include "shell/MainForm.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Koltra"));
  koltra::TMainForm form;
  form.resize(1200, 800);
  form.show();
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1 && QFileInfo::exists(arguments.at(1))) {
    const QString name = arguments.at(1);
    QTimer::singleShot(0, &form, [&form, name] { form.OpenFile(name); });
  }
  return QApplication::exec();
}
