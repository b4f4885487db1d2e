/*
 * Builds bird test worlds on top of DefinitionBuilder and FillMap. The constructor makes a
 * definition with index-named signs and a grid over it. Then SetSigns and Scatter rewrite that
 * grid's patches, and SetEveryStrategy gives every bird kind's record the same values.
 */
#include "tests/support/BirdScenarios.h"

#include <random>
#include <string>

#include "core/Birds.h"
#include "tests/support/MapScenarios.h"

namespace ornavel::test {

// The grid is made from the definition's raw pointer, so the definition is built first; being
// declared before map, it is also destroyed after it.
TBirdWorld::TBirdWorld(int32_t sizeX, int32_t sizeY, int32_t signs, int32_t maxNests) {
  DefinitionBuilder builder(sizeX, sizeY);
  for (int32_t s = 0; s < signs; ++s) builder.Sign("s" + std::to_string(s));
  if (maxNests >= 0) builder.NestLimit(maxNests);
  definition = builder.Build();
  map = std::make_unique<Tmap>(definition.get());
}

void TBirdWorld::SetSigns(TPoint p, std::initializer_list<int32_t> signs) {
  // Every sign is cleared first, so only the listed ones remain; listing an index twice only sets
  // it twice.
  for (int32_t s = 0; s < map->NumberOfSigns(); ++s) map->SetSignAt(p, s, 0);
  for (int32_t s : signs) map->SetSignAt(p, s, 1);
}

// One seeded generator feeds both draws in FillMap's patch order, so a seed always gives the same
// map.
void TBirdWorld::Scatter(double signChance, uint32_t seed) {
  std::mt19937 generator(seed);
  std::bernoulli_distribution hasSign(signChance);
  std::uniform_int_distribution<int> fitness(0, 100);
  FillMap(
      *map, [&](TPoint) { return fitness(generator); },
      [&](TPoint, int32_t) { return hasSign(generator); });
}

// maxSigns goes to the three memory strategies and mutation to Evo and ImprintProb; the other
// records keep their own.
void SetEveryStrategy(TPopulationParameters& population, const TStrategyValues& values) {
  for (TBirdKind kind : kBirdKinds) {
    TBirdParameters& record = StrategyParameters(population, kind);
    record.youngMean = values.youngMean;
    record.maxDist = values.maxDist;
    record.age = values.age;
  }
  population.Evo.maxSigns = population.Imprint.maxSigns = population.ImprintProb.maxSigns =
      values.maxSigns;
  population.Evo.mutation = population.ImprintProb.mutation = values.mutation;
}

}  // namespace ornavel::test
