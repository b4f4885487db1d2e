// The statistics views: the rows of the birds table and the lines of the patch view.
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QtTest>

#include "core/BirdFeatures.h"
#include "tests/gui/support/FakeMainForm.h"
#include "views/IMainForm.h"
#include "views/StatisticsViews.h"

using namespace ornavel;

namespace {

using ornavel::test::TFakeMainForm;

// A module that the test owns: closing it at the end would free it a second time.
template <class View>
struct TOwned {
  // Declared before view so that it exists when the view is built from it, and members are
  // destroyed after the destructor body has deleted the view.
  TFakeMainForm mainForm;
  View* view = new View(nullptr, mainForm);
  ~TOwned() {
    // With delete-on-close cleared, the delete below is the only release of the view.
    view->setAttribute(Qt::WA_DeleteOnClose, false);
    delete view;
  }
  // Lets a test write view->Grid() as if it held the view itself.
  View* operator->() const { return view; }
};

// Every cell of the table, row by row, cells joined by "|".
QStringList Cells(const QTableWidget& grid) {
  QStringList rows;
  for (int row = 0; row < grid.rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < grid.columnCount(); ++column) {
      const QTableWidgetItem* cell = grid.item(row, column);
      // A missing item gives an empty string, so column positions stay fixed. The header's empty
      // first cell, for example, shows as a leading "|".
      cells << (cell != nullptr ? cell->text() : QString());
    }
    rows << cells.join('|');
  }
  return rows;
}

// The first column is empty and is followed by three captions.
const QString kHeader = "|Prům fit.|Vzniklí|Zahnízdění";

}  // namespace

class StatisticsViewsTest : public QObject {
  Q_OBJECT

 private slots:

  void birdsTableStartsWithItsHeaderRow();
  void showRowsReplacesTheRows();
  void setRowWritesIntoTheLastRowOfTheName();
  void patchViewShowsExactlyFiveLines();
  void viewsFillTheirClientArea();
};

void StatisticsViewsTest::birdsTableStartsWithItsHeaderRow() {
  TOwned<TMBirdsInfo> view;
  QCOMPARE(view->windowTitle(), QString("Info - ptáci"));
  QCOMPARE(Cells(*view->Grid()), QStringList{kHeader});
  QVERIFY(view->Grid()->horizontalHeader()->isHidden());
  QVERIFY(view->Grid()->verticalHeader()->isHidden());
  QVERIFY(!view->Grid()->showGrid());
  // The header row is 15 px high.
  QCOMPARE(view->Grid()->rowHeight(0), 15);
}

void StatisticsViewsTest::showRowsReplacesTheRows() {
  TOwned<TMBirdsInfo> view;
  TBirdInfoList list;
  list.AddRow("Celkem", 12, 30, 12.3456);
  list.AddRow("Evoluce", 7, 1500, 1234.6);
  TBirdInfoRow read;
  // Reading one row moves the list's cursor, yet ShowRows must still show both rows.
  list.Next(read);  // the view rewinds a list it is handed
  view->ShowRows(list);
  // AddRow("Celkem", 12, 30, 12.3456) shows as "Celkem|12.35|30|12": the fourth argument rounds to
  // two places, then the third argument comes before the second. 1234.6 shows with a space
  // grouping the thousands, as "1 235.00".
  QCOMPARE(Cells(*view->Grid()),
           (QStringList{kHeader, "Celkem|12.35|30|12", "Evoluce|1 235.00|1500|7"}));

  TBirdInfoList shorter;
  shorter.AddRow("Vtištění", 1, 2, 50);
  view->ShowRows(shorter);
  // A shorter list removes the rows it no longer needs, and an empty list leaves only the header.
  QCOMPARE(Cells(*view->Grid()), (QStringList{kHeader, "Vtištění|50.00|2|1"}));

  TBirdInfoList empty;
  view->ShowRows(empty);
  QCOMPARE(Cells(*view->Grid()), QStringList{kHeader});
}

void StatisticsViewsTest::setRowWritesIntoTheLastRowOfTheName() {
  TOwned<TMBirdsInfo> view;
  TBirdInfoList repeated;
  repeated.AddRow("Evoluce", 1, 1, 1);
  repeated.AddRow("Filopatrie", 2, 2, 2);
  repeated.AddRow("Evoluce", 3, 3, 3);  // a repeated name reuses its row
  view->ShowRows(repeated);
  QCOMPARE(Cells(*view->Grid()), (QStringList{kHeader, "Evoluce|3.00|3|3", "Filopatrie|2.00|2|2"}));

  // Renaming row 2 gives the table two "Evoluce" rows.
  view->Grid()->item(2, 0)->setText("Evoluce");  // two rows of one name: the last one is used
  view->SetRow("Evoluce", 9, 9, 9);
  QCOMPARE(Cells(*view->Grid()), (QStringList{kHeader, "Evoluce|3.00|3|3", "Evoluce|9.00|9|9"}));

  view->SetRow("", 4, 5, 6);  // the header row is the row of the empty name
  // The same mapping as AddRow applies: (4, 5, 6) becomes "5.00|6|4" in the header row. The row
  // count stays 3, so no row is added.
  QCOMPARE(Cells(*view->Grid())[0], QString("|5.00|6|4"));
  QCOMPARE(view->Grid()->rowCount(), 3);
}

void StatisticsViewsTest::patchViewShowsExactlyFiveLines() {
  TOwned<TMPatchInfo> view;
  QCOMPARE(view->windowTitle(), QString("Info - pole"));
  QVERIFY(view->Memo()->isReadOnly());
  QCOMPARE(view->Memo()->toPlainText(), QString());
  // The second call replaces the first completely. The leading spaces in the category arguments
  // give the doubled spaces in the expected lines.
  view->ShowPatch("1", "2", "50", " Les", "", "Na poli se nenachází pták.");
  view->ShowPatch("3", "14", "72.5", " Les Louka", " Potok", "Evo: Les");
  QCOMPARE(view->Memo()->toPlainText().split('\n'),
           (QStringList{"Pozice: X: 3 Y: 14", "Fitness: 72.5", "Hl. kategorie:  Les Louka",
                        "Ved. kategorie:  Potok", "Pták: Evo: Les"}));
}

void StatisticsViewsTest::viewsFillTheirClientArea() {
  TOwned<TMBirdsInfo> birds;
  TOwned<TMPatchInfo> patch;
  // Both views are handled as TModule so one loop checks both. processEvents lets each resize
  // reach the layout before the sizes are read.
  for (TModule* view : {static_cast<TModule*>(birds.view), static_cast<TModule*>(patch.view)}) {
    view->resize(306, 100);
    QCoreApplication::processEvents();
    const QSize before = view->widget()->size();
    view->resize(406, 180);
    QCoreApplication::processEvents();
    // Growth of the window by 100 × 80 must pass exactly to the inner widget, which stays at the
    // top-left of the contents rect.
    QCOMPARE(view->widget()->size(), before + QSize(100, 80));
    QCOMPARE(view->widget()->pos(), view->contentsRect().topLeft());
  }
}

QTEST_MAIN(StatisticsViewsTest)
#include "StatisticsViewsTest.moc"
