// Tells whether the program would find its help page and task scenarios from the folder this
// probe stands in: copied beside an unpacked or installed `ornavel`, it checks that tree.
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

#include "shell/DataPaths.h"

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  int status = 0;
  for (const char* file : {"help/help_cz.html", "tasks/task1.mmap", "tasks/task3.mbpr"}) {
    const QString name = QString::fromLatin1(file);
    const QString folder = ornavel::ProgramDataFolder(name.section('/', 0, 0));
    const QString path = folder + "/" + name.section('/', 1);
    if (!QFileInfo(path).isFile()) {
      std::fprintf(stderr, "not found: %s\n", qPrintable(path));
      status = 1;
    }
  }
  return status;
}
