// F1 anywhere in the program opens the help page of the window it was pressed in. One
// filter on the whole application does it, so a window needs no wiring of its own:
// the page is found by the class of the window (or of a widget around the focus).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace koltra {

class HelpKey : public QObject {
  Q_OBJECT

 public:
  // `show` opens a page by name; the filter is installed on the application while
  // this object lives.
  explicit HelpKey(std::function<void(const QString& page)> show, QObject* parent = nullptr);
  ~HelpKey() override;

  // The page of the window `widget` is in: that of the first of the widget and its
  // parents whose class (or a base class of it) has a page of its own; the contents
  // when none has.
  static QString PageOf(const QWidget* widget);
  // Every page a window leads to.
  static QStringList WindowPages();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(const QString& page)> show_;
};

}  // namespace koltra
