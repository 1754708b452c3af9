// The user's settings as the program holds them while it runs, with their start
// values. One process-wide instance: read from the per-user store at start-up,
// changed by the options dialog and the windows, written back at shutdown; every
// other part reads and assigns the fields directly. Texts are UTF-8.
#pragma once

#include <array>
#include <string>

namespace koltra {

// Who wrote an XML exchange file: the program, then the company. UTF-8 texts.
struct XmlSourceData {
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

// The sheets of labels that bar tags are printed on (A4 portrait): the size of one label
// and how many columns and rows of them a sheet holds.
struct TagLabelLayout {
  int WidthMm = 70;
  int HeightMm = 37;
  int Columns = 3;
  int Rows = 8;
  friend bool operator==(const TagLabelLayout&, const TagLabelLayout&) = default;
};

class SettingValues {
 public:
  SettingValues();

  // --- the schedule grid ---
  std::string SettingsFileName;  // the defaults file; empty = the built-in defaults
  bool otoBrowseRow = false;     // "Markera hel rad": the grid selects whole rows
  bool otoTabToArrow = true;     // "Tab = pilar"
  bool otoEnterToArrow = false;  // "Enter = Pilar"
  std::string HelpFileName;      // read from the store, never written back

  // --- printing ---
  int PrintAngleSign = -1;       // 1: vertical print text turned 180 degrees; -1: not
  int PrintTopMargin = -160;     // top margin of prints in 0.1 mm, negated
  bool PrintCurrentDate = true;  // "Skriv datum/tid för utskrift"
  double FontRelSize = 1.0;      // relative font size on paper (1.0 = 100 %)
  double FontRelSize_PDF = 1.0;  // relative font size in PDF files
  std::string KLogoFileName;     // company logo bitmap for forms and prints
  bool UseNewFormStyle = true;   // kept and written back
  TagLabelLayout TagLabels;      // "Etiketter": the label sheet of bar tags

  // --- the document window ---
  bool ShowPageSum = true;              // show the page weight sum
  bool AutoLittUpDate = false;          // "Automatisk Litterauppdatering"
  bool UseColorCodesInBlanquet = true;  // "Färgkoda rader"

  // --- files ---
  bool MakeBUFiles = true;           // "Spara backup-filer"
  std::string TemplateAutoFileName;  // template document of the standard-beam pages

  // Program name and version, then the seven company values (empty at start);
  // the company values are shown on forms and written into XML exchange files.
  XmlSourceData SourceData;

  // The recent-document list, newest first ("H1".."H4"); empty entries are unused.
  std::array<std::string, 4> History;
  // The folder the open and save dialogs start in: "H1" after reading the store.
  std::string LastUsedPath;

  // The program's folder and, in it, the file of the tool bar and menu layout.
  std::string ProgramFolder;
  std::string ToolbarFileName;

  // The start values of every setting.
  void Reset();
};

// The name of the tool bar layout file in the program's folder.
inline constexpr const char* kToolbarFileName = "KoltraToolbars2A.dat";

// The program name and the version compiled in from the project version.
const char* ProgramName();
const char* ProgramVersion();

// The process-wide settings.
SettingValues& Settings();

}  // namespace koltra
