#include "app/SeriesExtremes.h"

#include <algorithm>

namespace ornavel {

void TSeriesExtremes::Clear() {
  settled_ = 0;
  total_ = 0;
  max_ = 0;
}

void TSeriesExtremes::Settle(const std::vector<double>& values, std::size_t end) {
  end = std::min(end, values.size());
  for (std::size_t j = settled_; j < end; ++j) {
    total_ += values[j];
    if (values[j] > max_) max_ = values[j];
  }
  settled_ = std::max(settled_, end);
}

}  // namespace ornavel
