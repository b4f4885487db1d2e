#include "app/GraphLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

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

int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::string LegendValueText(double value) {
  std::string text = FormatReal(value);
  const auto point = text.find('.');
  if (point != std::string::npos) text.resize(std::min(text.size(), point + 5));
  return text;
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
  colors_.resize(size);
  names_.resize(size);
  order_.resize(size);
  std::iota(order_.begin(), order_.end(), 0);
}

void TGraphLayout::LoadArchive(const TArchive& archive) {
  ResizeSeries(archive.SeriesCount());
  SetMaxX(archive.GenerationCount() - 1);
  generations_ = archive.GenerationCount();
  for (int32_t i = 0; i < seriesCount_; ++i) {
    const auto s = static_cast<std::size_t>(i);
    // Assignment reuses each series' storage from the previous load.
    values_[s] = archive.Values()[s];
    names_[s] = archive.Names()[s];
    colors_[s] = archive.Color(i);
  }
  UpdateStatistics();
}

void TGraphLayout::LoadSeries(TSeriesSnapshot& series) {
  ResizeSeries(static_cast<int32_t>(series.Names.size()));
  SetMaxX(series.Generations - 1);
  generations_ = series.Generations;
  values_.swap(series.Values);
  names_.swap(series.Names);
  colors_.swap(series.Colors);
  UpdateStatistics();
}

std::string TGraphLayout::Csv() const { return FormatSeriesCsv(names_, values_, generations_); }

void TGraphLayout::UpdateStatistics() {
  totals_.assign(values_.size(), 0.0);
  maxValue_ = 0;
  for (std::size_t s = 0; s < values_.size(); ++s) {
    for (const double v : values_[s]) {
      totals_[s] += v;
      if (v > maxValue_) maxValue_ = v;
    }
  }
}

namespace {

// Whether b lies on the axis-parallel segment from a to c.
bool Between(TPixel a, TPixel b, TPixel c) {
  const auto inside = [](int32_t low, int32_t value, int32_t high) {
    return (low <= value && value <= high) || (high <= value && value <= low);
  };
  return (a.y == b.y && b.y == c.y && inside(a.x, b.x, c.x)) ||
         (a.x == b.x && b.x == c.x && inside(a.y, b.y, c.y));
}

}  // namespace

void DrawnVertices(const std::vector<TPixel>& points, std::vector<TPixel>& vertices) {
  vertices.clear();
  for (const TPixel& point : points) {
    // The last kept vertex is dropped when it lies between its predecessor and the new point.
    while (vertices.size() >= 2 &&
           Between(vertices[vertices.size() - 2], vertices.back(), point)) {
      vertices.pop_back();
    }
    if (vertices.empty() || vertices.back() != point) vertices.push_back(point);
  }
  // A polyline of one repeated point still draws that point.
  if (vertices.size() == 1 && points.size() > 1) vertices.push_back(vertices.front());
}

void TGraphLayout::PrepareForPaint() {
  UpdateAutomaticMaxY();
  UpdateOrder();
  UpdateColumns();
  // Only the shown series are drawn, so only they need points.
  const int32_t shown = ShownSeries();
  for (int32_t k = 0; k < seriesCount_; ++k) {
    const int32_t series = order_[static_cast<std::size_t>(k)];
    if (k < shown) {
      UpdatePoints(series);
    } else {
      points_[static_cast<std::size_t>(series)].clear();
    }
  }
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

void TGraphLayout::UpdatePoints(int32_t series) {
  const auto s = static_cast<std::size_t>(series);
  const std::vector<double>& values = values_[s];
  std::vector<TPixel>& points = points_[s];
  points.resize(values.size());
  for (std::size_t j = 0; j < values.size(); ++j) points[j] = {columns_[j], PixelY(values[j])};
}

void TGraphLayout::UpdateColumns() {
  std::size_t length = 0;
  for (const auto& values : values_) length = std::max(length, values.size());
  columns_.resize(length);
  for (std::size_t j = 0; j < length; ++j) columns_[j] = PixelX(double(j));
}

int32_t TGraphLayout::PixelX(double value) const {
  return Clamp32(int64_t{RoundToInt32(value * xScale_)} + origin_.x);
}

int32_t TGraphLayout::PixelY(double value) const {
  return Clamp32(int64_t{origin_.y} - RoundToInt32(value * yScale_));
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
