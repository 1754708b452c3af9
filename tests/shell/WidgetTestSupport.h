// What the window tests share: one QApplication for the whole test program (made
// before any test builds a widget), and a private copy of the demo document, since an
// open document locks its file and the tests run side by side.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <utility>

#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "shapes/OwnTypeList.h"
#include "shell/printing/PrintTargets.h"

namespace koltra::test {

inline const QString kDemoDocument = QStringLiteral(KOLTRA_SOURCE_DIR "/resources/demo/Demo.XML");

// The pixels of text a line edit shows without scrolling: its contents less its text
// margins, the two pixels it keeps on either side and the cursor.
inline int ShownTextWidth(const QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.rect = edit.rect();
  option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
  const QRect contents = edit.style()
                             ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                             .marginsRemoved(edit.textMargins());
  return contents.width() - 2 * 2 - 1;
}

// The demo copied into `folder`; empty when the copy failed.
inline QString CopyOfDemo(const QTemporaryDir& folder) {
  const QString copy = folder.filePath(QStringLiteral("Demo.XML"));
  return QFile::copy(kDemoDocument, copy) ? copy : QString();
}

// Loads the copy of the demo in `folder` into `pages` (with its shapes and mesh pages
// when those are given); false when the copy or the load failed.
inline bool LoadCopyOfDemo(const QTemporaryDir& folder, PageHandler& pages,
                           OwnTypeList* ownTypes = nullptr, MeshPageHandler* meshPages = nullptr) {
  const QString demo = CopyOfDemo(folder);
  return !demo.isEmpty() && pages.LoadFromFile(demo.toStdString(), ownTypes, meshPages);
}

// A print dialog answered by a test: the printer writes PDF into `file`; no file is
// the dialog cancelled.
inline bool PrintInto(QPrinter& printer, const QString& file) {
  if (file.isEmpty()) return false;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  return true;
}

// Print targets answered as the test says instead of by dialogs: the printer writes PDF
// into `printerFile`, the save dialog answers `pdfFile`; an empty one is the dialog
// cancelled.
class ScriptedPrintTargets : public PrintTargets {
 public:
  QString pdfFile;
  QString printerFile;
  int filesAsked = 0;     // how often the save dialog was asked
  int printersAsked = 0;  // how often the print dialog was asked

  bool ChoosePrinter(QPrinter& printer, QWidget*) override {
    ++printersAsked;
    return PrintInto(printer, printerFile);
  }
  QString ChoosePdfFile(QWidget*, const QString&) override {
    ++filesAsked;
    return pdfFile;
  }
};

// A window that prints, with its print targets answered by the test.
template <class Window>
class ScriptedPrinting : public Window, public ScriptedPrintTargets {
 public:
  template <class... Arguments>
  explicit ScriptedPrinting(Arguments&&... arguments)
      : Window(std::forward<Arguments>(arguments)...) {
    Window::SetPrintTargets(*this);
  }
};

// Plays the user in front of modal windows: while it lives, every modal dialog that
// opens is handed to `Answer` (which may fill it in and accept it) and is rejected
// when the answer leaves it open. The titles of the windows seen are kept, so a test
// also notices a window that should not have opened; no test can hang on one.
class ModalWatcher {
 public:
  std::function<void(QDialog&)> Answer;
  QStringList Seen;

  ModalWatcher() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
  }

 private:
  void Look() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    Seen << dialog->windowTitle();
    if (Answer) Answer(*dialog);
    if (dialog->isVisible()) dialog->reject();
  }

  QTimer timer_;
};

}  // namespace koltra::test
