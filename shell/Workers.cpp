/*
 * Runs each long model operation on its own thread. run wraps the subclass's Execute, catches any
 * error it raises and reports it through a last blocking hand-over to the window's WorkerEnded.
 * Handover makes the worker wait until the window has run an operation on the user-interface
 * thread, and raises that operation's error on the worker's side. Sleep waits on a condition that
 * only Abandon wakes. The map workers wrap their work in BeginMapWork and EndMapWork, and the step
 * animation restores the random seed on every path.
 */
#include "shell/Workers.h"

#include <QDeadlineTimer>
#include <QMetaObject>
#include <exception>
#include <functional>

#include "core/BirdLinkedList.h"
#include "core/Birds.h"
#include "shell/MainForm.h"
#include "core/Model.h"

namespace ornavel {

// --- the base ---------------------------------------------------------------------------------

TWorker::TWorker(TMainForm& form, TModel& model) : Form(form), Model(model) {
  // Counted from construction to destruction. deleteLater on finished frees the worker only after
  // its thread has left run.
  ++existing_;
  connect(this, &QThread::finished, this, &QObject::deleteLater);
}

TWorker::~TWorker() {
  --existing_;
}

// The error is carried out of the thread as an exception_ptr and never escapes run. An error skips
// the subclass's own closing hand-over, such as SetIdleState.
void TWorker::run() {
  ++working_;
  std::exception_ptr error;
  try {
    Execute();
  } catch (...) {
    error = std::current_exception();
  }
  // Counted as done before the window hears of it, since it may start the next worker at once.
  --working_;
  // The last hand-over: the main window learns that the worker is done (and of its error), so
  // that it can start the next one at once.
  QMetaObject::invokeMethod(
      &Form, [this, error] { Form.WorkerEnded(*this, error); }, Qt::BlockingQueuedConnection);
}

void TWorker::Handover(void (TMainForm::*operation)()) {
  // The form pointer and the member pointer are captured by value, so the wrapping lambda depends
  // on nothing local.
  TMainForm* form = &Form;
  Handover([form, operation] { std::invoke(operation, form); });
}

void TWorker::Handover(const std::function<void()>& operation) {
  std::exception_ptr error;
  // With a blocking queued connection the worker waits until the lambda has run, so capturing
  // operation and error by reference is sound. Called from the user-interface thread itself it
  // would never return.
  QMetaObject::invokeMethod(
      &Form, [this, &operation, &error] { error = Form.RunHandover(operation); },
      Qt::BlockingQueuedConnection);
  if (error) std::rethrow_exception(error);
}

void TWorker::Sleep(int32_t milliseconds) {
  if (milliseconds <= 0) return;
  QDeadlineTimer deadline(milliseconds);
  // The loop rechecks abandoned_ under the lock, so an Abandon between the check and the wait is
  // not missed, and a spurious wake just waits out the rest of the deadline.
  QMutexLocker lock(&sleepLock_);
  while (!abandoned_ && !deadline.hasExpired()) wake_.wait(&sleepLock_, deadline);
}

void TWorker::Abandon() {
  // Set under the same lock that Sleep holds while checking, so the wake reaches a sleeper or the
  // flag is seen first.
  QMutexLocker lock(&sleepLock_);
  abandoned_ = true;
  wake_.wakeAll();
}

int32_t TWorker::Delay() const {
  return Form.Delay();
}

// --- steps and replays ------------------------------------------------------------------------

TSimulationThread::TSimulationThread(TMainForm& form, TModel& model, int32_t steps)
    : TWorker(form, model), StepsLeft(steps) {}

void TSimulationThread::Execute() {
  Handover(&TMainForm::SetSimulationBusyState);
  // A stop request during a step undoes that step at once, so that a generation of two thousand
  // million ticks cannot hold the run; the model is then as the views already show it. One
  // during the hand-over or the sleep ends the run after it.
  const std::function<bool()> stopRequested = [this] { return isInterruptionRequested(); };
  do {
    // False means the step was undone by a stop request; StepDone is skipped because the views
    // already match the model.
    if (!Model.StoppableStep(stopRequested)) break;
    Handover(&TMainForm::StepDone);
    // With steps of -1 the count never reaches zero. With steps of 3 it falls to 0 after the third
    // step, and the run ends below.
    if (StepsLeft > 0) --StepsLeft;
    if (Model.CountBirds(kAllBirds) == 0 || StepsLeft == 0) requestInterruption();
    // Delay is in seconds; Sleep takes milliseconds.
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
  // Returning false tells LoadSimulation to end the replay.
  callbacks.wait = [this] {
    if (!isInterruptionRequested()) Sleep(Delay() * 1000);
    return !isInterruptionRequested();
  };
  // The interruption flag also makes any later wait in the same replay return false.
  callbacks.finished = [this] {
    requestInterruption();
    Handover(&TMainForm::SetIdleState);
  };
  LoadSimulation(Model, Folder, callbacks);
}

// --- map workers ------------------------------------------------------------------------------

void TMapThread::BeginMapWork() {
  Handover(&TMainForm::SetMapBusyState);
}

void TMapThread::EndMapWork() {
  Handover(&TMainForm::SetMapDoneState);
}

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

// --- the step animation -----------------------------------------------------------------------

namespace {

// Puts the generator back as it was, also when the animation ends by an error.
class TSeedKeeper {
 public:
  // The seed is taken before SeedExample changes it and is put back when the keeper leaves scope.
  TSeedKeeper() : seed_(RandSeed) {}
  ~TSeedKeeper() { RandSeed = seed_; }
  TSeedKeeper(const TSeedKeeper&) = delete;
  TSeedKeeper& operator=(const TSeedKeeper&) = delete;

 private:
  uint32_t seed_;
};

}  // namespace

void TMapSubstepExampleThread::Execute() {
  BeginMapWork();
  {
    // Declared before SeedExample, so the seed is restored even if the example throws.
    TSeedKeeper seed;
    Form.SeedExample();
    Handover(&TMainForm::BeginExample);
    Demonstrate();
    Handover(&TMainForm::EndExample);
  }
  EndMapWork();
}

bool TMapSubstepExampleThread::Wait(TExampleWait wait) {
  Sleep(ExampleWaitMs(wait, Delay()));
  // Only Abandon ends the animation early; a stop request is not looked at here.
  return !Abandoned();
}

void TMapSubstepExampleThread::Demonstrate() {
  TStepExample& example = Form.Example();
  TBird* parent = Model.GetRandomBird();
  // With no bird the demonstration is skipped, but EndExample and EndMapWork still run.
  if (parent == nullptr) return;
  const int32_t count = parent->YoungCount();
  // Each lambda captures locals by reference; this holds because Handover blocks until it has run.
  Handover([&] {
    example.ExampleBird = parent;
    example.ExampleYoungCount = count;
    Form.ShowExampleBird();
  });
  for (int32_t phase = 1; phase <= 5; ++phase) {
    Handover([&] {
      example.FlapPhase = phase;
      Form.ShowExampleFlap();
    });
    if (!Wait(TExampleWait::Flap)) return;
  }
  Handover(&TMainForm::ShowExampleNest);
  if (!Wait(TExampleWait::Nest)) return;
  if (count > 0) Hatch(*parent, count);
}

void TMapSubstepExampleThread::Hatch(TBird& parent, int32_t count) {
  TStepExample& example = Form.Example();
  for (int32_t k = 0; k < count; ++k) {
    std::unique_ptr<TBird> young = parent.CreateYoung();
    {
      // The young list is shared with the window, so every change to it is made under
      // example.Lock.
      std::lock_guard lock(example.Lock);
      example.ExampleYoung.push_back(std::move(young));
    }
    Handover(&TMainForm::ShowExampleYoung);
    if (!Wait(TExampleWait::Nest)) return;
  }
  if (!Wait(TExampleWait::Nest)) return;
  {
    std::lock_guard lock(example.Lock);
    for (int32_t k = 0; k < count; ++k) {
      // One trail per young, so trail k belongs to ExampleYoung[k] in the search loop.
      example.ExampleTrails.push_back(std::make_unique<TBirdLinkedList>());
    }
  }
  Search();
}

void TMapSubstepExampleThread::Search() {
  TStepExample& example = Form.Example();
  const int32_t ticks = Model.PopulationParameters().General.ticks;
  struct TStatusClear {
    TModel& model;
    // Clears the status on every way out of the search, including an error.
    ~TStatusClear() { model.SetStatus(""); }
  } clearStatus{Model};
  for (int32_t tick = 1;; ++tick) {
    Model.SetStatus("Podkrok " + std::to_string(tick) + "/" + std::to_string(ticks));
    bool done = false;
    {
      std::lock_guard lock(example.Lock);
      bool all = true;
      // all is computed for every young before any of them flies, so it reflects the state at the
      // start of the tick.
      for (const auto& young : example.ExampleYoung) all = all && young->WantsToNest(tick);
      for (std::size_t k = 0; k < example.ExampleYoung.size(); ++k) {
        TBird& young = *example.ExampleYoung[k];
        if (young.WantsToNest(tick)) continue;
        // The marker keeps the place the young leaves; it is a bird only for its position.
        std::unique_ptr<TBird> marker = young.CreateYoung();
        marker->SetPosition(young.GetPosition());
        example.ExampleTrails[k]->Add(marker.release());
        young.Fly(tick);
      }
      // With ticks of 3, tick 3 ends the search even if some young still fly.
      done = all || tick >= ticks;
      example.ExampleTick = tick;
      example.ExampleDone = done;
    }
    Handover(&TMainForm::ShowExampleSubstep);
    if (!Wait(TExampleWait::Substep) || done) return;
  }
}

}  // namespace ornavel
