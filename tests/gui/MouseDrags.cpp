// Drags made with the mouse through a real window system's drag and drop (X11 under a virtual
// display, see CMakeLists.txt): the press, the moves and the release reach the widgets as a
// user's would, so the drags start and end as they do for the user.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "dialogs/DialogDrawOrder.h"
#include "dialogs/DialogFitness.h"
#include "dialogs/DialogScript.h"
#include "tests/support/MapDefinitions.h"
#include "dialogs/ScriptRules.h"
#include "tests/gui/support/ScriptOutline.h"

namespace ornavel {

namespace {

using test::Outline;

// Presses at `start`, moves far enough to start a drag, and releases over `end` of `to`. The
// drag runs its own event loop until the release, so the moves over the target and the release
// are sent from timers inside it.
void Drag(QWidget* from, QPoint start, QWidget* to, QPoint end) {
  QTimer::singleShot(200, to, [=] { QTest::mouseMove(to, end - QPoint(0, 2)); });
  QTimer::singleShot(400, to, [=] { QTest::mouseMove(to, end); });
  QTimer::singleShot(700, to, [=] { QTest::mouseRelease(to, Qt::LeftButton, {}, end); });
  QTest::mousePress(from, Qt::LeftButton, {}, start);
  QTest::mouseMove(from, start + QPoint(0, 5));
  QTest::mouseMove(from, start + QPoint(0, 30));
  QTest::qWait(900);
}

QPoint Center(QListWidget& list, int row) {
  return list.visualItemRect(list.item(row)).center();
}

QPoint Center(QTreeWidget& tree, QTreeWidgetItem* line) {
  return tree.visualItemRect(line).center();
}

}  // namespace

class MouseDrags : public QObject {
  Q_OBJECT

 private slots:
  void listsAndNameFields() {
    TMapParameters definition;
    test::FillSampleDefinition(definition);
    TFFitness dialog;
    dialog.SetParameters(definition);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto& rules = *dialog.findChild<QListWidget*>("LstModificators");
    auto& signs = *dialog.findChild<QListWidget*>("LstSigns");
    auto& positive = *dialog.findChild<QPlainTextEdit*>("MemPositive");
    Drag(rules.viewport(), Center(rules, 0), rules.viewport(), Center(rules, 1));
    QCOMPARE(rules.item(0)->text(), QString("wood"));
    QCOMPARE(rules.item(1)->text(), QString("wet"));
    positive.clear();
    Drag(signs.viewport(), Center(signs, 2), positive.viewport(), {20, 10});
    QCOMPARE(positive.toPlainText(), QString("grass"));
  }

  void drawOrderTakesSignNames() {
    TMapParameters definition;
    test::FillSampleDefinition(definition);
    TDrawOrder dialog;
    dialog.SetParameters(definition);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto& order = *dialog.findChild<QListWidget*>("LstDrawOrder");
    auto& signs = *dialog.findChild<QListWidget*>("LstSigns");
    Drag(signs.viewport(), Center(signs, 3), order.viewport(), Center(order, 1));
    QCOMPARE(dialog.Lines(), QStringList({"grass", "nest", "tree", "water"}));
  }

  void scriptLines() {
    TMapParameters definition;
    test::FillSampleDefinition(definition);
    TFScript dialog;
    dialog.SetParameters(definition);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto& tree = *dialog.findChild<QTreeWidget*>("TreeScript");
    auto& titles = *dialog.findChild<QListWidget*>("LstLandscapes");
    QTreeWidgetItem* forest = tree.topLevelItem(0);
    // Onto its own sub-line: refused, nothing moves.
    Drag(tree.viewport(), Center(tree, forest), tree.viewport(), Center(tree, forest->child(0)));
    QCOMPARE(Outline(TreeLines(tree)), QString("3 forest(1 lake), 2 lake"));
    Drag(tree.viewport(), Center(tree, tree.topLevelItem(1)), tree.viewport(),
         Center(tree, forest));
    QCOMPARE(Outline(TreeLines(tree)), QString("3 forest(2 lake, 1 lake)"));
    Drag(titles.viewport(), Center(titles, 0), tree.viewport(), Center(tree, forest));
    QCOMPARE(Outline(TreeLines(tree)), QString("3 forest(forest, 2 lake, 1 lake)"));
  }
};

}  // namespace ornavel

QTEST_MAIN(ornavel::MouseDrags)
#include "MouseDrags.moc"
