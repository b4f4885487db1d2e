// Archives made from plain tables of numbers, for the graph tests with and without a screen.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/BirdFeatures.h"

namespace ornavel::test {

using TSeries = std::vector<std::vector<double>>;

// The series' colours, in turn; they outlive every archive that refers to them.
extern const TRGBColor kPalette[4];

// series[i][g] is the value of series "s<i>" in generation g; every series has the same length.
std::unique_ptr<TArchive> MakeArchive(const TSeries& series);

// An archive grown a generation at a time the way the model writes one, with what makes long
// graphs hard: many series, series that join late or die out, noisy and long flat stretches,
// fractions, and a top that keeps rising. Deterministic for a seed; draws nothing from the
// program's random generator.
class TGrowingArchive {
 public:
  explicit TGrowingArchive(uint32_t seed, int32_t seriesCount = 14);
  // A new column, then this generation's values.
  void Step();
  // The last column written again with other values, as adding birds does.
  void Rewrite();
  // A new, empty archive in place of the old, as a reset makes.
  void Reset();
  const TArchive& Archive() const { return *archive_; }
  int32_t Generation() const { return generation_; }

 private:
  void WriteValues();
  uint32_t Next();

  std::unique_ptr<TArchive> archive_;
  uint32_t state_;
  int32_t seriesCount_;
  int32_t generation_ = 0;
  std::vector<double> levels_;
};

}  // namespace ornavel::test
