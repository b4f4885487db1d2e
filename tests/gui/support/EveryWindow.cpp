/*
 * Walks the program's windows for a visitor: it loads the example map and population, runs a short
 * simulation, then opens each task, menu dialog and the help. Modal dialogs go through the
 * driver's scripted prompts, so a handler is queued before each trigger and the dialog is shown,
 * visited and cancelled inside it.
 */
#include "tests/gui/support/EveryWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QTest>

#include "core/Model.h"
#include "shell/HelpForm.h"
#include "views/MapView.h"
#include "views/Tasks.h"

namespace ornavel::test {

namespace {

QString ExampleFile(const char* name) {
  return QStringLiteral(ORNAVEL_SOURCE_DIR "/data/examples/meadow/") + name;
}

// A dialog handler that shows the dialog, visits it, runs `then` (which may open more dialogs)
// and cancels it.
std::function<int(QDialog&)> Visiting(const TWindowVisitor& visit,
                                      std::function<void(QDialog&)> then = {}) {
  // Returning Rejected without calling accept means no dialog applies its settings.
  return [visit, then](QDialog& dialog) {
    dialog.show();
    // Lets the shown dialog lay itself out before the visitor looks at it.
    QCoreApplication::processEvents();
    visit(dialog, dialog.objectName() + " \"" + dialog.windowTitle() + "\"");
    if (then) then(dialog);
    dialog.hide();
    return int(QDialog::Rejected);
  };
}

void VisitMainWindow(TMainFormDriver& driver, const TWindowVisitor& visit, const QString& name) {
  QCoreApplication::processEvents();
  visit(driver.Form(), name);
}

}  // namespace

QSize LogicalScreen(QSize devicePixels) {
  // Example: 1920×1080 pixels under QT_SCALE_FACTOR=2 give 960×540; a value that does not parse
  // reads as 0 and falls back to 1.
  const double scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                           ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                           : 1.0;
  return (QSizeF(devicePixels) / (scale > 0 ? scale : 1.0)).toSize();
}

void VisitEveryWindow(TMainFormDriver& driver, QSize size, const TWindowVisitor& visit) {
  TMainForm& form = driver.Form();
  TScriptedPrompts& prompts = driver.Prompts();
  form.resize(size);
  QCoreApplication::processEvents();

  // A short run of every strategy: the graphs get legends, the tables rows.
  driver.LoadMap(ExampleFile("meadow.mmap"));
  form.Model().PopulationParameters().LoadFromFile(ExampleFile("birds.mbpr").toStdString());
  form.PopPreferencesChanged();
  for (TBirdKind kind : kBirdKinds) driver.AddBirds(kind, 60);
  driver.Steps("12");
  form.ShowPatchInfo(3, 3);
  // The widest texts the status bar shows in a long run.
  form.ShowGeneration(2000000000);
  VisitMainWindow(driver, visit, "main window");

  for (int task = 1; task <= 3; ++task) {
    // Answers yes to one confirmation box, should the task item ask one.
    prompts.confirms.push_back(true);
    driver.Trigger(QString("miTask%1").arg(task).toUtf8().constData());
    driver.WaitIdle();
    driver.Trigger("MiPopStep");
    driver.WaitIdle();
    VisitMainWindow(driver, visit, QString("main window with Úloha %1").arg(task));
  }

  // The map definition with each of its four editors.
  prompts.dialogs.push_back(Visiting(visit, [](QDialog& dialog) {
    for (const char* button : {"BtnSigns", "BtnLandscapes", "BtnScript", "BtnFitness"}) {
      dialog.findChild<QAbstractButton*>(button)->click();
    }
  }));
  // Queued before the trigger because the editors open inside the definition dialog's handler,
  // taking the next four handlers in order.
  for (int editor = 0; editor < 4; ++editor) prompts.dialogs.push_back(Visiting(visit));
  driver.Trigger("MiMapNew");
  for (const char* item : {"MiMapPreferences", "MiMapReFitness", "MiPopPreferences",
                           "MiPopCreate", "About1"}) {
    // A modal box runs inside the trigger, so its handler goes first.
    prompts.dialogs.push_back(Visiting(visit));
    driver.Trigger(item);
  }
  // The draw-order action is found among the children of the map view's image; the step is skipped
  // without a map view.
  if (TMMap* map = form.MapViewWindow()) {
    prompts.dialogs.push_back(Visiting(visit));
    map->Image()->findChild<QAction*>("DrawOrderItem")->trigger();
  }

  driver.Trigger("Help1");
  QCoreApplication::processEvents();
  if (THelpForm* help = form.HelpWindow()) {
    visit(*help, "help");
    help->close();
  }
}

}  // namespace ornavel::test
