#include "views/GraphLines.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/AliasedLines.h"
#include "app/GraphLayout.h"
#include "ui/Appearance.h"

namespace ornavel {

namespace {

// The paint-box pixels where the graph's own pen draws what the toolkit's would: only for a
// painter that maps the paint box by whole pixels onto a raster device of 32-bit pixels,
// painting opaquely and without antialiasing, and only inside that device.
std::optional<TRect> OwnPenBounds(QPainter& painter, int32_t width, int32_t height) {
  const QPaintEngine* engine = painter.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return std::nullopt;
  const QPaintDevice* device = engine->paintDevice();
  if (device == nullptr || device->depth() != 32) return std::nullopt;
  const QTransform transform = painter.deviceTransform();
  if (transform.type() > QTransform::TxTranslate || transform.dx() != std::round(transform.dx()) ||
      transform.dy() != std::round(transform.dy())) {
    return std::nullopt;
  }
  if (painter.opacity() != 1.0 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
      painter.testRenderHint(QPainter::Antialiasing) || painter.hasClipping()) {
    return std::nullopt;
  }
  const auto dx = static_cast<int32_t>(transform.dx());
  const auto dy = static_cast<int32_t>(transform.dy());
  return TRect{std::max(0, -dx), std::max(0, -dy), std::min(width, device->width() - dx) - 1,
               std::min(height, device->height() - dy) - 1};
}

// The graph's lines lie on its X axis's columns, from the top of the paint box down to the
// axis, give or take a pixel: the picture covers that much of what the own pen may draw.
TRect LinesBox(const TGraphLayout& graph, const TRect& own) {
  const int32_t left = std::min(graph.Origin().x, graph.XAxisEnd().x) - 1;
  const int32_t right = std::max(graph.Origin().x, graph.XAxisEnd().x) + 1;
  return TRect{std::max(own.Left, left), own.Top, std::min(own.Right, right),
               std::min(own.Bottom, graph.Origin().y + 1)};
}

}  // namespace

void TGraphLines::Draw(QPainter& painter, const TGraphLayout& graph) {
  const std::optional<TRect> own = OwnPenBounds(painter, graph.Width(), graph.Height());
  const TRect box = own ? LinesBox(graph, *own) : TRect{0, 0, -1, -1};
  const int32_t boxWidth = box.Right - box.Left + 1;
  const int32_t boxHeight = box.Bottom - box.Top + 1;
  bool drawn = false;  // whether the picture holds lines not yet laid over the graph
  TPixelCanvas canvas;
  const auto clearPicture = [&] {
    if (picture_.size() != QSize(boxWidth, boxHeight)) {
      picture_ = QImage(boxWidth, boxHeight, QImage::Format_ARGB32_Premultiplied);
    }
    picture_.fill(Qt::transparent);
    canvas = {reinterpret_cast<uint32_t*>(picture_.bits()),
              static_cast<int32_t>(picture_.bytesPerLine() / 4),
              box.Left,
              box.Top,
              boxWidth,
              boxHeight};
  };
  const auto layOver = [&] {
    if (!drawn) return;
    painter.drawImage(QPoint(box.Left, box.Top), picture_);
    drawn = false;
  };
  // Whole-numbered points in reals: the engine draws them as it draws QPoints, without
  // converting them first.
  std::vector<QPointF> polyline;
  for (int32_t k = 0; k < graph.ShownSeries(); ++k) {
    const auto series = static_cast<std::size_t>(graph.Order()[static_cast<std::size_t>(k)]);
    const std::vector<TPixel>& vertices = graph.Vertices()[series];
    const QColor color = ToQColor(graph.Colors()[series]);
    if (boxWidth > 0 && boxHeight > 0 && DrawsAsThePen(vertices, box)) {
      if (!drawn) clearPicture();
      drawn = true;
      DrawAliasedPolyline(canvas, vertices, color.rgb());
      continue;
    }
    // The lines drawn so far lie under this one.
    layOver();
    polyline.resize(vertices.size());
    std::transform(vertices.begin(), vertices.end(), polyline.begin(),
                   [](TPixel pixel) { return QPointF(pixel.x, pixel.y); });
    painter.setPen(QPen(color, 1, Qt::SolidLine));
    painter.drawPolyline(polyline.data(), static_cast<int>(polyline.size()));
  }
  layOver();
}

}  // namespace ornavel
