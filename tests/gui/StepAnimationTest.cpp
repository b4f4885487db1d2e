// The step animation: its pauses and marks, its course for a few chosen broods, and above all
// that the simulation goes on as if it had never run.
#include <QFontMetrics>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "tests/support/BirdScenarios.h"
#include "core/Birds.h"
#include "tests/gui/support/MainFormDriver.h"
#include "views/MapView.h"
#include "core/Model.h"
#include "shell/StepAnimation.h"
#include "ui/Appearance.h"
#include "tests/support/TestSupport.h"

namespace ornavel {
namespace {

namespace fs = std::filesystem;


}  // namespace

class StepAnimationTest : public QObject {
  Q_OBJECT

 private:
  test::TempDir dir_;
  QString mapFile_;

  // The 10 × 10 map ("a" on the left half, "b" on the right, fitness 100) with one Evo bird at
  // (2, 3) remembering `memory`; its young are as many as the fixed animation seed draws.
  void Prepare(test::TMainFormDriver& driver, const std::string& memory, double youngMean,
               int32_t ticks) {
    // The bird's fields come from this text: kind, position (2, 3), fitness 100, then the memory
    // signs.
    driver.LoadMap(mapFile_);
    TPopulationParameters& p = driver.Model().PopulationParameters();
    p.General.ticks = ticks;
    p.Evo.youngMean = youngMean;
    // A mutation of 0 keeps the young's memory equal to the parent's, so their course follows from
    // `memory` and the map alone.
    p.Evo.maxDist = 2;
    p.Evo.age = 5;
    p.Evo.maxSigns = 2;
    p.Evo.mutation = 0;
    driver.Model().AddBirdFromText("Evo, 2, 3, 100, " + memory);
    // Puts the form in its idle state, so that Animate can check the animation button is enabled
    // and click it.
    driver.Form().SetIdleState();
    // The animation calls this at its start, so the fixed seed makes the drawn young count the
    // same on every run.
    driver.Form().SetExampleSeed([] { RandSeed = 20261215; });
  }

  // Runs the animation through its button and waits for its end; the generator's state is the
  // same before and after.
  void Animate(test::TMainFormDriver& driver) {
    // The generator is saved before the click and compared after, so the animation must leave
    // RandSeed as it found it.
    const uint32_t seed = RandSeed;
    QVERIFY(driver.Button("SpdSubstep")->isEnabled());
    QTest::mouseClick(driver.Button("SpdSubstep"), Qt::LeftButton);
    QVERIFY(driver.WaitIdle());
    QCOMPARE(RandSeed, seed);
    // After the end, both bird buttons are hidden again and the model reports no status.
    QVERIFY(driver.Button("SpdSubstepBirdsOn")->isHidden());
    QVERIFY(driver.Button("SpdSubstepBirdsOff")->isHidden());
    QCOMPARE(driver.Model().GetStatus(), std::string());
  }

 private slots:
  void initTestCase() {
    // The map is written once per test case and shared by every slot that calls Prepare.
    mapFile_ = QString::fromStdString(dir_.File("map.mmap"));
    test::WriteMapFile(mapFile_.toStdString(), 10, 10, 100);
  }

  void waits_data() {
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("flap");
    QTest::addColumn<int>("nest");
    QTest::addColumn<int>("substep");
    // In both rows nest is four times flap. D = 0 gives 100, 400 and 10; D = 10 gives 1100, 4400
    // and 510.
    QTest::newRow("D = 0") << 0 << 100 << 400 << 10;
    QTest::newRow("D = 10") << 10 << 1100 << 4400 << 510;
  }

  void waits() {
    QFETCH(int, delay);
    QFETCH(int, flap);
    QFETCH(int, nest);
    QFETCH(int, substep);
    QCOMPARE(ExampleWaitMs(TExampleWait::Flap, delay), flap);
    QCOMPARE(ExampleWaitMs(TExampleWait::Nest, delay), nest);
    QCOMPARE(ExampleWaitMs(TExampleWait::Substep, delay), substep);
  }

  void marks() {
    test::TBirdWorld world(4, 4, 2);
    // Sets up patch (1, 1), where the young stands; Line2 below reads its sign as s0.
    world.SetSigns({1, 1}, {0});
    world.population.Evo.maxSigns = 2;
    world.population.Evo.color = TRGBColor(10, 20, 30);
    TEvoBird young(world.map.get(), &world.population.Evo);
    young.SetPosition(1, 1);
    const uint32_t color = young.Color().ToColorRef();
    const uint32_t inverted = young.Color().InvertedColorRef();
    using TShape = TExampleMark::TShape;

    // Nothing remembered: it nests on the free patch it stands on.
    TExampleMark mark = ExampleYoungMark(young, 1, false, false);
    QCOMPARE(mark.Shape, TShape::Circle8);
    QCOMPARE(mark.Color, color);
    QCOMPARE(mark.Line1, QString("Paměť : "));
    QCOMPARE(mark.Line2, QString("Pole :  s0  = Hnízdíci"));
    QCOMPARE(ExampleYoungMark(young, 1, true, true).Color, inverted);

    young.Remember(1);  // a sign the patch lacks: it flies on
    mark = ExampleYoungMark(young, 2, false, false);
    // A remembered s1 against a patch holding only s0 gives a Circle4 mark and the "Flying" line.
    // Only the fourth flag inverts the colour here.
    QCOMPARE(mark.Shape, TShape::Circle4);
    QCOMPARE(mark.Color, color);
    QCOMPARE(mark.Line1, QString("Paměť :  s1"));
    QCOMPARE(mark.Line2, QString("Pole :  s0  = Flying"));
    QCOMPARE(ExampleYoungMark(young, 2, false, true).Color, inverted);
    // With the third flag set, the mark becomes a Cross10 in the inverted colour.
    mark = ExampleYoungMark(young, 3, true, false);
    QCOMPARE(mark.Shape, TShape::Cross10);
    QCOMPARE(mark.Color, inverted);
  }

  // A small map keeps the animation's texts inside: they are cut where they end, not at their
  // start, and left whole where they fit.
  void textsFitTheMap() {
    const QFontMetrics metrics(SmallFont());
    const QString text = "potomek č. 1";
    const int whole = metrics.horizontalAdvance(text);
    // At its exact width or wider, the text comes back unchanged.
    QCOMPARE(FitToWidth(text, whole), text);
    QCOMPARE(FitToWidth(text, 400), text);
    // Narrower widths must give a result that fits the width, ends in U+2026 and, with that
    // character dropped, is a prefix of the original text.
    for (int width : {whole - 1, 40, 20}) {
      const QString fitted = FitToWidth(text, width);
      QVERIFY2(metrics.horizontalAdvance(fitted) <= width, qPrintable(fitted));
      QVERIFY(fitted.endsWith(QChar(0x2026)));
      QVERIFY(text.startsWith(fitted.chopped(1)));
    }
    // At width 0 the result may be empty or have no width at all.
    QVERIFY(FitToWidth(text, 0).isEmpty() || metrics.horizontalAdvance(FitToWidth(text, 0)) == 0);
  }

  void parentWithoutYoung() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    // A young mean of 0 gives the parent no young; the animation still runs its pulse.
    Prepare(driver, "", 0, 5);
    // The bird buttons work during the pulse.
    QTest::mouseClick(driver.Button("SpdSubstep"), Qt::LeftButton);
    // The birds-on button showing means the animation is running, and while it runs the step
    // button is disabled.
    QVERIFY(QTest::qWaitFor([&] { return !driver.Button("SpdSubstepBirdsOn")->isHidden(); }));
    QVERIFY(!driver.Button("SpdStep")->isEnabled());
    // The two bird buttons toggle ShowOtherBirds and swap which of the pair is visible.
    QTest::mouseClick(driver.Button("SpdSubstepBirdsOn"), Qt::LeftButton);
    QVERIFY(driver.Form().Example().ShowOtherBirds);
    QVERIFY(driver.Button("SpdSubstepBirdsOn")->isHidden());
    QVERIFY(!driver.Button("SpdSubstepBirdsOff")->isHidden());
    QTest::mouseClick(driver.Button("SpdSubstepBirdsOff"), Qt::LeftButton);
    QVERIFY(!driver.Form().Example().ShowOtherBirds);
    QVERIFY(driver.WaitIdle());

    const TStepExample& example = driver.Form().Example();
    // With no young, the animation ends at tick 0 with nothing stored, and the map window gets its
    // normal title back.
    QCOMPARE(example.ExampleYoungCount, 0);
    QCOMPARE(example.ExampleTick, 0);
    QVERIFY(example.ExampleYoung.empty());
    QVERIFY(driver.Button("SpdSubstepBirdsOn")->isHidden());
    QVERIFY(driver.Button("SpdStep")->isEnabled());
    QCOMPARE(driver.Form().MapViewWindow()->windowTitle(), QString("Mapa - Krajina"));
    QVERIFY(prompts->errors.isEmpty());
  }

  void youngThatNestAtTheFirstSubstep() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    // An empty memory lets every young nest where it stands, so the animation ends at tick 1 and
    // no trail gets a point.
    Prepare(driver, "", 3, 5);
    Animate(driver);
    const TStepExample& example = driver.Form().Example();
    QVERIFY2(example.ExampleYoungCount > 0, "the fixed seed draws young");
    QCOMPARE(int(example.ExampleYoung.size()), example.ExampleYoungCount);
    QCOMPARE(example.ExampleTick, 1);
    QVERIFY(example.ExampleDone);
    for (const auto& trail : example.ExampleTrails) QCOMPARE(trail->Count(), 0);
    // None of them joined the population or took a nest.
    QCOMPARE(driver.Model().CountBirds(kAllBirds), 1);
    QCOMPARE(driver.Model().GetMap()->NestCount(), 1);
  }

  void youngThatNeverNest() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    // ticks = 3 caps the animation. Young that never find their two signs fly all three ticks, so
    // each trail gets 3 points and ends with a Cross10 mark at tick 3.
    Prepare(driver, " 0 1", 3, 3);  // no patch has both signs
    Animate(driver);
    TStepExample& example = driver.Form().Example();
    QVERIFY2(example.ExampleYoungCount > 0, "the fixed seed draws young");
    QCOMPARE(example.ExampleTick, 3);
    QVERIFY(example.ExampleDone);
    QCOMPARE(example.ExampleTrails.size(), example.ExampleYoung.size());
    for (std::size_t k = 0; k < example.ExampleYoung.size(); ++k) {
      QCOMPARE(example.ExampleTrails[k]->Count(), 3);
      QCOMPARE(ExampleYoungMark(*example.ExampleYoung[k], 3, true, false).Shape,
               TExampleMark::TShape::Cross10);
    }
  }

  void theRunGoesOnAsIfItHadNeverRun() {
    // Both runs build the same model. The animation seed is changed to Randomize, so the animation
    // draws differently from the model's own stream; RandSeed is set to 99, saving is turned on,
    // and 3 steps are taken, optionally followed by an animation, then 3 more steps.
    const auto run = [this](const std::string& folder, bool animate) {
      test::TPromptScope prompts;
      test::TMainFormDriver driver(*prompts);
      Prepare(driver, "", 2, 10);
      driver.Form().SetExampleSeed([] { Randomize(); });
      RandSeed = 99;
      driver.Model().AddBirds(TBirdKind::Evo, 15);
      TSaveParameters& save = driver.Model().PopulationParameters().Save;
      save.save = true;
      save.folder = folder;
      driver.Steps("3");
      if (animate) Animate(driver);
      driver.Steps("3");
      QCOMPARE(driver.Model().GetGeneration(), 6);
      QVERIFY(prompts->errors.isEmpty());
    };
    // The same relative folder in both runs: its name is written into bpr.mbpr.
    test::TempDir dir;
    fs::create_directories(dir.Path() / "plain");
    fs::create_directories(dir.Path() / "animated");
    const fs::path previous = fs::current_path();
    // Each run gets its own current folder, so the same relative "rec" lands in two places.
    fs::current_path(dir.Path() / "plain");
    run("rec", false);
    fs::current_path(dir.Path() / "animated");
    run("rec", true);
    // The current folder is restored before the results are read; the folders are then read
    // through dir's absolute paths.
    fs::current_path(previous);
    const auto plain = test::ReadFolder(dir.Path() / "plain" / "rec");
    const auto animated = test::ReadFolder(dir.Path() / "animated" / "rec");
    // Eight files are expected (by the five-file count in TaskBatchParityTest, the map, the
    // preferences and six generations). Each file from the plain run must exist in the animated
    // run with identical bytes.
    QCOMPARE(plain.size(), std::size_t{8});
    for (const auto& [name, content] : plain) QVERIFY2(animated.at(name) == content, name.c_str());
  }

  void closingTheMapViewEndsIt() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    Prepare(driver, " 0 1", 3, 50);
    // The long pause keeps the animation running while its map window is closed. The preset
    // RandSeed, checked afterwards, must come back unchanged.
    driver.SetPause(10000);
    RandSeed = 5;
    QTest::mouseClick(driver.Button("SpdSubstep"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !driver.Button("SpdSubstepBirdsOn")->isHidden(); }));
    driver.Form().MapViewWindow()->close();
    QVERIFY(driver.WaitIdle(5000));
    QCOMPARE(RandSeed, 5u);
    QVERIFY(driver.Button("SpdSubstepBirdsOn")->isHidden());
    QVERIFY(prompts->errors.isEmpty());
  }

  void closingTheWindowEndsIt() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    Prepare(driver, " 0 1", 3, 50);
    driver.SetPause(10000);
    RandSeed = 6;
    QTest::mouseClick(driver.Button("SpdSubstep"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !driver.Button("SpdSubstepBirdsOn")->isHidden(); }));
    // close() returns false, so the form refuses to close at once while animating. It must still
    // hide itself within 5 s, with the generator restored.
    QVERIFY(!driver.Form().close());
    QVERIFY(QTest::qWaitFor([&] { return !driver.Form().isVisible(); }, 5000));
    QCOMPARE(RandSeed, 6u);
  }
};

}  // namespace ornavel

QTEST_MAIN(ornavel::StepAnimationTest)
#include "StepAnimationTest.moc"
