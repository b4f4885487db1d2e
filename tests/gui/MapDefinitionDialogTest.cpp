// The new-map dialog: its controls and texts, the general values and file names it reads, the
// general file and the whole definition loaded and saved, the editors it opens, and what reaches
// the caller's definition.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>

#include "tests/gui/support/DialogAccess.h"
#include "dialogs/DialogMapNew.h"
#include "tests/support/MapDefinitions.h"
#include "tests/gui/support/ScriptedPrompts.h"
#include "tests/support/TestSupport.h"

namespace ornavel {

using test::ButtonTexts;
using test::Child;
using test::Click;
using test::GroupTitles;
using test::LabelTexts;

namespace {

// The filter every general-file prompt is expected to receive. Both general buttons pass it, and
// the bottom Nahrát/Uložit buttons reuse it once a general button has been used (see
// bottomButtonsKeepTheLastFilter).
const QString kGeneralFilter = QStringLiteral("Definice mapy (*.mmcr);;Všechny soubory (*)");
// The single error text expected whenever a part's file name is refused, both on OK and on either
// save button.
const QString kFileNameMessage =
    QStringLiteral("Název souboru definice nesmí obsahovat mezeru, tabulátor ani znaky ; = # [ ]");

// Shorthands for looking up a spin box or line edit of the dialog by its object name.
QSpinBox* Spin(QDialog& dialog, const char* name) {
  return Child<QSpinBox>(dialog, name);
}
QLineEdit* Edit(QDialog& dialog, const char* name) {
  return Child<QLineEdit>(dialog, name);
}

}  // namespace

// Each private slot is one QtTest case. A slot ending in _data supplies the rows for the case of
// the same name, which reads them with QFETCH.
class MapDefinitionDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void layoutAndTexts();
  void numbersReachTheCaller_data();
  void numbersReachTheCaller();
  void stornoAfterLoadingLeavesTheCaller();
  void refusedFileNameKeepsTheDialogOpen();
  void generalFileAlone();
  void failedSaveKeepsThePreviousFile();
  void bottomButtonsKeepTheLastFilter();
  void wholeDefinitionSavedAndLoaded();
  void failedLoadsShowWhatLoaded();
  void nameWrittenBesideAnotherFolderIsRefused();
  void editorsSeeTheTypedNumbers();
  void sizesNoMapCanHave_data();
  void sizesNoMapCanHave();
  void addedSignStaysInTheOtherEditors();
};

// Checks the fixed window title and size, the label texts in their layout order, both group
// titles, and the button texts in the order the object names are listed.
void MapDefinitionDialogTest::layoutAndTexts() {
  TFMapNew dialog;
  QCOMPARE(dialog.windowTitle(), QString("Preferences"));
  QCOMPARE(dialog.size(), QSize(348, 443));
  QCOMPARE(LabelTexts(dialog),
           QStringList({"Horizontální velikost mapy", "Vertikální velikost mapy",
                        "Maximální množství hnízd", "Počet znaků", "Vizualizace znaků", "Krajiny",
                        "Soubor skriptu", "Modifikátory fitness"}));
  QCOMPARE(GroupTitles(dialog), QStringList({"Obecné parametry", "Rychlé nahrání"}));
  QCOMPARE(
      ButtonTexts(dialog, {"BtnLoadGeneral", "BtnSaveGeneral", "BtnSigns", "BtnLandscapes",
                           "BtnScript", "BtnFitness", "BtnLoad", "BtnSave", "BtnOK", "BtnCancel"}),
      QStringList({"Nahrát", "Uložit", "Znaky…", "Krajiny…", "Skript…", "Fitness…", "Nahrát",
                   "Uložit", "OK", "Storno"}));
  // The group's buttons stand inside it, the editors' row and the bottom row below it.
  auto* general = dialog.findChild<QGroupBox*>();
  // findChild returns the first QGroupBox found, so these checks rely on that box being the one
  // that holds the general buttons.
  QVERIFY(general->isAncestorOf(Child<QPushButton>(dialog, "BtnSaveGeneral")));
  QVERIFY(!general->isAncestorOf(Child<QPushButton>(dialog, "BtnSigns")));
}

// With the 10 × 20 map the test types, 500 nests are stored as 200, the number of patches. A
// negative number of signs is stored as 0.
void MapDefinitionDialogTest::numbersReachTheCaller_data() {
  QTest::addColumn<int>("nests");
  QTest::addColumn<int>("signs");
  QTest::addColumn<int>("storedNests");
  QTest::addColumn<int>("storedSigns");
  QTest::newRow("limit above the patches") << 500 << 3 << 200 << 3;
  QTest::newRow("negative number of signs") << 50 << -4 << 50 << 0;
}

// RunEditor opens the dialog on the definition and runs the lambda on it. The dialog's result and
// the definition are checked only after it closes.
void MapDefinitionDialogTest::numbersReachTheCaller() {
  QFETCH(int, nests);
  QFETCH(int, signs);
  QFETCH(int, storedNests);
  QFETCH(int, storedSigns);
  TMapParameters definition;
  test::FillSampleDefinition(definition);
  const int result = test::RunEditor<TFMapNew>(definition, [&](TFMapNew& dialog) {
    // Width 20 comes from the sample definition. Seeing it before it is overwritten shows that the
    // fields were filled from the caller's definition.
    QCOMPARE(Spin(dialog, "SpnSizeX")->value(), 20);
    Spin(dialog, "SpnSizeX")->setValue(10);
    Spin(dialog, "SpnSizeY")->setValue(20);
    Spin(dialog, "SpnNestLimit")->setValue(nests);
    Spin(dialog, "SpnSigns")->setValue(signs);
    Edit(dialog, "EdtScriptFile")->setText("les.mmcs");
    Click(dialog, "BtnOK");
  });
  // Accepted means the new values were written back. The last check shows that parts the dialog
  // has no field for survive as well.
  QCOMPARE(result, int(QDialog::Accepted));
  QCOMPARE(definition.MapSizeX(), 10);
  QCOMPARE(definition.MapSizeY(), 20);
  QCOMPARE(definition.MaxNestCnt(), storedNests);
  QCOMPARE(definition.NumberOfSigns(), storedSigns);
  QCOMPARE(definition.ScriptFileName(), std::string("les.mmcs"));
  QCOMPARE(definition.SignVisualizationCount(), 4);  // the rest of the definition comes back too
}

// Loading fills the fields (width 20 from the saved sample), but Storno must hand back the
// caller's definition exactly as its text was before.
void MapDefinitionDialogTest::stornoAfterLoadingLeavesTheCaller() {
  test::TPromptScope prompts;
  test::TempDir dir;
  const std::string sample = test::SaveSampleDefinition(dir);
  TMapParameters definition;
  const std::string before = test::DefinitionText(definition, true);
  // The file prompt hands out these answers in order, one per prompt.
  prompts->files = {QString::fromStdString(sample)};
  const int result = test::RunEditor<TFMapNew>(definition, [](TFMapNew& dialog) {
    Click(dialog, "BtnLoad");
    QCOMPARE(Spin(dialog, "SpnSizeX")->value(), 20);
    Click(dialog, "BtnCancel");
  });
  QCOMPARE(result, int(QDialog::Rejected));
  QCOMPARE(test::DefinitionText(definition, true), before);
}

// A blank in the fitness file name: OK is refused and the dialog stays open. Focus moves to the
// field with the whole name selected, so it can be retyped at once.
void MapDefinitionDialogTest::refusedFileNameKeepsTheDialogOpen() {
  test::TPromptScope prompts;
  TMapParameters definition;
  test::FillSampleDefinition(definition);
  const int result = test::RunEditor<TFMapNew>(definition, [&](TFMapNew& dialog) {
    Spin(dialog, "SpnSizeX")->setValue(30);
    Edit(dialog, "EdtFitnessFile")->setText("moje pravidla.mmfm");
    Click(dialog, "BtnOK");
    QVERIFY(dialog.isVisible());
    QCOMPARE(prompts->errors, QStringList{kFileNameMessage});
    QCOMPARE(QApplication::focusWidget(), Edit(dialog, "EdtFitnessFile"));
    QCOMPARE(Edit(dialog, "EdtFitnessFile")->selectedText(), QString("moje pravidla.mmfm"));
    Click(dialog, "BtnSave");  // neither saves: no file dialog
    // The save is refused before any file prompt opens, which adds a second copy of the same
    // error.
    QCOMPARE(prompts->errors.size(), 2);
    Edit(dialog, "EdtFitnessFile")->setText("moje_pravidla.mmfm");
    Click(dialog, "BtnOK");
  });
  QCOMPARE(result, int(QDialog::Accepted));
  QCOMPARE(definition.MapSizeX(), 30);
  QCOMPARE(definition.FitnessFileName(), std::string("moje_pravidla.mmfm"));
  // An empty unanswered list means no scripted prompt was left waiting, so nothing opened that the
  // test did not expect.
  QVERIFY(prompts->unanswered.isEmpty());
}

// Two answers are queued: the save takes the first, the load the second. The saved file holds only
// the general section, with CRLF line ends and empty values for names not typed.
void MapDefinitionDialogTest::generalFileAlone() {
  test::TPromptScope prompts;
  test::TempDir dir;
  const QString general = QString::fromStdString(dir.File("general.mmcr"));
  prompts->files = {general, general};
  TFMapNew dialog;
  dialog.SetParameters(TMapParameters());
  Spin(dialog, "SpnSizeX")->setValue(12);
  Spin(dialog, "SpnSizeY")->setValue(8);
  Spin(dialog, "SpnNestLimit")->setValue(40);
  Spin(dialog, "SpnSigns")->setValue(2);
  Edit(dialog, "EdtSignsFile")->setText("znaky.mmsv");
  Click(dialog, "BtnSaveGeneral");
  QCOMPARE(test::ReadFile(general.toStdString()),
           std::string("general parameters\r\nNumberOfSigns=2; MapSizeX=12; MapSizeY=8; "
                       "MaxNestCnt=40; ScriptFileName=; SignsFileName=znaky.mmsv; "
                       "FitnessFileName=; LandscapesFileName=; \r\n"));
  // Only one entry is in the folder, so saving the general parameters alone writes none of the
  // four part files.
  QCOMPARE(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
  Spin(dialog, "SpnSizeX")->setValue(99);
  // 99 is typed only to be overwritten, so the check below can tell that the file's value replaced
  // it.
  Click(dialog, "BtnLoadGeneral");  // the typed values give way to the file's
  QCOMPARE(Spin(dialog, "SpnSizeX")->value(), 12);
  // On loading, part names come back prefixed with the general file's folder and a slash. For
  // example, znaky.mmsv becomes folder + "/znaky.mmsv".
  const QString folder = QString::fromStdString(dir.Path().string()) + "/";
  QCOMPARE(Edit(dialog, "EdtSignsFile")->text(), folder + "znaky.mmsv");
  // The empty script name comes back as the bare folder, slash included.
  QCOMPARE(Edit(dialog, "EdtScriptFile")->text(), folder);
  QCOMPARE(prompts->fileFilters, QStringList({kGeneralFilter, kGeneralFilter}));
}

// The general file already holds "old". With the size limit in force, both saves fail, and the
// file must still hold "old" afterwards.
void MapDefinitionDialogTest::failedSaveKeepsThePreviousFile() {
  test::TPromptScope prompts;
  test::TempDir dir;
  const std::string general = dir.File("g.mmcr");
  test::WriteFile(general, "old");
  prompts->files = {QString::fromStdString(general), QString::fromStdString(general)};
  TFMapNew dialog;
  dialog.SetParameters(TMapParameters());
  Spin(dialog, "SpnSizeX")->setValue(5);
  Spin(dialog, "SpnSizeY")->setValue(5);
  {
    const test::TFileSizeLimit full(1);  // the disk fills up during the saves
    Click(dialog, "BtnSaveGeneral");
    Click(dialog, "BtnSave");
  }
  // The second error comes from BtnSave. Its detail names the general parameters, and the shown
  // text is that detail wrapped by CoreMessage.
  QCOMPARE(prompts->errors.size(), 2);
  // The four parts have no names here and fail as well.
  QVERIFY(prompts->errorDetails.value(1).startsWith("Error while saving General Map Parameters, "));
  QCOMPARE(prompts->errors.value(1), test::CoreMessage(prompts->errorDetails.value(1)));
  QCOMPARE(test::ReadFile(general), std::string("old"));
}

// Three answers for three prompts. The recorded filters show the first bottom load passing none,
// and every later prompt passing the general filter.
void MapDefinitionDialogTest::bottomButtonsKeepTheLastFilter() {
  test::TPromptScope prompts;
  prompts->files = {QString(), QString(), QString()};
  TFMapNew dialog;
  Click(dialog, "BtnLoad");  // before any use of the general buttons: no filter
  Click(dialog, "BtnLoadGeneral");
  Click(dialog, "BtnLoad");
  QCOMPARE(prompts->fileFilters, QStringList({QString(), kGeneralFilter, kGeneralFilter}));
}

// Part files are given as full paths inside the temporary folder. BtnSave writes the whole
// definition, and a second dialog loads it back through BtnLoad.
void MapDefinitionDialogTest::wholeDefinitionSavedAndLoaded() {
  test::TPromptScope prompts;
  test::TempDir dir;
  TMapParameters sample;
  test::FillSampleDefinition(sample);
  TFMapNew dialog;
  dialog.SetParameters(sample);
  Edit(dialog, "EdtSignsFile")->setText(QString::fromStdString(dir.File("s.mmsv")));
  Edit(dialog, "EdtLandscapesFile")->setText(QString::fromStdString(dir.File("l.mmlt")));
  Edit(dialog, "EdtScriptFile")->setText(QString::fromStdString(dir.File("c.mmcs")));
  Edit(dialog, "EdtFitnessFile")->setText(QString::fromStdString(dir.File("f.mmfm")));
  const QString general = QString::fromStdString(dir.File("all.mmcr"));
  // The save takes the first answer. The second dialog's load takes the second.
  prompts->files = {general, general};
  Click(dialog, "BtnSave");
  // The general file names the four files beside it relatively.
  QCOMPARE(test::ReadFile(general.toStdString()),
           std::string("general parameters\r\nNumberOfSigns=4; MapSizeX=20; MapSizeY=10; "
                       "MaxNestCnt=50; ScriptFileName=c.mmcs; SignsFileName=s.mmsv; "
                       "FitnessFileName=f.mmfm; LandscapesFileName=l.mmlt; \r\n"));

  TFMapNew loaded;
  loaded.SetParameters(TMapParameters());
  Click(loaded, "BtnLoad");
  QVERIFY(prompts->errors.isEmpty());
  QCOMPARE(Spin(loaded, "SpnNestLimit")->value(), 50);
  // Paths written relatively in the general file come back as full paths beside it.
  QCOMPARE(Edit(loaded, "EdtFitnessFile")->text(), QString::fromStdString(dir.File("f.mmfm")));
  // ApplyParameters overwrites sample with what the loaded dialog holds. It is then compared
  // against a fresh sample whose draw order is reset.
  loaded.ApplyParameters(sample);
  TMapParameters expected;
  test::FillSampleDefinition(expected);
  expected.ResetDrawOrder();  // the draw order is not part of the files
  QCOMPARE(test::DefinitionText(sample), test::DefinitionText(expected));
}

// Three answers: the sample for the first BtnLoad, then the broken general file for the second
// BtnLoad and for BtnLoadGeneral.
void MapDefinitionDialogTest::failedLoadsShowWhatLoaded() {
  test::TPromptScope prompts;
  test::TempDir dir;
  const std::string sample = test::SaveSampleDefinition(dir);
  // Removing the landscape types file makes only that part of the whole load fail.
  std::filesystem::remove(dir.File("types.mmlt"));
  const std::string garbage = dir.File("garbage.mmcr");
  // MapSizeY has no number, so this general file cannot be read.
  test::WriteFile(garbage, "general parameters\r\nMapSizeX=7; MapSizeY=x; \r\n");
  prompts->files = {QString::fromStdString(sample), QString::fromStdString(garbage),
                    QString::fromStdString(garbage)};
  TFMapNew dialog;
  dialog.SetParameters(TMapParameters());
  // The general file loaded, the landscape types did not: the fields show the general values.
  Click(dialog, "BtnLoad");
  // The detail names only the part that failed. The shown error is the detail wrapped by
  // CoreMessage.
  QCOMPARE(prompts->errorDetails, QStringList{"Error while loading Landscape Types"});
  QCOMPARE(prompts->errors, QStringList{test::CoreMessage("Error while loading Landscape Types")});
  QCOMPARE(Spin(dialog, "SpnSizeX")->value(), 20);
  // The signs part still loaded: the sample's four visualizations are present.
  QCOMPARE(dialog.Parameters().SignVisualizationCount(), 4);
  // An unreadable general file: the fields keep what they showed, and so does OK.
  Click(dialog, "BtnLoad");
  QCOMPARE(prompts->errorDetails.value(1), QString("Error while loading General Map Parameters"));
  QCOMPARE(prompts->errors.value(1),
           test::CoreMessage("Error while loading General Map Parameters"));
  QCOMPARE(Spin(dialog, "SpnSizeX")->value(), 20);
  Click(dialog, "BtnLoadGeneral");
  // The general-only load reports a different detail from BtnLoad for the same broken file.
  QCOMPARE(prompts->errorDetails.value(2), QString("err"));
  QCOMPARE(prompts->errors.value(2), test::CoreMessage("err"));
  QCOMPARE(Spin(dialog, "SpnSizeX")->value(), 20);
  // target starts empty. ApplyParameters gives it the last values that loaded, 20 × 10.
  TMapParameters target;
  dialog.ApplyParameters(target);
  QCOMPARE(target.MapSizeX(), 20);
  QCOMPARE(target.MapSizeY(), 10);
}

// The part lives in a folder whose name has a blank. The blank only reaches the written name when
// the general file is saved somewhere else.
void MapDefinitionDialogTest::nameWrittenBesideAnotherFolderIsRefused() {
  test::TPromptScope prompts;
  test::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "moje mapy");
  TFMapNew dialog;
  dialog.SetParameters(TMapParameters());
  Spin(dialog, "SpnSizeX")->setValue(5);
  Spin(dialog, "SpnSizeY")->setValue(5);
  // The dialog is shown and exposed so that focus can move to the refused field and be read back
  // through QApplication::focusWidget.
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  // Beside the general file the name is written relative: it fits.
  Edit(dialog, "EdtLandscapesFile")->setText(QString::fromStdString(dir.File("moje mapy/l.mmlt")));
  const QString inside = QString::fromStdString(dir.File("moje mapy/g.mmcr"));
  const QString outside = QString::fromStdString(dir.File("g.mmcr"));
  // The first general save takes the folder with the blank, the second its parent.
  prompts->files = {inside, outside};
  Click(dialog, "BtnSaveGeneral");
  QVERIFY(std::filesystem::exists(inside.toStdString()));
  // Elsewhere it would be written whole, blank included: refused, nothing written.
  Click(dialog, "BtnSaveGeneral");
  QCOMPARE(prompts->errors, QStringList{kFileNameMessage});
  QCOMPARE(QApplication::focusWidget(), Edit(dialog, "EdtLandscapesFile"));
  QVERIFY(!std::filesystem::exists(outside.toStdString()));
}

// Dialog handlers are taken in the order the dialogs open: the landscapes editor first, then the
// fitness editor.
void MapDefinitionDialogTest::editorsSeeTheTypedNumbers() {
  test::TPromptScope prompts;
  TMapParameters definition;
  test::FillSampleDefinition(definition);
  QStringList signNames;
  prompts->dialogs.push_back([&signNames](QDialog& landscapes) {
    auto* signs = Child<QListWidget>(landscapes, "LstSigns");
    for (int i = 0; i < signs->count(); ++i) signNames << signs->item(i)->text();
    Click(landscapes, "BtnCancel");
    // The handler's return value stands for the editor's result, Rejected after Storno.
    return landscapes.result();
  });
  prompts->dialogs.push_back([](QDialog& fitness) {
    auto* name = Child<QLineEdit>(fitness, "EdtName");
    name->setText("any");
    Click(fitness, "BtnAdd");
    Click(fitness, "BtnOK");
    return fitness.result();
  });
  test::RunEditor<TFMapNew>(definition, [](TFMapNew& dialog) {
    Spin(dialog, "SpnSigns")->setValue(5);
    Click(dialog, "BtnLandscapes");
    Click(dialog, "BtnFitness");
    // The sample's two rules plus the one added: the dialog already holds the editor's result
    // before OK.
    QCOMPARE(dialog.Parameters().FitnessModificatorCount(), 3);
    Click(dialog, "BtnOK");
  });
  // Five signs typed, four visualizations: the landscapes editor lists "no Name" for the fifth.
  QCOMPARE(signNames, QStringList({"tree", "water", "grass", "nest", "no Name"}));
  QCOMPARE(definition.NumberOfSigns(), 5);
  // The rule added in the fitness editor sits at index 0.
  QCOMPARE(definition.FitnessModificator(0)->Name, std::string("any"));
  QVERIFY(prompts->unanswered.isEmpty());
}

// Each row names the field that must receive focus after OK is refused.
void MapDefinitionDialogTest::sizesNoMapCanHave_data() {
  QTest::addColumn<int>("sizeX");
  QTest::addColumn<int>("sizeY");
  QTest::addColumn<int>("signs");
  QTest::addColumn<QString>("field");
  QTest::newRow("a new map's zeros") << 0 << 0 << 0 << "SpnSizeX";
  QTest::newRow("negative width") << -3 << 10 << 4 << "SpnSizeX";
  QTest::newRow("no rows") << 10 << 0 << 4 << "SpnSizeY";
  // The product of the two sides, 4 × 10^18, is far beyond the range of int.
  QTest::newRow("too large") << 2000000000 << 2000000000 << 4 << "SpnSizeX";
  QTest::newRow("too many signs") << 10 << 10 << 2000 << "SpnSigns";
}

// Typed or loaded, sizes no map can have meet one rule and one message, and change nothing.
void MapDefinitionDialogTest::sizesNoMapCanHave() {
  // The first block types the values and checks every way out. The second writes the same values
  // to a general file and loads it both ways.
  QFETCH(int, sizeX);
  QFETCH(int, sizeY);
  QFETCH(int, signs);
  QFETCH(QString, field);
  test::TPromptScope prompts;
  TMapParameters sample;
  test::FillSampleDefinition(sample);
  {
    TFMapNew dialog;
    dialog.SetParameters(sample);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Spin(dialog, "SpnSizeX")->setValue(sizeX);
    Spin(dialog, "SpnSizeY")->setValue(sizeY);
    Spin(dialog, "SpnSigns")->setValue(signs);
    Click(dialog, "BtnOK");
    QVERIFY(dialog.isVisible());
    QCOMPARE(prompts->errors.size(), 1);
    // The row's field name is a QString, while Child takes a char pointer.
    QCOMPARE(QApplication::focusWidget(), Spin(dialog, field.toLatin1().constData()));
    Click(dialog, "BtnSave");  // nor is it saved: no file dialog
    Click(dialog, "BtnSaveGeneral");
    // OK, Uložit and the general Uložit each add one error, and no file prompt opens, since no
    // filter is recorded.
    QCOMPARE(prompts->errors.size(), 3);
    QVERIFY(prompts->fileFilters.isEmpty());
  }
  const QString typed = prompts->errors.first();
  QVERIFY2(typed.startsWith("Mapa "), qPrintable(typed));
  // Only the all-zero row checks the full text. The other rows only check the shared beginning.
  if (sizeX == 0 && sizeY == 0) {
    QCOMPARE(typed, QString("Mapa 0 × 0 políček je příliš malá. Mapa musí mít na každé straně "
                            "aspoň 1 políčko."));
  }

  test::TempDir dir;
  const std::string general = dir.File("sizes.mmcr");
  // %1 takes the signs, %2 the width and %3 the height, matching the order of the arg calls.
  test::WriteFile(general, QString("general parameters\r\nNumberOfSigns=%1; MapSizeX=%2; "
                                   "MapSizeY=%3; MaxNestCnt=1; \r\n")
                               .arg(signs)
                               .arg(sizeX)
                               .arg(sizeY)
                               .toStdString());
  prompts->files = {QString::fromStdString(general), QString::fromStdString(general)};
  TFMapNew dialog;
  dialog.SetParameters(sample);
  Click(dialog, "BtnLoadGeneral");
  Click(dialog, "BtnLoad");
  // The first three errors come from the typed part. Both loads must report exactly the message
  // the typed values gave.
  QCOMPARE(prompts->errors.mid(3), QStringList({typed, typed}));
  QCOMPARE(Spin(dialog, "SpnSizeX")->value(), 20);
  // A refused load leaves the fields and the dialog's whole definition as the sample set them.
  QCOMPARE(test::DefinitionText(dialog.Parameters(), true), test::DefinitionText(sample, true));
}

// The signs editor adds at the top and leaves the number of signs alone; the last sign must not
// drop out of the other editors' lists, nor out of the definition OK hands back.
void MapDefinitionDialogTest::addedSignStaysInTheOtherEditors() {
  // The signs handler adds "písek" and accepts. The landscapes handler records the sign list and
  // cancels.
  test::TPromptScope prompts;
  TMapParameters definition;
  test::FillSampleDefinition(definition);
  prompts->dialogs.push_back([](QDialog& signs) {
    Child<QLineEdit>(signs, "EdtName")->setText("písek");
    Click(signs, "BtnAdd");
    Click(signs, "BtnOK");
    return signs.result();
  });
  QStringList listed;
  prompts->dialogs.push_back([&listed](QDialog& landscapes) {
    listed = test::Lines(*Child<QListWidget>(landscapes, "LstSigns"));
    Click(landscapes, "BtnCancel");
    return landscapes.result();
  });
  test::RunEditor<TFMapNew>(definition, [](TFMapNew& dialog) {
    Click(dialog, "BtnSigns");
    // After the signs editor, the field shows 5, one more than the sample's four signs.
    QCOMPARE(Spin(dialog, "SpnSigns")->value(), 5);
    Click(dialog, "BtnLandscapes");
    Click(dialog, "BtnOK");
  });
  QCOMPARE(listed, QStringList({"písek", "tree", "water", "grass", "nest"}));
  QCOMPARE(definition.NumberOfSigns(), 5);
  // "nest" keeps its place as the fifth sign, index 4, after "písek" was added at the top.
  QCOMPARE(definition.FindSign("nest"), 4);
  QVERIFY(prompts->unanswered.isEmpty());
}

}  // namespace ornavel

QTEST_MAIN(ornavel::MapDefinitionDialogTest)
#include "MapDefinitionDialogTest.moc"
