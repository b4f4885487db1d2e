#include "app/ViewArrangement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Pace.h"

namespace ornavel {
namespace {

constexpr TExtent kFrame{10, 30};

struct TCase {
  std::string name;
  TExtent area;
  std::optional<TExtent> map;
  std::optional<TExtent> task;
  int32_t graphs;
};

void PrintTo(const TCase& c, std::ostream* os) {
  *os << c.name;
}

TArrangementInput Input(const TCase& c) {
  TArrangementInput in;
  in.area = c.area;
  in.frame = kFrame;
  in.patchInfo = TExtent{306, 150};
  in.patchInfoMinHeight = 100;
  in.birdsInfo = TExtent{330, 160};
  in.task = c.task;
  in.mapView = true;
  in.mapPatches = c.map;
  in.graphs = c.graphs;
  return in;
}

class ViewArrangementTest : public testing::TestWithParam<TCase> {};

// The boxes of the views that share the area out between them; the map view stands in its cell.
std::vector<TBox> Cells(const TArrangement& a) {
  std::vector<TBox> cells(a.graphs);
  for (const auto& box : {a.patchInfo, a.birdsInfo, a.task, a.mapCell}) {
    if (box) cells.push_back(*box);
  }
  return cells;
}

TEST_P(ViewArrangementTest, ViewsShareTheWholeAreaWithoutOverlapping) {
  const TCase& c = GetParam();
  const TArrangement a = ArrangeViews(Input(c));
  const TBox area{0, 0, c.area.width, c.area.height};
  const std::vector<TBox> cells = Cells(a);
  int64_t covered = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_TRUE(area.Contains(cells[i])) << "cell " << i;
    for (std::size_t j = i + 1; j < cells.size(); ++j) {
      EXPECT_FALSE(cells[i].Overlaps(cells[j])) << "cells " << i << " and " << j;
    }
    covered += int64_t{cells[i].width} * cells[i].height;
  }
  EXPECT_EQ(covered, int64_t{c.area.width} * c.area.height);
  ASSERT_TRUE(a.map && a.mapCell);
  EXPECT_TRUE(a.mapCell->Contains(*a.map));
  EXPECT_EQ(a.graphs.size(), static_cast<std::size_t>(c.graphs));
  // Below 1366 × 768 a task window of four strategies leaves the graphs less.
  if (c.area.width >= 1366) {
    for (const TBox& graph : a.graphs) EXPECT_GE(graph.width, 360);
  }
}

class TaskArrangementTest : public ViewArrangementTest {};

TEST_P(TaskArrangementTest, TaskWindowCoversNoViewAndHasItsRoom) {
  const TCase& c = GetParam();
  const TArrangement a = ArrangeViews(Input(c));
  ASSERT_TRUE(a.task);
  EXPECT_GE(a.task->width, c.task->width);
  EXPECT_GE(a.task->height, c.task->height);
  for (const auto& view : {a.patchInfo, a.birdsInfo, a.map}) {
    if (view) {
      EXPECT_FALSE(a.task->Overlaps(*view));
    }
  }
  for (const TBox& graph : a.graphs) EXPECT_FALSE(a.task->Overlaps(graph));
}

TEST_P(ViewArrangementTest, MapTakesTheLargestWholeZoomThatFits) {
  const TCase& c = GetParam();
  const TArrangement a = ArrangeViews(Input(c));
  ASSERT_TRUE(a.map);
  if (a.zoom < 1) {
    // Only a room too small for one pixel a patch takes a fraction.
    EXPECT_LT(a.map->height, c.map->height + kFrame.height);
    return;
  }
  EXPECT_EQ(a.zoom, static_cast<int32_t>(a.zoom));
  EXPECT_EQ(a.map->width, static_cast<int32_t>(c.map->width * a.zoom) + kFrame.width);
  EXPECT_EQ(a.map->height, static_cast<int32_t>(c.map->height * a.zoom) + kFrame.height);
  // One step larger, the map would reach into the graph column's least width or into the room
  // the views below it need.
  const int32_t right =
      a.map->left + static_cast<int32_t>(c.map->width * (a.zoom + 1)) + kFrame.width;
  const int32_t bottom = static_cast<int32_t>(c.map->height * (a.zoom + 1)) + kFrame.height;
  const TArrangementInput in = Input(c);
  int32_t below = 0;
  const auto needs = [&](const std::optional<TBox>& box, const std::optional<TExtent>& wanted) {
    if (box && wanted && box->top == a.map->Bottom() && box->left >= a.map->left) {
      below = std::max(below, wanted->height);
    }
  };
  needs(a.patchInfo, in.patchInfo);
  needs(a.birdsInfo, in.birdsInfo);
  needs(a.task, in.task);
  const int32_t floor = c.area.height - below;
  EXPECT_TRUE(right > c.area.width - GraphColumnMinWidth(c.area.width) || bottom > floor)
      << "zoom " << a.zoom;
}

// Areas of the main window's MDI area at 1024 × 600, 1366 × 768 and 1920 × 1080, the example
// map, the task maps and a large map; task windows as their controls need them.
const TCase kTaskCases[] = {
    {"laptop_task1", {1366, 678}, TExtent{50, 40}, TExtent{446, 170}, 3},
    {"laptop_task2", {1366, 678}, TExtent{50, 40}, TExtent{446, 450}, 5},
    {"projector_task3", {1920, 990}, TExtent{50, 40}, TExtent{446, 418}, 5},
    {"small_task2", {1024, 510}, TExtent{50, 40}, TExtent{446, 450}, 5},
};

std::string CaseName(const testing::TestParamInfo<TCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ViewArrangementTest,
    testing::Values(TCase{"small_example", {1024, 510}, TExtent{60, 40}, std::nullopt, 5},
                    TCase{"laptop_example", {1366, 678}, TExtent{60, 40}, std::nullopt, 5},
                    TCase{"projector_example", {1920, 990}, TExtent{60, 40}, std::nullopt, 5},
                    TCase{"projector_large_map", {1920, 990}, TExtent{240, 160}, std::nullopt, 5},
                    TCase{"laptop_small_map", {1366, 678}, TExtent{30, 20}, std::nullopt, 5}),
    CaseName);
INSTANTIATE_TEST_SUITE_P(Tasks, ViewArrangementTest, testing::ValuesIn(kTaskCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Tasks, TaskArrangementTest, testing::ValuesIn(kTaskCases), CaseName);

TEST(ViewArrangementZoomTest, ZoomFitsTheRoom) {
  // Whole zooms while the map fits at one pixel a patch, halves and thirds below that.
  EXPECT_EQ(LargestFittingZoom({60, 40}, kFrame, {610, 430}), 10);
  EXPECT_EQ(LargestFittingZoom({60, 40}, kFrame, {609, 1000}), 9);
  EXPECT_EQ(LargestFittingZoom({60, 40}, kFrame, {70, 70}), 1);
  EXPECT_EQ(LargestFittingZoom({300, 100}, kFrame, {160, 200}), 0.5);
  EXPECT_EQ(LargestFittingZoom({300, 100}, kFrame, {110, 200}), 1.0 / 3);
  EXPECT_EQ(LargestFittingZoom({300, 100}, kFrame, {109, 200}), 0.25);
}

TEST(PaceTest, TrackBarPausesAndTheirLabels) {
  const std::vector<int32_t> pauses(kPausesMs.begin(), kPausesMs.end());
  EXPECT_EQ(pauses,
            (std::vector<int32_t>{0, 50, 100, 200, 300, 500, 1000, 2000, 3000, 5000, 10000}));
  for (int position = 0; position < static_cast<int>(pauses.size()); ++position) {
    EXPECT_EQ(PausePosition(PauseMs(position)), position);
  }
  EXPECT_EQ(PauseMs(-1), 0);
  EXPECT_EQ(PauseMs(11), 10000);
  EXPECT_EQ(PauseText(0), "Pauza: 0 s");
  EXPECT_EQ(PauseText(50), "Pauza: 0.05 s");
  EXPECT_EQ(PauseText(2000), "Pauza: 2 s");
  // A class can follow a task's run: forty generations take some seconds.
  EXPECT_GE(40 * kTaskPauseMs, 3000);
  EXPECT_EQ(PauseMs(PausePosition(kTaskPauseMs)), kTaskPauseMs);
}

}  // namespace
}  // namespace ornavel
