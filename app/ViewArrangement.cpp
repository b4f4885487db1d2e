#include "app/ViewArrangement.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ornavel {

namespace {

// A map view with no map yet is a bare frame; it still gets a cell of this size.
constexpr TExtent kEmptyMapCell{160, 120};

int32_t Scaled(int32_t patches, double zoom) {
  return static_cast<int32_t>(std::nearbyint(patches * zoom));
}

TExtent MapFrame(TExtent patches, TExtent frame, double zoom) {
  return {Scaled(patches.width, zoom) + frame.width, Scaled(patches.height, zoom) + frame.height};
}

bool Fits(TExtent size, TExtent room) {
  return size.width <= room.width && size.height <= room.height;
}

// The left column from the top: the patch view, the birds view (taking what the others leave),
// and the task window when it joins the column. False when the task does not fit there.
bool StackLeftColumn(const TArrangementInput& in, bool taskBelowMap, TArrangement& out,
                     int32_t& columnWidth) {
  const int32_t H = in.area.height;
  const int32_t birdsHeight = in.birdsInfo ? in.birdsInfo->height : 0;
  const int32_t taskHeight = in.task && !taskBelowMap ? in.task->height : 0;
  int32_t patchHeight = in.patchInfo ? in.patchInfo->height : 0;
  if (in.patchInfo && patchHeight + birdsHeight + taskHeight > H) {
    patchHeight = std::max(in.patchInfoMinHeight, H - birdsHeight - taskHeight);
  }
  const bool taskInColumn = in.task && !taskBelowMap && patchHeight + birdsHeight + taskHeight <= H;
  columnWidth = 0;
  if (in.patchInfo) columnWidth = std::max(columnWidth, in.patchInfo->width);
  if (in.birdsInfo) columnWidth = std::max(columnWidth, in.birdsInfo->width);
  if (taskInColumn) columnWidth = std::max(columnWidth, in.task->width);
  const int32_t columnTaskHeight = taskInColumn ? taskHeight : 0;
  if (in.patchInfo) {
    // Without a birds view the patch view takes the column's height.
    const int32_t height = in.birdsInfo ? patchHeight : H - columnTaskHeight;
    out.patchInfo = TBox{0, 0, columnWidth, height};
  }
  if (in.birdsInfo) {
    const int32_t top = in.patchInfo ? patchHeight : 0;
    out.birdsInfo = TBox{0, top, columnWidth, H - top - columnTaskHeight};
  }
  if (taskInColumn) {
    const int32_t top = (in.patchInfo || in.birdsInfo) ? H - taskHeight : 0;
    out.task = TBox{0, top, columnWidth, H - top};
  }
  return taskInColumn || !in.task;
}

}  // namespace

bool TBox::Overlaps(const TBox& other) const {
  return left < other.Right() && other.left < Right() && top < other.Bottom() &&
         other.top < Bottom();
}

bool TBox::Contains(const TBox& other) const {
  return other.left >= left && other.top >= top && other.Right() <= Right() &&
         other.Bottom() <= Bottom();
}

int32_t GraphColumnMinWidth(int32_t areaWidth) {
  return std::max<int32_t>(360, areaWidth * 3 / 10);
}

double LargestFittingZoom(TExtent patches, TExtent frame, TExtent room) {
  if (patches.width <= 0 || patches.height <= 0) return 1;
  const TExtent inner{room.width - frame.width, room.height - frame.height};
  const int32_t whole = std::min(inner.width / patches.width, inner.height / patches.height);
  if (whole >= 1) return whole;
  // Too large even one pixel a patch: the largest 1/n that fits, down to what a screen holds.
  for (int32_t n = 2; n <= 64; ++n) {
    if (Fits(MapFrame(patches, frame, 1.0 / n), room)) return 1.0 / n;
  }
  return 1.0 / 64;
}

namespace {

void StackGraphs(const TArrangementInput& in, int32_t graphLeft, TArrangement& out) {
  const int32_t W = in.area.width;
  const int32_t H = in.area.height;
  const int32_t graphWidth = std::max(0, W - graphLeft);
  for (int32_t i = 0; i < in.graphs; ++i) {
    const int32_t top = H * i / in.graphs;
    const int32_t bottom = H * (i + 1) / in.graphs;
    out.graphs.push_back(TBox{graphLeft, top, graphWidth, bottom - top});
  }
}

// The info views and the task window side by side in a row below the map; the graphs beside
// both. Only for a map, whose zoom decides between this and the column on the left.
std::optional<TArrangement> ArrangeBelowMap(const TArrangementInput& in) {
  if (!in.mapView || !in.mapPatches || in.fixedZoom) return std::nullopt;
  const int32_t W = in.area.width;
  const int32_t H = in.area.height;
  std::vector<TExtent> row;
  for (const auto& view : {in.patchInfo, in.birdsInfo, in.task}) {
    if (view) row.push_back(*view);
  }
  int32_t rowWidth = 0;
  int32_t rowHeight = 0;
  for (const TExtent& view : row) {
    rowWidth += view.width;
    rowHeight = std::max(rowHeight, view.height);
  }
  const int32_t graphMin = in.graphs > 0 ? GraphColumnMinWidth(W) : 0;
  const int32_t middleMax = W - graphMin;
  if (rowWidth > middleMax) return std::nullopt;
  TArrangement out;
  out.zoom = LargestFittingZoom(*in.mapPatches, in.frame, {middleMax, H - rowHeight});
  const TExtent frame = MapFrame(*in.mapPatches, in.frame, out.zoom);
  if (!Fits(frame, {middleMax, H - rowHeight})) return std::nullopt;
  const int32_t middle = std::max(frame.width, rowWidth);
  out.map = TBox{0, 0, frame.width, frame.height};
  out.mapCell = TBox{0, 0, middle, frame.height};
  // The row takes the height the map leaves; its last view the width the map leaves.
  int32_t left = 0;
  std::size_t index = 0;
  const auto place = [&](const std::optional<TExtent>& view, std::optional<TBox>& box) {
    if (!view) return;
    const bool last = ++index == row.size();
    const int32_t width = last ? middle - left : view->width;
    box = TBox{left, frame.height, width, H - frame.height};
    left += width;
  };
  place(in.patchInfo, out.patchInfo);
  place(in.birdsInfo, out.birdsInfo);
  place(in.task, out.task);
  StackGraphs(in, middle, out);
  return out;
}

}  // namespace

TArrangement ArrangeViews(const TArrangementInput& in) {
  TArrangement out = ArrangeInColumn(in);
  // A task window below the map, or the info views in a row below it, win where they let the
  // map grow.
  if (in.task && in.mapPatches) {
    TArrangement taskBelow = ArrangeInColumn(in, true);
    if (taskBelow.zoom > out.zoom) out = std::move(taskBelow);
  }
  if (std::optional<TArrangement> below = ArrangeBelowMap(in); below && below->zoom > out.zoom) {
    return *below;
  }
  return out;
}

TArrangement ArrangeInColumn(const TArrangementInput& in, bool taskBelowMap) {
  TArrangement out;
  const int32_t W = in.area.width;
  const int32_t H = in.area.height;
  int32_t left = 0;
  const bool taskPlaced = StackLeftColumn(in, taskBelowMap, out, left);
  const TExtent taskBelow = taskPlaced ? TExtent{} : *in.task;

  // The middle: the map view on top, a task window that found no room on the left below it.
  const int32_t graphMin = in.graphs > 0 ? GraphColumnMinWidth(W) : 0;
  int32_t middle = 0;
  if (in.mapView) {
    const TExtent room{std::max(0, W - left - graphMin), std::max(0, H - taskBelow.height)};
    TExtent frame = MapFrame(kEmptyMapCell, {}, 1);
    if (in.mapPatches) {
      out.zoom = in.fixedZoom ? *in.fixedZoom : LargestFittingZoom(*in.mapPatches, in.frame, room);
      frame = MapFrame(*in.mapPatches, in.frame, out.zoom);
    } else if (in.fixedZoom) {
      out.zoom = *in.fixedZoom;
    }
    out.map = TBox{left, 0, frame.width, frame.height};
    middle = frame.width;
  }
  if (!taskPlaced) {
    middle = std::max(middle, taskBelow.width);
    const int32_t top = out.map ? out.map->Bottom() : 0;
    out.task = TBox{left, top, middle, std::max(taskBelow.height, H - top)};
  }
  if (out.map) {
    out.mapCell = TBox{left, 0, middle, out.task && !taskPlaced ? out.task->top : H};
  }

  // The graphs share the rest of the width and the whole height.
  StackGraphs(in, left + middle, out);
  return out;
}

}  // namespace ornavel
