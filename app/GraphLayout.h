// The screen-free part of a graph: the copied series, the axes' geometry and scales, the
// ordering and the legend, and the polylines to draw. Every front end draws from it, so the
// window and the browser show the same graph.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/SeriesExtremes.h"
#include "app/SeriesRows.h"
#include "core/Utilities.h"

namespace ornavel {

class TArchive;
struct TSeriesSnapshot;
struct THeldSeries;

// A pixel of the paint box: x the column from the left, y the row from the top.
using TPixel = TPoint;

// A tick of an axis: the value it labels and its pixel coordinate along the axis.
struct TTick {
  int32_t Value = 0;
  int32_t Position = 0;
  friend bool operator==(const TTick&, const TTick&) = default;
};

// The legend's value: the shortest general form, cut (not rounded) four characters after the
// first ".": 12.3456789 gives "12.3456", 100 gives "100".
std::string LegendValueText(double value);

// The vertices of a polyline that draw the same pixels: a point inside a horizontal or vertical
// run of points is left out. Long graphs have several generations per pixel column and long
// flat stretches, so this spares most of the drawing.
void DrawnVertices(const std::vector<TPixel>& points, std::vector<TPixel>& vertices);

// How a legend fits a height: the first Listed series of the order get a line each and, when
// the shown series do not all fit, one more line tells how many were left out (Hidden).
struct TLegendFit {
  int32_t Listed = 0;
  int32_t Hidden = 0;
  friend bool operator==(const TLegendFit&, const TLegendFit&) = default;
};

// The legend's last line for `hidden` series left out: "… a 1 další", "… a 12 dalších".
std::string LegendMoreText(int32_t hidden);

class TGraphLayout {
 public:
  TGraphLayout();

  // The paint box's new size; places the axes and recomputes both scales.
  void Resize(int32_t width, int32_t height);
  // The largest generation index on the X axis.
  void SetMaxX(int32_t value);
  // The top of the Y axis; ignored while the user has fixed it.
  void SetMaxY(int32_t value);
  // The user's top of the Y axis: kept until SetAutomaticMaxY.
  void FixMaxY(int32_t value);
  // The top follows the data again from the next paint.
  void SetAutomaticMaxY() { maxYFixed_ = false; }
  // How many series are listed and drawn; a negative count means all.
  void SetShownCount(int32_t count) { shownCount_ = count; }
  void SetSortByTotal(bool flag) { sortByTotal_ = flag; }
  void SetAxisLabels(const std::string& x, const std::string& y);
  // Replaces every series by a copy of the archive's (values, names, colours). When the graph
  // holds an earlier state of the same archive (its Revision), only the columns added since
  // are copied.
  void LoadArchive(const TArchive& archive);
  // Takes the snapshot's series over in place of the graph's; the snapshot gets the graph's
  // previous storage, for the next snapshot to reuse. A snapshot whose First is above 0
  // continues the graph's series instead: it must be of the graph's Revision, with First at
  // most Generations(); columns from First on are replaced, and a series new to the graph has
  // zeros before First. Raises std::invalid_argument when it does not continue them.
  void LoadSeries(TSeriesSnapshot& series);
  // The archive revision and the number of generations last loaded: what a snapshot needs to
  // carry only what is new. Revision 0 before the first load.
  uint64_t Revision() const { return revision_; }
  int32_t Generations() const { return generations_; }
  // Both, as a snapshot request holds them.
  THeldSeries Held() const;
  // The series as the CSV files of the batch runner hold them.
  std::string Csv() const;

  // The computing steps before a paint: the automatic top of Y, the order, and the vertices
  // to draw of the series that are shown (the others' are left empty). Its cost follows the
  // pixels of the paint box, not the length of the series.
  void PrepareForPaint();
  // How many series the legend and the lines show: ShownCount, or all of them when it is
  // negative or above SeriesCount.
  int32_t ShownSeries() const;
  // Y ticks at 0, 1/4, 1/2, 3/4 and all of MaxY (integer division), positions as pixel rows.
  std::array<TTick, 5> YTicks() const;
  // X ticks at 1/4, 1/2, 3/4 and all of MaxX, positions as pixel columns.
  std::array<TTick, 4> XTicks() const;
  // "name (last value)" of a series.
  std::string LegendText(int32_t series) const;
  // The lines of ShownSeries that a legend of lineHeight-pixel lines shows in availableHeight
  // pixels; a height below one line shows nothing.
  TLegendFit FitLegend(int32_t availableHeight, int32_t lineHeight) const;

  // Values()[series][generation]
  const std::vector<std::vector<double>>& Values() const { return values_; }
  // Points()[series]: the polyline of a shown series after PrepareForPaint, a point per
  // generation. Made on demand: a paint does not need them.
  const std::vector<std::vector<TPixel>>& Points() const;
  // Vertices()[series]: what a shown series draws after PrepareForPaint, made without its
  // Points(): with the graphs' one-pixel aliased pen they draw the pixels of DrawnVertices of
  // Points()[series]. A run of values in one pixel row is passed at once, and the points of a
  // pixel column come down to a few vertices.
  const std::vector<std::vector<TPixel>>& Vertices() const { return vertices_; }
  const std::vector<TRGBColor>& Colors() const { return colors_; }
  const std::vector<std::string>& Names() const { return names_; }
  // Series indices in the order they are listed and drawn.
  const std::vector<int32_t>& Order() const { return order_; }
  bool SortByTotal() const { return sortByTotal_; }
  int32_t SeriesCount() const { return seriesCount_; }
  int32_t ShownCount() const { return shownCount_; }
  bool MaxYFixed() const { return maxYFixed_; }
  int32_t MaxX() const { return maxX_; }
  int32_t MaxY() const { return maxY_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  TPixel Origin() const { return origin_; }
  TPixel XAxisEnd() const { return xAxisEnd_; }
  TPixel YAxisTop() const { return yAxisTop_; }
  double XScale() const { return xScale_; }
  double YScale() const { return yScale_; }
  const std::string& XLabel() const { return xLabel_; }
  const std::string& YLabel() const { return yLabel_; }

 private:
  // What the vertices were made for: while it stays the same, a paint reuses them.
  struct TVerticesKey {
    uint64_t load = 0;
    double xScale = 0;
    double yScale = 0;
    TPixel origin;
    std::vector<int32_t> shown;
    friend bool operator==(const TVerticesKey&, const TVerticesKey&) = default;
  };

  void ResizeSeries(int32_t count);
  // The column from which a load of this archive state must copy: 0 for all of them.
  std::size_t FirstToCopy(uint64_t revision, int32_t generations, std::size_t seriesCount) const;
  void AfterLoad(uint64_t revision, int32_t generations, std::size_t first);
  void UpdateStatistics(std::size_t first);
  void UpdateScales();
  void UpdateAutomaticMaxY();
  void UpdateOrder();
  void UpdateVertices();
  void UpdateSeriesVertices(std::size_t series);
  // The first generation drawn in each pixel column, when the X axis holds more generations
  // than columns: where a column ends is then looked up once a paint has made them, not worked
  // out again for every run of every series.
  void UpdateColumnStarts(std::size_t n);
  // The first generation drawn in column x or right of it; n past the last column. Inline, as
  // the next one: a paint asks for the columns of every run's ends.
  std::size_t ColumnStart(int32_t x, std::size_t n) const {
    const int64_t c = int64_t{x} - firstColumn_;
    if (c <= 0) return 0;
    if (c >= static_cast<int64_t>(columnStarts_.size())) return n;
    return std::min(columnStarts_[static_cast<std::size_t>(c)], n);
  }
  // The column of generation j < n, which is `from` or lies right of it.
  int32_t ColumnFrom(std::size_t j, int32_t from) const {
    if (!columnStarts_.empty()) {
      if (j < ColumnStart(from + 1, j + 1)) return from;
      if (j < ColumnStart(from + 2, j + 1)) return from + 1;
    }
    return PixelX(double(j));
  }
  // The index after the last generation from `first` on drawn in column x, that of `first`.
  std::size_t ColumnEnd(std::size_t first, int32_t x, std::size_t n) const;
  // The rows of a column's folded vertices, in drawing order.
  struct TColumnRows {
    std::array<int32_t, 5> Rows{};
    int32_t Count = 0;
    void Add(int32_t row) { Rows[static_cast<std::size_t>(Count++)] = row; }
  };
  // The rows of the vertices of runs[first … last], the runs of one column (the first and last
  // ones may go on in other columns): a few that draw the same pixels. False when the column
  // leaves the paint box.
  bool FoldColumn(const std::vector<TRowRun>& runs, std::size_t first, std::size_t last,
                  TColumnRows& rows) const;
  void UpdatePoints(int32_t series) const;
  // Inline: a paint places every run of every series.
  int32_t PixelX(double value) const {
    return Clamp32(int64_t{RoundToInt32(value * xScale_)} + origin_.x);
  }
  int32_t PixelY(double value) const {
    return Clamp32(int64_t{origin_.y} - RoundToInt32(value * yScale_));
  }
  static int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  }

  std::vector<std::vector<double>> values_;
  mutable std::vector<std::vector<TPixel>> points_;
  mutable bool pointsCurrent_ = false;
  std::vector<std::vector<TPixel>> vertices_;
  TVerticesKey verticesKey_;
  // columnStarts_[c] is the first generation drawn in column firstColumn_ + c; empty when the
  // columns are not looked up.
  std::vector<std::size_t> columnStarts_;
  int32_t firstColumn_ = 0;
  std::vector<TRGBColor> colors_;
  std::vector<std::string> names_;
  std::vector<int32_t> order_;
  // Per series: its sum and extremes over the columns that no longer change, kept from load
  // to load; with each series' last value they give its total and the largest value of all
  // (at least 0) without walking the values again.
  std::vector<TSeriesExtremes> extremes_;
  // Per series: its rows at the scale they were made for; the values from rowsChangedFrom_ on
  // changed since.
  std::vector<TSeriesRows> rows_;
  double rowsYScale_ = 0;
  int32_t rowsOriginY_ = 0;
  std::size_t rowsChangedFrom_ = 0;
  std::vector<double> totals_;
  double maxValue_ = 0;
  uint64_t revision_ = 0;
  uint64_t loads_ = 0;
  bool sortByTotal_ = false;
  int32_t seriesCount_ = 0;
  int32_t shownCount_ = -1;
  bool maxYFixed_ = false;
  int32_t maxX_ = 0;
  int32_t generations_ = 0;  // of the last archive loaded
  int32_t maxY_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  TPixel origin_;
  TPixel xAxisEnd_;
  TPixel yAxisTop_;
  double xScale_ = 0;
  double yScale_ = 0;
  std::string xLabel_;
  std::string yLabel_;
};

}  // namespace ornavel
