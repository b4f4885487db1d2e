#include "shell/WorkerHost.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include "core/Utilities.h"

namespace ornavel {

// One job on its own thread; it frees itself when its work has ended.
class TWorker final : public QThread, public TJobHost {
 public:
  TWorker(TWorkerHost& host, std::unique_ptr<TJob> job, std::function<void()> then)
      : host_(host), job_(std::move(job)), then_(std::move(then)) {
    ++TWorkerHost::existing_;
    connect(this, &QThread::finished, this, &QObject::deleteLater);
  }
  ~TWorker() override { --TWorkerHost::existing_; }

  const TJob& Job() const { return *job_; }
  const std::function<void()>& Then() const { return then_; }

  // The window is closing: a sleep between steps ends at once.
  void Abandon() {
    QMutexLocker lock(&sleepLock_);
    abandoned_ = true;
    wake_.wakeAll();
  }

  void Handover(THandover key) override {
    std::exception_ptr error;
    QMetaObject::invokeMethod(
        &host_, [this, key, &error] { error = host_.RunHandover(key); },
        Qt::BlockingQueuedConnection);
    if (error) std::rethrow_exception(error);
  }

  void Sleep(int32_t milliseconds) override {
    if (milliseconds <= 0) return;
    QDeadlineTimer deadline(milliseconds);
    QMutexLocker lock(&sleepLock_);
    while (!abandoned_ && !deadline.hasExpired()) wake_.wait(&sleepLock_, deadline);
  }

  bool StopRequested() const override { return isInterruptionRequested(); }
  void RequestStop() override { requestInterruption(); }
  bool Abandoned() const override { return abandoned_; }
  int32_t Delay() const override { return host_.frontEnd_.Delay(); }

 private:
  void run() override {
    ++TWorkerHost::working_;
    std::exception_ptr error;
    try {
      job_->Execute(*this);
    } catch (...) {
      error = std::current_exception();
    }
    // Counted as done before the window hears of it, since it may start the next job at once.
    --TWorkerHost::working_;
    // The last hand-over: the window learns that the job is done (and of its error).
    QMetaObject::invokeMethod(
        &host_, [this, error] { host_.WorkerEnded(*this, error); },
        Qt::BlockingQueuedConnection);
  }

  TWorkerHost& host_;
  std::unique_ptr<TJob> job_;
  std::function<void()> then_;
  std::atomic<bool> abandoned_ = false;
  QMutex sleepLock_;
  QWaitCondition wake_;
};

TWorkerHost::TWorkerHost(QObject* parent, IWorkerFrontEnd& frontEnd)
    : QObject(parent), frontEnd_(frontEnd) {}

TWorkerHost::~TWorkerHost() {
  WaitForThreads();
}

bool TWorkerHost::Start(std::unique_ptr<TJob> job, std::function<void()> then) {
  // The control states keep every starting control disabled while a job runs; this is the
  // last guard.
  if (worker_ != nullptr || closePending_ || closed_ || destroying_) return false;
  worker_ = new TWorker(*this, std::move(job), std::move(then));
  threads_.emplace_back(worker_);
  worker_->start();
  return true;
}

bool TWorkerHost::Stop() {
  // Reaches a replay as well as a run.
  if (worker_ == nullptr || !worker_->Job().Stoppable()) return false;
  worker_->requestInterruption();
  // The step under way is undone at once, but a sleep between steps runs to its end.
  stopping_ = true;
  return true;
}

void TWorkerHost::MapViewClosed() {
  // Without the map view there is nothing to show: the animation ends at its next wait.
  if (worker_ != nullptr && worker_->Job().NeedsMapView()) worker_->Abandon();
}

void TWorkerHost::WhenModelReady(TWaitingKey key, std::function<void()> action) {
  if (worker_ == nullptr || inHandover_) {
    // Inside a hand-over an error belongs to the job, which reports it.
    if (inHandover_) {
      action();
    } else {
      frontEnd_.RunShowingErrors(action);
    }
    return;
  }
  for (auto& [waitingKey, waitingAction] : waiting_) {
    if (waitingKey == key) {
      waitingAction = std::move(action);
      return;
    }
  }
  waiting_.emplace_back(key, std::move(action));
}

void TWorkerHost::FlushWaitingActions() {
  std::vector<std::pair<TWaitingKey, std::function<void()>>> actions;
  actions.swap(waiting_);
  for (auto& entry : actions) frontEnd_.RunShowingErrors(entry.second);
}

std::exception_ptr TWorkerHost::RunHandover(THandover key) {
  if (destroying_) return nullptr;
  std::exception_ptr error;
  inHandover_ = true;
  try {
    frontEnd_.RunHandover(key);
  } catch (...) {
    error = std::current_exception();
  }
  FlushWaitingActions();
  inHandover_ = false;
  return error;
}

namespace {

bool Cancelled(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const TCancelled&) {
    return true;
  } catch (...) {
  }
  return false;
}

}  // namespace

void TWorkerHost::WorkerEnded(TWorker& worker, std::exception_ptr error) {
  if (&worker == worker_) {
    worker_ = nullptr;
    stopping_ = false;
  }
  if (destroying_) return;
  if (error && Cancelled(error)) {
    // The window is closing: the model is half way through the abandoned work and is only to
    // be freed, so nothing may show it or read it.
    waiting_.clear();
  }
  frontEnd_.JobEnded(worker.Job(), error && !Cancelled(error) ? error : nullptr);
  FlushWaitingActions();
  if (!error && worker.Then() && !closePending_) frontEnd_.RunShowingErrors(worker.Then());
  if (closePending_) frontEnd_.CloseAgain();
}

bool TWorkerHost::Close(const std::function<void()>& cancel) {
  if (worker_ != nullptr) {
    closePending_ = true;
    Stop();
    cancel();
    worker_->Abandon();
    return false;
  }
  WaitForThreads();
  closed_ = true;
  return true;
}

void TWorkerHost::Destroy(const std::function<void()>& cancel) {
  destroying_ = true;
  if (worker_ != nullptr) {
    worker_->requestInterruption();
    cancel();
    worker_->Abandon();
    while (worker_ != nullptr) {
      QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
      if (worker_ != nullptr) worker_->wait(10);
    }
  }
  WaitForThreads();
}

void TWorkerHost::WaitForThreads() {
  for (QPointer<TWorker>& thread : threads_) {
    if (thread) {
      thread->wait();
      delete thread.data();
    }
  }
  threads_.clear();
}

}  // namespace ornavel
