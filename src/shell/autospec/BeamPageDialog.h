// "Automat-specning": the page of a batch of identical beams from a template document.
// The window gathers the template, the number of beams, their length, the new schedule
// number and the mark, shows what the chosen template does with each row, and on OK
// has the beam rules add the page to the document; the path of the template document
// is remembered in the settings.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "autospec/BeamPage.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace koltra {

class OwnTypeList;
class PageHandler;

class BeamPageDialog : public QDialog {
  Q_OBJECT

 public:
  explicit BeamPageDialog(QWidget* parent = nullptr);

  // Shows the window modally over `document`, the path field starting with the
  // remembered template document. True once OK has added the page (then the
  // document's current page) and brought the template's user shapes into
  // `ownTypes`; a page that cannot be made keeps the window open with the document's
  // messages saying why. However the window closes, its path is remembered.
  bool AddPage(PageHandler& document, OwnTypeList* ownTypes);

  // The window as AddPage opens it, without showing it.
  void Prepare();
  // What the fields order.
  BeamBatch Batch() const;
  QString TemplateFile() const;

  // Answers the "..." button's question for a template document (the path, empty when
  // none is chosen); by default a file dialog.
  using FileChooser = std::function<QString(const QString& current)>;
  void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

  QListWidget* TemplateList() const { return templates_; }
  QSpinBox* BeamsField() const { return beams_; }
  QSpinBox* LengthField() const { return length_; }
  QLineEdit* FortNoField() const { return fortNo_; }
  QLineEdit* MarkField() const { return mark_; }
  QLineEdit* TemplateFileField() const { return templateFile_; }
  QPushButton* BrowseButton() const { return browse_; }
  QPlainTextEdit* InfoMemo() const { return info_; }
  QPushButton* OkButton() const { return ok_; }

 private:
  void ShowTemplate(int row);
  void ChooseTemplateFile();
  void TryAccept();

  QListWidget* templates_ = nullptr;
  QSpinBox* beams_ = nullptr;
  QSpinBox* length_ = nullptr;
  QLineEdit* fortNo_ = nullptr;
  QLineEdit* mark_ = nullptr;
  QLineEdit* templateFile_ = nullptr;
  QPushButton* browse_ = nullptr;
  QPlainTextEdit* info_ = nullptr;
  QPushButton* ok_ = nullptr;
  FileChooser chooseFile_;
  PageHandler* document_ = nullptr;  // while AddPage runs
  OwnTypeList* ownTypes_ = nullptr;
};

}  // namespace koltra
