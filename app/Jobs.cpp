#include "app/Jobs.h"

#include <functional>

#include "core/Birds.h"
#include "core/Model.h"

namespace ornavel {

void TStepsJob::Execute(TJobHost& host) {
  host.Handover(THandover::SimulationBusy);
  // A stop request during a step undoes that step at once, so that a generation of two thousand
  // million ticks cannot hold the run; the model is then as the views already show it. One
  // during the hand-over or the sleep ends the run after it.
  const std::function<bool()> stopRequested = [&host] { return host.StopRequested(); };
  int32_t left = steps_;
  do {
    if (!host.Stoppable()) {
      model_.Step();
    } else if (!model_.StoppableStep(stopRequested)) {
      break;
    }
    host.Handover(THandover::StepDone);
    if (left > 0) --left;
    if (model_.CountBirds(kAllBirds) == 0 || left == 0) host.RequestStop();
    if (!host.StopRequested()) host.Sleep(host.Delay());
  } while (!host.StopRequested());
  host.Handover(THandover::Idle);
}

void TReplayJob::Execute(TJobHost& host) {
  TSimulationLoadCallbacks callbacks;
  callbacks.started = [&host] { host.Handover(THandover::SimulationBusy); };
  callbacks.mapLoaded = [&host] {
    host.Handover(THandover::MapChanged);
    host.Handover(THandover::RefreshViews);
  };
  callbacks.generationLoaded = [&host] { host.Handover(THandover::StepDone); };
  callbacks.wait = [&host] {
    if (!host.StopRequested()) host.Sleep(host.Delay());
    return !host.StopRequested();
  };
  callbacks.finished = [&host] {
    host.RequestStop();
    host.Handover(THandover::Idle);
  };
  LoadSimulation(model_, folder_, callbacks);
}

void TMapJob::Execute(TJobHost& host) {
  host.Handover(THandover::MapBusy);
  Work(host);
  host.Handover(THandover::MapDone);
}

void TMapCreateJob::Work(TJobHost& host) {
  model_.GenerateLandscape();
  model_.GenerateFitness();
  host.Handover(THandover::MapChanged);
  host.Handover(THandover::RefreshViews);
}

void TMapFitnessJob::Work(TJobHost& host) {
  model_.GenerateFitness();
  host.Handover(THandover::ShowFitnessDefault);
}

void TMapLoadJob::Work(TJobHost& host) {
  model_.LoadMap(fileName_);
  host.Handover(THandover::MapChanged);
}

void TMapSaveJob::Work(TJobHost&) {
  model_.SaveMap(fileName_);
}

}  // namespace ornavel
