// The generation step's tick loop and the archiving of long runs.
#include <benchmark/benchmark.h>

#include <random>

#include "MapScenarios.h"
#include "Model.h"

namespace ornavel {
namespace {

constexpr int32_t kSide = 500;
constexpr int32_t kSigns = 16;

// A 500 × 500 map with 16 signs, each present on half the patches, except sign 2, which no
// patch has: birds remembering it search for the whole step.
std::unique_ptr<TModel> SearchModel(int32_t ticks) {
  auto model = std::make_unique<TModel>();
  test::DefinitionBuilder definition(kSide, kSide);
  for (int32_t s = 0; s < kSigns; ++s) definition.Sign("s" + std::to_string(s));
  model->MapParameters().Assign(*definition.Build());
  model->CreateMap();
  std::mt19937 random(7);
  test::FillMap(
      *model->GetMap(), [&](TPoint) { return 50.0; },
      [&](TPoint, int32_t sign) { return sign != 2 && (random() & 1) != 0; });
  TPopulationParameters& p = model->PopulationParameters();
  p.General.ticks = ticks;
  p.Evo.maxDist = 5;
  p.Evo.age = 100;
  p.Evo.maxSigns = 3;
  return model;
}

// birds Evo birds on distinct patches, each remembering signs 0, 1 and 2.
void AddSearchers(TModel& model, int32_t birds) {
  for (int32_t i = 0; i < birds; ++i) {
    const int32_t x = i % kSide;
    const int32_t y = (i / kSide) * 7 % kSide;
    model.AddBirdFromText("Evo, " + std::to_string(x) + ", " + std::to_string(y) + ", 0,  0 1 2");
  }
}

// One whole step in which 10 000 birds search for every tick without finding a nest, so the
// bird-ticks are birds × ticks. The run with 0 ticks is the baseline: the rest of the step.
void BM_StepTickLoop(benchmark::State& state) {
  const auto ticks = static_cast<int32_t>(state.range(0));
  constexpr int32_t kBirds = 10000;
  auto model = SearchModel(ticks);
  RandSeed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    model->Reset();
    AddSearchers(*model, kBirds);
    state.ResumeTiming();
    model->Step();
  }
  state.counters["bird_ticks_per_s"] = benchmark::Counter(
      static_cast<double>(kBirds) * ticks * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StepTickLoop)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

// 2 000 generations of 2 000 Evo birds spread over `groups` memory sets of up to three signs.
std::unique_ptr<TModel> GroupedPopulation(int32_t groups) {
  constexpr int32_t kBirds = 2000;
  auto model = SearchModel(0);
  for (int32_t i = 0; i < kBirds; ++i) {
    const int32_t group = i % groups;
    const std::string memory = " " + std::to_string(group % 16) + " " +
                               std::to_string(group / 16 % 16) + " " + std::to_string(group / 256);
    model->AddBirdFromText("Evo, " + std::to_string(i % kSide) + ", " +
                           std::to_string(i / kSide) + ", 0, " + memory);
  }
  return model;
}

void BM_ArchiveLongRun(benchmark::State& state) {
  constexpr int32_t kGenerations = 2000;
  std::unique_ptr<TModel> model;
  for (auto _ : state) {
    state.PauseTiming();
    model = GroupedPopulation(static_cast<int32_t>(state.range(0)));
    state.ResumeTiming();
    for (int32_t g = 0; g < kGenerations; ++g) model->ArchiveGeneration();
  }
  state.counters["series"] = model->GetEvoArchive().SeriesCount();
}
BENCHMARK(BM_ArchiveLongRun)->Arg(1)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ornavel
