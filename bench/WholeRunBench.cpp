// A whole run at research scale: the countryside definition (bench/data/countryside, a
// 1000 × 1000 map whose landscapes cover all of it) and its preferences; 20 000 founders of each
// strategy grow to the nest limit of 600 000 birds within five generations. The recorded run
// writes every generation into a folder as well; its peak memory beside the plain run's shows
// what recording costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/Model.h"
#include "tests/support/TestSupport.h"

namespace ornavel {
namespace {

void WholeRun(benchmark::State& state, bool recorded) {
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
    // A run records into a folder of its own.
    std::unique_ptr<test::TempDir> recording;
    if (recorded) recording = std::make_unique<test::TempDir>();
    model.PopulationParameters().Save.save = recorded;
    model.PopulationParameters().Save.folder = recorded ? recording->Path().string() : "";
    state.ResumeTiming();
    for (TBirdKind kind : kBirdKinds) model.AddBirds(kind, 20000);
    for (int32_t generation = 0; generation < 5; ++generation) model.Step();
    state.PauseTiming();
    recording.reset();
    state.ResumeTiming();
  }
  state.counters["birds"] = model.Birds().Count();
}

void BM_WholeRun(benchmark::State& state) { WholeRun(state, false); }
void BM_WholeRunRecorded(benchmark::State& state) { WholeRun(state, true); }
BENCHMARK(BM_WholeRun)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_WholeRunRecorded)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace ornavel
