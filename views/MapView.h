// The map view: one picture of the map, one pixel per patch at zoom 1, scaled by a zoom factor,
// with a popup menu that asks the main window for other pictures and drawing operations for the
// step animation.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

#include "views/Module.h"

class QAction;
class QMdiArea;

namespace ornavel {

class TBirdLinkedList;
class TBitmap;
class TMapImage;

class TMMap : public TModule {
  Q_OBJECT

 public:
  // Titled "Mapa", zoom 1.0, empty (0 × 0, no picture) until SetMapSize and ShowPicture.
  TMMap(QMdiArea* area, IMainForm& mainForm);

  // "Mapa" for an empty name, else "Mapa - " + name.
  void SetTitle(const QString& name);
  // Stores the map size and sizes the window to the scaled map; draws nothing.
  void SetMapSize(int32_t width, int32_t height);
  // Copies the picture (the view never refers to the caller's bitmap) and draws it: unscaled at
  // zoom 1, else stretched to the picture's size × zoom. Drawings over the old picture are gone.
  void ShowPicture(const TBitmap& picture);
  // Applies the zoom rule, resizes and redraws the last picture to the scaled map; a request the
  // rule refuses changes nothing. The zoom is then the user's: the arrangement keeps it.
  void SetZoom(double zoom);
  // The zoom the arrangement found, unless the user chose one.
  void ArrangeZoom(double zoom);
  double Zoom() const { return zoom_; }
  QSize MapSize() const { return {mapWidth_, mapHeight_}; }
  bool ZoomChosen() const { return zoomChosen_; }
  // Shows nothing until the next picture: the map it showed is gone.
  void ForgetPicture();
  // The generation the shown picture belongs to, for the name an exported picture is offered.
  void SetGeneration(int32_t generation) { generation_ = generation; }
  // "Fitness - generace 40": the picture's name and generation.
  QString ExportName() const;

  // Drawing over the current picture; x and y are patches, colours colour references
  // (R + 256 × G + 65536 × B). The view shows the result at its next paint (see RepaintNow).
  // A circle with a black outline in the box ±(size div 2) pixels around the patch.
  void DrawCircle(int size, int x, int y, uint32_t colorRef);
  // Two diagonal strokes of width 3 across the box ±(size div 2) pixels around the patch.
  void DrawCross(int size, int x, int y, uint32_t colorRef);
  // Text from the patch's pixel, moved left and up to stay inside the view.
  void DrawText(const QString& text, int x, int y);
  // Two lines, one below the other, placed as one block like DrawText.
  void DrawTextLines(const QString& line1, const QString& line2, int x, int y);
  // The first bird as a circle of size 4, every further one as a pixel, in the birds' colours or
  // (inverted) their inverted colours. Moves the list's cursor.
  void DrawTrail(TBirdLinkedList& birds, bool inverted);
  // Paints the view at once, not at the next turn of the event loop.
  void RepaintNow();

  // What the view shows: Wz × Hz pixels, the scaled map.
  const QImage& Canvas() const { return canvas_; }
  // The widget that shows the canvas and carries the cursor, the mouse and the popup menu.
  QWidget* Image() const;

 private:
  void BuildMenu();
  QAction* AddMenuItem(const QString& caption, const char* name);
  void AskFitnessDisturbance();
  void AskZoom();
  void PatchHovered(QPoint pixel);

  // The canvas, the image widget and the client area to the scaled map size.
  void ResizeToMap();
  void ApplyZoom(double zoom);
  void DrawPicture(QSize target);
  QPoint PixelOf(int x, int y) const;
  template <class Draw>
  void PaintCanvas(Draw&& draw);

  TMapImage* image_;
  int32_t mapWidth_ = 0;
  int32_t mapHeight_ = 0;
  double zoom_ = 1.0;
  bool zoomChosen_ = false;
  QString name_;
  int32_t generation_ = 0;
  QImage picture_;  // the last picture, a copy of the caller's bitmap
  QImage canvas_;   // the picture at the zoom with the drawings over it
};

}  // namespace ornavel
