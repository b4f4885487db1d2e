/*
 * TSession owns the model and the control states. It turns each front-end command into a check of
 * whether the command is allowed now. An allowed command either changes the model directly or
 * returns a job that does the long work on a host. A command that is not allowed gives null or
 * false. RunInline executes a job in the caller's thread, without pauses or outside stopping.
 */
#include "app/Session.h"

#include "app/Messages.h"
#include "core/BirdsParameters.h"
#include "core/MapFeatures.h"
#include "core/Model.h"

namespace ornavel {

TSession::TSession() : model_(std::make_unique<TModel>()) {}

TSession::~TSession() = default;

bool TSession::Allowed(TCommand command) const {
  return ornavel::Allowed(states_, command, workerRunning_);
}

bool TSession::HasBirds() const {
  return model_->CountBirds(kAllBirds) > 0;
}

void TSession::ApplyState(TControlState state) {
  // Birds are counted only in Idle and MapDone; in other states the model is not asked.
  const bool birds =
      (state == TControlState::Idle || state == TControlState::MapDone) && HasBirds();
  ApplyControlState(states_, state, birds);
}

std::unique_ptr<TJob> TSession::NewMap(const TMapParameters& previous) {
  if (!Allowed(TCommand::MapNew)) return nullptr;
  try {
    model_->CreateMap();
  } catch (...) {
    // On any failure, the caller's earlier map parameters are put back and the same error is
    // rethrown.
    model_->MapParameters().Assign(previous);
    throw;
  }
  return std::make_unique<TMapCreateJob>(*model_);
}

std::unique_ptr<TJob> TSession::LoadMap(std::string fileName) {
  if (!Allowed(TCommand::MapLoad)) return nullptr;
  return std::make_unique<TMapLoadJob>(*model_, std::move(fileName));
}

std::unique_ptr<TJob> TSession::SaveMap(std::string fileName) {
  if (!Allowed(TCommand::MapSave)) return nullptr;
  return std::make_unique<TMapSaveJob>(*model_, std::move(fileName));
}

std::unique_ptr<TJob> TSession::Refitness() {
  if (!Allowed(TCommand::MapRefitness)) return nullptr;
  model_->MapParameters().BuildFitnessMasks();
  // Without a map the rules wait for the next map; there is no fitness to compute yet.
  if (model_->GetMap() == nullptr) return nullptr;
  return std::make_unique<TMapFitnessJob>(*model_);
}

std::shared_ptr<TPopulationParameters> ReadPreferences(const std::string& fileName,
                                                       const TPopulationParameters& current) {
  // Loading goes into a fresh copy that starts from current, so an error while reading throws
  // before anything reaches the session's preferences.
  auto loaded = std::make_shared<TPopulationParameters>();
  loaded->Assign(current);
  loaded->LoadChosenFile(fileName);
  return loaded;
}

bool TSession::LoadPreferences(const std::string& fileName) {
  if (!Allowed(TCommand::PopulationPreferences)) return false;
  model_->PopulationParameters().Assign(
      *ReadPreferences(fileName, model_->PopulationParameters()));
  return true;
}

bool TSession::AddBirds(TBirdKind kind, int32_t amount) {
  if (!Allowed(TCommand::AddBirds)) return false;
  // Zero or negative amounts add nothing, yet the command still counts as done when allowed.
  if (amount > 0) model_->AddBirds(kind, amount);
  return true;
}

std::optional<TUserMessage> TSession::AddBirdsTold(TBirdKind kind, int32_t amount) {
  try {
    // The bool result is dropped, so a command that is not allowed gives no message.
    AddBirds(kind, amount);
  } catch (const std::exception& e) {
    // Told with the number asked for, which the core's text does not hold.
    return UserMessage(e, {.requestedBirds = amount});
  }
  return std::nullopt;
}

bool TSession::Reset() {
  if (!Allowed(TCommand::Reset)) return false;
  model_->Reset();
  return true;
}

std::unique_ptr<TJob> TSession::Steps(int32_t steps) {
  // One step needs the Step command, and any other non-zero count needs Steps; zero starts
  // nothing.
  if (steps == 0 || !Allowed(steps == 1 ? TCommand::Step : TCommand::Steps)) return nullptr;
  return std::make_unique<TStepsJob>(*model_, steps);
}

std::unique_ptr<TJob> TSession::Replay(std::string folder) {
  if (!Allowed(TCommand::Replay)) return nullptr;
  return std::make_unique<TReplayJob>(*model_, std::move(folder));
}

// Turns recording on with no check of the control state.
void TSession::SetRecording(const std::string& folder) {
  TSaveParameters& save = model_->PopulationParameters().Save;
  save.save = true;
  save.folder = folder;
}

namespace {

// Runs a job in the caller's thread with no pause and no delay, is never abandoned, and cannot be
// stopped from outside; RequestStop only sets the flag that StopRequested reports.
class TInlineJobHost final : public TJobHost {
 public:
  explicit TInlineJobHost(const std::function<void(THandover)>& handover) : handover_(handover) {}
  void Handover(THandover key) override {
    if (handover_) handover_(key);
  }
  void Sleep(int32_t) override {}
  bool StopRequested() const override { return stopped_; }
  void RequestStop() override { stopped_ = true; }
  bool Stoppable() const override { return false; }
  bool Abandoned() const override { return false; }
  int32_t Delay() const override { return 0; }

 private:
  // Only a reference is held, so the callback must outlive the host; RunInline keeps it alive for
  // the whole run.
  const std::function<void(THandover)>& handover_;
  bool stopped_ = false;
};

}  // namespace

void RunInline(TJob& job, const std::function<void(THandover)>& handover) {
  TInlineJobHost host(handover);
  job.Execute(host);
}

}  // namespace ornavel
