// The pixel rows of a series as runs of equal rows, kept while the series grows at its end and
// the Y scale stays: a graph repainted after every generation reads a run where it would map
// every value again, and a new scale maps a long run of values in one row at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/SeriesExtremes.h"

namespace ornavel {

// The values from First up to the next run's First (or the end) are drawn in pixel row Row.
struct TRowRun {
  std::size_t First = 0;
  int32_t Row = 0;
};

class TSeriesRows {
 public:
  // The rows of values[from …] are to be made again: the values changed, or the scale did.
  void Forget(std::size_t from) {
    if (from < length_) length_ = from;
  }
  // Brings the runs up to `values`, a value drawn in row row(value); `extremes` summarise
  // them, so that a long run in one row is passed at once.
  template <class Row>
  void Update(const std::vector<double>& values, const TSeriesExtremes& extremes, Row row);
  // Consecutive runs have different rows; the first starts at 0.
  const std::vector<TRowRun>& Runs() const { return runs_; }

 private:
  std::vector<TRowRun> runs_;
  std::size_t length_ = 0;  // how many leading values the runs hold
};

template <class Row>
void TSeriesRows::Update(const std::vector<double>& values, const TSeriesExtremes& extremes,
                         Row row) {
  Forget(values.size());
  while (!runs_.empty() && runs_.back().First >= length_) runs_.pop_back();
  for (std::size_t j = length_; j < values.size();) {
    const int32_t y = row(values[j]);
    if (runs_.empty() || runs_.back().Row != y) runs_.push_back({j, y});
    j = extremes.EndOfRun(values, j, [&row, y](double value) { return row(value) == y; });
  }
  length_ = values.size();
}

}  // namespace ornavel
