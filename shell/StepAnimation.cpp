/*
 * Works out the animation's pauses and a young bird's look at a sub-step, cuts texts to the map's
 * width, and draws each animation step on the map view. The painter reads the shared TStepExample
 * that the worker fills. Steps that read the young or the trails take its lock, and every public
 * step ends with an immediate repaint. Bird, Nest and Substep first redraw the background through
 * the caller's callback, so the previous step's drawing is wiped. Flap and Young draw over the
 * picture already there.
 */
#include "shell/StepAnimation.h"

#include <QFontMetrics>
#include <algorithm>
#include <utility>

#include "core/BirdLinkedList.h"
#include "core/Birds.h"
#include "core/Map.h"
#include "ui/Appearance.h"
#include "views/MapView.h"

namespace ornavel {

// With delay 2, a flap waits 300 ms, a nest pause 1200 ms and a sub-step 110 ms. With delay 0 they
// are still 100, 400 and 10 ms, so no pause is zero.
int32_t ExampleWaitMs(TExampleWait wait, int32_t delay) {
  switch (wait) {
    case TExampleWait::Flap:
      return (delay + 1) * 100;
    case TExampleWait::Nest:
      return (delay + 1) * 400;
    case TExampleWait::Substep:
      return delay * 50 + 10;
  }
  // Reached only for a value outside the enumeration, which then gets no pause.
  return 0;
}

TExampleMark ExampleYoungMark(TBird& young, int32_t tick, bool done, bool showOtherBirds) {
  const TPoint p = young.GetPosition();
  const Tmap& map = *young.Map();
  const uint32_t inverted = young.Color().InvertedColorRef();
  TExampleMark mark;
  mark.Color = showOtherBirds ? inverted : young.Color().ToColorRef();
  mark.Line1 = "Paměť : " + QString::fromStdString(young.MemoryText());
  mark.Line2 = "Pole : " + QString::fromStdString(map.MainSignNames(p)) + " " +
               QString::fromStdString(map.SubSignNames(p));
  // Nesting wins over the done flag: a nesting young keeps its circle and base colour after the
  // search ends. Only a flying young turns into a cross, in the inverted colour, even with the
  // other birds hidden.
  if (young.WantsToNest(tick)) {
    mark.Line2 += " = Hnízdíci";
    mark.Shape = TExampleMark::TShape::Circle8;
  } else {
    mark.Line2 += " = Flying";
    mark.Shape = done ? TExampleMark::TShape::Cross10 : TExampleMark::TShape::Circle4;
    if (done) mark.Color = inverted;
  }
  return mark;
}

QString FitToWidth(const QString& text, int width) {
  // The map view writes its texts in the small font.
  const QFontMetrics metrics(SmallFont());
  // A text that already fits is returned unchanged. The width is clamped at zero before eliding,
  // so a negative canvas width is never passed on.
  if (metrics.horizontalAdvance(text) <= width) return text;
  return metrics.elidedText(text, Qt::ElideRight, std::max(width, 0));
}

TStepExample::~TStepExample() { Release(); }

void TStepExample::Release() {
  std::lock_guard lock(Lock);
  // The marker birds of each trail are freed by ClearAndFree before clear() destroys the list
  // objects. The young are owned by unique_ptr and go with their vector.
  for (auto& trail : ExampleTrails) trail->ClearAndFree();
  ExampleTrails.clear();
  ExampleYoung.clear();
}

// The worker changes the young, the trails and the tick under the example's lock; the bird
// buttons may ask for a picture at any moment, so the steps that draw them hold it too.

TExamplePainter::TExamplePainter(TMMap& map, TStepExample& example,
                                 std::function<void()> background)
    : map_(map), example_(example), background_(std::move(background)) {}

void TExamplePainter::Text(const QString& text, int x, int y) {
  map_.DrawText(FitToWidth(text, map_.Canvas().width()), x, y);
}

void TExamplePainter::TextLines(const QString& line1, const QString& line2, int x, int y) {
  const int width = map_.Canvas().width();
  map_.DrawTextLines(FitToWidth(line1, width), FitToWidth(line2, width), x, y);
}

void TExamplePainter::Bird() {
  const TBird* parent = example_.ExampleBird;
  if (parent == nullptr) return;
  background_();
  Text("Paměť: " + QString::fromStdString(parent->MemoryText()), parent->X(), parent->Y());
  map_.RepaintNow();
}

void TExamplePainter::Flap() {
  const TBird* parent = example_.ExampleBird;
  if (parent == nullptr) return;
  // The size grows by three per phase, so phase 4 draws size 12. The background is not redrawn, so
  // the pulses pile up on the picture.
  map_.DrawCircle(example_.FlapPhase * 3, parent->X(), parent->Y(), parent->Color().ToColorRef());
  map_.RepaintNow();
}

// Needs ExampleBird set, which Nest and Substep check first. It does not repaint, and leaves that
// to its caller.
void TExamplePainter::Parent() {
  const TBird* parent = example_.ExampleBird;
  map_.DrawCircle(6, parent->X(), parent->Y(), parent->Color().ToColorRef());
  TextLines(QString::fromStdString(parent->MemoryText()),
            "Počet potomků: " + QString::number(example_.ExampleYoungCount), parent->X(),
            parent->Y());
}

void TExamplePainter::Nest() {
  if (example_.ExampleBird == nullptr) return;
  background_();
  Parent();
  map_.RepaintNow();
}

// Takes the lock because the worker may be adding young. The number shown is the count so far,
// e.g. 3 once the third young is in. Earlier young stay visible because nothing is wiped.
void TExamplePainter::Young() {
  std::lock_guard lock(example_.Lock);
  if (example_.ExampleYoung.empty()) return;
  const TBird& young = *example_.ExampleYoung.back();
  map_.DrawCircle(4, young.X(), young.Y(), young.Color().ToColorRef());
  TextLines("potomek č. " + QString::number(example_.ExampleYoung.size()),
            QString::fromStdString(young.MemoryText()), young.X(), young.Y());
  map_.RepaintNow();
}

void TExamplePainter::Substep() {
  std::lock_guard lock(example_.Lock);
  // The whole frame is drawn under the lock, so the worker cannot change the young, trails or tick
  // in the middle of it.
  background_();
  if (example_.ExampleBird != nullptr) Parent();
  for (std::size_t k = 0; k < example_.ExampleYoung.size(); ++k) {
    TBird& young = *example_.ExampleYoung[k];
    const TExampleMark mark = ExampleYoungMark(young, example_.ExampleTick, example_.ExampleDone,
                                               example_.ShowOtherBirds);
    switch (mark.Shape) {
      case TExampleMark::TShape::Circle8:
        map_.DrawCircle(8, young.X(), young.Y(), mark.Color);
        break;
      case TExampleMark::TShape::Circle4:
        map_.DrawCircle(4, young.X(), young.Y(), mark.Color);
        break;
      case TExampleMark::TShape::Cross10:
        map_.DrawCross(10, young.X(), young.Y(), mark.Color);
        break;
    }
    // Trails are matched to young by index. A young whose trail is not yet in the list is drawn
    // without one.
    if (k < example_.ExampleTrails.size()) {
      map_.DrawTrail(*example_.ExampleTrails[k], example_.ShowOtherBirds);
    }
    TextLines(mark.Line1, mark.Line2, young.X(), young.Y());
  }
  map_.RepaintNow();
}

}  // namespace ornavel
