// The archiving of long runs, and the reading of long memories.
#include <benchmark/benchmark.h>

#include <limits>
#include <string>

#include "core/Model.h"
#include "tests/support/ModelScenarios.h"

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

// Reading one generation-file line whose memory lists n distinct signs, as a recording made with
// a huge maxSigns may hold: the time should grow with n, not with its square.
void BM_ReadLongMemory(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  auto model = test::SearchModel(4, 0);
  model->PopulationParameters().Evo.maxSigns = std::numeric_limits<int32_t>::max();
  std::string line = "Evo, 0, 0, 0, ";
  for (int32_t sign = 0; sign < n; ++sign) line += " " + std::to_string(sign);
  for (auto _ : state) {
    model->AddBirdFromText(line);
    state.PauseTiming();
    model->Birds().ClearAndFree();
    model->GetMap()->ClearNests();
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_ReadLongMemory)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ornavel
