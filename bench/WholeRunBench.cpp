// A whole run at research scale: the countryside definition (bench/data/countryside, a
// 1000 × 1000 map whose landscapes cover all of it) and its preferences; 20 000 founders of each
// strategy grow to the nest limit of 600 000 birds within five generations.
#include <benchmark/benchmark.h>

#include <string>

#include "core/Model.h"

namespace ornavel {
namespace {

void BM_WholeRun(benchmark::State& state) {
  const std::string folder = ORNAVEL_BENCH_DATA "/countryside/";
  TModel model;
  RandSeed = 7;
  model.MapParameters().LoadAll(folder + "countryside.mmcr");
  model.CreateMap();
  model.GenerateLandscape();
  model.GenerateFitness();
  model.PopulationParameters().LoadFromFile(folder + "birds.mbpr");
  for (auto _ : state) {
    state.PauseTiming();
    model.Reset();
    RandSeed = 7;
    state.ResumeTiming();
    for (TBirdKind kind : kBirdKinds) model.AddBirds(kind, 20000);
    for (int32_t generation = 0; generation < 5; ++generation) model.Step();
  }
  state.counters["birds"] = model.Birds().Count();
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace ornavel
