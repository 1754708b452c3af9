// Reading and writing the settings through QSettings. Every value is read with its
// type checked; a number or flag that is absent, or any value of another type,
// fails its group, and the group's fallback then applies to every value of it.
#include "SettingsStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace koltra {

namespace {

constexpr const char* kOrganisation = "VALT";
constexpr const char* kApplication = "KOLTRA";
constexpr const char* kSettingsGroup = "Settings";
constexpr const char* kHistoryGroup = "History_1";
constexpr const char* kHistoryNames[] = {"H1", "H2", "H3", "H4"};

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The readers leave `out` alone and answer false when the value cannot be read.
// An INI file holds texts: a number or a flag is a text that reads as one.
//
// An absent text reads as an empty one, as the registry's string reader did: the
// help file name is never written, so failing on it would stop every later group.
bool ReadString(const QSettings& store, const char* name, std::string& out) {
  const QVariant value = store.value(name);
  if (!value.isValid()) {
    out.clear();
    return true;
  }
  if (value.typeId() == QMetaType::QString) {
    out = value.toString().toStdString();
    return true;
  }
  // An unquoted text with commas, as someone may write it by hand.
  if (value.typeId() == QMetaType::QStringList) {
    out = value.toStringList().join(QStringLiteral(", ")).toStdString();
    return true;
  }
  return false;
}

bool ReadInt(const QSettings& store, const char* name, int& out) {
  const QVariant value = store.value(name);
  if (value.typeId() == QMetaType::Int) {
    out = value.toInt();
    return true;
  }
  if (value.typeId() != QMetaType::QString) return false;
  bool ok = false;
  const int number = value.toString().trimmed().toInt(&ok);
  if (ok) out = number;
  return ok;
}

// "true"/"false" as the store writes them, or a whole number (non-zero is true).
bool ReadBool(const QSettings& store, const char* name, bool& out) {
  const QVariant value = store.value(name);
  if (value.typeId() == QMetaType::Bool) {
    out = value.toBool();
    return true;
  }
  if (value.typeId() != QMetaType::QString) return false;
  const QString text = value.toString().trimmed();
  if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) {
    out = true;
    return true;
  }
  if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) {
    out = false;
    return true;
  }
  bool ok = false;
  const int number = text.toInt(&ok);
  if (ok) out = number != 0;
  return ok;
}

// Written with "." whatever the locale; QString reads it the same way.
bool ReadFloat(const QSettings& store, const char* name, double& out) {
  const QVariant value = store.value(name);
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int) {
    out = value.toDouble();
    return true;
  }
  if (value.typeId() != QMetaType::QString) return false;
  bool ok = false;
  const double number = value.toString().trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(number)) return false;
  out = number;
  return true;
}

// QSettings parses its file on the first look inside; only then is a format error known.
bool IsDamaged(QSettings& store) {
  store.childGroups();
  return store.status() == QSettings::FormatError;
}

std::string ProgramFolder() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

}  // namespace

// The tool-bar layout is the user's own, kept beside the settings: the program's folder
// is shared by every user and written by none (an installed program runs from /usr/bin,
// which root could write). A layout installed beside the program is where a user
// without one starts.
std::string ToolbarLayoutFile(const std::string& programFolder, const std::string& settingsFile) {
  namespace fs = std::filesystem;
  const fs::path own = fs::path(settingsFile).parent_path() / kToolbarFileName;
  if (programFolder.empty()) return own.string();
  const fs::path installed = fs::path(programFolder) / kToolbarFileName;
  std::error_code error;
  if (!fs::exists(own, error) && fs::is_regular_file(installed, error)) {
    fs::create_directories(own.parent_path(), error);
    fs::copy_file(installed, own, error);
  }
  return own.string();
}

SettingsStore::SettingsStore()
    : store_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, kOrganisation,
                                         kApplication)) {
  damaged_ = IsDamaged(*store_);
}

SettingsStore::SettingsStore(const QString& iniFile)
    : store_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {
  damaged_ = IsDamaged(*store_);
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::FileName() const {
  return store_->fileName();
}

void SettingsStore::ReadSettings(SettingValues& settings) {
  // A damaged file is treated as no store at all.
  if (!damaged_) {
    if (store_->childGroups().contains(QString::fromUtf8(kSettingsGroup)))
      ReadSettingsGroup(settings);
    if (store_->childGroups().contains(QString::fromUtf8(kHistoryGroup)))
      ReadHistoryGroup(settings);
  }
  settings.ProgramFolder = ProgramFolder();
  settings.ToolbarFileName = ToolbarLayoutFile(settings.ProgramFolder, FileName().toStdString());
}

void SettingsStore::ReadSettingsGroup(SettingValues& s) {
  QSettings& store = *store_;
  store.beginGroup(kSettingsGroup);

  // 1. The grid and the file names: a failure ends the reading of the whole group.
  if (!(ReadString(store, "SettingsFileName", s.SettingsFileName) &&
        ReadBool(store, "otoBrowseRow", s.otoBrowseRow) &&
        ReadBool(store, "otoTabToArrow", s.otoTabToArrow) &&
        ReadBool(store, "otoEnterToArrow", s.otoEnterToArrow) &&
        ReadString(store, "HelpFileName", s.HelpFileName))) {
    store.endGroup();
    return;
  }

  // 2. Printing; UseNewFormStyle keeps what it had.
  if (!(ReadInt(store, "PrintAngleSign", s.PrintAngleSign) &&
        ReadInt(store, "PrintTopMargin", s.PrintTopMargin) &&
        ReadBool(store, "PrintCurrentDate", s.PrintCurrentDate) &&
        ReadFloat(store, "FontRelSize", s.FontRelSize) &&
        ReadString(store, "KLogoFileName", s.KLogoFileName) &&
        ReadBool(store, "ShowPageSum", s.ShowPageSum) &&
        ReadBool(store, "UseNewFormStyle", s.UseNewFormStyle))) {
    s.PrintAngleSign = 1;
    s.PrintTopMargin = -160;
    s.PrintCurrentDate = true;
    s.FontRelSize = 1.0;
    s.KLogoFileName.clear();
    s.ShowPageSum = true;
  }

  // 3. and 4.
  if (!ReadBool(store, "AutoLittUpDate", s.AutoLittUpDate)) s.AutoLittUpDate = false;
  if (!ReadBool(store, "MakeBUFiles", s.MakeBUFiles)) s.MakeBUFiles = true;

  // 5. The company: values read before a failure stay. The program identity is
  // set once the group has been read whole.
  XmlSourceData& source = s.SourceData;
  if (ReadString(store, "CompName", source.CompName) &&
      ReadString(store, "CompStreet", source.CompStreet) &&
      ReadString(store, "CompBox", source.CompBox) &&
      ReadString(store, "CompPostName", source.CompPostName) &&
      ReadString(store, "CompContact", source.CompContact) &&
      ReadString(store, "CompMail", source.CompMail) &&
      ReadString(store, "CompTel", source.CompTel)) {
    source.ProgramName = ProgramName();
    source.Version = ProgramVersion();
  }

  // 6. to 8.
  if (!ReadBool(store, "UseColorCodesInBlanquet", s.UseColorCodesInBlanquet))
    s.UseColorCodesInBlanquet = true;
  ReadFloat(store, "FontRelSize_PDF", s.FontRelSize_PDF);
  if (!ReadString(store, "TemplateAutoFileName", s.TemplateAutoFileName))
    s.TemplateAutoFileName.clear();

  // 9. The label sheet of bar tags: each value on its own, a missing one keeps its start.
  ReadInt(store, "TagLabelWidth", s.TagLabels.WidthMm);
  ReadInt(store, "TagLabelHeight", s.TagLabels.HeightMm);
  ReadInt(store, "TagLabelColumns", s.TagLabels.Columns);
  ReadInt(store, "TagLabelRows", s.TagLabels.Rows);

  store.endGroup();
}

// An absent entry of the history is an unused one.
void SettingsStore::ReadHistoryGroup(SettingValues& s) {
  store_->beginGroup(kHistoryGroup);
  for (std::size_t i = 0; i < s.History.size(); ++i) {
    std::string entry;
    ReadString(*store_, kHistoryNames[i], entry);
    s.History[i] = entry;
  }
  store_->endGroup();
  s.LastUsedPath = s.History[0];
}

void SettingsStore::WriteSettings(const SettingValues& s) {
  WriteSettingsValues(s);
  WriteHistory(s);
}

void SettingsStore::WriteSettingsValues(const SettingValues& s) {
  KeepDamagedFile();
  QSettings& store = *store_;
  store.beginGroup(kSettingsGroup);
  store.setValue("SettingsFileName", Q(s.SettingsFileName));
  store.setValue("otoBrowseRow", s.otoBrowseRow);
  store.setValue("otoTabToArrow", s.otoTabToArrow);
  store.setValue("otoEnterToArrow", s.otoEnterToArrow);
  store.setValue("ShowPageSum", s.ShowPageSum);
  store.setValue("UseNewFormStyle", s.UseNewFormStyle);
  store.setValue("PrintAngleSign", s.PrintAngleSign);
  store.setValue("PrintCurrentDate", s.PrintCurrentDate);
  store.setValue("PrintTopMargin", s.PrintTopMargin);
  store.setValue("FontRelSize", s.FontRelSize);
  store.setValue("FontRelSize_PDF", s.FontRelSize_PDF);
  store.setValue("KLogoFileName", Q(s.KLogoFileName));
  store.setValue("AutoLittUpDate", s.AutoLittUpDate);
  store.setValue("MakeBUFiles", s.MakeBUFiles);
  store.setValue("UseColorCodesInBlanquet", s.UseColorCodesInBlanquet);
  const XmlSourceData& source = s.SourceData;
  store.setValue("CompName", Q(source.CompName));
  store.setValue("CompStreet", Q(source.CompStreet));
  store.setValue("CompBox", Q(source.CompBox));
  store.setValue("CompPostName", Q(source.CompPostName));
  store.setValue("CompContact", Q(source.CompContact));
  store.setValue("CompMail", Q(source.CompMail));
  store.setValue("CompTel", Q(source.CompTel));
  store.setValue("TemplateAutoFileName", Q(s.TemplateAutoFileName));
  store.setValue("TagLabelWidth", s.TagLabels.WidthMm);
  store.setValue("TagLabelHeight", s.TagLabels.HeightMm);
  store.setValue("TagLabelColumns", s.TagLabels.Columns);
  store.setValue("TagLabelRows", s.TagLabels.Rows);
  store.endGroup();
  store.sync();
}

void SettingsStore::WriteHistory(const SettingValues& s) {
  KeepDamagedFile();
  QSettings& store = *store_;
  store.beginGroup(kHistoryGroup);
  for (std::size_t i = 0; i < s.History.size(); ++i)
    store.setValue(kHistoryNames[i], Q(s.History[i]));
  store.endGroup();
  store.sync();
}

// The store rewrites a damaged file whole: the old one is kept beside it first.
void SettingsStore::KeepDamagedFile() {
  if (!damaged_) return;
  const QString damagedCopy = store_->fileName() + QStringLiteral(".damaged");
  QFile::remove(damagedCopy);
  QFile::copy(store_->fileName(), damagedCopy);
  damaged_ = false;
}

void SettingsStore::SaveForm(const std::string& name, const WindowPlacement& placement) {
  KeepDamagedFile();
  const auto bytes = EncodePlacement(placement);
  store_->setValue(Q(name), QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                       static_cast<qsizetype>(bytes.size())));
  store_->sync();
}

std::optional<WindowPlacement> SettingsStore::StoredForm(const std::string& name) {
  if (damaged_) return std::nullopt;
  const QVariant value = store_->value(Q(name));
  if (value.typeId() != QMetaType::QByteArray) return std::nullopt;
  const QByteArray bytes = value.toByteArray();
  return DecodePlacement(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

WindowPlacement SettingsStore::RestoreForm(const std::string& name, const WindowPlacement& designed,
                                           int screenWidth, int screenHeight, bool positionOnly) {
  const std::optional<WindowPlacement> stored = StoredForm(name);
  if (!stored) return designed;
  return RestoredPlacement(*stored, designed, screenWidth, screenHeight, positionOnly);
}

}  // namespace koltra
