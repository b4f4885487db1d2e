// The graph view: its two input boxes, its painting and its closing.
#include <QAction>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "tests/support/ArchiveSeries.h"
#include "core/BirdFeatures.h"
#include "views/Graph.h"
#include "views/IMainForm.h"
#include "tests/gui/support/DialogAccess.h"
#include "tests/gui/support/FakeMainForm.h"
#include "tests/gui/support/ScriptedPrompts.h"

using namespace ornavel;

namespace {

using test::MakeArchive;
using test::TSeries;

using ornavel::test::MenuItem;
using ornavel::test::TFakeMainForm;

// Sizes the window so that its paint box measures exactly width × height.
void SetPaintBoxSize(TMGraph& graph, int width, int height) {
  // The frame's share is known once the window has laid out its content.
  graph.resize(width, height);
  // The first resize lets the window lay out its frame and paint box, so that the size difference
  // read on the next line is the frame's real share.
  QCoreApplication::processEvents();
  // The window's extra size over its paint box is added to the target. For example, a 610 × 150
  // window around a 590 × 100 box is resized to 620 × 175, which leaves the box at 600 × 125.
  graph.resize(QSize(width, height) + graph.size() - graph.widget()->size());
  // Applies the corrected size before callers load data or grab pictures.
  QCoreApplication::processEvents();
}

// Expected texts of the message boxes that refuse an unreadable answer, one for each input box.
const QString kMaxYMessage = "Prosím zadeje celočíselnou hodnotu nebo 'auto'";
const QString kShownMessage = "Prosím zadejte celočíselnou hodnotu nebo 'all'";
// Caption prefixes. The scripted prompts record each input box's texts joined by '|', and the
// tests append the default the box offered, such as "auto", "all" or a number.
const QString kMaxYBox = "Max. hodnota na ose Y|Prosím zadejte maximální hodnotu pro osu Y|";
const QString kShownBox = "Počet zobrazených grafů|Prosím zadejte počet zobrazených grafů.|";
// A scripted answer that cancels the box.
const QString kCancel = "<cancel>";

}  // namespace

// Each private slot runs as one test, and a slot ending in _data supplies the rows for the slot of
// the same name.
class GraphTest : public QObject {
  Q_OBJECT

 private slots:
  void setMaxYFromTheMainWindow();
  void maxYBox_data();
  void maxYBox();
  void shownCountBox_data();
  void shownCountBox();
  void painting();
  void fewerVerticesDrawTheSamePixels();
  void closingTellsTheMainWindowFirst();

 private:
  // A graph window with a 600 × 125 paint box and three series whose largest value is 7.5
  // (automatic top 8) and whose totals order them 2, 1, 0.
  std::unique_ptr<TMGraph> ShownGraph(TFakeMainForm& form, const TArchive& archive);
  // Answers the graph's box `answers.size()` times through its popup menu item; kCancel cancels.
  void Answer(TMGraph& graph, const QString& item, const QStringList& answers,
              test::TPromptScope& prompts);
};

// The paint box is sized before the archive is loaded and drawn, so the layout that Data() reports
// is computed for 600 × 125.
std::unique_ptr<TMGraph> GraphTest::ShownGraph(TFakeMainForm& form, const TArchive& archive) {
  auto graph = std::make_unique<TMGraph>(nullptr, form);
  SetPaintBoxSize(*graph, 600, 125);
  graph->LoadArchive(archive);
  graph->Redraw();
  return graph;
}

// Each answer is queued before its trigger, so the box opened by that trigger consumes exactly
// that answer. A failed QVERIFY here returns only from this helper, and the test is already marked
// failed.
void GraphTest::Answer(TMGraph& graph, const QString& item, const QStringList& answers,
                       test::TPromptScope& prompts) {
  QAction* action = MenuItem(graph, item);
  QVERIFY(action != nullptr);
  for (const QString& answer : answers) {
    // std::nullopt is the scripted cancel.
    prompts->inputs.push_back(answer == kCancel ? std::nullopt : std::optional<QString>(answer));
    action->trigger();
  }
}

// SetMaxY overrides only an automatic top, and only until the next Redraw recomputes it. Once the
// box has fixed a top, SetMaxY no longer changes it.
void GraphTest::setMaxYFromTheMainWindow() {
  test::TPromptScope prompts;
  TFakeMainForm form;
  const auto archive = MakeArchive({{1, 3, 7.5}, {0, 0, 0}, {2, 2, 2}});
  auto graph = ShownGraph(form, *archive);
  // The largest value, 7.5, gives the automatic top 8.
  QCOMPARE(graph->Data().MaxY(), 8);

  graph->SetMaxY(50);  // automatic: lasts until the next paint
  QCOMPARE(graph->Data().MaxY(), 50);
  // The checks imply a 100-pixel Y axis: 100 / 50 = 2.0 pixels per unit here, and 100 / 20 = 5.0
  // below.
  QCOMPARE(graph->Data().YScale(), 2.0);
  graph->Redraw();
  QCOMPARE(graph->Data().MaxY(), 8);

  // Answering a number in the box makes the top fixed.
  Answer(*graph, "max Y-hodnota", {"20"}, prompts);
  graph->SetMaxY(50);  // fixed: ignored
  graph->Redraw();
  QCOMPARE(graph->Data().MaxY(), 20);
  QCOMPARE(graph->Data().YScale(), 5.0);
}

// Each row gives the answers in order, the expected top and whether it is fixed, the default
// offered by the last box, and the one refusal message expected (empty for none).
void GraphTest::maxYBox_data() {
  QTest::addColumn<QStringList>("answers");
  QTest::addColumn<int>("maxY");
  QTest::addColumn<bool>("fixed");
  QTest::addColumn<QString>("lastDefault");
  QTest::addColumn<QString>("message");

  // The data's automatic top is 8.
  QTest::newRow("current automatic top") << QStringList{"8"} << 8 << false << "auto" << QString();
  // Surrounding blanks are trimmed before the number is read.
  QTest::newRow("number fixes") << QStringList{" 20 "} << 20 << true << "auto" << QString();
  // "auto" is matched without regard to case.
  QTest::newRow("auto, already automatic")
      << QStringList{"AUTO"} << 8 << false << "auto" << QString();
  // After a fixed 20, "Auto" brings back the automatic 8 without waiting for a repaint, and the
  // last box offered "20".
  QTest::newRow("auto returns at once")
      << QStringList{"20", "Auto"} << 8 << false << "20" << QString();
  QTest::newRow("same number") << QStringList{"20", "20"} << 20 << true << "20" << QString();
  // A negative number is accepted and fixed.
  QTest::newRow("other number") << QStringList{"20", "-3"} << -3 << true << "20" << QString();
  // A fraction is refused with the message, and the top stays automatic.
  QTest::newRow("fraction") << QStringList{"12.5"} << 8 << false << "auto" << kMaxYMessage;
  // "0x10" is not read as a number, so the fixed 20 stays.
  QTest::newRow("hexadecimal") << QStringList{"20", "0x10"} << 20 << true << "20" << kMaxYMessage;
  QTest::newRow("empty") << QStringList{""} << 8 << false << "auto" << kMaxYMessage;
  QTest::newRow("cancel automatic") << QStringList{kCancel} << 8 << false << "auto" << QString();
  QTest::newRow("cancel fixed") << QStringList{"20", kCancel} << 20 << true << "20" << QString();
}

void GraphTest::maxYBox() {
  QFETCH(QStringList, answers);
  QFETCH(int, maxY);
  QFETCH(bool, fixed);
  QFETCH(QString, lastDefault);
  QFETCH(QString, message);

  test::TPromptScope prompts;
  TFakeMainForm form;
  const auto archive = MakeArchive({{1, 3, 7.5}, {0, 0, 0}, {2, 2, 2}});
  auto graph = ShownGraph(form, *archive);
  Answer(*graph, "max Y-hodnota", answers, prompts);

  // Only the last box's caption is checked. Its default shows the state before the last answer:
  // "auto" while the top is automatic, otherwise the fixed number.
  QCOMPARE(prompts->inputCaptions.last(), kMaxYBox + lastDefault);
  QCOMPARE(graph->Data().MaxY(), maxY);
  QCOMPARE(graph->Data().MaxYFixed(), fixed);
  QCOMPARE(prompts->messages, message.isEmpty() ? QStringList() : QStringList{message});
  // A repaint must keep the result: a fixed top survives it, and an automatic top is recomputed to
  // the same 8.
  graph->Redraw();
  QCOMPARE(graph->Data().MaxY(), maxY);
}

// ShownCount is the stored answer, with -1 standing for all. ShownSeries is how many of the three
// series are drawn.
void GraphTest::shownCountBox_data() {
  QTest::addColumn<QStringList>("answers");
  QTest::addColumn<int>("shownCount");
  QTest::addColumn<int>("shownSeries");
  QTest::addColumn<QString>("lastDefault");
  QTest::addColumn<QString>("message");

  // Three series.
  QTest::newRow("none") << QStringList{"0"} << 0 << 0 << "all" << QString();
  QTest::newRow("blanks") << QStringList{" 2 "} << 2 << 2 << "all" << QString();
  // The 5 is stored as given, but only the three existing series are drawn.
  QTest::newRow("more than there are") << QStringList{"5"} << 5 << 3 << "all" << QString();
  // A negative count is stored, draws all three series and is offered again as the default.
  QTest::newRow("negative is offered again")
      << QStringList{"-5", "-5"} << -5 << 3 << "-5" << QString();
  // "all" is stored as -1 and matched without regard to case.
  QTest::newRow("all after a number") << QStringList{"2", "ALL"} << -1 << 3 << "2" << QString();
  // "all" after -5 leaves -5 stored, and both values draw all three series.
  QTest::newRow("all after a negative") << QStringList{"-5", "all"} << -5 << 3 << "-5" << QString();
  // Text is refused with the message and the count 1 stays.
  QTest::newRow("text") << QStringList{"1", "x"} << 1 << 1 << "1" << kShownMessage;
  QTest::newRow("cancel all") << QStringList{kCancel} << -1 << 3 << "all" << QString();
  QTest::newRow("cancel number") << QStringList{"1", kCancel} << 1 << 1 << "1" << QString();
}

void GraphTest::shownCountBox() {
  QFETCH(QStringList, answers);
  QFETCH(int, shownCount);
  QFETCH(int, shownSeries);
  QFETCH(QString, lastDefault);
  QFETCH(QString, message);

  test::TPromptScope prompts;
  TFakeMainForm form;
  const auto archive = MakeArchive({{1, 3, 7.5}, {0, 0, 0}, {2, 2, 2}});
  auto graph = ShownGraph(form, *archive);
  Answer(*graph, "max zobrazení", answers, prompts);

  QCOMPARE(prompts->inputCaptions.last(), kShownBox + lastDefault);
  QCOMPARE(graph->Data().ShownCount(), shownCount);
  QCOMPARE(graph->Data().ShownSeries(), shownSeries);
  QCOMPARE(prompts->messages, message.isEmpty() ? QStringList() : QStringList{message});
}

void GraphTest::painting() {
  test::TPromptScope prompts;
  TFakeMainForm form;
  // Red at the top of the Y axis, green at 2 of 5 (row 110 − 40); red has the larger total.
  const auto archive = MakeArchive({{5, 5, 5}, {2, 2, 2}});
  auto graph = ShownGraph(form, *archive);
  graph->SetCaption("Velikost populací");
  graph->SetAxisLabels("Generace", "Velikost pop.");
  graph->SetSortByTotal(true);
  QCOMPARE(graph->windowTitle(), QString("Velikost populací"));
  QCOMPARE(graph->widget()->size(), QSize(600, 125));
  // Matches the pixel checks below: the Y axis at column 70 and the X axis at row 110.
  QCOMPARE(graph->Data().Origin(), (TPixel{70, 110}));

  const QColor red(255, 0, 0);
  const QColor green(0, 160, 0);
  // Pixels of a colour in the plot area, between the axes (legend and texts lie outside).
  const auto plotPixels = [](const QImage& image, const QColor& colour) {
    int count = 0;
    // Scans rows 10 to 109 and columns 71 to 399, which leaves out both axes. A flat one-pixel
    // line counts one pixel in each of the 329 columns.
    for (int y = 10; y < 110; ++y) {
      for (int x = 71; x < 400; ++x) count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
  };

  // grab() paints the widget into a pixmap, so each check sees a fresh paint of the current state.
  QImage image = graph->widget()->grab().toImage();
  QCOMPARE(image.pixelColor(70, 110), QColor(Qt::black));   // the origin
  QCOMPARE(image.pixelColor(70, 60), QColor(Qt::black));    // the Y axis
  QCOMPARE(image.pixelColor(300, 110), QColor(Qt::black));  // the X axis
  QCOMPARE(image.pixelColor(500, 110), QColor(Qt::white));  // past the X axis' end
  QCOMPARE(image.pixelColor(200, 10), red);
  QCOMPARE(image.pixelColor(200, 70), green);
  QCOMPARE(plotPixels(image, red), 329);
  QCOMPARE(plotPixels(image, green), 329);

  // With one series shown, only red remains, because it has the larger total.
  Answer(*graph, "max zobrazení", {"1"}, prompts);
  image = graph->widget()->grab().toImage();
  QCOMPARE(plotPixels(image, red), 329);
  QCOMPARE(plotPixels(image, green), 0);

  // With no series shown, the axes are still drawn.
  Answer(*graph, "max zobrazení", {"0"}, prompts);
  image = graph->widget()->grab().toImage();
  QCOMPARE(plotPixels(image, red), 0);
  QCOMPARE(image.pixelColor(70, 60), QColor(Qt::black));
}

// DrawnVertices must drop only vertices whose removal leaves the rendered pixels unchanged,
// checked with a one-pixel pen on white images.
void GraphTest::fewerVerticesDrawTheSamePixels() {
  // Long graphs: several points per pixel column, plateaus, steps, spikes, zig-zags in one
  // column and repeated points. The shorter polyline must draw exactly the same pixels.
  std::vector<std::vector<TPixel>> polylines;
  // A linear congruential generator with a fixed seed gives the same polylines on every run.
  // Shifting right by 16 yields a value from 0 to 65535.
  uint32_t state = 7;
  const auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<int>(state >> 16);
  };
  // Kind 0 moves y by −4 to 4 at every point. The other kinds move it at about one point in seven,
  // which gives plateaus. Kind 2 adds jumps to a row from 10 to 109 at about one point in fifty,
  // and kind 3 is flat on row 110. Kinds 1, 4 and 5 share one rule but draw different numbers,
  // because the generator state carries on.
  for (int kind = 0; kind < 6; ++kind) {
    std::vector<TPixel> points;
    int32_t y = 60;
    for (int j = 0; j < 2000; ++j) {
      // For kind 0 the || short-circuits, so no number is drawn for the one-in-seven test.
      if (kind == 0 || next() % 7 == 0) y = std::clamp(y + next() % 9 - 4, 10, 110);
      if (kind == 2 && next() % 50 == 0) y = 10 + next() % 100;
      // Integer division spreads the 2000 points over columns 70 to 400 (j = 1999 gives 400), so
      // about six points share each column.
      points.push_back({70 + j * 330 / 1999, kind == 3 ? 110 : y});
    }
    polylines.push_back(points);
  }
  // Hand-made cases: a single point, one point repeated, a vertical zig-zag with a duplicate in
  // one column, and a row walked back on itself before a vertical stroke.
  polylines.push_back({{5, 5}});
  polylines.push_back({{5, 5}, {5, 5}, {5, 5}});
  polylines.push_back({{5, 5}, {5, 20}, {5, 10}, {5, 10}, {9, 10}});
  polylines.push_back({{1, 1}, {8, 1}, {3, 1}, {3, 6}, {3, 2}});
  // The painter ends when the lambda returns, so the image is complete before it is compared.
  const auto draw = [](QImage& image, const std::vector<TPixel>& polyline) {
    std::vector<QPoint> points;
    for (const TPixel& pixel : polyline) points.emplace_back(pixel.x, pixel.y);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::red, 1, Qt::SolidLine));
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
  };
  for (const std::vector<TPixel>& points : polylines) {
    std::vector<TPixel> vertices;
    DrawnVertices(points, vertices);
    QVERIFY(vertices.size() <= points.size());
    // 420 × 130 covers every generated point, which reach column 400 and row 110.
    QImage all(420, 130, QImage::Format_RGB32);
    QImage fewer(all.size(), all.format());
    all.fill(Qt::white);
    fewer.fill(Qt::white);
    draw(all, points);
    draw(fewer, vertices);
    // QImage equality compares the pixel data of the two pictures.
    QCOMPARE(fewer, all);
  }
}

// Closing must report the window to the main form while it still exists. The object itself is
// deleted later, through a deferred delete.
void GraphTest::closingTellsTheMainWindowFirst() {
  TFakeMainForm form;
  // QPointer becomes null when the window is deleted, which the test checks after the deferred
  // delete.
  QPointer<TMGraph> graph = new TMGraph(nullptr, form);
  connect(graph, &QObject::destroyed, this, [&form] { form.calls << "destroyed"; });

  QVERIFY(graph->close());
  // Exactly one module is reported closed, and it is this window.
  QCOMPARE(form.closed, std::vector<TModule*>{graph.data()});
  QCOMPARE(form.calls, QStringList{"ModuleClosed"});
  // Delivers the pending deferred deletes; only then is the window destroyed and the destroyed
  // call recorded.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(graph.isNull());
  QCOMPARE(form.calls, (QStringList{"ModuleClosed", "destroyed"}));
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(GraphTest)
#include "GraphTest.moc"
