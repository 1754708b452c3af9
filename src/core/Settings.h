// The user's settings as the program holds them while it runs: the values the
// document code reads (the backup option, the company and program identity
// written into XML exchange files), with their start values. One process-wide
// instance; reading and writing the per-user store fills and saves it.
#pragma once

#include <string>

namespace koltra {

// Who wrote an XML exchange file: the program, then the company. UTF-8 texts.
struct TXMLSourceData {
  std::string ProgramName;
  std::string Version;
  std::string CompName;
  std::string CompStreet;
  std::string CompBox;
  std::string CompPostName;
  std::string CompContact;
  std::string CompMail;
  std::string CompTel;
};

class TSettings {
 public:
  TSettings();

  // "Spara backup-filer": keep older copies of an XML document when saving it.
  bool MakeBUFiles = true;
  // Program name and version, and the seven company values (empty at start).
  TXMLSourceData SourceData;

  // The start values of every setting.
  void Reset();
};

// The program name and the version compiled in from the project version.
const char* ProgramName();
const char* ProgramVersion();

// The process-wide settings.
TSettings& Settings();

}  // namespace koltra
