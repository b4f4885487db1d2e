// The graph's texts as a class reads them from its picture: inside the graph, apart from each
// other, and readable whatever the series' colours.
#include <QFontMetrics>
#include <QImage>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>

#include "core/BirdFeatures.h"
#include "tests/gui/support/FakeMainForm.h"
#include "tests/support/ArchiveSeries.h"
#include "ui/Appearance.h"
#include "views/Graph.h"

using namespace ornavel;

namespace {

bool Dark(QRgb pixel) { return qGray(pixel) < 110; }

// The pixels of the rectangle that pass the test.
int Count(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test) {
  int count = 0;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) count += test(image.pixel(x, y)) ? 1 : 0;
  }
  return count;
}

// The columns from the leftmost to the rightmost dark pixel of the rectangle; 0 when none.
int DarkExtent(const QImage& image, const QRect& area) {
  int left = image.width();
  int right = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (Dark(image.pixel(x, y))) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  return right < 0 ? 0 : right - left + 1;
}

// A graph whose paint box measures 600 × 125, the size the main window designs for it.
struct TGraphFixture {
  test::TFakeMainForm form;
  std::unique_ptr<TMGraph> graph = std::make_unique<TMGraph>(nullptr, form);

  TGraphFixture(const QString& yLabel) {
    graph->SetAxisLabels("Generace", yLabel);
    graph->resize(600, 125);
    QCoreApplication::processEvents();
    graph->resize(QSize(600, 125) + graph->size() - graph->widget()->size());
    QCoreApplication::processEvents();
  }
  QImage Picture() {
    graph->Redraw();
    return graph->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  const TGraphLayout& Layout() const { return graph->Data(); }
};

}  // namespace

class GraphTextsTest : public QObject {
  Q_OBJECT

 private slots:
  void emptyGraphLabelsItsOriginOnce();
  void yAxisLabelStaysInside();
  void legendEndsAboveTheXLabel();
  void paleSeriesKeepAReadableLegend();
};

void GraphTextsTest::emptyGraphLabelsItsOriginOnce() {
  TGraphFixture fixture("Počet");
  const QImage picture = fixture.Picture();
  const TPixel origin = fixture.Layout().Origin();
  // The Y axis's 0 stands left of the origin; nothing beside it to the right, where every X
  // tick of an empty graph would print its 0 (or -1) over it.
  QVERIFY(Count(picture, QRect(0, origin.y + 1, origin.x, 20), Dark) > 0);
  QCOMPARE(Count(picture, QRect(origin.x + 3, origin.y + 1, 60, 20), Dark), 0);
}

void GraphTextsTest::yAxisLabelStaysInside() {
  // Wider than the 70 pixels left of the Y axis, as "Prům. fitness" is in a larger font.
  const QString label = "Průměrná fitness populace";
  QVERIFY(QFontMetrics(SmallFont()).horizontalAdvance(label) > 70);
  TGraphFixture fixture(label);
  fixture.graph->LoadArchive(*test::MakeArchive({{10, 40, 55}}));
  const QImage picture = fixture.Picture();
  // The rows above the Y axis hold the label alone: all of its width is there.
  const QRect above(0, 0, fixture.Layout().XAxisEnd().x, fixture.Layout().YAxisTop().y);
  const int width = QFontMetrics(SmallFont()).horizontalAdvance(label);
  QVERIFY2(DarkExtent(picture, above) >= width - 4,
           qPrintable(QString("%1 of %2 pixels").arg(DarkExtent(picture, above)).arg(width)));
}

void GraphTextsTest::legendEndsAboveTheXLabel() {
  test::TSeries series;
  for (int i = 0; i < 40; ++i) series.push_back({double(i), double(i + 1)});
  const auto picture = [](const test::TSeries& shown) {
    TGraphFixture fixture("Počet");
    fixture.graph->LoadArchive(*test::MakeArchive(shown));
    return fixture.Picture();
  };
  const QImage many = picture(series);
  const QImage one = picture({series.front()});
  TGraphFixture fixture("Počet");
  fixture.graph->LoadArchive(*test::MakeArchive(series));
  const TGraphLayout& layout = fixture.Layout();
  // Below the X axis and right of its end stand the last X tick and the X label, and nothing
  // of the legend: the same pixels with a legend of 40 series as with one of a single line.
  const QRect belowAxis(layout.XAxisEnd().x + 1, layout.Origin().y + 1, 200, 20);
  QVERIFY(Count(many, belowAxis, Dark) > 0);
  QCOMPARE(many.copy(belowAxis), one.copy(belowAxis));
  // Not all 40 fit: the legend lists some and counts the rest on its last line.
  const TLegendFit fit = layout.FitLegend(layout.Origin().y - layout.YAxisTop().y,
                                          std::max(11, QFontMetrics(SmallFont()).height()));
  QVERIFY(fit.Listed > 0);
  QCOMPARE(fit.Listed + fit.Hidden, 40);
}

void GraphTextsTest::paleSeriesKeepAReadableLegend() {
  static const TRGBColor kPale[] = {{255, 255, 170}, {190, 255, 255}};
  TArchive archive;
  archive.SetValue("žlutá", &kPale[0], 5);
  archive.SetValue("azurová", &kPale[1], 7);
  TGraphFixture fixture("Počet");
  fixture.graph->LoadArchive(archive);
  const QImage picture = fixture.Picture();
  const TGraphLayout& layout = fixture.Layout();
  const int lineHeight = std::max(11, QFontMetrics(SmallFont()).height());
  for (int line = 0; line < 2; ++line) {
    const QRect legendLine(layout.XAxisEnd().x + 1, layout.YAxisTop().y + line * lineHeight, 199,
                           lineHeight);
    QVERIFY2(Count(picture, legendLine, Dark) > 20, "the legend's text is too pale to read");
    // The series keeps its colour beside the text.
    const QRgb pale = qRgb(kPale[line].Red, kPale[line].Green, kPale[line].Blue);
    QVERIFY(Count(picture, legendLine, [pale](QRgb pixel) { return pixel == pale; }) > 0);
  }
}

QTEST_MAIN(GraphTextsTest)
#include "GraphTextsTest.moc"
