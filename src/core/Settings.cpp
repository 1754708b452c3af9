// The process-wide settings object and its start values.
#include "Settings.h"

#ifndef KOLTRA_VERSION
#error "KOLTRA_VERSION is set by the build from the project version"
#endif

namespace koltra {

// The field initialisers hold the start values; the program knows its own identity.
SettingValues::SettingValues() {
  SourceData.ProgramName = ProgramName();
  SourceData.Version = ProgramVersion();
}

void SettingValues::Reset() {
  *this = SettingValues();
}

const char* ProgramName() {
  return "Koltra";
}

const char* ProgramVersion() {
  return KOLTRA_VERSION;
}

SettingValues& Settings() {
  static SettingValues settings;
  return settings;
}

}  // namespace koltra
