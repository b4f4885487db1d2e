// The step animation's state and rules: one bird of the population, its young made for the
// show, and their search drawn tick by tick. Nothing of it joins the population.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace ornavel {

class TBird;
class TBirdLinkedList;
class TMMap;

// The pauses of the animation, for the speed track bar's delay D in seconds.
enum class TExampleWait {
  Flap,     // after each pulse of the nest: (D + 1) × 100 ms
  Nest,     // after the nest picture, after each young and once more: (D + 1) × 400 ms
  Substep,  // after each sub-step: D × 50 + 10 ms
};
int32_t ExampleWaitMs(TExampleWait wait, int32_t delay);

// What a young looks like at a sub-step: its two text lines, its mark and the mark's colour.
struct TExampleMark {
  enum class TShape { Circle8, Circle4, Cross10 };
  QString Line1;
  QString Line2;
  TShape Shape = TShape::Circle4;
  uint32_t Color = 0;  // colour reference
};
// The young nesting at the tick gets a large circle; one still flying a small circle, or a
// cross when the search has ended. With the other birds shown the colours are inverted.
TExampleMark ExampleYoungMark(TBird& young, int32_t tick, bool done, bool showOtherBirds);

// A text of the animation cut to fit `width` pixels, ending in "…" where it is cut: a small map
// shows its texts inside it.
QString FitToWidth(const QString& text, int width);

// The animation's fields. The worker changes the young, the trails, the tick and the end flag
// under Lock; the user-interface thread draws them under Lock, since the two bird buttons may
// be pressed at any moment of the animation.
struct TStepExample {
  TStepExample() = default;
  ~TStepExample();
  TStepExample(const TStepExample&) = delete;
  TStepExample& operator=(const TStepExample&) = delete;

  // Frees the young and every trail marker.
  void Release();

  TBird* ExampleBird = nullptr;  // the parent: a bird of the population, not owned
  std::vector<std::unique_ptr<TBird>> ExampleYoung;
  // One trail per young: a marker bird per move, at the position the young left; owned.
  std::vector<std::unique_ptr<TBirdLinkedList>> ExampleTrails;
  int32_t ExampleTick = 0;
  int32_t ExampleYoungCount = 0;
  int32_t FlapPhase = 0;
  bool ShowOtherBirds = false;
  bool ExampleDone = false;
  mutable std::mutex Lock;
};

// The animation's drawing steps on the map view, each run by a hand-over and shown at once.
// The background is the landscape, with the other birds when they are shown; the caller draws
// it, since it reads the model.
class TExamplePainter {
 public:
  TExamplePainter(TMMap& map, TStepExample& example, std::function<void()> background);

  // The parent with its memory.
  void Bird();
  // A pulse of the nest being chosen.
  void Flap();
  // The parent on its nest with its memory and its number of young.
  void Nest();
  // The latest young, where it hatched.
  void Young();
  // Every young at the current tick of its search, with its trail.
  void Substep();

 private:
  void Parent();
  // Texts at a patch, cut to the map's width.
  void Text(const QString& text, int x, int y);
  void TextLines(const QString& line1, const QString& line2, int x, int y);

  TMMap& map_;
  TStepExample& example_;
  std::function<void()> background_;
};

}  // namespace ornavel
