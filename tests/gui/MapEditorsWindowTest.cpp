// The map commands of the main window with their dialogs and workers: a definition built
// entirely through the dialogs and generated as the batch runner generates it, the fitness
// editor and regeneration, the map parameters, the draw order of the map view, and the faults
// that leave the window usable.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "ui/Controls.h"
#include "tests/gui/support/Batch.h"
#include "tests/gui/support/DialogAccess.h"
#include "dialogs/DialogMapNew.h"
#include "tests/gui/support/DragAndDrop.h"
#include "tests/gui/support/MainFormDriver.h"
#include "tests/support/MapDefinitions.h"
#include "views/MapView.h"
#include "core/Model.h"
#include "tests/support/TestSupport.h"

namespace ornavel {

using test::Child;
using test::Click;
using test::RunBatch;
using test::SelectLine;

namespace {

using Handler = std::function<int(QDialog&)>;

// A dialog answered by a user's part that ends with OK or Storno.
Handler Answer(std::function<void(QDialog&)> user) {
  // The lambda's return value stands for the dialog's result, so it reports Accepted or Rejected
  // according to the button the user part clicked.
  return [user = std::move(user)](QDialog& dialog) {
    user(dialog);
    return dialog.result();
  };
}

// Drops the sign name of the row of the dialog's sign list into one of its name fields.
void DropSign(QDialog& dialog, int row, const char* field) {
  // Selects the row, builds drag data from the list's model index for it, and drops that data at
  // (5, 5) inside the named text field.
  auto& signs = *Child<QListWidget>(dialog, "LstSigns");
  SelectLine(signs, row);
  const auto data = test::DragData(signs, signs.model()->index(row, 0));
  test::DragAndDrop(*Child<QPlainTextEdit>(dialog, field), *data, {5, 5});
}

// Signs, added at the top one after the other: "tráva", "strom", "voda" in the end.
void AddSigns(QDialog& dialog) {
  // Each Add puts the sign at the top, so the names are added in reverse: the rows end as 0 tráva,
  // 1 strom, 2 voda. Each BtnColor click takes one of the colours the test queues.
  for (const char* name : {"voda", "strom", "tráva"}) {
    Child<QLineEdit>(dialog, "EdtName")->setText(QString::fromUtf8(name));
    Child<QComboBox>(dialog, "CmbCategory")->setCurrentIndex(0);
    Click(dialog, "BtnColor");
    Click(dialog, "BtnAdd");
  }
  Click(dialog, "BtnOK");
}

// Clears the list selection and the four sign fields, so the next type starts without the previous
// one's signs.
void AddType(QDialog& dialog, const char* title, bool spot) {
  Child<QListWidget>(dialog, "LstLandscapes")->clearSelection();
  Child<QLineEdit>(dialog, "EdtTitle")->setText(QString::fromUtf8(title));
  Click(dialog, spot ? "RadSpot" : "RadRectangle");
  for (const char* field : {"MemConditionsPositive", "MemConditionsNegative",
                            "MemPropertiesPositive", "MemPropertiesNegative"}) {
    Child<QPlainTextEdit>(dialog, field)->clear();
  }
}

// A meadow of grass, forests with sub-areas on it, and ponds in fixed bounds outside forests.
void AddTypes(QDialog& dialog) {
  // Rows follow AddSigns: 0 is tráva, 1 is strom, 2 is voda.
  AddType(dialog, "louka", false);
  DropSign(dialog, 0, "MemPropertiesPositive");
  Click(dialog, "BtnAdd");

  AddType(dialog, "les", true);
  Click(dialog, "RadPositionGenerate");
  Child<QSpinBox>(dialog, "SpnAttitudeMin")->setValue(80);
  Child<QSpinBox>(dialog, "SpnAttitudeMax")->setValue(255);
  Click(dialog, "ChkSubArea");
  Child<QSpinBox>(dialog, "SpnMeanX")->setValue(12);
  Child<QSpinBox>(dialog, "SpnMeanY")->setValue(9);
  Child<QLineEdit>(dialog, "EdtVariance")->setText("2.5");
  DropSign(dialog, 1, "MemPropertiesPositive");
  DropSign(dialog, 0, "MemPropertiesNegative");
  Click(dialog, "BtnAdd");

  AddType(dialog, "rybník", true);
  Click(dialog, "RadPositionGenerate");
  // The checkbox keeps its state from "les", so a second click turns it off.
  Click(dialog, "ChkSubArea");  // off again
  Click(dialog, "RadBoundsGiven");
  Child<QSpinBox>(dialog, "SpnLeft")->setValue(2);
  Child<QSpinBox>(dialog, "SpnTop")->setValue(3);
  Child<QSpinBox>(dialog, "SpnRight")->setValue(16);
  Child<QSpinBox>(dialog, "SpnBottom")->setValue(14);
  Child<QSpinBox>(dialog, "SpnAttitudeMin")->setValue(120);
  DropSign(dialog, 1, "MemConditionsNegative");
  DropSign(dialog, 2, "MemPropertiesPositive");
  DropSign(dialog, 0, "MemPropertiesNegative");
  Click(dialog, "BtnAdd");
  Click(dialog, "BtnOK");
}

// louka:1( les:3, rybník:2 ), built from the list, the text field and a drop.
void BuildScript(QDialog& dialog) {
  // row finds the list row with the exact title. front() requires that the title is listed.
  auto& titles = *Child<QListWidget>(dialog, "LstLandscapes");
  auto& tree = *Child<QTreeWidget>(dialog, "TreeScript");
  const auto row = [&titles](const char* title) {
    return titles.row(titles.findItems(QString::fromUtf8(title), Qt::MatchExactly).front());
  };
  // louka is added from the list, then rybník is typed as its child. The dropped les becomes
  // louka's first child, which BtnEdit rewrites with count 3.
  SelectLine(titles, row("louka"));
  Click(dialog, "BtnAddFromList");
  tree.setCurrentItem(tree.topLevelItem(0));
  Child<QLineEdit>(dialog, "EdtLine")->setText("2 rybník");
  Click(dialog, "BtnAdd");
  SelectLine(titles, row("les"));
  const auto les = test::DragData(titles, titles.model()->index(row("les"), 0));
  test::DragAndDrop(tree, *les, tree.visualItemRect(tree.topLevelItem(0)).center());
  tree.setCurrentItem(tree.topLevelItem(0)->child(0));
  Child<QLineEdit>(dialog, "EdtLine")->setText("3 les");
  Click(dialog, "BtnEdit");
  Click(dialog, "BtnOK");
}

// Clears the list selection and the positive field before dropping one sign and setting the value,
// so each rule names a single sign.
void AddRule(QDialog& dialog, const char* name, int sign, int value) {
  Child<QListWidget>(dialog, "LstModificators")->clearSelection();
  Child<QLineEdit>(dialog, "EdtName")->setText(QString::fromUtf8(name));
  Child<QPlainTextEdit>(dialog, "MemPositive")->clear();
  DropSign(dialog, sign, "MemPositive");
  Child<QSpinBox>(dialog, "SpnModificator")->setValue(value);
  Click(dialog, "BtnAdd");
}

void AddRules(QDialog& dialog) {
  // Sign rows as in AddSigns: strom 30, voda −50, tráva 10.
  AddRule(dialog, "stín", 1, 30);
  AddRule(dialog, "mokro", 2, -50);
  AddRule(dialog, "potrava", 0, 10);
  Click(dialog, "BtnOK");
}

// The sample definition saved whole in the folder; its general file.
QString SaveSample(const test::TempDir& dir,
                   const std::function<void(TMapParameters&)>& change = {}) {
  // change lets a test alter the sample before it is saved.
  return QString::fromStdString(test::SaveSampleDefinition(dir, change));
}

// "Nová" loading the whole definition of the general file and pressing OK; the map is generated
// from a fixed seed.
void NewMapFrom(test::TMainFormDriver& driver, const QString& general) {
  // A fixed seed makes the generated map the same on every run. The file answer and the dialog
  // handler are queued before the command runs.
  RandSeed = 5;
  driver.Prompts().files.push_back(general);
  driver.Prompts().dialogs.push_back(Answer([](QDialog& dialog) {
    Click(dialog, "BtnLoad");
    Click(dialog, "BtnOK");
  }));
  QVERIFY(driver.Trigger("MiMapNew"));
  QVERIFY(driver.WaitIdle());
}

}  // namespace

class MapEditorsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void mapItemsFollowTheStates();
  void definitionBuiltThroughTheDialogsGivesTheBatchMap();
  void missingSignLeavesTheWindowUsable();
  void gridBeyondTheLimitsChangesNothing();
  void fitnessEditedAndRegenerated();
  void fitnessWithoutMapWaitsForOne();
  void mapPreferences();
  void drawOrderFromTheMapView();
  void definitionSavedElsewhereLoadsBack();
  void commandsThatCannotRunSaySoFirst();
};

// The three map items are enabled at start, all disabled in the busy state, and "Nová" is enabled
// again in the done state.
void MapEditorsWindowTest::mapItemsFollowTheStates() {
  test::TPromptScope prompts;
  test::TMainFormDriver driver(*prompts);
  for (const char* name : {"MiMapNew", "MiMapReFitness", "MiMapPreferences"}) {
    QVERIFY2(driver.Item(name)->isEnabled(), name);
  }
  driver.Form().SetMapBusyState();
  for (const char* name : {"MiMapNew", "MiMapReFitness", "MiMapPreferences"}) {
    QVERIFY2(!driver.Item(name)->isEnabled(), name);
  }
  driver.Form().SetMapDoneState();
  QVERIFY(driver.Item("MiMapNew")->isEnabled());
}

void MapEditorsWindowTest::definitionBuiltThroughTheDialogsGivesTheBatchMap() {
  test::TempDir dir;
  const auto path = [&dir](const char* name) { return QString::fromStdString(dir.File(name)); };
  const QString general = path("louka.mmcr");
  {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    prompts->colors = {QColor(60, 180, 60), QColor(20, 100, 30), QColor(40, 90, 220)};
    prompts->files = {general, general, path("window.mmap")};
    // The new-map dialog, then the editors in the order it opens them.
    prompts->dialogs = {
        Answer([&](QDialog& dialog) {
          Child<QSpinBox>(dialog, "SpnSizeX")->setValue(30);
          Child<QSpinBox>(dialog, "SpnSizeY")->setValue(20);
          Child<QSpinBox>(dialog, "SpnNestLimit")->setValue(100);
          Child<QSpinBox>(dialog, "SpnSigns")->setValue(3);
          Child<QLineEdit>(dialog, "EdtSignsFile")->setText(path("znaky.mmsv"));
          Child<QLineEdit>(dialog, "EdtLandscapesFile")->setText(path("krajiny.mmlt"));
          Child<QLineEdit>(dialog, "EdtScriptFile")->setText(path("skript.mmcs"));
          Child<QLineEdit>(dialog, "EdtFitnessFile")->setText(path("fitness.mmfm"));
          for (const char* editor : {"BtnSigns", "BtnLandscapes", "BtnScript", "BtnFitness"}) {
            Click(dialog, editor);
          }
          Click(dialog, "BtnSave");
          Click(dialog, "BtnLoad");  // what generates the map is what the files hold
          Click(dialog, "BtnOK");
        }),
        Answer(AddSigns), Answer(AddTypes), Answer(BuildScript), Answer(AddRules)};
    // The same seed is passed to the batch runner below, so both maps can match byte for byte.
    RandSeed = 99;
    QVERIFY(driver.Trigger("MiMapNew"));
    QVERIFY(driver.WaitIdle());
    QVERIFY2(prompts->errors.isEmpty(), qPrintable(prompts->errors.join("; ")));
    QVERIFY(prompts->unanswered.isEmpty());
    QCOMPARE(driver.Model().GetMapWidth(), 30);
    QCOMPARE(driver.Form().MapViewWindow()->windowTitle(),
             QString("Mapa - Krajina a ptáci - Generace: 0"));
    TMapParameters saved;
    saved.LoadAll(general.toStdString());
    // The generating model holds exactly what the saved files load to.
    QCOMPARE(test::DefinitionText(driver.Model().MapParameters()), test::DefinitionText(saved));
    QCOMPARE(test::ScriptOutline(*saved.Script()), std::string(":0(louka:1(les:3 rybník:2))"));
    QCOMPARE(saved.LandscapeTypeCount(), 3);
    QVERIFY(driver.Trigger("MiMapSave"));
    QVERIFY(driver.WaitIdle());
  }
  QCOMPARE(RunBatch({"--seed", "99", "--definition", general, "--save-map", path("batch.mmap")}),
           0);
  const std::string window = test::ReadFile(path("window.mmap").toStdString());
  // More than one byte per patch of the 30 × 20 map, so the equality below is not between
  // near-empty files.
  QVERIFY(window.size() > 30 * 20);
  QVERIFY(window == test::ReadFile(path("batch.mmap").toStdString()));
}

void MapEditorsWindowTest::missingSignLeavesTheWindowUsable() {
  test::TPromptScope prompts;
  test::TempDir dir;
  // Rule 1 gets a negative sign that no sign list contains.
  const QString general = SaveSample(dir, [](TMapParameters& definition) {
    auto rules = definition.CopyFitnessModificators();
    rules->Items(1)->Negative = {"ghost"};
    definition.SetFitnessModificators(std::move(rules));
  });
  test::TMainFormDriver driver(*prompts);
  NewMapFrom(driver, general);
  QCOMPARE(prompts->errors, QStringList{test::CoreMessage("Sign ghost Not Found.")});
  QCOMPARE(prompts->errorDetails, QStringList{"Sign ghost Not Found."});
  // No worker is left running after the failure, and the commands checked below stay enabled.
  QVERIFY(!driver.Form().WorkerRunning());
  for (const char* name : {"MiMapNew", "MiMapLoad", "MiPopCreate"}) {
    QVERIFY2(driver.Item(name)->isEnabled(), name);
  }
  // The window goes on: a definition without the fault makes a map.
  const QString good = SaveSample(dir);
  NewMapFrom(driver, good);
  // The second generation adds no error.
  QCOMPARE(prompts->errors.size(), 1);
  QCOMPARE(driver.Form().MapViewWindow()->windowTitle(),
           QString("Mapa - Krajina a ptáci - Generace: 0"));
}

void MapEditorsWindowTest::gridBeyondTheLimitsChangesNothing() {
  test::TPromptScope prompts;
  test::TempDir dir;
  test::TMainFormDriver driver(*prompts);
  NewMapFrom(driver, SaveSample(dir));
  const std::string before = test::DefinitionText(driver.Model().MapParameters(), true);
  prompts->dialogs.push_back(Answer([](QDialog& dialog) {
    Child<QSpinBox>(dialog, "SpnSizeX")->setValue(2000000000);
    Child<QSpinBox>(dialog, "SpnSizeY")->setValue(2000000000);
    Click(dialog, "BtnOK");
  }));
  QVERIFY(driver.Trigger("MiMapNew"));
  QCOMPARE(prompts->errors.size(), 1);
  // The message formats sizes with Czech digit grouping, so the expected number is formatted the
  // same way.
  const QString size = QLocale(QLocale::Czech).toString(2000000000);
  QVERIFY2(prompts->errors[0].startsWith(
               QString("Mapa %1 × %1 políček s 4 znaky je příliš velká. Mapa smí mít nejvýše")
                   .arg(size)),
           qPrintable(prompts->errors[0]));
  // The refused dialog changes neither the definition nor the existing 20-wide map, and starts no
  // worker.
  QCOMPARE(test::DefinitionText(driver.Model().MapParameters(), true), before);
  QCOMPARE(driver.Model().GetMap()->SizeX(), 20);
  QVERIFY(!driver.Form().WorkerRunning());
}

void MapEditorsWindowTest::fitnessEditedAndRegenerated() {
  test::TPromptScope prompts;
  test::TempDir dir;
  test::TMainFormDriver driver(*prompts);
  NewMapFrom(driver, SaveSample(dir));
  // The reference is taken once and read again after regeneration, so the test relies on the model
  // keeping the same map object.
  const Tmap& map = *driver.Model().GetMap();
  std::vector<double> before;
  for (int32_t x = 0; x < 20; ++x) before.push_back(map.FitnessAt({x, 0}));

  // Storno changes nothing and starts nothing.
  prompts->dialogs.push_back(Answer([](QDialog& dialog) { Click(dialog, "BtnCancel"); }));
  QVERIFY(driver.Trigger("MiMapReFitness"));
  QVERIFY(!driver.Form().WorkerRunning());
  // The sample's two rules are unchanged.
  QCOMPARE(driver.Model().MapParameters().FitnessModificatorCount(), 2);

  prompts->dialogs.push_back(Answer([](QDialog& dialog) {
    Child<QLineEdit>(dialog, "EdtName")->setText("všude");
    Child<QSpinBox>(dialog, "SpnModificator")->setValue(40);
    Click(dialog, "BtnAdd");  // no signs: every patch
    Click(dialog, "BtnOK");
  }));
  QVERIFY(driver.Trigger("MiMapReFitness"));
  QVERIFY(driver.WaitIdle());
  QVERIFY(prompts->errors.isEmpty());
  // The added rule is placed first.
  QCOMPARE(driver.Model().MapParameters().FitnessModificator(0)->Name, std::string("všude"));
  QCOMPARE(driver.Form().MapViewWindow()->windowTitle(), QString("Mapa - Fitness"));
  std::vector<double> after;
  for (int32_t x = 0; x < 20; ++x) after.push_back(map.FitnessAt({x, 0}));
  // A rule of +40 on every patch must change the first row's fitness.
  QVERIFY(after != before);

  // A rule naming a missing sign: the error, and no regeneration.
  prompts->dialogs.push_back(Answer([](QDialog& dialog) {
    Child<QLineEdit>(dialog, "EdtName")->setText("duch");
    Child<QPlainTextEdit>(dialog, "MemPositive")->setPlainText("ghost");
    Click(dialog, "BtnAdd");
    Click(dialog, "BtnOK");
  }));
  QVERIFY(driver.Trigger("MiMapReFitness"));
  QVERIFY(!driver.Form().WorkerRunning());
  QCOMPARE(prompts->errors, QStringList{test::CoreMessage("Sign ghost Not Found.")});
  QCOMPARE(prompts->errorDetails, QStringList{"Sign ghost Not Found."});
  // After the error the command is still enabled for another try.
  QVERIFY(driver.Item("MiMapReFitness")->isEnabled());
}

// Without a map, the accepted rule is stored (one rule), but nothing is regenerated and no error
// is shown.
void MapEditorsWindowTest::fitnessWithoutMapWaitsForOne() {
  test::TPromptScope prompts;
  test::TMainFormDriver driver(*prompts);
  prompts->dialogs.push_back(Answer([](QDialog& dialog) {
    Child<QLineEdit>(dialog, "EdtName")->setText("vše");
    Click(dialog, "BtnAdd");
    Click(dialog, "BtnOK");
  }));
  QVERIFY(driver.Trigger("MiMapReFitness"));
  QVERIFY(!driver.Form().WorkerRunning());
  QVERIFY(prompts->errors.isEmpty());
  QCOMPARE(driver.Model().MapParameters().FitnessModificatorCount(), 1);
}

void MapEditorsWindowTest::mapPreferences() {
  test::TPromptScope prompts;
  test::TempDir dir;
  test::TMainFormDriver driver(*prompts);
  QVERIFY(driver.Trigger("MiMapPreferences"));
  // Without a map, only the message appears and no dialog opens.
  QCOMPARE(prompts->messages, QStringList{"Žádná mapa"});
  QVERIFY(prompts->unanswered.isEmpty());  // no dialog without a map

  NewMapFrom(driver, SaveSample(dir));
  prompts->dialogs.push_back(Answer([](QDialog& dialog) {
    Child<QSpinBox>(dialog, "SpnNestLimit")->setValue(7);
    Click(dialog, "BtnCancel");
  }));
  QVERIFY(driver.Trigger("MiMapPreferences"));
  // Storno keeps the sample's limit of 50.
  QCOMPARE(driver.Model().MapParameters().MaxNestCnt(), 50);
  QCOMPARE(driver.Form().MapViewWindow()->windowTitle(), QString("Mapa - Krajina"));

  // A new colour of the first sign shows in the landscape at once.
  prompts->colors.push_back(QColor(255, 0, 255));
  // The preferences handler opens the signs editor, whose handler below recolours sign 0 with the
  // queued magenta. 500 nests are then capped to the patch count.
  prompts->dialogs.push_back(Answer([](QDialog& dialog) {
    Click(dialog, "BtnSigns");
    Child<QSpinBox>(dialog, "SpnNestLimit")->setValue(500);
    Click(dialog, "BtnOK");
  }));
  prompts->dialogs.push_back(Answer([](QDialog& signs) {
    SelectLine(*Child<QListWidget>(signs, "LstSigns"), 0);
    Click(signs, "BtnColor");
    Click(signs, "BtnEdit");
    Click(signs, "BtnOK");
  }));
  QVERIFY(driver.Trigger("MiMapPreferences"));
  QCOMPARE(driver.Model().MapParameters().MaxNestCnt(), 200);  // 20 × 10 patches
  QCOMPARE(*driver.Model().MapParameters().SignColor(0), TRGBColor(255, 0, 255));
  const QImage& canvas = driver.Form().MapViewWindow()->Canvas();
  bool magenta = false;
  for (int x = 0; x < canvas.width(); ++x) {
    // Looks for at least one magenta pixel, showing that the new colour reached the drawn
    // landscape.
    for (int y = 0; y < canvas.height(); ++y) magenta |= canvas.pixelColor(x, y) == Qt::magenta;
  }
  QVERIFY(magenta);
  QVERIFY(prompts->unanswered.isEmpty());
}

void MapEditorsWindowTest::drawOrderFromTheMapView() {
  test::TPromptScope prompts;
  test::TempDir dir;
  test::TMainFormDriver driver(*prompts);
  NewMapFrom(driver, SaveSample(dir));
  TMMap* view = driver.Form().MapViewWindow();
  // The draw-order command is an action in the map view image's children, found by its object
  // name.
  auto* item = view->Image()->findChild<QAction*>("DrawOrderItem");
  QVERIFY(item->isEnabled());

  prompts->dialogs.push_back(Answer([](QDialog& dialog) { Click(dialog, "BtnCancel"); }));
  item->trigger();
  // Storno leaves the sample's draw order of three signs.
  QCOMPARE(driver.Model().MapParameters().DrawOrder(), (std::vector<std::string>{"0", "1", "2"}));

  // Nothing painted: the landscape shows no sign colour any more.
  prompts->dialogs.push_back(Answer([](QDialog& dialog) {
    Click(dialog, "BtnClear");
    Click(dialog, "BtnOK");
  }));
  item->trigger();
  QVERIFY(driver.Model().MapParameters().DrawOrder().empty());
  QCOMPARE(view->windowTitle(), QString("Mapa - Krajina"));
  const QImage& canvas = view->Canvas();
  // Every pixel must equal the first one: with nothing in the draw order, no sign colour is
  // painted.
  const QColor first = canvas.pixelColor(0, 0);
  for (int x = 0; x < canvas.width(); ++x) {
    for (int y = 0; y < canvas.height(); ++y) QCOMPARE(canvas.pixelColor(x, y), first);
  }
  QVERIFY(prompts->unanswered.isEmpty());
}

// Part names typed without a folder, the definition saved into a folder the program does not run
// in: the window and the batch runner load it back from there.
void MapEditorsWindowTest::definitionSavedElsewhereLoadsBack() {
  // The working folder is moved to "current" while the definition is saved into "elsewhere" using
  // bare part names.
  test::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "current");
  std::filesystem::create_directories(dir.Path() / "elsewhere");
  const QString previous = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(dir.File("current")));
  const QString general = QString::fromStdString(dir.File("elsewhere/louka.mmcr"));
  test::TPromptScope prompts;
  prompts->files = {general, general};
  TMapParameters sample;
  test::FillSampleDefinition(sample);
  // BtnSave takes the first answer. Storno keeps the sample itself unchanged.
  test::RunEditor<TFMapNew>(sample, [](TFMapNew& dialog) {
    Child<QLineEdit>(dialog, "EdtSignsFile")->setText("znaky.mmsv");
    Child<QLineEdit>(dialog, "EdtLandscapesFile")->setText("krajiny.mmlt");
    Child<QLineEdit>(dialog, "EdtScriptFile")->setText("skript.mmcs");
    Child<QLineEdit>(dialog, "EdtFitnessFile")->setText("fitness.mmfm");
    Click(dialog, "BtnSave");
    Click(dialog, "BtnCancel");
  });
  TFMapNew loaded;
  loaded.SetParameters(TMapParameters());
  Click(loaded, "BtnLoad");
  // The previous working folder is restored before any check that could return early, so later
  // tests do not run in "current".
  QDir::setCurrent(previous);
  QVERIFY2(prompts->errors.isEmpty(), qPrintable(prompts->errors.join("; ")));
  // Nothing was written beside the working folder: the parts went next to the general file.
  QVERIFY(std::filesystem::is_empty(dir.Path() / "current"));
  TMapParameters expected;
  test::FillSampleDefinition(expected);
  expected.ResetDrawOrder();
  QCOMPARE(test::DefinitionText(loaded.Parameters()), test::DefinitionText(expected));
  QCOMPARE(RunBatch({"--seed", "3", "--definition", general, "--save-map",
                     QString::fromStdString(dir.File("batch.mmap"))}),
           0);
}

// Without a map nothing is asked: no file dialog (which may ask about overwriting a file), no
// add-birds dialog. A new map at zeros is refused in the dialog, so no map comes of it either.
void MapEditorsWindowTest::commandsThatCannotRunSaySoFirst() {
  // The handler clicks OK on the zero values, records whether the dialog was accepted, and then
  // closes it with Storno.
  test::TPromptScope prompts;
  test::TMainFormDriver driver(*prompts);
  bool refused = false;
  prompts->dialogs.push_back(Answer([&refused](QDialog& dialog) {
    Click(dialog, "BtnOK");
    // The result is read after OK and before Storno. A value other than Accepted means OK was
    // refused.
    refused = dialog.result() != QDialog::Accepted;
    Click(dialog, "BtnCancel");
  }));
  QVERIFY(driver.Trigger("MiMapNew"));
  QVERIFY(refused);
  QCOMPARE(prompts->errors.size(), 1);
  QVERIFY(driver.Model().GetMap() == nullptr);
  for (const char* command : {"MiMapSave", "MiPopCreate"}) {
    // Cleared so each command's single message is checked on its own.
    prompts->messages.clear();
    QVERIFY2(driver.Trigger(command), command);
    QCOMPARE(prompts->messages, QStringList{"Žádná mapa"});
  }
  // No command opened a file prompt, and no handler was left waiting.
  QVERIFY(prompts->fileFilters.isEmpty());
  QVERIFY(prompts->unanswered.isEmpty());
  QVERIFY(!driver.Form().WorkerRunning());
}

}  // namespace ornavel

QTEST_MAIN(ornavel::MapEditorsWindowTest)
#include "MapEditorsWindowTest.moc"
