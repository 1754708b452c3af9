/*
 * Installs Qt's Swedish translation catalogue into the application and, above it, a translator
 * that answers a fixed table of dialog texts the catalogue leaves English. InstallSwedishQtTexts
 * loads the catalogue first, trying "qtbase" before "qt", and adds the table translator only when
 * loading and installing the catalogue both succeed. The table translator is a child of the
 * catalogue translator, so one object's lifetime governs both. Since Qt asks the translator
 * installed last first, a table entry wins for its context and English text, and every other text
 * falls through to the catalogue.
 */
#include "SwedishQtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace koltra {
namespace {

// The texts of Qt's dialogs that its Swedish catalogue leaves English: the catalogue
// Debian ships with Qt 6.4 ("qt_sv") was made for older Qt versions, and the standard
// buttons moved to the platform theme since.
struct Gap {
  // Matched exactly against the context Qt passes, such as the class name of the dialog.
  const char* context;
  const char* english;
  const char* swedish;
};

// Searched from the start for the first entry matching both context and English text.
constexpr Gap kGaps[] = {
    {"QFileDialog", "Look in:", "Leta i:"},
    {"QFileDialog", "All Files (*)", "Alla filer (*)"},
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Cancel", "Avbryt"},
    {"QPlatformTheme", "&Yes", "&Ja"},
    {"QPlatformTheme", "&No", "&Nej"},
    {"QPlatformTheme", "Yes to &All", "Ja till &alla"},
    {"QPlatformTheme", "N&o to All", "N&ej till alla"},
    {"QPlatformTheme", "Save", "Spara"},
    {"QPlatformTheme", "&Save", "&Spara"},
    {"QPlatformTheme", "Save All", "Spara alla"},
    {"QPlatformTheme", "Open", "Öppna"},
    {"QPlatformTheme", "Close", "Stäng"},
    {"QPlatformTheme", "Apply", "Verkställ"},
    {"QPlatformTheme", "Reset", "Återställ"},
    {"QPlatformTheme", "Help", "Hjälp"},
    {"QPlatformTheme", "Discard", "Förkasta"},
    {"QPlatformTheme", "Don't Save", "Spara inte"},
    {"QPlatformTheme", "Close without Saving", "Stäng utan att spara"},
    {"QPlatformTheme", "Abort", "Avbryt"},
    {"QPlatformTheme", "Retry", "Försök igen"},
    {"QPlatformTheme", "Ignore", "Ignorera"},
    {"QPlatformTheme", "Restore Defaults", "Återställ standardvärden"},
    {"QPrintDialog", "Print to File (PDF)", "Skriv ut till fil (PDF)"},
    {"QPrintDialog", "Print To File ...", "Skriv ut till fil ..."},
    {"QPrintDialog", "&Print", "Skriv &ut"},
    {"QPrintDialog", "&Options >>", "&Alternativ >>"},
    {"QPrintDialog", "&Options <<", "&Alternativ <<"},
    {"QPrintPreviewDialog", "Print Preview", "Förhandsgranskning"},
    {"QPrintPreviewDialog", "Next page", "Nästa sida"},
    {"QPrintPreviewDialog", "Previous page", "Föregående sida"},
    {"QPrintPreviewDialog", "First page", "Första sidan"},
    {"QPrintPreviewDialog", "Last page", "Sista sidan"},
    {"QPrintPreviewDialog", "Zoom in", "Zooma in"},
    {"QPrintPreviewDialog", "Zoom out", "Zooma ut"},
    {"QPrintPreviewDialog", "Print", "Skriv ut"},
    {"QPrintPreviewDialog", "Close", "Stäng"},
};

class SwedishGaps : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                    int /*n*/) const override {
    // An empty QString answer means no translation here, so Qt goes on to the next translator.
    if (context == nullptr || sourceText == nullptr) return {};
    for (const Gap& gap : kGaps) {
      if (std::strcmp(gap.context, context) == 0 && std::strcmp(gap.english, sourceText) == 0) {
        return QString::fromUtf8(gap.swedish);
      }
    }
    return {};
  }
  // Reports itself non-empty, since it loads no file and holds its texts only in the table.
  bool isEmpty() const override { return false; }
};

}  // namespace

QTranslator* InstallSwedishQtTexts(QCoreApplication& app) {
  // Qt 6.4 ships Swedish as the whole catalogue "qt_sv" (no "qtbase_sv" yet).
  auto* texts = new QTranslator(&app);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  bool loaded = false;
  // The first catalogue that loads ends the search; "qt" is tried only when "qtbase" is missing.
  for (const char* catalogue : {"qtbase", "qt"}) {
    // A fixed Swedish locale is used, so the system locale has no say; the file is the catalogue
    // name, "_" and the locale's name, looked for in Qt's translations folder.
    loaded = texts->load(QLocale(QLocale::Swedish, QLocale::Sweden), QString::fromLatin1(catalogue),
                         QStringLiteral("_"), folder);
    if (loaded) break;
  }
  // On failure nothing is installed, the table translator included, and the caller gets null.
  if (!loaded || !QCoreApplication::installTranslator(texts)) {
    delete texts;
    return nullptr;
  }
  // Installed last, so asked first: it answers only the texts the catalogue lacks.
  QCoreApplication::installTranslator(new SwedishGaps(texts));
  return texts;
}

}  // namespace koltra
