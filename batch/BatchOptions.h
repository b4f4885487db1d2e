// The command line of ornavel-batch.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "batch/ParameterOverrides.h"

namespace ornavel {

// A command line that cannot be run; the message names the option.
class TUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TBatchOptions {
  bool help = false;
  std::optional<uint32_t> seed;  // without it the generator is seeded from the clock
  std::string definition;        // general map parameters file to generate a map from
  std::string map;               // map file to load instead
  std::string saveMap;
  std::string preferences;
  std::vector<TParameterOverride> overrides;  // --set, in order; after the preferences
  std::vector<std::pair<std::string, int32_t>> birdsToAdd;  // strategy word, count; in order
  std::string record;
  std::optional<int32_t> steps;
  std::string replay;
  std::string csv;
  std::string summary;  // a CSV file to which the run appends its line
};

// Options may come in any order, as "--name value" or "--name=value"; raises TUsageError.
TBatchOptions ParseBatchOptions(const std::vector<std::string>& arguments);

// The help text printed by --help.
std::string BatchUsage();

}  // namespace ornavel
