// Bird-ticks per second: one nesting decision and one flight step of a bird that keeps
// searching, for each strategy on a 500 × 500 map.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "tests/support/BirdScenarios.h"
#include "core/Birds.h"

namespace ornavel {
namespace {

constexpr int32_t kMapSize = 500;
constexpr int32_t kSigns = 10;
constexpr int32_t kRemembered = 3;
constexpr int kBirds = 1000;

// Every strategy may fly up to 10 cells per leg, and the three memory strategies keep kRemembered
// signs, matching what Searchers gives them.
void SetUpStrategies(TPopulationParameters& population) {
  for (TBirdKind kind : kBirdKinds) StrategyParameters(population, kind).maxDist = 10;
  for (TMemoryBirdParameters* memory :
       {static_cast<TMemoryBirdParameters*>(&population.Evo), &population.Imprint,
        static_cast<TMemoryBirdParameters*>(&population.ImprintProb)})
    memory->maxSigns = kRemembered;
}

// Birds spread over the map, each memory bird remembering kRemembered signs.
std::vector<std::unique_ptr<TBird>> Searchers(test::TBirdWorld& world, TBirdKind kind) {
  std::vector<std::unique_ptr<TBird>> birds;
  for (int i = 0; i < kBirds; ++i) {
    auto bird = CreateBird(kind, world.map.get(), world.population);
    const TPoint start = world.map->RandomPoint();
    bird->SetPosition(start);
    // A Hatchery bird gets its hatch point at its start cell.
    if (kind == TBirdKind::Hatchery) static_cast<THatcheryBird&>(*bird).SetHatch(start);
    // Spreads the remembered signs over the kSigns signs. Bird 0 remembers 0, 3, 6, and bird 4
    // remembers 4, 7, 0.
    if (TMemoryBird* memory = bird->AsMemoryBird())
      for (int32_t s = 0; s < kRemembered; ++s) memory->Remember((i + 3 * s) % kSigns);
    birds.push_back(std::move(bird));
  }
  return birds;
}

void BM_BirdTicks(benchmark::State& state, TBirdKind kind) {
  test::TBirdWorld world(kMapSize, kMapSize, kSigns);
  world.Scatter(0.5, 1);
  SetUpStrategies(world.population);
  // Reset before the birds are placed, so every run starts from the same points and memories.
  RandSeed = 1;
  const auto birds = Searchers(world, kind);
  int32_t tick = 1;
  // One iteration is one tick for all birds. Each bird is asked about nesting but never nests and
  // always flies, so it keeps searching.
  for (auto _ : state) {
    for (const auto& bird : birds) {
      benchmark::DoNotOptimize(bird->WantsToNest(tick));
      bird->Fly(tick);
    }
    ++tick;
  }
  // Reports bird-ticks: iterations × 1000 birds.
  state.SetItemsProcessed(state.iterations() * kBirds);
}

BENCHMARK_CAPTURE(BM_BirdTicks, Evo, TBirdKind::Evo);
BENCHMARK_CAPTURE(BM_BirdTicks, Hatchery, TBirdKind::Hatchery);
BENCHMARK_CAPTURE(BM_BirdTicks, Imprint, TBirdKind::Imprint);
BENCHMARK_CAPTURE(BM_BirdTicks, ImprintProb, TBirdKind::ImprintProb);

}  // namespace
}  // namespace ornavel
