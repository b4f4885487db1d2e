// The graph's layout without a screen: geometry, scales, ticks, order, legend and points.
#include "tests/support/ArchiveSeries.h"
#include "app/GraphLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/BirdFeatures.h"

namespace ornavel {
namespace {

using test::kPalette;
using test::MakeArchive;
using test::TSeries;

// Collects the Value of each tick in array order, so a case can compare a whole axis as one
// vector; TickPositions below does the same for the pixel Position.
template <std::size_t N>
std::vector<int32_t> TickValues(const std::array<TTick, N>& ticks) {
  std::vector<int32_t> values;
  for (const TTick& tick : ticks) values.push_back(tick.Value);
  return values;
}

template <std::size_t N>
std::vector<int32_t> TickPositions(const std::array<TTick, N>& ticks) {
  std::vector<int32_t> positions;
  for (const TTick& tick : ticks) positions.push_back(tick.Position);
  return positions;
}

// A 600 × 125 paint box, the size the main window gives its graphs: origin (70, 110), X axis
// to x 400, Y axis up to y 10.
TGraphLayout GraphOf(const TSeries& series) {
  TGraphLayout graph;
  graph.Resize(600, 125);
  // The archive lives only to the end of this statement, so every later check reads the graph's
  // own copy of the series.
  graph.LoadArchive(*MakeArchive(series));
  return graph;
}

TEST(GraphLayoutTest, AxesFollowThePaintBox) {
  TGraphLayout graph = GraphOf({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
  EXPECT_EQ(graph.Origin(), (TPixel{70, 110}));
  EXPECT_EQ(graph.XAxisEnd(), (TPixel{400, 110}));
  EXPECT_EQ(graph.YAxisTop(), (TPixel{70, 10}));
  EXPECT_EQ(graph.MaxX(), 10);
  // The X scale is the axis length over MaxX: (400 − 70) / 10 = 33 pixels a generation.
  EXPECT_EQ(graph.XScale(), 33.0);

  graph.SetMaxY(50);
  // The Y scale is the axis height over MaxY: (110 − 10) / 50 = 2.
  EXPECT_EQ(graph.YScale(), 2.0);
  // Resizing moves the origin down to 200 and the X axis end to 600 while MaxX and MaxY stay,
  // giving (600 − 70) / 10 = 53 and (200 − 10) / 50 = 3.8.
  graph.Resize(800, 215);
  EXPECT_EQ(graph.Origin(), (TPixel{70, 200}));
  EXPECT_EQ(graph.XAxisEnd(), (TPixel{600, 200}));
  EXPECT_EQ(graph.XScale(), 53.0);
  EXPECT_EQ(graph.YScale(), 3.8);
}

TEST(GraphLayoutTest, PointsRoundHalfToEven) {
  // X scale (271 − 270) / 2 = 0.5 and Y scale 100 / 8 = 12.5 put pixels on halves.
  TGraphLayout graph;
  graph.Resize(271, 125);
  graph.LoadArchive(*MakeArchive({{1, 3, 7.5}}));
  graph.PrepareForPaint();
  EXPECT_EQ(graph.MaxY(), 8);  // R(7.5)
  EXPECT_EQ(graph.YScale(), 12.5);
  // Rows are 110 − R(v × 12.5): 12.5 → 12 gives 98, 37.5 → 38 gives 72, 93.75 → 94 gives 16;
  // columns are 70 + R(g × 0.5), so generation 1 at 70.5 stays on 70 and generation 2 reaches 71.
  const std::vector<TPixel> expected = {{70, 98}, {70, 72}, {71, 16}};
  EXPECT_EQ(graph.Points()[0], expected);
}

// Archives that give an axis no length: an X range of 0 or −1, or a top of 0, sets that scale to
// 0, so ticks and points collapse onto the origin's column or row.
TEST(GraphLayoutTest, EdgeArchives) {
  struct TCase {
    const char* name;
    TSeries series;
    int32_t maxX;
    std::vector<int32_t> xTicks;
    int32_t maxY;
  };
  // The expected X tick values match MaxX·k/4 for k = 1…4 cut toward zero: 0.5, 1, 1.5, 2 give 0,
  // 1, 1, 2, and for −1 only the last tick reaches −1.
  const TCase cases[] = {
      {"one generation", {{4}, {2}}, 0, {0, 0, 0, 0}, 4},
      {"no generation", {}, -1, {0, 0, 0, -1}, 0},
      {"all zeros", {{0, 0, 0}, {0, 0, 0}}, 2, {0, 1, 1, 2}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TGraphLayout graph = GraphOf(c.series);
    graph.SetMaxY(100);  // the main window's value, replaced by the data at the paint
    graph.PrepareForPaint();
    EXPECT_EQ(graph.MaxX(), c.maxX);
    EXPECT_EQ(graph.MaxY(), c.maxY);
    EXPECT_EQ(TickValues(graph.XTicks()), c.xTicks);
    if (c.maxX <= 0) {
      EXPECT_EQ(graph.XScale(), 0.0);
      EXPECT_EQ(TickPositions(graph.XTicks()), std::vector<int32_t>(4, 70));
    }
    if (c.maxY == 0) {
      EXPECT_EQ(graph.YScale(), 0.0);
      EXPECT_EQ(TickValues(graph.YTicks()), std::vector<int32_t>(5, 0));
    }
    for (const std::vector<TPixel>& points : graph.Points()) {
      for (const TPixel& point : points) {
        if (c.maxX == 0) {
          EXPECT_EQ(point.x, 70);  // on the Y axis
        }
        if (c.maxY == 0) {
          EXPECT_EQ(point.y, 110);  // on the X axis
        }
      }
    }
  }
}

TEST(GraphLayoutTest, YTicks) {
  struct TCase {
    int32_t maxY;
    std::vector<int32_t> values;
    std::vector<int32_t> rows;
  };
  // Y scale 100 / MaxY on the 125-pixel box; a row is 110 − R(value × scale).
  const TCase cases[] = {
      {3, {0, 0, 1, 2, 3}, {110, 110, 77, 43, 10}},
      {100, {0, 25, 50, 75, 100}, {110, 85, 60, 35, 10}},
      {7, {0, 1, 3, 5, 7}, {110, 96, 67, 39, 10}},
      {-5, {0, -1, -2, -3, -5}, std::vector<int32_t>(5, 110)},
      {2147483647, {0, 536870911, 1073741823, 1610612735, 2147483647}, {110, 85, 60, 35, 10}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.maxY);
    TGraphLayout graph;
    graph.Resize(600, 125);
    graph.SetMaxY(c.maxY);
    EXPECT_EQ(TickValues(graph.YTicks()), c.values);
    EXPECT_EQ(TickPositions(graph.YTicks()), c.rows);
  }
}

// Series are ordered by descending total over all generations, ties going to the later series:
// totals 5, 9, 9 give 2, 1, 0 and totals 3, 0, 7, 2 give 2, 0, 3, 1. Without sorting, the order is
// the series index.
TEST(GraphLayoutTest, OrderByTotal) {
  struct TCase {
    const char* name;
    TSeries series;
    bool sortByTotal;
    std::vector<int32_t> order;
  };
  const TSeries fiveNineNine = {{2, 3}, {4, 5}, {9, 0}};
  const TCase cases[] = {
      {"5 9 9", fiveNineNine, true, {2, 1, 0}},
      {"unsorted", fiveNineNine, false, {0, 1, 2}},
      {"all equal", {{1}, {1}, {1}, {1}}, true, {3, 2, 1, 0}},
      {"distinct", {{3, 0}, {0, 0}, {6, 1}, {0, 2}}, true, {2, 0, 3, 1}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TGraphLayout graph = GraphOf(c.series);
    graph.SetSortByTotal(c.sortByTotal);
    graph.PrepareForPaint();
    EXPECT_EQ(graph.Order(), c.order);
  }
}

// Only the first ShownCount series of Order get points: with order 2, 1, 0 and two shown, series 0
// stays empty.
TEST(GraphLayoutTest, OnlyShownSeriesGetPoints) {
  TGraphLayout graph = GraphOf({{2, 3}, {4, 5}, {9, 0}});
  graph.SetSortByTotal(true);
  graph.SetShownCount(2);
  graph.PrepareForPaint();
  EXPECT_EQ(graph.ShownSeries(), 2);
  EXPECT_EQ(graph.Points()[2].size(), std::size_t{2});
  EXPECT_EQ(graph.Points()[1].size(), std::size_t{2});
  EXPECT_TRUE(graph.Points()[0].empty());

  graph.SetShownCount(0);
  graph.PrepareForPaint();
  EXPECT_EQ(graph.ShownSeries(), 0);
  for (const auto& points : graph.Points()) EXPECT_TRUE(points.empty());

  // Negative counts and counts past the number of series both mean all three.
  for (const int32_t count : {-1, -7, 4}) {
    graph.SetShownCount(count);
    EXPECT_EQ(graph.ShownSeries(), 3);
  }
}

// Values are cut toward zero at four decimals, so −1.99999 gives −1.9999, and whole numbers such
// as 100 and 0 show no decimals. The legend line is the name with the last generation's value in
// brackets, since each graph here holds {1, value}.
TEST(GraphLayoutTest, LegendText) {
  const struct {
    double value;
    std::string text;
  } cases[] = {
      {12.3456789, "12.3456"},  // cut, not rounded
      {100.0, "100"},         {0.5, "0.5"},       {-1.99999, "-1.9999"},
      {0.0000123, "0.0000"},  {1.5e-7, "1.5E-7"}, {0.0, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LegendValueText(c.value), c.text);
    const TGraphLayout graph = GraphOf({{1, c.value}});
    EXPECT_EQ(graph.LegendText(0), "s0 (" + c.text + ")");
  }
}

TEST(GraphLayoutTest, LegendFitsItsHeight) {
  // Five series in lines of 11 pixels; the last line that fits tells of the rest.
  const struct {
    int32_t shownCount;
    int32_t height;
    TLegendFit fit;
  } cases[] = {
      {-1, 55, {5, 0}},   // exactly five lines
      {-1, 65, {5, 0}},   // room to spare
      {-1, 54, {3, 2}},   // four lines: three series and "… a 2 další"
      {-1, 22, {1, 4}},
      {-1, 11, {0, 5}},   // one line: only the count
      {-1, 10, {0, 0}},   // not one line: nothing
      {-1, -3, {0, 0}},
      {2, 22, {2, 0}},    // only the shown series count
      {0, 100, {0, 0}},
  };
  // FitLegend(height, lineHeight) answers how many series are listed and how many the last line
  // counts: 54 / 11 gives four whole lines, so three series and one line for the other two.
  TGraphLayout graph = GraphOf({{1}, {2}, {3}, {4}, {5}});
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shownCount << " in " << c.height);
    graph.SetShownCount(c.shownCount);
    EXPECT_EQ(graph.FitLegend(c.height, 11), c.fit);
  }
  // A line height of 0 gives the empty fit.
  EXPECT_EQ(graph.FitLegend(100, 0), TLegendFit{});
  // The counted word follows the Czech plural: další for 1 and 4, dalších for 5 and 12.
  EXPECT_EQ(LegendMoreText(1), "… a 1 další");
  EXPECT_EQ(LegendMoreText(4), "… a 4 další");
  EXPECT_EQ(LegendMoreText(5), "… a 5 dalších");
  EXPECT_EQ(LegendMoreText(12), "… a 12 dalších");
}

// Settings made before any archive survive both loads; the second load replaces all series,
// dropping the second one.
TEST(GraphLayoutTest, ReloadKeepsSettingsAndCopiesColours) {
  TRGBColor colour(10, 20, 30);
  // RandSeed is set to a known value here so the last check can tell whether anything drew from
  // the generator.
  const uint32_t seed = RandSeed = 12345;
  TGraphLayout graph;
  graph.SetShownCount(1);
  graph.SetSortByTotal(true);
  {
    auto archive = std::make_unique<TArchive>();
    archive->SetValue("Celkem", &colour, 4);
    archive->SetValue("Evoluce", &kPalette[0], 2);
    graph.LoadArchive(*archive);
  }
  // The archive is gone; the graph keeps its own copies.
  EXPECT_EQ(graph.SeriesCount(), 2);
  EXPECT_EQ(graph.Names(), (std::vector<std::string>{"Celkem", "Evoluce"}));
  EXPECT_TRUE(graph.Colors()[0] == colour);
  graph.PrepareForPaint();

  // The second archive is given the same colour variable, now changed; the graph shows the value
  // it held at this load.
  colour = TRGBColor(1, 2, 3);
  TArchive archive;
  archive.SetValue("Celkem", &colour, 5);
  graph.LoadArchive(archive);
  EXPECT_EQ(graph.SeriesCount(), 1);
  EXPECT_EQ(graph.Values(), TSeries{{5}});
  EXPECT_TRUE(graph.Colors()[0] == TRGBColor(1, 2, 3));
  EXPECT_EQ(graph.ShownCount(), 1);
  EXPECT_TRUE(graph.SortByTotal());
  // Loading and painting never draw from the program's random generator.
  EXPECT_EQ(RandSeed, seed);
}

// A fixed top beats both SetMaxY and the value the data would give; SetAutomaticMaxY hands the top
// back to the data, R(7.5) = 8.
TEST(GraphLayoutTest, FixedTopOutlastsTheAutomaticOne) {
  TGraphLayout graph = GraphOf({{1, 3, 7.5}});
  graph.FixMaxY(20);
  graph.SetMaxY(50);
  graph.PrepareForPaint();
  EXPECT_EQ(graph.MaxY(), 20);
  EXPECT_TRUE(graph.MaxYFixed());
  graph.SetAutomaticMaxY();
  graph.PrepareForPaint();
  EXPECT_EQ(graph.MaxY(), 8);
}

}  // namespace
}  // namespace ornavel
