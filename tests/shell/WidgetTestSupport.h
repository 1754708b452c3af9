// What the window tests share: one QApplication for the whole test program (made
// before any test builds a widget), and a private copy of the demo document, since an
// open document locks its file and the tests run side by side.
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace koltra::test {

inline const QString kDemoDocument = QStringLiteral(KOLTRA_SOURCE_DIR "/resources/demo/Demo.XML");

// The demo copied into `folder`; empty when the copy failed.
inline QString CopyOfDemo(const QTemporaryDir& folder) {
  const QString copy = folder.filePath(QStringLiteral("Demo.XML"));
  return QFile::copy(kDemoDocument, copy) ? copy : QString();
}

}  // namespace koltra::test
