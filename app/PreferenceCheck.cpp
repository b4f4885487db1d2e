/*
 * Tells whether the population preferences are still all zero: no search ticks and, for every bird
 * kind, no young, age or range.
 */
#include "app/PreferenceCheck.h"

#include <algorithm>

#include "core/BirdsParameters.h"
#include "core/Strategies.h"

namespace ornavel {

bool PreferencesAllZero(const TPopulationParameters& parameters) {
  return parameters.General.ticks == 0 &&
         std::all_of(kBirdKinds.begin(), kBirdKinds.end(), [&parameters](TBirdKind kind) {
           const TBirdParameters& bird = parameters.Strategy(kind);
           return bird.youngMean == 0 && bird.age == 0 && bird.maxDist == 0;
         });
}

}  // namespace ornavel
