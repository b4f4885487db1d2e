// What the windows save: the graph's picture and numbers, the map view's picture.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QStandardPaths>
#include <QPointer>
#include <QtTest>
#include <memory>

#include "core/BirdFeatures.h"
#include "views/Exports.h"
#include "tests/gui/support/DialogAccess.h"
#include "tests/gui/support/FakeMainForm.h"
#include "views/Graph.h"
#include "core/Map.h"
#include "views/MapView.h"
#include "tests/gui/support/ScriptedPrompts.h"
#include "ui/FileKinds.h"
#include "tests/support/TestSupport.h"

namespace ornavel {

namespace {

using test::MenuItem;

// A child window that the test owns and frees.
template <class View>
std::unique_ptr<View> OwnedView(test::TFakeMainForm& form) {
  auto view = std::make_unique<View>(nullptr, form);
  // Closing must not free the window, because the unique_ptr frees it; with delete-on-close left
  // on, the window would be deleted twice.
  view->setAttribute(Qt::WA_DeleteOnClose, false);
  return view;
}

}  // namespace

class ExportsTest : public QObject {
  Q_OBJECT

 private slots:
  // The archive holds two generations: "Celkem" is 3 and then 7.25, and "s: a,b" has a value only
  // in the first.
  void graphPictureAndNumbers() {
    test::TPromptScope prompts;
    test::TFakeMainForm form;
    TArchive archive;
    const TRGBColor red(255, 0, 0);
    archive.SetValue("Celkem", &red, 3);
    archive.SetValue("s: a,b", &red, 0.5);
    archive.AddGeneration();
    archive.SetValue("Celkem", &red, 7.25);
    auto graph = OwnedView<TMGraph>(form);
    graph->resize(600, 125);
    graph->LoadArchive(archive);
    graph->Redraw();

    test::TempDir dir;
    // The scripted prompt answers file questions in order, so the picture save gets graph.png and
    // the CSV save gets graph.csv.
    prompts->files = {QString::fromStdString(dir.File("graph.png")),
                      QString::fromStdString(dir.File("graph.csv"))};
    MenuItem(*graph, "Uložit obrázek…")->trigger();
    MenuItem(*graph, "Uložit data (CSV)…")->trigger();
    // Each save offers only its own kind's filter, and the filters are recorded in the order the
    // two saves asked.
    QCOMPARE(prompts->fileFilters, (QStringList{FileType(TFileKind::Picture).filter, FileType(TFileKind::Csv).filter}));
    const QImage saved(QString::fromStdString(dir.File("graph.png")));
    // The picture has the size of the graph's inner widget, not the 600x125 of the whole window.
    QCOMPARE(saved.size(), graph->widget()->size());
    QCOMPARE(test::ReadFile(dir.File("graph.csv")), FormatArchiveCsv(archive));
    QVERIFY(prompts->errors.isEmpty());
  }

  void mapPictureAtTheZoom() {
    test::TPromptScope prompts;
    test::TFakeMainForm form;
    TBitmap bitmap;
    bitmap.SetSize(30, 20);
    auto view = OwnedView<TMMap>(form);
    view->SetMapSize(30, 20);
    view->ShowPicture(bitmap);
    // At zoom 3, the 30x20 map is saved as a 90x60 picture, as checked below.
    view->SetZoom(3);
    test::TempDir dir;
    prompts->files = {QString::fromStdString(dir.File("map.png"))};
    MenuItem(*view, "Uložit obrázek…")->trigger();
    QCOMPARE(QImage(QString::fromStdString(dir.File("map.png"))).size(), QSize(90, 60));
  }

  void mapViewWithoutAMapAsksForNoFile() {
    test::TPromptScope prompts;
    test::TFakeMainForm form;
    auto view = OwnedView<TMMap>(form);
    // No picture was ever shown, so the save only reports that there is nothing to save and opens
    // no file dialog.
    MenuItem(*view, "Uložit obrázek…")->trigger();
    QCOMPARE(prompts->messages, QStringList{"Žádný obrázek k uložení"});
    QVERIFY(prompts->fileFilters.isEmpty());
    QVERIFY(prompts->errors.isEmpty());
  }

  // A save offers the view's title and generation for a name, in the folder where the last file
  // of its kind went; each kind keeps its own folder, also in the program's settings.
  void offeredNamesAndRememberedFolders() {
    // Test mode points the standard locations at test folders, so the remembered folders do not
    // land in the user's real ones.
    QStandardPaths::setTestModeEnabled(true);
    RememberFoldersInSettings();
    test::TPromptScope prompts;
    test::TFakeMainForm form;
    TArchive archive;
    const TRGBColor red(255, 0, 0);
    // Forty AddGeneration calls; the offered graph names below expect generation 40.
    for (int generation = 0; generation < 40; ++generation) {
      archive.SetValue("Celkem", &red, generation);
      archive.AddGeneration();
    }
    auto graph = OwnedView<TMGraph>(form);
    graph->SetCaption("Populační fitness");
    graph->resize(600, 125);
    graph->LoadArchive(archive);
    TBitmap bitmap;
    bitmap.SetSize(30, 20);
    auto map = OwnedView<TMMap>(form);
    map->SetMapSize(30, 20);
    map->ShowPicture(bitmap);
    map->SetTitle("Krajina a ptáci - Generace: 40");
    map->SetGeneration(40);

    test::TempDir pictures;
    test::TempDir tables;
    const QString pictureFolder = QString::fromStdString(pictures.File(""));
    // The fourth answer is empty, yet it is still asked for, so the count of offered starts is 4.
    prompts->files = {QString::fromStdString(pictures.File("a.png")),
                      QString::fromStdString(tables.File("a.csv")),
                      QString::fromStdString(pictures.File("b.png")), QString()};
    MenuItem(*graph, "Uložit obrázek…")->trigger();
    MenuItem(*graph, "Uložit data (CSV)…")->trigger();
    MenuItem(*map, "Uložit obrázek…")->trigger();
    map->SetTitle("Fitness");
    MenuItem(*map, "Uložit obrázek…")->trigger();
    QCOMPARE(prompts->fileStarts.size(), 4);
    QCOMPARE(QFileInfo(prompts->fileStarts[0]).fileName(),
             QString("Populační fitness - generace 40.png"));
    QCOMPARE(QFileInfo(prompts->fileStarts[1]).fileName(),
             QString("Populační fitness - generace 40.csv"));
    QCOMPARE(QFileInfo(prompts->fileStarts[2]).fileName(),
             QString("Krajina a ptáci - generace 40.png"));
    // Only this start is checked as a full path: b.png went to the pictures folder, so the next
    // picture save starts there.
    QCOMPARE(prompts->fileStarts[3], QDir(pictureFolder).filePath("Fitness - generace 40.png"));
    // The tables' folder is not the pictures'.
    QCOMPARE(LastFolder(TFileKind::Csv),
             QDir(QString::fromStdString(tables.File(""))).absolutePath());
    QCOMPARE(LastFolder(TFileKind::Picture), QDir(pictureFolder).absolutePath());
    // The pictures folder is also kept in user-scope settings under the key "folders/Obrázek PNG".
    QCOMPARE(QSettings(QSettings::UserScope, "Ornavel", "Ornavel")
                 .value("folders/Obrázek PNG")
                 .toString(),
             QDir(pictureFolder).absolutePath());
    // Characters unfit for a file name are dropped from an offered name, so "a/b: c?" becomes "a b
    // c".
    QCOMPARE(FileNameOf("a/b: c?"), QString("a b c"));
  }

  void aFailedSaveSaysSoInCzech() {
    test::TPromptScope prompts;
    test::TempDir dir;
    // The folders missing/folder do not exist inside the temporary folder, so writing x.csv fails.
    const QString file = QString::fromStdString(dir.File("missing/folder/x.csv"));
    prompts->files = {file};
    AskAndSaveCsv("new");
    QCOMPARE(prompts->errors.size(), 1);
    // The cause in Czech too; the file system's own words behind it.
    const QString cause = prompts->errorDetails.value(0);
    // The detail starts with Qt's own English message naming the file.
    QVERIFY2(cause.startsWith("Cannot create file \"" + file + "\"."), qPrintable(cause));
    QCOMPARE(prompts->errors[0],
             "Soubor " + file + " se nepodařilo uložit. " + test::CoreMessage(cause));
  }
};

}  // namespace ornavel

QTEST_MAIN(ornavel::ExportsTest)
#include "ExportsTest.moc"
