#include "app/GraphTexts.h"

#include <algorithm>
#include <limits>

namespace ornavel {

namespace {

// The legend's lines stand this far apart, or a line of the font apart when that is taller.
constexpr int32_t kLegendLineStep = 11;
// The X label stands this far right of the axis's end when the box has the room.
constexpr int32_t kXLabelGap = 40;
// The Y label's top, above the axis's top.
constexpr int32_t kYLabelRise = 10;

}  // namespace

std::vector<TPlacedText> TickLabels(const TGraphLayout& graph, int32_t width,
                                    const TTextMetrics& font) {
  std::vector<TPlacedText> labels;
  const TPixel origin = graph.Origin();
  // Y labels go upwards from the origin, X labels rightwards: each must clear the one before.
  int32_t freeAbove = std::numeric_limits<int32_t>::max();
  for (const TTick& tick : graph.YTicks()) {
    const int32_t top = tick.Position + 1;
    if (top > freeAbove - font.Height) continue;
    std::string text = std::to_string(tick.Value);
    const int32_t left = origin.x - (font.Advance(text) + 1);
    labels.push_back({std::move(text), {left, top}});
    freeAbove = top;
  }
  int32_t freeFrom = origin.x + 1;
  for (const TTick& tick : graph.XTicks()) {
    if (tick.Value <= 0) continue;  // the origin's 0 is the Y axis's
    std::string text = std::to_string(tick.Value);
    const int32_t advance = font.Advance(text);
    const int32_t left = std::min(tick.Position, width - 1 - advance);
    if (left < freeFrom) continue;
    labels.push_back({std::move(text), {left, origin.y + 1}});
    freeFrom = left + advance + 4;
  }
  return labels;
}

std::vector<TPlacedText> AxisLabels(const TGraphLayout& graph, int32_t width,
                                    const TTextMetrics& font) {
  const int32_t yLeft = std::max(1, graph.Origin().x - (font.Advance(graph.YLabel()) + 1));
  const int32_t end = graph.XAxisEnd().x;
  const int32_t xLeft =
      std::max(end + 1, std::min(end + kXLabelGap, width - 1 - font.Advance(graph.XLabel())));
  return {{graph.YLabel(), {yLeft, graph.YAxisTop().y - kYLabelRise}},
          {graph.XLabel(), {xLeft, graph.Origin().y + 1}}};
}

TLegendPlacement PlaceLegend(const TGraphLayout& graph, int32_t width, const TTextMetrics& font) {
  const int32_t lineHeight = std::max(kLegendLineStep, font.Height);
  const int32_t top = graph.YAxisTop().y;
  const TLegendFit fit = graph.FitLegend(graph.Origin().y - top, lineHeight);
  TLegendPlacement legend;
  legend.SwatchSize = std::max(6, font.Ascent - 3);
  const int32_t left = graph.XAxisEnd().x + 1;
  const int32_t textLeft = left + legend.SwatchSize + 4;
  legend.TextWidth = width - 1 - textLeft;
  const int32_t swatchDrop = (font.Height - legend.SwatchSize) / 2;
  for (int32_t k = 0; k < fit.Listed; ++k) {
    const int32_t series = graph.Order()[static_cast<std::size_t>(k)];
    const int32_t lineTop = top + lineHeight * k;
    legend.Lines.push_back({series,
                            {graph.LegendText(series), {textLeft, lineTop}},
                            {left + 1, lineTop + swatchDrop}});
  }
  if (fit.Hidden > 0) {
    legend.Lines.push_back(
        {-1, {LegendMoreText(fit.Hidden), {textLeft, top + lineHeight * fit.Listed}}, {}});
  }
  return legend;
}

}  // namespace ornavel
