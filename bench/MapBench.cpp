// Map generation, pictures and the map file on large maps.
#include <benchmark/benchmark.h>

#include <random>

#include "core/Map.h"
#include "tests/support/MapScenarios.h"
#include "tests/support/TestSupport.h"

namespace ornavel {
namespace {

using test::DefinitionBuilder;
using test::FillMap;

// A new map from a definition with 12 signs, 6 landscape types and 8 modificators: landscape
// (with its picture) and fitness, as the map-creation worker runs them.
void BM_NewMap(benchmark::State& state) {
  const auto size = static_cast<int32_t>(state.range(0));
  auto parameters = test::RichDefinition(size, size);
  for (auto _ : state) {
    // The map is built inside the loop so that each iteration generates landscape and fitness from
    // scratch.
    Tmap map(parameters.get());
    // Reseeding makes every iteration generate the same map.
    RandSeed = 1;
    map.GenerateLandscape();
    map.GenerateFitness();
    // Reads one result so the generation is not optimized away.
    benchmark::DoNotOptimize(map.FitnessAt({0, 0}));
  }
}
BENCHMARK(BM_NewMap)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SpotMap(benchmark::State& state) {
  const auto size = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    RandSeed = 1;
    // Timed at sides 200 and 1000 to show how construction grows with size.
    TSpotMap spots(size, size);
    benchmark::DoNotOptimize(spots.Value(size / 2, size / 2));
  }
}
BENCHMARK(BM_SpotMap)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// A map of the given size with random fitness; a fractional value somewhere forces the direct
// window walk instead of the summed-area table.
std::unique_ptr<Tmap> FitnessMap(TMapParameters& parameters, bool fractional) {
  auto map = std::make_unique<Tmap>(&parameters);
  std::mt19937 random(3);
  // The generator is seeded with 3, so every run gets the same whole fitness values from 0 to 100.
  FillMap(*map, [&](TPoint) { return static_cast<double>(random() % 101); });
  if (fractional) map->SetFitnessAt({0, 0}, 0.5);
  return map;
}

void BM_DrawFitness(benchmark::State& state) {
  const auto size = static_cast<int32_t>(state.range(0));
  const auto radius = static_cast<int32_t>(state.range(1));
  // The pair (200, 20, 0) and (200, 20, 1) compare the two drawing paths on the same size and
  // radius.
  const bool direct = state.range(2) != 0;
  auto parameters = DefinitionBuilder(size, size).Build();
  auto map = FitnessMap(*parameters, direct);
  // The bitmap lives outside the loop, so its storage is reused by each draw.
  TBitmap bitmap;
  for (auto _ : state) {
    map->DrawFitness(bitmap, radius);
    benchmark::DoNotOptimize(bitmap.Bits());
  }
}
BENCHMARK(BM_DrawFitness)
    ->ArgNames({"size", "radius", "direct"})
    ->Args({1000, 50, 0})
    ->Args({200, 20, 0})
    ->Args({200, 20, 1})
    ->Unit(benchmark::kMillisecond);

void BM_DrawLandscape(benchmark::State& state) {
  auto parameters = test::RichDefinition(1000, 1000);
  Tmap map(parameters.get());
  // The landscape is generated once, outside timing; only the drawing is measured.
  RandSeed = 1;
  map.GenerateLandscape();
  TBitmap bitmap;
  for (auto _ : state) {
    map.DrawLandscape(bitmap);
    benchmark::DoNotOptimize(bitmap.Bits());
  }
}
BENCHMARK(BM_DrawLandscape)->Unit(benchmark::kMillisecond);

// A 1000 x 1000 map with 16 signs.
std::unique_ptr<TMapParameters> FileDefinition() {
  DefinitionBuilder builder(1000, 1000);
  for (int i = 0; i < 16; ++i) builder.Sign("sign" + std::to_string(i), TRGBColor(i, 0, 0));
  return builder.Build();
}

void FillFileMap(Tmap& map) {
  // Seeded with 9, so the saving and the loading benchmarks fill identical maps. Fitness is 0 to
  // 100, and the second callback answers true for about one call in three.
  std::mt19937 random(9);
  FillMap(
      map, [&](TPoint) { return static_cast<double>(random() % 101); },
      [&](TPoint, int32_t) { return random() % 3 == 0; });
}

void BM_SaveMap(benchmark::State& state) {
  auto parameters = FileDefinition();
  Tmap map(parameters.get());
  FillFileMap(map);
  test::TempDir dir;
  // Overwrites the same file in each iteration.
  for (auto _ : state) map.SaveToFile(dir.File("map.mmap"));
}
BENCHMARK(BM_SaveMap)->Unit(benchmark::kMillisecond);

void BM_LoadMap(benchmark::State& state) {
  auto parameters = FileDefinition();
  test::TempDir dir;
  {
    Tmap map(parameters.get());
    FillFileMap(map);
    map.SaveToFile(dir.File("map.mmap"));
  }
  Tmap map(parameters.get());
  for (auto _ : state) map.LoadFromFile(dir.File("map.mmap"));
}
BENCHMARK(BM_LoadMap)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ornavel
