// The landscapes editor: its controls and texts, the enabled states, every command, sign names
// dragged into the four name fields, files, and what reaches the caller's definition.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "ui/Controls.h"
#include "tests/gui/support/DialogAccess.h"
#include "dialogs/DialogLandscapes.h"
#include "tests/gui/support/DragAndDrop.h"
#include "tests/support/MapDefinitions.h"
#include "tests/gui/support/ScriptedPrompts.h"
#include "tests/support/TestSupport.h"

namespace ornavel {

using test::ButtonTexts;
using test::Child;
using test::Click;
using test::GroupTitles;
using test::Lines;
using test::SelectLine;

namespace {

// The sample definition (forest, lake) with a third type, and one sign missing at index 4.
void FillTypes(TMapParameters& definition) {
  // The sample definition has four sign visualizations, so raising the count to 5 leaves index 4
  // without one.
  test::FillSampleDefinition(definition);
  definition.SetNumberOfSigns(5);
  // The types are edited as a copy and moved back with SetLandscapeTypes.
  auto types = definition.CopyLandscapeTypes();
  auto meadow = std::make_unique<TLandscapeType>();
  meadow->Title = "meadow";
  meadow->Shape = TLandscapeShape::Rectangle;
  meadow->PropertiesPositive = {"grass"};
  types->Add(std::move(meadow));
  definition.SetLandscapeTypes(std::move(types));
}

// Titles in list order, for comparing lists in one check.
QStringList Titles(const TLandscapeTypesList& types) {
  QStringList titles;
  for (int32_t i = 0; i < types.Count(); ++i)
    titles << QString::fromStdString(types.Items(i)->Title);
  return titles;
}

// The type list is looked up by object name.
QListWidget& TypeList(QDialog& dialog) {
  return *Child<QListWidget>(dialog, "LstLandscapes");
}

// The formatted record compares a whole type in one string.
std::string TypeText(const TMapParameters& definition, int32_t i) {
  return definition.LandscapeType(i)->FormatRecord();
}

}  // namespace

class LandscapesDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void layoutAndTexts();
  void enabledStatesFollowTheChoices();
  void clickShowsTheType();
  void addEditDeleteReachTheCaller();
  void stornoLeavesTheCaller();
  void unreadableFieldsKeepTheType_data();
  void unreadableFieldsKeepTheType();
  void signNamesDroppedIntoFields();
  void filesAndFailedLoad();
};

// Group titles are sorted first, so the order of the child widgets does not matter.
void LandscapesDialogTest::layoutAndTexts() {
  TFLandscapes dialog;
  QCOMPARE(dialog.windowTitle(), QString("Krajiny"));
  QCOMPARE(dialog.size(), QSize(740, 503));
  QStringList groups = GroupTitles(dialog);
  groups.sort();
  QCOMPARE(groups, QStringList({"Jméno", "Krajiny", "Meze", "Podmeze", "Podmínky", "Pozice", "Tvar",
                                "Vlastnosti", "Vlastnosti krajiny", "Znaky"}));
  QCOMPARE(ButtonTexts(dialog, {"BtnSave", "BtnLoad", "BtnEdit", "BtnAdd", "BtnDelete", "BtnOK",
                                "BtnCancel"}),
           QStringList({"Uložit", "Nahrát", "Upravit", "Přidat", "Smazat", "OK", "Storno"}));
  // The order of names matches the expected texts; "Použít rodičovské" appears once for bounds and
  // once for position.
  QStringList radios;
  for (const char* name : {"RadSpot", "RadRectangle", "RadBoundsParent", "RadBoundsGiven",
                           "RadPositionParent", "RadPositionGenerate"}) {
    radios << Child<QRadioButton>(dialog, name)->text();
  }
  QCOMPARE(radios, QStringList({"Kruhový", "Obdélníkový", "Použít rodičovské", "Použít dané",
                                "Použít rodičovské", "Generovat"}));
  QCOMPARE(Child<QCheckBox>(dialog, "ChkSubArea")->text(), QString("Generuj podoblast"));
  // At the start: a rectangle inside its parent's bounds and spot map, no sub-area.
  QVERIFY(Child<QRadioButton>(dialog, "RadRectangle")->isChecked());
  QVERIFY(Child<QRadioButton>(dialog, "RadBoundsParent")->isChecked());
  QVERIFY(Child<QRadioButton>(dialog, "RadPositionParent")->isChecked());
  QCOMPARE(Child<QLineEdit>(dialog, "EdtVariance")->text(), QString("0"));
  // "Dolní" stands beside the top bound (the smaller Y), "Horní" beside the bottom.
  const auto label = [&dialog](const char* field) {
    QWidget* spin = Child<QSpinBox>(dialog, field);
    for (QLabel* candidate : dialog.findChildren<QLabel*>()) {
      if (candidate->parentWidget() == spin->parentWidget() && candidate->y() == spin->y() &&
          candidate->x() < spin->x() && spin->x() - candidate->x() < 80) {
        return candidate->text();
      }
    }
    return QString();
  };
  // Showing the dialog and waiting for exposure gives the final geometry before positions are
  // compared.
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QCOMPARE(label("SpnLeft"), QString("Levý"));
  QCOMPARE(label("SpnTop"), QString("Dolní"));
  QCOMPARE(label("SpnRight"), QString("Pravý"));
  QCOMPARE(label("SpnBottom"), QString("Horní"));
  // The "Dolní" spin box stands above the "Horní" one.
  QVERIFY(Child<QSpinBox>(dialog, "SpnTop")->y() < Child<QSpinBox>(dialog, "SpnBottom")->y());
}

void LandscapesDialogTest::enabledStatesFollowTheChoices() {
  TFLandscapes dialog;
  // Returns the group's common enabled state. qFatal stops the whole test run if the fields of one
  // group disagree.
  const auto enabled = [&dialog](std::initializer_list<const char*> names) {
    bool any = false;
    bool all = true;
    for (const char* name : names) {
      const bool on = Child<QWidget>(dialog, name)->isEnabled();
      any |= on;
      all &= on;
    }
    if (any != all) qFatal("fields of one group disagree");
    return all;
  };
  const auto bounds = {"SpnLeft", "SpnTop", "SpnRight", "SpnBottom"};
  const auto subArea = {"SpnMeanX", "SpnMeanY", "EdtVariance"};
  const auto position = {"RadPositionParent", "RadPositionGenerate", "SpnAttitudeMin",
                         "SpnAttitudeMax"};
  // At the start, a rectangle inside its parent's bounds disables all three groups.
  QVERIFY(!enabled(bounds) && !enabled(subArea) && !enabled(position));
  // Given bounds enable only the bounds; the sub-area needs its check box as well.
  Click(dialog, "RadBoundsGiven");
  QVERIFY(enabled(bounds) && !enabled(subArea) && !enabled(position));
  Click(dialog, "ChkSubArea");
  QVERIFY(enabled(subArea));
  // A spot shape enables the position fields.
  Click(dialog, "RadSpot");
  QVERIFY(enabled(position));
  // Undoing each choice disables everything again.
  Click(dialog, "RadRectangle");
  Click(dialog, "RadBoundsParent");
  Click(dialog, "ChkSubArea");
  QVERIFY(!enabled(bounds) && !enabled(subArea) && !enabled(position));
}

void LandscapesDialogTest::clickShowsTheType() {
  TMapParameters definition;
  FillTypes(definition);
  TFLandscapes dialog;
  dialog.SetParameters(definition);
  // The type list holds the three titles in definition order.
  QCOMPARE(Lines(TypeList(dialog)), QStringList({"forest", "lake", "meadow"}));
  // A definition with more signs than visualizations lists "no Name" for the missing one.
  QCOMPARE(Lines(*Child<QListWidget>(dialog, "LstSigns")),
           QStringList({"tree", "water", "grass", "nest", "no Name"}));
  // Selecting a row loads that type into every field.
  SelectLine(TypeList(dialog), 1);  // lake: a rectangle with given bounds and a sub-area
  QCOMPARE(Child<QLineEdit>(dialog, "EdtTitle")->text(), QString("lake"));
  QVERIFY(Child<QRadioButton>(dialog, "RadBoundsGiven")->isChecked());
  QCOMPARE(Child<QSpinBox>(dialog, "SpnBottom")->value(), 6);
  QCOMPARE(Child<QLineEdit>(dialog, "EdtVariance")->text(), QString("1.5"));
  QCOMPARE(Child<QPlainTextEdit>(dialog, "MemPropertiesNegative")->toPlainText(),
           QString("tree\ngrass"));
  // The lake is a rectangle, so its position group stays disabled.
  QVERIFY(!Child<QGroupBox>(dialog, "GrpPosition")->isEnabled());
  SelectLine(TypeList(dialog), 0);  // forest: a spot making its own spot map
  QVERIFY(Child<QRadioButton>(dialog, "RadSpot")->isChecked());
  QVERIFY(Child<QRadioButton>(dialog, "RadPositionGenerate")->isChecked());
  QCOMPARE(Child<QSpinBox>(dialog, "SpnAttitudeMin")->value(), 100);
  // The forest uses its parent's bounds, so the bottom field shows 0 and is disabled.
  QCOMPARE(Child<QSpinBox>(dialog, "SpnBottom")->value(), 0);  // inside its parent's bounds
  QVERIFY(Child<QGroupBox>(dialog, "GrpPosition")->isEnabled());
  QVERIFY(!Child<QSpinBox>(dialog, "SpnBottom")->isEnabled());
}

// RunEditor runs the lambda on a dialog for the definition; after OK, the caller's definition
// holds what the dialog's list held.
void LandscapesDialogTest::addEditDeleteReachTheCaller() {
  test::TPromptScope prompts;
  TMapParameters definition;
  FillTypes(definition);
  // The forest's record proves that the unapplied "jungle" edit changes nothing.
  const std::string forest = TypeText(definition, 0);
  test::RunEditor<TFLandscapes>(definition, [](TFLandscapes& dialog) {
    // "Použít rodičovské" and "Upravit": the lake keeps its four stored bounds.
    SelectLine(TypeList(dialog), 1);
    // Choosing the parent's bounds only shows the bounds as 0; the lake keeps its stored 2, 3, 8
    // and 6, as the record below shows.
    Click(dialog, "RadBoundsParent");
    Child<QLineEdit>(dialog, "EdtTitle")->setText("pond");
    Click(dialog, "BtnEdit");
    // The edited row stays selected.
    QCOMPARE(SelectedRow(TypeList(dialog)), 1);
    QCOMPARE(Child<QSpinBox>(dialog, "SpnLeft")->value(), 0);  // shown as 0 again
    // "Přidat" with the third type selected: the new type is the third.
    SelectLine(TypeList(dialog), 2);
    Child<QLineEdit>(dialog, "EdtTitle")->setText("rocks");
    // "Přidat" inserts at the selected index 2, which pushes the meadow to fourth place.
    Click(dialog, "BtnAdd");
    QCOMPARE(Lines(TypeList(dialog)), QStringList({"forest", "pond", "rocks", "meadow"}));
    // The first deletion removes the rocks; the second finds no selection and leaves the list as
    // it is.
    Click(dialog, "BtnDelete");
    Click(dialog, "BtnDelete");  // nothing selected after a deletion
    QCOMPARE(Lines(TypeList(dialog)), QStringList({"forest", "pond", "meadow"}));
    // Fields edited without "Upravit" or "Přidat" change nothing.
    SelectLine(TypeList(dialog), 0);
    Child<QLineEdit>(dialog, "EdtTitle")->setText("jungle");
    Click(dialog, "BtnOK");
  });
  QCOMPARE(definition.LandscapeTypeCount(), 3);
  QCOMPARE(TypeText(definition, 0), forest);
  // The record keeps the given bounds left=2, top=3, right=8, bottom=6, with coordinatesSetted=0
  // for the parent's bounds.
  QCOMPARE(TypeText(definition, 1),
           std::string("title=pond; shape=rectangle; meanX=4; meanY=3; variance=1.5; "
                       "attitudeMin=0; attitudeMax=0; left=2; top=3; right=8; bottom=6; "
                       "coordinatesSetted=0; generateSpotMap=0; generateCoordinates=-1; "
                       "conditionsPositive=[]; conditionsNegative=[]; propertiesPositive=[water]; "
                       "propertiesNegative=[tree grass]; "));
  // None of the commands raised an error box.
  QVERIFY(prompts->errors.isEmpty());
}

void LandscapesDialogTest::stornoLeavesTheCaller() {
  TMapParameters definition;
  FillTypes(definition);
  // The whole definition's text is compared, so any change in it would show.
  const std::string before = test::DefinitionText(definition);
  test::RunEditor<TFLandscapes>(definition, [](TFLandscapes& dialog) {
    SelectLine(TypeList(dialog), 0);
    Click(dialog, "BtnDelete");
    Click(dialog, "BtnCancel");
  });
  // After "Storno", the deletion made in the dialog never reaches the caller.
  QCOMPARE(test::DefinitionText(definition), before);
}

// The same refusal is checked for both commands that read the fields.
void LandscapesDialogTest::unreadableFieldsKeepTheType_data() {
  QTest::addColumn<QString>("button");
  QTest::newRow("Upravit") << "BtnEdit";
  QTest::newRow("Přidat") << "BtnAdd";
}

void LandscapesDialogTest::unreadableFieldsKeepTheType() {
  QFETCH(QString, button);
  test::TPromptScope prompts;
  TMapParameters definition;
  FillTypes(definition);
  TFLandscapes dialog;
  dialog.SetParameters(definition);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  SelectLine(TypeList(dialog), 1);
  Child<QLineEdit>(dialog, "EdtTitle")->setText("pond");
  auto* variance = Child<QLineEdit>(dialog, "EdtVariance");
  // "1,5,0" is not a real number, so reading the fields fails.
  variance->setText("1,5,0");
  Click(dialog, button);
  const QString notReal = "'1,5,0' is not a valid floating point value";
  // The error box carries the core's message for the text, with the raw text as its details.
  QCOMPARE(prompts->errors, QStringList{test::CoreMessage(notReal)});
  QCOMPARE(prompts->errorDetails, QStringList{notReal});
  // Focus moves to the field that could not be read.
  QCOMPARE(QApplication::focusWidget(), variance);
  // Neither the list nor the lake's record changes after a refused command.
  QCOMPARE(Titles(dialog.LandscapeTypes()), QStringList({"forest", "lake", "meadow"}));
  QCOMPARE(dialog.LandscapeTypes().Items(1)->FormatRecord(), TypeText(definition, 1));
  QCOMPARE(variance->text(), QString("1,5,0"));  // the edit stays for the user to repair

  // With the variance repaired, a condition line holding a space is the next refusal. Its error is
  // the second one recorded.
  variance->setText("2");
  auto* lines = Child<QPlainTextEdit>(dialog, "MemConditionsPositive");
  lines->setPlainText("grass\nwet grass");
  Click(dialog, button);
  QCOMPARE(prompts->errors.value(1),
           QString("Název znaku nesmí obsahovat mezeru, tabulátor ani znaky ; = # [ ]"));
  QCOMPARE(QApplication::focusWidget(), lines);
  // The offending line is selected for the user to repair.
  QCOMPARE(lines->textCursor().selectedText(), QString("wet grass"));
  QCOMPARE(Titles(dialog.LandscapeTypes()), QStringList({"forest", "lake", "meadow"}));
}

void LandscapesDialogTest::signNamesDroppedIntoFields() {
  test::TPromptScope prompts;
  TMapParameters definition;
  FillTypes(definition);
  TFLandscapes dialog;
  dialog.SetParameters(definition);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  auto& signs = *Child<QListWidget>(dialog, "LstSigns");
  SelectLine(signs, 1);
  // The drag data the sign list offers for row 1, "water".
  const auto water = test::DragData(signs, signs.model()->index(1, 0));
  for (const char* name : {"MemConditionsPositive", "MemConditionsNegative",
                           "MemPropertiesPositive", "MemPropertiesNegative"}) {
    auto* field = Child<QPlainTextEdit>(dialog, name);
    field->setPlainText("tree");
    // Wherever the drop lands, the name is appended as a new last line; two drops give two lines.
    QCOMPARE(test::DragAndDrop(*field, *water, {5, 5}), test::TDropResult::Dropped);
    QCOMPARE(test::DragAndDrop(*field, *water, {5, 5}), test::TDropResult::Dropped);
    QCOMPARE(field->toPlainText(), QString("tree\nwater\nwater"));  // last lines, twice
  }
  auto* field = Child<QPlainTextEdit>(dialog, "MemConditionsPositive");
  // "no Name" of the missing sign is no name a file can hold.
  const auto missing = test::DragData(signs, signs.model()->index(4, 0));
  // The drop is accepted but the name is refused with a message, and the field stays as it was, as
  // checked at the end.
  QCOMPARE(test::DragAndDrop(*field, *missing, {5, 5}), test::TDropResult::Dropped);
  QCOMPARE(prompts->messages,
           QStringList{"Název znaku nesmí obsahovat mezeru, tabulátor ani znaky ; = # [ ]"});
  // Only sign names are taken: no title, no plain text.
  std::unique_ptr<QMimeData> title(TextMimeData(kLandscapeTitleFormat, "forest"));
  QMimeData text;
  text.setText("grass");
  QCOMPARE(test::DragAndDrop(*field, *title, {5, 5}), test::TDropResult::Refused);
  QCOMPARE(test::DragAndDrop(*field, text, {5, 5}), test::TDropResult::Refused);
  QCOMPARE(field->toPlainText(), QString("tree\nwater\nwater"));
}

// CheckListFiles drives the list's file commands with the given file text and filter. The second
// record in that text has a meanX that is not a number. The text written by saving is returned
// through saved.
void LandscapesDialogTest::filesAndFailedLoad() {
  TMapParameters definition;
  FillTypes(definition);
  std::string saved;
  test::CheckListFiles<TFLandscapes>(
      definition, "LstLandscapes",
      "landscape type\r\ntitle=a; shape=spot; \r\nlandscape type\r\ntitle=b; meanX=x; \r\n",
      "Typy krajin (*.mmlt);;Všechny soubory (*)",
      [](const TFLandscapes& dialog) { return Titles(dialog.LandscapeTypes()); }, saved);
  // A saved file holds, for each type in order, a "landscape type" line followed by its record,
  // each line ending in CRLF.
  std::string expected;
  for (int32_t i = 0; i < definition.LandscapeTypeCount(); ++i) {
    expected += "landscape type\r\n" + TypeText(definition, i) + "\r\n";
  }
  QCOMPARE(saved, expected);
}

}  // namespace ornavel

// The class is named with its namespace because QTEST_MAIN expands outside ornavel.
QTEST_MAIN(ornavel::LandscapesDialogTest)
#include "LandscapesDialogTest.moc"
