// The workers: every long operation on the model runs on one of them, so that the main window
// stays responsive. A worker reports by hand-overs — it asks the main window to run one of its
// operations on the user-interface thread and waits until it has finished, so the operation may
// read the model freely — and frees itself when its work has ended.
#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "shell/StepAnimation.h"

namespace ornavel {

class TBird;
class TMainForm;
class TModel;

class TWorker : public QThread {
  Q_OBJECT

 public:
  TWorker(TMainForm& form, TModel& model);
  ~TWorker() override;

  // Workers that exist, and workers whose thread is at work, in the whole program.
  static int Existing() { return existing_; }
  static int Working() { return working_; }

  // Whether a stop request ends the work early (steps and replays).
  virtual bool Stoppable() const { return false; }
  // Whether the worker works on the map (its end state is the map-done state).
  virtual bool MapWork() const { return false; }
  // The window is closing: a sleep between steps ends at once.
  void Abandon();
  // The map view was closed while the worker runs.
  virtual void MapViewClosed() {}
  // What the main window does once the work has ended without an error.
  void Then(std::function<void()> next) { next_ = std::move(next); }
  const std::function<void()>& Next() const { return next_; }

 protected:
  // The work. An error it raises ends it; the main window shows the error.
  virtual void Execute() = 0;

  // Runs a main-window operation on the user-interface thread and waits for it; an error it
  // raises is raised here.
  void Handover(void (TMainForm::*operation)());
  void Handover(const std::function<void()>& operation);
  // Sleeps the worker; only Abandon cuts the sleep short (a stop request does not).
  void Sleep(int32_t milliseconds);
  bool Abandoned() const { return abandoned_; }
  // The speed track bar's delay in seconds, read at the moment of the wait.
  int32_t Delay() const;

  TMainForm& Form;
  TModel& Model;

 private:
  void run() final;

  static inline std::atomic<int> existing_ = 0;
  static inline std::atomic<int> working_ = 0;
  std::atomic<bool> abandoned_ = false;
  std::function<void()> next_;
  QMutex sleepLock_;
  QWaitCondition wake_;
};

// Generation steps: a number of them, or (-1) until stopped or the population has died out.
class TSimulationThread final : public TWorker {
  Q_OBJECT

 public:
  TSimulationThread(TMainForm& form, TModel& model, int32_t steps);
  bool Stoppable() const override { return true; }

 protected:
  void Execute() override;

 private:
  int32_t StepsLeft;
};

// Replays a recorded simulation folder, one generation file per step.
class TSimulationLoadThread final : public TWorker {
  Q_OBJECT

 public:
  TSimulationLoadThread(TMainForm& form, TModel& model, std::string folder);
  bool Stoppable() const override { return true; }

 protected:
  void Execute() override;

 private:
  std::string Folder;
};

// The base of the map workers: their work lies between the map-busy and the map-done state.
class TMapThread : public TWorker {
  Q_OBJECT

 public:
  using TWorker::TWorker;
  bool MapWork() const override { return true; }

 protected:
  void BeginMapWork();
  void EndMapWork();
};

// Landscape and fitness of a new map.
class TMapCreateThread final : public TMapThread {
  Q_OBJECT

 public:
  using TMapThread::TMapThread;

 protected:
  void Execute() override;
};

// The fitness of the map again, after its modificators changed.
class TMapGenerateFitnessThread final : public TMapThread {
  Q_OBJECT

 public:
  using TMapThread::TMapThread;

 protected:
  void Execute() override;
};

class TMapLoadThread final : public TMapThread {
  Q_OBJECT

 public:
  TMapLoadThread(TMainForm& form, TModel& model, std::string fileName);

 protected:
  void Execute() override;

 private:
  std::string FileName;
};

class TMapSaveThread final : public TMapThread {
  Q_OBJECT

 public:
  TMapSaveThread(TMainForm& form, TModel& model, std::string fileName);

 protected:
  void Execute() override;

 private:
  std::string FileName;
};

// The step animation: one bird of the population shows a generation on the map view, slowly.
// It works on young of its own and restores the random generator's state on every path, so
// the simulation goes on as if it had never run.
class TMapSubstepExampleThread final : public TMapThread {
  Q_OBJECT

 public:
  using TMapThread::TMapThread;
  // Without the map view there is nothing to show: the animation ends at its next wait.
  void MapViewClosed() override { Abandon(); }

 protected:
  void Execute() override;

 private:
  void Demonstrate();
  void Hatch(TBird& parent, int32_t count);
  void Search();
  // Waits the pause; false when the animation is to end now.
  bool Wait(TExampleWait wait);
};

}  // namespace ornavel
