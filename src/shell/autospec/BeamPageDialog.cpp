// The window "Automat-specning".
#include "shell/autospec/BeamPageDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

#include "autospec/BeamTemplates.h"
#include "autospec/TemplateDocument.h"
#include "core/Settings.h"
#include "shell/common/DialogButtons.h"
#include "shell/common/QtText.h"

namespace koltra {
namespace {

// Passes the view's length explicitly, so the text converts whole even when the view is not
// null-terminated. Template names and info lines are read as UTF-8, while the batch's schedule
// fields use FromCp1252.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The range is set before the value because QSpinBox clamps setValue to its range; a start outside
// the InputRange would therefore show as the nearest bound.
QSpinBox* MakeSpin(const InputRange& range, int start, QWidget* parent) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(range.Min, range.Max);
  spin->setSingleStep(range.Step);
  spin->setValue(start);
  return spin;
}

}  // namespace

BeamPageDialog::BeamPageDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Automat-specning"));
  // A default BeamBatch gives the starting values of the count, length, schedule number and mark
  // fields.
  const BeamBatch start;
  templates_ = new QListWidget(this);
  // The list rows follow the order of BeamTemplates(). Batch and ShowTemplate index that same
  // table by list row, so the list must hold exactly these rows in this order.
  for (const BeamTemplate& beamTemplate : BeamTemplates())
    templates_->addItem(FromUtf8(beamTemplate.Name));
  templates_->setMaximumWidth(140);
  beams_ = MakeSpin(kBeamCountRange, start.Beams, this);
  length_ = MakeSpin(kBeamLengthRange, start.Length, this);
  fortNo_ = new QLineEdit(FromCp1252(start.FortNo), this);
  fortNo_->setMaxLength(15);  // a page's schedule number
  mark_ = new QLineEdit(FromCp1252(start.Mark), this);
  templateFile_ = new QLineEdit(this);
  browse_ = new QPushButton(QStringLiteral("..."), this);
  browse_->setMaximumWidth(32);
  info_ = new QPlainTextEdit(this);
  info_->setReadOnly(true);
  info_->setLineWrapMode(QPlainTextEdit::NoWrap);
  info_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // The default chooser; SetFileChooser may replace it, and ChooseTemplateFile only calls what is
  // stored here. A cancelled dialog, or one with no selected file, answers an empty string, which
  // leaves the path field as it was.
  chooseFile_ = [this](const QString& current) {
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("XML File (*.xml *.XML)"));
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    if (!current.isEmpty()) dialog.selectFile(current);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().front();
  };

  // currentRowChanged passes -1 when the list has no current row; ShowTemplate ignores any row
  // outside the list.
  connect(templates_, &QListWidget::currentRowChanged, this,
          [this](int row) { ShowTemplate(row); });
  connect(browse_, &QPushButton::clicked, this, [this] { ChooseTemplateFile(); });

  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(templateFile_);
  fileRow->addWidget(browse_);
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Antal balkar"), beams_);
  fields->addRow(QStringLiteral("Balklängd (mm)"), length_);
  fields->addRow(QStringLiteral("Nytt förteckningsnr"), fortNo_);
  fields->addRow(QStringLiteral("Littera"), mark_);
  fields->addRow(QStringLiteral("Malldokument"), fileRow);
  auto* top = new QHBoxLayout;
  top->addWidget(templates_);
  top->addLayout(fields);

  // okAccepts is false, so OK does not close the window by itself. TryAccept accepts only when
  // AddBeamPage succeeds, so a page that cannot be made keeps the window open.
  const OkCancelRow buttons = MakeOkCancelRow(this, false);
  ok_ = buttons.Ok;
  connect(ok_, &QPushButton::clicked, this, [this] { TryAccept(); });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(new QLabel(QStringLiteral("Info:"), this));
  layout->addWidget(info_, 1);
  layout->addLayout(buttons.Layout);
  resize(720, 520);
}

// The path is read from the settings on every call. AddPage stores the field whether the window
// was accepted or cancelled, so a path typed in an earlier run comes back.
void BeamPageDialog::Prepare() {
  templateFile_->setText(QString::fromStdString(Settings().TemplateAutoFileName));
  templates_->setCurrentRow(0);
  ShowTemplate(0);  // also when the first was already chosen
}

bool BeamPageDialog::AddPage(PageHandler& document, OwnTypeList* ownTypes) {
  Prepare();
  document_ = &document;
  ownTypes_ = ownTypes;
  // document_ and ownTypes_ point at the caller's objects only while exec runs. TryAccept does
  // nothing while document_ is null, so OK pressed after Prepare alone adds no page.
  const bool added = exec() == QDialog::Accepted;
  document_ = nullptr;
  ownTypes_ = nullptr;
  Settings().TemplateAutoFileName = TemplateFile().toStdString();
  return added;
}

BeamBatch BeamPageDialog::Batch() const {
  BeamBatch batch;
  // currentRow is -1 when no template is chosen; the clamp to 0 then reads the first template
  // instead of indexing before the table.
  batch.TemplateNumber =
      BeamTemplates()[static_cast<std::size_t>(std::max(templates_->currentRow(), 0))].Number;
  batch.Beams = beams_->value();
  batch.Length = length_->value();
  batch.FortNo = ToCp1252(fortNo_->text());
  batch.Mark = ToCp1252(mark_->text());
  return batch;
}

QString BeamPageDialog::TemplateFile() const {
  return templateFile_->text();
}

void BeamPageDialog::ShowTemplate(int row) {
  if (row < 0 || row >= templates_->count()) return;
  QStringList lines;
  for (const std::string& line : TemplateInfoLines(BeamTemplates()[static_cast<std::size_t>(row)]))
    lines << FromUtf8(line);
  info_->setPlainText(lines.join('\n'));
}

void BeamPageDialog::ChooseTemplateFile() {
  // The current path is handed over as the chooser's starting point; an empty answer keeps the
  // typed path.
  const QString chosen = chooseFile_(TemplateFile());
  if (!chosen.isEmpty()) templateFile_->setText(chosen);
}

void BeamPageDialog::TryAccept() {
  if (document_ == nullptr) return;
  // On failure the window stays open, and AddBeamPage's own reporting explains why.
  if (AddBeamPage(*document_, ownTypes_, TemplateFile().toStdString(), Batch())) accept();
}

}  // namespace koltra
