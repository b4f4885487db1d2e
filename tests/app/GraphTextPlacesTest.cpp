// Where a graph's texts stand, for a font of fixed advances.
#include "app/GraphTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ArchiveSeries.h"

namespace ornavel {
namespace {

using test::MakeArchive;
using test::TSeries;

// Six pixels a byte: "Počet" is 36 pixels wide.
TTextMetrics Font(int32_t height = 13, int32_t ascent = 10) {
  return {height, ascent, [](const std::string& text) { return int32_t(6 * text.size()); }};
}

// A 600-pixel wide paint box: origin (70, height − 15), X axis to x 400, Y axis up to y 10.
TGraphLayout GraphOf(const TSeries& series, int32_t height = 125) {
  TGraphLayout graph;
  graph.Resize(600, height);
  if (!series.empty()) graph.LoadArchive(*MakeArchive(series));
  graph.PrepareForPaint();
  return graph;
}

std::vector<std::string> Texts(const std::vector<TPlacedText>& placed) {
  std::vector<std::string> texts;
  for (const TPlacedText& text : placed) texts.push_back(text.Text);
  return texts;
}

TEST(GraphTextPlacesTest, TickLabelsThatWouldOverprintAreLeftOut) {
  const TSeries ten = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
  const struct {
    const char* name;
    TGraphLayout graph;
    std::vector<std::string> texts;  // Y labels upwards, then X labels rightwards
  } cases[] = {
      {"empty: the origin once", GraphOf({}), {"0"}},
      {"every tick apart", GraphOf(ten), {"0", "2", "5", "7", "10", "2", "5", "7", "10"}},
      {"two generations: ticks on one pixel", GraphOf({{1, 2}}), {"0", "1", "2", "1"}},
      {"a low box keeps the bottom and the top", GraphOf(ten, 40), {"0", "10", "2", "5", "7", "10"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TPlacedText> labels = TickLabels(c.graph, 600, Font());
    EXPECT_EQ(Texts(labels), c.texts);
    const TPixel origin = c.graph.Origin();
    // Y values end one pixel left of the axis, X values stand below it.
    EXPECT_EQ(labels.front().At, (TPixel{origin.x - 7, origin.y + 1}));
    for (const TPlacedText& label : labels) {
      EXPECT_TRUE(label.At.y == origin.y + 1 || label.At.x + Font().Advance(label.Text) == origin.x - 1)
          << label.Text;
    }
  }
}

TEST(GraphTextPlacesTest, AxisLabelsStayInsideTheBox) {
  const struct {
    std::string y, x;
    TPixel yAt, xAt;
  } cases[] = {
      {"Počet", "Generace", {33, 0}, {440, 111}},                  // room for both
      {std::string(20, 'y'), std::string(30, 'x'), {1, 0}, {419, 111}},  // moved in
  };
  for (const auto& c : cases) {
    TGraphLayout graph = GraphOf({{1, 2}});
    graph.SetAxisLabels(c.x, c.y);
    const std::vector<TPlacedText> expected = {{c.y, c.yAt}, {c.x, c.xAt}};
    EXPECT_EQ(AxisLabels(graph, 600, Font()), expected) << c.y;
  }
}

TEST(GraphTextPlacesTest, LegendListsWhatFitsAndCountsTheRest) {
  TSeries twelve;
  for (int k = 0; k < 12; ++k) twelve.push_back({double(k)});
  const TGraphLayout graph = GraphOf(twelve);
  const struct {
    TTextMetrics font;
    int32_t lineHeight, swatch, listed;
    std::string more;
  } cases[] = {
      {Font(13, 10), 13, 7, 6, "… a 6 dalších"},  // 100 pixels: seven lines of the font
      {Font(8, 6), 11, 6, 8, "… a 4 další"},     // small fonts keep the lines 11 apart
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lineHeight);
    const TLegendPlacement legend = PlaceLegend(graph, 600, c.font);
    EXPECT_EQ(legend.SwatchSize, c.swatch);
    const int32_t textLeft = 401 + c.swatch + 4;
    EXPECT_EQ(legend.TextWidth, 599 - textLeft);
    ASSERT_EQ(legend.Lines.size(), std::size_t(c.listed + 1));
    for (int32_t k = 0; k < c.listed; ++k) {
      const TLegendLine& line = legend.Lines[std::size_t(k)];
      const int32_t series = graph.Order()[std::size_t(k)];
      const int32_t top = 10 + c.lineHeight * k;
      EXPECT_EQ(line.Series, series);
      EXPECT_EQ(line.Text, (TPlacedText{graph.LegendText(series), {textLeft, top}}));
      EXPECT_EQ(line.Swatch, (TPixel{402, top + (c.font.Height - c.swatch) / 2}));
    }
    const TLegendLine& last = legend.Lines.back();
    EXPECT_EQ(last.Series, -1);
    EXPECT_EQ(last.Text, (TPlacedText{c.more, {textLeft, 10 + c.lineHeight * c.listed}}));
  }
}

}  // namespace
}  // namespace ornavel
