// A main window for tests of single child windows: it records every call a window makes.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "views/IMainForm.h"

namespace ornavel::test {

// Each override appends its name, with arguments where it has any, to calls and does nothing else,
// except ModuleClosed, which also keeps the module, and the two queries, which answer from the
// fields a test sets.
class TFakeMainForm final : public IMainForm {
 public:
  // Every call in order, e.g. "ShowFitness(3)", "ShowPatchInfo(2,0)", "ModuleClosed".
  QStringList calls;
  // The modules that reported their closing.
  std::vector<TModule*> closed;

  void MapChanged() override { calls << "MapChanged"; }
  void RefreshViews() override { calls << "RefreshViews"; }
  void EditDrawOrder() override { calls << "EditDrawOrder"; }
  void ShowLandscapeAndBirds() override { calls << "ShowLandscapeAndBirds"; }
  void ShowFitness(int32_t radius) override { calls << QString("ShowFitness(%1)").arg(radius); }
  void ShowLandscape() override { calls << "ShowLandscape"; }
  void ShowPatchInfo(int32_t x, int32_t y) override {
    calls << QString("ShowPatchInfo(%1,%2)").arg(x).arg(y);
  }
  void ModuleClosed(TModule* module) override {
    // Only the pointer is kept; the fake never deletes the module.
    closed.push_back(module);
    calls << "ModuleClosed";
  }
  void SetIdleState() override { calls << "SetIdleState"; }
  void StepSimulation() override { calls << "StepSimulation"; }
  void RunSimulation() override { calls << "RunSimulation"; }
  void StopSimulation() override { calls << "StopSimulation"; }
  void ResetPopulation() override { calls << "ResetPopulation"; }
  std::optional<TUserMessage> AddBirds(TBirdKind kind, int32_t amount) override {
    // The strategy appears as its enum's integer value, and no message is returned.
    calls << QString("AddBirds(%1,%2)").arg(static_cast<int>(kind)).arg(amount);
    return std::nullopt;
  }
  void PopPreferencesChanged() override { calls << "PopPreferencesChanged"; }
  bool WorkerRunning() const override { return workerRunning; }
  bool Allowed(TCommand command) const override {
    // Goes through the program's own rule, so a test switches a command on or off by setting
    // states and workerRunning.
    return ornavel::Allowed(states, command, workerRunning);
  }

  bool workerRunning = false;
  TControlStates states;
};

}  // namespace ornavel::test
