// A graph refreshed after every generation of a long run takes only what is new and ends up
// exactly where a graph loaded whole from the same archive does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/GraphLayout.h"
#include "app/SeriesExtremes.h"
#include "app/Snapshots.h"
#include "core/BirdFeatures.h"
#include "tests/support/ArchiveSeries.h"

namespace ornavel {
namespace {

using test::TGrowingArchive;

// Everything a paint of the graph depends on.
void ExpectSameGraph(const TGraphLayout& grown, const TGraphLayout& whole) {
  ASSERT_EQ(grown.SeriesCount(), whole.SeriesCount());
  EXPECT_EQ(grown.Generations(), whole.Generations());
  EXPECT_EQ(grown.Names(), whole.Names());
  EXPECT_EQ(grown.Values(), whole.Values());
  EXPECT_EQ(grown.Order(), whole.Order());
  EXPECT_EQ(grown.MaxX(), whole.MaxX());
  EXPECT_EQ(grown.MaxY(), whole.MaxY());
  EXPECT_EQ(grown.Vertices(), whole.Vertices());
  for (int32_t s = 0; s < grown.SeriesCount(); ++s) {
    EXPECT_EQ(grown.LegendText(s), whole.LegendText(s));
    EXPECT_TRUE(grown.Colors()[static_cast<std::size_t>(s)] ==
                whole.Colors()[static_cast<std::size_t>(s)]);
  }
}

TGraphLayout NewGraph(bool sortByTotal) {
  TGraphLayout graph;
  graph.Resize(600, 125);
  graph.SetSortByTotal(sortByTotal);
  return graph;
}

// Two ways of following the run: the archive itself (LoadArchive) and the snapshots the main
// window takes (TakeSeries with what the graph holds, then LoadSeries).
enum class TFollow { Archive, Snapshot };

class GraphGrowthTest : public ::testing::TestWithParam<TFollow> {
 protected:
  void Follow(TGraphLayout& graph, const TArchive& archive) {
    if (GetParam() == TFollow::Archive) {
      graph.LoadArchive(archive);
      return;
    }
    TakeSeries(archive, {graph.Revision(), graph.Generations()}, snapshot_);
    graph.LoadSeries(snapshot_);
  }
  TSeriesSnapshot snapshot_;
};

TEST_P(GraphGrowthTest, GrownGraphEqualsAWholeLoad) {
  // Sorting by total exercises the running totals; a paint now and then the kept extremes and
  // rows; five shown of them series that are drawn again after a time left out.
  for (const auto& [sortByTotal, shown] : {std::pair{false, -1}, {true, -1}, {true, 5}}) {
    SCOPED_TRACE(shown);
    TGrowingArchive run(5);
    TGraphLayout grown = NewGraph(sortByTotal);
    grown.SetShownCount(shown);
    const auto check = [&] {
      TGraphLayout whole = NewGraph(sortByTotal);
      whole.SetShownCount(shown);
      whole.LoadArchive(run.Archive());
      grown.PrepareForPaint();
      whole.PrepareForPaint();
      ExpectSameGraph(grown, whole);
    };
    for (int32_t g = 1; g <= 1200; ++g) {
      run.Step();
      Follow(grown, run.Archive());
      if (g % 97 == 0) {  // birds added: the last column written again, then a refresh
        run.Rewrite();
        Follow(grown, run.Archive());
      }
      if (g % 89 == 0) run.Rewrite();  // seen only at the next refresh
      if (g % 10 == 0) grown.PrepareForPaint();
      if (g % 300 == 0 || g == 1) check();
      if (g == 700) {
        run.Reset();  // a new archive: nothing of the old one may stay
        Follow(grown, run.Archive());
        check();
      }
    }
  }
}

// A series left out of the paint while the scale changed is drawn at the new scale when it is
// shown again.
TEST(GraphGrowthTest, ASeriesShownAgainIsDrawnAtTheNewScale) {
  TGrowingArchive run(7, 6);
  TGraphLayout grown = NewGraph(false);
  for (int32_t g = 0; g < 300; ++g) run.Step();
  grown.LoadArchive(run.Archive());
  grown.PrepareForPaint();
  grown.SetShownCount(1);
  grown.Resize(600, 200);
  for (int32_t g = 0; g < 10; ++g) run.Step();
  grown.LoadArchive(run.Archive());
  grown.PrepareForPaint();
  grown.SetShownCount(-1);
  grown.PrepareForPaint();
  TGraphLayout whole = NewGraph(false);
  whole.Resize(600, 200);
  whole.LoadArchive(run.Archive());
  whole.PrepareForPaint();
  ExpectSameGraph(grown, whole);
}

INSTANTIATE_TEST_SUITE_P(Follow, GraphGrowthTest,
                         ::testing::Values(TFollow::Archive, TFollow::Snapshot));

// A paint's cost follows the pixel columns, not the generations: however noisy the series, a
// column gets a few vertices (the last column keeps its points).
TEST(GraphGrowthTest, VerticesStayFewPerPixelColumn) {
  uint32_t state = 5;
  test::TSeries series(3, std::vector<double>(6000));
  for (std::vector<double>& values : series) {
    for (double& value : values) {
      state = state * 1103515245u + 12345u;
      value = double(state >> 16 & 127);
    }
  }
  TGraphLayout graph = NewGraph(false);
  graph.LoadArchive(*test::MakeArchive(series));
  graph.PrepareForPaint();
  const int32_t columns = graph.XAxisEnd().x - graph.Origin().x + 1;
  const auto most = static_cast<std::size_t>(5 * columns + 6000 / columns + 2);
  for (const std::vector<TPixel>& vertices : graph.Vertices()) {
    EXPECT_LE(vertices.size(), most);
  }
}

TEST(GraphGrowthTest, SnapshotCarriesOnlyTheNewColumns) {
  TGrowingArchive run(9, 6);
  for (int32_t g = 0; g < 200; ++g) run.Step();
  const TArchive& archive = run.Archive();
  TSeriesSnapshot series;
  TakeSeries(archive, {archive.Revision(), 198}, series);
  EXPECT_EQ(series.First, 197);
  EXPECT_EQ(series.Generations, 201);
  EXPECT_EQ(series.Revision, archive.Revision());
  EXPECT_EQ(series.Names, archive.Names());
  ASSERT_EQ(series.Values.size(), archive.Values().size());
  for (const std::vector<double>& values : series.Values) EXPECT_EQ(values.size(), 4u);

  // Another revision, or more than the archive has, is answered whole.
  const THeldSeries others[] = {{archive.Revision() + 1, 198}, {archive.Revision(), 202}, {}};
  for (const THeldSeries& held : others) {
    TakeSeries(archive, held, series);
    EXPECT_EQ(series.First, 0);
    EXPECT_EQ(series.Values, archive.Values());
  }
}

TEST(GraphGrowthTest, PartialSnapshotOfAnotherArchiveIsRefused) {
  TGrowingArchive run(3, 4);
  TGrowingArchive other(3, 4);
  for (int32_t g = 0; g < 5; ++g) {
    run.Step();
    other.Step();
  }
  TGraphLayout graph = NewGraph(false);
  graph.LoadArchive(run.Archive());
  TSeriesSnapshot series;
  TakeSeries(other.Archive(), {other.Archive().Revision(), 3}, series);
  EXPECT_THROW(graph.LoadSeries(series), std::invalid_argument);
  EXPECT_EQ(graph.Values(), run.Archive().Values());
}

// The end of any run of values within an interval, against a plain walk, with and without values past the
// settled ones.
TEST(SeriesExtremesTest, FindsTheEndOfARunAsAWalkDoes) {
  uint32_t state = 11;
  const auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return state >> 8;
  };
  std::vector<double> values;
  for (int32_t j = 0; j < 700; ++j) {
    // Runs of equal values of many lengths, and some noise.
    const bool change = next() % (j < 300 ? 3 : 40) == 0;
    values.push_back(values.empty() || change ? double(next() % 9) - 4 : values.back());
  }
  values.resize(900, 0.0);  // a long run at the end, across blocks of every size
  TSeriesExtremes extremes;
  for (const std::size_t settled : {std::size_t{0}, std::size_t{300}, std::size_t{899}}) {
    extremes.Settle(values, settled);
    ASSERT_EQ(extremes.Settled(), settled);
    for (std::size_t first = 0; first < values.size(); ++first) {
      for (const double width : {0.0, 1.0}) {
        const auto inside = [&](double v) { return std::abs(v - values[first]) <= width; };
        std::size_t end = first + 1;
        while (end < values.size() && inside(values[end])) ++end;
        ASSERT_EQ(extremes.EndOfRun(values, first, inside), end) << first << " " << width;
      }
    }
  }
  double total = 0;
  for (std::size_t j = 0; j < 899; ++j) total += values[j];
  EXPECT_EQ(extremes.SettledTotal(), total);
  EXPECT_EQ(extremes.SettledMax(), 4);
}

// A graph draws a value that is not a number where it draws 0: a block that starts with one
// and goes on with other values is no part of a run of zeros.
TEST(SeriesExtremesTest, ABlockWithAValueThatIsNotANumberIsRead) {
  std::vector<double> values(64, 0.0);
  values[16] = std::nan("");
  std::fill(values.begin() + 17, values.begin() + 24, 2.0);
  TSeriesExtremes extremes;
  extremes.Settle(values, values.size());
  const auto drawnAtZero = [](double v) { return std::isnan(v) || v == 0; };
  EXPECT_EQ(extremes.EndOfRun(values, 0, drawnAtZero), 17u);
}

}  // namespace
}  // namespace ornavel
