// Qt's own dialogs (the file chooser, the print dialog, message box buttons) speak the
// editor's language: Qt's Swedish catalogue, whatever the user's locale says.
#pragma once

class QCoreApplication;
class QTranslator;

namespace koltra {

// Installs Qt's Swedish texts into `app`, which owns them, with the texts the catalogue
// lacks; the answer owns those (deleting it removes both). Null when the catalogue is not
// on the system (qt6-translations-l10n): Qt then stays English.
QTranslator* InstallSwedishQtTexts(QCoreApplication& app);

}  // namespace koltra
