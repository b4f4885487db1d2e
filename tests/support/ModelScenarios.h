// Models built in code for the benchmarks of the generation step.
#pragma once

#include <cstdint>
#include <memory>

#include "core/Model.h"

namespace ornavel::test {

// A side × side map with 16 signs, each present on half the patches, except sign 2, which no
// patch has; every patch has fitness 50. Evo birds live for 100 generations, fly legs of up to
// 5 patches and remember up to 3 signs; a step lasts the given ticks.
std::unique_ptr<TModel> SearchModel(int32_t side, int32_t ticks);

// Evo birds nested on distinct patches spread over the map, each remembering signs 0, 1 and 2
// (as a generation file restores them): they search for the whole step without nesting.
void AddSearchers(TModel& model, int32_t birds);

}  // namespace ornavel::test
