#include "app/AliasedLines.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace ornavel {

namespace {

// Ends of a stroke that the square cap lengthens by half a pixel.
enum TCaps : int { kNoCaps = 0, kCapBegin = 1, kCapEnd = 2 };

// Which way the last stroke went. Where a stroke turns straight back, the turn gets a cap.
enum TDirection : int {
  kNoDirection = 0,
  kDown = 1,
  kUp = 2,
  kRight = 4,
  kLeft = 8,
  kVertical = kDown | kUp,
  kHorizontal = kRight | kLeft,
};

int SwapCaps(int caps) {
  return ((caps & kCapBegin) << 1) | ((caps & kCapEnd) >> 1);
}

// The pen's strokes, one after another. Coordinates are 26.6 fixed point along the stroke's
// major axis and 16.16 across it, rounded as the toolkit rounds them; the pen remembers where
// and which way the last stroke ended, so that strokes meet without a gap or a pixel set twice.
class TAliasedPen {
 public:
  TAliasedPen(TPixelCanvas& canvas, uint32_t color) : canvas_(canvas), color_(color) {}

  void Stroke(TPoint from, TPoint to, int caps) {
    // Most of a graph's strokes go straight up, down or along: they are drawn without the
    // arithmetic of a slope.
    if (to.x == from.x) {
      if (to.y != from.y) StraightStroke<true>(from, to, caps);
    } else if (to.y == from.y) {
      StraightStroke<false>(from, to, caps);
    } else if (std::abs(to.x - from.x) < std::abs(to.y - from.y)) {
      StrokeAlong<true>(from, to, caps);
    } else {
      StrokeAlong<false>(from, to, caps);
    }
  }

 private:
  // Steep strokes step along y, flat ones along x.
  template <bool Steep>
  static int32_t Along(TPoint p) {
    return Steep ? p.y : p.x;
  }
  template <bool Steep>
  static int32_t Across(TPoint p) {
    return Steep ? p.x : p.y;
  }
  template <bool Steep>
  static TPoint Pixel(int32_t across, int32_t along) {
    return Steep ? TPoint{across, along} : TPoint{along, across};
  }

  template <bool Steep>
  void StrokeAlong(TPoint from, TPoint to, int caps);
  // A stroke that keeps its place across: StrokeAlong without a slope, where every position is
  // a whole pixel.
  template <bool Steep>
  void StraightStroke(TPoint from, TPoint to, int caps);
  // Where the stroke must start or end one pixel off to meet the last one. Inline: every
  // stroke asks.
  template <bool Steep>
  [[gnu::always_inline]] void MeetLastStroke(TPoint first, bool reversed, bool axisAligned,
                                             int direction, int32_t& along, int32_t& end,
                                             int64_t& across, int64_t step, TPoint& last) const;

  // Sets `count` pixels from `along` on, `step` apart across.
  template <bool Steep, bool Straight>
  void Run(int32_t along, int32_t count, int64_t across, int64_t step);

  // Four pixels a time where it can: a flat stroke is long.
  void Fill(uint32_t* pixels, int32_t count) const {
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
      pixels[i] = color_;
      pixels[i + 1] = color_;
      pixels[i + 2] = color_;
      pixels[i + 3] = color_;
    }
    for (; i < count; ++i) pixels[i] = color_;
  }

  bool Inside(TPoint pixel) const {
    return pixel.x >= canvas_.Left && pixel.y >= canvas_.Top &&
           pixel.x - canvas_.Left < canvas_.Width && pixel.y - canvas_.Top < canvas_.Height;
  }
  std::ptrdiff_t Index(int32_t x, int32_t y) const {
    return static_cast<std::ptrdiff_t>(y - canvas_.Top) * canvas_.Stride + (x - canvas_.Left);
  }

  TPixelCanvas& canvas_;
  uint32_t color_;
  TPoint lastPixel_{INT_MIN, INT_MIN};  // none yet
  int lastDirection_ = kNoDirection;
  bool lastAxisAligned_ = false;
};

template <bool Steep>
void TAliasedPen::StrokeAlong(TPoint from, TPoint to, int caps) {
  int32_t begin = Along<Steep>(from) * 64;
  int32_t finish = Along<Steep>(to) * 64;
  int32_t acrossBegin = Across<Steep>(from) * 64;
  int32_t acrossFinish = Across<Steep>(to) * 64;
  int direction = Steep ? kDown : kRight;
  // A stroke is walked in increasing order along its axis.
  const bool reversed = begin > finish;
  if (reversed) {
    std::swap(begin, finish);
    std::swap(acrossBegin, acrossFinish);
    caps = SwapCaps(caps);
    direction = Steep ? kUp : kLeft;
  }
  const int64_t step = int64_t{acrossFinish - acrossBegin} * 65536 / (finish - begin);
  int64_t across = int64_t{acrossBegin} * 1024;
  if ((lastDirection_ ^ (Steep ? kVertical : kHorizontal)) == direction) {
    caps |= reversed ? kCapEnd : kCapBegin;
  }
  if (caps & kCapBegin) {
    begin -= 32;
    across -= step >> 1;
  }
  if (caps & kCapEnd) finish += 32;
  int32_t along = (begin + 32) >> 6;
  int32_t end = (finish + 32) >> 6;
  // A cap that rounded past the last stroke's end is taken back.
  if ((caps & kCapBegin) && Along<Steep>(lastPixel_) == along + 1) ++along;
  TPoint last = lastPixel_;
  if (along != end) {
    across += (int64_t{along * 64 + (step > 0 ? 32 : 0) - begin} * step) >> 6;
    TPoint first = Pixel<Steep>(static_cast<int32_t>(across >> 16), along);
    last = Pixel<Steep>(static_cast<int32_t>((across + (end - along - 1) * step) >> 16), end - 1);
    if (reversed) std::swap(first, last);
    const bool axisAligned = std::abs(step) < (1 << 14);
    if (lastPixel_.x != INT_MIN) {
      MeetLastStroke<Steep>(first, reversed, axisAligned, direction, along, end, across, step,
                            last);
    }
    lastDirection_ = direction;
    lastAxisAligned_ = axisAligned;
    // At least one pixel, even where meeting the last stroke left none.
    Run<Steep, false>(along, std::max(end - along, 1), across, step);
  }
  lastPixel_ = last;
}

template <bool Steep>
void TAliasedPen::StraightStroke(TPoint from, TPoint to, int caps) {
  const int32_t across = Across<Steep>(from);
  int32_t along = Along<Steep>(from);
  int32_t end = Along<Steep>(to);
  int direction = Steep ? kDown : kRight;
  const bool reversed = along > end;
  if (reversed) {
    std::swap(along, end);
    caps = SwapCaps(caps);
    direction = Steep ? kUp : kLeft;
  }
  if ((lastDirection_ ^ (Steep ? kVertical : kHorizontal)) == direction) {
    caps |= reversed ? kCapEnd : kCapBegin;
  }
  // Half a pixel more at the start still rounds to the first pixel; at the end it reaches the
  // last one.
  if (caps & kCapEnd) ++end;
  if ((caps & kCapBegin) && Along<Steep>(lastPixel_) == along + 1) ++along;
  TPoint last = lastPixel_;
  if (along != end) {
    TPoint first = Pixel<Steep>(across, along);
    last = Pixel<Steep>(across, end - 1);
    if (reversed) std::swap(first, last);
    int64_t place = int64_t{across} * 65536;
    if (lastPixel_.x != INT_MIN) {
      MeetLastStroke<Steep>(first, reversed, true, direction, along, end, place, 0, last);
    }
    lastDirection_ = direction;
    lastAxisAligned_ = true;
    Run<Steep, true>(along, std::max(end - along, 1), place, 0);
  }
  lastPixel_ = last;
}

template <bool Steep, bool Straight>
void TAliasedPen::Run(int32_t along, int32_t count, int64_t across, int64_t step) {
  const auto at = [&](int32_t i) {
    return Pixel<Steep>(static_cast<int32_t>((across + i * step) >> 16), along + i);
  };
  if (!Inside(at(0)) || !Inside(at(count - 1))) {
    for (int32_t i = 0; i < count; ++i) {
      if (const TPoint pixel = at(i); Inside(pixel))
        canvas_.Pixels[Index(pixel.x, pixel.y)] = color_;
    }
    return;
  }
  // The run moves one way across, so its pixels lie between its ends, inside the canvas.
  const TPoint first = at(0);
  if constexpr (Straight) {
    const std::ptrdiff_t start = Index(first.x, first.y);
    if (Steep) {
      for (int32_t i = 0; i < count; ++i) canvas_.Pixels[start + i * canvas_.Stride] = color_;
    } else {
      Fill(canvas_.Pixels + start, count);
    }
  } else {
    for (int32_t i = 0; i < count; ++i, across += step) {
      const auto onto = static_cast<int32_t>(across >> 16);
      canvas_.Pixels[Steep ? Index(onto, along + i) : Index(along + i, onto)] = color_;
    }
  }
}

template <bool Steep>
inline void TAliasedPen::MeetLastStroke(TPoint first, bool reversed, bool axisAligned,
                                        int direction, int32_t& along, int32_t& end,
                                        int64_t& across, int64_t step, TPoint& last) const {
  const int32_t gapX = std::abs(lastPixel_.x - first.x);
  const int32_t gapY = std::abs(lastPixel_.y - first.y);
  if (first == lastPixel_) {
    // That pixel is set already.
    if (reversed) {
      --end;
    } else {
      ++along;
      across += step;
    }
  } else if (lastDirection_ != direction &&
             ((axisAligned && lastAxisAligned_ && gapX != 0 && gapY != 0) || gapX > 1 ||
              gapY > 1)) {
    // A pixel between the two strokes would stay unset.
    if (reversed) {
      ++end;
    } else {
      --along;
      across -= step;
    }
  } else if (lastDirection_ == direction && gapX <= 1 && gapY > 1) {
    across += step >> 1;
    const int64_t lastAcross = reversed ? across : across + (end - along - 1) * step;
    (Steep ? last.x : last.y) = static_cast<int32_t>(lastAcross >> 16);
  }
}

}  // namespace

bool DrawsAsThePen(const std::vector<TPoint>& vertices, const TRect& inside) {
  if (vertices.size() < 2 || vertices.front() == vertices.back()) return false;
  // One pass without early exits: the bounds and the repeats are told at the end.
  TRect bounds{vertices[0].x, vertices[0].y, vertices[0].x, vertices[0].y};
  bool repeats = false;
  for (std::size_t i = 1; i < vertices.size(); ++i) {
    const TPoint p = vertices[i];
    bounds.Left = std::min(bounds.Left, p.x);
    bounds.Right = std::max(bounds.Right, p.x);
    bounds.Top = std::min(bounds.Top, p.y);
    bounds.Bottom = std::max(bounds.Bottom, p.y);
    repeats |= p == vertices[i - 1];
  }
  return !repeats && bounds.Left >= inside.Left && bounds.Right <= inside.Right &&
         bounds.Top >= inside.Top && bounds.Bottom <= inside.Bottom;
}

void DrawAliasedPolyline(TPixelCanvas& canvas, const std::vector<TPoint>& vertices,
                         uint32_t color) {
  TAliasedPen pen(canvas, color);
  int caps = kCapBegin;
  for (std::size_t i = 1; i < vertices.size(); ++i) {
    if (i + 1 == vertices.size()) caps |= kCapEnd;
    pen.Stroke(vertices[i - 1], vertices[i], caps);
    caps = kNoCaps;
  }
}

}  // namespace ornavel
