// Build tool: writes the program icon as PNG files of the given sizes into a folder,
// for the desktop's icon theme (FOLDER/NxN/apps/koltra.png).
#include <QDir>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "ProgramIcon.h"

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: koltra-icon-png FOLDER SIZE...\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size <= 0) return 2;
    const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    if (!QDir().mkpath(apps) || !koltra::DrawProgramIcon(size).save(apps + "/koltra.png")) {
      std::fprintf(stderr, "koltra-icon-png: cannot write %s\n", qPrintable(apps));
      return 1;
    }
  }
  return 0;
}
