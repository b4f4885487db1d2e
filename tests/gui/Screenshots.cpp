// Takes the README's pictures of the program as a user sees it: the main window with every view
// after a short run on the example map, and the two population dialogs. Run it on a real
// display or under xvfb-run (scripts/screenshots.sh); it writes PNG files into the folder given.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <cstdio>

#include "Artwork.h"
#include "DialogBirdParameters.h"
#include "DialogCreateBirds.h"
#include "MainFormDriver.h"
#include "MapView.h"
#include "Model.h"

namespace {

using namespace ornavel;

const QString kExample = QStringLiteral(ORNAVEL_SOURCE_DIR "/data/examples/meadow/");

bool Save(QWidget& widget, const QString& fileName) {
  QTest::qWait(300);
  const bool saved = widget.grab().save(fileName);
  std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(fileName));
  return saved;
}

// The example map with its preferences and forty birds of every strategy, run for 40
// generations from a fixed seed.
void ShortRun(test::TMainFormDriver& driver) {
  driver.LoadMap(kExample + "meadow.mmap");
  driver.Prompts().files.push_back(kExample + "birds.mbpr");
  driver.Prompts().dialogs.push_back([](QDialog& dialog) {
    dialog.findChild<QAbstractButton*>("BtnLoad")->click();
    dialog.findChild<QAbstractButton*>("BtnOK")->click();
    return dialog.result();
  });
  driver.Trigger("MiPopPreferences");
  RandSeed = 2024;
  for (TBirdKind kind : kBirdKinds) driver.AddBirds(kind, 40);
  driver.Steps("40");
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationDisplayName("Ornavel");
  QApplication::setWindowIcon(ProgramIcon());
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
  QDir().mkpath(folder);
  bool ok = true;

  test::TPromptScope prompts;
  test::TMainFormDriver driver(*prompts);
  driver.Form().showMaximized();
  ShortRun(driver);
  driver.Form().MapViewWindow()->SetZoom(4);
  driver.Form().ShowPatchInfo(20, 12);
  ok &= Save(driver.Form(), folder + "/main-window.png");

  TFBirdParameters preferences(&driver.Form());
  preferences.SetParameters(driver.Model().PopulationParameters());
  preferences.findChild<QTabWidget*>()->setCurrentIndex(1);  // the Evo tab says the most
  preferences.show();
  ok &= Save(preferences, folder + "/bird-preferences.png");
  preferences.hide();

  TFCreateBirds createBirds(&driver.Form());
  createBirds.show();
  ok &= Save(createBirds, folder + "/add-birds.png");
  createBirds.hide();

  if (!prompts->unanswered.isEmpty() || !prompts->errors.isEmpty()) {
    std::fprintf(stderr, "unexpected boxes: %s %s\n", qPrintable(prompts->unanswered.join("; ")),
                 qPrintable(prompts->errors.join("; ")));
    ok = false;
  }
  return ok ? 0 : 1;
}
