// The simulation: the map definition, the patch grid, the living population, the bird
// preferences and the statistics, advanced by whole generations.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/ArchiveKinds.h"
#include "core/BirdFeatures.h"
#include "core/BirdLinkedList.h"
#include "core/Birds.h"
#include "core/BirdsParameters.h"
#include "core/Map.h"
#include "core/MapFeatures.h"
#include "core/Recording.h"

namespace ornavel {

// A bird class as the model's operations take it: one strategy, or every bird.
using TBirdClass = std::optional<TBirdKind>;
inline constexpr TBirdClass kAllBirds = std::nullopt;

class TModel {
 public:
  TModel();
  ~TModel();
  TModel(const TModel&) = delete;
  TModel& operator=(const TModel&) = delete;

  // Generation 0, no birds, nests cleared, new empty archives, young counters 0; the map and
  // both parameter objects stay.
  void Reset();
  // Raises "No map" when there is none.
  void CheckMap() const;

  // --- population
  // A founder of the kind takes a random free patch; raises "Can Not Add Bird (…).".
  void AddBird(TBirdKind kind);
  // AddBird count times, then UpdateArchives; on the first failure raises
  // "Error While Adding Birds (…). Added n Birds." and keeps the birds added.
  void AddBirds(TBirdKind kind, int32_t count);
  // All birds, or the birds of exactly one strategy.
  int32_t CountBirds(TBirdClass birdClass);
  // A uniform bird of the population (one draw, also when empty); nullptr when empty.
  TBird* GetRandomBird();
  // One generation: reproduction, death of the old, the search for nests, death of the
  // unsuccessful, archiving and recording. The archive comes first, so a failed save still
  // leaves the statistics at the generation the population reached. While recording, a folder
  // CheckRecordingFolder refuses stops the step before it changes anything.
  void Step();
  // The same step, unless stopRequested answers yes: it is asked during reproduction and at
  // every tick of the search for nests, and a yes undoes the step at once. The model is then
  // exactly as before it (every bird's state and order, the nests, the generation, the
  // counters, the archives and the random generator), so that the next step does what this one
  // would have done; false. For that it first copies the population, which Step spares.
  bool StoppableStep(const std::function<bool()>& stopRequested);
  // Abandons, from any thread, the long work now running on the model or started later (steps,
  // landscape and fitness generation): it raises TCancelled at its next check. What it leaves
  // is half done: the model is then only to be discarded.
  void Cancel();
  TBirdLinkedList& Birds() { return birds_; }

  // --- counters and status, each access locked for the status timer
  int32_t GetGeneration() const;
  void SetGeneration(int32_t value);
  int32_t GetSearchingCount() const;
  void SetSearchingCount(int32_t value);
  int32_t GetNestCount() const;
  void SetNestCount(int32_t value);
  void SetStatus(const std::string& text);
  // The model's phase text, or the map's progress text while a map operation runs.
  std::string GetStatus() const;

  // --- map
  // Re-dimensions the map from the definition, or creates it. Living birds stay, fitted to the
  // new grid (FitPopulationToMap).
  void CreateMap();
  Tmap* GetMap() const { return map_.get(); }
  int32_t GetMapWidth() const;
  int32_t GetMapHeight() const;
  void GenerateLandscape();
  void GenerateFitness();
  void SaveMap(const std::string& fileName);
  // Creates the map on the definition first when there is none; living birds are fitted to the
  // loaded grid (FitPopulationToMap). A failed load changes nothing.
  void LoadMap(const std::string& fileName);
  // After the grid was replaced: a bird outside it dies; a Hatchery bird whose natal patch lies
  // outside takes its position as natal patch; a leg that leaves the grid starts anew; every
  // other bird takes its nest again where the patch is free and the limit allows. So the next
  // step never fails because the map changed under the population.
  void FitPopulationToMap();

  // --- pictures, kept by the model
  TBitmap& GetLandscapeBitmap();
  void RedrawLandscape();
  // The landscape with every nest painted in its strategy's colour.
  TBitmap& GetBirdsBitmap();
  // The fitness picture, in the same bitmap as the birds picture: the last call wins.
  TBitmap& GetFitnessBitmap(int32_t radius);

  // --- queries
  // All birds: mean fitness of all nests; a strategy: mean fitness at its birds' positions.
  double MeanFitness(TBirdClass birdClass);
  // MemoryText of the bird nesting at the point, or "Na poli se nenachází pták.".
  std::string GetBirdInfoAt(TPoint p) const;

  // --- statistics
  TArchive& Archive(TArchiveKind kind) { return *archives_[static_cast<size_t>(kind)]; }
  TArchive& GetSizeArchive() { return Archive(TArchiveKind::Size); }
  TArchive& GetFitnessArchive() { return Archive(TArchiveKind::Fitness); }
  TArchive& GetEvoArchive() { return Archive(TArchiveKind::Evo); }
  TArchive& GetImprintArchive() { return Archive(TArchiveKind::Imprint); }
  TArchive& GetImprintProbArchive() { return Archive(TArchiveKind::ImprintProb); }
  // Writes the current population into the last column of all five archives.
  void UpdateArchives();
  // A new column in every archive, then UpdateArchives.
  void ArchiveGeneration();
  // Rebuilds the rows of the birds statistics view.
  TBirdInfoList& GetBirdInfo();
  // Sets the four young counters from the exact classes of the list's birds.
  void CountYoung(TBirdLinkedList& young);
  int32_t EvoYoung() const { return evoYoung_; }
  int32_t HatcheryYoung() const { return hatcheryYoung_; }
  int32_t ImprintYoung() const { return imprintYoung_; }
  int32_t ImprintProbYoung() const { return imprintProbYoung_; }

  // --- recorded simulations
  // Writes the current generation into the save folder (with the map and the preferences on
  // the first save there); raises CheckRecordingFolder's error before writing anything, or the
  // file system's error.
  void SaveGeneration();
  // TRecorder::CheckFolder for this run: the model since its creation or its last Reset.
  void CheckRecordingFolder(const std::string& folder) const { recorder_.CheckFolder(folder); }
  // The SaveLine of every bird of exactly that kind, in population order, one line each.
  std::string WriteBirds(TBirdKind kind);
  // Creates one bird from a generation-file line, nests it and adds it.
  void AddBirdFromText(const std::string& line);
  // Every line with AddBirdFromText, then UpdateArchives (also after a failing line).
  void LoadBirds(const std::string& fileName);
  // Replaces the population by the birds of one generation file and archives them as a new
  // generation.
  void LoadGeneration(const std::string& fileName);

  TMapParameters& MapParameters() { return mapParameters_; }
  TPopulationParameters& PopulationParameters() { return populationParameters_; }

 private:
  // Each access to the counters and the status holds the lock for that one read or write.
  template <class T>
  T ReadLocked(const T& field) const;
  template <class T>
  void WriteLocked(T& field, const T& value);
  void ReplaceArchives();
  void EnsureMap();
  void UpdatePreferenceArchive(TArchive& archive, const TMemoryGrouping& grouping);
  void DrawBirds();
  // What a stoppable step keeps to undo itself.
  struct TCheckpoint;
  TCheckpoint KeepCheckpoint();
  void Undo(TCheckpoint& checkpoint);
  // The step; with a stop request, false when a request undid it.
  bool RunStep(const std::function<bool()>* stopRequested);
  // Each bird ages and breeds into young; old[i] tells whether the i-th bird is now old. False,
  // half done, when a stop was requested.
  bool ReproducePopulation(TBirdLinkedList& young, std::vector<bool>& old,
                           const std::function<bool()>* stopRequested);
  void RemoveOldBirds(const std::vector<bool>& old);
  // The first survivors birds leave their nests, then the map drops every nest.
  void LeaveNests(int32_t survivors);
  // False, half done, when a stop was requested.
  bool SearchForNests(TBirdLinkedList& nested, int32_t nestLimit,
                      const std::function<bool()>* stopRequested);

  TBirdLinkedList birds_;
  // A step's young and nested birds; empty between steps. Kept from step to step so that their
  // arrays need not grow again every generation.
  TBirdLinkedList young_;
  TBirdLinkedList nested_;
  std::unique_ptr<Tmap> map_;
  int32_t generation_ = 0;
  std::string status_;
  mutable std::mutex lock_;
  TBitmap birdsBitmap_;
  int32_t searchingCount_ = 0;
  int32_t nestCount_ = 0;
  std::array<std::unique_ptr<TArchive>, kArchiveKinds.size()> archives_;
  TBirdInfoList birdInfo_;
  int32_t evoYoung_ = 0;
  int32_t hatcheryYoung_ = 0;
  int32_t imprintYoung_ = 0;
  int32_t imprintProbYoung_ = 0;
  TMapParameters mapParameters_;
  TPopulationParameters populationParameters_;
  TCancellation cancellation_;
  TRecorder recorder_;
};

// How a folder replay reports; every callback may be left empty.
struct TSimulationLoadCallbacks {
  std::function<void()> started;           // the replay begins (the window's running state)
  std::function<void()> mapLoaded;         // a map file of the folder was loaded
  std::function<void()> generationLoaded;  // a generation file was loaded
  std::function<bool()> wait;              // the delay before the next file; false stops
  std::function<void()> finished;          // the replay ended without an error
};

// Replays a recorded simulation folder: its map, its preferences and its generation files in
// the order of their numbers. Nothing happens when the folder does not exist. A folder that
// cannot be listed, or the first failing file, ends the replay with its error.
void LoadSimulation(TModel& model, const std::string& folder,
                    const TSimulationLoadCallbacks& callbacks = {});

}  // namespace ornavel
