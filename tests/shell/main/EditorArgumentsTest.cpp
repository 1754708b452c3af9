// The editor's command line, run as a program without a display: wrong arguments are
// refused with the usage text before Qt starts, so they never end in Qt's abort.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace koltra {
namespace {

TEST(EditorArgumentsTest, WrongArgumentsAreRefusedWithoutADisplay) {
  const struct {
    QStringList arguments;
    int exitCode;
    const char* says;  // on standard error, or standard output for exit 0
  } cases[] = {
      {{QStringLiteral("--bogus")}, 2, "koltra: unknown argument --bogus"},
      {{QStringLiteral("-x")}, 2, "koltra: unknown argument -x"},
      {{QStringLiteral("a.XML"), QStringLiteral("b.XML")}, 2, "koltra: unknown argument b.XML"},
      {{QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("--nope")},
       2,
       "koltra: unknown argument --nope"},
      {{QStringLiteral("--version")}, 0, "koltra "},
      {{QStringLiteral("--help")}, 0, "usage: koltra [FILE]"},
  };
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    QProcess editor;
    editor.setProcessEnvironment(environment);
    editor.start(QStringLiteral(KOLTRA_EDITOR_PATH), c.arguments);
    ASSERT_TRUE(editor.waitForFinished(20000));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), c.exitCode);
    const QByteArray said =
        c.exitCode == 0 ? editor.readAllStandardOutput() : editor.readAllStandardError();
    EXPECT_TRUE(said.startsWith(c.says)) << said.toStdString();
  }
}

}  // namespace
}  // namespace koltra
