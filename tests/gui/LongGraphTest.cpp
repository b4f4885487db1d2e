// Graphs of long runs: what a graph refreshed after every generation draws is, pixel for
// pixel, what a graph loaded whole draws.
#include <QImage>
#include <QtTest>

#include "app/Snapshots.h"
#include "tests/gui/support/DialogAccess.h"
#include "tests/gui/support/FakeMainForm.h"
#include "tests/gui/support/ScriptedPrompts.h"
#include "tests/support/ArchiveSeries.h"
#include "views/Graph.h"

using namespace ornavel;

namespace {

using test::TFakeMainForm;
using test::TGrowingArchive;

// Sizes the window so that its paint box measures exactly `size`.
void SetPaintBoxSize(TMGraph& graph, QSize size) {
  graph.resize(size);
  QCoreApplication::processEvents();
  graph.resize(size + graph.size() - graph.widget()->size());
  QCoreApplication::processEvents();
}

QImage Picture(TMGraph& graph) {
  return graph.widget()->grab().toImage();
}

}  // namespace

class LongGraphTest : public QObject {
  Q_OBJECT

 private slots:
  void refreshedGraphLooksLikeAWholeLoad_data();
  void refreshedGraphLooksLikeAWholeLoad();
};

void LongGraphTest::refreshedGraphLooksLikeAWholeLoad_data() {
  QTest::addColumn<bool>("sortByTotal");
  QTest::addColumn<int>("shown");
  QTest::newRow("sizes") << false << -1;
  QTest::newRow("preferences") << true << -1;
  QTest::newRow("preferences, five shown") << true << 5;
}

void LongGraphTest::refreshedGraphLooksLikeAWholeLoad() {
  QFETCH(bool, sortByTotal);
  QFETCH(int, shown);
  test::TPromptScope prompts;
  TFakeMainForm form;
  // One graph refreshed as the main window does, one loaded whole when compared.
  TMGraph refreshed(nullptr, form);
  TMGraph whole(nullptr, form);
  for (TMGraph* graph : {&refreshed, &whole}) {
    SetPaintBoxSize(*graph, QSize(600, 125));
    graph->SetAxisLabels("Generace", "Počet");
    graph->SetSortByTotal(sortByTotal);
    if (shown >= 0) {
      prompts->inputs.push_back(QString::number(shown));
      test::MenuItem(*graph, "max zobrazení")->trigger();
    }
  }
  TGrowingArchive run(23, 16);
  TSeriesSnapshot snapshot;
  const auto refresh = [&] {
    const TGraphLayout& data = refreshed.Data();
    TakeSeries(run.Archive(), {data.Revision(), data.Generations()}, snapshot);
    refreshed.SetMaxY(5000);
    refreshed.LoadSeries(snapshot);
    refreshed.Redraw();
  };
  const auto compare = [&](const char* when) {
    TSeriesSnapshot all = TakeSeries(run.Archive());
    whole.SetMaxY(5000);
    whole.LoadSeries(all);
    whole.Redraw();
    QVERIFY2(Picture(refreshed) == Picture(whole),
             qPrintable(QString("%1 at generation %2").arg(when).arg(run.Generation())));
  };
  refresh();
  compare("first load");
  for (int32_t g = 1; g <= 2000; ++g) {
    run.Step();
    refresh();
    if (g % 150 == 0) {  // birds added: the last column written again
      run.Rewrite();
      refresh();
    }
    if (g % 250 == 0 || g == 2) compare("refresh");
    if (g == 1200) {  // a reset, then a new run in a new archive
      run.Reset();
      refresh();
      compare("reset");
    }
  }
  // A repaint with nothing new draws the same again.
  const QImage before = Picture(refreshed);
  refreshed.Redraw();
  QCOMPARE(Picture(refreshed), before);
  // A new size recomputes everything at once.
  for (TMGraph* graph : {&refreshed, &whole}) SetPaintBoxSize(*graph, QSize(900, 300));
  compare("resize");
}

QTEST_MAIN(LongGraphTest)
#include "LongGraphTest.moc"
