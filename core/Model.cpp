#include "core/Model.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

#include "core/Prefetch.h"

namespace ornavel {

namespace fs = std::filesystem;

namespace {

// The fixed series of the size and fitness archives, always written in this order.
struct TFixedSeries {
  std::string_view name;
  TBirdClass birdClass;
};
constexpr std::array<TFixedSeries, 5> kFixedSeries = {{
    {"Celkem", kAllBirds},
    {StrategyTexts(TBirdKind::Evo).seriesName, TBirdKind::Evo},
    {StrategyTexts(TBirdKind::Hatchery).seriesName, TBirdKind::Hatchery},
    {StrategyTexts(TBirdKind::Imprint).seriesName, TBirdKind::Imprint},
    {StrategyTexts(TBirdKind::ImprintProb).seriesName, TBirdKind::ImprintProb},
}};

// Clears the model's status when an operation leaves by an error, so that no stale phase text
// stays on the status bar.
class TStatusGuard {
 public:
  TStatusGuard(TModel& model, const std::string& text) : model_(model) { model_.SetStatus(text); }
  ~TStatusGuard() { model_.SetStatus(""); }
  TStatusGuard(const TStatusGuard&) = delete;
  TStatusGuard& operator=(const TStatusGuard&) = delete;

 private:
  TModel& model_;
};

// What the statistics need of the population, gathered in one walk: per strategy the number of
// birds, the fitness at their positions summed in list order (as a walk per strategy would sum
// it), and the groups of equal memories.
struct TPopulationSummary {
  std::array<int32_t, kBirdKinds.size()> count{};
  std::array<double, kBirdKinds.size()> fitnessSum{};
  std::array<TMemoryGrouping, kBirdKinds.size()> groups;

  // The mean fitness of the strategy's birds; 0 when it has none.
  double MeanFitness(TBirdKind kind) const {
    const auto k = static_cast<std::size_t>(kind);
    return count[k] == 0 ? 0.0 : fitnessSum[k] / count[k];
  }
};

TPopulationSummary Summarize(TBirdLinkedList& birds, const Tmap* map) {
  TPopulationSummary summary;
  birds.Rewind();
  while (const TBird* bird = birds.Next()) {
    TPrefetch::Ahead<TPatchReads::Fitness>(birds);
    const auto k = static_cast<std::size_t>(bird->Kind());
    ++summary.count[k];
    if (map != nullptr) summary.fitnessSum[k] += map->FitnessAt(bird->GetPosition());
    if (const TMemoryBird* memoryBird = bird->AsMemoryBird()) summary.groups[k].Add(*memoryBird);
  }
  return summary;
}

}  // namespace

// --- lifecycle ------------------------------------------------------------------------------

TModel::TModel() { ReplaceArchives(); }

TModel::~TModel() {
  // Birds clear their nest marks on the map as they go, so they go before the map.
  birds_.ClearAndFree();
}

void TModel::ReplaceArchives() {
  for (auto& archive : archives_) archive = std::make_unique<TArchive>();
}

void TModel::Reset() {
  // A new run: the folder of the previous one holds files this run did not write.
  recorder_.Restart();
  SetGeneration(0);
  if (map_) map_->ClearNests();
  birds_.ClearAndFree();
  ReplaceArchives();
  evoYoung_ = hatcheryYoung_ = imprintYoung_ = imprintProbYoung_ = 0;
}

void TModel::CheckMap() const {
  if (!map_) throw Error("No map");
}

// --- population -----------------------------------------------------------------------------

void TModel::AddBird(TBirdKind kind) {
  std::unique_ptr<TBird> bird = CreateBird(kind, map_.get(), populationParameters_);
  try {
    if (!bird->PlaceInitially()) throw Error("Can Not Nest Bird.");
  } catch (const Error& e) {
    throw Error(std::string("Can Not Add Bird (") + e.what() + ").");
  }
  birds_.Add(bird.release());
}

void TModel::AddBirds(TBirdKind kind, int32_t count) {
  for (int32_t added = 0; added < count; ++added) {
    try {
      AddBird(kind);
    } catch (const Error& e) {
      throw Error(std::string("Error While Adding Birds (") + e.what() + "). Added " +
                  std::to_string(added) + " Birds.");
    }
  }
  UpdateArchives();
}

int32_t TModel::CountBirds(TBirdClass birdClass) {
  if (!birdClass) return birds_.Count();
  int32_t count = 0;
  birds_.Rewind();
  while (const TBird* bird = birds_.Next()) {
    if (bird->Kind() == *birdClass) ++count;
  }
  return count;
}

TBird* TModel::GetRandomBird() {
  const int32_t k = Random(birds_.Count());
  birds_.Rewind();
  for (int32_t i = 0; i <= k; ++i) birds_.Next();
  return birds_.Current();
}

// --- the generation step --------------------------------------------------------------------

namespace {

bool Stopped(const std::function<bool()>* stopRequested) {
  return stopRequested != nullptr && (*stopRequested)();
}

}  // namespace

bool TModel::ReproducePopulation(TBirdLinkedList& young, std::vector<bool>& old,
                                 const std::function<bool()>* stopRequested) {
  // Ageing comes before the count of young, and the young of one parent stay together. Whether
  // a bird is old is noted here, while the bird is at hand, for the removal that follows.
  old.clear();
  birds_.Rewind();
  while (TBird* bird = birds_.Next()) {
    TPrefetch::Ahead<TPatchReads::FitnessAndSigns>(birds_);
    if (Stopped(stopRequested)) return false;
    cancellation_.Check();
    bird->IncAge();
    const int32_t count = bird->YoungCount();
    for (int32_t i = 0; i < count; ++i) {
      // A young mean far beyond the classroom's makes a single parent's brood long.
      if (Stopped(stopRequested)) return false;
      young.Add(bird->CreateYoung().release());
    }
    old.push_back(bird->IsOld());
  }
  return true;
}

void TModel::RemoveOldBirds(const std::vector<bool>& old) {
  std::size_t i = 0;
  for (TBird* bird = birds_.First(); bird != nullptr; ++i) {
    if (old[i]) {
      birds_.FreeCurrent();
      bird = birds_.Current();
    } else {
      bird = birds_.Next();
    }
  }
}

void TModel::LeaveNests(int32_t survivors) {
  // The young behind the survivors were never nested.
  birds_.Rewind();
  for (int32_t i = 0; i < survivors; ++i) {
    TBird* bird = birds_.Next();
    TPrefetch::Ahead<TPatchReads::NestAndSigns>(birds_);
    bird->LeaveNest();
  }
  map_->ClearNests();
}

bool TModel::SearchForNests(TBirdLinkedList& nested, int32_t nestLimit,
                            const std::function<bool()>* stopRequested) {
  const int32_t ticks = populationParameters_.General.ticks;
  const std::string ofTicks = "/" + std::to_string(ticks);
  const Tmap& map = *map_;
  for (int32_t tick = 1; tick <= ticks && birds_.Count() > 0; ++tick) {
    if (Stopped(stopRequested)) return false;
    cancellation_.Check();
    SetStatus("krok " + std::to_string(tick) + ofTicks);
    SetNestCount(map.NestCount());
    SetSearchingCount(birds_.Count());
    // Survivors stand before the young, so they choose first at every tick. Each bird first
    // decides on the patch it stands on and moves only when it does not nest there.
    for (TBird* bird = birds_.First(); bird != nullptr;) {
      if (map.NestCount() >= nestLimit) break;
      TPrefetch::Ahead<TPatchReads::NestAndSigns>(birds_);
      if (bird->WantsToNest(tick)) {
        bird->Nest();
        birds_.RemoveCurrent();
        nested.Add(bird);
        bird = birds_.Current();
      } else {
        bird->Fly(tick);
        bird = birds_.Next();
      }
    }
  }
  return true;
}

// Everything a step changes before its population is final. The archives and the recording
// change only after the search, where no stop is asked for.
struct TModel::TCheckpoint {
  std::vector<std::unique_ptr<TBird>> birds;  // copies, in list order
  Tmap::TNestCounts nests;
  uint32_t seed = 0;
  int32_t generation = 0;
  int32_t searching = 0;
  int32_t nested = 0;
  std::array<int32_t, 4> young{};
};

TModel::TCheckpoint TModel::KeepCheckpoint() {
  TCheckpoint checkpoint;
  checkpoint.birds.reserve(static_cast<std::size_t>(birds_.Count()));
  birds_.Rewind();
  while (const TBird* bird = birds_.Next()) checkpoint.birds.push_back(bird->Clone());
  checkpoint.nests = map_->NestCounts();
  checkpoint.seed = RandSeed;
  checkpoint.generation = GetGeneration();
  checkpoint.searching = GetSearchingCount();
  checkpoint.nested = GetNestCount();
  checkpoint.young = {evoYoung_, hatcheryYoung_, imprintYoung_, imprintProbYoung_};
  return checkpoint;
}

void TModel::Undo(TCheckpoint& checkpoint) {
  SetStatus("zastavování");
  // The step's birds go first: each takes its own mark off the map as it goes.
  young_.ClearAndFree();
  nested_.ClearAndFree();
  birds_.ClearAndFree();
  std::vector<std::pair<TBird*, TPoint>> nests;
  for (std::unique_ptr<TBird>& bird : checkpoint.birds) {
    if (bird->Nested()) nests.emplace_back(bird.get(), bird->GetPosition());
    birds_.Add(bird.release());
  }
  checkpoint.birds.clear();
  map_->RestoreNests(nests, checkpoint.nests);
  RandSeed = checkpoint.seed;
  SetGeneration(checkpoint.generation);
  SetSearchingCount(checkpoint.searching);
  SetNestCount(checkpoint.nested);
  evoYoung_ = checkpoint.young[0];
  hatcheryYoung_ = checkpoint.young[1];
  imprintYoung_ = checkpoint.young[2];
  imprintProbYoung_ = checkpoint.young[3];
}

void TModel::Step() {
  RunStep(nullptr);
}

bool TModel::StoppableStep(const std::function<bool()>& stopRequested) {
  return RunStep(&stopRequested);
}

bool TModel::RunStep(const std::function<bool()>* stopRequested) {
  // The working lists do not own their birds; an error half-way hands them back.
  TBirdLinkedList& young = young_;
  TBirdLinkedList& nested = nested_;
  struct TRescue {
    TBirdLinkedList& young;
    TBirdLinkedList& nested;
    TBirdLinkedList& birds;
    ~TRescue() {
      young.ClearAndFree();
      birds.Append(nested);
    }
  } rescue{young, nested, birds_};
  TStatusGuard idleAtEnd(*this, "");
  CheckMap();
  // A folder of another run is refused before this step changes anything.
  if (populationParameters_.Save.save) CheckRecordingFolder(populationParameters_.Save.folder);
  std::optional<TCheckpoint> checkpoint;
  if (stopRequested != nullptr) checkpoint = KeepCheckpoint();
  const auto undo = [&] {
    Undo(*checkpoint);
    return false;
  };

  const int32_t nestLimit = mapParameters_.MaxNestCnt();
  SetGeneration(GetGeneration() + 1);

  SetStatus("rozmnožování");
  std::vector<bool> old;
  if (!ReproducePopulation(young, old, stopRequested)) return undo();
  CountYoung(young);

  SetStatus("odstraňování starých jedinců");
  RemoveOldBirds(old);
  const int32_t survivors = birds_.Count();

  SetStatus("přidávání nových jedinců do populace");
  birds_.Append(young);

  SetStatus("odstraňování hnízd");
  LeaveNests(survivors);

  if (!SearchForNests(nested, nestLimit, stopRequested)) return undo();
  SetNestCount(map_->NestCount());
  SetSearchingCount(0);

  SetStatus("odstraňování neúspěšných jedinců");
  birds_.ClearAndFree();
  birds_.Append(nested);

  SetStatus("přidávání do archivu");
  ArchiveGeneration();

  SetStatus("ukládání");
  if (populationParameters_.Save.save) SaveGeneration();
  return true;
}

void TModel::CountYoung(TBirdLinkedList& young) {
  evoYoung_ = hatcheryYoung_ = imprintYoung_ = imprintProbYoung_ = 0;
  young.Rewind();
  while (const TBird* bird = young.Next()) {
    switch (bird->Kind()) {
      case TBirdKind::Evo: ++evoYoung_; break;
      case TBirdKind::Hatchery: ++hatcheryYoung_; break;
      case TBirdKind::Imprint: ++imprintYoung_; break;
      case TBirdKind::ImprintProb: ++imprintProbYoung_; break;
    }
  }
}

// --- counters and status --------------------------------------------------------------------

template <class T>
T TModel::ReadLocked(const T& field) const {
  std::lock_guard lock(lock_);
  return field;
}

template <class T>
void TModel::WriteLocked(T& field, const T& value) {
  std::lock_guard lock(lock_);
  field = value;
}

int32_t TModel::GetGeneration() const { return ReadLocked(generation_); }
void TModel::SetGeneration(int32_t value) { WriteLocked(generation_, value); }
int32_t TModel::GetSearchingCount() const { return ReadLocked(searchingCount_); }
void TModel::SetSearchingCount(int32_t value) { WriteLocked(searchingCount_, value); }
int32_t TModel::GetNestCount() const { return ReadLocked(nestCount_); }
void TModel::SetNestCount(int32_t value) { WriteLocked(nestCount_, value); }

void TModel::SetStatus(const std::string& text) { WriteLocked(status_, text); }

std::string TModel::GetStatus() const {
  std::string status;
  const Tmap* map = nullptr;
  {
    std::lock_guard lock(lock_);
    status = status_;
    map = map_.get();
  }
  // The two locks are never held together.
  if (status == "mapa" && map != nullptr) return map->StatusText();
  return status;
}

void TModel::Cancel() {
  cancellation_.Request();
}

void TModel::EnsureMap() {
  if (map_) return;
  auto map = std::make_unique<Tmap>(&mapParameters_);
  map->SetCancellation(&cancellation_);
  // The status timer may look at the map pointer while a worker creates the map.
  std::lock_guard lock(lock_);
  map_ = std::move(map);
}

// --- map ------------------------------------------------------------------------------------

void TModel::CreateMap() {
  TStatusGuard status(*this, "mapa");
  if (map_) {
    map_->SetParameters(&mapParameters_);
  } else {
    EnsureMap();
  }
  FitPopulationToMap();
}

int32_t TModel::GetMapWidth() const {
  CheckMap();
  return mapParameters_.MapSizeX();
}

int32_t TModel::GetMapHeight() const {
  CheckMap();
  return mapParameters_.MapSizeY();
}

void TModel::GenerateLandscape() {
  CheckMap();
  TStatusGuard status(*this, "mapa");
  map_->GenerateLandscape();
}

void TModel::GenerateFitness() {
  CheckMap();
  TStatusGuard status(*this, "mapa");
  map_->GenerateFitness();
}

void TModel::SaveMap(const std::string& fileName) {
  CheckMap();
  TStatusGuard status(*this, "mapa");
  map_->SaveToFile(fileName);
}

void TModel::LoadMap(const std::string& fileName) {
  TStatusGuard status(*this, "mapa");
  EnsureMap();
  map_->LoadFromFile(fileName);
  FitPopulationToMap();
}

void TModel::FitPopulationToMap() {
  if (!map_) return;
  for (TBird* bird = birds_.First(); bird != nullptr;) {
    if (!map_->IsInside(bird->GetPosition())) {
      birds_.FreeCurrent();
      bird = birds_.Current();
      continue;
    }
    if (bird->Kind() == TBirdKind::Hatchery) {
      auto& hatchery = static_cast<THatcheryBird&>(*bird);
      if (!map_->IsInside(hatchery.Hatch())) hatchery.SetHatch(hatchery.GetPosition());
    }
    if (!map_->IsInside(bird->LegStart()) || !map_->IsInside(bird->Target())) bird->RestartLeg();
    // The new grid carries no nest marks; a bird that cannot take its nest again searches
    // with the others at the next step.
    if (bird->Nested() && map_->BirdAt(bird->GetPosition()) != bird) {
      bird->LeaveNest();
      bird->Nest();
    }
    bird = birds_.Next();
  }
}

// --- pictures -------------------------------------------------------------------------------

TBitmap& TModel::GetLandscapeBitmap() {
  CheckMap();
  return map_->LandscapeBitmap();
}

void TModel::RedrawLandscape() {
  CheckMap();
  TStatusGuard status(*this, "mapa");
  map_->RedrawLandscape();
}

TBitmap& TModel::GetBirdsBitmap() {
  DrawBirds();
  return birdsBitmap_;
}

TBitmap& TModel::GetFitnessBitmap(int32_t radius) {
  CheckMap();
  TStatusGuard status(*this, "mapa");
  map_->DrawFitness(birdsBitmap_, radius);
  return birdsBitmap_;
}

void TModel::DrawBirds() {
  TStatusGuard status(*this, "kreslení hnízd");
  const int32_t width = std::max(mapParameters_.MapSizeX(), 0);
  const int32_t height = std::max(mapParameters_.MapSizeY(), 0);
  if (birdsBitmap_.Width() != width || birdsBitmap_.Height() != height) {
    birdsBitmap_.SetSize(width, height);
  }
  if (!map_) return;
  const TBitmap& landscape = map_->LandscapeBitmap();
  const int32_t rows = std::min(height, landscape.Height());
  const auto rowBytes = static_cast<std::size_t>(std::min(width, landscape.Width())) * 3;
  for (int32_t y = 0; y < rows; ++y) std::copy_n(landscape.Row(y), rowBytes, birdsBitmap_.Row(y));

  const int32_t columns = std::min(width, map_->SizeX());
  for (int32_t y = 0; y < std::min(height, map_->SizeY()); ++y) {
    for (int32_t x = 0; x < columns; ++x) {
      if (const TBird* bird = map_->BirdAt({x, y})) bird->Color().ToPixel(birdsBitmap_.Pixel(x, y));
    }
  }
}

// --- queries --------------------------------------------------------------------------------

double TModel::MeanFitness(TBirdClass birdClass) {
  CheckMap();
  if (!birdClass) return map_->MeanNestFitness();
  double sum = 0;
  int32_t count = 0;
  birds_.Rewind();
  while (const TBird* bird = birds_.Next()) {
    if (bird->Kind() != *birdClass) continue;
    sum += map_->FitnessAt(bird->GetPosition());
    ++count;
  }
  return count == 0 ? 0.0 : sum / count;
}

std::string TModel::GetBirdInfoAt(TPoint p) const {
  CheckMap();
  if (map_->IsInside(p)) {
    if (const TBird* bird = map_->BirdAt(p)) return bird->MemoryText();
  }
  return "Na poli se nenachází pták.";
}

// --- statistics -----------------------------------------------------------------------------

void TModel::UpdateArchives() {
  // One walk serves every archive; the series are written in the same order as ever, because a
  // new preference series draws its colour.
  const TPopulationSummary summary = Summarize(birds_, map_.get());
  TPopulationParameters& p = populationParameters_;
  const auto color = [&p](TBirdClass birdClass) {
    return birdClass ? &p.Strategy(*birdClass).color : &p.General.color;
  };
  for (const TFixedSeries& series : kFixedSeries) {
    const TBirdClass birdClass = series.birdClass;
    Archive(TArchiveKind::Size)
        .SetValue(std::string(series.name), color(birdClass),
                  birdClass ? summary.count[static_cast<std::size_t>(*birdClass)] : birds_.Count());
  }
  CheckMap();
  for (const TFixedSeries& series : kFixedSeries) {
    const TBirdClass birdClass = series.birdClass;
    Archive(TArchiveKind::Fitness)
        .SetValue(std::string(series.name), color(birdClass),
                  birdClass ? summary.MeanFitness(*birdClass) : map_->MeanNestFitness());
  }
  UpdatePreferenceArchive(Archive(TArchiveKind::Evo), summary.groups[static_cast<std::size_t>(TBirdKind::Evo)]);
  UpdatePreferenceArchive(Archive(TArchiveKind::Imprint),
                          summary.groups[static_cast<std::size_t>(TBirdKind::Imprint)]);
  UpdatePreferenceArchive(Archive(TArchiveKind::ImprintProb),
                          summary.groups[static_cast<std::size_t>(TBirdKind::ImprintProb)]);
}

void TModel::UpdatePreferenceArchive(TArchive& archive, const TMemoryGrouping& grouping) {
  for (const TMemoryGroup& group : grouping.Groups()) {
    archive.SetValue("s: " + group.MemoryNames, nullptr, group.Size);
  }
}

void TModel::ArchiveGeneration() {
  for (auto& archive : archives_) archive->AddGeneration();
  UpdateArchives();
}

TBirdInfoList& TModel::GetBirdInfo() {
  const int32_t all = birds_.Count();
  const TPopulationSummary summary = Summarize(birds_, map_.get());
  const std::array<int32_t, 4>& counts = summary.count;
  birdInfo_.Clear();
  if (all == 0) return birdInfo_;

  const std::array<int32_t, 4> born = {evoYoung_, hatcheryYoung_, imprintYoung_,
                                       imprintProbYoung_};
  birdInfo_.AddRow("Celkem", all, born[0] + born[1] + born[2] + born[3], MeanFitness(kAllBirds));
  for (std::size_t i = 0; i < kBirdKinds.size(); ++i) {
    if (counts[i] > 0) {
      birdInfo_.AddRow(std::string(StrategyTexts(kBirdKinds[i]).rowName), counts[i], born[i],
                       summary.MeanFitness(kBirdKinds[i]));
    }
  }
  return birdInfo_;
}

// --- recorded simulations -------------------------------------------------------------------

namespace {

// Every line of a kind's birds, in population order.
template <class Add>
void DescribeBirds(TBirdLinkedList& birds, TBirdKind kind, Add add) {
  TGenerationLine line;
  birds.Rewind();
  while (const TBird* bird = birds.Next()) {
    if (bird->Kind() != kind) continue;
    bird->DescribeLine(line);
    add(line);
  }
}

void ReadProbabilities(TImprintProbBird& bird, const TGenerationLineReader& line) {
  // An index outside the map's signs is not stored.
  for (const auto& [sign, probability] : line.Probabilities()) bird.SetProbability(sign, probability);
}

}  // namespace

void TModel::SaveGeneration() {
  TRecordedRun run;
  run.saveMap = [this](const std::string& fileName) { SaveMap(fileName); };
  run.savePreferences = [this](const std::string& fileName) {
    populationParameters_.SaveToFile(fileName);
  };
  run.writeBirds = [this](TGenerationFileWriter& file) {
    for (TBirdKind kind : kBirdKinds) {
      DescribeBirds(birds_, kind, [&](const TGenerationLine& line) { file.Add(line); });
    }
  };
  recorder_.SaveGeneration(populationParameters_.Save.folder, GetGeneration(), run);
}

std::string TModel::WriteBirds(TBirdKind kind) {
  std::string lines;
  DescribeBirds(birds_, kind, [&](const TGenerationLine& line) {
    AppendGenerationLine(lines, line);
    lines += "\r\n";
  });
  return lines;
}

void TModel::AddBirdFromText(const std::string& text) {
  const TGenerationLineReader line(text);
  const std::optional<TBirdKind> kind = line.Kind();
  if (!kind) return;
  std::unique_ptr<TBird> bird = CreateBird(*kind, map_.get(), populationParameters_);
  try {
    bird->SetPosition(line.Position());
    if (!bird->Nest()) throw Error("Can Not Nest Bird.");
    // A restored Hatchery bird takes its nest as its natal patch; a memory field on its line
    // and probabilities on any line but ImprintProb's are ignored.
    if (*kind == TBirdKind::Hatchery) {
      static_cast<THatcheryBird&>(*bird).SetHatch(bird->GetPosition());
    }
    // Every piece is read, even those beyond the bird's room: a bad one fails the line.
    if (TMemoryBird* memoryBird = bird->AsMemoryBird()) memoryBird->RememberAll(line.Memory());
    if (*kind == TBirdKind::ImprintProb) {
      ReadProbabilities(static_cast<TImprintProbBird&>(*bird), line);
    }
  } catch (const Error& e) {
    throw Error(std::string("Can Not Add Bird (") + e.what() + ").");
  }
  birds_.Add(bird.release());
}

void TModel::LoadBirds(const std::string& fileName) {
  TLineReader reader(fileName);
  try {
    std::string line;
    while (reader.ReadLine(line)) AddBirdFromText(line);
  } catch (const Error&) {
    UpdateArchives();
    throw;
  }
  UpdateArchives();
}

void TModel::LoadGeneration(const std::string& fileName) {
  SetGeneration(GetGeneration() + 1);
  if (map_) map_->ClearNests();
  birds_.ClearAndFree();
  LoadBirds(fileName);
  SetNestCount(map_ ? map_->NestCount() : 0);
  SetSearchingCount(0);
  TStatusGuard status(*this, "přidávání do archivu");
  ArchiveGeneration();
}

// --- folder replay --------------------------------------------------------------------------

namespace {

void Call(const std::function<void()>& callback) {
  if (callback) callback();
}

}  // namespace

void LoadSimulation(TModel& model, const std::string& folderName,
                    const TSimulationLoadCallbacks& callbacks) {
  std::error_code error;
  if (!fs::is_directory(folderName, error)) return;
  Call(callbacks.started);
  const std::string folder = CompleteFolder(folderName);

  const std::string mapFile = FirstFileWithExtension(folder, ".mmap");
  if (!mapFile.empty()) {
    model.LoadMap(mapFile);
    Call(callbacks.mapLoaded);
  }
  const std::string preferencesFile = FirstFileWithExtension(folder, ".mbpr");
  if (!preferencesFile.empty()) model.PopulationParameters().LoadFromFile(preferencesFile);

  for (const TGenerationFile& file : GenerationFiles(folder)) {
    model.LoadGeneration(folder + file.Name());
    Call(callbacks.generationLoaded);
    if (callbacks.wait && !callbacks.wait()) break;
  }
  Call(callbacks.finished);
}

}  // namespace ornavel
