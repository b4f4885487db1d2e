#include "views/MapViewLogic.h"

#include <algorithm>
#include <cmath>

#include "core/Utilities.h"

namespace ornavel {

namespace {

constexpr int32_t kMinScaledSide = 10;

}  // namespace

int32_t ScaledSize(int32_t patches, double zoom) {
  return RoundToInt32(patches * zoom);
}

int32_t PatchAtPixel(int pixel, double zoom) {
  return RoundToInt32(pixel / zoom);
}

std::optional<double> FitZoom(double requested, int32_t mapWidth, int32_t mapHeight) {
  // Without patches on a side, or with a factor that is not a positive number, the doubling
  // below could never reach the minimum size.
  if (mapWidth <= 0 || mapHeight <= 0 || !std::isfinite(requested) || requested < 0) {
    return std::nullopt;
  }
  double zoom = requested == 0 ? static_cast<double>(kMinScaledSide) / mapWidth : requested;
  // Ends: the factor is positive, so it reaches the minimum after at most about 1100 doublings
  // even from the smallest double.
  while (RoundHalfEven(mapWidth * zoom) < kMinScaledSide ||
         RoundHalfEven(mapHeight * zoom) < kMinScaledSide) {
    zoom *= 2;
  }
  if (RoundHalfEven(mapWidth * zoom) > kMaxScaledSide ||
      RoundHalfEven(mapHeight * zoom) > kMaxScaledSide) {
    return std::nullopt;
  }
  return zoom;
}

QPoint TextOrigin(QPoint anchor, QSize text, QSize area) {
  return {std::min(anchor.x(), area.width() - text.width()),
          std::min(anchor.y(), area.height() - text.height())};
}

QRgb RgbFromColorRef(uint32_t colorRef) {
  return qRgb(static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
              static_cast<int>((colorRef >> 16) & 0xFF));
}

}  // namespace ornavel
