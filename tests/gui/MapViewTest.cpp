// The map view: its zoom rule and scaling (screen-free), its sizes, the copy of the picture, the
// drawing operations, the popup menu with its input boxes, and the mouse.
#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/BirdLinkedList.h"
#include "tests/support/BirdScenarios.h"
#include "core/Birds.h"
#include "views/IMainForm.h"
#include "core/Map.h"
#include "views/MapView.h"
#include "views/MapViewLogic.h"
#include "ui/Appearance.h"
#include "tests/gui/support/DialogAccess.h"
#include "tests/gui/support/FakeMainForm.h"
#include "tests/gui/support/ScriptedPrompts.h"

using namespace ornavel;

namespace {

using ornavel::test::MenuItem;
using ornavel::test::TFakeMainForm;

// A view that the test owns: closing it at the end would free it a second time.
struct TView {
  // Declared before view so that it is built before the view's initializer passes it in, and
  // destroyed only after the destructor below has deleted the view.
  TFakeMainForm mainForm;
  TMMap* view = new TMMap(nullptr, mainForm);
  ~TView() {
    view->setAttribute(Qt::WA_DeleteOnClose, false);
    delete view;
  }
  // Lets a test call the view's own members as view->SetZoom(...), while view.view and
  // view.mainForm stay reachable as plain members.
  TMMap* operator->() const { return view; }
};

// A different colour for every pixel, so that a shifted or scaled copy shows.
QRgb PatternAt(int x, int y) {
  // Because 37 and 53 are odd, red differs for every x and green for every y below 256; for
  // example (1, 2) gives (37, 106, 25).
  return qRgb((x * 37) % 256, (y * 53) % 256, (x * 11 + y * 7) % 256);
}

// The size is set before the loop so that every Pixel(x, y) written below lies inside the bitmap.
TBitmap PatternBitmap(int width, int height) {
  TBitmap bitmap;
  bitmap.SetSize(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const QRgb c = PatternAt(x, y);
      TRGBColor::MakePixel(qRed(c), qGreen(c), qBlue(c), bitmap.Pixel(x, y));
    }
  }
  return bitmap;
}

TBitmap WhiteBitmap(int width, int height) {
  TBitmap bitmap;
  bitmap.SetSize(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) TRGBColor::MakePixel(255, 255, 255, bitmap.Pixel(x, y));
  }
  return bitmap;
}

// The smallest rectangle holding every pixel that is not white.
QRect Ink(const QImage& image) {
  // A default QRect is null, and uniting a null rectangle with another gives the other, so an
  // all-white image yields an empty result.
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

// Used only as requested zoom values that FitZoom must refuse.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows that the slot
// of the same name reads with QFETCH.
class MapViewTest : public QObject {
  Q_OBJECT

 private slots:
  void scaling_data();
  void scaling();
  void zoomRule_data();
  void zoomRule();
  void zoomRuleEndsFromTheSmallestFactor();
  void textOrigin_data();
  void textOrigin();

  void title_data();
  void title();
  void clientCanvasAndImageMeasureTheScaledMap();
  void pictureIsCopiedUnscaledAtZoomOneAndRedrawnFromTheCopy();
  void textsNearTheCornerEndAtTheEdge();
  void markersAndTrail_data();
  void markersAndTrail();
  void mouseReportsThePatchUnderIt();
  void menuItems_data();
  void menuItems();
  void fitnessBox_data();
  void fitnessBox();
  void zoomBoxCancelledAppliesTheZoomAgain();
  void zoomBoxWithoutNumberChangesNothing();
};

// The expected pixel counts round half to even: 5 × 2.5 = 12.5 gives 12, and 3 × 2.5 = 7.5 gives
// 8.
void MapViewTest::scaling_data() {
  QTest::addColumn<int>("patches");
  QTest::addColumn<double>("zoom");
  QTest::addColumn<int>("pixels");
  QTest::newRow("half down to even") << 5 << 2.5 << 12;
  QTest::newRow("half up to even") << 3 << 2.5 << 8;
  QTest::newRow("reduced") << 200 << 0.1 << 20;
  QTest::newRow("no map") << 0 << 4.0 << 0;
}

void MapViewTest::scaling() {
  QFETCH(int, patches);
  QFETCH(double, zoom);
  QFETCH(int, pixels);
  // The way back rounds too: 12 / 2.5 = 4.8 gives 5, 8 / 2.5 = 3.2 gives 3, and 20 / 0.1 = 200.
  QCOMPARE(ScaledSize(patches, zoom), pixels);
  // Back from pixels to patches: R(pixel / zoom).
  if (patches > 0) QCOMPARE(PatchAtPixel(pixels, zoom), patches);
}

void MapViewTest::zoomRule_data() {
  QTest::addColumn<double>("requested");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<double>("zoom");  // 0: ignored
  // Zoom 0.05 makes 200 × 100 patches 10 × 5 pixels, so one doubling to 0.1 is needed before the
  // shorter side reaches 10 pixels.
  QTest::newRow("0 gives 10 pixels wide, then doubles") << 0.0 << 200 << 100 << 0.1;
  QTest::newRow("0 on a tall map") << 0.0 << 10 << 1000 << 1.0;
  QTest::newRow("-0 is 0") << -0.0 << 200 << 100 << 0.1;
  QTest::newRow("1 on 5 x 5 doubles once") << 1.0 << 5 << 5 << 2.0;
  // 0.95 × 10 = 9.5 rounds to 10, which already meets the 10-pixel minimum, so no doubling
  // happens.
  QTest::newRow("9.5 pixels round to 10") << 0.95 << 10 << 10 << 0.95;
  QTest::newRow("large enough") << 4.0 << 5 << 5 << 4.0;
  QTest::newRow("shrinking") << 0.5 << 200 << 200 << 0.5;
  // These rows bound the largest side: 200 × 40.96 = 8192 pixels is accepted, while 200 × 41 =
  // 8200 is refused.
  QTest::newRow("largest side") << 40.96 << 200 << 100 << 40.96;
  QTest::newRow("ignored: no map") << 0.0 << 0 << 0 << 0.0;
  QTest::newRow("ignored: no map, factor 1") << 1.0 << 0 << 0 << 0.0;
  QTest::newRow("ignored: no rows") << 2.0 << 10 << 0 << 0.0;
  QTest::newRow("ignored: negative") << -1.0 << 100 << 100 << 0.0;
  QTest::newRow("ignored: not a number") << kNaN << 100 << 100 << 0.0;
  QTest::newRow("ignored: infinite") << kInfinity << 100 << 100 << 0.0;
  QTest::newRow("ignored: too large") << 41.0 << 200 << 100 << 0.0;
}

void MapViewTest::zoomRule() {
  QFETCH(double, requested);
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(double, zoom);
  const std::optional<double> fitted = FitZoom(requested, width, height);
  // The exact comparison with 0 is safe because 0 in this column only marks the rows that expect
  // no zoom.
  if (zoom == 0) {
    QVERIFY(!fitted.has_value());
  } else {
    QVERIFY(fitted.has_value());
    QCOMPARE(*fitted, zoom);
  }
}

void MapViewTest::zoomRuleEndsFromTheSmallestFactor() {
  // Doubling must stop even from the smallest positive double, and the first size that reaches 10
  // pixels can be at most about twice that.
  const std::optional<double> fitted = FitZoom(std::numeric_limits<double>::denorm_min(), 10, 10);
  QVERIFY(fitted.has_value());
  QVERIFY(ScaledSize(10, *fitted) >= 10);
  QVERIFY(ScaledSize(10, *fitted) <= 20);
}

// The origin is moved so the text ends at the view's edges: x is at most 100 − 30 = 70 and y at
// most 50 − 10 = 40.
void MapViewTest::textOrigin_data() {
  QTest::addColumn<QPoint>("anchor");
  QTest::addColumn<QPoint>("origin");
  // A 30 × 10 text in a 100 × 50 view.
  QTest::newRow("inside") << QPoint(10, 20) << QPoint(10, 20);
  QTest::newRow("ends exactly at the edges") << QPoint(70, 40) << QPoint(70, 40);
  // 90 is past 70, so x becomes 70 while y = 20 stays.
  QTest::newRow("right edge") << QPoint(90, 20) << QPoint(70, 20);
  QTest::newRow("bottom edge") << QPoint(10, 45) << QPoint(10, 40);
  QTest::newRow("corner") << QPoint(99, 49) << QPoint(70, 40);
}

void MapViewTest::textOrigin() {
  QFETCH(QPoint, anchor);
  QFETCH(QPoint, origin);
  QCOMPARE(TextOrigin(anchor, QSize(30, 10), QSize(100, 50)), origin);
}

void MapViewTest::title_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("title");
  QTest::newRow("empty") << ""
                         << "Mapa";
  QTest::newRow("fitness") << "Fitness"
                           << "Mapa - Fitness";
  QTest::newRow("birds") << "Krajina a ptáci - Generace: 3"
                         << "Mapa - Krajina a ptáci - Generace: 3";
}

void MapViewTest::title() {
  QFETCH(QString, name);
  QFETCH(QString, title);
  TView view;
  // The title is "Mapa" before any SetTitle call.
  QCOMPARE(view->windowTitle(), QString("Mapa"));
  view->SetTitle("Krajina");
  // The second call replaces "Krajina" rather than adding to it, and an empty name leaves no
  // separator.
  view->SetTitle(name);
  QCOMPARE(view->windowTitle(), title);
}

void MapViewTest::clientCanvasAndImageMeasureTheScaledMap() {
  TView view;
  QCOMPARE(view->Zoom(), 1.0);
  // The canvas, the image and the scrolled widget must always agree in size.
  const auto check = [&](QSize expected) {
    QCOMPARE(view->Canvas().size(), expected);
    QCOMPARE(view->Image()->size(), expected);
    QCOMPARE(view->widget()->size(), expected);
  };
  view->SetZoom(3);  // without a map: ignored
  QCOMPARE(view->Zoom(), 1.0);
  view->SetMapSize(200, 100);
  check({200, 100});
  view->SetZoom(0);
  QCOMPARE(view->Zoom(), 0.1);
  check({20, 10});
  view->SetZoom(3);
  check({600, 300});
  view->SetZoom(-2);
  // A refused zoom keeps the previous factor and the sizes that go with it.
  QCOMPARE(view->Zoom(), 3.0);
  check({600, 300});
  // A new map size keeps zoom 3 without refitting it: 5 × 3 = 15.
  view->SetMapSize(5, 5);
  check({15, 15});
  // On a 5 × 5 map, factor 1 gives only 5 pixels, so it doubles to 2 and 10 pixels.
  view->SetZoom(1);
  QCOMPARE(view->Zoom(), 2.0);
  check({10, 10});
}

void MapViewTest::pictureIsCopiedUnscaledAtZoomOneAndRedrawnFromTheCopy() {
  TView view;
  view->SetMapSize(12, 10);
  // Only the top-left 12 × 10 pixels are copied, one pixel per patch.
  view->ShowPicture(PatternBitmap(16, 12));  // larger than the view
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 12; ++x) QCOMPARE(view->Canvas().pixel(x, y), PatternAt(x, y));
  }
  // The model may rewrite or free its bitmap at any time; the view redraws from its own copy.
  TBitmap bitmap = PatternBitmap(12, 10);
  view->ShowPicture(bitmap);
  // Replacing the test's bitmap before the zoom change shows that the redraw does not read it.
  bitmap = WhiteBitmap(1, 1);
  view->SetZoom(2);
  QCOMPARE(view->Canvas().size(), QSize(24, 20));
  for (int y = 0; y < 20; ++y) {
    // At zoom 2 each patch becomes a 2 × 2 block: pixel (5, 3) shows PatternAt(2, 1).
    for (int x = 0; x < 24; ++x) QCOMPARE(view->Canvas().pixel(x, y), PatternAt(x / 2, y / 2));
  }
}

void MapViewTest::textsNearTheCornerEndAtTheEdge() {
  TView view;
  view->SetMapSize(100, 60);
  view->ShowPicture(WhiteBitmap(100, 60));
  // The metrics measure the same font on the same canvas that DrawText uses.
  const QFontMetrics metrics(SmallFont(), &view->Canvas());
  const QString text = "Paměť: s1 s2";
  const int width = metrics.horizontalAdvance(text);
  const int height = metrics.height();

  view->DrawText(text, 99, 59);
  const QRect oneLine = Ink(view->Canvas());
  QVERIFY(!oneLine.isEmpty());
  QVERIFY(QRect(100 - width, 60 - height, width, height).contains(oneLine));
  // Allows a few pixels of blank glyph bearing after the last letter.
  QVERIFY(oneLine.right() >= 100 - 4);  // ends at the right edge, not merely inside

  view->ShowPicture(WhiteBitmap(100, 60));
  view->DrawTextLines("potomek č. 1", text, 99, 59);
  const QRect twoLines = Ink(view->Canvas());
  // Both lines end together at the bottom-right corner, the second line above the anchor.
  QVERIFY(QRect(100 - width, 60 - 2 * height, width, 2 * height).contains(twoLines));
  QVERIFY(twoLines.height() > height);  // both lines are there
}

void MapViewTest::markersAndTrail_data() {
  QTest::addColumn<bool>("inverted");
  QTest::newRow("colours") << false;
  QTest::newRow("inverted colours") << true;
}

void MapViewTest::markersAndTrail() {
  QFETCH(bool, inverted);
  test::TBirdWorld world(10, 10, 1);
  // The inverted case further down expects 255 minus each channel of this colour: (55, 225, 195).
  StrategyParameters(world.population, TBirdKind::Evo).color = TRGBColor(200, 30, 60);
  std::vector<std::unique_ptr<TBird>> birds;
  TBirdLinkedList trail;
  for (TPoint p : {TPoint{2, 2}, TPoint{5, 5}, TPoint{7, 3}}) {
    birds.push_back(CreateBird(TBirdKind::Evo, world.map.get(), world.population));
    birds.back()->SetPosition(p);
    trail.Add(birds.back().get());
  }
  TView view;
  view->SetMapSize(10, 10);
  view->SetZoom(4);
  view->ShowPicture(WhiteBitmap(10, 10));
  view->DrawTrail(trail, inverted);

  // The canvas reference stays in use after the ShowPicture and DrawCross calls below, so the test
  // relies on it still showing the view's picture.
  const QRgb colour = inverted ? qRgb(55, 225, 195) : qRgb(200, 30, 60);
  const QImage& canvas = view->Canvas();
  // The first bird: a circle around pixel (8, 8) with a black outline.
  QCOMPARE(canvas.pixel(8, 8), colour);
  QCOMPARE(canvas.pixel(8, 6), qRgb(0, 0, 0));
  QCOMPARE(canvas.pixel(8, 5), qRgb(255, 255, 255));
  // The others: one pixel each.
  QCOMPARE(canvas.pixel(20, 20), colour);
  QCOMPARE(canvas.pixel(28, 12), colour);
  // The first bird's 5 × 5 area is whitened, then the copy is split at row 17; each band must hold
  // exactly one pixel, which shows that no line joins the birds.
  QImage others = canvas.copy();
  QPainter(&others).fillRect(QRect(6, 6, 5, 5), Qt::white);
  QCOMPARE(Ink(others.copy(0, 0, 40, 17)), QRect(28, 12, 1, 1));
  // (5, 5) × 4 = (20, 20), which is row 3 of the band that starts at row 17.
  QCOMPARE(Ink(others.copy(0, 17, 40, 23)), QRect(20, 3, 1, 1));

  view->ShowPicture(WhiteBitmap(10, 10));
  view->DrawCross(10, 5, 5, TRGBColor(0, 0, 255).ToColorRef());
  QCOMPARE(canvas.pixel(20, 20), qRgb(0, 0, 255));
  QCOMPARE(canvas.pixel(24, 24), qRgb(0, 0, 255));
  QCOMPARE(canvas.pixel(16, 24), qRgb(0, 0, 255));
  // The blue pixels lie 4 pixels apart on both diagonals of (20, 20), while the pixel straight
  // above stays white, so the cross is an X.
  QCOMPARE(canvas.pixel(20, 16), qRgb(255, 255, 255));
}

void MapViewTest::mouseReportsThePatchUnderIt() {
  TView view;
  view->SetMapSize(5, 5);
  view->SetZoom(4);
  // The mouse move below only reaches a window that is shown.
  QVERIFY(QTest::qWaitForWindowExposed(view.view));
  QCOMPARE(view->Image()->cursor().shape(), Qt::CrossCursor);
  // Calls made while the window opened are dropped, so only the move's report is compared.
  view.mainForm.calls.clear();
  QTest::mouseMove(view->Image(), QPoint(6, 2));
  // Pixel (6, 2) / 4 = (1.5, 0.5), which rounds half to even to patch (2, 0); QTRY_COMPARE keeps
  // running the event loop until the call arrives.
  QTRY_COMPARE(view.mainForm.calls, QStringList{"ShowPatchInfo(2,0)"});
}

void MapViewTest::menuItems_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("call");
  QTest::newRow("Krajina") << "LandscapeItem"
                           << "ShowLandscape";
  QTest::newRow("Fitness") << "FitnessItem"
                           << "ShowFitness(0)";
  QTest::newRow("Ptáci") << "BirdsItem"
                         << "ShowLandscapeAndBirds";
  QTest::newRow("Krajina...") << "DrawOrderItem"
                              << "EditDrawOrder";
}

void MapViewTest::menuItems() {
  QFETCH(QString, item);
  QFETCH(QString, call);
  TView view;
  QStringList captions;
  for (const QAction* action : view->Image()->actions()) captions << action->text();
  // Both empty captions belong to separators, but only the first one is checked below.
  QCOMPARE(captions, (QStringList{"Krajina", "Fitness", "Ptáci", "", "Krajina...", "Fitness...",
                                  "Přiblížení", "", "Uložit obrázek…"}));
  QVERIFY(view->Image()->actions()[3]->isSeparator());
  // With this policy the popup menu is built from the image's own actions.
  QCOMPARE(view->Image()->contextMenuPolicy(), Qt::ActionsContextMenu);
  QVERIFY(MenuItem(*view->Image(), item)->isEnabled());

  // Each item must make exactly one call on the main form.
  MenuItem(*view->Image(), item)->trigger();
  QCOMPARE(view.mainForm.calls, QStringList{call});
}

void MapViewTest::fitnessBox_data() {
  QTest::addColumn<std::optional<QString>>("answer");
  QTest::addColumn<QStringList>("calls");
  QTest::addColumn<QStringList>("messages");
  const QStringList none;
  const QStringList notInteger{"Prosím zadejte celočíselnou hodnotu."};
  // A cancelled box still shows the fitness, with radius 0.
  QTest::newRow("cancelled") << std::optional<QString>() << QStringList{"ShowFitness(0)"} << none;
  QTest::newRow("radius") << std::optional<QString>("3") << QStringList{"ShowFitness(3)"} << none;
  QTest::newRow("blanks around") << std::optional<QString>(" 2 ") << QStringList{"ShowFitness(2)"}
                                 << none;
  QTest::newRow("text") << std::optional<QString>("abc") << none << notInteger;
  QTest::newRow("real") << std::optional<QString>("1.5") << none << notInteger;
}

void MapViewTest::fitnessBox() {
  QFETCH(std::optional<QString>, answer);
  QFETCH(QStringList, calls);
  QFETCH(QStringList, messages);
  // The answer is queued before the box opens, and the scope presumably takes the place of the
  // real input box for this test.
  test::TPromptScope prompts;
  prompts->inputs.push_back(answer);
  TView view;
  MenuItem(*view->Image(), "FitnessDisturbanceItem")->trigger();
  // The caption, the label and the default value are joined with "|"; the default is 0.
  QCOMPARE(prompts->inputCaptions, QStringList{"Zobrazení fitness|Rozrušení:|0"});
  QCOMPARE(view.mainForm.calls, calls);
  QCOMPARE(prompts->messages, messages);
}

void MapViewTest::zoomBoxCancelledAppliesTheZoomAgain() {
  test::TPromptScope prompts;
  // The first answer cancels the box and the second one sets 0.5.
  prompts->inputs = {std::nullopt, QString("0.5")};
  TView view;
  view->SetMapSize(50, 50);
  view->SetZoom(2);
  view->ShowPicture(PatternBitmap(50, 50));
  const QImage picture = view->Canvas().copy();
  view->DrawText("x", 10, 10);
  // Resizing the window must not change the widget, whose size comes only from the map and the
  // zoom.
  view->resize(300, 250);

  MenuItem(*view->Image(), "ZoomItem")->trigger();
  QCOMPARE(prompts->inputCaptions, QStringList{"Nastavit přiblížení|Nastavit přiblížení|2"});
  QCOMPARE(view->Zoom(), 2.0);
  QCOMPARE(view->widget()->size(), QSize(100, 100));
  // Cancelling still applies zoom 2 again, so the picture is redrawn from the stored copy and the
  // drawn text is gone.
  QCOMPARE(view->Canvas(), picture);  // redrawn: the text is gone

  MenuItem(*view->Image(), "ZoomItem")->trigger();
  QCOMPARE(view->Zoom(), 0.5);
  QCOMPARE(view->widget()->size(), QSize(25, 25));
  // Both queued answers were used.
  QCOMPARE(prompts->unanswered, QStringList());
}

void MapViewTest::zoomBoxWithoutNumberChangesNothing() {
  test::TPromptScope prompts;
  prompts->inputs = {QString("abc")};
  TView view;
  view->SetMapSize(50, 50);
  view->SetZoom(2);
  view->ShowPicture(PatternBitmap(50, 50));
  view->DrawText("x", 10, 10);
  const QImage drawn = view->Canvas().copy();

  MenuItem(*view->Image(), "ZoomItem")->trigger();
  // Unlike a cancel, a value that is not a number only reports the error: the zoom stays the same
  // and the drawn text remains.
  const QString notReal = "'abc' is not a valid floating point value";
  QCOMPARE(prompts->errors, QStringList{test::CoreMessage(notReal)});
  QCOMPARE(prompts->errorDetails, QStringList{notReal});
  QCOMPARE(view->Zoom(), 2.0);
  QCOMPARE(view->Canvas(), drawn);
}

QTEST_MAIN(MapViewTest)
#include "MapViewTest.moc"
