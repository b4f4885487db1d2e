// "--set KEY=VALUE": one value of the bird preferences by its section and file key, e.g.
// "Evo.youngMean=2.5" or "general.ticks=100", applied as if the preferences file held it.
#pragma once

#include <string>

namespace ornavel {

class TPopulationParameters;

struct TParameterOverride {
  std::string key;    // "Section.name", as typed
  std::string value;  // the number, as typed
};

// Splits and checks KEY=VALUE: the key must name a value of the preferences and the value must be
// a number of its kind. Raises TUsageError naming the key or the value.
TParameterOverride ParseParameterOverride(const std::string& text);

// Sets the value through the same reader as the preferences file, so a run with the override is
// the run with the edited file.
void ApplyParameterOverride(TPopulationParameters& parameters, const TParameterOverride& override);

// The keys --set takes, for the help text.
std::string ParameterOverrideKeys();

}  // namespace ornavel
