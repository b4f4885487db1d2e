/*
 * Sets up a benchmark model in which birds keep searching: SearchModel builds the model, its grid
 * and the Evo parameters, and AddSearchers then puts nested birds onto that model's map.
 */
#include "tests/support/ModelScenarios.h"

#include <random>
#include <string>

#include "tests/support/MapScenarios.h"

namespace ornavel::test {

std::unique_ptr<TModel> SearchModel(int32_t side, int32_t ticks) {
  constexpr int32_t kSigns = 16;
  auto model = std::make_unique<TModel>();
  DefinitionBuilder definition(side, side);
  for (int32_t s = 0; s < kSigns; ++s) definition.Sign("s" + std::to_string(s));
  model->MapParameters().Assign(*definition.Build());
  model->CreateMap();
  // A fixed seed makes every call produce the same map; each draw's low bit decides a sign.
  std::mt19937 random(7);
  FillMap(
      *model->GetMap(), [&](TPoint) { return 50.0; },
      [&](TPoint, int32_t sign) { return sign != 2 && (random() & 1) != 0; });
  TPopulationParameters& p = model->PopulationParameters();
  p.General.ticks = ticks;
  p.Evo.maxDist = 5;
  p.Evo.age = 100;
  p.Evo.maxSigns = 3;
  return model;
}

void AddSearchers(TModel& model, int32_t birds) {
  const int32_t side = model.GetMapWidth();
  for (int32_t i = 0; i < birds; ++i) {
    std::unique_ptr<TBird> bird =
        CreateBird(TBirdKind::Evo, model.GetMap(), model.PopulationParameters());
    // Rows 7 apart, so neighbouring birds do not start on neighbouring patches.
    bird->SetPosition(i % side, (i / side) * 7 % side);
    bird->Nest();
    for (int32_t sign : {0, 1, 2}) bird->AsMemoryBird()->Remember(sign);
    // The bird is taken out of the unique_ptr as a raw pointer before Birds().Add.
    model.Birds().Add(bird.release());
  }
}

}  // namespace ornavel::test
