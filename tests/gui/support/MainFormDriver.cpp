/*
 * Owns a real main window and works it through its named actions, the speed slider and the
 * scripted prompts. A modal box opens inside the trigger, so each helper queues its answer before
 * triggering, and helpers that start work then poll until no worker runs. WriteMapFile builds a
 * two-sign map file for these tests.
 */
#include "tests/gui/support/MainFormDriver.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "tests/support/MapScenarios.h"
#include "core/Model.h"
#include "app/Pace.h"

namespace ornavel::test {

TMainFormDriver::TMainFormDriver(TScriptedPrompts& prompts)
    : prompts_(prompts), form_(std::make_unique<TMainForm>()) {
  form_->resize(1200, 800);
  form_->show();
}

TMainFormDriver::~TMainFormDriver() {
  // form_ is null after Release; a running worker is stopped before the window is destroyed.
  if (form_ && form_->WorkerRunning()) {
    form_->StopSimulation();
    WaitIdle();
  }
}

QAction* TMainFormDriver::Item(const char* name) const { return form_->findChild<QAction*>(name); }

QToolButton* TMainFormDriver::Button(const char* name) const {
  return form_->findChild<QToolButton*>(name);
}

bool TMainFormDriver::Trigger(const char* name) {
  QAction* item = Item(name);
  if (item == nullptr || !item->isEnabled()) return false;
  item->trigger();
  return true;
}

bool TMainFormDriver::WaitIdle(int milliseconds) {
  // qWaitFor keeps processing events while it polls, so the window sees its worker finish.
  return QTest::qWaitFor([this] { return !form_->WorkerRunning(); }, milliseconds);
}

void TMainFormDriver::LoadMap(const QString& fileName) {
  prompts_.files.push_back(fileName);
  Trigger("MiMapLoad");
  WaitIdle();
}

void TMainFormDriver::AddBirds(TBirdKind kind, int32_t amount) {
  prompts_.dialogs.push_back([kind, amount](QDialog& dialog) {
    // The combo box index is the strategy's enum value, so the list order must follow TBirdKind.
    dialog.findChild<QComboBox*>()->setCurrentIndex(static_cast<int>(kind));
    dialog.findChild<QSpinBox*>()->setValue(amount);
    dialog.accept();
    return dialog.result();
  });
  Trigger("MiPopCreate");
}

void TMainFormDriver::Steps(const QString& answer) {
  prompts_.inputs.push_back(answer);
  Trigger("MiPopSteps");
  WaitIdle();
}

void TMainFormDriver::SetPause(int milliseconds) {
  form_->findChild<QSlider*>("TrkSpeed")->setValue(PausePosition(milliseconds));
}

void WriteMapFile(const std::string& fileName, int32_t width, int32_t height, double fitness) {
  DefinitionBuilder builder(width, height);
  builder.Sign("a", TRGBColor(40, 160, 40)).Sign("b", TRGBColor(200, 180, 60));
  const std::unique_ptr<TMapParameters> definition = builder.Build();
  Tmap map(definition.get());
  FillMap(map, [fitness](TPoint) { return fitness; },
          [width](TPoint p, int32_t sign) { return (p.x < width / 2) == (sign == 0); });
  map.RedrawLandscape();
  map.SaveToFile(fileName);
}

}  // namespace ornavel::test
