// Graphs of long runs: what a graph refreshed after every generation draws is, pixel for
// pixel, what a graph loaded whole draws; and the graph's own pen lights the pixels of the
// toolkit's.
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/AliasedLines.h"
#include "app/Snapshots.h"
#include "tests/gui/support/DialogAccess.h"
#include "tests/gui/support/FakeMainForm.h"
#include "tests/gui/support/ScriptedPrompts.h"
#include "tests/support/ArchiveSeries.h"
#include "ui/Appearance.h"
#include "views/Graph.h"
#include "views/GraphLines.h"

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

// A polyline drawn with the pen of the graph's lines on a picture of the graph's paint box, as
// whole-numbered points or, as the graph draws its vertices, as reals.
template <class Point>
QImage DrawnLine(const TGraphLayout& graph, const std::vector<TPixel>& polyline) {
  QImage picture(graph.Width(), graph.Height(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  std::vector<Point> points;
  for (const TPixel& pixel : polyline) points.emplace_back(pixel.x, pixel.y);
  QPainter painter(&picture);
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  painter.drawPolyline(points.data(), static_cast<int>(points.size()));
  return picture;
}

// Series that turn back within a pixel column, jump, stay flat, leave the top, and a value
// that is not a number.
std::unique_ptr<TArchive> RaggedArchive(uint32_t seed, int32_t generations) {
  uint32_t state = seed;
  const auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<int32_t>(state >> 16);
  };
  test::TSeries series(6, std::vector<double>(static_cast<std::size_t>(generations)));
  double level = 50;
  for (std::size_t s = 0; s < series.size(); ++s) {
    for (double& value : series[s]) {
      // clang-format off
      switch (s) {
        case 0: value = next() % 100; break;                       // noise over all rows
        case 1: level = std::clamp(level + next() % 7 - 3, 0.0, 120.0); value = level; break;
        case 2: value = next() % 40 == 0 ? next() % 130 : 20; break;  // rare spikes
        case 3: value = next() % 3 == 0 ? 60 + next() % 3 : 60; break;  // one row or two
        case 4: value = next() % 500 == 0 ? std::nan("") : next() % 1000 / 7.0; break;
        default: value = (next() % 200 < 100) ? 0 : 99.5; break;     // far apart, turning back
      }
      // clang-format on
    }
  }
  return test::MakeArchive(series);
}

// The lines of the shown series as the toolkit's pen draws them, one polyline after another.
void DrawWithThePen(QPainter& painter, const TGraphLayout& graph) {
  for (int32_t k = 0; k < graph.ShownSeries(); ++k) {
    const auto series = static_cast<std::size_t>(graph.Order()[static_cast<std::size_t>(k)]);
    std::vector<QPointF> points;
    for (const TPixel& pixel : graph.Vertices()[series]) points.emplace_back(pixel.x, pixel.y);
    painter.setPen(QPen(ToQColor(graph.Colors()[series]), 1, Qt::SolidLine));
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
  }
}

}  // namespace

class LongGraphTest : public QObject {
  Q_OBJECT

 private slots:
  void refreshedGraphLooksLikeAWholeLoad_data();
  void refreshedGraphLooksLikeAWholeLoad();
  void verticesDrawWhatEveryPointDraws();
  void ownPenDrawsWhatThePenDraws();
  void graphLinesDrawWhatThePenDraws();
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

// Each shown series' vertices light, with the graph's pen, exactly the pixels of a point per
// generation.
void ExpectSamePixels(const TGraphLayout& graph, const QString& where) {
  for (std::size_t s = 0; s < graph.Points().size(); ++s) {
    std::vector<TPixel> each;
    DrawnVertices(graph.Points()[s], each);
    QVERIFY2(DrawnLine<QPointF>(graph, graph.Vertices()[s]) == DrawnLine<QPoint>(graph, each),
             qPrintable(QString("%1, series %2").arg(where).arg(s)));
  }
}

// A graph draws a few vertices per pixel column however many generations fall in it; with the
// one-pixel pen of the graph's lines they light exactly the pixels a point per generation does.
void LongGraphTest::verticesDrawWhatEveryPointDraws() {
  const struct {
    int width, height, fixedTop, shown;
  } boxes[] = {
      {600, 125, 0, -1},
      {1400, 500, 0, -1},
      {600, 125, 40, 5},  // a fixed top below the data: lines leave the picture
      {240, 20, 0, -1},   // smaller than the margins: both scales negative
  };
  for (const auto& box : boxes) {
    const auto newGraph = [&box] {
      TGraphLayout graph;
      graph.Resize(box.width, box.height);
      graph.SetShownCount(box.shown);
      graph.SetSortByTotal(true);
      if (box.fixedTop > 0) graph.FixMaxY(box.fixedTop);
      return graph;
    };
    const QString size = QString("%1 x %2").arg(box.width).arg(box.height);
    for (const int generations : {2, 40, 333, 2000, 9000}) {
      for (uint32_t seed = 1; seed <= 4; ++seed) {
        TGraphLayout graph = newGraph();
        graph.LoadArchive(*RaggedArchive(seed, generations));
        graph.PrepareForPaint();
        ExpectSamePixels(
            graph, QString("%1, %2 generations, seed %3").arg(size).arg(generations).arg(seed));
        if (QTest::currentTestFailed()) return;
      }
    }
    // A run's series, refreshed as it grows.
    TGrowingArchive run(17, 20);
    TGraphLayout graph = newGraph();
    for (const int32_t generations : {0, 3, 40, 333, 2000, 6000}) {
      while (run.Generation() < generations) run.Step();
      graph.LoadArchive(run.Archive());
      graph.PrepareForPaint();
      ExpectSamePixels(graph, QString("%1, a run after %2 generations").arg(size).arg(generations));
      if (QTest::currentTestFailed()) return;
    }
  }
}

// Polylines of short and long, steep and flat strokes that turn back and meet at every angle.
void LongGraphTest::ownPenDrawsWhatThePenDraws() {
  constexpr int kWidth = 48;
  constexpr int kHeight = 40;
  const TRect box{0, 0, kWidth - 1, kHeight - 1};
  uint32_t state = 7;
  const auto next = [&state](int32_t n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int32_t>((state >> 8) % static_cast<uint32_t>(n));
  };
  for (int trial = 0; trial < 30000; ++trial) {
    const int32_t reach = trial % 3 == 0 ? 2 : 30;
    std::vector<TPoint> vertices{{next(kWidth), next(kHeight)}};
    while (vertices.size() < static_cast<std::size_t>(2 + trial % 6)) {
      const TPoint last = vertices.back();
      // Every fourth polyline goes as a graph does, a column at most per stroke; every fourth
      // straight up, down or along.
      TPoint p{last.x + next(2 * reach + 1) - reach, last.y + next(2 * reach + 1) - reach};
      if (trial % 4 == 0) p.x = last.x + next(2);
      if (trial % 4 == 1) {
        if (next(2) == 0) {
          p.x = last.x;
        } else {
          p.y = last.y;
        }
      }
      if (p.x >= 0 && p.y >= 0 && p.x < kWidth && p.y < kHeight && p != last) vertices.push_back(p);
    }
    if (!DrawsAsThePen(vertices, box)) continue;
    QImage pen(kWidth, kHeight, QImage::Format_RGB32);
    pen.fill(Qt::white);
    QImage own = pen;
    {
      QPainter painter(&pen);
      painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
      std::vector<QPointF> reals;
      for (const TPoint& p : vertices) reals.emplace_back(p.x, p.y);
      painter.drawPolyline(reals.data(), static_cast<int>(reals.size()));
    }
    TPixelCanvas canvas{reinterpret_cast<uint32_t*>(own.bits()),
                        static_cast<int32_t>(own.bytesPerLine() / 4),
                        0,
                        0,
                        kWidth,
                        kHeight};
    DrawAliasedPolyline(canvas, vertices, QColor(Qt::black).rgb());
    if (own != pen) {
      QString text;
      for (const TPoint& p : vertices) text += QString(" (%1, %2)").arg(p.x).arg(p.y);
      QFAIL(qPrintable("the own pen differs on" + text));
    }
  }
}

// A graph's lines drawn with the graph's pen on the painters the window meets: a paint box on a
// bigger device, one partly off it, a scaled screen, and lines that leave the paint box; the
// series drawn in turn by either pen keep their order.
void LongGraphTest::graphLinesDrawWhatThePenDraws() {
  const struct {
    int width, height, fixedTop;
  } boxes[] = {{600, 125, 0}, {380, 180, 100}, {1400, 500, 0}};
  const struct {
    const char* name;
    QPoint at;
    qreal scale;
  } painters[] = {{"at the origin", {0, 0}, 1},
                  {"inside a window", {17, 30}, 1},
                  {"partly off the window", {-20, -60}, 1},
                  {"scaled", {0, 0}, 1.5}};
  for (const auto& box : boxes) {
    for (const int generations : {3, 333, 9000}) {
      TGraphLayout graph;
      graph.Resize(box.width, box.height);
      graph.SetSortByTotal(true);
      if (box.fixedTop > 0) graph.FixMaxY(box.fixedTop);
      graph.LoadArchive(*RaggedArchive(5, generations));
      graph.PrepareForPaint();
      for (const auto& place : painters) {
        // The toolkit's wide pen of a scaled screen takes long over thousands of strokes.
        if (place.scale != 1 && generations > 333) continue;
        const auto draw = [&](auto&& lines) {
          QImage picture(box.width + 40, box.height + 40, QImage::Format_RGB32);
          picture.fill(Qt::white);
          QPainter painter(&picture);
          painter.translate(place.at);
          painter.scale(place.scale, place.scale);
          lines(painter);
          return picture;
        };
        TGraphLines lines;
        const QImage own = draw([&](QPainter& painter) { lines.Draw(painter, graph); });
        const QImage pen = draw([&](QPainter& painter) { DrawWithThePen(painter, graph); });
        QVERIFY2(own == pen, qPrintable(QString("%1 x %2 (top %3), %4 generations, %5")
                                            .arg(box.width)
                                            .arg(box.height)
                                            .arg(box.fixedTop)
                                            .arg(generations)
                                            .arg(place.name)));
      }
    }
  }
}

QTEST_MAIN(LongGraphTest)
#include "LongGraphTest.moc"
