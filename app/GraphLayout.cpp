#include "app/GraphLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "app/Snapshots.h"
#include "core/BirdFeatures.h"

namespace ornavel {

namespace {

// The axes' margins inside the paint box: the Y axis stands 70 pixels from the left, the X axis
// 15 from the bottom and ends 200 before the right edge (room for the legend); the Y axis ends
// 10 pixels below the top.
constexpr int32_t kLeftMargin = 70;
constexpr int32_t kRightMargin = 200;
constexpr int32_t kBottomMargin = 15;
constexpr int32_t kTopMargin = 10;

}  // namespace

std::string LegendValueText(double value) {
  std::string text = FormatReal(value);
  const auto point = text.find('.');
  if (point != std::string::npos) text.resize(std::min(text.size(), point + 5));
  return text;
}

THeldSeries TGraphLayout::Held() const {
  return {revision_, generations_};
}

TGraphLayout::TGraphLayout() {
  Resize(0, 0);
}

void TGraphLayout::Resize(int32_t width, int32_t height) {
  width_ = width;
  height_ = height;
  origin_ = {kLeftMargin, height - kBottomMargin};
  xAxisEnd_ = {width - kRightMargin, height - kBottomMargin};
  yAxisTop_ = {kLeftMargin, kTopMargin};
  UpdateScales();
}

void TGraphLayout::UpdateScales() {
  const double xPixels = double(width_) - (kLeftMargin + kRightMargin);
  const double yPixels = double(height_) - (kBottomMargin + kTopMargin);
  xScale_ = maxX_ > 0 ? xPixels / maxX_ : 0;
  yScale_ = maxY_ > 0 ? yPixels / maxY_ : 0;
}

void TGraphLayout::SetMaxX(int32_t value) {
  maxX_ = value;
  UpdateScales();
}

void TGraphLayout::SetMaxY(int32_t value) {
  if (maxYFixed_) return;
  maxY_ = value;
  UpdateScales();
}

void TGraphLayout::FixMaxY(int32_t value) {
  maxYFixed_ = false;
  SetMaxY(value);
  maxYFixed_ = true;
}

void TGraphLayout::SetAxisLabels(const std::string& x, const std::string& y) {
  xLabel_ = x;
  yLabel_ = y;
}

void TGraphLayout::ResizeSeries(int32_t count) {
  seriesCount_ = std::max(count, 0);
  const auto size = static_cast<std::size_t>(seriesCount_);
  values_.resize(size);
  points_.resize(size);
  vertices_.resize(size);
  colors_.resize(size);
  names_.resize(size);
  order_.resize(size);
  extremes_.resize(size);
  rows_.resize(size);
  std::iota(order_.begin(), order_.end(), 0);
}

std::size_t TGraphLayout::FirstToCopy(uint64_t revision, int32_t generations,
                                      std::size_t seriesCount) const {
  // Only the last column held may have been written since; the archive grows only.
  const bool continues = revision_ != 0 && revision == revision_ && generations_ >= 1 &&
                         generations >= generations_ && seriesCount >= values_.size();
  return continues ? static_cast<std::size_t>(generations_ - 1) : 0;
}

void TGraphLayout::LoadArchive(const TArchive& archive) {
  const std::size_t first = FirstToCopy(archive.Revision(), archive.GenerationCount(),
                                        static_cast<std::size_t>(archive.SeriesCount()));
  ResizeSeries(archive.SeriesCount());
  for (int32_t i = 0; i < seriesCount_; ++i) {
    const auto s = static_cast<std::size_t>(i);
    const std::vector<double>& source = archive.Values()[s];
    std::vector<double>& values = values_[s];
    // A series new to the graph is copied whole; the storage of a whole load is reused.
    const std::size_t kept = std::min({values.size(), first, source.size()});
    values.resize(kept);
    values.insert(values.end(), source.begin() + static_cast<std::ptrdiff_t>(kept), source.end());
    names_[s] = archive.Names()[s];
    colors_[s] = archive.Color(i);
  }
  AfterLoad(archive.Revision(), archive.GenerationCount(), first);
}

void TGraphLayout::LoadSeries(TSeriesSnapshot& series) {
  const std::size_t count = series.Names.size();
  if (series.First == 0) {
    ResizeSeries(static_cast<int32_t>(count));
    values_.swap(series.Values);
  } else {
    const auto first = static_cast<std::size_t>(series.First);
    if (series.First < 0 || FirstToCopy(series.Revision, series.Generations, count) < first ||
        series.Values.size() != count) {
      throw std::invalid_argument("The snapshot does not continue the graph's series.");
    }
    ResizeSeries(static_cast<int32_t>(count));
    for (std::size_t s = 0; s < count; ++s) {
      // A series new to the graph was 0 before the snapshot's first column.
      values_[s].resize(first, 0.0);
      values_[s].insert(values_[s].end(), series.Values[s].begin(), series.Values[s].end());
    }
  }
  names_.swap(series.Names);
  colors_.swap(series.Colors);
  AfterLoad(series.Revision, series.Generations, static_cast<std::size_t>(series.First));
}

void TGraphLayout::AfterLoad(uint64_t revision, int32_t generations, std::size_t first) {
  SetMaxX(generations - 1);
  generations_ = generations;
  revision_ = revision;
  ++loads_;
  pointsCurrent_ = false;
  rowsChangedFrom_ = std::min(rowsChangedFrom_, first);
  UpdateStatistics(first);
}

std::string TGraphLayout::Csv() const {
  return FormatSeriesCsv(names_, values_, generations_);
}

void TGraphLayout::UpdateStatistics(std::size_t first) {
  totals_.assign(values_.size(), 0.0);
  maxValue_ = 0;
  for (std::size_t s = 0; s < values_.size(); ++s) {
    const std::vector<double>& values = values_[s];
    TSeriesExtremes& extremes = extremes_[s];
    if (extremes.Settled() > std::min(first, values.size())) extremes.Clear();
    // The last column may still be written again; the others are final.
    extremes.Settle(values, values.empty() ? 0 : values.size() - 1);
    // Summed in the values' order, as one walk over them would.
    double total = extremes.SettledTotal();
    double largest = extremes.SettledMax();
    for (std::size_t j = extremes.Settled(); j < values.size(); ++j) {
      total += values[j];
      if (values[j] > largest) largest = values[j];
    }
    totals_[s] = total;
    if (largest > maxValue_) maxValue_ = largest;
  }
}

namespace {

// Whether b lies on the axis-parallel segment from a to c.
[[gnu::always_inline]] inline bool Between(TPixel a, TPixel b, TPixel c) {
  const auto inside = [](int32_t low, int32_t value, int32_t high) {
    return (low <= value && value <= high) || (high <= value && value <= low);
  };
  return (a.y == b.y && b.y == c.y && inside(a.x, b.x, c.x)) ||
         (a.x == b.x && b.x == c.x && inside(a.y, b.y, c.y));
}

// Inline: a paint appends every vertex of every series.
[[gnu::always_inline]] inline void AppendDrawnVertex(std::vector<TPixel>& vertices, TPixel point) {
  // The last kept vertex is dropped when it lies between its predecessor and the new point.
  while (vertices.size() >= 2 && Between(vertices[vertices.size() - 2], vertices.back(), point)) {
    vertices.pop_back();
  }
  if (vertices.empty() || vertices.back() != point) vertices.push_back(point);
}

}  // namespace

void DrawnVertices(const std::vector<TPixel>& points, std::vector<TPixel>& vertices) {
  vertices.clear();
  for (const TPixel& point : points) AppendDrawnVertex(vertices, point);
  // A polyline of one repeated point still draws that point.
  if (vertices.size() == 1 && points.size() > 1) vertices.push_back(vertices.front());
}

void TGraphLayout::PrepareForPaint() {
  UpdateAutomaticMaxY();
  UpdateOrder();
  pointsCurrent_ = false;
  UpdateVertices();
}

void TGraphLayout::UpdateAutomaticMaxY() {
  if (!maxYFixed_) SetMaxY(RoundToInt32(maxValue_));
}

void TGraphLayout::UpdateOrder() {
  std::iota(order_.begin(), order_.end(), 0);
  if (!sortByTotal_) return;
  // Largest total first; among equal totals the later series comes first.
  const auto total = [this](int32_t series) {
    const double t = totals_[static_cast<std::size_t>(series)];
    return std::isnan(t) ? -std::numeric_limits<double>::infinity() : t;
  };
  std::sort(order_.begin(), order_.end(), [&](int32_t a, int32_t b) {
    const double ta = total(a);
    const double tb = total(b);
    return ta > tb || (ta == tb && a > b);
  });
}

const std::vector<std::vector<TPixel>>& TGraphLayout::Points() const {
  if (pointsCurrent_) return points_;
  const int32_t shown = ShownSeries();
  for (int32_t k = 0; k < seriesCount_; ++k) {
    const int32_t series = order_[static_cast<std::size_t>(k)];
    if (k < shown) {
      UpdatePoints(series);
    } else {
      points_[static_cast<std::size_t>(series)].clear();
    }
  }
  pointsCurrent_ = true;
  return points_;
}

void TGraphLayout::UpdatePoints(int32_t series) const {
  const auto s = static_cast<std::size_t>(series);
  const std::vector<double>& values = values_[s];
  std::vector<TPixel>& points = points_[s];
  points.resize(values.size());
  for (std::size_t j = 0; j < values.size(); ++j) {
    points[j] = {PixelX(double(j)), PixelY(values[j])};
  }
}

void TGraphLayout::UpdateVertices() {
  const int32_t shown = ShownSeries();
  TVerticesKey key{loads_, xScale_, yScale_, origin_,
                   std::vector<int32_t>(order_.begin(), order_.begin() + shown)};
  if (key == verticesKey_) return;
  verticesKey_ = std::move(key);
  if (yScale_ != rowsYScale_ || origin_.y != rowsOriginY_) {
    rowsYScale_ = yScale_;
    rowsOriginY_ = origin_.y;
    rowsChangedFrom_ = 0;
  }
  std::size_t longest = 0;
  for (int32_t k = 0; k < shown; ++k) {
    longest = std::max(
        longest, values_[static_cast<std::size_t>(order_[static_cast<std::size_t>(k)])].size());
  }
  UpdateColumnStarts(longest);
  for (int32_t k = 0; k < seriesCount_; ++k) {
    const auto series = static_cast<std::size_t>(order_[static_cast<std::size_t>(k)]);
    rows_[series].Forget(rowsChangedFrom_);
    if (k < shown) {
      rows_[series].Update(values_[series], extremes_[series],
                           [this](double value) { return PixelY(value); });
      UpdateSeriesVertices(series);
    } else {
      vertices_[series].clear();
    }
  }
  rowsChangedFrom_ = std::numeric_limits<std::size_t>::max();
}

void TGraphLayout::UpdateSeriesVertices(std::size_t series) {
  const std::vector<TRowRun>& runs = rows_[series].Runs();
  std::vector<TPixel>& vertices = vertices_[series];
  vertices.clear();
  const std::size_t n = values_[series].size();
  const std::size_t count = runs.size();
  const auto runEnd = [&runs, count, n](std::size_t i) {
    return i + 1 < count ? runs[i + 1].First : n;
  };
  // The points of a run of values drawn in one pixel row lie on one horizontal line, of which
  // DrawnVertices keeps only the ends: the run's first and last points stand for all of it.
  // `first` is where the rest of run i starts, in column firstX.
  const auto columnOf = [this, n](std::size_t j, int32_t from) {
    return j < n ? ColumnFrom(j, from) : 0;
  };
  int32_t firstX = n > 0 ? PixelX(0.0) : 0;
  for (std::size_t i = 0, first = 0; i < count;) {
    const std::size_t end = runEnd(i);
    const int32_t y = runs[i].Row;
    const int32_t lastX = ColumnFrom(end - 1, firstX);
    const int32_t nextX = columnOf(end, lastX);
    AppendDrawnVertex(vertices, {firstX, y});
    if (end == n || nextX != lastX) {
      if (end - 1 > first) AppendDrawnVertex(vertices, {lastX, y});
      ++i;
      first = end;
      firstX = nextX;
      continue;
    }
    // The next run starts in the column of this run's last point: the runs in that column come
    // down to a few vertices, except in the last column (the pen draws the line's last stroke
    // by the pixel before it).
    const std::size_t columnEnd = ColumnEnd(end - 1, lastX, n);
    std::size_t last = i + 1;
    while (last + 1 < count && runs[last + 1].First < columnEnd) ++last;
    TColumnRows rows;
    if (columnEnd == n || !FoldColumn(runs, i, last, rows)) {
      for (std::size_t k = i; k <= last; ++k) AppendDrawnVertex(vertices, {lastX, runs[k].Row});
    } else {
      for (int32_t k = 0; k < rows.Count; ++k) {
        AppendDrawnVertex(vertices, {lastX, rows.Rows[static_cast<std::size_t>(k)]});
      }
    }
    // The last run in the column may go on in the next ones.
    i = runEnd(last) > columnEnd ? last : last + 1;
    first = columnEnd;
    firstX = columnOf(columnEnd, lastX);
  }
  // A polyline of one repeated point still draws that point.
  if (vertices.size() == 1 && n > 1) vertices.push_back(vertices.front());
}

void TGraphLayout::UpdateColumnStarts(std::size_t n) {
  columnStarts_.clear();
  if (xScale_ <= 0 || n == 0) return;
  firstColumn_ = PixelX(0.0);
  const int32_t lastColumn = PixelX(double(n - 1));
  // With a generation or less per column, runs seldom share a column: nothing to look up.
  if (n <= static_cast<std::size_t>(int64_t{lastColumn} - firstColumn_ + 1)) return;
  columnStarts_.push_back(0);
  std::size_t j = 0;
  for (int32_t x = firstColumn_ + 1; x <= lastColumn; ++x) {
    // Estimated from the scale, then set right by the rounding that places the points.
    const double edge = std::ceil((double(x - origin_.x) - 0.5) / xScale_);
    if (edge > double(j)) j = static_cast<std::size_t>(std::min(edge, double(n - 1)));
    while (j > columnStarts_.back() && PixelX(double(j - 1)) >= x) --j;
    while (PixelX(double(j)) < x) ++j;
    columnStarts_.push_back(j);
  }
  columnStarts_.push_back(n);
}

std::size_t TGraphLayout::ColumnEnd(std::size_t first, int32_t x, std::size_t n) const {
  if (!columnStarts_.empty()) return ColumnStart(x + 1, n);
  if (xScale_ == 0) return n;
  // Estimated from the scale, then set right by the same rounding that places the points.
  const double centre = RoundToInt32(double(first) * xScale_);
  const double edge = (xScale_ > 0 ? centre + 0.5 : centre - 0.5) / xScale_;
  std::size_t end = first + 1;
  if (edge > double(end)) end = edge < double(n) ? static_cast<std::size_t>(std::ceil(edge)) : n;
  while (end > first + 1 && PixelX(double(end - 1)) != x) --end;
  while (end < n && PixelX(double(end)) == x) ++end;
  return end;
}

bool TGraphLayout::FoldColumn(const std::vector<TRowRun>& runs, std::size_t first, std::size_t last,
                              TColumnRows& rows) const {
  const auto append = [&rows](int32_t y) { rows.Add(y); };
  const int32_t firstRow = runs[first].Row;
  const int32_t lastRow = runs[last].Row;
  if (last == first + 1) {  // one vertical stroke
    append(firstRow);
    append(lastRow);
    return true;
  }
  int32_t innerTop = runs[first + 1].Row;
  int32_t innerBottom = innerTop;
  for (std::size_t k = first + 2; k < last; ++k) {
    innerTop = std::min(innerTop, runs[k].Row);
    innerBottom = std::max(innerBottom, runs[k].Row);
  }
  const int32_t top = std::min({firstRow, lastRow, innerTop});
  const int32_t bottom = std::max({firstRow, lastRow, innerBottom});
  // Where the line leaves the paint box the pen cuts its strokes, and how it joins them
  // then depends on every stroke.
  if (top < 0 || bottom >= height_) return false;
  const bool startsDown = runs[first + 1].Row > firstRow;
  const bool endsDown = lastRow > runs[last - 1].Row;
  // The one-pixel aliased pen of the graphs fills a column's rows from the top to the one above
  // the bottom, whatever way the line goes up and down; the bottom row only where the line
  // turns back up from it, and the rest around the column depends on the first and last points
  // and on the directions of the first and last strokes. So the points of a column reduce to
  // a path that keeps those and turns back at the bottom only when the points do.
  append(firstRow);
  if (innerBottom == bottom && startsDown && !endsDown && (top == firstRow || top == lastRow)) {
    append(bottom);  // down and up through the bottom: the top is the first or the last point
  } else if (innerBottom == bottom) {
    append(startsDown ? bottom : top);
    append(startsDown ? top : bottom);
    if (startsDown != endsDown) append(startsDown ? bottom : top);
  } else if (startsDown) {
    // Down at both ends, so the last point is the bottom; the top is reached turning back
    // above it.
    if (top < firstRow) {
      append(firstRow + 1);
      append(top);
    }
  } else if (endsDown) {
    append(top);
  } else {
    // Up at both ends: the first point is the bottom.
    if (top < lastRow) {
      append(top);
      append(lastRow + 1);
    }
  }
  append(lastRow);
  return true;
}

int32_t TGraphLayout::ShownSeries() const {
  if (shownCount_ < 0 || shownCount_ > seriesCount_) return seriesCount_;
  return shownCount_;
}

std::array<TTick, 5> TGraphLayout::YTicks() const {
  const int64_t top = maxY_;
  std::array<TTick, 5> ticks;
  const int64_t values[] = {0, top / 4, top / 2, 3 * top / 4, top};
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    ticks[i].Value = static_cast<int32_t>(values[i]);
    ticks[i].Position = PixelY(double(values[i]));
  }
  return ticks;
}

std::array<TTick, 4> TGraphLayout::XTicks() const {
  const int64_t end = maxX_;
  std::array<TTick, 4> ticks;
  const int64_t values[] = {end / 4, end / 2, 3 * end / 4, end};
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    ticks[i].Value = static_cast<int32_t>(values[i]);
    ticks[i].Position = PixelX(double(values[i]));
  }
  return ticks;
}

std::string TGraphLayout::LegendText(int32_t series) const {
  const auto s = static_cast<std::size_t>(series);
  // Archives give every series a value; an empty one shows 0 rather than failing.
  const double last = values_[s].empty() ? 0.0 : values_[s].back();
  return names_[s] + " (" + LegendValueText(last) + ")";
}

TLegendFit TGraphLayout::FitLegend(int32_t availableHeight, int32_t lineHeight) const {
  const int32_t shown = ShownSeries();
  const int32_t lines = lineHeight > 0 ? std::max(availableHeight, 0) / lineHeight : 0;
  if (shown <= lines) return {shown, 0};
  if (lines == 0) return {};
  // The last line that fits tells of the rest instead of listing one more series.
  return {lines - 1, shown - (lines - 1)};
}

std::string LegendMoreText(int32_t hidden) {
  // Czech counts: 1 to 4 take "další", 0 and 5 on "dalších".
  const char* word = hidden >= 1 && hidden <= 4 ? "další" : "dalších";
  return "… a " + std::to_string(hidden) + " " + word;
}

}  // namespace ornavel
