#include "tests/support/ArchiveSeries.h"

#include <algorithm>
#include <cstdlib>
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

TGrowingArchive::TGrowingArchive(uint32_t seed, int32_t seriesCount)
    : archive_(std::make_unique<TArchive>()),
      state_(seed),
      seriesCount_(seriesCount),
      levels_(static_cast<std::size_t>(seriesCount), 0.0) {
  WriteValues();
}

uint32_t TGrowingArchive::Next() {
  state_ = state_ * 1103515245u + 12345u;
  return state_ >> 8;
}

void TGrowingArchive::Step() {
  archive_->AddGeneration();
  ++generation_;
  WriteValues();
}

void TGrowingArchive::Rewrite() { WriteValues(); }

void TGrowingArchive::Reset() {
  archive_ = std::make_unique<TArchive>();
  generation_ = 0;
  std::fill(levels_.begin(), levels_.end(), 0.0);
  WriteValues();
}

void TGrowingArchive::WriteValues() {
  for (int32_t i = 0; i < seriesCount_; ++i) {
    // Series i joins at generation 23 i; a series not written keeps 0 in a new column.
    if (generation_ < 23 * i) continue;
    double& level = levels_[static_cast<std::size_t>(i)];
    const int32_t step = static_cast<int32_t>(Next() % 21) - 10;
    switch (i % 5) {
      case 0:  // a noisy count that keeps growing: the automatic top rises
        level = std::max(0.0, level + step + 2);
        break;
      case 1:  // mostly absent, now and then a short burst
        if (Next() % 40 != 0 && level == 0) continue;
        level = Next() % 5 == 0 ? 0 : level + std::abs(step);
        break;
      case 2:  // long flat stretches with rare jumps
        if (Next() % 150 == 0) level = Next() % 300;
        break;
      case 3:  // a fraction, like a mean fitness
        level = std::clamp(level + step / 7.0, 0.0, 100.0);
        break;
      default:  // dies out after a while
        if (generation_ > 500 + 40 * i) continue;
        level = (Next() % 2000) / 3.0;
        break;
    }
    archive_->SetValue("s" + std::to_string(i), &kPalette[i % std::size(kPalette)], level);
  }
}

}  // namespace ornavel::test
