// The About box names the program, its version and licence, and what it uses with the
// licences those come under.
#include "shell/main/AboutText.h"

#include <gtest/gtest.h>

#include "core/Settings.h"

namespace koltra {
namespace {

TEST(AboutTextTest, NamesVersionLicenceAndLibraries) {
  const QString text = AboutText();
  for (const QString& wanted :
       {QStringLiteral("Version ") + QString::fromUtf8(ProgramVersion()),
        QStringLiteral("GPL-3.0-or-later"), QStringLiteral("Qt 6."), QStringLiteral("(LGPL-3.0)"),
        QStringLiteral("pugixml 1."), QStringLiteral("SIL Open Font License 1.1")}) {
    EXPECT_TRUE(text.contains(wanted)) << wanted.toStdString();
  }
}

}  // namespace
}  // namespace koltra
