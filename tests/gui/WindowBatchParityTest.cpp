// A run through the window, recorded, gives the very files that ornavel-batch writes for the
// same seed and inputs.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include "views/Graph.h"
#include "tests/gui/support/Batch.h"
#include "tests/gui/support/MainFormDriver.h"
#include "core/Model.h"
#include "tests/support/TestSupport.h"

namespace ornavel {
namespace {

// The example folder in the source tree, reached through ORNAVEL_SOURCE_DIR.
const QString kExample = QStringLiteral(ORNAVEL_SOURCE_DIR "/data/examples/meadow/");

}  // namespace

class WindowBatchParityTest : public QObject {
  Q_OBJECT

 private slots:
  // Makes one map with the batch runner (seed 3), then runs it with seed 77 for six steps in
  // batch/ and through the window in window/. The CSV files and the recorded folders must match.
  void windowRecordsWhatTheBatchRunnerRecords() {
    test::TempDir dir;
    const QString root = QString::fromStdString(dir.Path().string());
    // Separate folders, so the relative "rec" and "csv" of each run land in a place of their own.
    QDir(root).mkpath("batch");
    QDir(root).mkpath("window");
    const QString map = root + "/map.mmap";
    // RunBatch returns the exit code, and 0 means success. The map saved here is shared by both
    // runs.
    QCOMPARE(test::RunBatch({"--seed", "3", "--definition", kExample + "meadow.mmcr", "--save-map",
                             map},
                            root),
             0);

    // The same folder name, relative, in both runs: it is written into bpr.mbpr.
    QCOMPARE(test::RunBatch({"--seed", "77", "--map", map, "--preferences",
                             kExample + "birds.mbpr", "--add", "Evo=25", "--add", "Hatchery=25",
                             "--add", "Imprint=25", "--add", "ImprintProb=25", "--record", "rec",
                             "--steps", "6", "--csv", "csv"},
                            root + "/batch"),
             0);

    const QString previous = QDir::currentPath();
    // The window run works from window/ so its relative "rec" resolves there, as the batch's does
    // under batch/.
    QDir::setCurrent(root + "/window");
    {
      // The prompts and driver live only inside this block, so they are gone before the previous
      // folder is restored.
      test::TPromptScope prompts;
      test::TMainFormDriver driver(*prompts);
      driver.LoadMap(map);
      // The preferences dialog: the seed, the preferences file and the recording folder.
      prompts->inputs.push_back(QString("77"));
      prompts->files.push_back(kExample + "birds.mbpr");
      prompts->dialogs.push_back([](QDialog& dialog) {
        dialog.findChild<QAbstractButton*>("BtnSetRandSeed")->click();
        dialog.findChild<QAbstractButton*>("BtnLoad")->click();
        dialog.findChild<QCheckBox*>("ChkSave")->setChecked(true);
        dialog.findChild<QLineEdit*>("EdtFolder")->setText("rec");
        dialog.findChild<QAbstractButton*>("BtnOK")->click();
        // Returns the dialog's result after OK, so the driver sees the dialog as accepted.
        return dialog.result();
      });
      QVERIFY(driver.Trigger("MiPopPreferences"));
      // 25 birds of each kind, matching the batch run's four --add options.
      for (TBirdKind kind : kBirdKinds) driver.AddBirds(kind, 25);
      driver.Steps("6");
      QVERIFY(prompts->errors.isEmpty());
      QVERIFY(prompts->unanswered.isEmpty());
      QCOMPARE(driver.Model().GetGeneration(), 6);
      // Each graph's numbers, saved from its popup menu, are the batch runner's CSV file.
      const std::pair<TMGraph*, const char*> graphs[] = {
          {driver.Form().SizeGraphView(), "sizes.csv"},
          {driver.Form().FitnessGraphView(), "fitness.csv"},
          {driver.Form().EvoGraphView(), "evo.csv"},
          {driver.Form().ImprintGraphView(), "imprint.csv"},
          {driver.Form().ImprintProbGraphView(), "imprintprob.csv"}};
      // For each graph the destination is queued first, then the popup action with that caption is
      // triggered. The saved file must equal the batch's file of the same name.
      for (const auto& [graph, name] : graphs) {
        prompts->files.push_back(root + "/window/" + name);
        for (QAction* action : graph->findChildren<QAction*>()) {
          if (action->text() == "Uložit data (CSV)…") action->trigger();
        }
        QCOMPARE(test::ReadFile((root + "/window/" + name).toStdString()),
                 test::ReadFile((root + "/batch/csv/" + name).toStdString()));
      }
    }
    // Restores the working folder so nothing later depends on this test's folder.
    QDir::setCurrent(previous);

    const auto batchFiles = test::ReadFolder(dir.Path() / "batch" / "rec");
    const auto windowFiles = test::ReadFolder(dir.Path() / "window" / "rec");
    QCOMPARE(batchFiles.size(), size_t{8});  // map, preferences, six generations
    // The whole recorded folders must match, not only their size.
    QVERIFY(batchFiles == windowFiles);
  }
};

}  // namespace ornavel

QTEST_MAIN(ornavel::WindowBatchParityTest)
#include "WindowBatchParityTest.moc"
