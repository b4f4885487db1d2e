// Worlds for birds: a map definition, its grid and the bird preferences, built in one line for
// tests and benchmarks.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "core/BirdsParameters.h"
#include "core/Map.h"
#include "core/MapFeatures.h"

namespace ornavel::test {

struct TBirdWorld {
  // A sizeX × sizeY grid with signs named "s0", "s1", …: every patch free, no sign present,
  // fitness 0. The nest limit is every patch unless given.
  TBirdWorld(int32_t sizeX, int32_t sizeY, int32_t signs, int32_t maxNests = -1);
  TBirdWorld(const TBirdWorld&) = delete;
  TBirdWorld& operator=(const TBirdWorld&) = delete;

  // Makes exactly the listed signs present on the patch.
  void SetSigns(TPoint p, std::initializer_list<int32_t> signs);
  // Every patch gets each sign with the given chance and a fitness 0..100, from a private
  // generator, so the program's generator is left alone.
  void Scatter(double signChance, uint32_t seed);

  std::unique_ptr<TMapParameters> definition;
  std::unique_ptr<Tmap> map;
  TPopulationParameters population;
};

// Values that every strategy's record takes alike.
struct TStrategyValues {
  double youngMean = 0;
  int32_t maxDist = 0;
  int32_t age = 0;
  int32_t maxSigns = 0;  // the memory strategies
  double mutation = 0;   // Evo and ImprintProb
};
void SetEveryStrategy(TPopulationParameters& population, const TStrategyValues& values);

}  // namespace ornavel::test
