// The lines of a graph's shown series. Where the painter draws whole pixels onto a raster
// device, the lines are drawn by the graph's own pen into a picture laid over the graph, which
// lights the toolkit pen's pixels at a small part of its cost; elsewhere (a scaled screen, a
// line leaving the device) the toolkit's pen draws them.
#pragma once

#include <QImage>

class QPainter;

namespace ornavel {

class TGraphLayout;

class TGraphLines {
 public:
  // Draws the vertices of the shown series, in the order of the graph, over what is painted.
  void Draw(QPainter& painter, const TGraphLayout& graph);

 private:
  QImage picture_;  // kept from paint to paint, so that its memory is reused
};

}  // namespace ornavel
