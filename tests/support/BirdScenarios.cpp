#include "BirdScenarios.h"

#include <random>
#include <string>

namespace ornavel::test {

TBirdWorld::TBirdWorld(int32_t sizeX, int32_t sizeY, int32_t signs, int32_t maxNests) {
  definition.SetMapSizeX(sizeX);
  definition.SetMapSizeY(sizeY);
  definition.SetNumberOfSigns(signs);
  definition.SetMaxNestCnt(maxNests < 0 ? sizeX * sizeY : maxNests);
  for (int32_t s = 0; s < signs; ++s) {
    auto sign = std::make_unique<TSignVisualization>();
    sign->Name = "s" + std::to_string(s);
    definition.AddSignVisualization(std::move(sign));
  }
  map = std::make_unique<Tmap>(&definition);
}

void TBirdWorld::SetSigns(TPoint p, std::initializer_list<int32_t> signs) {
  for (int32_t s = 0; s < map->NumberOfSigns(); ++s) map->SetSignAt(p, s, 0);
  for (int32_t s : signs) map->SetSignAt(p, s, 1);
}

void TBirdWorld::Scatter(double signChance, uint32_t seed) {
  std::mt19937 generator(seed);
  std::bernoulli_distribution hasSign(signChance);
  std::uniform_int_distribution<int> fitness(0, 100);
  for (int32_t x = 0; x < map->SizeX(); ++x) {
    for (int32_t y = 0; y < map->SizeY(); ++y) {
      for (int32_t s = 0; s < map->NumberOfSigns(); ++s)
        map->SetSignAt({x, y}, s, hasSign(generator) ? 1 : 0);
      map->SetFitnessAt({x, y}, fitness(generator));
    }
  }
}

}  // namespace ornavel::test
