// Where the main window's views stand: the arithmetic of the arrangement, without a screen.
// The graphs stand in a column on the right and the map view at the largest whole zoom that
// fits. The info views and a task window stand either in a column on the left (the task below
// the map when the column has no room for it) or in a row below the map, whichever gives the
// map the larger zoom. No view covers another.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace ornavel {

struct TExtent {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const TExtent&, const TExtent&) = default;
};

struct TBox {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t Right() const { return left + width; }
  int32_t Bottom() const { return top + height; }
  bool Overlaps(const TBox& other) const;
  bool Contains(const TBox& other) const;
  friend bool operator==(const TBox&, const TBox&) = default;
};

// What the arrangement is given. Sizes of views are the sizes of their frames.
struct TArrangementInput {
  TExtent area;
  // What a frame adds to the content it holds (title bar and borders).
  TExtent frame;
  // The info views as their contents want them, none when closed; the patch view may give up
  // height down to its minimum when a task window needs the room.
  std::optional<TExtent> patchInfo;
  int32_t patchInfoMinHeight = 0;
  std::optional<TExtent> birdsInfo;
  // The task window as its controls need it, none without one.
  std::optional<TExtent> task;
  // Whether the map view is open, and the map in patches when there is one.
  bool mapView = false;
  std::optional<TExtent> mapPatches;
  // A zoom the user chose: kept, the arrangement only places the view.
  std::optional<double> fixedZoom;
  int32_t graphs = 0;
};

struct TArrangement {
  std::optional<TBox> patchInfo;
  std::optional<TBox> birdsInfo;
  std::optional<TBox> task;
  // The room the map view has, and the view itself in it, at `zoom`.
  std::optional<TBox> mapCell;
  std::optional<TBox> map;
  double zoom = 1;
  // The graphs from top to bottom.
  std::vector<TBox> graphs;
};

// The narrowest the graph column is made while the map view takes room from it.
int32_t GraphColumnMinWidth(int32_t areaWidth);

// The largest whole zoom (at least 1) at which a map of these patches fits the room with its
// frame; a map too large even at 1 gets the largest 1/n that fits.
double LargestFittingZoom(TExtent patches, TExtent frame, TExtent room);

TArrangement ArrangeViews(const TArrangementInput& input);
// The info views in the column on the left, and the task window with them when it fits there
// and is not asked below the map.
TArrangement ArrangeInColumn(const TArrangementInput& input, bool taskBelowMap = false);

}  // namespace ornavel
