#include "BatchRun.h"

#include "Model.h"
#include "Utilities.h"

namespace ornavel {

namespace {

void Report(const TBatchProgress& progress, const std::string& text) {
  if (progress) progress(text);
}

void PrepareMap(const TBatchOptions& options, TModel& model) {
  if (!options.definition.empty()) {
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
  TSimulationLoadCallbacks callbacks;
  callbacks.generationLoaded = [&] {
    Report(progress, "replayed generation " + std::to_string(model.GetGeneration()));
  };
  LoadSimulation(model, folder, callbacks);
}

}  // namespace

void RunBatch(const TBatchOptions& options, TModel& model, const TBatchProgress& progress) {
  if (options.seed) {
    RandSeed = *options.seed;
  } else {
    Randomize();
  }
  PrepareMap(options, model);
  if (!options.saveMap.empty()) model.SaveMap(options.saveMap);
  if (!options.preferences.empty()) model.PopulationParameters().LoadFromFile(options.preferences);
  AddBirds(options, model);
  if (!options.record.empty()) {
    model.PopulationParameters().Save.save = true;
    model.PopulationParameters().Save.folder = options.record;
  }
  if (options.steps) RunSteps(*options.steps, model, progress);
  if (!options.replay.empty()) Replay(options.replay, model, progress);
  if (!options.csv.empty()) WriteArchiveCsvFiles(model, options.csv);
}

void WriteArchiveCsvFiles(TModel& model, const std::string& folder) {
  CreateFolder(folder);
  const std::string path = CompleteFolder(folder);
  SaveTextFile(path + "sizes.csv", FormatArchiveCsv(model.GetSizeArchive()));
  SaveTextFile(path + "fitness.csv", FormatArchiveCsv(model.GetFitnessArchive()));
  SaveTextFile(path + "evo.csv", FormatArchiveCsv(model.GetEvoArchive()));
  SaveTextFile(path + "imprint.csv", FormatArchiveCsv(model.GetImprintArchive()));
  SaveTextFile(path + "imprintprob.csv", FormatArchiveCsv(model.GetImprintProbArchive()));
}

}  // namespace ornavel
