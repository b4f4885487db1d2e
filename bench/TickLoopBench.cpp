// The generation step's tick loop beside a baseline: the same search written as a flat loop over
// an array of plain records, with the same generator, flight legs, rounding and nesting test on
// the same map and birds. The ratio of the two shows what the model's birds and list still cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "core/Model.h"
#include "tests/support/ModelScenarios.h"

namespace ornavel {
namespace {

constexpr int32_t kRemembered = 3;

// One whole step in which the birds search for every tick without finding a nest, so the
// bird-ticks are birds × ticks. The run with 0 ticks is the rest of the step.
void StepTickLoop(benchmark::State& state, int32_t side, int32_t birds) {
  const auto ticks = static_cast<int32_t>(state.range(0));
  auto model = test::SearchModel(side, ticks);
  for (auto _ : state) {
    state.PauseTiming();
    model->Reset();
    test::AddSearchers(*model, birds);
    RandSeed = 1;
    state.ResumeTiming();
    model->Step();
  }
  state.counters["bird_ticks_per_s"] = benchmark::Counter(
      static_cast<double>(birds) * ticks * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}

// --- the flat baseline

// What the search needs of one bird, side by side with the others.
struct TFlatBird {
  TBird* bird;  // the model's bird, whose nest mark the map takes
  TPoint position;
  TPoint legStart;
  TPoint target;
  int32_t legStep;
  int32_t legLength;
  float stepX;
  float stepY;
  int32_t memoryCount;
  std::array<int32_t, kRemembered> memory;
};

TFlatBird Flatten(TBird& bird) {
  const TMemoryBird& memory = *bird.AsMemoryBird();
  TFlatBird flat{&bird,
                 bird.GetPosition(),
                 bird.LegStart(),
                 bird.Target(),
                 bird.LegStep(),
                 bird.LegLength(),
                 bird.StepX(),
                 bird.StepY(),
                 memory.MemoryCount(),
                 {}};
  for (int32_t i = 0; i < flat.memoryCount; ++i)
    flat.memory[static_cast<std::size_t>(i)] = memory.MemoryAt(i);
  return flat;
}

int64_t FlatCoordinate(int64_t position, int64_t d, int64_t low, int64_t high) {
  const auto span = static_cast<uint32_t>(2 * d + 1);
  const int64_t hits = high - low + 1;
  if (span / 4096 > hits) return low + int64_t{RandomU(static_cast<uint32_t>(hits))};
  int64_t t = 0;
  do t = position + int64_t{RandomU(span)} - d;
  while (t < low || t > high);
  return t;
}

void FlatChooseTarget(TFlatBird& b, int64_t d, int32_t maxX, int32_t maxY) {
  b.legStart = b.position;
  const int64_t x = b.position.x;
  const int64_t y = b.position.y;
  const int64_t lowX = std::max<int64_t>(0, x - d);
  const int64_t highX = std::min<int64_t>(maxX, x + d);
  const int64_t lowY = std::max<int64_t>(0, y - d);
  const int64_t highY = std::min<int64_t>(maxY, y + d);
  if (lowX > highX || lowY > highY || (lowX == x && highX == x && lowY == y && highY == y)) {
    b.target = b.position;
    b.legStep = b.legLength = 1;
    b.stepX = b.stepY = 0;
    return;
  }
  int64_t dx = 0;
  int64_t dy = 0;
  do {
    const int64_t tx = FlatCoordinate(x, d, lowX, highX);
    const int64_t ty = FlatCoordinate(y, d, lowY, highY);
    b.target = {static_cast<int32_t>(tx), static_cast<int32_t>(ty)};
    dx = tx - x;
    dy = ty - y;
  } while (dx == 0 && dy == 0);
  b.legStep = 1;
  const double length = std::sqrt(static_cast<double>(dx) * static_cast<double>(dx) +
                                  static_cast<double>(dy) * static_cast<double>(dy));
  b.legLength = static_cast<int32_t>(std::min(length, 2147483647.0));
  b.stepX = static_cast<float>(static_cast<double>(dx) / b.legLength);
  b.stepY = static_cast<float>(static_cast<double>(dy) / b.legLength);
}

void FlatFly(TFlatBird& b, int64_t d, int32_t maxX, int32_t maxY) {
  ++b.legStep;
  if (b.legStep >= b.legLength) FlatChooseTarget(b, d, maxX, maxY);
  const double step = b.legStep;
  b.position.x = b.legStart.x + static_cast<int32_t>(std::rint(step * double{b.stepX}));
  b.position.y = b.legStart.y + static_cast<int32_t>(std::rint(step * double{b.stepY}));
}

bool FlatWantsToNest(const Tmap& map, const TFlatBird& b) {
  if (map.BirdAt(b.position) != nullptr) return false;
  const uint8_t* signs = map.SignsAt(b.position);
  for (int32_t i = 0; i < b.memoryCount; ++i) {
    const int32_t sign = b.memory[static_cast<std::size_t>(i)];
    if (sign < 0 || sign >= map.NumberOfSigns() || signs[sign] != 1) return false;
  }
  return true;
}

// The model's tick loop over the flat array: each bird nests or flies once per tick, in order,
// until the nest limit; nested birds leave the array, which closes up behind them.
void FlatSearch(Tmap& map, std::vector<TFlatBird>& birds, int32_t ticks, int32_t nestLimit,
                int64_t maxDist, std::vector<TFlatBird>& nested) {
  const int64_t d = maxDist <= 0 ? 1 : maxDist;
  for (int32_t tick = 1; tick <= ticks && !birds.empty(); ++tick) {
    std::size_t kept = 0;
    std::size_t i = 0;
    for (; i < birds.size() && map.NestCount() < nestLimit; ++i) {
      TFlatBird& b = birds[i];
      if (FlatWantsToNest(map, b)) {
        map.PlaceNest(b.bird, b.position);
        nested.push_back(b);
        continue;
      }
      FlatFly(b, d, map.MaxX(), map.MaxY());
      birds[kept++] = b;
    }
    birds.erase(std::move(birds.begin() + static_cast<std::ptrdiff_t>(i), birds.end(),
                          birds.begin() + static_cast<std::ptrdiff_t>(kept)),
                birds.end());
  }
}

void FlatTickLoop(benchmark::State& state, int32_t side, int32_t birdCount) {
  const auto ticks = static_cast<int32_t>(state.range(0));
  auto model = test::SearchModel(side, ticks);
  Tmap& map = *model->GetMap();
  std::vector<TFlatBird> birds;
  std::vector<TFlatBird> nested;
  for (auto _ : state) {
    state.PauseTiming();
    model->Reset();
    test::AddSearchers(*model, birdCount);
    birds.clear();
    nested.clear();
    for (TBird* bird = model->Birds().First(); bird != nullptr; bird = model->Birds().Next()) {
      bird->LeaveNest();
      birds.push_back(Flatten(*bird));
    }
    map.ClearNests();
    RandSeed = 1;
    state.ResumeTiming();
    FlatSearch(map, birds, ticks, model->MapParameters().MaxNestCnt(),
               model->PopulationParameters().Evo.maxDist, nested);
  }
  state.counters["bird_ticks_per_s"] = benchmark::Counter(
      static_cast<double>(birdCount) * ticks * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}

// 10 000 birds for 100 ticks on a 500 × 500 map.
void BM_StepTickLoop(benchmark::State& state) {
  StepTickLoop(state, 500, 10000);
}
void BM_FlatTickLoop(benchmark::State& state) {
  FlatTickLoop(state, 500, 10000);
}
BENCHMARK(BM_StepTickLoop)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatTickLoop)->Arg(100)->Unit(benchmark::kMillisecond);

// 10^6 birds for 10 ticks on a 2000 × 2000 map.
void BM_StepTickLoopMillion(benchmark::State& state) {
  StepTickLoop(state, 2000, 1000000);
}
void BM_FlatTickLoopMillion(benchmark::State& state) {
  FlatTickLoop(state, 2000, 1000000);
}
BENCHMARK(BM_StepTickLoopMillion)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatTickLoopMillion)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ornavel
