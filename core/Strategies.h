// The four nesting strategies and their texts: the word files use, the name the user reads and
// the captions of the statistics.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace ornavel {

// The exact class of a bird. An ImprintProb bird is never an Imprint bird.
enum class TBirdKind { Evo, Hatchery, Imprint, ImprintProb };

// The four strategies in the order files and statistics list them.
inline constexpr std::array<TBirdKind, 4> kBirdKinds = {TBirdKind::Evo, TBirdKind::Hatchery,
                                                        TBirdKind::Imprint, TBirdKind::ImprintProb};

struct TStrategyTexts {
  std::string_view word;        // generation files and the batch runner
  std::string_view name;        // shown to the user
  std::string_view seriesName;  // the size and fitness series
  std::string_view rowName;     // the birds table, its own spelling
  std::string_view section;     // the strategy's record in a preferences file
};

// By kind, in the order of kBirdKinds.
inline constexpr std::array<TStrategyTexts, 4> kStrategyTexts = {{
    {"Evo", "Evoluce", "Evoluce", "Evoluce", "EvoBirdParameters"},
    {"Hatchery", "Filopatrie", "Filopatrie", "Filopatrie", "HatcheryBirdParameters"},
    {"Imprint", "Vtištění", "Vtištění", "Vtištění", "ImprintBirdParameters"},
    {"ImprintProb", "Předurčené vtištění", "Před.vtištění", "Před. vtištění",
     "ImprintProbBirdParameters"},
}};

constexpr const TStrategyTexts& StrategyTexts(TBirdKind kind) {
  return kStrategyTexts[static_cast<std::size_t>(kind)];
}
// "Evo", "Hatchery", "Imprint", "ImprintProb".
constexpr std::string_view StrategyWord(TBirdKind kind) { return StrategyTexts(kind).word; }
// "Evoluce", "Filopatrie", "Vtištění", "Předurčené vtištění".
constexpr std::string_view StrategyName(TBirdKind kind) { return StrategyTexts(kind).name; }
// The kind whose strategy word equals the text exactly (letter case included), if any.
constexpr std::optional<TBirdKind> StrategyFromWord(std::string_view word) {
  for (TBirdKind kind : kBirdKinds)
    if (StrategyWord(kind) == word) return kind;
  return std::nullopt;
}

}  // namespace ornavel
