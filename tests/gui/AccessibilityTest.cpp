// What a keyboard and a screen reader reach: every control that takes the focus is named for
// accessibility tools (its own text or an accessible name), and the popup menus of the graphs
// and the map view open from the keyboard.
#include <QAccessible>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "tests/gui/support/EveryWindow.h"
#include "tests/gui/support/FakeMainForm.h"
#include "views/Graph.h"
#include "views/MapView.h"

using namespace ornavel;

namespace {

QString AccessibleName(QWidget& widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
  return accessible != nullptr ? accessible->text(QAccessible::Name).trimmed() : QString();
}

// "window: class objectName" of every control of the window (each page of its tabs too) that
// takes the focus by Tab but has no name.
QStringList Unnamed(QWidget& window, const QString& name) {
  QStringList unnamed;
  const auto walk = [&](QWidget& root) {
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    widgets.prepend(&root);
    for (QWidget* widget : widgets) {
      if (!widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus)) continue;
      // A spin box's or combo box's own line edit: tools read the box.
      if (qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) != nullptr ||
          qobject_cast<QComboBox*>(widget->parentWidget()) != nullptr) {
        continue;
      }
      if (AccessibleName(*widget).isEmpty()) {
        unnamed << QString("%1: %2 %3").arg(name, widget->metaObject()->className(),
                                              widget->objectName());
      }
    }
  };
  walk(window);
  for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
    if (!tabs->isVisible()) continue;
    const int current = tabs->currentIndex();
    for (int page = 0; page < tabs->count(); ++page) {
      tabs->setCurrentIndex(page);
      walk(*tabs->widget(page));
    }
    tabs->setCurrentIndex(current);
  }
  unnamed.removeDuplicates();
  return unnamed;
}

// The captions of the popup menu that the key opens on the focused surface; the menu is
// closed again (a view's menu may run modally).
QStringList MenuFromKeyboard(QWidget& surface, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QStringList captions;
  QTimer::singleShot(50, [&captions] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (const QAction* item : menu->actions()) {
        if (!item->isSeparator()) captions << item->text();
      }
      menu->close();
    }
  });
  surface.setFocus();
  QTest::keyClick(&surface, key, modifiers);
  QTest::qWait(100);
  return captions;
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void everyFocusableControlIsNamed();
  void graphMenuOpensFromTheKeyboard_data();
  void graphMenuOpensFromTheKeyboard();
  void mapMenuOpensFromTheKeyboard();
};

void AccessibilityTest::everyFocusableControlIsNamed() {
  test::TPromptScope prompts;
  test::TMainFormDriver driver(*prompts);
  QStringList unnamed;
  test::VisitEveryWindow(driver, QSize(1366, 768), [&](QWidget& window, const QString& name) {
    unnamed << Unnamed(window, name);
  });
  unnamed.removeDuplicates();
  for (const QString& control : unnamed) qWarning("unnamed: %s", qPrintable(control));
  QVERIFY2(unnamed.isEmpty(), qPrintable(QString("%1 unnamed controls").arg(unnamed.size())));
}

void AccessibilityTest::graphMenuOpensFromTheKeyboard_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::newRow("context-menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
  QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void AccessibilityTest::graphMenuOpensFromTheKeyboard() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  test::TFakeMainForm form;
  TMGraph graph(nullptr, form);
  graph.SetCaption("Velikost populací");
  graph.resize(600, 200);
  QVERIFY(QTest::qWaitForWindowExposed(&graph));
  QWidget& surface = *graph.widget();
  QVERIFY(surface.focusPolicy() & Qt::TabFocus);
  QCOMPARE(AccessibleName(surface), QString("Graf: Velikost populací"));
  const QStringList captions = MenuFromKeyboard(surface, Qt::Key(key),
                                                Qt::KeyboardModifiers(modifiers));
  QVERIFY2(captions.contains("Uložit data (CSV)…"), qPrintable(captions.join('|')));
  QVERIFY(captions.contains("max Y-hodnota"));
}

void AccessibilityTest::mapMenuOpensFromTheKeyboard() {
  test::TFakeMainForm form;
  TMMap map(nullptr, form);
  map.SetMapSize(40, 30);
  QVERIFY(QTest::qWaitForWindowExposed(&map));
  QWidget& surface = *map.Image();
  QVERIFY(surface.focusPolicy() & Qt::TabFocus);
  QCOMPARE(AccessibleName(surface), QString("Mapa"));
  const QStringList captions = MenuFromKeyboard(surface, Qt::Key_F10, Qt::ShiftModifier);
  QVERIFY2(captions.contains("Přiblížení"), qPrintable(captions.join('|')));
}

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
