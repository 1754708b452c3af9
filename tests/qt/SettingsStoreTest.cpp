// The per-user settings store: a full round trip, the start values of a missing or
// damaged store, the group fallbacks of values that are absent or of another type,
// the recent-file history and the 28-byte window placements.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "../ScratchFolder.h"
#include "qt/SettingsStore.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;

// The user-scope store of this program goes to a folder of its own, never to the
// real one of the user; set before any store is made, removed when the tests end.
struct ConfigHome {
  // `folder` is declared before `path`, so it is constructed first and `path` can be taken from
  // it.
  test::ScratchFolder folder;
  fs::path path = folder.Path();
  ConfigHome() {
    // Without a folder of its own the store would fall back to the user's real one.
    if (path.empty()) std::abort();
    ::setenv("XDG_CONFIG_HOME", path.c_str(), 1);
  }
};
// A namespace-scope object is constructed before main runs. XDG_CONFIG_HOME is therefore
// overwritten before any test makes a default SettingsStore, and the folder lasts as long as the
// program.
const ConfigHome kConfigHomeFolder;
// A reference into the global; LivesUnderTheUsersConfigFolder compares the store's path against
// it.
const fs::path& kConfigHome = kConfigHomeFolder.path;

// Every value changed from its start value.
SettingValues ChangedSettings() {
  // The texts carry non-ASCII letters, an ampersand, embedded quotes and commas; CompStreet's
  // comma is rewritten by hand in UnquotedTextWithCommasIsOneText. The empty third History entry
  // checks that an empty entry survives the round trip.
  SettingValues s;
  s.SettingsFileName = "/home/anna/förval.txt";
  s.otoBrowseRow = true;
  s.otoTabToArrow = false;
  s.otoEnterToArrow = true;
  s.PrintAngleSign = 1;
  s.PrintTopMargin = -260;
  s.PrintCurrentDate = false;
  s.FontRelSize = 0.9;
  s.FontRelSize_PDF = 1.5;
  s.KLogoFileName = "/home/anna/logo.bmp";
  s.UseNewFormStyle = false;
  s.ShowPageSum = false;
  s.AutoLittUpDate = true;
  s.UseColorCodesInBlanquet = false;
  s.MakeBUFiles = false;
  s.TemplateAutoFileName = "/mallar/balk.xml";
  s.SourceData.CompName = "Armering & Söner AB";
  s.SourceData.CompStreet = "Storgatan 1, plan 2";
  s.SourceData.CompBox = "Box 12";
  s.SourceData.CompPostName = "123 45 Växjö";
  s.SourceData.CompContact = "Anna \"Stål\" Berg";
  s.SourceData.CompMail = "anna@example.se";
  s.SourceData.CompTel = "0470-123 45";
  s.History = {"/a/K1.XML", "/b/K2.KTX", "", "/d/K4.XML"};
  s.TagLabels = {105, 42, 2, 7};
  return s;
}

// HelpFileName, LastUsedPath and ToolbarFileName are left out; the tests check them on their own.
// ProgramName and Version are compared even though ChangedSettings leaves them alone, so the start
// values must also survive.
void ExpectSameValues(const SettingValues& a, const SettingValues& b) {
  EXPECT_EQ(a.SettingsFileName, b.SettingsFileName);
  EXPECT_EQ(a.otoBrowseRow, b.otoBrowseRow);
  EXPECT_EQ(a.otoTabToArrow, b.otoTabToArrow);
  EXPECT_EQ(a.otoEnterToArrow, b.otoEnterToArrow);
  EXPECT_EQ(a.PrintAngleSign, b.PrintAngleSign);
  EXPECT_EQ(a.PrintTopMargin, b.PrintTopMargin);
  EXPECT_EQ(a.PrintCurrentDate, b.PrintCurrentDate);
  EXPECT_DOUBLE_EQ(a.FontRelSize, b.FontRelSize);
  EXPECT_DOUBLE_EQ(a.FontRelSize_PDF, b.FontRelSize_PDF);
  EXPECT_EQ(a.KLogoFileName, b.KLogoFileName);
  EXPECT_EQ(a.UseNewFormStyle, b.UseNewFormStyle);
  EXPECT_EQ(a.ShowPageSum, b.ShowPageSum);
  EXPECT_EQ(a.AutoLittUpDate, b.AutoLittUpDate);
  EXPECT_EQ(a.UseColorCodesInBlanquet, b.UseColorCodesInBlanquet);
  EXPECT_EQ(a.MakeBUFiles, b.MakeBUFiles);
  EXPECT_EQ(a.TemplateAutoFileName, b.TemplateAutoFileName);
  EXPECT_EQ(a.SourceData.ProgramName, b.SourceData.ProgramName);
  EXPECT_EQ(a.SourceData.Version, b.SourceData.Version);
  EXPECT_EQ(a.SourceData.CompName, b.SourceData.CompName);
  EXPECT_EQ(a.SourceData.CompStreet, b.SourceData.CompStreet);
  EXPECT_EQ(a.SourceData.CompBox, b.SourceData.CompBox);
  EXPECT_EQ(a.SourceData.CompPostName, b.SourceData.CompPostName);
  EXPECT_EQ(a.SourceData.CompContact, b.SourceData.CompContact);
  EXPECT_EQ(a.SourceData.CompMail, b.SourceData.CompMail);
  EXPECT_EQ(a.SourceData.CompTel, b.SourceData.CompTel);
  EXPECT_EQ(a.History, b.History);
  EXPECT_EQ(a.TagLabels, b.TagLabels);
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  // Each test gets a fresh temporary folder, so it starts without a KOLTRA.ini.
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString IniFile() const { return dir_.filePath("KOLTRA.ini"); }

  // A new store is made for every read, so nothing held by a store that wrote can leak into the
  // result.
  SettingValues ReadBack() {
    SettingValues read;
    SettingsStore(IniFile()).ReadSettings(read);
    return read;
  }
  // Writes `written`, then lets `edit` change the file through QSettings.
  void WriteThenEdit(const SettingValues& written, const std::function<void(QSettings&)>& edit) {
    // The writing store is a temporary and is destroyed at the end of this statement, before
    // QSettings opens the file.
    SettingsStore(IniFile()).WriteSettings(written);
    QSettings raw(IniFile(), QSettings::IniFormat);
    // The edits are made inside the Settings group, so the lambdas use bare key names. `raw` is
    // destroyed on return, which writes the edits back before any ReadBack.
    raw.beginGroup("Settings");
    edit(raw);
    raw.endGroup();
  }

  QTemporaryDir dir_;
};

TEST_F(SettingsStoreTest, EveryValueComesBackAsItWasWritten) {
  const SettingValues written = ChangedSettings();
  SettingsStore(IniFile()).WriteSettings(written);
  const SettingValues read = ReadBack();
  ExpectSameValues(read, written);
  // LastUsedPath is taken from the first History entry, and the toolbar layout file sits in the
  // folder of the ini file.
  EXPECT_EQ(read.LastUsedPath, "/a/K1.XML");
  EXPECT_EQ(read.ToolbarFileName,
            (fs::path(IniFile().toStdString()).parent_path() / "KoltraToolbars2A.dat").string());
}

// The layout is the user's, beside the settings, whether or not the program's folder
// may be written; a user without one starts from the layout installed there.
TEST_F(SettingsStoreTest, ToolbarLayoutIsTheUsersSeededFromTheInstalledOne) {
  const fs::path program = fs::path(dir_.path().toStdString()) / "bin";
  const fs::path settings = fs::path(dir_.path().toStdString()) / "config" / "KOLTRA.ini";
  const fs::path own = settings.parent_path() / "KoltraToolbars2A.dat";
  const fs::path installed = program / "KoltraToolbars2A.dat";
  const auto text = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  struct Case {
    const char* what;
    bool installedLayout;
    const char* ownLayout;  // null: the user has none
    const char* expected;   // the user's layout afterwards; null: none
  };
  const Case cases[] = {
      {"nothing installed, none of the user's", false, nullptr, nullptr},
      {"seeded from the installed layout", true, nullptr, "installed"},
      {"the user's own layout stays", true, "own", "own"},
  };
  // Each case removes and rebuilds both folders, so no case sees the files left by the one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(program);
    fs::remove_all(settings.parent_path());
    fs::create_directories(program);
    if (c.installedLayout) std::ofstream(installed, std::ios::binary) << "installed";
    if (c.ownLayout) {
      fs::create_directories(own.parent_path());
      std::ofstream(own, std::ios::binary) << c.ownLayout;
    }
    // Asserting that the program folder is writable shows that the user's file is chosen even when
    // the installed folder could be written.
    ASSERT_EQ(::access(program.c_str(), W_OK), 0) << "the program folder is writable";
    // Every case must return the user's path beside the settings. When the user has no layout, the
    // installed one is copied there; when neither exists, no file is made.
    EXPECT_EQ(ToolbarLayoutFile(program.string(), settings.string()), own.string());
    EXPECT_EQ(fs::exists(own), c.expected != nullptr);
    if (c.expected) {
      EXPECT_EQ(text(own), c.expected);
    }
    // The installed layout is never changed. When it is absent, the failed ifstream reads as an
    // empty text.
    EXPECT_EQ(text(installed), c.installedLayout ? "installed" : "");
  }
  // A program folder that does not exist still yields the user's path.
  EXPECT_EQ(ToolbarLayoutFile("/nonexistent/koltra/bin", settings.string()), own.string());
}

TEST_F(SettingsStoreTest, HelpFileNameIsReadButNeverWritten) {
  SettingValues written = ChangedSettings();
  written.HelpFileName = "Koltra.chm";
  // After a write the file has no HelpFileName key, yet a value set by hand is read back.
  WriteThenEdit(written, [](QSettings& raw) {
    EXPECT_FALSE(raw.contains("HelpFileName"));
    raw.setValue("HelpFileName", "hjälp.chm");
  });
  EXPECT_EQ(ReadBack().HelpFileName, "hjälp.chm");
}

TEST_F(SettingsStoreTest, FirstRunHasTheStartValuesAndWritesThemAll) {
  // With no file at all, every value is a start value; PrintAngleSign starts at -1.
  const SettingValues read = ReadBack();
  ExpectSameValues(read, SettingValues());
  EXPECT_EQ(read.PrintAngleSign, -1);
  SettingsStore(IniFile()).WriteSettings(read);
  QSettings raw(IniFile(), QSettings::IniFormat);
  raw.beginGroup("Settings");
  // 23 values and the four of the label sheet of bar tags.
  EXPECT_EQ(raw.childKeys().size(), 27) << raw.childKeys().join(",").toStdString();
  EXPECT_EQ(raw.value("PrintTopMargin").toString(), "-160");
  EXPECT_EQ(raw.value("FontRelSize").toString(), "1");
  raw.endGroup();
  EXPECT_EQ(raw.value("History_1/H1").toString(), "");
}

// Fallbacks of each reading group: a value absent or of another type fails its
// group; some groups fall back as a whole, some keep what was read before.
TEST_F(SettingsStoreTest, FailedGroupsTakeTheirFallbacks) {
  // Each case writes the same changed values, makes one edit and reads back; the expectations
  // trace which values come from the file and which from start values.
  struct Case {
    const char* what;
    std::function<void(QSettings&)> edit;
    std::function<void(const SettingValues&)> expect;
  };
  const SettingValues changed = ChangedSettings();
  const std::vector<Case> cases = {
      {"only the defaults file name",
       [](QSettings& raw) {
         // Every key except SettingsFileName is removed, so PrintAngleSign, AutoLittUpDate and
         // CompName come back at their start values -1, false and "".
         for (const QString& key : raw.childKeys())
           if (key != "SettingsFileName") raw.remove(key);
       },
       [](const SettingValues& s) {
         EXPECT_EQ(s.SettingsFileName, "/home/anna/förval.txt");
         EXPECT_EQ(s.PrintAngleSign, -1) << "the later groups are not read";
         EXPECT_FALSE(s.AutoLittUpDate);
         EXPECT_EQ(s.SourceData.CompName, "");
       }},
      {"grid flag not a flag", [](QSettings& raw) { raw.setValue("otoTabToArrow", "kanske"); },
       [&](const SettingValues& s) {
         // otoBrowseRow keeps the true read before the bad flag, and otoTabToArrow returns to its
         // start value true. PrintTopMargin and FontRelSize_PDF come back as -160 and 1.0, not the
         // written -260 and 1.5.
         EXPECT_TRUE(s.otoBrowseRow) << "read before the failure";
         EXPECT_TRUE(s.otoTabToArrow) << "start value";
         EXPECT_EQ(s.PrintTopMargin, -160);
         EXPECT_DOUBLE_EQ(s.FontRelSize_PDF, 1.0);
       }},
      {"UseNewFormStyle missing", [](QSettings& raw) { raw.remove("UseNewFormStyle"); },
       [&](const SettingValues& s) {
         // PrintAngleSign keeps the written 1, while the other print values return to their start
         // values (-160, true, 1.0, "", true). AutoLittUpDate and CompTel are still read from the
         // file.
         EXPECT_EQ(s.PrintAngleSign, 1);
         EXPECT_EQ(s.PrintTopMargin, -160);
         EXPECT_TRUE(s.PrintCurrentDate);
         EXPECT_DOUBLE_EQ(s.FontRelSize, 1.0);
         EXPECT_EQ(s.KLogoFileName, "");
         EXPECT_TRUE(s.ShowPageSum);
         EXPECT_TRUE(s.UseNewFormStyle) << "keeps what it had";
         EXPECT_TRUE(s.AutoLittUpDate) << "the next groups are read";
         EXPECT_EQ(s.SourceData.CompTel, changed.SourceData.CompTel);
       }},
      {"top margin not a number", [](QSettings& raw) { raw.setValue("PrintTopMargin", "16 mm"); },
       [](const SettingValues& s) {
         // PrintAngleSign keeps the written 1, PrintCurrentDate takes true in place of the written
         // false, and UseNewFormStyle keeps its start value.
         EXPECT_EQ(s.PrintAngleSign, 1);
         EXPECT_TRUE(s.PrintCurrentDate) << "after the failure: the fallback";
         EXPECT_TRUE(s.UseNewFormStyle) << "not read: keeps its start value";
       }},
      {"flags as numbers",
       [](QSettings& raw) {
         // "1" and "0" are accepted as flags.
         raw.setValue("AutoLittUpDate", "1");
         raw.setValue("MakeBUFiles", "0");
       },
       [](const SettingValues& s) {
         EXPECT_TRUE(s.AutoLittUpDate);
         EXPECT_FALSE(s.MakeBUFiles);
       }},
      {"flags of groups 3 and 4 broken",
       [](QSettings& raw) {
         raw.setValue("AutoLittUpDate", "ja");
         raw.remove("MakeBUFiles");
       },
       [](const SettingValues& s) {
         // The unreadable "ja" and the missing MakeBUFiles give the start values false and true,
         // and UseColorCodesInBlanquet after them still reads the written false.
         EXPECT_FALSE(s.AutoLittUpDate);
         EXPECT_TRUE(s.MakeBUFiles);
         EXPECT_FALSE(s.UseColorCodesInBlanquet) << "the later groups are read";
       }},
      {"company box not a text",
       [](QSettings& raw) { raw.setValue("CompBox", QByteArray("\x01\x02", 2)); },
       [&](const SettingValues& s) {
         // A byte value is not a text. CompName and CompStreet, read before it, keep the written
         // values; CompBox and CompTel stay empty; ProgramName keeps its start value.
         EXPECT_EQ(s.SourceData.CompName, changed.SourceData.CompName);
         EXPECT_EQ(s.SourceData.CompStreet, changed.SourceData.CompStreet);
         EXPECT_EQ(s.SourceData.CompBox, "");
         EXPECT_EQ(s.SourceData.CompTel, "") << "not read after the failure";
         EXPECT_EQ(s.SourceData.ProgramName, "Koltra");
         EXPECT_FALSE(s.UseColorCodesInBlanquet) << "the later groups are read";
       }},
      {"a text missing reads as empty", [](QSettings& raw) { raw.remove("CompBox"); },
       [&](const SettingValues& s) {
         // A missing text is not a failure: CompBox reads as empty and CompTel after it is still
         // read.
         EXPECT_EQ(s.SourceData.CompBox, "");
         EXPECT_EQ(s.SourceData.CompTel, changed.SourceData.CompTel);
       }},
      {"PDF font size and colour codes broken",
       [](QSettings& raw) {
         raw.setValue("FontRelSize_PDF", "stor");
         raw.setValue("UseColorCodesInBlanquet", "nej");
       },
       [](const SettingValues& s) {
         // FontRelSize_PDF returns to 1.0 and UseColorCodesInBlanquet to true, while
         // TemplateAutoFileName is still read.
         EXPECT_DOUBLE_EQ(s.FontRelSize_PDF, 1.0);
         EXPECT_TRUE(s.UseColorCodesInBlanquet);
         EXPECT_EQ(s.TemplateAutoFileName, "/mallar/balk.xml");
       }},
      {"template missing", [](QSettings& raw) { raw.remove("TemplateAutoFileName"); },
       [](const SettingValues& s) { EXPECT_EQ(s.TemplateAutoFileName, ""); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file is removed before each case, so edits from the previous case are gone.
    QFile::remove(IniFile());
    WriteThenEdit(changed, c.edit);
    c.expect(ReadBack());
  }
}

// The store quotes a text with commas; written by hand without quotes it is still
// one text, and its group reads on.
TEST_F(SettingsStoreTest, EachLabelSheetValueMayBeMissingOnItsOwn) {
  // Written as {105, 42, 2, 7}, the layout reads back as {105, 37, 2, 8}. The two broken entries
  // take 37 and 8, and the other two keep what was written.
  WriteThenEdit(ChangedSettings(), [](QSettings& raw) {
    raw.remove("TagLabelHeight");
    raw.setValue("TagLabelRows", "many");
  });
  const TagLabelLayout read = ReadBack().TagLabels;
  EXPECT_EQ(read, (TagLabelLayout{105, 37, 2, 8}));
}

// The store writes CompStreet in quotes. The test rewrites the raw text without them, which
// QSettings alone would read as a list of strings, and the store must still read one text. CompTel
// must still be read after it.
TEST_F(SettingsStoreTest, UnquotedTextWithCommasIsOneText) {
  SettingsStore(IniFile()).WriteSettings(ChangedSettings());
  std::string ini;
  {
    std::ifstream in(IniFile().toStdString(), std::ios::binary);
    ini.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string quoted = "CompStreet=\"Storgatan 1, plan 2\"";
  const std::size_t at = ini.find(quoted);
  ASSERT_NE(at, std::string::npos) << ini;
  ini.replace(at, quoted.size(), "CompStreet=Storgatan 1, plan 2");
  std::ofstream(IniFile().toStdString(), std::ios::binary | std::ios::trunc) << ini;

  const SettingValues read = ReadBack();
  EXPECT_EQ(read.SourceData.CompStreet, "Storgatan 1, plan 2");
  EXPECT_EQ(read.SourceData.CompTel, ChangedSettings().SourceData.CompTel);
}

TEST_F(SettingsStoreTest, DamagedStoreGivesStartValuesAndIsKeptAsideWhenWritten) {
  const std::string damagedFiles[] = {
      "[Settings]\notoBrowseRow=true\n\x01\x02\xff garbage without a value\n",
      "[Settings\notoBrowseRow=true\nPrintAngleSign=1\n",
  };
  for (const std::string& damaged : damagedFiles) {
    SCOPED_TRACE(damaged);
    std::ofstream(IniFile().toStdString(), std::ios::binary | std::ios::trunc) << damaged;
    {
      SettingsStore store(IniFile());
      SettingValues read;
      store.ReadSettings(read);
      ExpectSameValues(read, SettingValues());
      store.WriteSettings(ChangedSettings());
    }
    // The damaged file is kept byte for byte under the name with ".damaged" added, and the freshly
    // written store reads back the changed values.
    std::ifstream kept(IniFile().toStdString() + ".damaged", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damaged);
    ExpectSameValues(ReadBack(), ChangedSettings());
  }
}

TEST_F(SettingsStoreTest, HistoryEntriesMayBeMissing) {
  {
    QSettings raw(IniFile(), QSettings::IniFormat);
    // Only H1 and H3 are written. The missing H2 and H4 read as empty, and LastUsedPath comes from
    // H1.
    raw.setValue("History_1/H1", "/projekt/Bro 12.XML");
    raw.setValue("History_1/H3", "/projekt/Hus.KTX");
  }
  const SettingValues read = ReadBack();
  EXPECT_EQ(read.History,
            (std::array<std::string, 4>{"/projekt/Bro 12.XML", "", "/projekt/Hus.KTX", ""}));
  EXPECT_EQ(read.LastUsedPath, "/projekt/Bro 12.XML");
  EXPECT_EQ(read.PrintAngleSign, -1) << "no settings group";
}

TEST_F(SettingsStoreTest, WindowPlacementIsTwentyEightLittleEndianBytes) {
  SettingsStore store(IniFile());
  // The saved placement is 5000, 30, 640, 2000, Maximised, well outside a 1280 × 1024 screen.
  store.SaveForm("FormPrintChoice", {5000, 30, 640, 2000, WindowPlacement::Maximised});
  {
    QSettings raw(IniFile(), QSettings::IniFormat);
    const QByteArray bytes = raw.value("FormPrintChoice").toByteArray();
    // Only the byte layout is checked: the size of 28, the first eight bytes, eight zero bytes at
    // offset 16 and the last four bytes.
    ASSERT_EQ(bytes.size(), 28);
    EXPECT_EQ(bytes.left(8), QByteArray("\x88\x13\x00\x00\x1e\x00\x00\x00", 8));
    EXPECT_EQ(bytes.mid(16, 8), QByteArray(8, '\0'));
    EXPECT_EQ(bytes.mid(24), QByteArray("\x02\x00\x00\x00", 4));
    // A value one byte short of a placement, for the restore case that must fall back to the
    // designed one.
    raw.setValue("Short", QByteArray(27, '\0'));
  }
  const WindowPlacement designed{10, 20, 300, 200, WindowPlacement::Normal};
  struct Case {
    const char* name;
    bool positionOnly;
    WindowPlacement expected;
  };
  // On a 1280 × 1024 screen, left 5000 with width 640 comes back as 1280 - 640 = 640, and height
  // 2000 is cut to 1024. With positionOnly the same left 640 and top 30 come with the designed
  // size and Normal. The 27-byte value and the never-saved key both give `designed` whole.
  const Case cases[] = {
      {"FormPrintChoice", false, {640, 30, 640, 1024, WindowPlacement::Maximised}},
      {"FormPrintChoice", true, {640, 30, 300, 200, WindowPlacement::Normal}},
      {"Short", false, designed},
      {"NeverSaved", false, designed},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(store.RestoreForm(c.name, designed, 1280, 1024, c.positionOnly), c.expected)
        << c.name << (c.positionOnly ? " position only" : "");
  }
}

TEST_F(SettingsStoreTest, UnknownWindowStateRestoresAsNormal) {
  // A window state of 7 is none of the known states and restores as Normal.
  WindowPlacement stored{1, 2, 3, 4, 7};
  EXPECT_EQ(RestoredPlacement(stored, {}, 100, 100, false).WindowState, WindowPlacement::Normal);
}

TEST(UserSettingsStoreTest, LivesUnderTheUsersConfigFolder) {
  // A store made without a file name goes by XDG_CONFIG_HOME, set by ConfigHome, and the assert
  // stops the test before it writes anywhere else. A second default store reads back what the
  // first wrote.
  SettingsStore store;
  const fs::path file = store.FileName().toStdString();
  ASSERT_EQ(file, kConfigHome / "VALT" / "KOLTRA.ini") << "never the real store";
  SettingValues written = ChangedSettings();
  store.WriteSettings(written);
  SettingValues read;
  SettingsStore().ReadSettings(read);
  ExpectSameValues(read, written);
}

}  // namespace
}  // namespace koltra
