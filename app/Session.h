// One simulation as every front end drives it: the model, the control state and whether a job
// is at work, with the commands as plain operations. An operation the state refuses does
// nothing (or returns no job); a long one returns the job for the front end to run — on a
// worker thread in the window, at once in the batch runner (RunInline).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ControlStates.h"
#include "app/Messages.h"
#include "app/Jobs.h"
#include "core/Birds.h"

namespace ornavel {

class TMapParameters;
class TModel;
class TPopulationParameters;

class TSession {
 public:
  TSession();
  ~TSession();
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  TModel& Model() { return *model_; }
  const TModel& Model() const { return *model_; }
  const TControlStates& States() const { return states_; }
  bool WorkerRunning() const { return workerRunning_; }
  // The front end tells when a job of this session starts and ends.
  void SetWorkerRunning(bool running) { workerRunning_ = running; }
  bool Allowed(TCommand command) const;
  bool HasBirds() const;
  void ApplyState(TControlState state);

  // --- the map
  // The definition has been edited; the grid is made at once (a grid the memory cannot hold
  // leaves the definition as `previous`), the landscape and fitness by the job.
  std::unique_ptr<TJob> NewMap(const TMapParameters& previous);
  std::unique_ptr<TJob> LoadMap(std::string fileName);
  std::unique_ptr<TJob> SaveMap(std::string fileName);
  // The fitness again after the modificators changed; no job without a map.
  std::unique_ptr<TJob> Refitness();

  // --- the population
  // Replaces the preferences with a file's, all or nothing; false when refused.
  bool LoadPreferences(const std::string& fileName);
  // Adds birds; the core's error ends it, and the birds added before it stay. False when
  // refused.
  bool AddBirds(TBirdKind kind, int32_t amount);
  // The same for a person: a failure comes back as the message to show, naming the number
  // asked for.
  std::optional<TUserMessage> AddBirdsTold(TBirdKind kind, int32_t amount);
  // Every bird and the statistics.
  bool Reset();
  // A number of steps, or (-1) until stopped; none for no steps.
  std::unique_ptr<TJob> Steps(int32_t steps);
  std::unique_ptr<TJob> Replay(std::string folder);
  // Records the run's generations into the folder.
  void SetRecording(const std::string& folder);

 private:
  std::unique_ptr<TModel> model_;
  TControlStates states_;
  bool workerRunning_ = false;
};

// The preferences a file gives over `current`: read whole before anything changes, so that a
// file that fails half-way changes nothing. A file without a single section of preferences is
// refused as a damaged one.
std::shared_ptr<TPopulationParameters> ReadPreferences(const std::string& fileName,
                                                       const TPopulationParameters& current);

// Runs a job at once on this thread; each hand-over goes to `handover` as it comes. A job
// started this way cannot be stopped, so its steps run without keeping a checkpoint.
void RunInline(TJob& job, const std::function<void(THandover)>& handover = {});

}  // namespace ornavel
