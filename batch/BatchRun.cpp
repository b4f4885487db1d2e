#include "batch/BatchRun.h"

#include <filesystem>
#include <system_error>

#include "app/Seed.h"
#include "app/Session.h"
#include "core/Model.h"
#include "batch/RunSummary.h"
#include "core/ScriptXml.h"
#include "core/Utilities.h"

namespace ornavel {

namespace {

void Report(const TBatchProgress& progress, const std::string& text) {
  if (progress) progress(text);
}

// The runner goes through the commands in an order every state allows; a refusal is a fault.
void Require(bool offered) {
  if (!offered) throw Error("the command is not available in this state");
}

// Runs a job of the session at once, in the states the window passes through.
void Run(TSession& session, std::unique_ptr<TJob> job,
         const std::function<void(THandover)>& handover = {}) {
  Require(job != nullptr);
  RunInline(*job, [&](THandover key) {
    switch (key) {
      case THandover::SimulationBusy: return session.ApplyState(TControlState::SimulationBusy);
      case THandover::Idle: return session.ApplyState(TControlState::Idle);
      case THandover::MapBusy: return session.ApplyState(TControlState::MapBusy);
      case THandover::MapDone: return session.ApplyState(TControlState::MapDone);
      default: break;
    }
    if (handover) handover(key);
  });
}

void PrepareMap(const TBatchOptions& options, TSession& session) {
  TModel& model = session.Model();
  if (!options.definition.empty()) {
    // Loading would fail on the script all the same, with a text that does not say why.
    if (!ScriptXmlAvailable()) {
      throw Error("this build generates no maps from definitions; give a map file with --map");
    }
    // The same path as a new map in the window: definition, grid, landscape, fitness.
    TMapParameters previous;
    previous.Assign(model.MapParameters());
    model.MapParameters().LoadAll(options.definition);
    Run(session, session.NewMap(previous));
  } else if (!options.map.empty()) {
    Run(session, session.LoadMap(options.map));
  }
}

void AddBirds(const TBatchOptions& options, TSession& session) {
  for (const auto& [word, count] : options.birdsToAdd) {
    const std::optional<TBirdKind> kind = StrategyFromWord(word);
    if (kind) Require(session.AddBirds(*kind, count));
  }
  session.ApplyState(TControlState::Idle);
}

void RunSteps(int32_t steps, TSession& session, const TBatchProgress& progress) {
  TModel& model = session.Model();
  // No step runs on an empty population.
  if (steps <= 0 || !session.HasBirds()) return;
  Run(session, session.Steps(steps), [&](THandover key) {
    if (key != THandover::StepDone) return;
    Report(progress, "generation " + std::to_string(model.GetGeneration()) + ": " +
                         std::to_string(model.Birds().Count()) + " birds");
  });
}

void Replay(const std::string& folder, TSession& session, const TBatchProgress& progress) {
  // The window passes over a folder that is not there; a command line must not look successful.
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    const bool exists = std::filesystem::exists(folder, error);
    throw Error("Cannot replay \"" + folder +
                "\": " + (exists ? "not a folder" : "no such folder"));
  }
  Run(session, session.Replay(folder), [&](THandover key) {
    if (key != THandover::StepDone) return;
    Report(progress, "replayed generation " + std::to_string(session.Model().GetGeneration()));
  });
}

// A recording folder the run could not use is refused before any work, not after a long map
// generation or the first step.
void CheckRecordFolder(const TBatchOptions& options, const TModel& model) {
  if (options.record.empty()) return;
  const std::string problem = RecordingFolderProblem(options.record);
  if (!problem.empty()) {
    const std::string reason = "its name goes into the recording's preferences file, and ";
    throw Error("Cannot record into \"" + options.record + "\": " + reason + problem);
  }
  model.CheckRecordingFolder(options.record);
}

}  // namespace

void RunBatch(const TBatchOptions& options, TSession& session, const TBatchProgress& progress) {
  TModel& model = session.Model();
  CheckRecordFolder(options, model);
  if (!options.summary.empty()) CheckSummary(options.summary, SummaryHeader(options.overrides));
  // The summary names the seed even when the clock chose it.
  const uint32_t seed = options.seed ? *options.seed : SeedFromClock();
  SetSeed(seed);
  PrepareMap(options, session);
  if (!options.saveMap.empty()) Run(session, session.SaveMap(options.saveMap));
  if (!options.preferences.empty()) Require(session.LoadPreferences(options.preferences));
  for (const TParameterOverride& override : options.overrides) {
    ApplyParameterOverride(model.PopulationParameters(), override);
  }
  AddBirds(options, session);
  if (!options.record.empty()) session.SetRecording(options.record);
  if (options.steps) RunSteps(*options.steps, session, progress);
  if (!options.replay.empty()) Replay(options.replay, session, progress);
  if (!options.csv.empty()) WriteArchiveCsvFiles(model, options.csv);
  if (!options.summary.empty()) {
    AppendSummary(options.summary, SummaryHeader(options.overrides),
                  SummaryLine(seed, options.overrides, model));
  }
}

void WriteArchiveCsvFiles(TModel& model, const std::string& folder) {
  CreateFolder(folder);
  // The five files describe one run: a failure must not leave some of them from another.
  std::vector<std::pair<std::string, std::string>> files;
  for (const TArchiveKindInfo& info : kArchiveKinds) {
    files.emplace_back(info.file, FormatArchiveCsv(model.Archive(info.kind)));
  }
  SaveTextFileSet(folder, files);
}

}  // namespace ornavel
