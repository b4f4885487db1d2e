// The graph's own pen on a canvas that covers only part of the paint box: it sets the pixels
// inside as a canvas over the whole box does, and touches nothing outside. (Its pixels against
// Qt's pen are checked in gui.LongGraphTest.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/AliasedLines.h"

namespace ornavel {
namespace {

constexpr int32_t kWidth = 40;
constexpr int32_t kHeight = 30;
constexpr uint32_t kBlank = 0;
constexpr uint32_t kGuard = 0xdeadbeef;
constexpr uint32_t kInk = 0xff123456;

// Random polylines inside the paint box, many of them straight or a column per stroke, with
// strokes that reach its edges.
std::vector<std::vector<TPoint>> Polylines(uint32_t seed, int count) {
  uint32_t state = seed;
  const auto next = [&state](int32_t n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int32_t>((state >> 8) % static_cast<uint32_t>(n));
  };
  std::vector<std::vector<TPoint>> polylines;
  while (static_cast<int>(polylines.size()) < count) {
    std::vector<TPoint> vertices{{next(kWidth), next(kHeight)}};
    const int kind = next(3);
    while (vertices.size() < static_cast<std::size_t>(2 + next(6))) {
      const TPoint last = vertices.back();
      TPoint p{next(kWidth), next(kHeight)};
      if (kind == 1) p.x = std::min(last.x + next(2), kWidth - 1);
      if (kind == 2 && next(2) == 0) p.x = next(2) == 0 ? 0 : kWidth - 1;
      if (kind == 2 && next(2) == 0) p.y = next(2) == 0 ? 0 : kHeight - 1;
      if (p != last) vertices.push_back(p);
    }
    if (DrawsAsThePen(vertices, TRect{0, 0, kWidth - 1, kHeight - 1})) {
      polylines.push_back(vertices);
    }
  }
  return polylines;
}

TEST(AliasedLinesTest, APartOfThePaintBoxGetsItsPixelsAndNothingElse) {
  // The part: columns 7 … 31 and rows 4 … 22, in a buffer with a guard frame around it.
  const TRect part{7, 4, 31, 22};
  const int32_t partWidth = part.Right - part.Left + 1;
  const int32_t partHeight = part.Bottom - part.Top + 1;
  const int32_t stride = partWidth + 2;
  for (const std::vector<TPoint>& vertices : Polylines(11, 3000)) {
    std::vector<uint32_t> whole(static_cast<std::size_t>(kWidth * kHeight), kBlank);
    TPixelCanvas all{whole.data(), kWidth, 0, 0, kWidth, kHeight};
    DrawAliasedPolyline(all, vertices, kInk);

    std::vector<uint32_t> framed(static_cast<std::size_t>(stride * (partHeight + 2)), kGuard);
    for (int32_t y = 0; y < partHeight; ++y) {
      for (int32_t x = 0; x < partWidth; ++x) framed[(y + 1) * stride + x + 1] = kBlank;
    }
    TPixelCanvas some{
        framed.data() + stride + 1, stride, part.Left, part.Top, partWidth, partHeight};
    DrawAliasedPolyline(some, vertices, kInk);

    for (int32_t y = -1; y <= partHeight; ++y) {
      for (int32_t x = -1; x <= partWidth; ++x) {
        const uint32_t got = framed[(y + 1) * stride + x + 1];
        const bool inside = x >= 0 && y >= 0 && x < partWidth && y < partHeight;
        const uint32_t expected = inside ? whole[(y + part.Top) * kWidth + x + part.Left] : kGuard;
        ASSERT_EQ(got, expected) << "pixel (" << x + part.Left << ", " << y + part.Top
                                 << ") of a polyline of " << vertices.size() << " vertices";
      }
    }
  }
}

// What the pen can draw as the toolkit's: enough vertices, none outside, none repeated next to
// itself, and the ends apart.
TEST(AliasedLinesTest, DrawsAsThePenOnlyWhatItDrawsAlike) {
  const TRect box{0, 0, 9, 9};
  const struct {
    std::vector<TPoint> vertices;
    bool alike;
  } cases[] = {
      {{{0, 0}, {9, 9}}, true},
      {{{0, 0}, {3, 4}, {9, 0}}, true},
      {{{0, 0}}, false},                  // one point
      {{}, false},                        // none
      {{{2, 2}, {5, 5}, {2, 2}}, false},  // closed
      {{{2, 2}, {5, 5}, {5, 5}, {7, 1}}, false},
      {{{0, 0}, {10, 3}}, false},  // right of the box
      {{{0, -1}, {3, 3}}, false},  // above it
      {{{0, 0}, {3, 10}}, false},  // below it
  };
  for (const auto& c : cases) EXPECT_EQ(DrawsAsThePen(c.vertices, box), c.alike);
}

}  // namespace
}  // namespace ornavel
