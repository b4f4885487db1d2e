// Where a graph's texts stand: tick values, axis labels and the legend, placed for the font a
// front end measures. The window and the browser print them alike from here and only draw.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/GraphLayout.h"

namespace ornavel {

// The front end's font: a line's height and ascent in pixels, and a text's advance.
struct TTextMetrics {
  int32_t Height = 0;
  int32_t Ascent = 0;
  std::function<int32_t(const std::string&)> Advance;
};

// A text placed by its top-left corner.
struct TPlacedText {
  std::string Text;
  TPixel At;
  friend bool operator==(const TPlacedText&, const TPlacedText&) = default;
};

// The tick values of a graph `width` pixels wide: Y values end one pixel left of the axis, X
// values stand below it and inside the box. A value that would overprint one placed before is
// left out, so an empty or short graph labels its origin once, by the Y axis's 0.
std::vector<TPlacedText> TickLabels(const TGraphLayout& graph, int32_t width,
                                    const TTextMetrics& font);

// The Y label above the axis and the X label right of its end, both moved inside the box when
// they would cross its edge.
std::vector<TPlacedText> AxisLabels(const TGraphLayout& graph, int32_t width,
                                    const TTextMetrics& font);

// A legend line: an outlined swatch of the series' colour beside a black text. The line that
// tells of the series left out has no swatch (Series -1).
struct TLegendLine {
  int32_t Series = -1;
  TPlacedText Text;
  TPixel Swatch;  // the swatch's top-left corner, outline included
  friend bool operator==(const TLegendLine&, const TLegendLine&) = default;
};

struct TLegendPlacement {
  std::vector<TLegendLine> Lines;
  int32_t SwatchSize = 0;  // the swatch's side, outline included
  int32_t TextWidth = 0;   // a longer text is cut to this width
};

// The legend right of the X axis's end, from the top of the Y axis down to the X axis: the
// series of the order that fit (FitLegend) and, when some do not, the line telling how many.
TLegendPlacement PlaceLegend(const TGraphLayout& graph, int32_t width, const TTextMetrics& font);

}  // namespace ornavel
