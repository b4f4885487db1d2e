#include "views/MapView.h"

#include <QAction>
#include <QFontMetrics>
#include <QLayout>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "ui/Appearance.h"
#include "ui/Controls.h"
#include "core/Birds.h"
#include "views/Exports.h"
#include "views/IMainForm.h"
#include "core/Map.h"
#include "views/MapViewLogic.h"
#include "ui/FieldRules.h"
#include "ui/Prompts.h"
#include "core/Utilities.h"

namespace ornavel {

// Shows the canvas at its top-left corner and reports the pixel under a moving mouse.
class TMapImage : public QWidget {
 public:
  TMapImage(const QImage& canvas, std::function<void(QPoint)> hovered, QWidget* parent)
      : QWidget(parent), canvas_(canvas), hovered_(std::move(hovered)) {
    // The canvas always covers the widget, so nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.drawImage(event->rect(), canvas_, event->rect());
  }
  void mouseMoveEvent(QMouseEvent* event) override { hovered_(event->position().toPoint()); }

 private:
  const QImage& canvas_;
  std::function<void(QPoint)> hovered_;
};

namespace {

// The caller's bitmap as an image of its own: the model may rewrite or reallocate its bitmaps
// on a worker thread while the view paints.
QImage CopyOf(const TBitmap& bitmap) {
  if (bitmap.Width() <= 0 || bitmap.Height() <= 0) return {};
  const QImage wrapped(bitmap.Bits(), bitmap.Width(), bitmap.Height(), bitmap.Stride(),
                       QImage::Format_BGR888);
  // The conversion copies; RGB32 is the format the painter draws fastest.
  return wrapped.convertToFormat(QImage::Format_RGB32);
}

// A canvas of the new size that keeps what the old one showed where both overlap.
QImage Resized(const QImage& canvas, QSize size) {
  if (size.isEmpty()) return {};
  QImage resized(size, QImage::Format_RGB32);
  resized.fill(Qt::white);
  if (!canvas.isNull()) QPainter(&resized).drawImage(0, 0, canvas);
  return resized;
}

}  // namespace

TMMap::TMMap(QMdiArea* area, IMainForm& mainForm) : TModule(area, mainForm) {
  SetTitle({});
  auto* client = new QWidget;
  image_ = new TMapImage(
      canvas_, [this](QPoint pixel) { PatchHovered(pixel); }, client);
  SetContent(client);
  BuildMenu();
  ResizeToMap();
}

QWidget* TMMap::Image() const {
  return image_;
}

void TMMap::SetTitle(const QString& name) {
  name_ = name;
  setWindowTitle(name.isEmpty() ? QStringLiteral("Mapa") : QStringLiteral("Mapa - ") + name);
}

void TMMap::SetMapSize(int32_t width, int32_t height) {
  mapWidth_ = width;
  mapHeight_ = height;
  ResizeToMap();
}

void TMMap::ShowPicture(const TBitmap& picture) {
  picture_ = CopyOf(picture);
  DrawPicture({ScaledSize(picture_.width(), zoom_), ScaledSize(picture_.height(), zoom_)});
}

void TMMap::SetZoom(double zoom) {
  if (!FitZoom(zoom, mapWidth_, mapHeight_)) return;
  zoomChosen_ = true;
  ApplyZoom(zoom);
}

void TMMap::ArrangeZoom(double zoom) {
  if (!zoomChosen_) ApplyZoom(zoom);
}

void TMMap::ApplyZoom(double zoom) {
  const std::optional<double> fitted = FitZoom(zoom, mapWidth_, mapHeight_);
  if (!fitted) return;
  zoom_ = *fitted;
  ResizeToMap();
  DrawPicture(canvas_.size());
}

void TMMap::ForgetPicture() {
  picture_ = QImage();
  if (!canvas_.isNull()) canvas_.fill(Qt::white);
  image_->update();
}

QString TMMap::ExportName() const {
  // The birds picture's title carries its generation; the name keeps only the picture's kind.
  const QString kind = name_.section(QStringLiteral(" - "), 0, 0);
  return (kind.isEmpty() ? QStringLiteral("Mapa") : kind) + QStringLiteral(" - generace ") +
         QString::number(generation_);
}

// --- the popup menu

void TMMap::BuildMenu() {
  image_->setContextMenuPolicy(Qt::ActionsContextMenu);
  OfferMenuFromKeyboard(*image_, QStringLiteral("Mapa"));
  // Several items open a box or a dialog; the view outlives every one of them.
  const auto handle = [this](QAction* item, auto action) {
    connect(item, &QAction::triggered, this, [this, action] {
      const TBoxScope scope(*this);
      ShowingErrors(action);
    });
  };
  handle(AddMenuItem(QStringLiteral("Krajina"), "LandscapeItem"),
         [this] { MainForm().ShowLandscape(); });
  handle(AddMenuItem(QStringLiteral("Fitness"), "FitnessItem"),
         [this] { MainForm().ShowFitness(0); });
  handle(AddMenuItem(QStringLiteral("Ptáci"), "BirdsItem"),
         [this] { MainForm().ShowLandscapeAndBirds(); });
  AddMenuItem({}, "SeparatorItem")->setSeparator(true);
  handle(AddMenuItem(QStringLiteral("Krajina..."), "DrawOrderItem"),
         [this] { MainForm().EditDrawOrder(); });
  handle(AddMenuItem(QStringLiteral("Fitness..."), "FitnessDisturbanceItem"),
         [this] { AskFitnessDisturbance(); });
  handle(AddMenuItem(QStringLiteral("Přiblížení"), "ZoomItem"), [this] { AskZoom(); });
  AddMenuItem({}, "ExportSeparatorItem")->setSeparator(true);
  handle(AddMenuItem(QStringLiteral("Uložit obrázek…"), "SavePictureItem"),
         [this] { AskAndSavePicture(canvas_, ExportName()); });
}

QAction* TMMap::AddMenuItem(const QString& caption, const char* name) {
  auto* item = new QAction(caption, image_);
  item->setObjectName(QString::fromLatin1(name));
  image_->addAction(item);
  return item;
}

void TMMap::AskFitnessDisturbance() {
  const TBoxScope scope(*this);
  const QString answer = Prompts().InputBox(QStringLiteral("Zobrazení fitness"),
                                            QStringLiteral("Rozrušení:"), QStringLiteral("0"));
  if (scope.Closed()) return;
  int32_t radius = 0;
  if (!TryStrToInt(answer.trimmed().toStdString(), radius)) {
    Prompts().Message(QStringLiteral("Prosím zadejte celočíselnou hodnotu."));
    return;
  }
  MainForm().ShowFitness(radius);
}

void TMMap::AskZoom() {
  const QString caption = QStringLiteral("Nastavit přiblížení");
  const TBoxScope scope(*this);
  const QString answer =
      Prompts().InputBox(caption, caption, QString::fromStdString(FormatReal(zoom_)));
  if (scope.Closed()) return;
  // A text that is not a number raises the parser's error, before anything changes.
  SetZoom(StrToFloat(TypedReal(answer)));
}

void TMMap::PatchHovered(QPoint pixel) {
  ShowingErrors([&] {
    MainForm().ShowPatchInfo(PatchAtPixel(pixel.x(), zoom_), PatchAtPixel(pixel.y(), zoom_));
  });
}

// --- sizes and pictures

void TMMap::ResizeToMap() {
  // Qt lays the window out without painting in between, so the order in which the three sizes
  // change cannot be seen.
  const QSize size(ScaledSize(mapWidth_, zoom_), ScaledSize(mapHeight_, zoom_));
  if (canvas_.size() != size) canvas_ = Resized(canvas_, size);
  image_->setFixedSize(size);
  SetClientSize(size);
}

void TMMap::DrawPicture(QSize target) {
  if (canvas_.isNull() || picture_.isNull()) return;
  // What the picture leaves uncovered must not keep pieces of an older picture.
  if (target.width() < canvas_.width() || target.height() < canvas_.height()) {
    canvas_.fill(Qt::white);
  }
  QPainter painter(&canvas_);
  if (target == picture_.size()) {
    painter.drawImage(0, 0, picture_);
  } else {
    painter.drawImage(QRect(QPoint(0, 0), target), picture_);
  }
  painter.end();
  image_->update();
}

// --- drawing over the picture

QPoint TMMap::PixelOf(int x, int y) const {
  return {ScaledSize(x, zoom_), ScaledSize(y, zoom_)};
}

template <class Draw>
void TMMap::PaintCanvas(Draw&& draw) {
  if (canvas_.isNull()) return;
  QPainter painter(&canvas_);
  painter.setFont(SmallFont());
  painter.setPen(Qt::black);
  draw(painter);
  painter.end();
  image_->update();
}

void TMMap::DrawCircle(int size, int x, int y, uint32_t colorRef) {
  PaintCanvas([&](QPainter& painter) {
    const int half = size / 2;
    const QPoint centre = PixelOf(x, y);
    painter.setBrush(QColor(RgbFromColorRef(colorRef)));
    // A stroked rectangle grows by the pen's width: this box covers centre ± half pixels.
    painter.drawEllipse(QRect(centre.x() - half, centre.y() - half, 2 * half, 2 * half));
  });
}

void TMMap::DrawCross(int size, int x, int y, uint32_t colorRef) {
  PaintCanvas([&](QPainter& painter) {
    const int half = size / 2;
    const QPoint centre = PixelOf(x, y);
    painter.setPen(QPen(QColor(RgbFromColorRef(colorRef)), 3));
    painter.drawLine(centre + QPoint(-half, -half), centre + QPoint(half, half));
    painter.drawLine(centre + QPoint(-half, half), centre + QPoint(half, -half));
  });
}

void TMMap::DrawText(const QString& text, int x, int y) {
  PaintCanvas([&](QPainter& painter) {
    const QFontMetrics metrics = painter.fontMetrics();
    const QSize extent(metrics.horizontalAdvance(text), metrics.height());
    const QPoint origin = TextOrigin(PixelOf(x, y), extent, canvas_.size());
    painter.drawText(origin.x(), origin.y() + metrics.ascent(), text);
  });
}

void TMMap::DrawTextLines(const QString& line1, const QString& line2, int x, int y) {
  PaintCanvas([&](QPainter& painter) {
    const QFontMetrics metrics = painter.fontMetrics();
    const int width = std::max(metrics.horizontalAdvance(line1), metrics.horizontalAdvance(line2));
    const QSize extent(width, 2 * metrics.height());
    const QPoint origin = TextOrigin(PixelOf(x, y), extent, canvas_.size());
    painter.drawText(origin.x(), origin.y() + metrics.ascent(), line1);
    painter.drawText(origin.x(), origin.y() + metrics.height() + metrics.ascent(), line2);
  });
}

void TMMap::DrawTrail(TBirdLinkedList& birds, bool inverted) {
  const auto colorOf = [inverted](const TBird& bird) {
    return inverted ? bird.Color().InvertedColorRef() : bird.Color().ToColorRef();
  };
  TBird* first = birds.First();
  if (first == nullptr) return;
  DrawCircle(4, first->X(), first->Y(), colorOf(*first));
  for (TBird* bird = birds.Next(); bird != nullptr; bird = birds.Next()) {
    const QPoint pixel = PixelOf(bird->X(), bird->Y());
    if (canvas_.rect().contains(pixel)) canvas_.setPixel(pixel, RgbFromColorRef(colorOf(*bird)));
  }
  image_->update();
}

void TMMap::RepaintNow() {
  image_->repaint();
}

}  // namespace ornavel
