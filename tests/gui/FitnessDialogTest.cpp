// The fitness editor: its controls and texts, every command, reordering by dragging, sign names
// dragged into the name fields, files, and what reaches the caller's definition.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "tests/gui/support/DialogAccess.h"
#include "dialogs/DialogFitness.h"
#include "tests/gui/support/DragAndDrop.h"
#include "tests/gui/support/ScriptedPrompts.h"
#include "tests/support/TestSupport.h"

namespace ornavel {

using test::ButtonTexts;
using test::Child;
using test::Click;
using test::GroupTitles;
using test::LabelTexts;
using test::Lines;
using test::SelectLine;

namespace {

// Three signs (tree, water, grass) and three modificators (wet, wood, food) make the starting
// definition that most tests edit.
void FillRules(TMapParameters& definition) {
  definition.SetNumberOfSigns(3);
  auto signs = std::make_unique<TSignVisualizationsList>();
  for (const char* name : {"tree", "water", "grass"}) {
    signs->Add(std::make_unique<TSignVisualization>(std::string("Name=") + name + "; "));
  }
  definition.SetSignVisualizations(std::move(signs));
  auto rules = std::make_unique<TFitnessModificatorsList>();
  for (const char* record : {"name=wet; positive=[water]; negative=[]; modificator=-20; ",
                             "name=wood; positive=[tree]; negative=[water]; modificator=15; ",
                             "name=food; positive=[grass]; negative=[]; modificator=5; "}) {
    rules->Add(std::make_unique<TFitnessModificator>(record));
  }
  definition.SetFitnessModificators(std::move(rules));
}

std::string RulesText(const TFitnessModificatorsList& rules) {
  std::string text;
  // Each rule's record goes on its own line, so one string comparison checks both the order and
  // the contents of the whole list.
  for (int32_t i = 0; i < rules.Count(); ++i) text += rules.Items(i)->FormatRecord() + "\n";
  return text;
}

std::string RulesText(const TMapParameters& definition) {
  // The copy is a temporary that lives until the end of this statement, which is long enough for
  // RulesText to read it.
  return RulesText(*definition.CopyFitnessModificators());
}

QListWidget& RuleList(QDialog& dialog) {
  return *Child<QListWidget>(dialog, "LstModificators");
}

}  // namespace

class FitnessDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void layoutAndTexts();
  void clickShowsTheModificator();
  void dragThenEditReachTheCaller();
  void addWithoutSelectionComesFirst();
  void stornoLeavesTheCaller();
  void refusedNamesKeepTheList();
  void signNamesDroppedIntoFields();
  void filesAndFailedLoad();
};

void FitnessDialogTest::layoutAndTexts() {
  TFFitness dialog;
  QCOMPARE(dialog.windowTitle(), QString("Fitness"));
  QCOMPARE(dialog.size(), QSize(594, 426));
  // Buttons are looked up by object name, so the texts are compared in this fixed order.
  QCOMPARE(ButtonTexts(dialog, {"BtnLoad", "BtnSave", "BtnEdit", "BtnAdd", "BtnDelete", "BtnOK",
                                "BtnCancel"}),
           QStringList({"Nahrát", "Uložit", "Úpravy", "Přidat", "Smazat", "OK", "Storno"}));
  QCOMPARE(LabelTexts(dialog),
           QStringList({"Jméno", "Pozitivní znaky", "Negativní znaky", "Modifikátor"}));
  QStringList groups = GroupTitles(dialog);
  // Sorting makes the check independent of the order in which the group boxes are found.
  groups.sort();
  QCOMPARE(groups, QStringList({"Vlastnosti fitness", "Znaky"}));
  auto* positive = Child<QPlainTextEdit>(dialog, "MemPositive");
  QCOMPARE(positive->lineWrapMode(), QPlainTextEdit::NoWrap);
  QCOMPARE(positive->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

void FitnessDialogTest::clickShowsTheModificator() {
  TMapParameters definition;
  FillRules(definition);
  TFFitness dialog;
  dialog.SetParameters(definition);
  QCOMPARE(Lines(RuleList(dialog)), QStringList({"wet", "wood", "food"}));
  QCOMPARE(Lines(*Child<QListWidget>(dialog, "LstSigns")), QStringList({"tree", "water", "grass"}));
  // Selecting row 1 (wood) fills the fields from its record: positive tree, negative water,
  // modificator 15.
  SelectLine(RuleList(dialog), 1);
  QCOMPARE(Child<QLineEdit>(dialog, "EdtName")->text(), QString("wood"));
  QCOMPARE(Child<QPlainTextEdit>(dialog, "MemPositive")->toPlainText(), QString("tree"));
  QCOMPARE(Child<QPlainTextEdit>(dialog, "MemNegative")->toPlainText(), QString("water"));
  QCOMPARE(Child<QSpinBox>(dialog, "SpnModificator")->value(), 15);
}

void FitnessDialogTest::dragThenEditReachTheCaller() {
  TMapParameters definition;
  FillRules(definition);
  // The edit runs through RunEditor, so only the OK press decides whether the changes reach the
  // caller's definition, as the check after it shows.
  test::RunEditor<TFFitness>(definition, [](TFFitness& dialog) {
    QListWidget& list = RuleList(dialog);
    SelectLine(list, 0);  // the press of the drag selects the dragged line
    const auto line = test::DragData(list, list.model()->index(0, 0));
    // Dropping row 0 (wet) onto row 2 moves it to the end: wood, food, wet.
    QCOMPARE(test::DragAndDrop(list, *line, test::RowPoint(list, list.model()->index(2, 0))),
             test::TDropResult::Dropped);
    QCOMPARE(Lines(list), QStringList({"wood", "food", "wet"}));
    // The selection follows the moved line, so BtnEdit below changes wet and not food.
    QCOMPARE(SelectedRow(list), 2);
    // "Úpravy" changes the modificator shown on the selected line.
    Child<QSpinBox>(dialog, "SpnModificator")->setValue(-30);
    Click(dialog, "BtnEdit");
    Click(dialog, "BtnOK");
  });
  QCOMPARE(RulesText(definition),
           std::string("name=wood; positive=[tree]; negative=[water]; modificator=15; \n"
                       "name=food; positive=[grass]; negative=[]; modificator=5; \n"
                       "name=wet; positive=[water]; negative=[]; modificator=-30; \n"));
}

void FitnessDialogTest::addWithoutSelectionComesFirst() {
  TMapParameters definition;
  FillRules(definition);
  test::RunEditor<TFFitness>(definition, [](TFFitness& dialog) {
    Child<QLineEdit>(dialog, "EdtName")->setText("dry");
    // The trailing newline adds no empty sign name; the stored record has negative=[water] and
    // positive=[].
    Child<QPlainTextEdit>(dialog, "MemNegative")->setPlainText("water\n");
    Child<QSpinBox>(dialog, "SpnModificator")->setValue(8);
    Click(dialog, "BtnAdd");
    // With nothing selected, Add puts the new rule at row 0 and selects it.
    QCOMPARE(SelectedRow(RuleList(dialog)), 0);
    // The list is now dry, wet, wood, food, so row 3 deletes food.
    SelectLine(RuleList(dialog), 3);
    Click(dialog, "BtnDelete");
    Click(dialog, "BtnOK");
  });
  QCOMPARE(RulesText(definition),
           std::string("name=dry; positive=[]; negative=[water]; modificator=8; \n"
                       "name=wet; positive=[water]; negative=[]; modificator=-20; \n"
                       "name=wood; positive=[tree]; negative=[water]; modificator=15; \n"));
}

void FitnessDialogTest::stornoLeavesTheCaller() {
  TMapParameters definition;
  FillRules(definition);
  const std::string before = RulesText(definition);
  // The Add goes into the dialog's own list only; Storno discards it, and the definition keeps its
  // three rules.
  test::RunEditor<TFFitness>(definition, [](TFFitness& dialog) {
    Click(dialog, "BtnAdd");
    Click(dialog, "BtnCancel");
  });
  QCOMPARE(RulesText(definition), before);
}

void FitnessDialogTest::refusedNamesKeepTheList() {
  test::TPromptScope prompts;
  TMapParameters definition;
  FillRules(definition);
  TFFitness dialog;
  dialog.SetParameters(definition);
  // The dialog is shown and exposed so that the focus checks below can see which field got the
  // focus.
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  const std::string before = RulesText(dialog.FitnessModificators());
  SelectLine(RuleList(dialog), 0);
  Child<QLineEdit>(dialog, "EdtName")->setText("mokré louky");
  // The space in "mokré louky" is refused, and the focus goes back to the name field.
  Click(dialog, "BtnEdit");
  QCOMPARE(prompts->errors.value(0),
           QString("Název modifikátoru nesmí obsahovat mezeru, tabulátor ani znaky ; = # [ ]"));
  QCOMPARE(QApplication::focusWidget(), Child<QWidget>(dialog, "EdtName"));
  Child<QLineEdit>(dialog, "EdtName")->setText("mokro");
  // The name "mokro" is acceptable now, but the sign line "wet=1" is refused, so the second error
  // moves the focus to the negative signs field.
  Child<QPlainTextEdit>(dialog, "MemNegative")->setPlainText("tree\nwet=1");
  Click(dialog, "BtnAdd");
  QCOMPARE(prompts->errors.size(), 2);
  QCOMPARE(QApplication::focusWidget(), Child<QWidget>(dialog, "MemNegative"));
  // Neither refused command changed the dialog's list.
  QCOMPARE(RulesText(dialog.FitnessModificators()), before);
}

void FitnessDialogTest::signNamesDroppedIntoFields() {
  TMapParameters definition;
  FillRules(definition);
  TFFitness dialog;
  dialog.SetParameters(definition);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  auto& signs = *Child<QListWidget>(dialog, "LstSigns");
  // The drag data of the sign "grass" (row 2 of the signs list) is built once and dropped several
  // times below.
  const auto grass = test::DragData(signs, signs.model()->index(2, 0));
  for (const char* name : {"MemPositive", "MemNegative"}) {
    auto* field = Child<QPlainTextEdit>(dialog, name);
    QCOMPARE(test::DragAndDrop(*field, *grass, {5, 5}), test::TDropResult::Dropped);
    QCOMPARE(test::DragAndDrop(*field, *grass, {5, 5}), test::TDropResult::Dropped);
    // A second drop adds the name on its own line rather than replacing the first.
    QCOMPARE(field->toPlainText(), QString("grass\ngrass"));
  }
  // Lines of the modificators list are no sign names.
  QListWidget& list = RuleList(dialog);
  const auto line = test::DragData(list, list.model()->index(0, 0));
  // Drag data from the modificators list is refused by the sign fields.
  QCOMPARE(test::DragAndDrop(*Child<QPlainTextEdit>(dialog, "MemPositive"), *line, {5, 5}),
           test::TDropResult::Refused);
  // And the modificators list takes no sign name.
  QCOMPARE(test::DragAndDrop(list, *grass, test::RowPoint(list, list.model()->index(0, 0))),
           test::TDropResult::Refused);
}

void FitnessDialogTest::filesAndFailedLoad() {
  TMapParameters definition;
  FillRules(definition);
  std::string saved;
  test::CheckListFiles<TFFitness>(
      definition, "LstModificators",
      "fitness modificator\r\nname=a; modificator=1; \r\n"
      "fitness modificator\r\nname=b; modificator=x; \r\n",
      "Modifikátory fitness (*.mmfm);;Všechny soubory (*)",
      [](const TFFitness& dialog) {
        // The names of the rules the dialog currently holds, in list order.
        QStringList names;
        const TFitnessModificatorsList& rules = dialog.FitnessModificators();
        for (int32_t i = 0; i < rules.Count(); ++i) {
          names << QString::fromStdString(rules.Items(i)->Name);
        }
        return names;
      },
      saved);
  // The saved file holds the three FillRules rules in list order, each after a "fitness
  // modificator" line, with CRLF line ends.
  QCOMPARE(saved, std::string("fitness modificator\r\n"
                              "name=wet; positive=[water]; negative=[]; modificator=-20; \r\n"
                              "fitness modificator\r\n"
                              "name=wood; positive=[tree]; negative=[water]; modificator=15; \r\n"
                              "fitness modificator\r\n"
                              "name=food; positive=[grass]; negative=[]; modificator=5; \r\n"));
}

}  // namespace ornavel

QTEST_MAIN(ornavel::FitnessDialogTest)
#include "FitnessDialogTest.moc"
