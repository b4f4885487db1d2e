// The graphs' lines drawn straight into the pixels of a picture, exactly as the window's
// one-pixel aliased pen with square caps draws them (Qt 6's cosmetic stroker): the same pixels,
// for a small part of the toolkit's cost per stroke. A long run's graphs draw thousands of
// short strokes at every generation.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Utilities.h"

namespace ornavel {

// Rows of 32-bit pixels standing for the pixels [Left, Left + Width) × [Top, Top + Height) of
// a paint box; a row is Stride pixels long.
struct TPixelCanvas {
  uint32_t* Pixels = nullptr;
  int32_t Stride = 0;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

// Whether DrawAliasedPolyline draws these vertices as the pen would: at least two, each inside
// the rectangle (the pen cuts strokes that leave the device it draws on, and that moves their
// pixels), no two in a row the same, and the last not the first (the pen joins such a
// polyline's ends as a closed one).
bool DrawsAsThePen(const std::vector<TPoint>& vertices, const TRect& inside);

// Sets the pixels that the pen lights along the polyline to `color`, those inside the canvas.
// The vertices are paint-box pixels for which DrawsAsThePen holds.
void DrawAliasedPolyline(TPixelCanvas& canvas, const std::vector<TPoint>& vertices, uint32_t color);

}  // namespace ornavel
