// Summaries of a series that grows at its end: the total and the largest value of the values
// that no longer change, so a graph refreshed after every generation of a long run orders its
// series and finds its top without walking them again.
#pragma once

#include <cstddef>
#include <vector>

namespace ornavel {

class TSeriesExtremes {
 public:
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

 private:
  std::size_t settled_ = 0;
  double total_ = 0;
  double max_ = 0;
};

}  // namespace ornavel
