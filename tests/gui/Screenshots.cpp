// Takes the README's pictures of the program as a user sees it: the main window with every view
// after a short run on the example map and the three guided tasks, each at a school laptop's
// 1366 × 768 and a projector's 1920 × 1080, the two population dialogs, every map-definition
// dialog showing the example definition and the step animation. It runs on the offscreen
// platform (scripts/screenshots.sh) and writes PNG files into the folder given.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <cstdio>

#include "shell/Artwork.h"
#include "dialogs/DialogBirdParameters.h"
#include "dialogs/DialogCreateBirds.h"
#include "dialogs/DialogDrawOrder.h"
#include "dialogs/DialogFitness.h"
#include "dialogs/DialogLandscapes.h"
#include "dialogs/DialogMapNew.h"
#include "dialogs/DialogScript.h"
#include "dialogs/DialogSigns.h"
#include "tests/gui/support/MainFormDriver.h"
#include "tests/support/MapScenarios.h"
#include "views/MapView.h"
#include "core/Model.h"
#include "shell/StepAnimation.h"
#include "views/Tasks.h"

namespace {

using namespace ornavel;

const QString kExample = QStringLiteral(ORNAVEL_SOURCE_DIR "/data/examples/meadow/");

// The main window at the sizes of a school laptop and of a projector.
const QSize kScreens[] = {QSize(1366, 768), QSize(1920, 1080)};

QString SizeSuffix(QSize size) {
  return QString("-%1x%2.png").arg(size.width()).arg(size.height());
}

bool ResizeWindow(QWidget& window, QSize size) {
  window.resize(size);
  return QTest::qWaitFor([&] { return window.size() == size; }, 2000);
}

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

// Shows a dialog on the example definition with a line of its list selected, and saves it.
template <class Dialog>
bool SaveEditor(QWidget& owner, const TMapParameters& definition, const char* list, int row,
                const QString& fileName) {
  Dialog dialog(&owner);
  dialog.SetParameters(definition);
  if (auto* lines = dialog.template findChild<QListWidget*>(list)) lines->setCurrentRow(row);
  if (auto* tree = dialog.template findChild<QTreeWidget*>(list)) {
    tree->setCurrentItem(tree->topLevelItem(0)->child(row));
  }
  dialog.show();
  const bool saved = Save(dialog, fileName);
  dialog.hide();
  return saved;
}

bool SaveMapDialogs(QWidget& owner, const QString& folder) {
  // Loaded from its own folder, the definition names its files as the files do.
  const QString previous = QDir::currentPath();
  QDir::setCurrent(kExample);
  TMapParameters definition;
  definition.LoadAll("meadow.mmcr");
  QDir::setCurrent(previous);
  bool ok = true;
  ok &= SaveEditor<TFMapNew>(owner, definition, "", 0, folder + "/map-new.png");
  ok &= SaveEditor<TFMapParameters>(owner, definition, "", 0, folder + "/map-parameters.png");
  ok &= SaveEditor<TFSigns>(owner, definition, "LstSigns", 1, folder + "/signs.png");
  ok &= SaveEditor<TDrawOrder>(owner, definition, "LstDrawOrder", 1, folder + "/draw-order.png");
  ok &= SaveEditor<TFLandscapes>(owner, definition, "LstLandscapes", 1, folder + "/landscapes.png");
  ok &= SaveEditor<TFFitness>(owner, definition, "LstModificators", 3, folder + "/fitness.png");
  ok &= SaveEditor<TFScript>(owner, definition, "TreeScript", 0, folder + "/script.png");
  return ok;
}

// A seed for the animation that shows something: two young or more, searching for a few
// sub-steps. The animation leaves the model as it was, so trying seeds is harmless.
uint32_t ShowySeed(test::TMainFormDriver& driver) {
  TMainForm& form = driver.Form();
  for (uint32_t seed = 1; seed < 200; ++seed) {
    form.SetExampleSeed([seed] { RandSeed = seed; });
    QTest::mouseClick(driver.Button("SpdSubstep"), Qt::LeftButton);
    driver.WaitIdle();
    const TStepExample& example = form.Example();
    if (example.ExampleYoungCount >= 2 && example.ExampleTick >= 5) return seed;
  }
  return 1;
}

// One step animation on the map view at the given zoom, grabbed while the young appear, while
// they search and at the end.
bool AnimationShots(test::TMainFormDriver& driver, double zoom, const QString& prefix) {
  TMainForm& form = driver.Form();
  form.MapViewWindow()->SetZoom(zoom);
  const uint32_t seed = ShowySeed(driver);
  form.SetExampleSeed([seed] { RandSeed = seed; });
  driver.SetPause(1000);
  const TStepExample& example = form.Example();
  QTest::mouseClick(driver.Button("SpdSubstep"), Qt::LeftButton);
  // The fields keep the last animation's values until the new one begins.
  bool ok = QTest::qWaitFor([&] { return !driver.Button("SpdSubstepBirdsOn")->isHidden(); });
  ok &= QTest::qWaitFor([&] { return example.ExampleYoung.size() >= 2; }, 20000);
  ok &= Save(*form.MapViewWindow(), prefix + "-young.png");
  ok &= QTest::qWaitFor([&] { return example.ExampleTick >= 4; }, 60000);
  ok &= Save(*form.MapViewWindow(), prefix + "-search.png");
  ok &= driver.WaitIdle(120000);
  ok &= Save(*form.MapViewWindow(), prefix + "-end.png");
  driver.SetPause(0);
  return ok;
}

// A guided task opened through its menu, founders added through its window, a short run at the
// task's pace; the whole main window with the task is grabbed at both sizes.
bool TaskShot(test::TMainFormDriver& driver, int number, const QStringList& founders,
              const QString& prefix) {
  bool ok = ResizeWindow(driver.Form(), kScreens[0]);
  driver.Prompts().confirms.push_back(true);  // the reset of the previous population
  driver.Trigger(QString("miTask%1").arg(number).toUtf8().constData());
  driver.WaitIdle();
  TTaskWindow* task = driver.Form().TaskWindow();
  if (task == nullptr) return false;
  for (const QString& founder : founders) {
    driver.Prompts().inputs.push_back(QString("30"));
    task->findChild<QPushButton*>(founder)->click();
  }
  driver.Steps("25");
  for (const QSize size : kScreens) {
    ok &= ResizeWindow(driver.Form(), size);
    ok &= Save(driver.Form(), prefix + SizeSuffix(size));
  }
  return ok;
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
  ok &= ResizeWindow(driver.Form(), kScreens[0]);
  ShortRun(driver);
  driver.Form().ShowPatchInfo(20, 12);
  for (const QSize size : kScreens) {
    ok &= ResizeWindow(driver.Form(), size);
    ok &= Save(driver.Form(), folder + "/main-window" + SizeSuffix(size));
  }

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

  ok &= SaveMapDialogs(driver.Form(), folder);

  // The animation on a larger map at zoom 1 and on the example map enlarged.
  ok &= AnimationShots(driver, 4, folder + "/animation-zoom4");
  {
    TModel& model = driver.Model();
    model.Reset();
    model.MapParameters().Assign(*test::RichDefinition(240, 160));
    RandSeed = 7;
    model.CreateMap();
    model.GenerateLandscape();
    model.GenerateFitness();
    driver.Form().MapChanged();
    model.PopulationParameters().Evo.mutation = 0.2;
    model.AddBirds(TBirdKind::Evo, 200);
    driver.Form().SetIdleState();
    driver.Steps("3");
    ok &= AnimationShots(driver, 1, folder + "/animation-zoom1");
  }

  // The tasks' map view is new, at the zoom the arrangement gives it.
  driver.Form().MapViewWindow()->close();
  ok &= TaskShot(driver, 1, {"btnAdd"}, folder + "/task1");
  ok &= TaskShot(driver, 2, {"btnAddE", "btnAddH", "btnAddI", "btnAddIP"}, folder + "/task2");
  ok &= TaskShot(driver, 3, {"btnAddE", "btnAddI", "btnAddIP"}, folder + "/task3");

  if (!prompts->unanswered.isEmpty() || !prompts->errors.isEmpty()) {
    std::fprintf(stderr, "unexpected boxes: %s %s\n", qPrintable(prompts->unanswered.join("; ")),
                 qPrintable(prompts->errors.join("; ")));
    ok = false;
  }
  return ok ? 0 : 1;
}
