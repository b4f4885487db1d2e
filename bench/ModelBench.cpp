// The archiving of long runs.
#include <benchmark/benchmark.h>

#include <string>

#include "Model.h"
#include "ModelScenarios.h"

namespace ornavel {
namespace {

constexpr int32_t kSide = 500;

// 2 000 generations of 2 000 Evo birds spread over `groups` memory sets of up to three signs.
std::unique_ptr<TModel> GroupedPopulation(int32_t groups) {
  constexpr int32_t kBirds = 2000;
  auto model = test::SearchModel(kSide, 0);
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
