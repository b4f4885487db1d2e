// Boxes answered after their window was closed behind them: a screen reader reaches the menus
// and windows that a modal box blocks, so a window may close, or a worker start, while one of
// its boxes is open. The window must live until its box has returned, and the answer must do
// nothing.
#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "tests/gui/support/DialogAccess.h"
#include "views/Graph.h"
#include "tests/gui/support/MainFormDriver.h"
#include "views/MapView.h"
#include "core/Model.h"
#include "views/Tasks.h"
#include "tests/support/TestSupport.h"

namespace ornavel {

namespace {

enum class TCase { AddBirdsThenTask, YoungMeanThenClose, GraphThenTask, ZoomThenClose };

}  // namespace

class BoxAnswersTest : public QObject {
  Q_OBJECT

 private:
  test::TempDir dir_;

  void OpenTask(test::TMainFormDriver& driver, int number) {
    driver.Form().SetTaskFolder(QString::fromStdString(dir_.Path().string()));
    QVERIFY(driver.Trigger(QString("miTask%1").arg(number).toUtf8().constData()));
    QVERIFY(driver.WaitIdle());
  }

 private slots:
  void initTestCase() {
    TPopulationParameters p;
    p.General.ticks = 20;
    for (TBirdKind kind : kBirdKinds) StrategyParameters(p, kind).youngMean = 2;
    for (int n = 1; n <= 3; ++n) {
      const std::string name = dir_.File("task" + std::to_string(n));
      test::WriteMapFile(name + ".mmap", 8, 6, 80);
      p.SaveToFile(name + ".mbpr");
    }
  }

  void answerToAClosedWindow_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("add birds, then Úloha 3") << int(TCase::AddBirdsThenTask);
    QTest::newRow("young mean, then the task closed") << int(TCase::YoungMeanThenClose);
    QTest::newRow("graph's max Y, then Úloha 1") << int(TCase::GraphThenTask);
    QTest::newRow("zoom, then the map view closed") << int(TCase::ZoomThenClose);
  }

  void answerToAClosedWindow() {
    QFETCH(int, kind);
    const auto which = TCase(kind);
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    TMainForm& form = driver.Form();
    OpenTask(driver, 2);

    QPointer<QWidget> window;
    std::function<void()> open;    // opens the window's box
    std::function<void()> behind;  // what closes the window while the box is open
    QString answer = "5";
    switch (which) {
      case TCase::AddBirdsThenTask:
        window = form.TaskWindow();
        open = [&] { window->findChild<QPushButton*>("btnAddE")->click(); };
        behind = [&] {
          QVERIFY(driver.Trigger("miTask3"));
          QVERIFY(driver.WaitIdle());
        };
        break;
      case TCase::YoungMeanThenClose:
        window = form.TaskWindow();
        open = [&] { window->findChild<QPushButton*>("btnSetYME")->click(); };
        behind = [&] { window->close(); };
        break;
      case TCase::GraphThenTask:
        window = form.EvoGraphView();
        open = [&] { test::MenuItem(*window, "max Y-hodnota")->trigger(); };
        // The first task closes the graph once its map has loaded.
        behind = [&] {
          QVERIFY(driver.Trigger("miTask1"));
          QVERIFY(driver.WaitIdle());
        };
        break;
      case TCase::ZoomThenClose:
        window = form.MapViewWindow();
        open = [&] { test::MenuItem(*window, "ZoomItem")->trigger(); };
        behind = [&] { window->close(); };
        answer = "3";
        break;
    }
    QVERIFY(window != nullptr);
    bool keptWhileOpen = false;
    prompts->whileOpen.push_back([&] {
      behind();
      // What the box's own event loop does before the user answers.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      keptWhileOpen = !window.isNull();
    });
    prompts->inputs.push_back(answer);
    open();
    QVERIFY2(keptWhileOpen, "the window was freed while its box was open");
    QVERIFY(driver.WaitIdle());
    QVERIFY(QTest::qWaitFor([&] { return window.isNull(); }, 5000));

    // The answer changed nothing, and nothing was asked after it.
    QCOMPARE(driver.Model().CountBirds(kAllBirds), 0);
    QCOMPARE(driver.Model().PopulationParameters().Evo.youngMean, 2.0);
    QVERIFY(prompts->messages.isEmpty());
    QVERIFY(prompts->errors.isEmpty());
    if (which == TCase::AddBirdsThenTask) {
      QCOMPARE(form.TaskWindow()->windowTitle(), QString("Úloha 3"));
      QCOMPARE(form.TaskWindow()->findChild<QLabel*>("BCEValue")->text(), QString("0"));
    }
  }

  // The main window's own box: the window closed behind "Kroky…" starts no steps.
  void stepsAnsweredAfterTheWindowClosed() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    OpenTask(driver, 2);
    prompts->inputs.push_back(QString("5"));
    driver.Form().TaskWindow()->findChild<QPushButton*>("btnAddE")->click();
    QCOMPARE(driver.Model().CountBirds(kAllBirds), 5);
    prompts->whileOpen.push_back([&] { QVERIFY(driver.Form().close()); });
    prompts->inputs.push_back(QString("3"));
    QVERIFY(driver.Trigger("MiPopSteps"));
    QVERIFY(!driver.Form().WorkerRunning());
    QTest::qWait(100);
    QCOMPARE(driver.Model().GetGeneration(), 0);
  }
};

}  // namespace ornavel

QTEST_MAIN(ornavel::BoxAnswersTest)
#include "BoxAnswersTest.moc"
