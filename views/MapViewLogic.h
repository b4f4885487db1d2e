// The arithmetic of the map view: scaling between patches and pixels, the zoom rule and the
// placing of texts, kept apart from the widget so that it can be checked without a screen.
#pragma once

#include <QPoint>
#include <QRgb>
#include <QSize>
#include <cstdint>
#include <optional>

namespace ornavel {

// The largest side, in pixels, a zoom request may give the scaled map; a mistyped factor must
// not ask for an image of gigabytes.
inline constexpr int32_t kMaxScaledSide = 8192;

// R(patches × zoom): the pixels that many patches take at the zoom, halves to even.
int32_t ScaledSize(int32_t patches, double zoom);

// The patch under a pixel: R(pixel / zoom). The zoom must be above 0.
int32_t PatchAtPixel(int pixel, double zoom);

// The zoom a request settles on: 0 asks for a map 10 pixels wide; the factor then doubles until
// both scaled sides are at least 10 pixels. Nothing (the request is ignored) for a map without
// patches on a side, a negative or non-finite factor, or a scaled side above kMaxScaledSide.
std::optional<double> FitZoom(double requested, int32_t mapWidth, int32_t mapHeight);

// Top-left corner of a text block anchored at a point: moved left and up so that it ends inside
// an area of the given size when it would cross the right or bottom edge.
QPoint TextOrigin(QPoint anchor, QSize text, QSize area);

// The colour of a colour reference R + 256 × G + 65536 × B.
QRgb RgbFromColorRef(uint32_t colorRef);

}  // namespace ornavel
