#include "shell/StepAnimation.h"

#include "core/BirdLinkedList.h"
#include "core/Birds.h"
#include "core/Map.h"

namespace ornavel {

int32_t ExampleWaitMs(TExampleWait wait, int32_t delay) {
  switch (wait) {
    case TExampleWait::Flap:
      return (delay + 1) * 100;
    case TExampleWait::Nest:
      return (delay + 1) * 400;
    case TExampleWait::Substep:
      return delay * 50 + 10;
  }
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

TStepExample::~TStepExample() { Release(); }

void TStepExample::Release() {
  std::lock_guard lock(Lock);
  for (auto& trail : ExampleTrails) trail->ClearAndFree();
  ExampleTrails.clear();
  ExampleYoung.clear();
}

}  // namespace ornavel
