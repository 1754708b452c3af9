// The help window: the program's HTML help pages in a browser of their own, opened
// at the contents or at the page of a topic number.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace koltra {

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // The page of `topic`; unknown topics (and 0) give the contents.
  static QString PageOfTopic(int topic);
  void ShowTopic(int topic);
  // The page shown, as a resource address ("qrc:/help/index.html").
  QString CurrentPage() const;
  QString CurrentTitle() const;

 private:
  QTextBrowser* browser_ = nullptr;
};

}  // namespace koltra
