#include "tests/support/ArchiveSeries.h"

#include <iterator>
#include <string>

namespace ornavel::test {

const TRGBColor kPalette[4] = {{255, 0, 0}, {0, 160, 0}, {0, 0, 255}, {200, 0, 200}};

std::unique_ptr<TArchive> MakeArchive(const TSeries& series) {
  auto archive = std::make_unique<TArchive>();
  const std::size_t generations = series.empty() ? 0 : series.front().size();
  for (std::size_t g = 0; g < generations; ++g) {
    if (g > 0) archive->AddGeneration();
    for (std::size_t i = 0; i < series.size(); ++i) {
      archive->SetValue("s" + std::to_string(i), &kPalette[i % std::size(kPalette)], series[i][g]);
    }
  }
  return archive;
}

}  // namespace ornavel::test
