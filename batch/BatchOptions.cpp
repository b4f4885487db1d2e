/*
 * Turns the batch runner's argument list into TBatchOptions and throws TUsageError on any bad or
 * repeated option. ParseBatchOptions splits each argument into a name and a value, taken after "="
 * or from the next argument, and hands the pair to ApplyOption. ApplyOption dispatches by name to
 * helpers that parse the seed, counts, bird additions and parameter overrides. Single-valued
 * options refuse a second use, --add may repeat, and --set may repeat only with distinct keys. The
 * check that --definition and --map exclude each other runs after every argument has been read.
 */
#include "batch/BatchOptions.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/Utilities.h"

namespace ornavel {

namespace {

// The strategy names --add accepts, compared exactly and case-sensitively.
constexpr std::array<std::string_view, 4> kStrategies = {"Evo", "Hatchery", "Imprint",
                                                         "ImprintProb"};

// A decimal integer of any length, taken modulo 2^32.
std::optional<uint32_t> ParseSeed(std::string_view text) {
  bool negative = false;
  // One sign is allowed, and "-" negates the result modulo 2^32.
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Unsigned arithmetic wraps, which gives the modulo: "4294967297" ends as 1.
    value = value * 10u + static_cast<uint32_t>(c - '0');
  }
  // Unsigned negation: "-1" gives 4294967295.
  return negative ? 0u - value : value;
}

int32_t ParseCount(const std::string& option, const std::string& text) {
  int32_t value = 0;
  // Text that fails to parse and negative values are both refused.
  if (!TryStrToInt(text, value) || value < 0) {
    throw TUsageError("bad number '" + text + "' for " + option);
  }
  return value;
}

void SetOnce(const std::string& option, std::string& target, const std::string& value) {
  // An empty string marks an option as not given, so an empty value is refused as well; it would
  // otherwise read as unset and let the option be given again.
  if (!target.empty()) throw TUsageError(option + " given twice");
  if (value.empty()) throw TUsageError(option + " needs a non-empty value");
  target = value;
}

void AddBirds(TBatchOptions& options, const std::string& value) {
  const auto equals = value.find('=');
  // Without '=', substr(0, npos) is the whole text, and the npos test below refuses it.
  const std::string strategy = value.substr(0, equals);
  if (equals == std::string::npos ||
      std::find(kStrategies.begin(), kStrategies.end(), strategy) == kStrategies.end()) {
    throw TUsageError("--add needs STRATEGY=COUNT with STRATEGY one of Evo, Hatchery, Imprint, "
                      "ImprintProb, not '" + value + "'");
  }
  // Repeating a strategy adds a separate entry rather than merging the counts.
  options.birdsToAdd.emplace_back(strategy, ParseCount("--add", value.substr(equals + 1)));
}

void AddOverride(TBatchOptions& options, const std::string& value) {
  TParameterOverride override = ParseParameterOverride(value);
  for (const TParameterOverride& earlier : options.overrides) {
    // Only an exact repeat of a key is refused; overrides keep their command-line order.
    if (earlier.key == override.key) throw TUsageError("--set " + override.key + " given twice");
  }
  options.overrides.push_back(std::move(override));
}

void ApplyOption(TBatchOptions& options, const std::string& name, const std::string& value) {
  if (name == "--seed") {
    // The seed is optional, so this tests presence: a seed of 0 still counts as given.
    if (options.seed) throw TUsageError("--seed given twice");
    options.seed = ParseSeed(value);
    if (!options.seed) throw TUsageError("bad number '" + value + "' for --seed");
  } else if (name == "--definition") {
    SetOnce(name, options.definition, value);
  } else if (name == "--map") {
    SetOnce(name, options.map, value);
  } else if (name == "--save-map") {
    SetOnce(name, options.saveMap, value);
  } else if (name == "--preferences") {
    SetOnce(name, options.preferences, value);
  } else if (name == "--set") {
    AddOverride(options, value);
  } else if (name == "--add") {
    AddBirds(options, value);
  } else if (name == "--record") {
    SetOnce(name, options.record, value);
  } else if (name == "--steps") {
    // A count of 0 still counts as given here.
    if (options.steps) throw TUsageError("--steps given twice");
    options.steps = ParseCount(name, value);
  } else if (name == "--replay") {
    SetOnce(name, options.replay, value);
  } else if (name == "--csv") {
    SetOnce(name, options.csv, value);
  } else if (name == "--summary") {
    SetOnce(name, options.summary, value);
  } else {
    throw TUsageError("unknown option '" + name + "'");
  }
}

}  // namespace

TBatchOptions ParseBatchOptions(const std::vector<std::string>& arguments) {
  TBatchOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Help only sets a flag and parsing goes on, so a bad later argument still throws.
    if (argument == "--help" || argument == "-h") {
      options.help = true;
      continue;
    }
    // Any argument not starting with "--" is refused, including any single-dash form other than
    // -h.
    if (argument.rfind("--", 0) != 0) throw TUsageError("unexpected argument '" + argument + "'");
    const auto equals = argument.find('=');
    // The split is at the first '=', so "--set=Evo.youngMean=2.5" passes "Evo.youngMean=2.5" as
    // the value.
    std::string name = argument.substr(0, equals);
    std::string value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else {
      if (i + 1 >= arguments.size()) throw TUsageError(name + " needs a value");
      // The next argument is taken even if it starts with "--": "--map --steps" sets the map to
      // "--steps".
      value = arguments[++i];
    }
    ApplyOption(options, name, value);
  }
  // This is checked after the loop, so the order of the two options makes no difference.
  if (!options.definition.empty() && !options.map.empty()) {
    throw TUsageError("--definition and --map exclude each other");
  }
  return options;
}

std::string BatchUsage() {
  return "Usage: ornavel-batch [OPTIONS]\n"
         "Runs the Ornavel simulation without a window. Whatever their order, the options act\n"
         "in this order:\n"
         "  --seed N                 set the random generator's state (default: the clock)\n"
         "  --definition FILE.mmcr   load a map definition and generate a new map from it\n"
         "  --map FILE.mmap          or load a map file\n"
         "  --save-map FILE.mmap     save the map\n"
         "  --preferences FILE.mbpr  load the bird preferences\n"
         "  --set KEY=VALUE          then set one of them, e.g. Evo.youngMean=2.5,\n"
         "                           general.ticks=100, ImprintProb.mutation=0.01; repeatable\n"
         "  --add STRATEGY=COUNT     add birds (Evo, Hatchery, Imprint, ImprintProb); repeatable\n"
         "  --record DIR             record every generation into DIR\n"
         "  --steps N                run up to N generations (stops when no bird is left)\n"
         "  --replay DIR             replay a recorded simulation\n"
         "  --csv DIR                write the statistics as CSV files into DIR\n"
         "  --summary FILE.csv       append a line: the seed, the --set values, and the last\n"
         "                           generation's birds and mean fitness per strategy\n"
         "Exit status: 0 success, 1 error, 2 usage error.\n";
}

}  // namespace ornavel
