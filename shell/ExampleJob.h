// The step animation as a job: one bird of the population shows a generation on the map view,
// slowly. It works on young of its own and restores the random generator's state on every
// path, so the simulation goes on as if it had never run.
#pragma once

#include <cstdint>
#include <functional>

#include "app/Jobs.h"
#include "shell/StepAnimation.h"

namespace ornavel {

class TBird;

class TExampleJob final : public TMapJob {
 public:
  // `seed` seeds the generator for the animation (from the clock, unless a test fixes it).
  TExampleJob(TModel& model, TStepExample& example, std::function<void()> seed)
      : TMapJob(model), example_(example), seed_(std::move(seed)) {}
  bool NeedsMapView() const override { return true; }

 protected:
  void Work(TJobHost& host) override;

 private:
  void Demonstrate(TJobHost& host);
  void Hatch(TJobHost& host, TBird& parent, int32_t count);
  void Search(TJobHost& host);
  // Waits the pause; false when the animation is to end now.
  bool Wait(TJobHost& host, TExampleWait wait);

  TStepExample& example_;
  std::function<void()> seed_;
};

}  // namespace ornavel
