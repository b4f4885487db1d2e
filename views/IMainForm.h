// The main window as the child windows see it: the few services they ask of it.
#pragma once

#include <cstdint>
#include <optional>

#include "app/ControlStates.h"
#include "app/Messages.h"
#include "core/Birds.h"

namespace ornavel {

class TModule;

class IMainForm {
 public:
  virtual ~IMainForm() = default;

  virtual void MapChanged() = 0;
  // The generation label, the map view, the birds view, the task windows and the graphs.
  virtual void RefreshViews() = 0;
  virtual void EditDrawOrder() = 0;
  virtual void ShowLandscapeAndBirds() = 0;
  // The fitness picture averaged over the square of this radius.
  virtual void ShowFitness(int32_t radius) = 0;
  virtual void ShowLandscape() = 0;
  // Ignored for a point outside the map or without a patch view.
  virtual void ShowPatchInfo(int32_t x, int32_t y) = 0;
  // Called by every child window as it closes; the main window forgets it.
  virtual void ModuleClosed(TModule* module) = 0;
  virtual void SetIdleState() = 0;
  virtual void StepSimulation() = 0;
  virtual void RunSimulation() = 0;
  virtual void StopSimulation() = 0;
  // Asks for confirmation, then removes every bird and the statistics.
  virtual void ResetPopulation() = 0;
  // Whether a worker is at work on the model: an answer to a box that arrives meanwhile must
  // leave the model alone.
  virtual bool WorkerRunning() const = 0;
  // Adds birds to the population; a failure comes back as the message to show.
  virtual std::optional<TUserMessage> AddBirds(TBirdKind kind, int32_t amount) = 0;
  // The bird preferences changed: the task windows and the graphs' colours follow.
  virtual void PopPreferencesChanged() = 0;
  // Whether the command may run in the present control state.
  virtual bool Allowed(TCommand command) const = 0;
};

}  // namespace ornavel
