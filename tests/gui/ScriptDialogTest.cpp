// The script editor: its controls and texts, every command on the tree's lines, the drags of
// titles and lines, the check on OK, files, and what reaches the caller's definition.
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "ui/Controls.h"
#include "tests/gui/support/DialogAccess.h"
#include "dialogs/DialogScript.h"
#include "tests/gui/support/DragAndDrop.h"
#include "tests/gui/support/ScriptOutline.h"
#include "tests/support/MapDefinitions.h"
#include "dialogs/ScriptRules.h"
#include "tests/gui/support/ScriptedPrompts.h"
#include "tests/support/TestSupport.h"

namespace ornavel {

using test::ButtonTexts;
using test::Child;
using test::Click;
using test::GroupTitles;
using test::Outline;

namespace {

// The sample definition: types forest and lake; script forest:3(lake:1) lake:2.
void FillScript(TMapParameters& definition) {
  test::FillSampleDefinition(definition);
}

QTreeWidget& Tree(QDialog& dialog) {
  return *Child<QTreeWidget>(dialog, "TreeScript");
}
QString Outline(QDialog& dialog) {
  return Outline(TreeLines(Tree(dialog)));
}

void Select(QDialog& dialog, const std::vector<int>& path) {
  QTreeWidgetItem* line = LineAt(Tree(dialog), path);
  if (line == nullptr) qFatal("no such line");
  Tree(dialog).setCurrentItem(line);
}

QListWidget& Titles(QDialog& dialog) {
  return *Child<QListWidget>(dialog, "LstLandscapes");
}

void SelectTitle(QDialog& dialog, int row) {
  Titles(dialog).setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

QPoint LinePoint(QDialog& dialog, const std::vector<int>& path) {
  return Tree(dialog).visualItemRect(LineAt(Tree(dialog), path)).center();
}

}  // namespace

class ScriptDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void layoutAndTexts();
  void showsTheScript();
  void lineCommandsReachTheCaller();
  void stornoLeavesTheCaller();
  void unreadableLineKeepsTheDialogOpen();
  void emptyTreeGivesEmptyScript();
  void titlesDroppedOnTheTree();
  void linesDraggedInsideTheTree();
  void filesAndFailedLoad();
};

void ScriptDialogTest::layoutAndTexts() {
  TFScript dialog;
  QCOMPARE(dialog.windowTitle(), QString("Skript"));
  QCOMPARE(dialog.size(), QSize(429, 502));
  QCOMPARE(ButtonTexts(dialog, {"BtnEdit", "BtnAdd", "BtnDeselect", "BtnAddFromList", "BtnDelete",
                                "BtnSave", "BtnLoad", "BtnOK", "BtnCancel"}),
           QStringList({"Upravit", "Přidat", "Odznačit", "Přidat ze seznamu", "Smazat", "Uložit",
                        "Nahrát", "OK", "Storno"}));
  QCOMPARE(GroupTitles(dialog), QStringList({"Skript", "Krajiny"}));
}

void ScriptDialogTest::showsTheScript() {
  TMapParameters definition;
  FillScript(definition);
  TFScript dialog;
  dialog.SetParameters(definition);
  QCOMPARE(Outline(dialog), QString("3 forest(1 lake), 2 lake"));
  QCOMPARE(Titles(dialog).count(), 2);
  QCOMPARE(Titles(dialog).item(1)->text(), QString("lake"));
  Select(dialog, {0, 0});
  QCOMPARE(Child<QLineEdit>(dialog, "EdtLine")->text(), QString("1 lake"));

  TMapParameters none;  // a definition without a script shows an empty tree
  dialog.SetParameters(none);
  QCOMPARE(Tree(dialog).topLevelItemCount(), 0);
}

void ScriptDialogTest::lineCommandsReachTheCaller() {
  test::TPromptScope prompts;
  TMapParameters definition;
  FillScript(definition);
  test::RunEditor<TFScript>(definition, [](TFScript& dialog) {
    auto* text = Child<QLineEdit>(dialog, "EdtLine");
    Select(dialog, {1});
    text->setText("4 lake");
    Click(dialog, "BtnEdit");
    text->setText("2 forest");
    Click(dialog, "BtnAdd");  // the first sub-line of the selected line, which opens
    QVERIFY(LineAt(Tree(dialog), {1})->isExpanded());
    Click(dialog, "BtnDeselect");
    QCOMPARE(text->text(), QString());
    QVERIFY(Tree(dialog).selectedItems().isEmpty());
    Click(dialog, "BtnEdit");  // nothing selected: nothing changes
    text->setText("1 lake");
    Click(dialog, "BtnAdd");          // no line selected: the last top-level line
    Click(dialog, "BtnAddFromList");  // no title selected: nothing
    SelectTitle(dialog, 0);
    Select(dialog, {0, 0});
    Click(dialog, "BtnAddFromList");  // a bare title, as a first sub-line
    QCOMPARE(Outline(dialog), QString("3 forest(1 lake(forest)), 4 lake(2 forest), 1 lake"));
    Select(dialog, {1});
    Click(dialog, "BtnDelete");  // with its sub-lines
    QCOMPARE(Outline(dialog), QString("3 forest(1 lake(forest)), 1 lake"));
    Click(dialog, "BtnOK");
  });
  // A bare title is an entry with the count 1.
  QCOMPARE(test::ScriptOutline(*definition.Script()),
           std::string(":0(forest:3(lake:1(forest:1)) lake:1)"));
  QVERIFY(prompts->errors.isEmpty());
}

void ScriptDialogTest::stornoLeavesTheCaller() {
  TMapParameters definition;
  FillScript(definition);
  const std::string before = test::ScriptOutline(*definition.Script());
  test::RunEditor<TFScript>(definition, [](TFScript& dialog) {
    Select(dialog, {0});
    Click(dialog, "BtnDelete");
    Click(dialog, "BtnCancel");
  });
  QCOMPARE(test::ScriptOutline(*definition.Script()), before);
}

void ScriptDialogTest::unreadableLineKeepsTheDialogOpen() {
  test::TPromptScope prompts;
  TMapParameters definition;
  FillScript(definition);
  const std::string before = test::ScriptOutline(*definition.Script());
  int result = test::RunEditor<TFScript>(definition, [](TFScript& dialog) {
    // A bare title holding a blank: its first word is taken for the count.
    Select(dialog, {0});
    Child<QLineEdit>(dialog, "EdtLine")->setText("old forest");
    Click(dialog, "BtnAdd");
    Click(dialog, "BtnDeselect");
    Click(dialog, "BtnOK");
    QVERIFY(dialog.isVisible());
    QCOMPARE(Tree(dialog).currentItem(), LineAt(Tree(dialog), {0, 0}));
    QCOMPARE(Child<QLineEdit>(dialog, "EdtLine")->text(), QString("old forest"));
  });
  QCOMPARE(result, int(QDialog::Rejected));
  QCOMPARE(prompts->errors, QStringList{test::CoreMessage("'old' is not a valid integer value")});
  QCOMPARE(prompts->errorDetails, QStringList{"'old' is not a valid integer value"});
  QCOMPARE(test::ScriptOutline(*definition.Script()), before);

  // Typing a count in front repairs it.
  result = test::RunEditor<TFScript>(definition, [](TFScript& dialog) {
    Select(dialog, {0});
    Child<QLineEdit>(dialog, "EdtLine")->setText("old forest");
    Click(dialog, "BtnAdd");
    Click(dialog, "BtnOK");
    Select(dialog, {0, 0});
    Child<QLineEdit>(dialog, "EdtLine")->setText("1 old forest");
    Click(dialog, "BtnEdit");
    Click(dialog, "BtnOK");
  });
  QCOMPARE(result, int(QDialog::Accepted));
  QCOMPARE(definition.Script()->FirstChild->FirstChild->LTName, std::string("old forest"));
}

void ScriptDialogTest::emptyTreeGivesEmptyScript() {
  TMapParameters definition;
  FillScript(definition);
  test::RunEditor<TFScript>(definition, [](TFScript& dialog) {
    Tree(dialog).clear();
    Click(dialog, "BtnOK");
  });
  QVERIFY(definition.Script() != nullptr);
  QCOMPARE(test::ScriptOutline(*definition.Script()), std::string(":0"));
}

void ScriptDialogTest::titlesDroppedOnTheTree() {
  TMapParameters definition;
  FillScript(definition);
  TFScript dialog;
  dialog.SetParameters(definition);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  SelectTitle(dialog, 1);
  const auto lake = test::DragData(Titles(dialog), Titles(dialog).model()->index(1, 0));
  QCOMPARE(test::DragAndDrop(Tree(dialog), *lake, LinePoint(dialog, {1})),
           test::TDropResult::Dropped);
  QCOMPARE(test::DragAndDrop(Tree(dialog), *lake, test::BelowLines(Tree(dialog))),
           test::TDropResult::Dropped);
  QCOMPARE(Outline(dialog), QString("3 forest(1 lake), 2 lake(lake), lake"));
  QVERIFY(LineAt(Tree(dialog), {1})->isExpanded());
  // The titles list takes no drop.
  const auto line = test::DragData(Tree(dialog), Tree(dialog).model()->index(0, 0));
  QCOMPARE(test::DragAndDrop(Titles(dialog), *line, {5, 5}), test::TDropResult::Refused);
}

void ScriptDialogTest::linesDraggedInsideTheTree() {
  TMapParameters definition;
  FillScript(definition);
  test::RunEditor<TFScript>(definition, [](TFScript& dialog) {
    QTreeWidget& tree = Tree(dialog);
    Select(dialog, {0});  // the press of the drag selects the dragged line
    const auto forest = test::DragData(tree, tree.model()->index(0, 0));
    // Onto itself or its own sub-line: refused while the pointer is over them (the drag enters
    // the tree over the line itself).
    QCOMPARE(test::DragAndDrop(tree, *forest, LinePoint(dialog, {0})),
             test::TDropResult::RefusedOnMove);
    QCOMPARE(test::DragAndDrop(tree, *forest, LinePoint(dialog, {0, 0})),
             test::TDropResult::RefusedOnMove);
    QCOMPARE(Outline(dialog), QString("3 forest(1 lake), 2 lake"));
    // Onto another line: its first sub-line; that line opens and is selected.
    QCOMPARE(test::DragAndDrop(tree, *forest, LinePoint(dialog, {1})), test::TDropResult::Dropped);
    QCOMPARE(Outline(dialog), QString("2 lake(3 forest(1 lake))"));
    QCOMPARE(tree.currentItem(), LineAt(tree, {0}));
    // Onto empty space: the end of the top level.
    Select(dialog, {0, 0, 0});
    const auto inner = test::DragData(tree, tree.model()->index(0, 0));
    QCOMPARE(test::DragAndDrop(tree, *inner, test::BelowLines(tree)), test::TDropResult::Dropped);
    QCOMPARE(Outline(dialog), QString("2 lake(3 forest), 1 lake"));
    // A line of another tree is none of this tree's lines.
    QTreeWidget other;
    std::unique_ptr<QMimeData> foreign(OwnLineMimeData(&other, 0));
    QCOMPARE(test::DragAndDrop(tree, *foreign, LinePoint(dialog, {1})), test::TDropResult::Refused);
    Click(dialog, "BtnOK");
  });
  QCOMPARE(test::ScriptOutline(*definition.Script()), std::string(":0(lake:2(forest:3) lake:1)"));
}

void ScriptDialogTest::filesAndFailedLoad() {
  test::TPromptScope prompts;
  test::TempDir dir;
  TMapParameters definition;
  FillScript(definition);
  const QString saved = QString::fromStdString(dir.File("script.mmcs"));
  const std::string broken = dir.File("broken.mmcs");
  test::WriteFile(broken, "<script><ScriptNode LTName=\"\" Count=\"0\"><ScriptNode");
  prompts->files = {saved, saved, QString::fromStdString(broken)};
  TFScript dialog;
  dialog.SetParameters(definition);
  SelectTitle(dialog, 0);
  Click(dialog, "BtnAddFromList");  // a bare title
  Click(dialog, "BtnSave");
  Click(dialog, "BtnLoad");
  QCOMPARE(Outline(dialog), QString("3 forest(1 lake), 2 lake, 1 forest"));
  // A file that fails to load changes neither the tree nor the script.
  Click(dialog, "BtnLoad");
  QCOMPARE(prompts->errors.size(), 1);
  QCOMPARE(Outline(dialog), QString("3 forest(1 lake), 2 lake, 1 forest"));
  QCOMPARE(test::ScriptOutline(*dialog.Script()),
           std::string(":0(forest:3(lake:1) lake:2 forest:1)"));
  // A line that cannot be read: no file dialog, no file.
  Child<QLineEdit>(dialog, "EdtLine")->setText("x y");
  Click(dialog, "BtnDeselect");
  Child<QLineEdit>(dialog, "EdtLine")->setText("x y");
  Click(dialog, "BtnAdd");
  Click(dialog, "BtnSave");
  QCOMPARE(prompts->errors.size(), 2);
  const QString filter = QStringLiteral("Skript krajiny (*.mmcs);;Všechny soubory (*)");
  QCOMPARE(prompts->fileFilters, QStringList({filter, filter, filter}));
  QVERIFY(prompts->unanswered.isEmpty());
}

}  // namespace ornavel

QTEST_MAIN(ornavel::ScriptDialogTest)
#include "ScriptDialogTest.moc"
