/*
 * Builds the About box as HTML: the program's name and version from the settings, its licence, and
 * the Qt and pugixml versions with their licences.
 */
#include "AboutText.h"

#include <QtGlobal>
#include <pugixml.hpp>

#include "core/Settings.h"

namespace koltra {

QString AboutText() {
  // PUGIXML_VERSION packs the version as one number, split below: 1140 gives 1140 / 1000 = 1 and
  // 1140 % 1000 / 10 = 14, shown as "1.14".
  const int pugi = PUGIXML_VERSION;
  return QStringLiteral(
             "<p><b>%1</b><br>Version %2</p>"
             "<p>Fri programvara under GNU General Public License, version 3 eller senare "
             "(GPL-3.0-or-later).</p>"
             "<p>Använder:<br>"
             "Qt %3 (LGPL-3.0)<br>"
             "pugixml %4.%5 (MIT)<br>"
             "Liberation-typsnitten (SIL Open Font License 1.1)</p>")
      .arg(QString::fromUtf8(ProgramName()), QString::fromUtf8(ProgramVersion()),
           QString::fromLatin1(qVersion()))
      .arg(pugi / 1000)
      .arg(pugi % 1000 / 10);
}

}  // namespace koltra
