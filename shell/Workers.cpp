#include "Workers.h"

#include <QDeadlineTimer>
#include <QMetaObject>
#include <exception>

#include "MainForm.h"
#include "Model.h"

namespace ornavel {

// --- the base ---------------------------------------------------------------------------------

TWorker::TWorker(TMainForm& form, TModel& model) : Form(form), Model(model) {
  connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void TWorker::run() {
  std::exception_ptr error;
  try {
    Execute();
  } catch (...) {
    error = std::current_exception();
  }
  // The last hand-over: the main window learns that the worker is done (and of its error), so
  // that it can start the next one at once.
  QMetaObject::invokeMethod(
      &Form, [this, error] { Form.WorkerEnded(*this, error); }, Qt::BlockingQueuedConnection);
}

void TWorker::Handover(void (TMainForm::*operation)()) {
  Handover([this, operation] { (Form.*operation)(); });
}

void TWorker::Handover(const std::function<void()>& operation) {
  std::exception_ptr error;
  QMetaObject::invokeMethod(
      &Form, [this, &operation, &error] { error = Form.RunHandover(operation); },
      Qt::BlockingQueuedConnection);
  if (error) std::rethrow_exception(error);
}

void TWorker::Sleep(int32_t milliseconds) {
  if (milliseconds <= 0) return;
  QDeadlineTimer deadline(milliseconds);
  QMutexLocker lock(&sleepLock_);
  while (!abandoned_ && !deadline.hasExpired()) wake_.wait(&sleepLock_, deadline);
}

void TWorker::Abandon() {
  QMutexLocker lock(&sleepLock_);
  abandoned_ = true;
  wake_.wakeAll();
}

int32_t TWorker::Delay() const { return Form.Delay(); }

// --- steps and replays ------------------------------------------------------------------------

TSimulationThread::TSimulationThread(TMainForm& form, TModel& model, int32_t steps)
    : TWorker(form, model), StepsLeft(steps) {}

void TSimulationThread::Execute() {
  Handover(&TMainForm::SetSimulationBusyState);
  // A stop request never interrupts a step; it takes effect after the step's hand-over or after
  // the sleep.
  do {
    Model.Step();
    Handover(&TMainForm::StepDone);
    if (StepsLeft > 0) --StepsLeft;
    if (Model.CountBirds(kAllBirds) == 0 || StepsLeft == 0) requestInterruption();
    if (!isInterruptionRequested()) Sleep(Delay() * 1000);
  } while (!isInterruptionRequested());
  Handover(&TMainForm::SetIdleState);
}

TSimulationLoadThread::TSimulationLoadThread(TMainForm& form, TModel& model, std::string folder)
    : TWorker(form, model), Folder(std::move(folder)) {}

void TSimulationLoadThread::Execute() {
  TSimulationLoadCallbacks callbacks;
  callbacks.started = [this] { Handover(&TMainForm::SetSimulationBusyState); };
  callbacks.mapLoaded = [this] {
    Handover(&TMainForm::MapChanged);
    Handover(&TMainForm::RefreshViews);
  };
  callbacks.generationLoaded = [this] { Handover(&TMainForm::StepDone); };
  callbacks.wait = [this] {
    if (!isInterruptionRequested()) Sleep(Delay() * 1000);
    return !isInterruptionRequested();
  };
  callbacks.finished = [this] {
    requestInterruption();
    Handover(&TMainForm::SetIdleState);
  };
  LoadSimulation(Model, Folder, callbacks);
}

// --- map workers ------------------------------------------------------------------------------

void TMapThread::BeginMapWork() { Handover(&TMainForm::SetMapBusyState); }

void TMapThread::EndMapWork() { Handover(&TMainForm::SetMapDoneState); }

void TMapCreateThread::Execute() {
  BeginMapWork();
  Model.GenerateLandscape();
  Model.GenerateFitness();
  Handover(&TMainForm::MapChanged);
  Handover(&TMainForm::RefreshViews);
  EndMapWork();
}

void TMapGenerateFitnessThread::Execute() {
  BeginMapWork();
  Model.GenerateFitness();
  Handover(&TMainForm::ShowFitnessDefault);
  EndMapWork();
}

TMapLoadThread::TMapLoadThread(TMainForm& form, TModel& model, std::string fileName)
    : TMapThread(form, model), FileName(std::move(fileName)) {}

void TMapLoadThread::Execute() {
  BeginMapWork();
  Model.LoadMap(FileName);
  Handover(&TMainForm::MapChanged);
  EndMapWork();
}

TMapSaveThread::TMapSaveThread(TMainForm& form, TModel& model, std::string fileName)
    : TMapThread(form, model), FileName(std::move(fileName)) {}

void TMapSaveThread::Execute() {
  BeginMapWork();
  Model.SaveMap(FileName);
  EndMapWork();
}

}  // namespace ornavel
