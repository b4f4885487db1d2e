// The program: splash, main window, message loop.
#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include "shell/Artwork.h"
#include "shell/MainForm.h"
#include "shell/SplashForm.h"
#include "ui/FileKinds.h"

namespace {

// Qt's own buttons and dialogs in Czech, when the translations are installed.
void InstallCzechTranslations(QApplication& application) {
  auto* translator = new QTranslator(&application);
  if (translator->load("qtbase_cs", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  ornavel::TSplashForm splash;
  splash.show();
  QApplication::processEvents();

  QApplication::setApplicationName("Ornavel");
  QApplication::setApplicationDisplayName("Ornavel");
  QApplication::setApplicationVersion(ORNAVEL_VERSION);
  // The folders of the file dialogs outlive the session; tests keep theirs to themselves.
  ornavel::RememberFoldersInSettings();
  QApplication::setWindowIcon(ornavel::ProgramIcon());
  InstallCzechTranslations(application);

  ornavel::TMainForm form;
  // The splash stays in front for three seconds while the message loop already runs.
  QTimer::singleShot(3000, &form, [&] {
    splash.close();
    // Without a window manager a maximized window keeps its default size; start it as large.
    form.setGeometry(form.screen()->availableGeometry());
    form.showMaximized();
  });
  return QApplication::exec();
}
