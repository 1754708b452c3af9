// The options dialog "Alternativ": what it shows of the settings and the defaults
// object, what OK takes back and Avbryt leaves, the open-column types, the shortcut
// memos, and the defaults file written, refused and read back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Concat.h"
#include "core/Settings.h"
#include "core/UserMessages.h"
#include "document/ColumnDefaults.h"
#include "qt/SettingsStore.h"
#include "shell/common/QtText.h"
#include "shell/options/OptionsDialog.h"

namespace koltra {
namespace {

// Column numbers of the defaults object, used to address the dialog's per-column boxes and memos.
constexpr int kGradeColumn = 3;
constexpr int kGroupsColumn = 4;  // "Grupper": no shortcuts in the built-in defaults
constexpr int kLengthColumn = 8;

// SetUp keeps a copy of the global settings and resets them, and TearDown restores the copy, so no
// test's changes reach the next.
class SettingsFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Settings();
    Settings().Reset();
    ASSERT_TRUE(folder_.isValid());
  }
  void TearDown() override { Settings() = saved_; }

  // A chooser that answers every file question with `answer` and remembers the last one.
  OptionsDialog::FileChooser Answer(const QString& answer) {
    // The lambda captures this, so the question and start folder it is called with land in the
    // fixture members the tests check afterwards.
    return [this, answer](OptionsDialog::FileQuestion question, const QString& folder) {
      lastQuestion_ = question;
      lastFolder_ = folder;
      return answer;
    };
  }
  // Matches the shown text exactly and gives nullptr when no such type is listed, which tests use
  // to check a removal.
  QListWidgetItem* TypeItem(OptionsDialog& form, const QString& type) {
    const QList<QListWidgetItem*> found = form.TypeList()->findItems(type, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.front();
  }
  int TypeCount(OptionsDialog& form) { return form.TypeList()->count(); }

  CollectedMessages messages_;
  // An empty file name gives the built-in defaults, whose file name the save test shows to be
  // "Defaults".
  ColumnDefaults defaults_{"", messages_};
  QTemporaryDir folder_;
  // Stays empty until a chooser made by Answer is called, so a test can tell whether any question
  // was asked.
  std::optional<OptionsDialog::FileQuestion> lastQuestion_;
  QString lastFolder_;

 private:
  SettingValues saved_;
};

TEST_F(SettingsFormTest, PrintTabShowsSettingsConverted) {
  struct Case {
    int angleSign;
    int topMargin;
    double fontRelSize;
    double pdfRelSize;
    bool turned;
    int shownMargin;
    int shownFont;
    int shownPdfFont;
  };
  // The top margin is stored negative and shown positive; the font factors are shown as whole per
  // cent, so 1.125 gives 112.5, rounded to 112, and 0.875 gives 87.5, rounded to 88. Only angle
  // sign 1 ticks the turn box. A positive margin shows 0, a zero factor shows the minimum per
  // cent, and NaN shows 100.
  const std::vector<Case> cases = {
      {-1, -160, 1.0, 1.0, false, 160, 100, 100},
      {1, -250, 0.9, 1.5, true, 250, 90, 150},
      {1, -160, 1.125, 0.875, true, 160, 112, 88},  // whole per cent, half to even
      {0, 50, 0.0, std::nan(""), false, 0, OptionsDialog::kMinFontPercent,
       100},  // odd stored values
  };
  // One form is refilled for every case, so Fill must overwrite all four fields each time.
  OptionsDialog form(defaults_, messages_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topMargin);
    Settings().PrintAngleSign = c.angleSign;
    Settings().PrintTopMargin = c.topMargin;
    Settings().FontRelSize = c.fontRelSize;
    Settings().FontRelSize_PDF = c.pdfRelSize;
    form.Fill();
    EXPECT_EQ(form.TurnTextBox()->isChecked(), c.turned);
    EXPECT_EQ(form.TopMarginEdit()->value(), c.shownMargin);
    EXPECT_EQ(form.FontSizeEdit()->value(), c.shownFont);
    EXPECT_EQ(form.PdfFontSizeEdit()->value(), c.shownPdfFont);
  }
}

TEST_F(SettingsFormTest, FillShowsDefaultsAndOtherSettings) {
  Settings().PrintCurrentDate = false;
  Settings().MakeBUFiles = false;
  Settings().KLogoFileName = "/bilder/logo.bmp";
  Settings().SourceData.CompName = "Armering & Söner AB";
  Settings().SourceData.CompTel = "0470-123 45";
  // The constructor fills the form, so no Fill call is needed before the checks.
  OptionsDialog form(defaults_, messages_);

  const QStringList tabs = {"Snabbval", "Öppna kolumner", "Kopiera mm", "Klistra in",
                            "Utskrift mm"};
  ASSERT_EQ(form.Tabs()->count(), tabs.size());
  for (int i = 0; i < tabs.size(); ++i) EXPECT_EQ(form.Tabs()->tabText(i), tabs[i]);

  EXPECT_FALSE(form.PrintDateBox()->isChecked());
  EXPECT_FALSE(form.BackupFilesBox()->isChecked());
  EXPECT_EQ(form.LogoEdit()->text(), "/bilder/logo.bmp");
  EXPECT_EQ(form.CompanyEdit(0)->text(), "Armering & Söner AB");
  // Company field 0 holds the name and field 6 the telephone number.
  EXPECT_EQ(form.CompanyEdit(6)->text(), "0470-123 45");

  // The built-in defaults.
  EXPECT_TRUE(form.ColumnActiveBox(kGradeColumn)->isChecked());
  EXPECT_FALSE(form.ColumnActiveBox(kGroupsColumn)->isChecked());
  // Each memo shows its column's pairs as "key=value" lines.
  EXPECT_TRUE(form.ColumnMemo(kGradeColumn)->toPlainText().startsWith("1=K500C-T\n2=K600B-T\n"));
  EXPECT_EQ(form.ColumnMemo(5)->toPlainText(), "G=DIFF\\/GR\nS=DIFF\\/ST");
  EXPECT_EQ(form.ColumnActiveBox(kGradeColumn)->text(), "Stålsort");
  EXPECT_EQ(form.TypeList()->item(0)->text(), "_");
  ASSERT_NE(TypeItem(form, "SB"), nullptr);
  // Selecting a type switches the open-column boxes to that type's flags.
  form.TypeList()->setCurrentItem(TypeItem(form, "SB"));
  EXPECT_FALSE(form.OpenColumnBox(kLengthColumn)->isChecked());
  EXPECT_TRUE(form.OpenColumnBox(2)->isChecked());
  // "[Kopiera]1110010111111100": 16 flags, so the mark pick-up is on.
  EXPECT_TRUE(form.CopyHeadBox(1)->isChecked());
  EXPECT_FALSE(form.CopyHeadBox(4)->isChecked());
  // The copy key is shown by two radio buttons, Enter being the chosen one.
  EXPECT_TRUE(form.CopyWithEnterButton()->isChecked());
  EXPECT_FALSE(form.CopyWithF12Button()->isChecked());
  EXPECT_TRUE(form.MarkPickUpBox()->isChecked());
  EXPECT_TRUE(form.PasteBox(3)->isChecked());
  EXPECT_FALSE(form.PasteBox(4)->isChecked());
}

// Every tab edited the same way for the OK and the Avbryt test.
void EditEveryTab(OptionsDialog& form, QListWidgetItem* sbType) {
  // Each edit differs from the built-in defaults, so the OK and Avbryt tests can tell taken values
  // from kept ones.
  form.ColumnActiveBox(kGroupsColumn)->setChecked(true);
  form.ColumnMemo(kGroupsColumn)->setPlainText("2=12\nx=24");
  // The open-column boxes act on the current type, so SB is selected before its length box is
  // clicked.
  form.TypeList()->setCurrentItem(sbType);
  // click() toggles the box, and SB's length box starts unticked, so it ends ticked.
  form.OpenColumnBox(kLengthColumn)->click();
  form.CopyHeadBox(1)->setChecked(false);
  form.CopyWithF12Button()->setChecked(true);
  form.MarkPickUpBox()->setChecked(false);
  form.PasteBox(kGroupsColumn)->setChecked(true);
  form.BackupFilesBox()->setChecked(false);
  form.PrintDateBox()->setChecked(false);
  form.TurnTextBox()->setChecked(true);
  form.TopMarginEdit()->setValue(200);
  form.FontSizeEdit()->setValue(90);
  form.PdfFontSizeEdit()->setValue(125);
  form.LogoEdit()->setText("/bilder/ny.bmp");
  form.CompanyEdit(3)->setText("123 45 Växjö");
}

TEST_F(SettingsFormTest, OkTakesEveryTabBack) {
  OptionsDialog form(defaults_, messages_);
  EditEveryTab(form, TypeItem(form, "SB"));
  form.OkButton()->click();

  EXPECT_EQ(form.result(), QDialog::Accepted);
  // Both memo lines became pairs of the groups column, which was ticked active.
  EXPECT_EQ(defaults_.TranslateCell("x", kGroupsColumn), "24");
  EXPECT_EQ(defaults_.TranslateCell("2", kGroupsColumn), "12");
  EXPECT_EQ(defaults_.ColMap().Column(kGroupsColumn).Name, "Grupper");  // the label stays
  EXPECT_TRUE(defaults_.IsColumnOpen("SB", kLengthColumn));
  // The heading boxes count from 1 and the flags from 0, so box 1 is flag 0; the paste flags below
  // are offset the same way.
  EXPECT_FALSE(defaults_.CopyFlags()[0]);
  EXPECT_FALSE(defaults_.CopyAboveWithEnter());
  EXPECT_FALSE(defaults_.MarkPickUpOn());
  EXPECT_TRUE(defaults_.PasteFlags()[kGroupsColumn - 1]);

  const SettingValues& s = Settings();
  EXPECT_FALSE(s.MakeBUFiles);
  EXPECT_FALSE(s.PrintCurrentDate);
  EXPECT_EQ(s.PrintAngleSign, 1);
  // The shown 200 is stored as -200, the reverse of the conversion Fill uses.
  EXPECT_EQ(s.PrintTopMargin, -200);
  // The per cent fields become factors: 90 gives 0.9 and 125 gives 1.25.
  EXPECT_DOUBLE_EQ(s.FontRelSize, 0.9);
  EXPECT_DOUBLE_EQ(s.FontRelSize_PDF, 1.25);
  EXPECT_EQ(s.KLogoFileName, "/bilder/ny.bmp");
  EXPECT_EQ(s.SourceData.CompPostName, "123 45 Växjö");

  // Unchecked "Vänd lodrät text 180 grader" stores -1.
  form.Fill();
  // Fill first, so the form again shows the stored settings, then TakeOver stores the box state
  // without the OK button.
  form.TurnTextBox()->setChecked(false);
  form.TakeOver();
  EXPECT_EQ(Settings().PrintAngleSign, -1);
}

TEST_F(SettingsFormTest, LabelSheetOfBarTagsIsShownAndTakenBack) {
  Settings().TagLabels = {100, 50, 2, 5};
  OptionsDialog form(defaults_, messages_);
  form.Fill();
  EXPECT_EQ(form.TagWidthEdit()->value(), 100);
  EXPECT_EQ(form.TagHeightEdit()->value(), 50);
  EXPECT_EQ(form.TagColumnsEdit()->value(), 2);
  EXPECT_EQ(form.TagRowsEdit()->value(), 5);

  // No label smaller than a tag needs, no sheet larger than A4.
  form.TagWidthEdit()->setValue(20);
  form.TagHeightEdit()->setValue(400);
  form.TagColumnsEdit()->setValue(3);
  form.TagRowsEdit()->setValue(8);
  // Width 20 is raised to 50 and height 400 is cut to 297, the A4 height in millimetres; columns
  // and rows are kept.
  form.TakeOver();
  EXPECT_EQ(Settings().TagLabels, (TagLabelLayout{50, 297, 3, 8}));
}

TEST_F(SettingsFormTest, CancelLeavesDefaultsAndSettingsAsTheyWere) {
  // Built from the empty name like defaults_, so it holds the values defaults_ started with.
  const ColumnDefaults before("", messages_);
  const SettingValues settingsBefore = Settings();
  OptionsDialog form(defaults_, messages_);
  EditEveryTab(form, TypeItem(form, "SB"));
  form.CancelButton()->click();

  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(defaults_.ColMap(), before.ColMap());
  EXPECT_EQ(defaults_.OpenColumns(), before.OpenColumns());
  EXPECT_EQ(defaults_.CopyFlags(), before.CopyFlags());
  EXPECT_EQ(defaults_.PasteFlags(), before.PasteFlags());
  EXPECT_EQ(Settings().PrintTopMargin, settingsBefore.PrintTopMargin);
  EXPECT_EQ(Settings().FontRelSize, settingsBefore.FontRelSize);
  EXPECT_EQ(Settings().MakeBUFiles, settingsBefore.MakeBUFiles);
  EXPECT_EQ(Settings().SourceData.CompPostName, settingsBefore.SourceData.CompPostName);
  // The next show starts from the current values again.
  form.Fill();
  EXPECT_FALSE(form.ColumnActiveBox(kGroupsColumn)->isChecked());
  // The reset margin of -160 shows as 160, not the 200 typed before Avbryt.
  EXPECT_EQ(form.TopMarginEdit()->value(), 160);
}

TEST_F(SettingsFormTest, MemoLinesBecomeAtMostTwentyPairs) {
  const std::string longValue(150, 'v');
  struct Case {
    QString memo;
    std::vector<ColumnPair> pairs;
  };
  // A key is trimmed while a value keeps its leading spaces, as in " K600B-T"; a trailing "\r" and
  // trailing spaces go. Lines with no "=", an empty key or an empty value give no pair. Keys are
  // upper-cased, text after the first "=" is the value, and the 150-character value is cut to 100.
  const std::vector<Case> cases = {
      {"", {}},
      {"1=K500C-T\r\n  2 = K600B-T  \n", {{"1", "K500C-T"}, {"2", " K600B-T"}}},
      {"=ingen nyckel\nbara text\ningen=\n  =x\n\n=\n==\n", {}},
      {"å=Å\nabc=a=b",
       {{"\xC5", "\xC5"}, {"ABC", "a=b"}}},  // upper-cased key; text after the first "="
      {QString("k=") + QString::fromStdString(longValue), {{"K", std::string(100, 'v')}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.memo.toStdString());
    const auto pairs = OptionsDialog::ParsePairs(c.memo);
    // Expected pairs that run out are compared with an empty ColumnPair, so a result padded with
    // empty pairs passes while a surplus real pair fails.
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      const ColumnPair expected = i < c.pairs.size() ? c.pairs[i] : ColumnPair{};
      EXPECT_EQ(pairs[i].Key, expected.Key) << i;
      EXPECT_EQ(pairs[i].Value, expected.Value) << i;
    }
  }

  QStringList many;
  // 25 lines are given; the last kept key is "20", so only the first 20 survive.
  for (int i = 1; i <= 25; ++i) many << QString("%1=v%1").arg(i);
  const auto pairs = OptionsDialog::ParsePairs(many.join('\n'));
  EXPECT_EQ(pairs.back().Key, "20");
  // Shown again, the memo holds the pairs that were kept.
  ColumnMap map;
  map.Pairs = pairs;
  // One memo line is written per pair slot.
  EXPECT_EQ(OptionsDialog::PairsText(map).split('\n').size(), kColMapPairs);
}

TEST_F(SettingsFormTest, AddTypeAsksAndCutsToThreeCharacters) {
  struct Case {
    std::optional<QString> answer;
    QString added;  // empty: nothing added
  };
  // "abcd" is cut to "ABC" and " ab" is trimmed to "AB"; blank answers and a cancelled question
  // add nothing.
  const std::vector<Case> cases = {
      {QString("zz"), "ZZ"},   {QString("abcd"), "ABC"}, {QString(" ab"), "AB"},
      {QString("öäå"), "ÖÄÅ"}, {QString(""), ""},        {QString("   "), ""},
      {std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.value_or("(avbrutet)").toStdString());
    // A new form for each case, since each successful case adds a type.
    OptionsDialog form(defaults_, messages_);
    QString caption, prompt;
    // The asker stands in for the input dialog and records the caption and prompt it was given.
    form.SetTextAsker([&](const QString& askedCaption, const QString& askedPrompt) {
      caption = askedCaption;
      prompt = askedPrompt;
      return c.answer;
    });
    const int before = TypeCount(form);
    form.AddTypeButton()->click();
    EXPECT_EQ(caption, "Ny typ");
    EXPECT_EQ(prompt, "Max 3 tecken:");
    if (c.added.isEmpty()) {
      EXPECT_EQ(TypeCount(form), before);
      continue;
    }
    ASSERT_EQ(TypeCount(form), before + 1);
    ASSERT_NE(form.TypeList()->currentItem(), nullptr);
    EXPECT_EQ(form.TypeList()->currentItem()->text(), c.added);
    // The new type starts closed; a ticked column opens it after OK.
    EXPECT_FALSE(form.OpenColumnBox(2)->isChecked());
    form.OpenColumnBox(kLengthColumn)->click();
    form.TakeOver();
    // The defaults hold type names in cp1252, so the shown name is converted before the lookup.
    EXPECT_TRUE(defaults_.IsColumnOpen(ToCp1252(c.added), kLengthColumn));
    EXPECT_FALSE(defaults_.IsColumnOpen(ToCp1252(c.added), 2));
    // Back to the built-in defaults, so the next case starts without the added type.
    defaults_.LoadDefaults("");
  }
}

TEST_F(SettingsFormTest, AddTypeToAFullTableAddsNothing) {
  ColumnValidity full = defaults_.OpenColumns();
  for (std::size_t slot = 0; slot < full.size(); ++slot) {
    // Every empty slot gets a name "T<slot>", so no slot is left free.
    if (full[slot].Name.empty()) full[slot].Name = Concat({"T", std::to_string(slot)});
  }
  defaults_.SetOpenColumns(full);
  OptionsDialog form(defaults_, messages_);
  form.SetTextAsker([](const QString&, const QString&) { return std::optional<QString>("NY"); });
  // The list shows one item per slot, so a full table lists kColValidSlots types.
  ASSERT_EQ(TypeCount(form), kColValidSlots);
  form.AddTypeBtnClick();
  EXPECT_EQ(TypeCount(form), kColValidSlots);
  EXPECT_EQ(TypeItem(form, "NY"), nullptr);

  // Taking one away frees a slot for the next.
  form.TypeList()->setCurrentRow(5);
  form.RemoveTypeBtnClick();
  form.AddTypeBtnClick();
  EXPECT_EQ(TypeCount(form), kColValidSlots);
  EXPECT_NE(TypeItem(form, "NY"), nullptr);
}

TEST_F(SettingsFormTest, RemoveTypeTakesTheSelectedTypeAway) {
  OptionsDialog form(defaults_, messages_);
  const int before = TypeCount(form);
  form.TypeList()->setCurrentItem(TypeItem(form, "SB"));
  const int row = form.TypeList()->currentRow();
  form.RemoveTypeButton()->click();

  EXPECT_EQ(TypeCount(form), before - 1);
  EXPECT_EQ(TypeItem(form, "SB"), nullptr);
  EXPECT_EQ(form.TypeList()->currentRow(), row);              // the next type is selected
  EXPECT_FALSE(defaults_.IsColumnOpen("SB", kLengthColumn));  // memory only after OK
  form.TakeOver();
  EXPECT_TRUE(defaults_.IsColumnOpen("SB", kLengthColumn));  // no line: every column open

  // With no types left the buttons and boxes have nothing to work on.
  while (TypeCount(form) > 0) form.RemoveTypeBtnClick();
  EXPECT_FALSE(form.RemoveTypeButton()->isEnabled());
  EXPECT_FALSE(form.OpenColumnBox(2)->isEnabled());
  // With nothing listed, both calls must return without effect; the test only needs them to
  // finish.
  form.RemoveTypeBtnClick();
  form.OpenColumnBox(2)->click();
}

TEST_F(SettingsFormTest, CaptionNamesTheDefaultsFile) {
  // An empty name and the built-in "Defaults" both give the bare title; any other file is appended
  // in brackets.
  EXPECT_EQ(OptionsDialog::Caption(""), "Alternativ");
  EXPECT_EQ(OptionsDialog::Caption("Defaults"), "Alternativ");
  EXPECT_EQ(OptionsDialog::Caption("/hem/förval.TXT"), "Alternativ-[/hem/förval.TXT]");

  OptionsDialog form(defaults_, messages_);
  EXPECT_EQ(form.windowTitle(), "Alternativ");
}

TEST_F(SettingsFormTest, TxtExtensionReplacesTheLastOne) {
  // Only the last extension is replaced by ".TXT"; a dot in a folder name does not count, and
  // backslash paths behave the same.
  const std::vector<std::pair<QString, QString>> cases = {
      {"/a/mine.txt", "/a/mine.TXT"},         {"/a/mine", "/a/mine.TXT"},
      {"/a/mine.b.ini", "/a/mine.b.TXT"},     {"/a.d/mine", "/a.d/mine.TXT"},
      {"C:\\a.d\\mine", "C:\\a.d\\mine.TXT"}, {"mine.TXT", "mine.TXT"},
  };
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(OptionsDialog::WithTxtExtension(name), expected);
  }
}

TEST_F(SettingsFormTest, SaveOverBuiltInDefaultsIsRefusedBeforeTakingOver) {
  OptionsDialog form(defaults_, messages_);
  form.ColumnMemo(kGroupsColumn)->setPlainText("2=12");
  form.ColumnActiveBox(kGroupsColumn)->setChecked(true);
  form.SaveButton()->click();
  // The refusal comes before the form is taken over, so the memo edit never reaches defaults_ and
  // the file name stays "Defaults".
  EXPECT_EQ(messages_.texts, std::vector<std::string>{"Ej möjligt att skriva till förvalsfilen!!"});
  EXPECT_EQ(defaults_.TranslateCell("2", kGroupsColumn), "2");
  EXPECT_EQ(defaults_.FileName(), "Defaults");
}

TEST_F(SettingsFormTest, SaveAsWritesATxtFileThatLoadsBack) {
  OptionsDialog form(defaults_, messages_);
  form.ColumnActiveBox(kGroupsColumn)->setChecked(true);
  form.ColumnMemo(kGroupsColumn)->setPlainText("2=12\nfel rad\nx=24");
  form.TypeList()->setCurrentItem(TypeItem(form, "SB"));
  form.OpenColumnBox(kLengthColumn)->click();
  form.PasteBox(kGroupsColumn)->setChecked(true);

  // The answer ends in lower-case ".txt", but the file is written as ".TXT".
  form.SetFileChooser(Answer(folder_.filePath("förval.txt")));
  form.SaveAsButton()->click();
  EXPECT_EQ(lastQuestion_, OptionsDialog::FileQuestion::SaveDefaultsAs);
  EXPECT_EQ(lastFolder_, "");  // the built-in defaults have no folder
  const QString written = folder_.filePath("förval.TXT");
  ASSERT_TRUE(QFileInfo::exists(written));
  EXPECT_EQ(form.windowTitle(), "Alternativ-[" + written + "]");
  EXPECT_EQ(Settings().SettingsFileName, written.toStdString());
  // The memo is refilled from what was written: "fel rad" has no "=" and is dropped, and the key
  // "x" is upper-cased.
  EXPECT_EQ(form.ColumnMemo(kGroupsColumn)->toPlainText(), "2=12\nX=24");  // as written
  EXPECT_TRUE(messages_.texts.empty());

  // A fresh object read from the written file must match defaults_ in every part saved.
  const ColumnDefaults reread(written.toStdString(), messages_);
  EXPECT_EQ(reread.ColMap(), defaults_.ColMap());
  EXPECT_EQ(reread.OpenColumns()[0], defaults_.OpenColumns()[0]);
  EXPECT_TRUE(reread.IsColumnOpen("SB", kLengthColumn));
  EXPECT_EQ(reread.PasteFlags(), defaults_.PasteFlags());
  EXPECT_EQ(reread.CopyFlags(), defaults_.CopyFlags());

  // "Spara" now writes into that file.
  form.ColumnMemo(kGroupsColumn)->setPlainText("3=36");
  form.SaveButton()->click();
  EXPECT_TRUE(messages_.texts.empty());
  EXPECT_EQ(ColumnDefaults(written.toStdString(), messages_).TranslateCell("3", kGroupsColumn),
            "36");
}

TEST_F(SettingsFormTest, AFileThatCannotBeWrittenIsRefusedWithTheReason) {
  const QString readOnly = folder_.filePath("skyddad.TXT");
  ASSERT_TRUE(ColumnDefaults("", messages_).SaveDefaults(readOnly.toStdString()));
  // Only the owner may read and nobody may write, so saving over it fails.
  QFile(readOnly).setPermissions(QFileDevice::ReadOwner);
  OptionsDialog form(defaults_, messages_);
  form.ColumnMemo(kGroupsColumn)->setPlainText("2=12");
  form.SetFileChooser(Answer(readOnly));
  form.SaveAsButton()->click();
  // The reason follows the refusal on a second line of the same message.
  EXPECT_EQ(
      messages_.texts,
      std::vector<std::string>{"Ej möjligt att skriva till förvalsfilen!!\nFilen är skrivskyddad"});
  // The file still holds the built-in pairs, so "2" is not translated.
  EXPECT_EQ(ColumnDefaults(readOnly.toStdString(), messages_).TranslateCell("2", kGroupsColumn),
            "2");
}

TEST_F(SettingsFormTest, LoadFromFileAndBuiltInDefaultsRefreshTheTabs) {
  ColumnDefaults other("", messages_);
  ColumnMapInfo map = other.ColMap();
  map.Column(kGroupsColumn).Active = true;
  // Pair 0 of the groups column becomes 7=77, which the form must show after loading.
  map.Column(kGroupsColumn).Pairs[0] = {"7", "77"};
  other.SetColMap(map);
  const QString file = folder_.filePath("annan.TXT");
  ASSERT_TRUE(other.SaveDefaults(file.toStdString()));

  OptionsDialog form(defaults_, messages_);
  form.SetFileChooser(Answer(file));
  form.TopMarginEdit()->setValue(300);  // not part of the defaults file
  form.LoadButton()->click();
  EXPECT_EQ(lastQuestion_, OptionsDialog::FileQuestion::LoadDefaults);
  EXPECT_EQ(form.windowTitle(), "Alternativ-[" + file + "]");
  EXPECT_TRUE(form.ColumnActiveBox(kGroupsColumn)->isChecked());
  EXPECT_EQ(form.ColumnMemo(kGroupsColumn)->toPlainText(), "7=77");
  // Loading replaces only the defaults, so the margin typed before stays.
  EXPECT_EQ(form.TopMarginEdit()->value(), 300);
  EXPECT_EQ(Settings().SettingsFileName, file.toStdString());

  // A cancelled choice changes nothing; the next question starts in the file's folder.
  form.SetFileChooser(Answer(QString()));
  form.LoadButton()->click();
  // The second question starts in the folder of the file loaded before.
  EXPECT_EQ(lastFolder_, QFileInfo(file).absolutePath());
  EXPECT_EQ(defaults_.FileName(), file.toStdString());

  // Back to the built-in defaults: the bare title, the groups column inactive again and no
  // settings file name.
  form.DefaultsButton()->click();
  EXPECT_EQ(form.windowTitle(), "Alternativ");
  EXPECT_FALSE(form.ColumnActiveBox(kGroupsColumn)->isChecked());
  EXPECT_EQ(Settings().SettingsFileName, "");
}

TEST_F(SettingsFormTest, LogoButtonStartsInTheLogosFolder) {
  Settings().KLogoFileName = "/bilder/gammal.bmp";
  OptionsDialog form(defaults_, messages_);
  form.SetFileChooser(Answer("/bilder/ny.bmp"));
  form.LogoButton()->click();
  EXPECT_EQ(lastQuestion_, OptionsDialog::FileQuestion::Logo);
  // The start folder is the folder of the current logo file.
  EXPECT_EQ(lastFolder_, "/bilder");
  EXPECT_EQ(form.LogoEdit()->text(), "/bilder/ny.bmp");
  EXPECT_EQ(Settings().KLogoFileName, "/bilder/gammal.bmp");  // until OK
}

TEST_F(SettingsFormTest, ExecuteFillsOnShowAndAnswersOk) {
  OptionsDialog form(defaults_, messages_);
  Settings().PrintTopMargin = -300;  // changed after the dialog was made
  int shownMargin = 0;
  // The timer fires once the modal loop of Execute runs, so the lambda sees the form as shown.
  QTimer::singleShot(0, &form, [&form, &shownMargin] {
    shownMargin = form.TopMarginEdit()->value();
    form.FontSizeEdit()->setValue(80);
    form.OkButton()->click();
  });
  EXPECT_TRUE(form.Execute());
  // The form was refilled on show: -300 stored after construction shows as 300.
  EXPECT_EQ(shownMargin, 300);
  // 80 per cent is stored as 0.8.
  EXPECT_DOUBLE_EQ(Settings().FontRelSize, 0.8);

  QTimer::singleShot(0, &form, [&form] { form.CancelButton()->click(); });
  // Avbryt makes Execute report false.
  EXPECT_FALSE(form.Execute());
}

TEST_F(SettingsFormTest, PositionIsKeptInTheStore) {
  SettingsStore store(folder_.filePath("koltra.ini"));
  {
    OptionsDialog form(defaults_, messages_, &store);
    form.show();
    form.move(123, 77);
    // Rejecting, then destroying the form at the end of the block, leaves its placement in the
    // store.
    form.reject();
  }
  // Placements are kept under the name "SettingsForm".
  const std::optional<WindowPlacement> stored = store.StoredForm("SettingsForm");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->Left, 123);
  EXPECT_EQ(stored->Top, 77);
  OptionsDialog again(defaults_, messages_, &store);
  EXPECT_EQ(again.pos(), QPoint(123, 77));
}

// What the dialog changes is in the store file at once, not only at Avsluta: a
// store read anew from the file, as the next program would, finds it.
TEST_F(SettingsFormTest, ChangesReachTheStoreFileAtOnce) {
  // The load case needs a real defaults file for the chooser to answer with.
  const QString defaultsFile = folder_.filePath("annan.TXT");
  ASSERT_TRUE(ColumnDefaults("", messages_).SaveDefaults(defaultsFile.toStdString()));
  struct Case {
    const char* what;
    std::function<void(OptionsDialog&)> change;
    std::function<void(const SettingValues&)> expect;
  };
  const std::vector<Case> cases = {
      {"OK",
       [](OptionsDialog& form) {
         form.FontSizeEdit()->setValue(80);
         form.TopMarginEdit()->setValue(250);
         form.CompanyEdit(0)->setText("Armering AB");
         form.OkButton()->click();
       },
       [](const SettingValues& s) {
         EXPECT_DOUBLE_EQ(s.FontRelSize, 0.8);
         EXPECT_EQ(s.PrintTopMargin, -250);
         EXPECT_EQ(s.SourceData.CompName, "Armering AB");
       }},
      {"Avbryt",
       [](OptionsDialog& form) {
         form.FontSizeEdit()->setValue(80);
         form.CancelButton()->click();
       },
       [](const SettingValues& s) { EXPECT_DOUBLE_EQ(s.FontRelSize, 1.0); }},
      {"Hämta från fil", [](OptionsDialog& form) { form.LoadButton()->click(); },
       [&](const SettingValues& s) { EXPECT_EQ(s.SettingsFileName, defaultsFile.toStdString()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own ini file, named after the case.
    const QString ini = folder_.filePath(QStringLiteral("%1.ini").arg(c.what));
    // A reset per case, so each starts from the same values and the Avbryt case can expect 1.0.
    Settings().Reset();
    SettingsStore store(ini);
    OptionsDialog form(defaults_, messages_, &store);
    form.SetFileChooser(Answer(defaultsFile));
    form.Fill();
    c.change(form);
    SettingValues reread;
    // A second store opened on the same file reads it anew, apart from the one the dialog writes
    // to.
    SettingsStore(ini).ReadSettings(reread);
    c.expect(reread);
  }
}

}  // namespace
}  // namespace koltra
