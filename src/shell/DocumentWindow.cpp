// The document window: grid, head and status over the document's page editor.
#include "shell/DocumentWindow.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <exception>
#include <string>

#include "core/Encoding.h"
#include "shell/PageGridDelegate.h"
#include "shell/PageGridModel.h"

namespace koltra {

namespace {

// Page text is Windows-1252, while QString::fromStdString expects UTF-8, so FillHead converts
// every head value through this.
std::string Text(std::string_view cp1252) { return Cp1252ToUtf8(cp1252); }

// Column widths at design size, in field order.
constexpr int kColumnWidths[kRowFieldCount] = {30, 55, 78, 25, 32, 36, 18, 45, 16, 40, 40, 40, 40,
                                               40, 40, 40, 16, 40, 40, 26, 26, 26, 26, 26, 140, 14};

}  // namespace

// Caption prefix of a document without a file; NewDocument appends a number, and SaveQuery and
// TMainForm::Save detect it with startsWith.
const QString TDocumentWindow::kUnnamed = QStringLiteral("NAMNLÖS");

// Members are built in header declaration order, so pages_, undo_ and defaults_ already exist when
// editor_ takes references to them; declaring editor_ earlier would hand it unbuilt objects.
TDocumentWindow::TDocumentWindow(UserMessages& messages, QWidget* parent)
    : QWidget(parent),
      messages_(messages),
      pages_(messages),
      meshPages_(messages),
      defaults_("", messages),
      editor_(pages_, undo_, defaults_) {
  setAttribute(Qt::WA_DeleteOnClose);
  pages_.OwnTypes = &ownTypes_;

  model_ = new TPageGridModel(editor_, this);
  grid_ = new QTableView(this);
  grid_->setModel(model_);
  grid_->setItemDelegate(new TPageGridDelegate(grid_));
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                         QAbstractItemView::EditKeyPressed);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid_->verticalHeader()->setDefaultSectionSize(20);
  // Each column gets its design width plus 6 pixels, e.g. 30 + 6 = 36 for the first.
  for (int col = 0; col < kRowFieldCount; ++col) grid_->setColumnWidth(col, kColumnWidths[col] + 6);
  // An edit updates the modified mark and, through StateChanged, lets the main window re-enable
  // Undo and Redo.
  connect(model_, &TPageGridModel::CellEdited, this, [this] {
    UpdateStatus();
    emit StateChanged();
  });

  // The page head: labels and their values, in four columns of pairs.
  static const char* const kHeadLabels[16] = {
      "Objekt", "", "", "", "Datum", "Rev dat", "Uppdr nr", "Utförd av", "Granskad av",
      "Tillh typblad", "Tillh ritn", "Förteckn nr", "Rev", "Färg 1", "Färg 2", ""};
  // Values 0 to 3 fill the first column pair, only the first labelled; from 4 on row = (i - 4) % 4
  // and pair = 1 + (i - 4) / 4, so i = 11 sits in row 3 with its label in column 4 and its value
  // in column 5.
  auto* head = new QGridLayout;
  for (int i = 0; i < 15; ++i) {
    headValues_[static_cast<std::size_t>(i)] = new QLabel(this);
    headValues_[static_cast<std::size_t>(i)]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const int row = i < 4 ? i : (i - 4) % 4;
    const int pair = i < 4 ? 0 : 1 + (i - 4) / 4;
    head->addWidget(new QLabel(QString::fromUtf8(kHeadLabels[i]), this), row, pair * 2);
    head->addWidget(headValues_[static_cast<std::size_t>(i)], row, pair * 2 + 1);
  }
  // Value 11 is FortNo, highlighted because SaveDocument refuses to save while it is blank.
  headValues_[11]->setStyleSheet(QStringLiteral("background: yellow"));

  pageStatus_ = new QLabel(this);
  modifiedStatus_ = new QLabel(this);
  auto* status = new QHBoxLayout;
  status->addWidget(pageStatus_);
  status->addWidget(modifiedStatus_);
  status->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addLayout(head);
  layout->addLayout(status);
}

// The user-shape list leaves the shape engine itself when it goes.
TDocumentWindow::~TDocumentWindow() = default;

// Both failure paths return before anything else changes; only a successful open clears Modified,
// drops the undo history so the load itself cannot be undone, and sets caption and head.
bool TDocumentWindow::OpenDocument(const QString& name, bool newDocument) {
  const std::string fileName = name.toStdString();
  try {
    bool ok = true;
    if (newDocument) {
      TFortRec page;
      page.FortNo = "A-01";
      page.ConcreteFctk10 = 17;
      page.ConcreteCoverFactor10 = 15;
      ok = pages_.AddPage(page, true, false);
      pages_.FileName = fileName;
      if (ok) editor_.ShowPage(1);
    } else {
      ok = pages_.LoadFromFile(fileName, &ownTypes_, &meshPages_);
      if (ok) {
        // Every page is computed as when typed, then the first is shown.
        pages_.RecalcAllPages(false);
        editor_.ShowPage(pages_.Current > 0 ? pages_.Current : 1);
      }
    }
    if (!ok) {
      messages_.Show("Lyckades ej öppna angivet objekt!");
      return false;
    }
  } catch (const std::exception&) {
    messages_.Show("Lyckades ej öppna angiven fil!");
    return false;
  }
  editor_.Modified = false;
  undo_.DropHistory();
  SetCaption(name);
  PageShown();
  return true;
}

// An empty or all-space list number, e.g. "   " where find_first_not_of gives npos, blocks the
// save before anything is stored or written.
bool TDocumentWindow::SaveDocument(const QString& name, bool markSaved) {
  if (editor_.Page.FortNo.view().empty() ||
      editor_.Page.FortNo.view().find_first_not_of(' ') == std::string_view::npos) {
    messages_.Show("Felaktigt förteckningsnummer - förteckningen EJ sparad!");
    return false;
  }
  editor_.StorePage();
  const std::string previousName = pages_.FileName;
  const std::string target = name.isEmpty() ? previousName : name.toStdString();
  bool ok = false;
  try {
    ok = pages_.SaveToFile(target, &ownTypes_, &meshPages_);
  } catch (const std::exception&) {
    ok = false;
  }
  // Without markSaved the previous name is restored whatever SaveToFile left, so saving a copy
  // does not rename the document; this runs before the result check, so it also holds after a
  // failed save.
  if (!markSaved) pages_.FileName = previousName;
  pages_.SaveSelection.clear();
  if (!ok) {
    messages_.Show("Lyckades ej spara dokumentet!");
    return false;
  }
  if (markSaved) {
    editor_.Modified = false;
    undo_.DropHistory();
    pages_.FileName = target;
    if (!name.isEmpty()) SetCaption(name);
  }
  UpdateStatus();
  emit StateChanged();
  return true;
}

// On Yes, a document still captioned with kUnnamed is saved with an empty name, so SaveDocument
// uses pages_.FileName and keeps the caption.
bool TDocumentWindow::SaveQuery() {
  if (!editor_.Modified) return true;
  const std::string question = "Spara dokumentet [" + caption_.toStdString() + "] först?";
  switch (messages_.Ask(question, true, Answer::Yes)) {
    case Answer::Yes: return SaveDocument(caption_.startsWith(kUnnamed) ? QString() : caption_, true);
    case Answer::No: return true;
    case Answer::Cancel: break;
  }
  return false;
}

void TDocumentWindow::GotoPage(int index) {
  // A cell being edited is ended first, so its text is not lost.
  if (QWidget* cellEditor = grid_->indexWidget(grid_->currentIndex())) {
    QAbstractItemDelegate* delegate = grid_->itemDelegate();
    // commitData comes first so the model receives the editor's text before the editor closes.
    emit delegate->commitData(cellEditor);
    emit delegate->closeEditor(cellEditor);
  }
  if (!editor_.GotoPage(index)) return;
  PageShown();
}

void TDocumentWindow::BrowseFirst() { GotoPage(1); }
// Page 0 from the first page and Count + 1 from the last are left to GotoPage, which does nothing
// for pages that do not exist.
void TDocumentWindow::BrowsePrior() { GotoPage(pages_.Current - 1); }
void TDocumentWindow::BrowseNext() { GotoPage(pages_.Current + 1); }
void TDocumentWindow::BrowseLast() { GotoPage(pages_.Count); }

// Undo hands back in row and col the cell the undone edit touched; the cursor, modified state and
// redraw change only on success.
bool TDocumentWindow::Undo() {
  int row = editor_.Active.row;
  int col = editor_.Active.col;
  if (!undo_.Undo(editor_.Page, row, col)) return false;
  editor_.Active = {row, col};
  editor_.Modified = true;
  PageShown();
  return true;
}

bool TDocumentWindow::Redo() {
  int row = editor_.Active.row;
  int col = editor_.Active.col;
  if (!undo_.Redo(editor_.Page, row, col)) return false;
  editor_.Active = {row, col};
  editor_.Modified = true;
  PageShown();
  return true;
}

// A cancelled or failed save ignores the event, so the window stays and its close() returns false
// to TMainForm::closeEvent.
void TDocumentWindow::closeEvent(QCloseEvent* event) {
  if (!SaveQuery()) {
    event->ignore();
    return;
  }
  event->accept();
}

void TDocumentWindow::PageShown() {
  model_->PageChanged();
  const TGridCell active = editor_.Active;
  // Active is 1-based: (3, 5) selects model row 2 in column ColumnOfField(5); a row or field of 0
  // leaves the selection alone.
  if (active.row >= 1 && active.col >= 1)
    grid_->setCurrentIndex(model_->index(active.row - 1, TPageGridModel::ColumnOfField(active.col)));
  FillHead();
  UpdateStatus();
  emit StateChanged();
}

void TDocumentWindow::FillHead() {
  const TFortRec& page = editor_.Page;
  const std::string_view values[15] = {
      page.ObjectRow1.view(), page.ObjectRow2.view(), page.ObjectRow3.view(),
      page.ObjectRow4.view(), page.Date.view(),       page.DateRev.view(),
      page.ProjectNo.view(),  page.DesignedBy.view(), page.CheckedBy.view(),
      page.TypePage.view(),   page.Drawing.view(),    page.FortNo.view(),
      page.PageRevision.view(), page.Colour1.view(),  page.Colour2.view()};
  for (int i = 0; i < 15; ++i)
    headValues_[static_cast<std::size_t>(i)]->setText(QString::fromStdString(Text(values[i])));
}

void TDocumentWindow::UpdateStatus() {
  // E.g. "3 (7)" on page 3 of 7, plus "Ändrad" only while modified.
  pageStatus_->setText(QStringLiteral("%1 (%2)").arg(pages_.Current).arg(pages_.Count));
  modifiedStatus_->setText(editor_.Modified ? QStringLiteral("Ändrad") : QString());
}

void TDocumentWindow::SetCaption(const QString& caption) {
  caption_ = caption;
  setWindowTitle(caption);
}

}  // namespace koltra
