/*
 * Fills the firm block of a page head from the settings. A logo, scaled to fit 160×80, is shown
 * when the named file exists and loads; otherwise the four text lines show. The lines get their
 * text either way, and only their visibility follows the logo.
 */
#include "shell/common/CompanyHead.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <string>

#include "core/Settings.h"

namespace koltra {

void ShowCompanyHead(QLabel& logo, const std::array<QLabel*, 4>& lines) {
  const SettingValues& settings = Settings();
  const QString logoFile = QString::fromStdString(settings.KLogoFileName);
  const QPixmap picture =
      logoFile.isEmpty() || !QFileInfo(logoFile).isFile() ? QPixmap() : QPixmap(logoFile);
  logo.setVisible(!picture.isNull());
  if (!picture.isNull())
    logo.setPixmap(picture.scaled(160, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  const XmlSourceData& firm = settings.SourceData;
  const std::string* texts[] = {&firm.CompName, &firm.CompStreet, &firm.CompPostName,
                                &firm.CompTel};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines[i]->setText(QString::fromStdString(*texts[i]));
    lines[i]->setVisible(picture.isNull());
  }
}

}  // namespace koltra
