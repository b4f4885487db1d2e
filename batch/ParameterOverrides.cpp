/*
 * Turns "--set Section.name=value" text into a checked override and puts it into the population
 * parameters. ParseParameterOverride splits the text at the first '=' and looks the key up in the
 * kKeys table through FindKey. It then requires a value made only of digits, signs, dots and
 * exponent letters that also parses as the key's kind. ApplyParameterOverride looks the key up
 * again and hands a "name=value; " record to the ReadText of that section's parameters.
 * ParameterOverrideKeys lists the table in its order for messages and help.
 */
#include "batch/ParameterOverrides.h"

#include <string_view>

#include "batch/BatchOptions.h"
#include "core/BirdsParameters.h"
#include "core/Utilities.h"

namespace ornavel {

namespace {

// Integer values must pass TryStrToInt into an int32_t, Real values TryStrToFloat into a double.
enum class TValueKind { Integer, Real };

struct TKey {
  std::string_view section;
  std::string_view name;
  TValueKind kind;
};

// The values of the preferences file's sections except the recording options, which --record
// sets.
constexpr TKey kKeys[] = {
    {"general", "ticks", TValueKind::Integer},
    {"general", "color", TValueKind::Integer},
    {"Evo", "youngMean", TValueKind::Real},
    {"Evo", "maxDist", TValueKind::Integer},
    {"Evo", "age", TValueKind::Integer},
    {"Evo", "color", TValueKind::Integer},
    {"Evo", "maxSigns", TValueKind::Integer},
    {"Evo", "mutation", TValueKind::Real},
    {"Hatchery", "youngMean", TValueKind::Real},
    {"Hatchery", "maxDist", TValueKind::Integer},
    {"Hatchery", "age", TValueKind::Integer},
    {"Hatchery", "color", TValueKind::Integer},
    {"Imprint", "youngMean", TValueKind::Real},
    {"Imprint", "maxDist", TValueKind::Integer},
    {"Imprint", "age", TValueKind::Integer},
    {"Imprint", "color", TValueKind::Integer},
    {"Imprint", "maxSigns", TValueKind::Integer},
    {"ImprintProb", "youngMean", TValueKind::Real},
    {"ImprintProb", "maxDist", TValueKind::Integer},
    {"ImprintProb", "age", TValueKind::Integer},
    {"ImprintProb", "color", TValueKind::Integer},
    {"ImprintProb", "maxSigns", TValueKind::Integer},
    {"ImprintProb", "mutation", TValueKind::Real},
};

// Splits at the first dot and compares both parts exactly, so case matters. "Evo.youngMean" gives
// section "Evo" and name "youngMean". "evo.youngMean", a key without a dot, or "Evo.a.b" (name
// "a.b") give nullptr.
const TKey* FindKey(std::string_view key) {
  const auto dot = key.find('.');
  if (dot == std::string_view::npos) return nullptr;
  for (const TKey& known : kKeys) {
    if (known.section == key.substr(0, dot) && known.name == key.substr(dot + 1)) return &known;
  }
  return nullptr;
}

bool IsNumberOfKind(const std::string& text, TValueKind kind) {
  if (kind == TValueKind::Integer) {
    int32_t value = 0;
    return TryStrToInt(text, value);
  }
  double value = 0;
  return TryStrToFloat(text, value);
}

}  // namespace

TParameterOverride ParseParameterOverride(const std::string& text) {
  const auto equals = text.find('=');
  if (equals == std::string::npos) {
    throw TUsageError("--set needs KEY=VALUE, e.g. Evo.youngMean=2.5, not '" + text + "'");
  }
  // Only the first '=' splits, so "Evo.age=2=3" has the value "2=3", which the character test
  // below refuses. "=5" has an empty key, which FindKey does not know.
  TParameterOverride override{text.substr(0, equals), text.substr(equals + 1)};
  const TKey* key = FindKey(override.key);
  if (key == nullptr) {
    throw TUsageError("unknown key '" + override.key +
                      "' for --set; known keys: " + ParameterOverrideKeys());
  }
  // Only a plain number: the value goes into a record text, where blanks or separators would
  // set other values.
  const bool plain = override.value.find_first_not_of("0123456789+-.eE") == std::string::npos;
  // The character test alone lets through texts such as "1e3" or "+-"; the number test of the
  // key's kind then decides.
  if (!plain || !IsNumberOfKind(override.value, key->kind)) {
    throw TUsageError("bad value '" + override.value + "' for --set " + override.key + " (" +
                      (key->kind == TValueKind::Integer ? "an integer" : "a number") +
                      " is needed)");
  }
  return override;
}

void ApplyParameterOverride(TPopulationParameters& parameters, const TParameterOverride& override) {
  // Looked up again because the caller may pass an override that did not come through
  // ParseParameterOverride.
  const TKey* key = FindKey(override.key);
  if (key == nullptr) throw TUsageError("unknown key '" + override.key + "' for --set");
  // The section is dropped from the record and picks the reader instead: "Evo.youngMean=2.5"
  // becomes "youngMean=2.5; " read by parameters.Evo.
  const std::string record = std::string(key->name) + "=" + override.value + "; ";
  if (key->section == "general") {
    parameters.General.ReadText(record);
  } else if (key->section == "Evo") {
    parameters.Evo.ReadText(record);
  } else if (key->section == "Hatchery") {
    parameters.Hatchery.ReadText(record);
  } else if (key->section == "Imprint") {
    parameters.Imprint.ReadText(record);
  } else {
    // Every section not matched above lands here; with the table as it stands, that is only
    // "ImprintProb".
    parameters.ImprintProb.ReadText(record);
  }
}

// Joins "section.name" with ", " in table order, e.g. "general.ticks, general.color,
// Evo.youngMean, ...".
std::string ParameterOverrideKeys() {
  std::string keys;
  for (const TKey& key : kKeys) {
    if (!keys.empty()) keys += ", ";
    keys += std::string(key.section) + "." + std::string(key.name);
  }
  return keys;
}

}  // namespace ornavel
