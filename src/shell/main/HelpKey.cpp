// The F1 filter and the table of windows and their help pages.
#include "shell/main/HelpKey.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QWidget>
#include <cstring>
#include <utility>

#include "shell/main/HelpWindow.h"

namespace koltra {

namespace {

// Windows by class name (as the meta-object gives it) and their pages. Names rather
// than types keep this table from depending on every window of the program.
constexpr std::pair<const char*, const char*> kWindowPages[] = {
    {"koltra::MainWindow", "dokumentfonster.html"},
    {"koltra::DocumentWindow", "dokumentfonster.html"},
    {"koltra::CustomizeDialog", "dokumentfonster.html"},
    {"koltra::PickUpStrip", "armeringsforteckning.html"},
    {"koltra::MessageWindow", "meddelande.html"},
    {"koltra::MessagePanel", "meddelande.html"},
    {"koltra::ConfirmMinimumDialog", "bekrafta.html"},
    {"koltra::IntervalDialog", "intervall.html"},
    {"koltra::StdProductDialog", "std-prod.html"},
    {"koltra::ElementDialog", "element.html"},
    {"koltra::OwnTypeEditor", "egna-typer.html"},
    {"koltra::SparSupportDialog", "sparstod.html"},
    {"koltra::ThreadedBarStrip", "gangad-stang.html"},
    {"koltra::BendRadiusDialog", "radie.html"},
    {"koltra::FreeTextDialog", "fritext.html"},
    {"koltra::GotoPageDialog", "sidor.html"},
    {"koltra::NewPageNumberDialog", "sidor.html"},
    {"koltra::InsertStep1Form", "infoga-sidor.html"},
    {"koltra::InsertStep2Form", "infoga-sidor.html"},
    {"koltra::InsertStep3Form", "infoga-sidor.html"},
    {"koltra::PrintChoiceDialog", "utskrift.html"},
    {"koltra::ContentsOverview", "innehall-sammandrag.html"},
    {"koltra::PrintRunDialog", "utskrift.html"},
    {"koltra::PrintPreviewDialog", "utskrift.html"},
    {"koltra::DrawingWindow", "ritning.html"},
    {"koltra::TypeSheetWindow", "typblad.html"},
    {"koltra::BendListWindow", "bockningslista.html"},
    {"koltra::PageSumWindow", "sidsumma.html"},
    {"koltra::GradeListWindow", "stalsorter.html"},
    {"koltra::MeshEditor", "armeringsnat.html"},
    {"koltra::MeshSketchWindow", "armeringsnat.html"},
    {"koltra::FastMeshDialog", "snabbnat.html"},
    {"koltra::CarpetImportDialog", "mattor.html"},
    {"koltra::LatticeGirderDialog", "sb-balken.html"},
    {"koltra::BeamPageDialog", "autoforteckning.html"},
    {"koltra::OptionsDialog", "alternativ.html"},
    {"koltra::ComparisonWindow", "jamfor.html"},
};

const char* PageOfClass(const QMetaObject* meta) {
  // A class of its own comes before its base classes (ContentsOverview before
  // PrintRunDialog).
  for (; meta; meta = meta->superClass())
    for (const auto& [name, page] : kWindowPages)
      if (std::strcmp(meta->className(), name) == 0) return page;
  return nullptr;
}

bool IsHelpKey(const QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  return key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier;
}

}  // namespace

HelpKey::HelpKey(std::function<void(const QString& page)> show, QObject* parent)
    : QObject(parent), show_(std::move(show)) {
  if (qApp) qApp->installEventFilter(this);
}

HelpKey::~HelpKey() {
  if (qApp) qApp->removeEventFilter(this);
}

QString HelpKey::PageOf(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget())
    if (const char* page = PageOfClass(widget->metaObject())) return QString::fromLatin1(page);
  return QString::fromLatin1(HelpWindow::kContents);
}

QStringList HelpKey::WindowPages() {
  QStringList pages;
  for (const auto& [name, page] : kWindowPages)
    if (!pages.contains(QLatin1String(page))) pages << QString::fromLatin1(page);
  return pages;
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
  // The key reaches the window system's window first and then the widget with the
  // focus; only the widget tells which window the user is in.
  if (!IsHelpKey(event) || !watched->isWidgetType()) return false;
  if (event->type() == QEvent::ShortcutOverride) {
    // Taken before any shortcut of a window can claim F1, so the press comes here.
    event->accept();
    return true;
  }
  const auto* widget = static_cast<const QWidget*>(watched);
  // F1 in the help itself leaves the page being read alone.
  if (qobject_cast<const HelpWindow*>(widget->window())) return true;
  show_(PageOf(widget));
  return true;
}

}  // namespace koltra
