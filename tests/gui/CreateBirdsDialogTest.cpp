// The add-birds dialog: the strategy list, the amount and the two buttons.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <limits>
#include <optional>
#include <utility>

#include "dialogs/BirdParametersRules.h"
#include "tests/gui/support/DialogAccess.h"
#include "dialogs/DialogCreateBirds.h"

namespace ornavel {

using test::Child;
using test::LabelTexts;

// Checks TFCreateBirds directly, without showing it to a user; each slot that needs a dialog
// builds a fresh one, so no selection or amount carries over from one slot to the next.
class CreateBirdsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void layoutAndTexts();
  void strategyOfEachItem_data();
  void strategyOfEachItem();
  void nothingSelectedGivesNoStrategy();
  void amountTakesTheWholeRange();
  void buttonsCloseWithTheirResult();
  void strategyNames();
};

void CreateBirdsDialogTest::layoutAndTexts() {
  TFCreateBirds dialog;
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Populace"));
  // The size is compared exactly, so any change to the form's geometry fails here.
  QCOMPARE(dialog.size(), QSize(236, 130));
  QVERIFY(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  QCOMPARE(LabelTexts(dialog), QStringList({"Typ Strategie", "Počet ptáků"}));
  auto* list = Child<QComboBox>(dialog, "CmbStrategy");
  QVERIFY(!list->isEditable());
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  QCOMPARE(items, QStringList({"Evoluce", "Filopatrie", "Vtištění", "Předurčené vtištění"}));
  QCOMPARE(Child<QPushButton>(dialog, "BtnOK")->text(), QStringLiteral("OK"));
  QCOMPARE(Child<QPushButton>(dialog, "BtnCancel")->text(), QStringLiteral("Storno"));
}

void CreateBirdsDialogTest::strategyOfEachItem_data() {
  QTest::addColumn<int>("index");
  QTest::addColumn<int>("kind");
  // Index and kind are given separately because item order alone decides the strategy: index 1
  // reads "Filopatrie" but must give TBirdKind::Hatchery.
  QTest::newRow("Evoluce") << 0 << int(TBirdKind::Evo);
  QTest::newRow("Filopatrie") << 1 << int(TBirdKind::Hatchery);
  QTest::newRow("Vtištění") << 2 << int(TBirdKind::Imprint);
  QTest::newRow("Předurčené vtištění") << 3 << int(TBirdKind::ImprintProb);
}

void CreateBirdsDialogTest::strategyOfEachItem() {
  QFETCH(int, index);
  QFETCH(int, kind);
  TFCreateBirds dialog;
  Child<QComboBox>(dialog, "CmbStrategy")->setCurrentIndex(index);
  const std::optional<TBirdKind> strategy = dialog.GetStrategy();
  QVERIFY(strategy.has_value());
  QCOMPARE(int(*strategy), kind);
}

void CreateBirdsDialogTest::nothingSelectedGivesNoStrategy() {
  TFCreateBirds dialog;
  // A fresh dialog has no item chosen: index -1 gives an empty optional, and the amount starts at
  // 0.
  QCOMPARE(Child<QComboBox>(dialog, "CmbStrategy")->currentIndex(), -1);
  QVERIFY(!dialog.GetStrategy().has_value());
  QCOMPARE(dialog.GetAmount(), 0);
  // Choosing and clearing again leaves no strategy.
  Child<QComboBox>(dialog, "CmbStrategy")->setCurrentIndex(2);
  Child<QComboBox>(dialog, "CmbStrategy")->setCurrentIndex(-1);
  QVERIFY(!dialog.GetStrategy().has_value());
}

void CreateBirdsDialogTest::amountTakesTheWholeRange() {
  TFCreateBirds dialog;
  auto* amount = Child<QSpinBox>(dialog, "SpnAmount");
  // Both int32_t limits and a negative value must come back unchanged, so the spin box range has
  // to span the whole int32_t range.
  for (const int32_t value :
       {-5, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 250}) {
    amount->setValue(value);
    QCOMPARE(dialog.GetAmount(), value);
  }
  // Typed text, the way a user enters it; no thousands separator appears.
  amount->selectAll();
  // selectAll makes the typed keys replace the old 250, and GetAmount sees -12 straight away,
  // while the field still has focus.
  QTest::keyClicks(amount, "-12");
  QCOMPARE(dialog.GetAmount(), -12);
  amount->setValue(1234567);
  QCOMPARE(amount->text(), QStringLiteral("1234567"));
}

void CreateBirdsDialogTest::buttonsCloseWithTheirResult() {
  // Each pass uses the same inputs and checks that both buttons hide the dialog with different
  // results. The chosen values are still readable after Cancel as well as after OK.
  for (const auto& [button, result] :
       {std::pair{"BtnOK", QDialog::Accepted}, std::pair{"BtnCancel", QDialog::Rejected}}) {
    TFCreateBirds dialog;
    dialog.show();
    Child<QComboBox>(dialog, "CmbStrategy")->setCurrentIndex(1);
    Child<QSpinBox>(dialog, "SpnAmount")->setValue(30);
    Child<QPushButton>(dialog, button)->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(result));
    QCOMPARE(dialog.GetAmount(), 30);
    QCOMPARE(dialog.GetStrategy(), std::optional<TBirdKind>(TBirdKind::Hatchery));
  }
}

void CreateBirdsDialogTest::strategyNames() {
  // Only the exact item text matches; lower case, a short form, a trailing blank and the empty
  // string all give no strategy.
  QCOMPARE(StrategyFromName(QStringLiteral("Předurčené vtištění")),
           std::optional<TBirdKind>(TBirdKind::ImprintProb));
  for (const char* other : {"", "evoluce", "Evo", "Vtištění "}) {
    QVERIFY2(!StrategyFromName(QString::fromUtf8(other)).has_value(), other);
  }
}

}  // namespace ornavel

QTEST_MAIN(ornavel::CreateBirdsDialogTest)
#include "CreateBirdsDialogTest.moc"
