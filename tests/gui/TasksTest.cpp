// The guided tasks opened through their menu commands on small scenarios of the test's own, and
// driven through their buttons.
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "views/Graph.h"
#include "tests/gui/support/MainFormDriver.h"
#include "core/Model.h"
#include "views/TaskRules.h"
#include "views/Tasks.h"
#include "tests/support/TestSupport.h"

namespace ornavel {

// Each test builds its own prompt scope and driver, so scripted answers never carry over from one
// test to the next. Only the scenario folder written in initTestCase is shared by every test.
class TasksTest : public QObject {
  Q_OBJECT

 private:
  // Temporary folder that holds the task1 to task3 .mmap and .mbpr pairs for the whole test case.
  test::TempDir dir_;
  // The path of dir_ as a QString. It is set once in initTestCase and passed to SetTaskFolder
  // before every task opens.
  QString tasks_;

  // Expects an open task window that has a label of this name; otherwise the dereference fails.
  QString Text(test::TMainFormDriver& driver, const char* name) {
    return driver.Form().TaskWindow()->findChild<QLabel*>(name)->text();
  }
  // Returns null when the task window has no button of that name, which taskOneOpensItsScenario
  // uses to check that task 1 has no Save button.
  QPushButton* Button(test::TMainFormDriver& driver, const char* name) {
    return driver.Form().TaskWindow()->findChild<QPushButton*>(name);
  }
  // Presses a task button whose box is answered with the text (nullopt cancels).
  void Press(test::TMainFormDriver& driver, const char* name, std::optional<QString> answer) {
    // The answer is queued before the click so it is already waiting when the button opens its
    // input box.
    driver.Prompts().inputs.push_back(answer);
    // A disabled button would ignore the click and leave the queued answer unused, so the check
    // fails first and names the button.
    QVERIFY2(Button(driver, name)->isEnabled(), name);
    QTest::mouseClick(Button(driver, name), Qt::LeftButton);
  }
  // The folder is set before the menu item fires because the task reads its scenario from there.
  // Waiting for idle lets the map and parameters finish loading before the caller inspects them.
  void Open(test::TMainFormDriver& driver, int number) {
    driver.Form().SetTaskFolder(tasks_);
    // The action name is built from the number, so number 2 triggers "miTask2".
    QVERIFY(driver.Trigger(QString("miTask%1").arg(number).toUtf8().constData()));
    QVERIFY(driver.WaitIdle());
    QVERIFY(driver.Form().TaskWindow() != nullptr);
  }

 private slots:
  void initTestCase() {
    // The scenarios go straight into the shared temporary folder, which also serves as the task
    // folder.
    tasks_ = QString::fromStdString(dir_.Path().string());
    // Default parameters are made small so the scenarios load and step quickly.
    TPopulationParameters p;
    p.General.ticks = 20;
    // Every bird kind gets young mean 2. This is the "2" that YMValue shows and the value the
    // untouched Imprint young mean keeps in youngMeanAndMutation.
    for (TBirdKind kind : kBirdKinds) {
      TBirdParameters& record = StrategyParameters(p, kind);
      record.youngMean = 2;
      record.maxDist = 3;
      record.age = 3;
    }
    // A chained assignment gives the Evo, Imprint and ImprintProb strategies one sign each.
    p.Evo.maxSigns = p.Imprint.maxSigns = p.ImprintProb.maxSigns = 1;
    p.Evo.mutation = 0.05;
    p.ImprintProb.mutation = 0.1;
    // Scenario n gets a map n + 6 wide and 6 high, plus parameters with 20 + n ticks. Task 1 is
    // therefore 7 wide with 21 ticks, task 2 is 8 wide with 22 ticks, and task 3 is 9 wide with 23
    // ticks.
    for (int n = 1; n <= 3; ++n) {
      const std::string name = dir_.File("task" + std::to_string(n));
      test::WriteMapFile(name + ".mmap", 6 + n, 6, 80);
      p.General.ticks = 20 + n;
      p.SaveToFile(name + ".mbpr");
    }
  }

  // The reading rules are checked without any window. Surrounding spaces are trimmed, a comma
  // counts as a decimal point, and each reader gives either a Value or a Message.
  void answers() {
    // Empty text counts as no answer, not as an error, so no message follows.
    QCOMPARE(ReadBirdCount("").Empty(), true);
    QCOMPARE(ReadBirdCount(" 7 ").Value, std::optional<int32_t>(7));
    // The reader accepts negatives; the "negative" row of addingBirds shows that -3 then adds no
    // birds.
    QCOMPARE(ReadBirdCount("-2").Value, std::optional<int32_t>(-2));
    for (const char* text : {"abc", "2.5"}) {
      QCOMPARE(ReadBirdCount(text).Message, QString("Prosím zadejte celočíselnou hodnotu"));
    }
    QCOMPARE(ReadYoungMean("2.5").Value, std::optional<double>(2.5));
    QCOMPARE(ReadYoungMean("2,5").Value, std::optional<double>(2.5));
    QCOMPARE(ReadMutation("0,25").Value, std::optional<double>(0.25));
    // Zero is a valid young mean; only a negative is refused with a message.
    QCOMPARE(ReadYoungMean("0").Value, std::optional<double>(0));
    QCOMPARE(ReadYoungMean("-1").Message, QString("Prosím zadejte nezápornou hodnotu."));
    QCOMPARE(ReadYoungMean("abc").Message, QString("Prosím zadejte číselnou hodnotu"));
    // Both ends of the interval are accepted, while 1.01 and -0.01 just outside it are refused.
    QCOMPARE(ReadMutation("0").Value, std::optional<double>(0));
    QCOMPARE(ReadMutation("1").Value, std::optional<double>(1));
    for (const char* text : {"1.01", "-0.01"}) {
      QCOMPARE(ReadMutation(text).Message, QString("Prosím zadejte hodnotu z intervalu <0-1>."));
    }
  }

  void taskOneOpensItsScenario() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    // The seed is set to a nonzero value so the check below can show that opening a task resets it
    // to 0.
    RandSeed = 1234;
    Open(driver, 1);
    TMainForm& form = driver.Form();
    QCOMPARE(RandSeed, 0u);
    // 7 and 21 come from the task1 files written in initTestCase (6 + 1 and 20 + 1).
    QCOMPARE(driver.Model().GetMapWidth(), 7);
    QCOMPARE(driver.Model().PopulationParameters().General.ticks, 21);
    QCOMPARE(form.TaskWindow()->windowTitle(), QString("Úloha 1"));
    // Beside the views, at least its designed size.
    for (QMdiSubWindow* view : form.Area()->subWindowList()) {
      // Every other sub-window must not overlap the task window.
      if (view != form.TaskWindow()) {
        QVERIFY(!view->geometry().intersects(form.TaskWindow()->geometry()));
      }
    }
    // The task window may grow but must not shrink below 436 × 140.
    QVERIFY(form.TaskWindow()->width() >= 436);
    QVERIFY(form.TaskWindow()->height() >= 140);
    // Task 1 opens without the Evo and ImprintProb graphs.
    QVERIFY(form.EvoGraphView() == nullptr);
    QVERIFY(form.ImprintProbGraphView() == nullptr);
    // The Imprint graph stands in the graphs' column below the other two.
    QCOMPARE(form.ImprintGraphView()->x(), form.SizeGraphView()->x());
    // geometry().bottom() is the last pixel row inside the window, so adding 1 places the Imprint
    // graph directly below with no gap and no overlap.
    QCOMPARE(form.ImprintGraphView()->y(), form.FitnessGraphView()->geometry().bottom() + 1);
    QCOMPARE(Text(driver, "YMValue"), QString("2"));
    // With no birds yet, both stepping and running are disabled.
    QVERIFY(!Button(driver, "btnStep")->isEnabled());
    QVERIFY(!Button(driver, "btnRunStop")->isEnabled());
    QVERIFY(Button(driver, "btnSave") == nullptr);
    // Opening over an empty model asks for no confirmation.
    QVERIFY(prompts->confirmations.isEmpty());
  }

  // Each row gives the typed answer, the expected Hatchery count and the start of the expected
  // message; an empty message means no message at all.
  void addingBirds_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("birds");
    QTest::addColumn<QString>("message");
    QTest::newRow("valid") << "5" << 5 << QString();
    QTest::newRow("zero") << "0" << 0 << QString();
    // A negative count is read without complaint but adds no birds and shows no message.
    QTest::newRow("negative") << "-3" << 0 << QString();
    QTest::newRow("text") << "abc" << 0 << "Prosím zadejte celočíselnou hodnotu";
    QTest::newRow("real") << "2.5" << 0 << "Prosím zadejte celočíselnou hodnotu";
    // Asking for 100 birds on an 8 × 6 map adds only the 48 that have nests. The check uses
    // startsWith, so text may follow this prefix.
    QTest::newRow("more than fit")
        << "100" << 48 << "Na mapě už není volné místo pro hnízdo: přidáno 48 z 100 ptáků. ";
  }

  void addingBirds() {
    QFETCH(QString, answer);
    QFETCH(int, birds);
    QFETCH(QString, message);
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    Open(driver, 2);  // an 8 × 6 map: 48 nests
    Press(driver, "btnAddH", answer);
    // value(0) returns an empty string instead of failing when no input box was shown.
    QCOMPARE(prompts->inputCaptions.value(0),
             QString("Přidat ptáky strategie Filopatrie|Zadejte množství nových ptáků strategie "
                     "Filopatrie|"));
    QCOMPARE(driver.Model().CountBirds(TBirdKind::Hatchery), birds);
    QCOMPARE(Text(driver, "BCHValue"), QString::number(birds));
    // Valid, zero and negative answers show no message; every other row shows exactly one.
    QCOMPARE(prompts->messages.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) QVERIFY(prompts->messages[0].startsWith(message));
    QVERIFY(prompts->errors.isEmpty());
    // The main window is idle again in every case; stepping needs birds.
    QCOMPARE(Button(driver, "btnStep")->isEnabled(), birds > 0);
    // The main window's step menu item follows the same rule as the task's btnStep.
    QCOMPARE(driver.Item("MiPopStep")->isEnabled(), birds > 0);
  }

  // Task 3 has a young-mean button and a mutation button for each strategy. Refused answers and a
  // cancel must leave the values untouched.
  void youngMeanAndMutation() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    Open(driver, 3);
    TPopulationParameters& p = driver.Model().PopulationParameters();
    Press(driver, "btnSetYME", QString("2.5"));
    Press(driver, "btnSetYMIP", QString("0"));
    // Three bad tries on the Imprint young mean: -1 and "abc" each show a message, and the cancel
    // shows none. The value stays at the 2 written in initTestCase.
    Press(driver, "btnSetYMI", QString("-1"));
    Press(driver, "btnSetYMI", QString("abc"));
    Press(driver, "btnSetYMI", std::nullopt);
    QCOMPARE(p.Evo.youngMean, 2.5);
    QCOMPARE(p.ImprintProb.youngMean, 0.0);
    QCOMPARE(p.Imprint.youngMean, 2.0);
    QCOMPARE(Text(driver, "YMEValue"), QString("2.5"));
    QCOMPARE(Text(driver, "YMIPValue"), QString("0"));
    // 0 and 1 are kept as the mutations; the out-of-range 1.01 and -0.01 that follow change
    // nothing.
    Press(driver, "btnSetMutE", QString("0"));
    Press(driver, "btnSetMutIP", QString("1"));
    Press(driver, "btnSetMutE", QString("1.01"));
    Press(driver, "btnSetMutIP", QString("-0.01"));
    QCOMPARE(p.Evo.mutation, 0.0);
    QCOMPARE(p.ImprintProb.mutation, 1.0);
    QCOMPARE(Text(driver, "MutIPValue"), QString("1"));
    // Messages arrive in press order: two from the Imprint young mean, then two from the
    // mutations. The cancel adds none, which makes four.
    QCOMPARE(prompts->messages,
             (QStringList{"Prosím zadejte nezápornou hodnotu.", "Prosím zadejte číselnou hodnotu",
                          "Prosím zadejte hodnotu z intervalu <0-1>.",
                          "Prosím zadejte hodnotu z intervalu <0-1>."}));
    QCOMPARE(prompts->inputCaptions.value(0),
             QString("Průměrný počet potomků|Vložte novú hodnotu průměrného počtu potomků|"));
  }

  // Task 3 with six Evo birds is run through btnRunStop. The test checks which buttons lock during
  // the run, how a value typed mid-run is applied, and the state after stopping.
  void runAndStopStates() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    Open(driver, 3);
    Press(driver, "btnAddE", QString("6"));
    // The pause is set before starting so the run lasts while the checks below look at it.
    driver.SetPause(2000);
    QTest::mouseClick(Button(driver, "btnRunStop"), Qt::LeftButton);
    // The button's caption changing shows that the run has started.
    QVERIFY(QTest::qWaitFor([&] { return Button(driver, "btnRunStop")->text() == "Pozastavit"; }));
    // Every button that would change the population or its parameters file is disabled, but
    // btnRunStop stays enabled to stop the run.
    for (const char* name : {"btnAddE", "btnAddI", "btnAddIP", "btnStep", "btnReset", "btnSave",
                             "btnLoad"}) {
      QVERIFY2(!Button(driver, name)->isEnabled(), name);
    }
    QVERIFY(Button(driver, "btnRunStop")->isEnabled());
    // A young mean typed during the run takes effect between two steps.
    QVERIFY(QTest::qWaitFor([&] { return driver.Model().GetGeneration() >= 1; }));
    // Waits briefly after the first generation so the new value is typed while a step is in
    // progress.
    QTest::qWait(200);
    Press(driver, "btnSetYME", QString("3.5"));
    // Right after the press the model still holds 2.0, showing that the typed value waits for the
    // step in progress to finish.
    QCOMPARE(driver.Model().PopulationParameters().Evo.youngMean, 2.0);
    QVERIFY(QTest::qWaitFor(
        [&] { return driver.Model().PopulationParameters().Evo.youngMean == 3.5; }, 10000));
    QCOMPARE(Text(driver, "YMEValue"), QString("3.5"));
    // A second click stops the run, and WaitIdle waits for the stop to complete.
    QTest::mouseClick(Button(driver, "btnRunStop"), Qt::LeftButton);
    QVERIFY(driver.WaitIdle());
    QCOMPARE(Button(driver, "btnRunStop")->text(), QString("Spustit"));
    QVERIFY(Button(driver, "btnAddE")->isEnabled());
    // Stepping is enabled again only if any birds survived the run.
    QCOMPARE(Button(driver, "btnStep")->isEnabled(), driver.Model().CountBirds(kAllBirds) > 0);
  }

  // Task 2 with three Imprint birds. The main window's SpdSubstep button starts an animation,
  // during which the task's worker buttons are disabled. They are all enabled again once the
  // window is idle.
  void noWorkerFromATaskDuringTheAnimation() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    Open(driver, 2);
    Press(driver, "btnAddI", QString("3"));
    QTest::mouseClick(driver.Button("SpdSubstep"), Qt::LeftButton);
    // The visible SpdSubstepBirdsOn button is taken as the sign that the animation is under way.
    QVERIFY(QTest::qWaitFor([&] { return !driver.Button("SpdSubstepBirdsOn")->isHidden(); }));
    for (const char* name : {"btnAddI", "btnStep", "btnRunStop", "btnReset", "btnLoad"}) {
      QVERIFY2(!Button(driver, name)->isEnabled(), name);
    }
    // Setting a young mean starts no worker, so it stays available during the animation.
    QVERIFY(Button(driver, "btnSetYMI")->isEnabled());
    QVERIFY(driver.WaitIdle());
    for (const char* name : {"btnAddI", "btnStep", "btnRunStop", "btnReset", "btnLoad"}) {
      QVERIFY2(Button(driver, name)->isEnabled(), name);
    }
    QCOMPARE(Button(driver, "btnRunStop")->text(), QString("Spustit"));
  }

  // Save writes exactly the model's FileText, Load shows a loaded value, and a file that fails
  // part-way leaves the parameters as they were.
  void saveAndLoadPreferences() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    Open(driver, 2);
    // A folder separate from dir_, so the saved files do not mix with the scenarios.
    test::TempDir dir;
    // The queued name answers the file dialog that btnSave opens.
    prompts->files.push_back(QString::fromStdString(dir.File("saved.mbpr")));
    QTest::mouseClick(Button(driver, "btnSave"), Qt::LeftButton);
    QCOMPARE(test::ReadFile(dir.File("saved.mbpr")),
             driver.Model().PopulationParameters().FileText());

    TPopulationParameters other;
    // The copy differs only in the Hatchery young mean, so the label shows whether the load took
    // effect.
    other.Assign(driver.Model().PopulationParameters());
    other.Hatchery.youngMean = 4.25;
    other.SaveToFile(dir.File("other.mbpr"));
    prompts->files.push_back(QString::fromStdString(dir.File("other.mbpr")));
    QTest::mouseClick(Button(driver, "btnLoad"), Qt::LeftButton);
    QCOMPARE(Text(driver, "YMHValue"), QString("4.25"));

    // A file that fails half-way changes nothing.
    test::WriteFile(dir.File("broken.mbpr"),
                    "GeneralParameters\r\nticks=99; \r\nEvoBirdParameters\r\nyoungMean=x; \r\n");
    // The General section of this file parses (ticks=99) before the Evo young mean fails. Ticks
    // staying at task 2's 22 shows that the part already read was dropped.
    prompts->files.push_back(QString::fromStdString(dir.File("broken.mbpr")));
    QTest::mouseClick(Button(driver, "btnLoad"), Qt::LeftButton);
    // The error list holds the core's text for the raw message, and the raw message itself is kept
    // as the detail.
    QCOMPARE(prompts->errors,
             QStringList{test::CoreMessage("Error occured while loading parameters")});
    QCOMPARE(prompts->errorDetails, QStringList{"Error occured while loading parameters"});
    QCOMPARE(driver.Model().PopulationParameters().General.ticks, 22);
  }

  // Runs twice, declining and then accepting the confirmation to replace a population that has
  // already stepped.
  void openingOverALivingPopulation() {
    for (const bool confirm : {false, true}) {
      test::TPromptScope prompts;
      test::TMainFormDriver driver(*prompts);
      Open(driver, 2);
      Press(driver, "btnAddE", QString("10"));
      // One step gives the population a history before task 1 is opened over it.
      driver.Steps("1");
      const int32_t birds = driver.Model().CountBirds(kAllBirds);
      // This answer is for the confirmation that opening task 1 will ask.
      prompts->confirms.push_back(confirm);
      Open(driver, 1);  // a 7 × 6 map: the birds in the last column die
      // The confirmation is asked exactly once, and task 1's map and parameters load whether it
      // was accepted or not.
      QCOMPARE(prompts->confirmations.size(), 1);
      QCOMPARE(driver.Model().GetMapWidth(), 7);
      QCOMPARE(driver.Model().PopulationParameters().General.ticks, 21);
      if (confirm) {
        // Accepting clears every bird and resets the generation.
        QCOMPARE(driver.Model().CountBirds(kAllBirds), 0);
        QCOMPARE(driver.Model().GetGeneration(), 0);
      } else {
        // Declining keeps the birds, minus those left outside the narrower map, so every survivor
        // has X below 7.
        QVERIFY(driver.Model().CountBirds(kAllBirds) <= birds);
        // Birds() is walked with First and Next until it returns null.
        for (TBird* bird = driver.Model().Birds().First(); bird != nullptr;
             bird = driver.Model().Birds().Next()) {
          QVERIFY(bird->X() < 7);
        }
        // One more step on the kept population must run without errors.
        driver.Steps("1");
        QVERIFY(prompts->errors.isEmpty());
      }
    }
  }

  // Task 2 is open with four Evo birds. Two damaged scenarios are then tried from another folder,
  // and the open task must stay as it was.
  void damagedScenarioChangesNothing() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    Open(driver, 2);
    Press(driver, "btnAddE", QString("4"));
    test::TempDir broken;
    // Only task 3's map is damaged; its parameters are a good copy.
    test::WriteFile(broken.File("task3.mmap"), "not a map");
    test::WriteFile(broken.File("task3.mbpr"), test::ReadFile(dir_.File("task3.mbpr")));
    // Task 1 has a good map but no .mbpr file at all.
    test::WriteFile(broken.File("task1.mmap"), test::ReadFile(dir_.File("task1.mmap")));
    driver.Form().SetTaskFolder(QString::fromStdString(broken.Path().string()));
    // Both are triggered before the wait, and each failure is reported as its own error, in order.
    QVERIFY(driver.Trigger("miTask3"));  // a damaged map
    QVERIFY(driver.Trigger("miTask1"));  // no preferences file
    QVERIFY(driver.WaitIdle());
    QCOMPARE(prompts->errors.size(), 2);
    QVERIFY(prompts->errors[0].startsWith("Vyskytla se chyba během nahrávání mapy ze souboru"));
    QVERIFY(prompts->errors[0].contains("task3.mmap"));
    QVERIFY(prompts->errors[1].contains("task1.mbpr"));
    // The window title, birds, width 8 and 22 ticks are all still task 2's.
    QCOMPARE(driver.Form().TaskWindow()->windowTitle(), QString("Úloha 2"));
    QCOMPARE(driver.Model().CountBirds(TBirdKind::Evo), 4);
    QCOMPARE(driver.Model().GetMapWidth(), 8);
    QCOMPARE(driver.Model().PopulationParameters().General.ticks, 22);
    // Neither failed open asked to confirm replacing the population.
    QVERIFY(prompts->confirmations.isEmpty());
  }
};

}  // namespace ornavel

QTEST_MAIN(ornavel::TasksTest)
#include "TasksTest.moc"
