// The five archives of a run, described once: the model keeps one of each, the batch runner
// writes each to its CSV file, and the window and the browser show each as a graph, in this
// order.
#pragma once

#include <array>
#include <string_view>

namespace ornavel {

enum class TArchiveKind { Size, Fitness, Evo, Imprint, ImprintProb };

enum class TGraphTop {
  Nests,    // the map's nest limit: no series can hold more birds
  Percent,  // fitness is a share of the best patch's
};

struct TArchiveKindInfo {
  TArchiveKind kind;
  std::string_view file;     // CSV file name
  std::string_view caption;  // graph window title
  std::string_view yLabel;
  bool preferences;          // a preference graph: series grouped and ordered by their totals
  TGraphTop top;
};

inline constexpr std::array<TArchiveKindInfo, 5> kArchiveKinds{{
    {TArchiveKind::Size, "sizes.csv", "Velikost populací", "Velikost pop.", false,
     TGraphTop::Nests},
    {TArchiveKind::Fitness, "fitness.csv", "Populační fitness", "Prům. fitness", false,
     TGraphTop::Percent},
    {TArchiveKind::Evo, "evo.csv", "Preference populace strategie Evoluce", "Počet", true,
     TGraphTop::Nests},
    {TArchiveKind::Imprint, "imprint.csv", "Preference populace strategie Vtištění", "Počet", true,
     TGraphTop::Nests},
    {TArchiveKind::ImprintProb, "imprintprob.csv",
     "Preference populace strategie Předurčené vtištění", "Počet", true, TGraphTop::Nests},
}};

constexpr const TArchiveKindInfo& ArchiveKindInfo(TArchiveKind kind) {
  return kArchiveKinds[static_cast<size_t>(kind)];
}

// The graphs' x label, the same for all five.
inline constexpr std::string_view kGraphXLabel = "Generace";

}  // namespace ornavel
