/*
 * Folds newly settled values into a running total and maximum, and into levels of min/max blocks.
 * Level 0 summarises each block of 8 values, and each higher level merges pairs of blocks from the
 * level below. EndOfRun uses these blocks to skip whole stretches of a series.
 */
#include "app/SeriesExtremes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ornavel {

namespace {

void Take(TSeriesExtremes::TRange& range, double value) {
  // A block holding a value that is not a number lies in no interval but the whole line, so
  // its values are then read one by one.
  if (std::isnan(value)) {
    range = {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    return;
  }
  if (value < range.min) range.min = value;
  if (value > range.max) range.max = value;
}

void Take(TSeriesExtremes::TRange& range, const TSeriesExtremes::TRange& block) {
  Take(range, block.min);
  Take(range, block.max);
}

}  // namespace

void TSeriesExtremes::Clear() {
  levels_.clear();
  settled_ = 0;
  total_ = 0;
  max_ = 0;
}

void TSeriesExtremes::Settle(const std::vector<double>& values, std::size_t end) {
  // An end past the vector is clipped, and an end at or below Settled() adds no value.
  end = std::min(end, values.size());
  for (std::size_t j = settled_; j < end; ++j) {
    total_ += values[j];
    if (values[j] > max_) max_ = values[j];
  }
  settled_ = std::max(settled_, end);
  // Level i holds settled_ >> (3 + i) whole blocks: with 20 settled values, level 0 gets 2 blocks
  // of 8, level 1 gets 1 block of 16, and the loop stops at level 2.
  for (std::size_t i = 0; (settled_ >> (kFirstLevel + i)) > 0; ++i) {
    if (levels_.size() <= i) levels_.emplace_back();
    std::vector<TRange>& blocks = levels_[i];
    const std::size_t count = settled_ >> (kFirstLevel + i);
    while (blocks.size() < count) {
      const std::size_t b = blocks.size();
      if (i == 0) {
        const std::size_t first = b << kFirstLevel;
        TRange range{std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()};
        for (std::size_t j = first; j < first + (std::size_t{1} << kFirstLevel); ++j) {
          Take(range, values[j]);
        }
        blocks.push_back(range);
      } else {
        TRange range = levels_[i - 1][2 * b];
        Take(range, levels_[i - 1][2 * b + 1]);
        blocks.push_back(range);
      }
    }
  }
}

}  // namespace ornavel
