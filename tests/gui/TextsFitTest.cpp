// Every window and dialog on a classroom laptop's screen (1366 × 768), or at a 1.5× system
// scale on a 1920 × 1080 one (QT_SCALE_FACTOR=1.5): each text a user reads fits the room its
// control gives it, every tab is in sight, the birds table shows all its rows and columns, and
// no view lies outside the main window.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include "shell/MainForm.h"
#include "tests/gui/support/EveryWindow.h"
#include "views/StatisticsViews.h"

using namespace ornavel;

namespace {

// A caption's text as shown: "&&" is an ampersand, a single "&" marks the mnemonic.
QString Shown(QString text) {
  // "&&" is parked on \x01 so that removing single ampersands cannot touch it, then restored as
  // one '&'. For example, "A&&&B" becomes "A\x01&B", then "A\x01B", then "A&B".
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The longest line sets the width a multi-line text needs, so each line separated by '\n' is
// measured.
int Widest(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  return widest;
}

// Collects every text that does not fit, as "window: control \"text\" needs N, has M".
class TTextAudit {
 public:
  // One entry per failure, in the format Cut builds. The test passes only when this list stays
  // empty.
  QStringList cuts;

  // Checks the window against the screen, then every visible widget. Each page of each visible tab
  // widget is then shown in turn so pages not on top are checked too.
  void Window(QWidget& window, const QString& name, QSize screen) {
    name_ = name;
    if (window.width() > screen.width() || window.height() > screen.height()) {
      Cut(window, window.windowTitle(), "larger than the screen", 0, 0);
    }
    Visible(window);
    // Every page of every tab widget, each in its turn.
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
      if (!tabs->isVisible()) continue;
      const int current = tabs->currentIndex();
      for (int page = 0; page < tabs->count(); ++page) {
        // processEvents lets the newly current page show and lay out before its widgets'
        // visibility and sizes are read.
        tabs->setCurrentIndex(page);
        QCoreApplication::processEvents();
        Visible(*tabs->widget(page));
      }
      // Puts back the page that was current, so the window is left as it was found.
      tabs->setCurrentIndex(current);
    }
  }

  // The birds table: every row and column in sight, no scroll bar, each cell's text whole.
  void WholeTable(QTableWidget& table, const QString& name) {
    name_ = name;
    for (QScrollBar* bar : {table.horizontalScrollBar(), table.verticalScrollBar()}) {
      // A visible scroll bar already means some rows or columns need scrolling.
      if (bar->isVisible()) Cut(table, "", "shows a scroll bar", 0, 0);
    }
    const QSize viewport = table.viewport()->size();
    // Positions grow with the index, so the last row and the last column decide whether the table
    // fits.
    const int lastRow = table.rowCount() - 1;
    const int lastColumn = table.columnCount() - 1;
    // The last row's bottom edge must lie within the viewport. For example, a row at 300 that is
    // 20 high needs 320, which fails in a viewport 310 high.
    if (table.rowViewportPosition(lastRow) + table.rowHeight(lastRow) > viewport.height()) {
      Cut(table, "", "rows below the view", table.rowViewportPosition(lastRow) +
          table.rowHeight(lastRow), viewport.height());
    }
    if (table.columnViewportPosition(lastColumn) + table.columnWidth(lastColumn) >
        viewport.width()) {
      Cut(table, "", "columns beside the view", 0, 0);
    }
    for (int row = 0; row <= lastRow; ++row) {
      for (int column = 0; column <= lastColumn; ++column) {
        const QTableWidgetItem* cell = table.item(row, column);
        // Empty cells are skipped.
        if (cell == nullptr) continue;
        // 4 px is added to the text width as the cell's padding.
        const int needed = table.fontMetrics().horizontalAdvance(cell->text()) + 4;
        if (needed > table.columnWidth(column)) {
          Cut(table, cell->text(), "cell", needed, table.columnWidth(column));
        }
      }
    }
  }

  // Every child window inside the main window's area.
  void ViewsInside(const QMdiArea& area, const QString& name) {
    name_ = name;
    // Sub-windows are placed in the viewport's coordinates, so its own rect is the area they must
    // stay within.
    const QRect inside = area.viewport()->rect();
    for (QMdiSubWindow* view : area.subWindowList()) {
      // Hidden sub-windows are not checked.
      if (view->isVisible() && !inside.contains(view->geometry())) {
        Cut(*view, view->windowTitle(), "outside the main window's area", 0, 0);
      }
    }
  }

 private:
  // The name of the window being audited, which prefixes every entry.
  QString name_;

  void Cut(const QWidget& widget, const QString& text, const char* what, int needed, int given) {
    // A widget without an object name is reported by its class name instead.
    const QString where = widget.objectName().isEmpty()
                              ? QString::fromLatin1(widget.metaObject()->className())
                              : widget.objectName();
    cuts << QString("%1: %2 \"%3\" %4 (needs %5, has %6)")
                .arg(name_, where, text, QString::fromLatin1(what))
                .arg(needed)
                .arg(given);
  }
  void Fits(const QWidget& widget, const QString& text, int needed, int given) {
    // Only an overflow counts; text exactly as wide as its room fits.
    if (needed > given) Cut(widget, text, "cut", needed, given);
  }

  // The root itself is prepended to its descendants so it is checked too. Hidden widgets, such as
  // those on tab pages not on top, are skipped.
  void Visible(QWidget& root) {
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    widgets.prepend(&root);
    for (QWidget* widget : widgets) {
      if (widget->isVisible()) One(*widget);
    }
  }

  // Dispatches on the widget's type, and only the first matching branch runs. Widgets of any other
  // type are not checked.
  void One(QWidget& widget) {
    QStyle& style = *widget.style();
    const QFontMetrics metrics = widget.fontMetrics();
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
      // Rich text and word-wrapped labels are skipped, since their line breaks cannot be known
      // from the text alone.
      const bool plain = label->textFormat() == Qt::PlainText ||
                         (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
      if (label->text().isEmpty() || !plain || label->wordWrap()) return;
      const QString text = label->text();
      // The text's room is the contents rect minus the label's margin on each side.
      const QRect room = label->contentsRect().marginsRemoved(
          QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
      Fits(*label, text, Widest(metrics, text), room.width());
      const int lines = int(text.count(QLatin1Char('\n'))) + 1;
      // Lines times line height is allowed 2 px beyond the room. For example, two 16 px lines need
      // 32 and still pass in a room 30 high.
      if (lines * metrics.height() > room.height() + 2) {
        Cut(*label, text, "cut at the bottom", lines * metrics.height(), room.height());
      }
    } else if (auto* box = qobject_cast<QCheckBox*>(&widget)) {
      Button(*box, QStyle::SE_CheckBoxContents);
    } else if (auto* radio = qobject_cast<QRadioButton*>(&widget)) {
      Button(*radio, QStyle::SE_RadioButtonContents);
    } else if (auto* push = qobject_cast<QPushButton*>(&widget)) {
      Button(*push, QStyle::SE_PushButtonContents);
    } else if (auto* tool = qobject_cast<QToolButton*>(&widget)) {
      // Icon-only and empty tool buttons are skipped, and so are tool buttons inside a tab bar,
      // because those are its scroll arrows and Tabs reports them.
      if (tool->toolButtonStyle() != Qt::ToolButtonIconOnly && !tool->text().isEmpty() &&
          qobject_cast<QTabBar*>(tool->parentWidget()) == nullptr) {
        Fits(*tool, tool->text(), metrics.horizontalAdvance(Shown(tool->text())) + 4,
             tool->width());
      }
    } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
      if (!group->title().isEmpty()) {
        // 8 px is added to the title width for the group box's frame.
        Fits(*group, group->title(), metrics.horizontalAdvance(Shown(group->title())) + 8,
             group->width());
      }
    } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.editable = combo->isEditable();
      // The style gives the edit field's rect, which is the room for every item, not only the
      // current one.
      const QRect field =
          style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
      for (int item = 0; item < combo->count(); ++item) {
        Fits(*combo, combo->itemText(item), metrics.horizontalAdvance(combo->itemText(item)),
             field.width());
      }
    } else if (auto* bar = qobject_cast<QTabBar*>(&widget)) {
      Tabs(*bar);
    } else if (auto* header = qobject_cast<QHeaderView*>(&widget)) {
      Header(*header);
    }
  }

  void Button(QAbstractButton& button, QStyle::SubElement contents) {
    if (button.text().isEmpty()) return;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    // The style gives the contents rect for this kind of button. An icon adds its width plus 4 px
    // to what the text needs.
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    const int icon = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
    Fits(button, button.text(),
         button.fontMetrics().horizontalAdvance(Shown(button.text())) + icon, room.width());
  }

  void Tabs(QTabBar& bar) {
    for (QToolButton* arrow : bar.findChildren<QToolButton*>()) {
      // Any visible scroll arrow means the tabs do not all fit in the bar.
      if (arrow->isVisible()) Cut(bar, "", "shows scroll arrows", 0, 0);
    }
    for (int tab = 0; tab < bar.count(); ++tab) {
      const QRect rect = bar.tabRect(tab);
      // A tab whose rect leaves the bar is out of sight; it needs its right edge plus one pixel.
      if (!bar.rect().contains(rect)) {
        Cut(bar, bar.tabText(tab), "tab out of sight", rect.right() + 1, bar.width());
      }
      // The style's horizontal tab space is added to each tab's text width.
      const int space = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
      Fits(bar, bar.tabText(tab),
           bar.fontMetrics().horizontalAdvance(Shown(bar.tabText(tab))) + space, rect.width());
    }
  }

  void Header(QHeaderView& header) {
    const QAbstractItemModel* model = header.model();
    if (model == nullptr) return;
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int section = 0; section < header.count(); ++section) {
      if (header.isSectionHidden(section)) continue;
      const QString text = model->headerData(section, header.orientation()).toString();
      // Only horizontal sections with text are checked; twice the header margin is added to the
      // text width.
      if (text.isEmpty() || header.orientation() != Qt::Horizontal) continue;
      Fits(header, text, header.fontMetrics().horizontalAdvance(text) + 2 * margin,
           header.sectionSize(section));
    }
  }
};

}  // namespace

class TextsFitTest : public QObject {
  Q_OBJECT

 private slots:
  void everyTextFits();
};

void TextsFitTest::everyTextFits() {
  // A scaled run is told apart by QT_SCALE_FACTOR being set. It is checked on 1920 × 1080,
  // otherwise on 1366 × 768, as LogicalScreen converts them.
  const bool scaled = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
  const QSize screen = test::LogicalScreen(scaled ? QSize(1920, 1080) : QSize(1366, 768));
  test::TPromptScope prompts;
  test::TMainFormDriver driver(*prompts);
  TTextAudit audit;
  int windows = 0;
  // The callback runs once per visited window. The views and the birds table are checked only when
  // the visited window is the main form.
  test::VisitEveryWindow(driver, screen, [&](QWidget& window, const QString& name) {
    ++windows;
    audit.Window(window, name, screen);
    if (&window != &driver.Form()) return;
    audit.ViewsInside(*driver.Form().Area(), name);
    if (TMBirdsInfo* birds = driver.Form().BirdsInfoView()) {
      audit.WholeTable(*birds->Grid(), name + ", Info - ptáci");
    }
  });
  // Any error shown while visiting the windows fails the test with its text.
  QVERIFY2(prompts->errors.isEmpty(), qPrintable(prompts->errors.join('\n')));
  // The main window four times, the map definition and its four editors, five more dialogs,
  // the draw order and the help.
  QCOMPARE(windows, 4 + 5 + 5 + 1 + 1);
  // All cuts are printed one per line so every failure is seen in a single run.
  QVERIFY2(audit.cuts.isEmpty(), qPrintable(audit.cuts.join('\n')));
}

QTEST_MAIN(TextsFitTest)
#include "TextsFitTest.moc"
