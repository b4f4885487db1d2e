// The real main window driven by a seeded sequence of random user actions: menus, tool bar,
// speed bar, task windows, the views' popup menus, closing child windows, stops at random
// moments, and every box and dialog answered with random, empty, negative, huge and
// non-numeric values and with files from a small set of good, junk, missing and special ones;
// now and then an action reaches the window behind an open box, as a screen reader does.
// After every action: no crash, no second worker, a stopped simulation idle within a bound, and
// the controls as the table of control states has them. At the end no worker is left.
//
// The seed and the number of actions come from ORNAVEL_RANDOM_SEED and ORNAVEL_RANDOM_ACTIONS
// (scripts/random-actions.sh); the action list is a function of the seed alone, so a failing
// seed replays its actions exactly.
#include <sys/stat.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>

#include "tests/gui/support/CommandControls.h"
#include "views/Graph.h"
#include "tests/gui/support/MainFormDriver.h"
#include "views/MapView.h"
#include "core/Model.h"
#include "views/Tasks.h"
#include "tests/support/TestSupport.h"
#include "shell/WorkerHost.h"

namespace ornavel {

namespace {

// SplitMix64: the same numbers from a seed on every platform and library.
class TRandom {
 public:
  explicit TRandom(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <class T>
  const T& Pick(const QList<T>& items) {
    return items[Below(static_cast<int>(items.size()))];
  }

 private:
  uint64_t state_;
};

// The menu items, the ones a run needs more often than the rest.
const QStringList kMenuItems = {"miTask1",          "miTask2",        "miTask3",
                                "MiMapNew",         "MiMapSave",      "MiMapLoad",
                                "MiMapLoad",        "MiMapReFitness", "MiMapPreferences",
                                "MiPopCreate",      "MiPopCreate",    "MiPopCreate",
                                "MiPopCreate",      "MiPopDestroy",   "MiPopStep",
                                "MiPopStep",        "MiPopStep",      "MiPopSteps",
                                "MiPopSteps",       "MiPopRun",       "MiPopRun",
                                "MiPopRun",         "MiPopStop",      "MiPopPreferences",
                                "MiPopPreferences", "MiPopLoad",      "MiViewModules",
                                "MiViewTile",       "Help1",          "About1"};
const QStringList kToolButtons = {"SpdStep",           "SpdRun",     "SpdStop",
                                  "SpdDestroy",        "SpdSubstep", "SpdSubstepBirdsOn",
                                  "SpdSubstepBirdsOff"};

enum class TKind { Menu, Tool, Speed, TaskButton, GraphItem, MapItem, CloseChild, Wait, Stop };

// One action: what it does, and the seed of the answers its boxes get.
struct TAction {
  TKind kind;
  int target;  // which item, button, window or pause
  uint64_t answers;
  bool behindBox;  // a second action reaches the window while this one's first box is open

  QString Text() const {
    static const char* const kinds[] = {"menu",     "tool",  "speed", "task button", "graph item",
                                        "map item", "close", "wait",  "stop"};
    QString text = QString("%1 %2").arg(kinds[int(kind)]).arg(target);
    if (kind == TKind::Menu) text = "menu " + kMenuItems[target];
    if (kind == TKind::Tool) text = "tool " + kToolButtons[target];
    return text + QString(" answers %1").arg(answers) + (behindBox ? " +behind" : "");
  }
};

TAction DrawAction(TRandom& random) {
  TAction action{};
  const int roll = random.Below(100);
  if (roll < 40) {
    action.kind = TKind::Menu;
    action.target = random.Below(int(kMenuItems.size()));
  } else if (roll < 54) {
    action.kind = TKind::Tool;
    action.target = random.Below(int(kToolButtons.size()));
  } else if (roll < 57) {
    action.kind = TKind::Speed;
    action.target = QList<int>{0, 0, 0, 1, 2}[random.Below(5)];
  } else if (roll < 72) {
    action.kind = TKind::TaskButton;
    action.target = random.Below(1000);
  } else if (roll < 77) {
    action.kind = TKind::GraphItem;
    action.target = random.Below(1000);
  } else if (roll < 81) {
    action.kind = TKind::MapItem;
    action.target = random.Below(1000);
  } else if (roll < 86) {
    action.kind = TKind::CloseChild;
    action.target = random.Below(1000);
  } else if (roll < 92) {
    action.kind = TKind::Wait;
    action.target = random.Below(400);
  } else {
    action.kind = TKind::Stop;
    action.target = random.Below(3);
  }
  action.answers = random.Next();
  action.behindBox = random.Chance(5);
  return action;
}

uint64_t EnvironmentNumber(const char* name, uint64_t fallback) {
  const QByteArray value = qgetenv(name);
  bool ok = false;
  const qulonglong number = value.toULongLong(&ok);
  return ok ? number : fallback;
}

}  // namespace

class RandomActionsTest : public QObject {
  Q_OBJECT

 private:
  test::TempDir dir_;
  QString previousFolder_;
  QStringList openFiles_;
  QStringList saveFiles_;
  QStringList folders_;
  QStringList texts_;
  test::TScriptedPrompts* prompts_ = nullptr;
  test::TMainFormDriver* driver_ = nullptr;
  int dialogDepth_ = 0;
  bool stopped_ = false;  // the last action asked for a stop

  QString Path(const std::string& name) const { return QString::fromStdString(dir_.File(name)); }

  void MakeFiles() {
    namespace fs = std::filesystem;
    test::WriteMapFile(dir_.File("good.mmap"), 12, 10, 70);
    TPopulationParameters preferences;
    preferences.General.ticks = 15;
    for (TBirdKind kind : kBirdKinds) {
      TBirdParameters& record = StrategyParameters(preferences, kind);
      record.youngMean = 2;
      record.age = 3;
      record.maxDist = 3;
    }
    preferences.Evo.maxSigns = preferences.Imprint.maxSigns = preferences.ImprintProb.maxSigns = 1;
    preferences.SaveToFile(dir_.File("good.mbpr"));
    test::WriteFile(dir_.File("junk"), std::string("\x01\xff[=;#]\r\nOV\0\x7f", 14));
    test::WriteFile(dir_.File("empty"), "");
    test::WriteFile(dir_.File("a b.mbpr"), test::ReadFile(dir_.File("good.mbpr")));
    fs::create_directory(dir_.File("folder"));
    ::mkfifo(dir_.File("fifo").c_str(), 0600);
    // Devices are only ever read, through links: a save replaces a link, never what it names.
    fs::create_symlink("/dev/zero", dir_.File("zero"));
    fs::create_symlink("/dev/null", dir_.File("null"));

    // A recorded run to replay, and folders that are not one.
    {
      TModel model;
      model.LoadMap(dir_.File("good.mmap"));
      model.PopulationParameters().Assign(preferences);
      model.PopulationParameters().Save.save = true;
      model.PopulationParameters().Save.folder = dir_.File("recorded");
      RandSeed = 3;
      model.AddBirds(TBirdKind::Evo, 5);
      model.AddBirds(TBirdKind::Hatchery, 5);
      for (int i = 0; i < 3 && model.Birds().Count() > 0; ++i) model.Step();
    }
    fs::create_directory(dir_.File("broken-record"));
    fs::copy_file(dir_.File("recorded/map.mmap"), dir_.File("broken-record/map.mmap"));
    test::WriteFile(dir_.File("broken-record/OV1"), "Evo, 1, x\r\n");

    // Copies only: a save dialog may be answered with any of these files.
    const fs::path source(ORNAVEL_SOURCE_DIR);
    fs::copy(source / "data/examples/meadow", dir_.Path() / "meadow");
    fs::copy_file(source / "data/tasks/task2.mmap", dir_.Path() / "task2.mmap");
    openFiles_ = {Path("good.mmap"),
                  Path("good.mbpr"),
                  Path("a b.mbpr"),
                  Path("junk"),
                  Path("empty"),
                  Path("missing.mmap"),
                  Path("folder"),
                  Path("fifo"),
                  Path("zero"),
                  Path("null"),
                  Path("meadow/meadow.mmcr"),
                  Path("meadow/birds.mbpr"),
                  Path("task2.mmap"),
                  QString()};
    // What a save may write: files of the test's folder only, never one it reads from.
    saveFiles_ = {Path("out.mmap"),        Path("out.mbpr"), Path("folder"),
                  Path("nofolder/x.mmap"), Path("["),        Path("b c.png"),
                  Path("out.csv"),         Path("fifo"),     QString()};
    folders_ = {Path("recorded"),  Path("broken-record"), Path("folder"), Path("missing-folder"),
                Path("good.mmap"), Path("rec-new"),       QString()};
    texts_ = {"",    "0",   "1",     "3",          "7",           "25",
              "-1",  "-7",  "2.5",   "0.5",        "1.01",        "-0.01",
              " 4 ", "abc", "1e308", "2147483647", "-2147483648", "99999999999",
              "nan", "[",   "x y",   "rec",        "out.mmap"};
  }

  // --- answers

  QString RandomText(TRandom& random) const {
    if (random.Chance(20)) return QString::number(random.Below(60));
    return random.Pick(texts_);
  }

  int RandomInteger(TRandom& random) const {
    switch (random.Below(10)) {
      case 0:
        return -random.Below(5) - 1;
      case 1:
        return std::numeric_limits<int>::max();
      case 2:
        return std::numeric_limits<int>::min();
      case 3:
        return 70000;
      case 4:
        return 0;
      default:
        return random.Below(40) + 1;
    }
  }

  // Plays the user of a modal dialog: fills its fields at random, sometimes presses a few of its
  // own buttons (which may open further boxes and dialogs), then OK or Storno.
  int PlayDialog(QDialog& dialog, uint64_t seed) {
    TRandom random(seed);
    ++dialogDepth_;
    // A dialog of a few fields gets most of them filled, a large one some.
    const int fields = int(dialog.findChildren<QAbstractSpinBox*>().size() +
                           dialog.findChildren<QComboBox*>().size());
    const int chance = fields <= 3 ? 80 : 30;
    // A user reaches only the fields that are enabled.
    for (QSpinBox* box : dialog.findChildren<QSpinBox*>()) {
      if (random.Chance(chance) && box->isEnabled()) box->setValue(RandomInteger(random));
    }
    for (QDoubleSpinBox* box : dialog.findChildren<QDoubleSpinBox*>()) {
      if (random.Chance(chance) && box->isEnabled()) box->setValue(RandomInteger(random) / 7.0);
    }
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
      if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) != nullptr) continue;
      if (random.Chance(chance) && edit->isEnabled() && !edit->isReadOnly()) {
        edit->setText(RandomText(random));
      }
    }
    for (QComboBox* box : dialog.findChildren<QComboBox*>()) {
      if (random.Chance(chance) && box->isEnabled() && box->count() > 0) {
        box->setCurrentIndex(random.Below(box->count()));
      }
    }
    for (QAbstractButton* box : dialog.findChildren<QAbstractButton*>()) {
      if ((qobject_cast<QCheckBox*>(box) != nullptr ||
           qobject_cast<QRadioButton*>(box) != nullptr) &&
          box->isEnabled() && random.Chance(20)) {
        box->click();
      }
    }
    if (dialogDepth_ == 1) {
      QList<QPushButton*> buttons;
      for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->objectName() != "BtnOK" && button->objectName() != "BtnCancel") {
          buttons << button;
        }
      }
      for (int clicks = random.Below(3); clicks > 0 && !buttons.isEmpty(); --clicks) {
        QPushButton* button = random.Pick(buttons);
        if (button->isEnabled()) button->click();
      }
    }
    const QString finish = random.Chance(75) ? "BtnOK" : "BtnCancel";
    if (auto* button = dialog.findChild<QAbstractButton*>(finish)) button->click();
    --dialogDepth_;
    // A dialog whose OK refused a field is still open: the user gives up.
    return dialog.result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
  }

  void Answer(uint64_t seed) {
    TRandom random(seed);
    test::TScriptedPrompts& p = *prompts_;
    for (int i = 0; i < 6; ++i) {
      p.inputs.push_back(random.Chance(10) ? std::nullopt : std::optional(RandomText(random)));
    }
    for (int i = 0; i < 3; ++i) p.confirms.push_back(random.Chance(60));
    for (int i = 0; i < 4; ++i) {
      p.files.push_back(random.Pick(openFiles_));
      p.saveFiles.push_back(random.Pick(saveFiles_));
    }
    for (int i = 0; i < 3; ++i) p.folders.push_back(random.Pick(folders_));
    for (int i = 0; i < 2; ++i) {
      p.colors.push_back(random.Chance(20) ? std::nullopt
                                           : std::optional(QColor::fromRgb(random.Below(256), 0,
                                                                           random.Below(256))));
    }
    for (int i = 0; i < 4; ++i) {
      const uint64_t dialogSeed = random.Next();
      p.dialogs.push_back(
          [this, dialogSeed](QDialog& dialog) { return PlayDialog(dialog, dialogSeed); });
    }
    for (int i = 0; i < 2; ++i) p.yesNo.push_back(random.Chance(50));
  }

  void ForgetAnswers() {
    test::TScriptedPrompts& p = *prompts_;
    p.inputs.clear();
    p.confirms.clear();
    p.yesNo.clear();
    p.files.clear();
    p.saveFiles.clear();
    p.folders.clear();
    p.colors.clear();
    p.dialogs.clear();
    p.whileOpen.clear();
  }

  // --- actions

  TMainForm& Form() { return driver_->Form(); }

  static QList<QMdiSubWindow*> Children(TMainForm& form) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : form.Area()->subWindowList()) {
      if (window->isVisible()) windows << window;
    }
    return windows;
  }

  void Act(const TAction& action) {
    TMainForm& form = Form();
    switch (action.kind) {
      case TKind::Menu:
        driver_->Trigger(kMenuItems[action.target].toUtf8().constData());
        break;
      case TKind::Tool: {
        QToolButton* button = driver_->Button(kToolButtons[action.target].toUtf8().constData());
        if (button->isVisible() && button->isEnabled()) button->click();
        break;
      }
      case TKind::Speed:
        form.findChild<QSlider*>("TrkSpeed")->setValue(action.target);
        break;
      case TKind::TaskButton:
        if (TTaskWindow* task = form.TaskWindow()) {
          const QList<QPushButton*> buttons = task->findChildren<QPushButton*>();
          QPushButton* button = buttons.value(action.target % std::max(1, int(buttons.size())));
          if (button != nullptr && button->isEnabled()) button->click();
        }
        break;
      case TKind::GraphItem: {
        QList<TMGraph*> graphs;
        for (QMdiSubWindow* window : Children(form)) {
          if (auto* graph = qobject_cast<TMGraph*>(window)) graphs << graph;
        }
        if (graphs.isEmpty()) break;
        TMGraph* graph = graphs[action.target % graphs.size()];
        QList<QAction*> items;
        for (QAction* item : graph->findChildren<QAction*>()) {
          if (!item->isSeparator() && !item->text().isEmpty()) items << item;
        }
        if (!items.isEmpty()) items[(action.target / 7) % items.size()]->trigger();
        break;
      }
      case TKind::MapItem:
        if (TMMap* view = form.MapViewWindow()) {
          QList<QAction*> items;
          for (QAction* item : view->Image()->actions()) {
            if (!item->isSeparator()) items << item;
          }
          if (!items.isEmpty()) items[action.target % items.size()]->trigger();
        }
        break;
      case TKind::CloseChild: {
        const QList<QMdiSubWindow*> windows = Children(form);
        if (!windows.isEmpty()) windows[action.target % windows.size()]->close();
        break;
      }
      case TKind::Wait:
        QTest::qWait(action.target);
        break;
      case TKind::Stop: {
        QAbstractButton* stop = nullptr;
        if (action.target == 0 && driver_->Trigger("MiPopStop")) stopped_ = true;
        if (action.target == 1) stop = driver_->Button("SpdStop");
        TTaskWindow* task = form.TaskWindow();
        if (action.target == 2 && task != nullptr) {
          stop = task->findChild<QPushButton*>("btnRunStop");
          if (stop->text() != "Pozastavit") stop = nullptr;
        }
        if (stop != nullptr && stop->isVisible() && stop->isEnabled()) {
          stop->click();
          stopped_ = true;
        }
        break;
      }
    }
  }

  void Run(const TAction& action) {
    Answer(action.answers);
    if (action.behindBox) {
      TRandom random(action.answers ^ 0x5A5A5A5Aull);
      const TAction behind = DrawAction(random);
      prompts_->whileOpen.push_back([this, behind] {
        Log("    behind the box: " + behind.Text());
        Act(behind);
      });
    }
    Act(action);
    ForgetAnswers();
  }

  // --- checks

  // The controls show the record of control states, and with no worker at work that record is
  // the idle one (the map-done state leaves the same behind).
  QString CheckControls() {
    TMainForm& form = Form();
    const TControlStates& s = form.ControlStates();
    const auto tool = [&](const char* name) { return driver_->Button(name); };
    QStringList wrong;
    const auto expect = [&](bool actual, bool expected, const char* what) {
      if (actual != expected) wrong << QString("%1 is %2").arg(what).arg(actual);
    };
    // The same table the window takes its controls' states from, task windows included.
    for (const test::TCommandControl& control : test::CommandControls(form)) {
      expect(control.enabled, Allowed(s, control.command, form.WorkerRunning()),
             qPrintable(control.name));
    }
    expect(!tool("SpdRun")->isHidden(), s.runButtonShown, "SpdRun shown");
    expect(!tool("SpdStop")->isHidden(), s.stopButtonShown, "SpdStop shown");
    if (!form.WorkerRunning()) {
      const bool birds = form.Model().CountBirds(kAllBirds) > 0;
      TControlStates idle;
      ApplyControlState(idle, TControlState::Idle, birds);
      if (!(s == idle)) wrong << "not the idle state with no worker at work";
      if (TTaskWindow* task = form.TaskWindow()) {
        auto* runStop = task->findChild<QPushButton*>("btnRunStop");
        expect(runStop->text() == "Spustit", true, "task run button says Spustit");
        expect(runStop->isEnabled(), birds, "task run button");
        expect(task->findChild<QPushButton*>("btnStep")->isEnabled(), birds, "task step button");
        expect(task->findChild<QPushButton*>("btnReset")->isEnabled(), true, "task reset button");
      }
    }
    if (TWorkerHost::Working() > 1) {
      wrong << QString("%1 workers at work").arg(TWorkerHost::Working());
    }
    return wrong.join("; ");
  }

  // A stop ends a running simulation within a bound: at once during a step, after the pause
  // between steps otherwise.
  QString CheckStopped(bool simulationWasRunning) {
    if (!simulationWasRunning) return {};
    const int bound = Form().Delay() + 5000;
    if (!driver_->WaitIdle(bound)) return QString("still busy %1 ms after a stop").arg(bound);
    return {};
  }

  // Every action is told as it begins, so that a crash shows the list up to its action.
  static void Log(const QString& line) {
    std::fprintf(stderr, "%s\n", qPrintable(line));
    std::fflush(stderr);
  }

  // What the action left: the boxes' texts it showed and, when no worker runs, the model.
  void LogOutcome() {
    test::TScriptedPrompts& p = *prompts_;
    for (const QString& text : p.messages + p.errors) Log("    shown: " + text.left(100));
    p.messages.clear();
    p.errors.clear();
    TMainForm& form = Form();
    if (form.WorkerRunning()) {
      Log("    working");
      return;
    }
    TModel& model = form.Model();
    const QString map = model.GetMap() != nullptr
                            ? QString("%1×%2").arg(model.GetMapWidth()).arg(model.GetMapHeight())
                            : QString("none");
    Log(QString("    generation %1, birds %2, map %3")
            .arg(model.GetGeneration())
            .arg(model.CountBirds(kAllBirds))
            .arg(map));
  }

  static void Fail(uint64_t seed, int count, int index, const QString& why) {
    Log(QString("Random actions, seed %1: action %2 failed: %3").arg(seed).arg(index).arg(why));
    Log(QString("Replay: scripts/random-actions.sh %1 %2").arg(seed).arg(count));
  }

 private slots:
  void initTestCase() {
    MakeFiles();
    // Names typed into the dialogs are relative to the current folder: keep them in ours.
    previousFolder_ = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(dir_.Path().string()));
  }

  void cleanupTestCase() { QDir::setCurrent(previousFolder_); }

  void randomActions() {
    const uint64_t seed = EnvironmentNumber("ORNAVEL_RANDOM_SEED", 20240611);
    const int count = int(EnvironmentNumber("ORNAVEL_RANDOM_ACTIONS", 300));
    TRandom random(seed);
    test::TPromptScope prompts;
    prompts_ = &*prompts;
    test::TMainFormDriver driver(*prompts);
    driver_ = &driver;
    // The animation draws from the generator as a test wants it: from a fixed seed.
    driver.Form().SetExampleSeed([] { RandSeed = 11; });
    Log(QString("Random actions, seed %1, %2 actions (scripts/random-actions.sh %1 %2):")
            .arg(seed)
            .arg(count));

    for (int i = 1; i <= count; ++i) {
      const TAction action = DrawAction(random);
      Log(QString("%1: %2").arg(i).arg(action.Text()));
      // What a stop must end: a simulation, shown by the stop item.
      const bool simulation = Form().ControlStates().stopItem && Form().WorkerRunning();
      stopped_ = false;
      Run(action);
      // Short work ends before the next action; long steps and runs go on meanwhile.
      driver.WaitIdle(stopped_ ? 0 : 300);
      QString failure = stopped_ ? CheckStopped(simulation) : QString();
      if (failure.isEmpty()) failure = CheckControls();
      LogOutcome();
      if (!failure.isEmpty()) {
        Fail(seed, count, i, failure);
        QFAIL(qPrintable(failure));
      }
    }

    // The end: stop whatever runs, then close the window; no worker may be left.
    Log("end: stop and close");
    Form().StopSimulation();
    const QString failure = CheckStopped(Form().WorkerRunning());
    if (!failure.isEmpty()) Fail(seed, count, count + 1, failure);
    QVERIFY(failure.isEmpty());
    Form().close();
    if (!QTest::qWaitFor([&] { return !Form().isVisible(); }, 20000)) {
      Fail(seed, count, count + 1, "the window did not close");
      QFAIL("the window did not close");
    }
    QVERIFY(!Form().WorkerRunning());
    QVERIFY(QTest::qWaitFor([] { return TWorkerHost::Existing() == 0; }, 5000));
    QCOMPARE(TWorkerHost::Working(), 0);
  }
};

}  // namespace ornavel

QTEST_MAIN(ornavel::RandomActionsTest)
#include "RandomActionsTest.moc"
