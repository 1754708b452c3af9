// The help window over the HTML pages compiled into the program under ":/help".
#include "shell/main/HelpWindow.h"

#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

#include "output/PageSumView.h"
#include "shell/printing/BendListWindow.h"

namespace koltra {

namespace {

// The windows' topic numbers and their pages.
constexpr std::pair<int, const char*> kTopicPages[] = {
    {1190, "dokumentfonster.html"},          // the main window and the document window
    {1200, "armeringsforteckning.html"},     // typing a row
    {1300, "tangentbord.html"},              // the keys
    {kPageSumHelpContext, "sidsumma.html"},  // the page-sum window
    {BendListWindow::kHelpContext, "bockningslista.html"},  // the bend-list window
};

QString Address(const QString& name) {
  return QString::fromLatin1(HelpWindow::kPageRoot) + name;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("Koltra hjälp"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  browser_ = new QTextBrowser(this);
  browser_->setOpenExternalLinks(true);
  layout->addWidget(browser_);
  resize(640, 520);
}

QString HelpWindow::PageOfTopic(int topic) {
  for (const auto& [number, page] : kTopicPages)
    if (number == topic) return Address(QString::fromLatin1(page));
  return Address(QString::fromLatin1(kContents));
}

void HelpWindow::ShowTopic(int topic) {
  browser_->setSource(QUrl(PageOfTopic(topic)));
}

void HelpWindow::ShowPage(const QString& name) {
  browser_->setSource(QUrl(Address(name.isEmpty() ? QString::fromLatin1(kContents) : name)));
}

QString HelpWindow::CurrentPage() const {
  return browser_->source().toString();
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  // A reading window closes as other readers do. The browser passes on the keys it has
  // no use for, so these reach the window from wherever the focus is in it.
  if (event->key() == Qt::Key_Escape ||
      (event->key() == Qt::Key_W && event->modifiers() == Qt::ControlModifier)) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

QString HelpWindow::CurrentTitle() const {
  return browser_->documentTitle();
}

}  // namespace koltra
