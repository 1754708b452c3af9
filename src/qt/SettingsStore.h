// The per-user store of the settings: an INI file of the user ("VALT"/"KOLTRA")
// with the groups "Settings" and "History_1" and the window placements at its top.
// Read once at start-up; written as the values change (a program that is killed
// keeps what the user set) and once more at shutdown. A missing or damaged store
// gives the start values and is written afresh.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "WindowPlacement.h"
#include "core/Settings.h"

class QSettings;

namespace koltra {

// Where the tool-bar layout is kept: beside the user's settings file `settingsFile`,
// never in the program's folder `programFolder`. A user who has none yet starts from
// the layout installed in the program's folder, copied beside the settings.
std::string ToolbarLayoutFile(const std::string& programFolder, const std::string& settingsFile);

class SettingsStore {
 public:
  // The store of the current user.
  SettingsStore();
  // A store in the INI file `iniFile` (used by tests and tools).
  explicit SettingsStore(const QString& iniFile);
  ~SettingsStore();

  // The file the store lives in.
  QString FileName() const;

  // Start-up: the settings values group by group with their fallbacks, the
  // recent-file history (the last-used path becomes "H1"), the program folder.
  void ReadSettings(SettingValues& settings);
  // Shutdown: every settings value but the help file name, then the history.
  // Failures are not reported.
  void WriteSettings(const SettingValues& settings);
  // The two halves of WriteSettings, each written to the file at once: the settings
  // values when an option changes, the recent-file history when a file is opened or
  // saved. Each leaves the other group as it is in the file.
  void WriteSettingsValues(const SettingValues& settings);
  void WriteHistory(const SettingValues& settings);

  // The placement of window `name`, kept as a 28-byte value.
  void SaveForm(const std::string& name, const WindowPlacement& placement);
  // The stored placement of window `name`, when there is one of 28 bytes.
  std::optional<WindowPlacement> StoredForm(const std::string& name);
  // The placement window `name` takes on a screen of the given size (see
  // RestoredPlacement); `designed` when nothing usable is stored.
  WindowPlacement RestoreForm(const std::string& name, const WindowPlacement& designed,
                              int screenWidth, int screenHeight, bool positionOnly);

 private:
  void ReadSettingsGroup(SettingValues& settings);
  void ReadHistoryGroup(SettingValues& settings);
  void KeepDamagedFile();

  std::unique_ptr<QSettings> store_;
  bool damaged_ = false;  // the file could not be parsed when it was opened
};

}  // namespace koltra
