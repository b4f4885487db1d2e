// The main window driven through its menus, tool bar and dialogs, with its workers running for
// real.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <limits>

#include "tests/gui/support/CommandControls.h"
#include "tests/support/ControlStateCases.h"
#include "shell/HelpForm.h"
#include "views/Graph.h"
#include "views/Tasks.h"
#include "ui/FileKinds.h"
#include "core/BirdsParameters.h"
#include "tests/gui/support/MainFormDriver.h"
#include "views/MapView.h"
#include "core/Model.h"
#include "views/StatisticsViews.h"
#include "tests/support/TestSupport.h"

namespace ornavel {
namespace {

// Looks the label up by object name on every call, so it reads what the form shows at that moment.
// The tests use index 0 for the status text, 1 for the generation counter and 2 for the searching
// and nesting counts.
QString Panel(TMainForm& form, int index) {
  return form.findChild<QLabel*>(QString("StatusPanel%1").arg(index))->text();
}

// Records a short simulation through the core: a map, preferences and `generations` files.
void RecordFolder(const std::string& folder, int generations) {
  // Uses a model of its own rather than any window's, so the replay tests load files that no form
  // has touched. The map goes into a scratch directory, while the recording goes to `folder`,
  // which the caller owns.
  TModel model;
  test::TempDir scratch;
  test::WriteMapFile(scratch.File("map.mmap"), 8, 8, 80);
  model.LoadMap(scratch.File("map.mmap"));
  TPopulationParameters& p = model.PopulationParameters();
  // Small values keep each step short. With `Save.save` set, every `Step` writes its generation
  // into `folder`.
  p.General.ticks = 10;
  p.Evo.youngMean = 2;
  p.Evo.age = 2;
  p.Evo.maxDist = 2;
  p.Save.save = true;
  p.Save.folder = folder;
  // Fixes the random sequence so that the same folder is recorded on every run. The replay test
  // relies on this when it expects exactly four generations back.
  RandSeed = 5;
  model.AddBirds(TBirdKind::Evo, 6);
  // Stops early if the population dies out, so the folder can hold fewer than `generations` steps.
  // With seed 5 and six birds, the replay test expects all four to be there.
  for (int i = 0; i < generations && model.Birds().Count() > 0; ++i) model.Step();
}

}  // namespace

// Each slot builds its own prompt scope and driver, so no window, model or scripted answer carries
// over between slots. The only shared state is `dir_` and `mapFile_`, which are written once in
// initTestCase.
class MainFormTest : public QObject {
  Q_OBJECT

 private:
  // Lives as long as the test object, so the map written in initTestCase stays on disk for every
  // slot.
  test::TempDir dir_;
  QString mapFile_;

  // A loaded 10 × 10 map (fitness 100) with birds that live long and breed.
  void Prepare(test::TMainFormDriver& driver, int32_t evoBirds = 10) {
    // The map has to be loaded before birds can be placed on it.
    driver.LoadMap(mapFile_);
    TPopulationParameters& p = driver.Model().PopulationParameters();
    // The parameters are set before `AddBirds` on purpose: non-zero preferences keep the window
    // from asking about all-zero preferences, the question that zeroPreferencesOfferALoad drives.
    // Passing `evoBirds` 0 leaves the map empty of birds.
    p.General.ticks = 20;
    p.Evo.youngMean = 1.5;
    p.Evo.age = 5;
    p.Evo.maxDist = 3;
    p.Evo.maxSigns = 1;
    if (evoBirds > 0) driver.AddBirds(TBirdKind::Evo, evoBirds);
  }

 private slots:
  // Runs once, before any other slot, so every slot can load `mapFile_`: a 10 × 10 map with
  // fitness 100.
  void initTestCase() {
    mapFile_ = QString::fromStdString(dir_.File("small.mmap"));
    test::WriteMapFile(mapFile_.toStdString(), 10, 10, 100);
  }

  void startsIdleWithoutMapOrBirds() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    QCOMPARE(driver.Form().windowTitle(), QString("Ornavel"));
    QVERIFY(driver.Form().Model().GetMap() == nullptr);
    QVERIFY(!driver.Item("MiPopStep")->isEnabled());
    QVERIFY(!driver.Button("SpdRun")->isEnabled());
    QVERIFY(driver.Button("SpdStop")->isHidden());
    QVERIFY(driver.Item("MiPopCreate")->isEnabled());
    // These commands need neither a map nor birds, so they are offered from the start, unlike
    // stepping and running.
    for (const char* name : {"MiMapNew", "MiMapReFitness", "MiMapPreferences", "miTask1"}) {
      QVERIFY2(driver.Item(name)->isEnabled(), name);
    }
    QVERIFY(!driver.Button("SpdSubstep")->isEnabled());
    QCOMPARE(driver.Item("MiPopRun")->shortcut(), QKeySequence("Ctrl+R"));
    QCOMPARE(driver.Button("SpdStep")->toolTip(), QString("Jeden krok simulace"));
  }

  void loadMapAddBirdsAndStep() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    Prepare(driver);
    // `value(0)` yields an empty string when no filter was recorded, so a missing file dialog
    // fails the comparison instead of indexing past the end.
    QCOMPARE(prompts->fileFilters.value(0), QString("Mapa (*.mmap);;Všechny soubory (*)"));
    TMainForm& form = driver.Form();
    QVERIFY(form.MapViewWindow() != nullptr);
    QCOMPARE(driver.Model().CountBirds(kAllBirds), 10);
    QVERIFY(driver.Item("MiPopStep")->isEnabled());
    QVERIFY(driver.Button("SpdRun")->isEnabled());
    QCOMPARE(form.BirdsInfoView()->findChild<QTableWidget*>()->rowCount(), 3);

    // `Trigger` only starts the command. `WaitIdle` is needed before reading the model, because
    // the step runs on a worker.
    QVERIFY(driver.Trigger("MiPopStep"));
    QVERIFY(driver.WaitIdle());
    QCOMPARE(driver.Model().GetGeneration(), 1);
    QCOMPARE(Panel(form, 1), QString("Generace: 1"));
    QCOMPARE(form.MapViewWindow()->windowTitle(), QString("Mapa - Krajina a ptáci - Generace: 1"));
    // After one step the size graph spans generations 0 to 1, so its largest x is 1.
    QCOMPARE(form.SizeGraphView()->Data().MaxX(), 1);
    QVERIFY(prompts->errors.isEmpty());
    QVERIFY(prompts->unanswered.isEmpty());
  }

  // Answers are trimmed, so " 2 " runs two steps. Zero or negative counts run nothing and say
  // nothing; only text that is not a number brings the message.
  void stepsBox_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("generations");
    QTest::addColumn<bool>("message");
    QTest::newRow("3") << "3" << 3 << false;
    QTest::newRow("blanks") << " 2 " << 2 << false;
    QTest::newRow("0") << "0" << 0 << false;
    QTest::newRow("-2") << "-2" << 0 << false;
    QTest::newRow("abc") << "abc" << 0 << true;
  }

  void stepsBox() {
    QFETCH(QString, answer);
    QFETCH(int, generations);
    QFETCH(bool, message);
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    Prepare(driver);
    driver.Steps(answer);
    QCOMPARE(prompts->inputCaptions.value(0), QString("Kroky…|Nastavit počet kroků|0"));
    QCOMPARE(driver.Model().GetGeneration(), generations);
    // The archive also holds the starting generation, so "3" gives generation 3 and four archived
    // generations.
    QCOMPARE(driver.Model().GetSizeArchive().GenerationCount(), generations + 1);
    QCOMPARE(prompts->messages,
             message ? QStringList{"Prosím zadejte celočíselnou hodnotu"} : QStringList{});
    QVERIFY(driver.Item("MiPopStep")->isEnabled());
  }

  void oneWorkerAtATime() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    Prepare(driver);
    // Both presses arrive before the first worker's busy state: the second starts nothing.
    driver.Item("MiPopStep")->trigger();
    driver.Item("MiPopStep")->trigger();
    // Generation 1, not 2, shows that the second trigger was dropped rather than queued behind the
    // first.
    QVERIFY(driver.WaitIdle());
    QCOMPARE(driver.Model().GetGeneration(), 1);
  }

  void stopDuringTheSleep() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    Prepare(driver);
    // A five-second pause between the steps of a run gives the test a window in which the worker
    // is sleeping.
    driver.SetPause(5000);
    QVERIFY(driver.Trigger("MiPopRun"));
    QVERIFY(QTest::qWaitFor([&] { return Panel(driver.Form(), 1) == "Generace: 1"; }, 20000));
    // The panel changes during the hand-over, before the worker reaches its sleep; a stop pressed
    // in between rightly skips the sleep, so give the worker time to get there.
    QTest::qWait(1500);
    QVERIFY(!driver.Button("SpdStop")->isHidden());
    QVERIFY(driver.Button("SpdRun")->isHidden());
    QVERIFY(!driver.Item("MiPopLoad")->isEnabled());
    // Stop is pressed while the worker sleeps after its first step.
    QTest::mouseClick(driver.Button("SpdStop"), Qt::LeftButton);
    // The sleep runs to its end, then no further step.
    QTest::qWait(100);
    // A hundred milliseconds later the worker is still alive. The stop does not cut the sleep
    // short; it only prevents the next step.
    QVERIFY(driver.Form().WorkerRunning());
    QVERIFY(driver.WaitIdle());
    QCOMPARE(driver.Model().GetGeneration(), 1);
    QVERIFY(driver.Button("SpdStop")->isHidden());
    QVERIFY(driver.Item("MiPopLoad")->isEnabled());
  }

  void runEndsWhenThePopulationDiesOut() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    Prepare(driver);
    // No young and an age of 1 empty the population in the first step, so the run has nothing to
    // continue with.
    driver.Model().PopulationParameters().Evo.youngMean = 0;
    driver.Model().PopulationParameters().Evo.age = 1;
    driver.SetPause(10000);
    QElapsedTimer run;
    run.start();
    QVERIFY(driver.Trigger("MiPopRun"));
    QVERIFY(driver.WaitIdle());
    // The ten-second pause would push the elapsed time past 9000 ms. Staying under it shows that
    // the worker ended without sleeping.
    QVERIFY2(run.elapsed() < 9000, "no sleep after the step that emptied the population");
    QCOMPARE(driver.Model().GetGeneration(), 1);
    QCOMPARE(driver.Model().CountBirds(kAllBirds), 0);
    QVERIFY(!driver.Item("MiPopRun")->isEnabled());
    // With no birds left the info table holds a single row, against three with birds in
    // loadMapAddBirdsAndStep.
    QCOMPARE(driver.Form().BirdsInfoView()->findChild<QTableWidget*>()->rowCount(), 1);
  }

  void addingBeyondTheNestLimitKeepsTheBirdsAdded() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    test::TempDir dir;
    // A 3 × 3 map has room for nine nests, so asking for 12 birds places 9 and reports the rest.
    test::WriteMapFile(dir.File("tiny.mmap"), 3, 3, 50);
    driver.LoadMap(QString::fromStdString(dir.File("tiny.mmap")));
    driver.AddBirds(TBirdKind::Hatchery, 12);
    QCOMPARE(prompts->errors.size(), 1);
    // Told in Czech against the number asked for, the core's text behind it.
    QVERIFY2(prompts->errors[0].startsWith(
                 "Na mapě už není volné místo pro hnízdo: přidáno 9 z 12 ptáků. "),
             qPrintable(prompts->errors[0]));
    QCOMPARE(prompts->errorDetails[0],
             "Error While Adding Birds (Can Not Add Bird (Can Not Nest Bird.).). Added 9 Birds.");
    QCOMPARE(driver.Model().CountBirds(kAllBirds), 9);
    QVERIFY(driver.Item("MiPopStep")->isEnabled());
    auto* table = driver.Form().BirdsInfoView()->findChild<QTableWidget*>();
    // The table's count column reflects the nine birds that were actually added, not the twelve
    // asked for.
    QCOMPARE(table->item(1, 3)->text(), QString("9"));
  }

  void aMapThatTakesEveryBirdLeavesNothingToStep() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    driver.LoadMap(mapFile_);
    // A fixed seed makes bird placement on the first map repeatable.
    RandSeed = 4;
    driver.AddBirds(TBirdKind::Evo, 3);
    QVERIFY(driver.Item("MiPopStep")->isEnabled());
    test::TempDir dir;
    test::WriteMapFile(dir.File("one.mmap"), 1, 1, 50);
    // Loading the 1 × 1 map drops every bird, and with none left, every command that advances the
    // simulation must be disabled.
    driver.LoadMap(QString::fromStdString(dir.File("one.mmap")));
    QCOMPARE(driver.Model().CountBirds(kAllBirds), 0);
    for (const char* item : {"MiPopStep", "MiPopSteps", "MiPopRun"}) {
      QVERIFY2(!driver.Item(item)->isEnabled(), item);
    }
    QVERIFY(!driver.Button("SpdStep")->isEnabled());
  }

  void resetAsksFirst() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    Prepare(driver);
    driver.Steps("1");
    // The first confirmation is declined and the second accepted, so the same command is checked
    // both ways in order.
    prompts->confirms = {false, true};
    QVERIFY(driver.Trigger("MiPopDestroy"));
    // The declined reset leaves the birds in place.
    QCOMPARE(driver.Model().CountBirds(kAllBirds) > 0, true);
    QVERIFY(driver.Trigger("MiPopDestroy"));
    QCOMPARE(prompts->confirmations.value(0),
             QString("Tohle vymaže všechny ptáky na mapě a smaže data simulace. Jste si jistí?"));
    QCOMPARE(driver.Model().CountBirds(kAllBirds), 0);
    QCOMPARE(driver.Model().GetGeneration(), 0);
    QCOMPARE(Panel(driver.Form(), 1), QString("Generace: 0"));
    QVERIFY(!driver.Item("MiPopStep")->isEnabled());
  }

  void replayOfARecordedFolder() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    test::TempDir dir;
    const std::string folder = dir.File("rec");
    // Four steps are recorded, matching the generation and graph span checked after the replay.
    RecordFolder(folder, 4);
    prompts->folders.push_back(QString::fromStdString(folder));
    QVERIFY(driver.Trigger("MiPopLoad"));
    QVERIFY(driver.WaitIdle());
    QCOMPARE(prompts->folderTitles.value(0), QString("Prosím vyberte složku"));
    QCOMPARE(driver.Model().GetGeneration(), 4);
    QCOMPARE(driver.Model().GetMapWidth(), 8);
    QVERIFY(driver.Form().MapViewWindow() != nullptr);
    QCOMPARE(driver.Form().SizeGraphView()->Data().MaxX(), 4);
    QCOMPARE(Panel(driver.Form(), 1), QString("Generace: 4"));
    QVERIFY(prompts->errors.isEmpty());
    // After a replay, stepping is offered exactly when the recorded population still has birds.
    QVERIFY(driver.Item("MiPopStep")->isEnabled() == (driver.Model().CountBirds(kAllBirds) > 0));
  }

  void replayOfAMissingFolderChangesNothing() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    const TControlStates before = driver.Form().ControlStates();
    // A folder that does not exist changes nothing and shows no error; all control states must
    // come back equal.
    prompts->folders.push_back(QString::fromStdString(dir_.File("no-such-folder")));
    QVERIFY(driver.Trigger("MiPopLoad"));
    QVERIFY(driver.WaitIdle());
    QVERIFY(driver.Form().ControlStates() == before);
    QCOMPARE(driver.Model().GetGeneration(), 0);
    QVERIFY(prompts->errors.isEmpty());
  }

  void replayOfABrokenGenerationFileShowsTheError() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    test::TempDir dir;
    const std::string folder = dir.File("rec");
    RecordFolder(folder, 3);
    // Overwrites one recorded generation with a line whose third field is not an integer, so the
    // replay fails partway through.
    test::WriteFile(folder + "/OV2", "Evo, 1, x, 0, \r\n");
    prompts->folders.push_back(QString::fromStdString(folder));
    QVERIFY(driver.Trigger("MiPopLoad"));
    QVERIFY(driver.WaitIdle());
    QCOMPARE(prompts->errors.size(), 1);
    QCOMPARE(prompts->errors[0], test::CoreMessage("'x' is not a valid integer value"));
    QCOMPARE(prompts->errorDetails[0], QString("'x' is not a valid integer value"));
    // Usable again: idle, the stop button gone, the commands back.
    QVERIFY(driver.Button("SpdStop")->isHidden());
    QVERIFY(driver.Item("MiPopLoad")->isEnabled());
    QVERIFY(driver.Item("MiMapLoad")->isEnabled());
    QVERIFY(!driver.Form().WorkerRunning());
  }

  void failedRecordingKeepsGraphsAndCounterInStep() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    Prepare(driver);
    test::TempDir dir;
    // A plain file named "blocker" makes `blocker/rec` impossible to create as a directory, so
    // recording fails during the step.
    test::WriteFile(dir.File("blocker"), "");
    driver.Model().PopulationParameters().Save.save = true;
    driver.Model().PopulationParameters().Save.folder = dir.File("blocker") + "/rec";
    QVERIFY(driver.Trigger("MiPopStep"));
    QVERIFY(driver.WaitIdle());
    QCOMPARE(prompts->errors.size(), 1);
    // The step itself still counts: generation, graph and counter all move to 1 even though saving
    // failed.
    QCOMPARE(driver.Model().GetGeneration(), 1);
    QCOMPARE(driver.Form().SizeGraphView()->Data().MaxX(), 1);
    QCOMPARE(Panel(driver.Form(), 1), QString("Generace: 1"));
    QVERIFY(driver.Item("MiPopStep")->isEnabled());
  }

  void loadingAMissingMapShowsTheErrorAndReturns() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    driver.LoadMap(QString::fromStdString(dir_.File("missing.mmap")));
    QCOMPARE(prompts->errors.size(), 1);
    // Only the start of the message is compared, because it goes on to name the file.
    QVERIFY(prompts->errors[0].startsWith("Vyskytla se chyba během nahrávání mapy ze souboru"));
    QVERIFY(driver.Item("MiMapLoad")->isEnabled());
    QVERIFY(driver.Item("MiPopCreate")->isEnabled());
  }

  void saveMapWritesTheFile() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    driver.LoadMap(mapFile_);
    test::TempDir dir;
    prompts->files.push_back(QString::fromStdString(dir.File("copy.mmap")));
    QVERIFY(driver.Trigger("MiMapSave"));
    QVERIFY(driver.WaitIdle());
    // The saved copy must match the loaded map byte for byte.
    QCOMPARE(test::ReadFile(dir.File("copy.mmap")), test::ReadFile(mapFile_.toStdString()));
  }

  void closingDuringARunWaitsForTheWorker() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    Prepare(driver);
    // A ten-second pause puts the worker into a long sleep after its first step.
    driver.SetPause(10000);
    QVERIFY(driver.Trigger("MiPopRun"));
    QVERIFY(QTest::qWaitFor([&] { return Panel(driver.Form(), 1) == "Generace: 1"; }, 20000));
    QElapsedTimer closing;
    closing.start();
    // The first close waits for the worker; the window closes by itself once it has ended,
    // without sleeping out the ten seconds.
    QVERIFY(!driver.Form().close());
    QVERIFY(driver.Form().isVisible());
    QVERIFY(QTest::qWaitFor([&] { return !driver.Form().isVisible(); }, 20000));
    QVERIFY(!driver.Form().WorkerRunning());
    QVERIFY(closing.elapsed() < 9000);
    QCOMPARE(driver.Model().GetGeneration(), 1);
  }

  void closingDuringAnEndlessStepAbandonsIt() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    Prepare(driver);
    // One nest for all: the step counts its two thousand million ticks with nothing to do.
    driver.Model().MapParameters().SetMaxNestCnt(1);
    driver.Model().PopulationParameters().General.ticks = std::numeric_limits<int32_t>::max();
    QVERIFY(driver.Trigger("MiPopStep"));
    QVERIFY(
        QTest::qWaitFor([&] { return driver.Model().GetStatus().rfind("krok ", 0) == 0; }, 20000));
    QElapsedTimer closing;
    closing.start();
    QVERIFY(!driver.Form().close());
    QVERIFY(QTest::qWaitFor([&] { return !driver.Form().isVisible(); }, 20000));
    // The window closes within five seconds without waiting out the step, and abandoning it shows
    // no error.
    QVERIFY(closing.elapsed() < 5000);
    QVERIFY(prompts->errors.isEmpty());
  }

  void stopDuringAnEndlessGenerationUndoesIt() {
    // The same scenario runs once for the menu item and once for the tool button. Each iteration
    // builds its own prompts and driver.
    for (const char* stop : {"MiPopStop", "SpdStop"}) {
      test::TPromptScope prompts;
      test::TMainFormDriver driver(*prompts);
      Prepare(driver);
      driver.Steps("2");
      TModel& model = driver.Model();
      // The birds' text and `RandSeed` are captured after generation 2, so the checks after the
      // stop can prove that the third generation left no trace.
      const std::string before = model.WriteBirds(TBirdKind::Evo);
      const uint32_t seed = RandSeed;
      // Two thousand million ticks: birds that find no nest search for hours.
      model.MapParameters().SetMaxNestCnt(1);
      model.PopulationParameters().General.ticks = 2000000000;
      QVERIFY(driver.Trigger("MiPopRun"));
      QVERIFY(QTest::qWaitFor([&] { return model.GetStatus().rfind("krok ", 0) == 0; }, 20000));
      QElapsedTimer stopping;
      stopping.start();
      if (QString(stop) == "SpdStop") {
        QTest::mouseClick(driver.Button("SpdStop"), Qt::LeftButton);
      } else {
        QVERIFY(driver.Trigger(stop));
      }
      // The status panel says the stop is in progress right after the press, before the worker has
      // finished.
      QCOMPARE(Panel(driver.Form(), 0), QString("Zastavování…"));
      QVERIFY2(driver.WaitIdle(5000), stop);
      QVERIFY(stopping.elapsed() < 5000);
      // The generation never happened, and the window says so.
      QCOMPARE(model.GetGeneration(), 2);
      // The birds and the random seed match their values from before the run, so the abandoned
      // generation was fully undone.
      QCOMPARE(model.WriteBirds(TBirdKind::Evo), before);
      QCOMPARE(RandSeed, seed);
      QCOMPARE(Panel(driver.Form(), 1), QString("Generace: 2"));
      // Once idle, refreshing the status clears the stopping text from panel 0.
      driver.Form().ShowStatus();
      QCOMPARE(Panel(driver.Form(), 0), QString());
      QVERIFY(driver.Button("SpdStop")->isHidden());
      QVERIFY(driver.Item("MiPopStep")->isEnabled());
      QVERIFY(prompts->errors.isEmpty());
    }
  }

  void destroyedDuringARunEndsTheWorker() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    Prepare(driver);
    QVERIFY(driver.Trigger("MiPopRun"));
    QVERIFY(QTest::qWaitFor([&] { return driver.Model().GetGeneration() >= 2; }, 20000));
    // `Release` gives up the driver's ownership, so the form is deleted here while the worker is
    // running. The slot passes if this neither hangs nor crashes.
    delete driver.Release();
  }

  void modelReadsWaitForTheNextHandover() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    Prepare(driver);
    // A two-second pause holds the worker asleep while the patch is asked for.
    driver.SetPause(2000);
    QVERIFY(driver.Trigger("MiPopRun"));
    QVERIFY(QTest::qWaitFor([&] { return Panel(driver.Form(), 1) == "Generace: 1"; }, 20000));
    // The worker sleeps: the patch information waits for the next step's hand-over.
    auto* memo = driver.Form().PatchInfoView()->findChild<QPlainTextEdit*>();
    // The request arrives while the worker sleeps, so the memo stays empty until the next step
    // hands the model back.
    driver.Form().ShowPatchInfo(2, 3);
    QVERIFY(memo->toPlainText().isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return !memo->toPlainText().isEmpty(); }, 20000));
    QVERIFY(memo->toPlainText().startsWith("Pozice: X: 2 Y: 3"));
    // Stops the run so the slot ends with the worker idle.
    driver.Form().StopSimulation();
    QVERIFY(driver.WaitIdle());
  }

  void patchInformation() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    driver.LoadMap(mapFile_);
    TMainForm& form = driver.Form();
    auto* memo = form.PatchInfoView()->findChild<QPlainTextEdit*>();
    // The map is 10 × 10, so x runs from 0 to 9 and (10, 0) lies outside it.
    form.ShowPatchInfo(10, 0);  // outside the map: nothing
    QVERIFY(memo->toPlainText().isEmpty());
    form.ShowPatchInfo(7, 1);
    QCOMPARE(memo->toPlainText(), QString("Pozice: X: 7 Y: 1\nFitness: 100\nHl. kategorie:  b\n"
                                          "Ved. kategorie: \nPták: Na poli se nenachází pták."));
  }

  void statusCounters() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    // The counters are set directly on the model; the panel changes only after `ShowStatus`.
    driver.Model().SetSearchingCount(3);
    driver.Model().SetNestCount(2);
    driver.Form().ShowStatus();
    QCOMPARE(Panel(driver.Form(), 2), QString("Hledající: 3 Hnízdící: 2"));
    // Every panel shows its text whole, however long the counts and the status grow.
    driver.Model().SetSearchingCount(27600000);
    driver.Model().SetNestCount(500000000);
    driver.Model().SetStatus("krok 2000000000/2000000000 přidávání nových jedinců do populace");
    driver.Model().SetGeneration(2000000000);
    driver.Form().ShowStatus();
    driver.Form().ShowGeneration();
    // Each of the three panels must be at least as wide as its text renders in its own font.
    for (int i = 0; i < 3; ++i) {
      auto* panel = driver.Form().findChild<QLabel*>(QString("StatusPanel%1").arg(i));
      QVERIFY2(
          panel->contentsRect().width() >= panel->fontMetrics().horizontalAdvance(panel->text()),
          qPrintable(panel->text()));
    }
    driver.Model().SetStatus("");
    driver.Model().SetGeneration(0);
    driver.Model().SetSearchingCount(3);
    driver.Model().SetNestCount(2);
    // With no searching birds, only the nesting count is shown; with both at zero, panel 2 is
    // empty.
    driver.Model().SetSearchingCount(0);
    driver.Form().ShowStatus();
    QCOMPARE(Panel(driver.Form(), 2), QString("Hnízdící: 2"));
    driver.Model().SetNestCount(0);
    driver.Form().ShowStatus();
    QCOMPARE(Panel(driver.Form(), 2), QString());
  }

  void closedViewComesBackAtItsPlace() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    Prepare(driver);
    TMainForm& form = driver.Form();
    // A `QPointer` becomes null once the view object is actually destroyed, which happens after
    // `close` returns.
    QPointer<TMGraph> graph = form.FitnessGraphView();
    const QRect place = graph->geometry();
    graph->close();
    // The form forgets the view at once, even before the object is gone.
    QVERIFY(form.FitnessGraphView() == nullptr);
    QVERIFY(QTest::qWaitFor([&] { return graph.isNull(); }, 5000));
    driver.Steps("1");  // the other views refresh without it
    QVERIFY(driver.Trigger("MiViewModules"));
    QVERIFY(form.FitnessGraphView() != nullptr);
    QCOMPARE(form.FitnessGraphView()->geometry(), place);
    // Reopening restores the closed view at its old geometry and brings the sub-window count back
    // to 8.
    QCOMPARE(form.Area()->subWindowList().size(), 8);
  }

  void controlStates_data() {
    QTest::addColumn<int>("index");
    const auto& cases = test::ControlStateCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
      // A window drives its states itself; the worker rule is the table test's.
      if (!cases[i].workerRunning) QTest::newRow(cases[i].name) << int(i);
    }
  }

  void controlStates() {
    QFETCH(int, index);
    const test::TControlStateCase& c = test::ControlStateCases()[std::size_t(index)];
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    TMainForm& form = driver.Form();
    if (c.birds) Prepare(driver, 3);
    // A task window of the window's own, told of its states as the open ones are.
    auto* task = new TTask2(form.Area(), form);
    task->SetModel(&form.Model());
    // The states are applied in the case's order, and only the last one decides what is offered.
    for (TControlState state : c.sequence) {
      switch (state) {
        case TControlState::Idle: form.SetIdleState(); break;
        case TControlState::SimulationBusy: form.SetSimulationBusyState(); break;
        case TControlState::MapBusy: form.SetMapBusyState(); break;
        case TControlState::MapDone: form.SetMapDoneState(); break;
      }
    }
    task->ShowControlStates();
    // `seen` marks each command that some control stands for, so a command with no control on the
    // form fails the second loop.
    std::vector<bool> seen(test::CommandCount(), false);
    for (const test::TCommandControl& control : test::CommandControls(form)) {
      const std::size_t column = std::size_t(control.command);
      seen[column] = true;
      // `allowed` holds one '0' or '1' per command column, indexed by the command's number.
      QVERIFY2(control.enabled == (c.allowed[column] == '1'), qPrintable(control.name));
    }
    for (std::size_t column = 0; column < seen.size(); ++column) {
      QVERIFY2(seen[column], kCommandRules[column].name);
    }
    // The run and stop buttons share a place; a menu without an offered item is disabled.
    const bool running = c.sequence.back() == TControlState::SimulationBusy;
    QCOMPARE(!driver.Button("SpdRun")->isHidden(), !running);
    QCOMPARE(!driver.Button("SpdStop")->isHidden(), running);
    // The map menu's own action follows the first command column.
    QCOMPARE(form.findChild<QMenu*>("MiMapMenu")->menuAction()->isEnabled(), c.allowed[0] == '1');
    QCOMPARE(task->findChild<QPushButton*>("btnRunStop")->text(),
             QString(running ? "Pozastavit" : "Spustit"));
    // Help and View never change.
    QVERIFY(driver.Item("MiViewModules")->isEnabled() && driver.Item("Help1")->isEnabled() &&
            driver.Item("About1")->isEnabled());
  }

  // The help is an ordinary window: the work goes on beside it, and opened again it is the
  // same window, where the user left it. About stays a box that is freed after use.
  void helpStaysOpenBesideTheWorkAboutIsFreed() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    Prepare(driver);
    TMainForm& form = driver.Form();
    QVERIFY(driver.Trigger("Help1"));
    QPointer<THelpForm> help = form.HelpWindow();
    // The help window is created on first use and kept by the form.
    QVERIFY(help != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    // No modal widget means the help does not block the main window, so steps can run beside it.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QScrollBar* scroll = help->Browser()->verticalScrollBar();
    // Scrolling halfway and moving the window give a position and place that must survive closing
    // and reopening.
    scroll->setValue(scroll->maximum() / 2);
    const int position = scroll->value();
    QVERIFY(position > 0);
    help->move(help->pos() + QPoint(40, 30));
    const QPoint place = help->pos();

    driver.Steps("3");
    QVERIFY(driver.WaitIdle());
    QCOMPARE(driver.Model().GetGeneration(), 3);
    QVERIFY(help->isVisible());

    QVERIFY(help->close());
    QVERIFY(driver.Trigger("Help1"));
    // Reopening returns the same object, not a new window.
    QCOMPARE(form.HelpWindow(), help.data());
    QVERIFY(help->isVisible());
    QCOMPARE(help->pos(), place);
    QCOMPARE(help->Browser()->verticalScrollBar()->value(), position);

    QPointer<QDialog> about;
    // The scripted handler records the dialog and accepts it.
    prompts->dialogs.push_back([&](QDialog& dialog) {
      about = &dialog;
      return int(QDialog::Accepted);
    });
    QVERIFY(driver.Trigger("About1"));
    QVERIFY(prompts->unanswered.isEmpty());
    // Once the handler has returned, the about box has been deleted, so the `QPointer` is null.
    QVERIFY(about.isNull());
  }

  // Birds on preferences that are all zero would die at once: the window says so and offers
  // to load preferences first; either answer goes on to the birds.
  void zeroPreferencesOfferALoad_data() {
    QTest::addColumn<bool>("load");
    QTest::newRow("loads") << true;
    QTest::newRow("declines") << false;
  }

  void zeroPreferencesOfferALoad() {
    QFETCH(bool, load);
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    driver.LoadMap(mapFile_);
    // Clears the filter that loading the map recorded, so only the preferences dialog's filter is
    // left to compare.
    prompts->fileFilters.clear();
    prompts->yesNo.push_back(load);
    const QString preferences =
        QStringLiteral(ORNAVEL_SOURCE_DIR "/data/examples/meadow/birds.mbpr");
    // A file is scripted only when the answer is yes, because declining opens no file dialog.
    if (load) prompts->files.push_back(preferences);
    driver.AddBirds(TBirdKind::Evo, 3);
    QCOMPARE(prompts->questions.size(), 1);
    QVERIFY(prompts->questions[0].startsWith("Předvolby ptáků jsou zatím všechny nulové"));
    QCOMPARE(prompts->fileFilters,
             load ? QStringList{FileType(TFileKind::BirdPreferences).filter} : QStringList());
    // Default-built parameters are the all-zero preferences when the answer is no; when it is yes,
    // they are loaded from the same example file.
    TPopulationParameters expected;
    if (load) expected.LoadFromFile(preferences.toStdString());
    QCOMPARE(driver.Model().PopulationParameters().FileText(), expected.FileText());
    QCOMPARE(driver.Model().CountBirds(kAllBirds), 3);
    // Set preferences ask nothing.
    driver.Model().PopulationParameters().General.ticks = 5;
    driver.AddBirds(TBirdKind::Evo, 1);
    QCOMPARE(prompts->questions.size(), 1);
    QVERIFY(prompts->unanswered.isEmpty());
  }

  // A new map: the patch view and the map view keep nothing of the previous one.
  void newMapForgetsThePrevious() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    driver.LoadMap(mapFile_);
    TMainForm& form = driver.Form();
    // (9, 9) is the corner patch of the 10 × 10 map and does not exist on the 4 × 3 map loaded
    // next.
    form.ShowPatchInfo(9, 9);
    auto* memo = form.PatchInfoView()->Memo();
    QVERIFY(memo->toPlainText().startsWith("Pozice: X: 9 Y: 9"));
    const std::string other = dir_.File("other.mmap");
    test::WriteMapFile(other, 4, 3, 10);
    // The patch under the mouse is not on the new map, so nothing shows it again.
    driver.LoadMap(QString::fromStdString(other));
    QCOMPARE(memo->toPlainText(), QString());
    // The map view takes the small map at a zoom of its own, its picture whole.
    TMMap& map = *form.MapViewWindow();
    QCOMPARE(map.MapSize(), QSize(4, 3));
    QVERIFY(map.Zoom() > 10);
    // The canvas is the map size times the zoom. For example, a zoom of 12 gives a 48 × 36
    // picture.
    QCOMPARE(map.Canvas().size(), QSize(4, 3) * map.Zoom());
  }
};

}  // namespace ornavel

// `QTEST_MAIN` builds the application object and runs the private slots in declaration order. The
// moc include is needed because the `Q_OBJECT` class is declared in this source file.
QTEST_MAIN(ornavel::MainFormTest)
#include "MainFormTest.moc"
