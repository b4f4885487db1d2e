#include "batch/BatchRun.h"

#include <filesystem>
#include <system_error>

#include "app/Seed.h"
#include "core/Model.h"
#include "batch/RunSummary.h"
#include "core/ScriptXml.h"
#include "core/Utilities.h"

namespace ornavel {

namespace {

void Report(const TBatchProgress& progress, const std::string& text) {
  if (progress) progress(text);
}

void PrepareMap(const TBatchOptions& options, TModel& model) {
  if (!options.definition.empty()) {
    // Loading would fail on the script all the same, with a text that does not say why.
    if (!ScriptXmlAvailable()) {
      throw Error("this build generates no maps from definitions; give a map file with --map");
    }
    // The same path as a new map in the window: definition, grid, landscape, fitness.
    model.MapParameters().LoadAll(options.definition);
    model.CreateMap();
    model.GenerateLandscape();
    model.GenerateFitness();
  } else if (!options.map.empty()) {
    model.LoadMap(options.map);
  }
}

void AddBirds(const TBatchOptions& options, TModel& model) {
  for (const auto& [word, count] : options.birdsToAdd) {
    const std::optional<TBirdKind> kind = StrategyFromWord(word);
    if (kind) model.AddBirds(*kind, count);
  }
}

void RunSteps(int32_t steps, TModel& model, const TBatchProgress& progress) {
  for (int32_t i = 0; i < steps; ++i) {
    if (model.Birds().Count() == 0) break;  // no step runs on an empty population
    model.Step();
    Report(progress, "generation " + std::to_string(model.GetGeneration()) + ": " +
                         std::to_string(model.Birds().Count()) + " birds");
  }
}

void Replay(const std::string& folder, TModel& model, const TBatchProgress& progress) {
  // The window passes over a folder that is not there; a command line must not look successful.
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    const bool exists = std::filesystem::exists(folder, error);
    throw Error("Cannot replay \"" + folder +
                "\": " + (exists ? "not a folder" : "no such folder"));
  }
  TSimulationLoadCallbacks callbacks;
  callbacks.generationLoaded = [&] {
    Report(progress, "replayed generation " + std::to_string(model.GetGeneration()));
  };
  LoadSimulation(model, folder, callbacks);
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

void RunBatch(const TBatchOptions& options, TModel& model, const TBatchProgress& progress) {
  CheckRecordFolder(options, model);
  if (!options.summary.empty()) CheckSummary(options.summary, SummaryHeader(options.overrides));
  // The summary names the seed even when the clock chose it.
  const uint32_t seed = options.seed ? *options.seed : SeedFromClock();
  SetSeed(seed);
  PrepareMap(options, model);
  if (!options.saveMap.empty()) model.SaveMap(options.saveMap);
  if (!options.preferences.empty()) model.PopulationParameters().LoadFromFile(options.preferences);
  for (const TParameterOverride& override : options.overrides) {
    ApplyParameterOverride(model.PopulationParameters(), override);
  }
  AddBirds(options, model);
  if (!options.record.empty()) {
    model.PopulationParameters().Save.save = true;
    model.PopulationParameters().Save.folder = options.record;
  }
  if (options.steps) RunSteps(*options.steps, model, progress);
  if (!options.replay.empty()) Replay(options.replay, model, progress);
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
