// Summaries of a series that grows at its end: its total, its largest value, and where a run
// of equal values ends, found in a few steps. A graph of a long run redraws every series after
// each generation; with these a series that stays at one value for long (most series of a
// preference graph are 0 most of the time) costs little however long the run.
#pragma once

#include <cstddef>
#include <vector>

namespace ornavel {

class TSeriesExtremes {
 public:
  struct TRange {
    double min = 0;
    double max = 0;
  };

  // Forgets every value taken in: the series will be taken in again from its first value.
  void Clear();
  // Takes in values[Settled() … end): values that will not change any more.
  void Settle(const std::vector<double>& values, std::size_t end);
  // How many leading values are taken in.
  std::size_t Settled() const { return settled_; }
  // The sum of the settled values, added in their order from 0.
  double SettledTotal() const { return total_; }
  // The largest settled value, and at least 0.
  double SettledMax() const { return max_; }

  // The first index after `from` whose value is not `inside`, or values.size(). `inside`
  // tells whether a value lies in an interval: true for every value between two for which it
  // is true. The values past Settled() are read one by one.
  template <class Inside>
  std::size_t EndOfRun(const std::vector<double>& values, std::size_t from, Inside inside) const;

 private:
  static constexpr std::size_t kFirstLevel = 3;  // the smallest summarised block: 8 values

  // The block of 2^level values starting at `first`, when it is summarised.
  const TRange* Block(std::size_t level, std::size_t first) const {
    const std::size_t i = level - kFirstLevel;
    if (i >= levels_.size()) return nullptr;
    const std::size_t b = first >> level;
    return b < levels_[i].size() ? &levels_[i][b] : nullptr;
  }

  // levels_[i]: the extremes of each whole block of 2^(kFirstLevel + i) settled values.
  std::vector<std::vector<TRange>> levels_;
  std::size_t settled_ = 0;
  double total_ = 0;
  double max_ = 0;
};

template <class Inside>
std::size_t TSeriesExtremes::EndOfRun(const std::vector<double>& values, std::size_t from,
                                     Inside inside) const {
  // A block lies in the interval when its smallest and largest values do.
  const auto within = [&inside](const TRange* block) {
    return block != nullptr && inside(block->min) && inside(block->max);
  };
  constexpr std::size_t kBlock = std::size_t{1} << kFirstLevel;
  const std::size_t n = values.size();
  std::size_t j = from + 1;
  while (j < n) {
    if (j % kBlock != 0 || !within(Block(kFirstLevel, j))) {
      if (!inside(values[j])) return j;
      ++j;
      continue;
    }
    // The largest block inside that starts here.
    std::size_t level = kFirstLevel;
    while (j % (std::size_t{2} << level) == 0 && within(Block(level + 1, j))) ++level;
    j += std::size_t{1} << level;
  }
  return n;
}

}  // namespace ornavel
