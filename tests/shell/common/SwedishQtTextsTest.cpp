// Qt's own dialogs speak Swedish once the editor has installed Qt's Swedish texts.
#include "shell/common/SwedishQtTexts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

namespace koltra {
namespace {

TEST(SwedishQtTextsTest, TheFileChooserAndButtonsSpeakSwedish) {
  ASSERT_NE(QCoreApplication::instance(), nullptr);
  QTranslator* texts = InstallSwedishQtTexts(*QCoreApplication::instance());
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Leta i:"));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("Fil&namn:"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Avbryt"));
  EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)"),
            QStringLiteral("Skriv ut till fil (PDF)"));
  // The other tests of this program see Qt's own texts again.
  for (QTranslator* translator : texts->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(translator);
  }
  QCoreApplication::removeTranslator(texts);
  delete texts;
}

}  // namespace
}  // namespace koltra
