// The screen-free part of the graph view: the copied series, the axes' geometry and scales, the
// ordering and the legend, and the rules of the graph's two input boxes.
#pragma once

#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Utilities.h"

namespace ornavel {

class TArchive;

// A tick of an axis: the value it labels and its pixel coordinate along the axis.
struct TTick {
  int32_t Value = 0;
  int32_t Position = 0;
  friend bool operator==(const TTick&, const TTick&) = default;
};

// What an answer typed into one of the graph's input boxes did.
enum class TAnswerEffect {
  Unchanged,  // nothing to do
  Changed,    // the graph must be repainted at once
  Refused,    // not a number: show Message, nothing changed
};
struct TAnswerOutcome {
  TAnswerEffect Effect = TAnswerEffect::Unchanged;
  QString Message;
};

// The legend's value: the shortest general form, cut (not rounded) four characters after the
// first ".": 12.3456789 gives "12.3456", 100 gives "100".
QString LegendValueText(double value);

// The vertices of a polyline that draw the same pixels: a point inside a horizontal or vertical
// run of points is left out. Long graphs have several generations per pixel column and long
// flat stretches, so this spares most of the drawing.
void DrawnVertices(const std::vector<QPoint>& points, std::vector<QPoint>& vertices);

class TGraphData {
 public:
  TGraphData();

  // The paint box's new size; places the axes and recomputes both scales.
  void Resize(int32_t width, int32_t height);
  // The largest generation index on the X axis.
  void SetMaxX(int32_t value);
  // The top of the Y axis; ignored while the user has fixed it.
  void SetMaxY(int32_t value);
  // Resizes every per-series array; new series are empty.
  void SetSeriesCount(int32_t count);
  // How many series are listed and drawn; a negative count means all.
  void SetShownCount(int32_t count) { shownCount_ = count; }
  void SetSortByTotal(bool flag) { sortByTotal_ = flag; }
  void SetAxisLabels(const QString& x, const QString& y);
  // Replaces every series by a copy of the archive's (values, names, colours).
  void LoadArchive(const TArchive& archive);
  // The series as the CSV files of the batch runner hold them.
  std::string Csv() const;

  // The computing steps before a paint: the automatic top of Y, the order, and the polyline
  // points of the series that are shown (the others' points are left empty).
  void PrepareForPaint();
  // How many series the legend and the lines show: ShownCount, or all of them when it is
  // negative or above SeriesCount.
  int32_t ShownSeries() const;
  // Y ticks at 0, 1/4, 1/2, 3/4 and all of MaxY (integer division), positions as pixel rows.
  std::array<TTick, 5> YTicks() const;
  // X ticks at 1/4, 1/2, 3/4 and all of MaxX, positions as pixel columns.
  std::array<TTick, 4> XTicks() const;
  // "name (last value)" of a series.
  QString LegendText(int32_t series) const;

  // "max Y-hodnota": the text the box offers, and the effect of the user's answer.
  QString MaxYDefaultText() const;
  TAnswerOutcome ApplyMaxYAnswer(const QString& answer);
  // "max zobrazení": the text the box offers, and the effect of the user's answer.
  QString ShownCountDefaultText() const;
  TAnswerOutcome ApplyShownCountAnswer(const QString& answer);

  // Values()[series][generation]
  const std::vector<std::vector<double>>& Values() const { return values_; }
  // Points()[series]: the polyline of a shown series after PrepareForPaint.
  const std::vector<std::vector<QPoint>>& Points() const { return points_; }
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
  QPoint Origin() const { return origin_; }
  QPoint XAxisEnd() const { return xAxisEnd_; }
  QPoint YAxisTop() const { return yAxisTop_; }
  double XScale() const { return xScale_; }
  double YScale() const { return yScale_; }
  const QString& XLabel() const { return xLabel_; }
  const QString& YLabel() const { return yLabel_; }

 private:
  void ResizeSeries(int32_t count);
  void UpdateStatistics();
  void UpdateScales();
  void UpdateAutomaticMaxY();
  void UpdateOrder();
  void UpdateColumns();
  void UpdatePoints(int32_t series);
  int32_t PixelX(double value) const;
  int32_t PixelY(double value) const;

  std::vector<std::vector<double>> values_;
  std::vector<std::vector<QPoint>> points_;
  std::vector<TRGBColor> colors_;
  std::vector<std::string> names_;
  std::vector<int32_t> order_;
  // The pixel column of each generation, shared by all series during a paint.
  std::vector<int32_t> columns_;
  // Each series' sum and the largest value of all (at least 0), kept from the load: the values
  // change only there, and a paint must not walk them all again.
  std::vector<double> totals_;
  double maxValue_ = 0;
  bool sortByTotal_ = false;
  int32_t seriesCount_ = 0;
  int32_t shownCount_ = -1;
  bool maxYFixed_ = false;
  int32_t maxX_ = 0;
  int32_t generations_ = 0;  // of the last archive loaded
  int32_t maxY_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  QPoint origin_;
  QPoint xAxisEnd_;
  QPoint yAxisTop_;
  double xScale_ = 0;
  double yScale_ = 0;
  QString xLabel_;
  QString yLabel_;
};

}  // namespace ornavel
