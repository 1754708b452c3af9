// The help window: the program's HTML help pages in a browser of their own, opened
// at the contents, at a page by name or at the page of a topic number.
#pragma once

#include <QString>
#include <QWidget>

class QKeyEvent;
class QTextBrowser;

namespace koltra {

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  // The folder the pages are compiled into, as a resource address.
  static constexpr const char* kPageRoot = "qrc:/help/";
  static constexpr const char* kContents = "index.html";

  explicit HelpWindow(QWidget* parent = nullptr);

  // The page of `topic`; unknown topics (and 0) give the contents.
  static QString PageOfTopic(int topic);
  void ShowTopic(int topic);
  // The page `name` ("intervall.html"); the contents for an empty name.
  void ShowPage(const QString& name);
  // The page shown, as a resource address ("qrc:/help/index.html").
  QString CurrentPage() const;
  QString CurrentTitle() const;
  QTextBrowser* Browser() const { return browser_; }

 protected:
  // Esc and Ctrl+W close the window.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTextBrowser* browser_ = nullptr;
};

}  // namespace koltra
