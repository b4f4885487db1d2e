// Each guided task, opened through its menu command and played through its window, records the
// very files that ornavel-batch writes from seed 0 with the task's map, preferences and
// founders.
#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/gui/support/Batch.h"
#include "tests/gui/support/MainFormDriver.h"
#include "core/Model.h"
#include "views/Tasks.h"
#include "tests/support/TestSupport.h"

namespace ornavel {

class TaskBatchParityTest : public QObject {
  Q_OBJECT

 private slots:
  void taskRecordsWhatTheBatchRunnerRecords_data() {
    QTest::addColumn<int>("task");
    // The button names are the object names of the task window's founder buttons.
    QTest::addColumn<QStringList>("founders");  // "button=count", in the order they are added
    QTest::newRow("1") << 1 << QStringList{"btnAdd=30"};
    QTest::newRow("2") << 2
                       << QStringList{"btnAddE=20", "btnAddH=20", "btnAddI=20", "btnAddIP=20"};
    QTest::newRow("3") << 3 << QStringList{"btnAddIP=25", "btnAddE=25"};
  }

  void taskRecordsWhatTheBatchRunnerRecords() {
    QFETCH(int, task);
    QFETCH(QStringList, founders);
    const QString tasks = QCoreApplication::applicationDirPath() + "/tasks/";
    const QString name = QString("task%1").arg(task);
    // Maps each button to the kind word used in ornavel-batch's --add; btnAdd and btnAddI both map
    // to Imprint.
    const std::map<QString, QString> words = {{"btnAdd", "Imprint"}, {"btnAddE", "Evo"},
                                              {"btnAddH", "Hatchery"}, {"btnAddI", "Imprint"},
                                              {"btnAddIP", "ImprintProb"}};
    test::TempDir dir;
    const QString root = QString::fromStdString(dir.Path().string());
    // Each side gets its own folder, so both can record into a relative "rec".
    QDir(root).mkpath("batch");
    QDir(root).mkpath("window");

    QStringList arguments{"--seed",        "0", "--map", tasks + name + ".mmap", "--preferences",
                          tasks + name + ".mbpr"};
    // "btnAddE=20" becomes "--add Evo=20", in the same order the window will add founders.
    for (const QString& founder : founders) {
      const QStringList parts = founder.split('=');
      arguments << "--add" << words.at(parts[0]) + "=" + parts[1];
    }
    arguments << "--record" << "rec" << "--steps" << "3";
    // Runs ornavel-batch in root/batch; it must exit with code 0.
    QCOMPARE(test::RunBatch(arguments, root + "/batch"), 0);

    const QString previous = QDir::currentPath();
    // The window run records relative to this folder.
    QDir::setCurrent(root + "/window");
    {
      test::TPromptScope prompts;
      test::TMainFormDriver driver(*prompts);
      QVERIFY(driver.Trigger(QString("miTask%1").arg(task).toUtf8().constData()));
      QVERIFY(driver.WaitIdle());
      // Queued before MiPopPreferences is triggered. The handler turns saving on, names the folder
      // "rec" and presses OK, so the window records like --record rec.
      prompts->dialogs.push_back([](QDialog& dialog) {
        dialog.findChild<QCheckBox*>("ChkSave")->setChecked(true);
        dialog.findChild<QLineEdit*>("EdtFolder")->setText("rec");
        dialog.findChild<QAbstractButton*>("BtnOK")->click();
        return dialog.result();
      });
      QVERIFY(driver.Trigger("MiPopPreferences"));
      TTaskWindow* window = driver.Form().TaskWindow();
      for (const QString& founder : founders) {
        const QStringList parts = founder.split('=');
        // The count is queued before the click, because each founder button prompts for how many
        // birds to add.
        prompts->inputs.push_back(parts[1]);
        window->findChild<QPushButton*>(parts[0])->click();
      }
      for (int step = 0; step < 3; ++step) {
        // Each click of the step button is followed by a wait for idle, so the three generations
        // finish in order.
        window->findChild<QPushButton*>("btnStep")->click();
        QVERIFY(driver.WaitIdle());
      }
      QVERIFY(prompts->errors.isEmpty());
      QVERIFY(prompts->unanswered.isEmpty());
    }
    // Called only after the driver's scope has closed, so the form is torn down while the window
    // folder is still current.
    QDir::setCurrent(previous);

    const auto batchFiles = test::ReadFolder(dir.Path() / "batch" / "rec");
    const auto windowFiles = test::ReadFolder(dir.Path() / "window" / "rec");
    // The batch run must produce five files, and the window run must produce the same names with
    // the same contents.
    QCOMPARE(batchFiles.size(), std::size_t{5});  // map, preferences, three generations
    QVERIFY(batchFiles == windowFiles);
  }
};

}  // namespace ornavel

QTEST_MAIN(ornavel::TaskBatchParityTest)
#include "TaskBatchParityTest.moc"
