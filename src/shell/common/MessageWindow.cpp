// The message window "Meddelande" and its docked twin under the grid.
#include "shell/common/MessageWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/CommaText.h"

namespace koltra {

namespace {

// The dialog's first title and the panel's label both use this caption.
const char* const kCaption = "Meddelande";

// Each line is read as UTF-8 by fromStdString.
QStringList FromLines(const std::vector<std::string>& lines) {
  QStringList result;
  for (const std::string& line : lines) result << QString::fromStdString(line);
  return result;
}

}  // namespace

MessageWindow::MessageWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8(kCaption));
  memo_ = new QPlainTextEdit(this);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setReadOnly(true);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  // As the default button, OK takes Enter, so Enter accepts and closes the dialog.
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(memo_);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  resize(420, 260);
}

void MessageWindow::SetLines(std::string_view caption, std::string_view commaText) {
  setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
  QStringList lines;
  // SplitCommaText breaks the comma text into lines, which are joined with newlines into the memo.
  for (const std::string& line : SplitCommaText(commaText)) lines << QString::fromStdString(line);
  memo_->setPlainText(lines.join(QLatin1Char('\n')));
}

void MessageWindow::ShowLines(std::string_view caption, std::string_view commaText) {
  SetLines(caption, commaText);
  // exec() blocks until OK or the window is closed.
  exec();
}

QStringList MessageWindow::Lines() const {
  // An empty memo gives a list of one empty string here, unlike MessagePanel::Lines, which gives
  // an empty list.
  return memo_->toPlainText().split(QLatin1Char('\n'));
}

// --- the docked panel ---

MessagePanel::MessagePanel(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  setFocusPolicy(Qt::NoFocus);
  caption_ = new QLabel(QString::fromUtf8(kCaption), this);
  QFont bold = caption_->font();
  bold.setBold(true);
  caption_->setFont(bold);
  memo_ = new QPlainTextEdit(this);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setReadOnly(true);
  // The lines can be read, scrolled and selected with the mouse; the keys stay with
  // the grid.
  memo_->setFocusPolicy(Qt::NoFocus);
  memo_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Five text lines plus 12 pixels for frame and margins; longer text scrolls instead of taking
  // room from the grid.
  memo_->setFixedHeight(memo_->fontMetrics().lineSpacing() * 5 + 12);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setFocusPolicy(Qt::NoFocus);
  // OK forgets both the row lines and the notes; Fill then hides the panel, since nothing is left.
  connect(ok_, &QPushButton::clicked, this, [this] {
    rows_.clear();
    notes_.clear();
    Fill();
  });
  auto* top = new QHBoxLayout;
  top->addWidget(caption_);
  top->addStretch();
  top->addWidget(ok_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->setSpacing(2);
  layout->addLayout(top);
  layout->addWidget(memo_);
  // Starts hidden; Fill shows it once there are lines.
  hide();
}

void MessagePanel::Take(const EditReport& report) {
  // With lines, all that was shown is replaced and rows whose line list is empty are dropped.
  // Without lines, only the rows the report names are erased; other rows and the notes stay. For
  // example, rows 3 and 7 shown and a report for row 3 with no lines leaves only row 7.
  if (report.HasLines()) {
    rows_.clear();
    for (const RowLines& row : report.Rows)
      if (!row.lines.empty()) rows_[row.row] = FromLines(row.lines);
    notes_ = FromLines(report.Notes);
  } else {
    for (const RowLines& row : report.Rows) rows_.erase(row.row);
  }
  Fill();
}

void MessagePanel::Clear() {
  rows_.clear();
  notes_.clear();
  Fill();
}

void MessagePanel::KeepFocusWith(QWidget* target) {
  // The click gives the panel focus, and the proxy hands it on to `target` at once.
  setFocusProxy(target);
  setFocusPolicy(Qt::ClickFocus);
}

QString MessagePanel::Caption() const {
  return caption_->text();
}

QStringList MessagePanel::Lines() const {
  const QString text = memo_->toPlainText();
  // Empty text gives an empty list, so a hidden panel has no lines.
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void MessagePanel::Fill() {
  QStringList lines;
  // std::map iterates in ascending row order, so rows appear sorted, each under its heading, with
  // the notes after all rows.
  for (const auto& [row, rowLines] : rows_) {
    // The row the lines are about, then the engine's own lines.
    lines << QStringLiteral("Rad %1:").arg(row);
    lines << rowLines;
  }
  lines << notes_;
  memo_->setPlainText(lines.join(QLatin1Char('\n')));
  const bool visible = !lines.isEmpty();
  // Acts only when the wanted state differs from the current one: hidden with lines now present
  // shows the panel and emits Shown(true); refilling a visible panel emits nothing.
  if (visible == isHidden()) {
    setVisible(visible);
    emit Shown(visible);
  }
}

}  // namespace koltra
