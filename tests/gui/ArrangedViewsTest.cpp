// The main window's views at classroom screen sizes: they share the area out without covering
// each other, the map view at the largest whole zoom that fits, a task window beside them; a
// task starts at a pace a class can follow.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSlider>
#include <QTest>
#include <cmath>

#include "app/Pace.h"
#include "app/ViewArrangement.h"
#include "core/Utilities.h"
#include "tests/gui/support/MainFormDriver.h"
#include "tests/support/TestSupport.h"
#include "views/Graph.h"
#include "views/MapView.h"
#include "views/Tasks.h"

namespace ornavel {

namespace {

// Resizes the main window and waits until its views have followed.
[[nodiscard]] bool ResizeWindow(test::TMainFormDriver& driver, QSize size) {
  driver.Form().resize(size);
  const bool resized = QTest::qWaitFor([&] { return driver.Form().size() == size; }, 2000);
  QTest::qWait(50);
  return resized;
}

QRect AreaRect(TMainForm& form) {
  return QRect(QPoint(0, 0), form.Area()->contentsRect().size());
}

// Every view inside the area and none over another; the failures as text.
QStringList Overlaps(TMainForm& form) {
  QStringList wrong;
  const QList<QMdiSubWindow*> windows = form.Area()->subWindowList();
  const QRect area = AreaRect(form);
  for (int i = 0; i < windows.size(); ++i) {
    const QRect a = windows[i]->geometry();
    if (!area.contains(a)) wrong << windows[i]->windowTitle() + " outside the area";
    for (int j = i + 1; j < windows.size(); ++j) {
      if (a.intersects(windows[j]->geometry())) {
        wrong << windows[i]->windowTitle() + " over " + windows[j]->windowTitle();
      }
    }
  }
  return wrong;
}

}  // namespace

class ArrangedViewsTest : public QObject {
  Q_OBJECT

 private:
  test::TempDir dir_;
  QString mapFile_;

 private slots:
  void initTestCase() {
    mapFile_ = QString::fromStdString(dir_.File("map.mmap"));
    test::WriteMapFile(mapFile_.toStdString(), 60, 40, 50);
  }

  void viewsShareTheArea_data() {
    QTest::addColumn<QSize>("window");
    // The least zoom the 60 × 40 map gets there (the arithmetic's own tests say it is the
    // largest that fits).
    QTest::addColumn<double>("zoom");
    QTest::newRow("1024 × 600") << QSize(1024, 600) << 5.0;
    QTest::newRow("1366 × 768") << QSize(1366, 768) << 8.0;
    QTest::newRow("1920 × 1080") << QSize(1920, 1080) << 14.0;
  }

  void viewsShareTheArea() {
    QFETCH(QSize, window);
    QFETCH(double, zoom);
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    QVERIFY(ResizeWindow(driver, window));
    driver.LoadMap(mapFile_);
    TMainForm& form = driver.Form();
    QCOMPARE(form.Area()->subWindowList().size(), 8);
    QCOMPARE(Overlaps(form), QStringList());
    TMMap& map = *form.MapViewWindow();
    QCOMPARE(map.Zoom(), std::floor(map.Zoom()));
    QVERIFY2(map.Zoom() >= zoom, qPrintable(QString::number(map.Zoom())));
    // The graphs stand in one column that reaches the area's right edge and its whole height.
    const QRect area = AreaRect(form);
    int top = 0;
    for (TArchiveKind kind : {TArchiveKind::Size, TArchiveKind::Fitness, TArchiveKind::Evo,
                              TArchiveKind::Imprint, TArchiveKind::ImprintProb}) {
      const QRect graph = form.GraphView(kind)->geometry();
      QCOMPARE(graph.top(), top);
      QCOMPARE(graph.right(), area.right());
      top = graph.bottom() + 1;
    }
    QCOMPARE(top, area.height());
  }

  // A larger window takes the views with it, until the user places one himself; "Uspořádat"
  // arranges them again. The user's own zoom stays.
  void resizingFollowsUntilTheUserPlacesViews() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    TMainForm& form = driver.Form();
    QVERIFY(ResizeWindow(driver, {1366, 768}));
    driver.LoadMap(mapFile_);
    const double smallZoom = form.MapViewWindow()->Zoom();
    QVERIFY(ResizeWindow(driver, {1920, 1080}));
    QVERIFY(form.MapViewWindow()->Zoom() > smallZoom);
    QCOMPARE(form.SizeGraphView()->geometry().right(), AreaRect(form).right());
    QCOMPARE(Overlaps(form), QStringList());

    // The user drags a graph by its title bar.
    TMGraph* graph = form.FitnessGraphView();
    QTest::mousePress(graph, Qt::LeftButton, {}, QPoint(40, 8));
    graph->move(200, 200);
    QTest::mouseRelease(graph, Qt::LeftButton, {}, QPoint(40, 8));
    QVERIFY(ResizeWindow(driver, {1366, 768}));
    QCOMPARE(graph->pos(), QPoint(200, 200));

    form.MapViewWindow()->SetZoom(3);
    QVERIFY(driver.Trigger("MiViewArrange"));
    QVERIFY(QTest::qWaitFor([&] { return graph->pos() != QPoint(200, 200); }));
    QCOMPARE(form.MapViewWindow()->Zoom(), 3.0);
    QCOMPARE(Overlaps(form), QStringList());
  }

  void taskWindowCoversNoView_data() {
    QTest::addColumn<int>("task");
    QTest::addColumn<QSize>("window");
    for (int task = 1; task <= 3; ++task) {
      for (const QSize window : {QSize(1366, 768), QSize(1920, 1080)}) {
        QTest::addRow("task %d at %d × %d", task, window.width(), window.height())
            << task << window;
      }
    }
  }

  void taskWindowCoversNoView() {
    QFETCH(int, task);
    QFETCH(QSize, window);
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    QVERIFY(ResizeWindow(driver, window));
    QVERIFY(driver.Trigger(QString("miTask%1").arg(task).toUtf8().constData()));
    QVERIFY(driver.WaitIdle());
    TMainForm& form = driver.Form();
    TTaskWindow* taskWindow = form.TaskWindow();
    QVERIFY(taskWindow != nullptr);
    QCOMPARE(Overlaps(form), QStringList());
    QVERIFY(taskWindow->width() >= taskWindow->NeededSize().width());
    QVERIFY(taskWindow->height() >= taskWindow->NeededSize().height());
    QVERIFY(form.MapViewWindow()->Zoom() >= 8);
    // A class follows the run: forty generations take some seconds.
    QCOMPARE(form.Delay(), kTaskPauseMs);
    QVERIFY(40 * form.Delay() >= 3000);
    QVERIFY(prompts->unanswered.isEmpty());
  }

  // A task keeps a slower pace the user chose; the label says the pause.
  void trackBarPauses() {
    test::TPromptScope prompts;
    test::TMainFormDriver driver(*prompts);
    TMainForm& form = driver.Form();
    auto* bar = form.findChild<QSlider*>("TrkSpeed");
    auto* label = form.findChild<QLabel*>("LblSpeed");
    QCOMPARE(label->text(), QString("Pauza: 0 s"));
    for (int position = bar->minimum(); position <= bar->maximum(); ++position) {
      bar->setValue(position);
      QCOMPARE(form.Delay(), kPausesMs.at(static_cast<std::size_t>(position)));
    }
    QCOMPARE(label->text(), QString("Pauza: 10 s"));
    bar->setValue(1);
    QCOMPARE(label->text(), QString("Pauza: 0.05 s"));
    QVERIFY(label->width() >= label->sizeHint().width());
    // The help's line on the track bar names every pause it offers.
    QFile help(QStringLiteral(ORNAVEL_SOURCE_DIR "/data/help/help_cz.html"));
    QVERIFY(help.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(help.readAll()).simplified();
    const qsizetype row = page.indexOf("<tr><td>posuvník</td>");
    QVERIFY(row >= 0);
    const QString line = page.mid(row, page.indexOf("</tr>", row) - row);
    QStringList pauses;
    for (int32_t pause : kPausesMs) pauses << QString::fromStdString(FormatReal(pause / 1000.0));
    QVERIFY2(line.contains(pauses.join(", ").replace(", 10", " nebo 10")), qPrintable(line));
    QVERIFY(page.contains("Kroky…</span>: proběhne přesně tolik generací"));

    driver.SetPause(1000);
    QVERIFY(driver.Trigger("miTask1"));
    QVERIFY(driver.WaitIdle());
    QCOMPARE(form.Delay(), 1000);
  }
};

}  // namespace ornavel

QTEST_MAIN(ornavel::ArrangedViewsTest)
#include "ArrangedViewsTest.moc"
