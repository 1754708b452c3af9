// The options dialog "Alternativ": the defaults file's shortcuts, open columns, copy
// and paste flags on four tabs, the print and company settings on a fifth. It edits
// copies; OK takes them into the defaults object and the process-wide settings.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "document/ColumnDefaults.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QSpinBox;
class QTabWidget;

namespace koltra {

class SettingsStore;
class UserMessages;

class OptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // The three file questions the dialog asks.
  enum class FileQuestion { LoadDefaults, SaveDefaultsAs, Logo };
  // Answers a file question starting in `folder`; an empty name is a cancel.
  using FileChooser = std::function<QString(FileQuestion question, const QString& folder)>;
  // Asks for one line of text; nothing when cancelled.
  using TextAsker =
      std::function<std::optional<QString>(const QString& caption, const QString& prompt)>;

  static constexpr int kTypeNameLength = 3;
  static constexpr int kCompanyFields = 7;
  static constexpr int kMaxTopMargin = 2970;  // a page height in 0.1 mm
  static constexpr int kMinFontPercent = 10;
  static constexpr int kMaxFontPercent = 500;

  // `defaults` is the process-wide defaults object, shared with the document windows.
  OptionsDialog(ColumnDefaults& defaults, UserMessages& messages, SettingsStore* store = nullptr,
                QWidget* parent = nullptr);

  // Shows the dialog modally, filled from the current values; true when closed with OK.
  bool Execute();

  // Every tab from the defaults object and the settings (done on every show).
  void Fill();
  // The OK step: the four defaults tabs into the defaults object (memory only), the
  // print tab and "Spara backup-filer" into the settings.
  void TakeOver();

  // The buttons' work, callable without clicking.
  void OKBtnClick();
  void AddTypeBtnClick();
  void RemoveTypeBtnClick();
  void LoadBtnClick();
  void DefaultsBtnClick();
  void SaveBtnClick();
  void SaveAsBtnClick();
  void LogoBtnClick();

  // Replace the file dialogs and the input box (tests answer without a user).
  void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
  void SetTextAsker(TextAsker asker) { askText_ = std::move(asker); }

  // "Alternativ", with "-[name]" for a defaults file; the built-in defaults are no file.
  static QString Caption(const std::string& defaultsFileName);
  // `fileName` with its extension replaced by (or given) ".TXT".
  static QString WithTxtExtension(const QString& fileName);
  // The shortcut pairs of a memo: lines KEY=text, the key trimmed and upper-cased, at
  // most 20; lines without a key or a text are left out.
  static std::array<ColumnPair, kColMapPairs> ParsePairs(const QString& memoText);
  // The memo text of a column's pairs, up to the first empty key.
  static QString PairsText(const ColumnMap& map);

  // --- the controls, for tests ---
  QTabWidget* Tabs() const { return tabs_; }
  // "Snabbval", columns 1..26.
  QCheckBox* ColumnActiveBox(int column) const { return columnActive_.at(Index(column)); }
  QPlainTextEdit* ColumnMemo(int column) const { return columnMemo_.at(Index(column)); }
  // "Öppna kolumner": the types and the open-column boxes of columns 2..26.
  QListWidget* TypeList() const { return typeList_; }
  QCheckBox* OpenColumnBox(int column) const { return openColumn_.at(Index(column)); }
  QPushButton* AddTypeButton() const { return addType_; }
  QPushButton* RemoveTypeButton() const { return removeType_; }
  // "Kopiera mm": head items 1..15.
  QCheckBox* CopyHeadBox(int flag) const {
    return copyHead_.at(static_cast<std::size_t>(flag - 1));
  }
  QRadioButton* CopyWithEnterButton() const { return copyEnter_; }
  QRadioButton* CopyWithF12Button() const { return copyF12_; }
  QCheckBox* MarkPickUpBox() const { return markPickUp_; }
  QCheckBox* BackupFilesBox() const { return backupFiles_; }
  // "Klistra in", columns 1..26.
  QCheckBox* PasteBox(int column) const { return paste_.at(Index(column)); }
  // "Utskrift mm"; the company fields in the order name, street, box, postal address,
  // contact, e-mail, telephone.
  QCheckBox* PrintDateBox() const { return printDate_; }
  QCheckBox* TurnTextBox() const { return turnText_; }
  QSpinBox* TopMarginEdit() const { return topMargin_; }
  QSpinBox* FontSizeEdit() const { return fontSize_; }
  QSpinBox* PdfFontSizeEdit() const { return pdfFontSize_; }
  // " Etiketter ": the label sheet of bar tags.
  QSpinBox* TagWidthEdit() const { return tagWidth_; }
  QSpinBox* TagHeightEdit() const { return tagHeight_; }
  QSpinBox* TagColumnsEdit() const { return tagColumns_; }
  QSpinBox* TagRowsEdit() const { return tagRows_; }
  QLineEdit* LogoEdit() const { return logo_; }
  QPushButton* LogoButton() const { return logoButton_; }
  QLineEdit* CompanyEdit(int i) const { return company_.at(static_cast<std::size_t>(i)); }
  // The buttons on the right.
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QPushButton* LoadButton() const { return load_; }
  QPushButton* DefaultsButton() const { return defaultsButton_; }
  QPushButton* SaveButton() const { return save_; }
  QPushButton* SaveAsButton() const { return saveAs_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  static std::size_t Index(int column) { return static_cast<std::size_t>(column - 1); }

  QWidget* MakeShortcutTab();
  QWidget* MakeOpenColumnsTab();
  QWidget* MakeCopyTab();
  QWidget* MakePasteTab();
  QWidget* MakePrintTab();

  // Tabs 1..4 and the caption from the defaults object.
  void FillDefaultsTabs();
  // The print tab and "Spara backup-filer" from the settings.
  void FillSettings();
  // The types of the edited open columns; selects `selectSlot`, or else row `fallbackRow`.
  void FillTypeList(int selectSlot, int fallbackRow);
  // The open-column boxes for the selected type.
  void ShowSelectedType();
  void OpenColumnClicked(int column, bool open);
  // The slot of the selected type, or -1.
  int SelectedSlot() const;

  void TakeOverDefaultsTabs();
  // Writes the defaults file (the current one for an empty name); a failure is shown.
  bool WriteDefaults(const std::string& fileName);
  void TakeOverSettings();
  // Keeps the settings' defaults file name in step with the defaults object.
  void RememberDefaultsFile();
  // Writes the settings values into the store, when there is one.
  void StoreSettings();
  void UpdateCaption();
  // The folder of the current defaults file, empty for the built-in defaults.
  QString DefaultsFolder() const;

  void RestorePosition();
  void SavePosition();

  ColumnDefaults& defaults_;
  UserMessages& messages_;
  SettingsStore* store_ = nullptr;
  FileChooser chooseFile_;
  TextAsker askText_;

  ColumnValidity openColumns_;  // the edited copy of the open columns
  bool filling_ = false;        // the boxes are being set, not clicked

  QTabWidget* tabs_ = nullptr;
  std::array<QCheckBox*, kRowFieldCount> columnActive_{};
  std::array<QPlainTextEdit*, kRowFieldCount> columnMemo_{};
  QListWidget* typeList_ = nullptr;
  std::array<QCheckBox*, kRowFieldCount> openColumn_{};  // column 1 stays empty
  QPushButton* addType_ = nullptr;
  QPushButton* removeType_ = nullptr;
  std::array<QCheckBox*, kCopyHeadItems> copyHead_{};
  QRadioButton* copyEnter_ = nullptr;
  QRadioButton* copyF12_ = nullptr;
  QCheckBox* markPickUp_ = nullptr;
  QCheckBox* backupFiles_ = nullptr;
  std::array<QCheckBox*, kRowFieldCount> paste_{};
  QCheckBox* printDate_ = nullptr;
  QCheckBox* turnText_ = nullptr;
  QSpinBox* topMargin_ = nullptr;
  QSpinBox* fontSize_ = nullptr;
  QSpinBox* pdfFontSize_ = nullptr;
  QSpinBox* tagWidth_ = nullptr;
  QSpinBox* tagHeight_ = nullptr;
  QSpinBox* tagColumns_ = nullptr;
  QSpinBox* tagRows_ = nullptr;
  QLineEdit* logo_ = nullptr;
  QPushButton* logoButton_ = nullptr;
  std::array<QLineEdit*, kCompanyFields> company_{};
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* load_ = nullptr;
  QPushButton* defaultsButton_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* saveAs_ = nullptr;
};

}  // namespace koltra
