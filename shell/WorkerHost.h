// Runs the window's jobs on a worker thread, one at a time, so that the window stays
// responsive. A job reports by hand-overs: the host runs the window's part on the
// user-interface thread while the job waits, so that part may read the model freely. The host
// also keeps the actions that wait for the model and carries the close logic: the model must
// outlive the job working on it.
#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/Jobs.h"

namespace ornavel {

class TWorker;

// What the window does for the host, on the user-interface thread (Delay on any thread).
class IWorkerFrontEnd {
 public:
  virtual void RunHandover(THandover key) = 0;
  // The job has ended, with its error if any; the host has forgotten it.
  virtual void JobEnded(const TJob& job, std::exception_ptr error) = 0;
  // Runs an action, showing the error it raises.
  virtual void RunShowingErrors(const std::function<void()>& action) = 0;
  // A close asked for while a job ran may now go ahead.
  virtual void CloseAgain() = 0;
  virtual int32_t Delay() const = 0;

 protected:
  ~IWorkerFrontEnd() = default;
};

// The kinds of actions that wait for the model; a later action of a kind replaces one still
// waiting. Task windows name their changes beyond the kind (a strategy, a setting).
enum class TWaitingKind : uint8_t {
  State,
  Refresh,
  Picture,
  Patch,
  Graphs,
  GraphScales,
  MapSize,
  TaskChange,
};

struct TWaitingKey {
  TWaitingKind kind;
  int32_t detail = 0;
  friend bool operator==(const TWaitingKey&, const TWaitingKey&) = default;
};

class TWorkerHost final : public QObject {
  Q_OBJECT

 public:
  TWorkerHost(QObject* parent, IWorkerFrontEnd& frontEnd);
  ~TWorkerHost() override;

  // Worker threads at work in the whole program; at most one ever is.
  static int Working() { return working_; }
  // Worker threads not yet freed in the whole program.
  static int Existing() { return existing_; }

  // Starts the job unless another one is at work or the window is closing (then it is
  // dropped). `then` runs once the job has ended without an error.
  bool Start(std::unique_ptr<TJob> job, std::function<void()> then = {});
  bool Running() const { return worker_ != nullptr; }
  // Asks a running step or replay job to stop; false when none runs.
  bool Stop();
  // A stop was asked for and the job has not yet ended.
  bool Stopping() const { return stopping_; }
  void MapViewClosed();

  // Runs the action at once when the model may be read (no job, or inside a hand-over), else
  // at the end of the next hand-over or when the job ends.
  void WhenModelReady(TWaitingKey key, std::function<void()> action);

  // The window asks to close: true when it may close now. Else the job is told to end (the
  // model's work is cancelled by `cancel`) and CloseAgain follows once it has.
  bool Close(const std::function<void()>& cancel);
  bool ClosePending() const { return closePending_; }
  bool Closed() const { return closed_; }
  // The window is going away without a close: ends the job at once, answering its hand-overs
  // without running them, and waits for every thread.
  void Destroy(const std::function<void()>& cancel);

  // The worker's side, on the user-interface thread.
  std::exception_ptr RunHandover(THandover key);
  void WorkerEnded(TWorker& worker, std::exception_ptr error);

 private:
  friend class TWorker;

  void FlushWaitingActions();
  void WaitForThreads();

  static inline std::atomic<int> existing_ = 0;
  static inline std::atomic<int> working_ = 0;

  IWorkerFrontEnd& frontEnd_;
  TWorker* worker_ = nullptr;
  // Every worker thread not yet finished, waited for before the model is freed.
  std::vector<QPointer<TWorker>> threads_;
  std::vector<std::pair<TWaitingKey, std::function<void()>>> waiting_;
  bool inHandover_ = false;
  bool closePending_ = false;
  bool closed_ = false;
  bool stopping_ = false;
  bool destroying_ = false;
};

}  // namespace ornavel
