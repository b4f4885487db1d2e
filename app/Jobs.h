// Long work on the model as plain objects. A front end runs a job where it likes — the window
// on a worker thread, the batch runner at once — and the job talks to it only through the
// narrow TJobHost: hand-overs by key, sleeps, and the stop and abandon requests.
#pragma once

#include <cstdint>
#include <string>

namespace ornavel {

class TModel;

// What a job asks the front end to do on its own thread while the job waits; the front end may
// read the model freely meanwhile.
enum class THandover : uint8_t {
  SimulationBusy,
  Idle,
  MapBusy,
  MapDone,
  MapChanged,  // a new landscape (a new map or one loaded)
  RefreshViews,
  StepDone,  // a generation made or loaded: status and views
  ShowFitnessDefault,
  // The step animation's drawing steps.
  ExampleBegin,
  ExampleBird,
  ExampleFlap,
  ExampleNest,
  ExampleYoung,
  ExampleSubstep,
  ExampleEnd,
};

class TJobHost {
 public:
  // Runs the front end's part and waits for it; an error it raises is raised here.
  virtual void Handover(THandover key) = 0;
  // Sleeps the job; only abandoning cuts the sleep short (a stop request does not).
  virtual void Sleep(int32_t milliseconds) = 0;
  virtual bool StopRequested() const = 0;
  // The job ends itself at its next check (its steps are done).
  virtual void RequestStop() = 0;
  // Whether a stop may come from outside; when none can, steps keep no checkpoint to undo.
  virtual bool Stoppable() const { return true; }
  // The front end is going away: the job ends at its next wait.
  virtual bool Abandoned() const = 0;
  // The speed setting's pause between steps in milliseconds, read at the moment of the wait.
  virtual int32_t Delay() const = 0;

 protected:
  ~TJobHost() = default;
};

class TJob {
 public:
  virtual ~TJob() = default;
  // The work. An error it raises ends it; the front end shows the error.
  virtual void Execute(TJobHost& host) = 0;
  // Whether a stop request ends the work early (steps and replays).
  virtual bool Stoppable() const { return false; }
  // Whether the job works on the map (its end state is the map-done state).
  virtual bool MapWork() const { return false; }
  // Whether the job only shows something on the map view, and so ends when the view closes.
  virtual bool NeedsMapView() const { return false; }
};

// Generation steps: a number of them, or (-1) until stopped or the population has died out.
class TStepsJob final : public TJob {
 public:
  TStepsJob(TModel& model, int32_t steps) : model_(model), steps_(steps) {}
  void Execute(TJobHost& host) override;
  bool Stoppable() const override { return true; }

 private:
  TModel& model_;
  int32_t steps_;
};

// Replays a recorded simulation folder, one generation file per step.
class TReplayJob final : public TJob {
 public:
  TReplayJob(TModel& model, std::string folder) : model_(model), folder_(std::move(folder)) {}
  void Execute(TJobHost& host) override;
  bool Stoppable() const override { return true; }

 private:
  TModel& model_;
  std::string folder_;
};

// The map jobs' work lies between the map-busy and the map-done state.
class TMapJob : public TJob {
 public:
  explicit TMapJob(TModel& model) : model_(model) {}
  void Execute(TJobHost& host) final;
  bool MapWork() const override { return true; }

 protected:
  virtual void Work(TJobHost& host) = 0;

  TModel& model_;
};

// Landscape and fitness of a new map.
class TMapCreateJob final : public TMapJob {
 public:
  using TMapJob::TMapJob;

 protected:
  void Work(TJobHost& host) override;
};

// The fitness of the map again, after its modificators changed.
class TMapFitnessJob final : public TMapJob {
 public:
  using TMapJob::TMapJob;

 protected:
  void Work(TJobHost& host) override;
};

class TMapLoadJob final : public TMapJob {
 public:
  TMapLoadJob(TModel& model, std::string fileName)
      : TMapJob(model), fileName_(std::move(fileName)) {}

 protected:
  void Work(TJobHost& host) override;

 private:
  std::string fileName_;
};

class TMapSaveJob final : public TMapJob {
 public:
  TMapSaveJob(TModel& model, std::string fileName)
      : TMapJob(model), fileName_(std::move(fileName)) {}

 protected:
  void Work(TJobHost& host) override;

 private:
  std::string fileName_;
};

}  // namespace ornavel
