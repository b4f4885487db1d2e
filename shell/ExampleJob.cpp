#include "shell/ExampleJob.h"

#include <memory>
#include <mutex>
#include <string>

#include "app/Seed.h"
#include "core/BirdLinkedList.h"
#include "core/Birds.h"
#include "core/Model.h"

namespace ornavel {

// The window reads the animation's fields during the hand-overs, and the bird buttons read
// them at any moment under the lock: the job writes them under the lock.

void TExampleJob::Work(TJobHost& host) {
  TSeedKeeper seed;
  seed_();
  host.Handover(THandover::ExampleBegin);
  Demonstrate(host);
  host.Handover(THandover::ExampleEnd);
}

bool TExampleJob::Wait(TJobHost& host, TExampleWait wait) {
  // The animation's pauses grow with whole seconds of the track bar; the pauses below one
  // second run it at its quickest.
  host.Sleep(ExampleWaitMs(wait, host.Delay() / 1000));
  return !host.Abandoned();
}

void TExampleJob::Demonstrate(TJobHost& host) {
  TBird* parent = model_.GetRandomBird();
  if (parent == nullptr) return;
  const int32_t count = parent->YoungCount();
  {
    std::lock_guard lock(example_.Lock);
    example_.ExampleBird = parent;
    example_.ExampleYoungCount = count;
  }
  host.Handover(THandover::ExampleBird);
  for (int32_t phase = 1; phase <= 5; ++phase) {
    {
      std::lock_guard lock(example_.Lock);
      example_.FlapPhase = phase;
    }
    host.Handover(THandover::ExampleFlap);
    if (!Wait(host, TExampleWait::Flap)) return;
  }
  host.Handover(THandover::ExampleNest);
  if (!Wait(host, TExampleWait::Nest)) return;
  if (count > 0) Hatch(host, *parent, count);
}

void TExampleJob::Hatch(TJobHost& host, TBird& parent, int32_t count) {
  for (int32_t k = 0; k < count; ++k) {
    std::unique_ptr<TBird> young = parent.CreateYoung();
    {
      std::lock_guard lock(example_.Lock);
      example_.ExampleYoung.push_back(std::move(young));
    }
    host.Handover(THandover::ExampleYoung);
    if (!Wait(host, TExampleWait::Nest)) return;
  }
  if (!Wait(host, TExampleWait::Nest)) return;
  {
    std::lock_guard lock(example_.Lock);
    for (int32_t k = 0; k < count; ++k) {
      example_.ExampleTrails.push_back(std::make_unique<TBirdLinkedList>());
    }
  }
  Search(host);
}

void TExampleJob::Search(TJobHost& host) {
  const int32_t ticks = model_.PopulationParameters().General.ticks;
  struct TStatusClear {
    TModel& model;
    ~TStatusClear() { model.SetStatus(""); }
  } clearStatus{model_};
  for (int32_t tick = 1;; ++tick) {
    model_.SetStatus("Podkrok " + std::to_string(tick) + "/" + std::to_string(ticks));
    bool done = false;
    {
      std::lock_guard lock(example_.Lock);
      bool all = true;
      for (const auto& young : example_.ExampleYoung) all = all && young->WantsToNest(tick);
      for (std::size_t k = 0; k < example_.ExampleYoung.size(); ++k) {
        TBird& young = *example_.ExampleYoung[k];
        if (young.WantsToNest(tick)) continue;
        // The marker keeps the place the young leaves; it is a bird only for its position.
        std::unique_ptr<TBird> marker = young.CreateYoung();
        marker->SetPosition(young.GetPosition());
        example_.ExampleTrails[k]->Add(marker.release());
        young.Fly(tick);
      }
      done = all || tick >= ticks;
      example_.ExampleTick = tick;
      example_.ExampleDone = done;
    }
    host.Handover(THandover::ExampleSubstep);
    if (!Wait(host, TExampleWait::Substep) || done) return;
  }
}

}  // namespace ornavel
