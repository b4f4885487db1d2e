// The signs editor and the draw-order dialog: their controls and texts, every command, the
// drags that reorder and add lines, files, and what reaches the caller's definition.
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "ui/Appearance.h"
#include "ui/Controls.h"
#include "tests/gui/support/DialogAccess.h"
#include "dialogs/DialogDrawOrder.h"
#include "dialogs/DialogMapParameters.h"
#include "dialogs/DialogSigns.h"
#include "tests/gui/support/DragAndDrop.h"
#include "tests/gui/support/ScriptedPrompts.h"
#include "tests/support/TestSupport.h"

namespace ornavel {

using test::ButtonTexts;
using test::Child;
using test::Click;
using test::LabelTexts;
using test::Lines;
using test::SelectLine;

namespace {

const QString kFilter = QStringLiteral("Vizualizace znaků (*.mmsv);;Všechny soubory (*)");

// Four signs, the last one without colour; NumberOfSigns says five, so one is missing.
void FillSigns(TMapParameters& definition) {
  // A 10 by 10 map with a nest limit of 50; cancelledEditorRefreshesMapParameters expects the 50
  // to come back after a cancelled sign edit.
  definition.SetMapSizeX(10);
  definition.SetMapSizeY(10);
  definition.SetMaxNestCnt(50);
  // Five signs are declared but only four records follow, so the draw-order sign list shows a
  // fifth line, "no Name".
  definition.SetNumberOfSigns(5);
  auto signs = std::make_unique<TSignVisualizationsList>();
  for (const char* record :
       {"Name=tráva; Category=Main; Color=65280; ", "Name=keř; Category=Main; Color=32768; ",
        "Name=voda; Category=Main; Color=16711680; ", "Name=kámen; Category=Sub; Color=none; "}) {
    // Each record is parsed from the same "Name=…; Category=…; Color=…; " text that FormatRecord
    // writes back, so SignsText can compare stored signs against these literals. For example,
    // Color=65280 is drawn as QColor(0, 255, 0) and 32768 is read as TRGBColor(0, 128, 0).
    signs->Add(std::make_unique<TSignVisualization>(record));
  }
  definition.SetSignVisualizations(std::move(signs));
}

// Names are collected in list order so they can be compared directly with the texts of the list
// widget.
QStringList SignNames(const TSignVisualizationsList& signs) {
  QStringList names;
  for (int32_t i = 0; i < signs.Count(); ++i) names << QString::fromStdString(signs.Items(i)->Name);
  return names;
}

// Every sign becomes one record line ending in "\n". A whole definition's signs can then be
// compared before and after an editor run as one string.
std::string SignsText(const TMapParameters& definition) {
  std::string text;
  for (int32_t i = 0; i < definition.SignVisualizationCount(); ++i) {
    text += definition.SignVisualization(i)->FormatRecord() + "\n";
  }
  return text;
}

// Both TFSigns and TDrawOrder name their sign list "LstSigns", so the same helper serves both
// dialogs.
QListWidget& SignList(QDialog& dialog) {
  return *Child<QListWidget>(dialog, "LstSigns");
}

// The user of the signs editor deletes the first sign and closes with the button.
auto DeleteFirstSignThen(const char* button) {
  // This is pushed into prompts->dialogs and receives the signs editor that BtnSigns opens. It
  // returns the result set by the closing button, either accepted or rejected.
  return [button](QDialog& signs) {
    SelectLine(SignList(signs), 0);
    Click(signs, "BtnDelete");
    Click(signs, button);
    return signs.result();
  };
}

}  // namespace

// Qt Test runs each private slot as a separate test function. Each builds its own definition and
// dialogs, so no state carries over between slots.
class SignsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void signsLayoutAndTexts();
  void clickShowsTheSign();
  void addEditDeleteReachTheCaller();
  void stornoLeavesTheCaller();
  void refusedNameKeepsTheList();
  void colourButtonAndNoColour();
  void linesAreDrawnInTheirColours();
  void dragReordersTheSigns();
  void filesAndFailedLoad();
  void cancelledEditorRefreshesMapParameters();

  // The draw-order tests reuse FillSigns: three main signs (tráva, keř, voda) and one subsidiary
  // sign (kámen).
  void drawOrderLayoutAndLists();
  void drawOrderCommands();
  void drawOrderKeys();
  void drawOrderDrops();
  void drawOrderReachesTheCaller();
};

// --- signs ------------------------------------------------------------------------------------

void SignsDialogTest::signsLayoutAndTexts() {
  TFSigns dialog;
  QCOMPARE(dialog.windowTitle(), QString("Vizualizace znaků"));
  QCOMPARE(dialog.size(), QSize(358, 388));
  QCOMPARE(ButtonTexts(dialog, {"BtnColor", "BtnEdit", "BtnAdd", "BtnDelete", "BtnLoad", "BtnSave",
                                "BtnOK", "BtnCancel"}),
           QStringList(
               {"Změnit barvu", "Úpravy", "Přidat", "Smazat", "Nahrát", "Uložit", "OK", "Storno"}));
  QCOMPARE(LabelTexts(dialog), QStringList({"Ukazatel :", "Jméno :", "Kategorie", "Barva"}));
  auto* category = Child<QComboBox>(dialog, "CmbCategory");
  QCOMPARE(category->count(), 2);
  QCOMPARE(category->itemText(0), QString("Hlavní"));
  QCOMPARE(category->itemText(1), QString("Vedlejší"));
  // The category starts with no entry chosen. An edit that leaves it at -1 stores a category that
  // is neither main nor subsidiary.
  QCOMPARE(category->currentIndex(), -1);
  QCOMPARE(Child<QCheckBox>(dialog, "ChkHasColor")->text(), QString("Má barvu"));
  // The swatch is disabled, so its colour can only change through BtnColor.
  QVERIFY(!Child<TColorSwatch>(dialog, "EdtColor")->isEnabled());
}

void SignsDialogTest::clickShowsTheSign() {
  TMapParameters definition;
  FillSigns(definition);
  TFSigns dialog;
  dialog.SetParameters(definition);
  QCOMPARE(Lines(SignList(dialog)), QStringList({"tráva", "keř", "voda", "kámen"}));
  SelectLine(SignList(dialog), 1);
  // LblIndex shows the zero-based row of the selected sign, here 1 for the second line.
  QCOMPARE(Child<QLabel>(dialog, "LblIndex")->text(), QString("1"));
  QCOMPARE(Child<QLineEdit>(dialog, "EdtName")->text(), QString("keř"));
  QCOMPARE(Child<QComboBox>(dialog, "CmbCategory")->currentText(), QString("Hlavní"));
  QVERIFY(Child<QCheckBox>(dialog, "ChkHasColor")->isChecked());
  QCOMPARE(Child<TColorSwatch>(dialog, "EdtColor")->Color(), TRGBColor(0, 128, 0));

  SelectLine(SignList(dialog), 3);
  QCOMPARE(Child<QComboBox>(dialog, "CmbCategory")->currentText(), QString("Vedlejší"));
  QVERIFY(!Child<QCheckBox>(dialog, "ChkHasColor")->isChecked());
  // Without a colour the field shows the window background.
  QCOMPARE(ToQColor(Child<TColorSwatch>(dialog, "EdtColor")->Color()),
           dialog.palette().color(QPalette::Base));
}

void SignsDialogTest::addEditDeleteReachTheCaller() {
  test::TPromptScope prompts;
  TMapParameters definition;
  FillSigns(definition);
  // The draw order is set to "voda" only, to show that OK replaces it rather than keeping it.
  definition.ClearDrawOrder();
  definition.AddToDrawOrder("voda");
  const int result = test::RunEditor<TFSigns>(definition, [](TFSigns& dialog) {
    // "Přidat" with the third sign selected: the new sign is number 2.
    SelectLine(SignList(dialog), 2);
    Child<QLineEdit>(dialog, "EdtName")->setText("květiny");
    Child<QComboBox>(dialog, "CmbCategory")->setCurrentIndex(1);
    Child<QCheckBox>(dialog, "ChkHasColor")->setChecked(false);
    Click(dialog, "BtnAdd");
    // The new sign is inserted at the selected row and becomes selected. voda shifts to row 3 and
    // kámen to row 4, which is why row 4 is deleted next.
    QCOMPARE(SelectedRow(SignList(dialog)), 2);
    // "Úpravy" with the category left empty: neither main nor subsidiary.
    SelectLine(SignList(dialog), 0);
    Child<QComboBox>(dialog, "CmbCategory")->setCurrentIndex(-1);
    Click(dialog, "BtnEdit");
    SelectLine(SignList(dialog), 4);  // kámen
    Click(dialog, "BtnDelete");
    // After a delete nothing is selected. The following delete and edit therefore have no line to
    // act on, and the list keeps four names.
    QCOMPARE(SelectedRow(SignList(dialog)), -1);
    Click(dialog, "BtnDelete");  // nothing selected: nothing happens
    Click(dialog, "BtnEdit");
    QCOMPARE(Lines(SignList(dialog)), QStringList({"tráva", "keř", "květiny", "voda"}));
    Click(dialog, "BtnOK");
  });
  QCOMPARE(result, int(QDialog::Accepted));
  QCOMPARE(SignsText(definition), std::string("Name=tráva; Category=Main; Color=65280; \n"
                                              "Name=keř; Category=Main; Color=32768; \n"
                                              "Name=květiny; Category=Sub; Color=none; \n"
                                              "Name=voda; Category=Main; Color=16711680; \n"));
  // The first sign, edited with the category left at -1, now has category 2.
  QCOMPARE(definition.SignCategory(0), 2);
  // Applying the signs resets the draw order to every main sign.
  QCOMPARE(definition.DrawOrder(), (std::vector<std::string>{"1", "3"}));
  QVERIFY(prompts->errors.isEmpty());
}

void SignsDialogTest::stornoLeavesTheCaller() {
  TMapParameters definition;
  FillSigns(definition);
  const std::string before = SignsText(definition);
  const int result = test::RunEditor<TFSigns>(definition, [](TFSigns& dialog) {
    SelectLine(SignList(dialog), 0);
    Click(dialog, "BtnDelete");
    // Storno discards the deletion; the definition's signs must match the text captured before the
    // run.
    Click(dialog, "BtnCancel");
  });
  QCOMPARE(result, int(QDialog::Rejected));
  QCOMPARE(SignsText(definition), before);
}

void SignsDialogTest::refusedNameKeepsTheList() {
  test::TPromptScope prompts;
  TMapParameters definition;
  FillSigns(definition);
  TFSigns dialog;
  dialog.SetParameters(definition);
  // The dialog is shown because the focus and selection checks below only work on a visible
  // window.
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  SelectLine(SignList(dialog), 0);
  auto* name = Child<QLineEdit>(dialog, "EdtName");
  for (const char* button : {"BtnEdit", "BtnAdd"}) {
    name->setText("vysoká tráva");
    Click(dialog, button);
    // takeFirst consumes the message, so each of the two buttons must raise exactly one error of
    // its own.
    QCOMPARE(prompts->errors.takeFirst(),
             QString("Název znaku nesmí obsahovat mezeru, tabulátor ani znaky ; = # [ ]"));
    QCOMPARE(SignNames(dialog.SignVisualizations()),
             QStringList({"tráva", "keř", "voda", "kámen"}));
    QCOMPARE(QApplication::focusWidget(), name);
    // The refused name stays in the field, fully selected, ready to be retyped.
    QCOMPARE(name->selectedText(), QString("vysoká tráva"));
  }
}

void SignsDialogTest::colourButtonAndNoColour() {
  test::TPromptScope prompts;
  TMapParameters definition;
  FillSigns(definition);
  // Scripted colour answers: the first BtnColor gets (10, 20, 30), and the second gets nullopt,
  // which acts as a cancelled colour dialog.
  prompts->colors = {QColor(10, 20, 30), std::nullopt};
  test::RunEditor<TFSigns>(definition, [](TFSigns& dialog) {
    SelectLine(SignList(dialog), 3);  // kámen, no colour
    Click(dialog, "BtnColor");
    // Choosing a colour also ticks ChkHasColor on a sign that had none.
    QVERIFY(Child<QCheckBox>(dialog, "ChkHasColor")->isChecked());
    QCOMPARE(Child<TColorSwatch>(dialog, "EdtColor")->Color(), TRGBColor(10, 20, 30));
    Click(dialog, "BtnColor");  // cancelled: the field keeps its colour
    QCOMPARE(Child<TColorSwatch>(dialog, "EdtColor")->Color(), TRGBColor(10, 20, 30));
    // The picked colour reaches kámen (row 3) only through this edit.
    Click(dialog, "BtnEdit");
    SelectLine(SignList(dialog), 0);
    Child<QCheckBox>(dialog, "ChkHasColor")->setChecked(false);
    // Unticking ChkHasColor and editing removes tráva's colour, as HasSignColor(0) then confirms.
    Click(dialog, "BtnEdit");
    Click(dialog, "BtnOK");
  });
  QVERIFY(!definition.HasSignColor(0));
  QCOMPARE(*definition.SignColor(3), TRGBColor(10, 20, 30));
}

void SignsDialogTest::linesAreDrawnInTheirColours() {
  TMapParameters definition;
  FillSigns(definition);
  TFSigns dialog;
  dialog.SetParameters(definition);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QListWidget& list = SignList(dialog);
  // The row's pixel is sampled 3 px inside its right edge at mid-height, away from the name text.
  // This needs the shown window so grab() paints the real list.
  const auto background = [&list](int row) {
    const QImage image = list.viewport()->grab().toImage();
    const QRect line = list.visualItemRect(list.item(row));
    return image.pixelColor(line.right() - 3, line.center().y());
  };
  QCOMPARE(background(0), QColor(0, 255, 0));
  QCOMPARE(background(3), list.palette().color(QPalette::Base));
  // A selected line without a colour is painted grey. A selected line with a colour (row 1) keeps
  // that colour instead of the selection highlight.
  SelectLine(list, 3);  // selected without a colour: grey
  QCOMPARE(background(3), QColor(Qt::gray));
  SelectLine(list, 1);  // selected with a colour: still its colour
  QCOMPARE(background(1), QColor(0, 128, 0));
}

void SignsDialogTest::dragReordersTheSigns() {
  TMapParameters definition;
  FillSigns(definition);
  test::RunEditor<TFSigns>(definition, [](TFSigns& dialog) {
    QListWidget& list = SignList(dialog);
    // The line is selected first, as the mouse press of a real drag would do.
    SelectLine(list, 0);
    const auto data = test::DragData(list, list.model()->index(0, 0));
    // Row 0 (tráva) dropped on row 2 moves there: keř, voda, tráva, kámen. The moved line stays
    // selected at row 2.
    QCOMPARE(test::DragAndDrop(list, *data, test::RowPoint(list, list.model()->index(2, 0))),
             test::TDropResult::Dropped);
    QCOMPARE(Lines(list), QStringList({"keř", "voda", "tráva", "kámen"}));
    QCOMPARE(SelectedRow(list), 2);
    // The dialog's own sign list is reordered together with the widget lines.
    QCOMPARE(SignNames(dialog.SignVisualizations()), Lines(list));
    // Below the last line there is no line to move to.
    const auto again = test::DragData(list, list.model()->index(0, 0));
    // The drop is accepted below the last line, but keř stays at row 0, so the order is unchanged.
    QCOMPARE(test::DragAndDrop(list, *again, test::BelowLines(list)), test::TDropResult::Dropped);
    QCOMPARE(Lines(list), QStringList({"keř", "voda", "tráva", "kámen"}));
    // A line of another list is no line of this one.
    TFSigns other;
    other.SetParameters(TMapParameters());
    // A line from another TFSigns is refused even though it has the same format as this list's own
    // lines.
    std::unique_ptr<QMimeData> foreign(OwnLineMimeData(&SignList(other), 0));
    QCOMPARE(test::DragAndDrop(list, *foreign, test::RowPoint(list, list.model()->index(1, 0))),
             test::TDropResult::Refused);
    // A plain sign-name payload, the kind the draw-order dialog drags, is also refused; the signs
    // list only reorders its own lines.
    std::unique_ptr<QMimeData> name(TextMimeData(kSignNameFormat, "voda"));
    QCOMPARE(test::DragAndDrop(list, *name, test::RowPoint(list, list.model()->index(1, 0))),
             test::TDropResult::Refused);
    Click(dialog, "BtnOK");
  });
  // After OK the definition holds the reordered signs: keř first and tráva third.
  QCOMPARE(definition.SignName(0), std::string("keř"));
  QCOMPARE(definition.SignName(2), std::string("tráva"));
}

void SignsDialogTest::filesAndFailedLoad() {
  TMapParameters definition;
  FillSigns(definition);
  std::string saved;
  // The helper gets the list name, a file text to load, the expected filter and a reader of the
  // dialog's names. It hands back through `saved` the text the dialog wrote.
  test::CheckListFiles<TFSigns>(
      definition, "LstSigns",
      "sign visualization\r\nName=a; Category=Main; Color=none; \r\n"
      "sign visualization\r\nName=b; Color=abc; \r\n",
      "Vizualizace znaků (*.mmsv);;Všechny soubory (*)",
      [](const TFSigns& dialog) { return SignNames(dialog.SignVisualizations()); }, saved);
  // The saved file has, for every sign in order, a "sign visualization" line followed by its
  // record, all ending in CRLF.
  QCOMPARE(saved, std::string("sign visualization\r\nName=tráva; Category=Main; Color=65280; \r\n"
                              "sign visualization\r\nName=keř; Category=Main; Color=32768; \r\n"
                              "sign visualization\r\nName=voda; Category=Main; Color=16711680; \r\n"
                              "sign visualization\r\nName=kámen; Category=Sub; Color=none; \r\n"));
}

void SignsDialogTest::cancelledEditorRefreshesMapParameters() {
  test::TPromptScope prompts;
  TMapParameters definition;
  FillSigns(definition);
  TFMapParameters dialog;
  QCOMPARE(dialog.windowTitle(), QString("Parametry mapy"));
  QCOMPARE(dialog.size(), QSize(263, 167));
  dialog.SetParameters(definition);
  // Map size and sign count are shown but cannot be edited here; only the nest limit can.
  for (const char* fixed : {"SpnSizeX", "SpnSizeY", "SpnSigns"}) {
    QVERIFY(!Child<QSpinBox>(dialog, fixed)->isEnabled());
  }
  auto* nests = Child<QSpinBox>(dialog, "SpnNestLimit");
  QVERIFY(nests->isEnabled());
  nests->setValue(7);
  prompts->dialogs.push_back(DeleteFirstSignThen("BtnCancel"));
  Click(dialog, "BtnSigns");
  // Even a cancelled sign editor reloads the fields from the definition, so the unsaved 7 is
  // replaced by 50.
  QCOMPARE(nests->value(), 50);  // shown again from the definition
  nests->setValue(30);
  prompts->dialogs.push_back(DeleteFirstSignThen("BtnOK"));
  // This time the scripted editor deletes tráva and presses OK, so keř becomes sign 0 in the
  // definition.
  Click(dialog, "BtnSigns");
  nests->setValue(500);  // more than the 100 patches
  Click(dialog, "BtnOK");
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  dialog.ApplyParameters(definition);
  // ApplyParameters stores 100, not the 500 that was typed.
  QCOMPARE(definition.MaxNestCnt(), 100);
  QCOMPARE(definition.SignName(0), std::string("keř"));
  // Every scripted sign editor was consumed, so BtnSigns opened the editor exactly twice.
  QVERIFY(prompts->unanswered.isEmpty());
}

// --- draw order -------------------------------------------------------------------------------

void SignsDialogTest::drawOrderLayoutAndLists() {
  TMapParameters definition;
  FillSigns(definition);
  TDrawOrder dialog;
  QCOMPARE(dialog.windowTitle(), QString("Pořadí vykreslování"));
  QCOMPARE(dialog.size(), QSize(422, 445));
  QCOMPARE(ButtonTexts(dialog, {"BtnAdd", "BtnDelete", "BtnClear", "BtnOK", "BtnCancel"}),
           QStringList({"Přidat", "Smazat", "Vyčisit", "OK", "Storno"}));
  dialog.SetParameters(definition);
  // The sign list shows all five declared signs. The order list starts with the three main signs;
  // kámen is subsidiary and is left out.
  QCOMPARE(Lines(SignList(dialog)), QStringList({"tráva", "keř", "voda", "kámen", "no Name"}));
  QCOMPARE(dialog.Lines(), QStringList({"tráva", "keř", "voda"}));
  QCOMPARE(Lines(*Child<QListWidget>(dialog, "LstDrawOrder")), dialog.Lines());
}

void SignsDialogTest::drawOrderCommands() {
  TMapParameters definition;
  FillSigns(definition);
  TDrawOrder dialog;
  dialog.SetParameters(definition);
  auto& order = *Child<QListWidget>(dialog, "LstDrawOrder");
  // With nothing selected in either list, the first sign name goes to the top of the order and
  // becomes selected.
  Click(dialog, "BtnAdd");  // nothing selected anywhere: the first name, at the top
  QCOMPARE(dialog.Lines(), QStringList({"tráva", "tráva", "keř", "voda"}));
  QCOMPARE(SelectedRow(order), 0);
  SelectLine(SignList(dialog), 3);
  SelectLine(order, 2);
  // kámen (sign row 3) goes in directly below keř at order row 2. Selection moves to the new line
  // at row 3.
  Click(dialog, "BtnAdd");  // just below the selected line, which it replaces as selected
  QCOMPARE(dialog.Lines(), QStringList({"tráva", "tráva", "keř", "kámen", "voda"}));
  QCOMPARE(SelectedRow(order), 3);
  SelectLine(order, 4);
  // Deleting the last line moves the selection up to the new last line instead of clearing it.
  Click(dialog, "BtnDelete");  // the last line: the new last one is selected
  QCOMPARE(dialog.Lines(), QStringList({"tráva", "tráva", "keř", "kámen"}));
  QCOMPARE(SelectedRow(order), 3);
  Click(dialog, "BtnClear");
  QVERIFY(dialog.Lines().isEmpty());
  Click(dialog, "BtnDelete");  // nothing to remove
  QVERIFY(dialog.Lines().isEmpty());

  // A definition with no signs gives no name to add.
  TDrawOrder empty;  // no sign names: adding does nothing
  empty.SetParameters(TMapParameters());
  Click(empty, "BtnAdd");
  QVERIFY(empty.Lines().isEmpty());
}

void SignsDialogTest::drawOrderKeys() {
  TMapParameters definition;
  FillSigns(definition);
  TDrawOrder dialog;
  dialog.SetParameters(definition);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  auto& order = *Child<QListWidget>(dialog, "LstDrawOrder");
  QListWidget& signs = SignList(dialog);
  SelectLine(signs, 2);
  signs.setFocus();
  // Return on the sign list adds voda at the top, since no order line is selected, and that new
  // line becomes selected.
  QTest::keyClick(&signs, Qt::Key_Return);  // Enter adds and does not close the dialog
  QVERIFY(dialog.isVisible());
  QCOMPARE(dialog.Lines(), QStringList({"voda", "tráva", "keř", "voda"}));
  const QPoint keř = test::RowPoint(signs, signs.model()->index(1, 0));
  // A press and release come before the double-click, as with a real mouse. keř lands below the
  // selected voda at row 1.
  QTest::mousePress(signs.viewport(), Qt::LeftButton, {}, keř);
  QTest::mouseRelease(signs.viewport(), Qt::LeftButton, {}, keř);
  QTest::mouseDClick(signs.viewport(), Qt::LeftButton, {}, keř);
  QCOMPARE(dialog.Lines(), QStringList({"voda", "keř", "tráva", "keř", "voda"}));
  order.setFocus();
  SelectLine(order, 0);
  // The Delete key removes the selected top line, and row 0 stays selected.
  QTest::keyClick(&order, Qt::Key_Delete);
  QCOMPARE(dialog.Lines(), QStringList({"keř", "tráva", "keř", "voda"}));
  QCOMPARE(SelectedRow(order), 0);
}

void SignsDialogTest::drawOrderDrops() {
  TMapParameters definition;
  FillSigns(definition);
  TDrawOrder dialog;
  dialog.SetParameters(definition);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  auto& order = *Child<QListWidget>(dialog, "LstDrawOrder");
  QListWidget& signs = SignList(dialog);
  const auto row = [&order](int r) { return test::RowPoint(order, order.model()->index(r, 0)); };

  SelectLine(signs, 3);
  auto name = test::DragData(signs, signs.model()->index(3, 0));
  // A sign name dropped on order row 1 is inserted there, pushing keř and voda down.
  QCOMPARE(test::DragAndDrop(order, *name, row(1)), test::TDropResult::Dropped);
  QCOMPARE(dialog.Lines(), QStringList({"tráva", "kámen", "keř", "voda"}));
  // The same name payload is used again; dropped below the lines, it is appended at the end.
  QCOMPARE(test::DragAndDrop(order, *name, test::BelowLines(order)), test::TDropResult::Dropped);
  QCOMPARE(dialog.Lines(), QStringList({"tráva", "kámen", "keř", "voda", "kámen"}));

  auto line = test::DragData(order, order.model()->index(0, 0));
  // Dragging order row 0 (tráva) onto row 3 moves it. Without tráva the list is kámen, keř, voda,
  // kámen, and inserting at 3 gives kámen, keř, voda, tráva, kámen.
  QCOMPARE(test::DragAndDrop(order, *line, row(3)), test::TDropResult::Dropped);
  QCOMPARE(dialog.Lines(), QStringList({"kámen", "keř", "voda", "tráva", "kámen"}));
  // The sign names take no drop.
  QCOMPARE(test::DragAndDrop(signs, *line, test::RowPoint(signs, signs.model()->index(0, 0))),
           test::TDropResult::Refused);
}

void SignsDialogTest::drawOrderReachesTheCaller() {
  TMapParameters definition;
  FillSigns(definition);
  auto signs = definition.CopySignVisualizations();
  // The signs become tráva, keř, voda, keř, so two rows carry one name.
  signs->Items(3)->Name = "keř";  // two signs of one name
  definition.SetSignVisualizations(std::move(signs));
  test::RunEditor<TDrawOrder>(definition, [](TDrawOrder& dialog) {
    Click(dialog, "BtnClear");
    SelectLine(SignList(dialog), 3);
    // After Clear, the duplicate keř at sign row 3 goes to the top and is selected. voda is then
    // added below it.
    Click(dialog, "BtnAdd");
    SelectLine(SignList(dialog), 2);
    Click(dialog, "BtnAdd");
    Click(dialog, "BtnOK");
  });
  // Both "keř" lines are stored as the index of the first sign of that name.
  QCOMPARE(definition.DrawOrder(), (std::vector<std::string>{"1", "2"}));
  test::RunEditor<TDrawOrder>(definition, [](TDrawOrder& dialog) {
    Click(dialog, "BtnClear");
    // Cancel drops the cleared list, so the stored order stays "1", "2".
    Click(dialog, "BtnCancel");
  });
  QCOMPARE(definition.DrawOrder(), (std::vector<std::string>{"1", "2"}));
}

}  // namespace ornavel

QTEST_MAIN(ornavel::SignsDialogTest)
#include "SignsDialogTest.moc"
