/*
 * Paints the program's pictures with QPainter: the splash scene, the 19-pixel tool-bar glyphs with
 * their greyed disabled copies, and the emblem rendered from the built-in SVG at icon sizes.
 * SplashPicture builds the splash by layering painter functions from back to front. Those
 * functions share one perspective mapping (Ground and UnitAt) that places meadow patches, trees,
 * flowers and the nest. Variety comes only from Mix, a pure function of integer coordinates, and
 * the title outline is cached on first use, so the varied parts do not change between calls.
 * Glyphs are separate: GlyphImage paints one onto a transparent grid, and ToolGlyph pairs it with
 * DisabledGlyphImage's grey relief.
 */
#include "shell/Artwork.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace ornavel {

namespace {

// The splash size in pixels; several painters hard-code positions inside it, such as the sun at x
// 294 and hill curves ending at x 320.
constexpr int kSplashWidth = 320;
constexpr int kSplashHeight = 250;
// Side of the square tool-bar glyph image; the glyph painters use half-pixel coordinates on this
// grid so 1-pixel pens fall on pixel centres.
constexpr int kGlyphSide = 19;

// A fixed scramble of two integers: the "random" variety of the pictures, the same on every run
// and independent of the simulation's generator.
uint32_t Mix(int a, int b) {
  // Rounds of multiply, xor and shift spread the input bits over the result; callers take the low
  // bits (h & 1, h % 100) or shifted fields (h >> 8, h >> 16) as separate choices.
  uint32_t h = static_cast<uint32_t>(a) * 0x9E3779B1u;
  h ^= (static_cast<uint32_t>(b) + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// ---------------------------------------------------------------------------------------------
// Shapes of the splash.

// A sitting bird facing right inside the unit square: tail, body, head and beak as one outline.
QPainterPath BirdOutline() {
  QPainterPath body;
  body.addEllipse(QPointF(0.46, 0.60), 0.30, 0.21);
  QPainterPath head;
  head.addEllipse(QPointF(0.72, 0.36), 0.16, 0.16);
  QPainterPath beak;
  beak.moveTo(0.84, 0.29);
  beak.lineTo(1.00, 0.38);
  beak.lineTo(0.84, 0.45);
  beak.closeSubpath();
  QPainterPath tail;
  tail.moveTo(0.24, 0.52);
  tail.lineTo(0.00, 0.38);
  tail.lineTo(0.05, 0.60);
  tail.lineTo(0.24, 0.72);
  tail.closeSubpath();
  // The parts are united and simplified into one path so the outline pen traces only the outer
  // edge, not the overlaps where head and tail meet the body.
  return body.united(head).united(beak).united(tail).simplified();
}

// A closed lens of two cubic curves, painted over the body in wing colour without its own outline.
QPainterPath BirdWing() {
  QPainterPath wing;
  wing.moveTo(0.24, 0.55);
  wing.cubicTo(0.36, 0.42, 0.58, 0.46, 0.64, 0.58);
  wing.cubicTo(0.52, 0.70, 0.34, 0.70, 0.24, 0.55);
  return wing;
}

struct TBirdColors {
  QColor back;
  QColor wing;
  QColor breast;
  QColor beak;
};

// The only palette used, for the parent bird beside the nest.
const TBirdColors kRobin{QColor(0xB9, 0x4E, 0x2A), QColor(0x7A, 0x32, 0x1B),
                         QColor(0xF2, 0xA2, 0x5C), QColor(0xF2, 0xC1, 0x4E)};

// The sitting bird stretched over `box`, facing left when mirrored.
void PaintBird(QPainter& painter, const QRectF& box, const TBirdColors& colors, bool mirrored) {
  // save/restore keeps the caller's transform, pen and brush, since the bird is drawn in a scaled
  // unit square.
  painter.save();
  painter.translate(box.topLeft());
  // Mirroring moves the origin to the box's right edge and flips x, so unit x 0 lands on the right
  // and the beak points left.
  if (mirrored) {
    painter.translate(box.width(), 0);
    painter.scale(-box.width(), box.height());
  } else {
    painter.scale(box.width(), box.height());
  }
  // The pen width is in unit-square terms, so after scaling it is 1.2 pixels for any box at least
  // 8 wide; narrower boxes get thinner lines.
  const double line = 1.0 / std::max(8.0, box.width());
  painter.setPen(QPen(colors.wing.darker(150), line * 1.2));
  painter.setBrush(colors.back);
  const QPainterPath outline = BirdOutline();
  painter.drawPath(outline);
  painter.setPen(Qt::NoPen);
  QPainterPath breast;
  breast.addEllipse(QPointF(0.60, 0.66), 0.17, 0.14);
  painter.setBrush(colors.breast);
  // Clipping the breast ellipse to the outline keeps its colour from spilling past the body edge.
  painter.drawPath(breast.intersected(outline));
  painter.setBrush(colors.wing);
  painter.drawPath(BirdWing());
  painter.setBrush(colors.beak);
  // A slightly smaller beak inside the outline's beak, so the outlined edge stays visible around
  // the filled beak.
  QPainterPath beak;
  beak.moveTo(0.86, 0.31);
  beak.lineTo(0.99, 0.38);
  beak.lineTo(0.86, 0.44);
  beak.closeSubpath();
  painter.drawPath(beak);
  painter.setBrush(Qt::white);
  // Eye: a white disc with the pupil shifted slightly towards the beak.
  painter.drawEllipse(QPointF(0.76, 0.33), 0.055, 0.055);
  painter.setBrush(QColor(0x1B, 0x1B, 0x1B));
  painter.drawEllipse(QPointF(0.775, 0.33), 0.03, 0.03);
  painter.restore();
}

// A nest bowl centred at `center`, `width` wide, with `eggs` eggs showing over its rim.
void PaintNest(QPainter& painter, QPointF center, double width, int eggs) {
  // The bowl's height follows its width; the splash's 34-wide nest is 14.28 tall.
  const double h = width * 0.42;
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 50));
  // A translucent ground shadow below the bowl, painted first so everything else covers it.
  painter.drawEllipse(QPointF(center.x(), center.y() + h * 0.45), width * 0.55, h * 0.35);
  const QColor egg(0xCF, 0xE8, 0xF0);
  painter.setPen(QPen(QColor(0x6E, 0x8A, 0x94), std::max(0.6, width / 60)));
  painter.setBrush(egg);
  // Eggs are spread evenly around the centre: for 3 eggs and width 34, i = 0, 1, 2 give offsets
  // -6.8, 0 and 6.8. They come before the bowl so its front hides their lower halves.
  for (int i = 0; i < eggs; ++i) {
    const double dx = (i - (eggs - 1) / 2.0) * width * 0.2;
    painter.drawEllipse(QPointF(center.x() + dx, center.y() - h * 0.18), width * 0.11,
                        width * 0.14);
  }
  // The bowl is a crescent: a deep lower curve out to the far rim and a shallow upper curve back,
  // leaving a front lip.
  QPainterPath bowl;
  bowl.moveTo(center.x() - width / 2, center.y() - h * 0.1);
  bowl.cubicTo(center.x() - width / 2, center.y() + h * 0.7, center.x() + width / 2,
               center.y() + h * 0.7, center.x() + width / 2, center.y() - h * 0.1);
  bowl.cubicTo(center.x() + width * 0.3, center.y() + h * 0.1, center.x() - width * 0.3,
               center.y() + h * 0.1, center.x() - width / 2, center.y() - h * 0.1);
  QLinearGradient straw(center.x(), center.y() - h * 0.2, center.x(), center.y() + h * 0.6);
  straw.setColorAt(0, QColor(0xB8, 0x8A, 0x4E));
  straw.setColorAt(1, QColor(0x7A, 0x55, 0x2C));
  painter.setPen(QPen(QColor(0x5A, 0x3C, 0x1E), std::max(0.8, width / 40)));
  painter.setBrush(straw);
  painter.drawPath(bowl);
  // Woven twigs across the bowl.
  painter.setPen(QPen(QColor(0x5A, 0x3C, 0x1E, 150), std::max(0.6, width / 70)));
  // Five slanted strokes 0.17 widths apart, starting from the left of the bowl.
  for (int i = 0; i < 5; ++i) {
    const double x = center.x() - width * 0.38 + i * width * 0.17;
    painter.drawLine(QPointF(x, center.y() + h * 0.02),
                     QPointF(x + width * 0.14, center.y() + h * 0.4));
  }
  painter.restore();
}

// ---------------------------------------------------------------------------------------------
// The splash: a perspective view of a meadow made of square patches, like the map the birds
// live on, seen from above its near edge.

constexpr double kHorizon = 128;      // screen y of the horizon
// A ground point at depth z, in patch units, lies kGroundDepth / z below the horizon: z 4 is at y
// 263, just below the picture, and z 54 at y 138.
constexpr double kGroundDepth = 540;  // screen height × depth: y = horizon + kGroundDepth / z
constexpr double kFocal = 160;        // x = centre + kFocal × X / z
// The painted rows run from depth 4 to 54; a row at depth 3 would span y 263 to 308, wholly below
// the 250-pixel picture.
constexpr int kNearZ = 4;
constexpr int kFarZ = 54;

// Projects a ground point to the screen with x 0 on the centre column, e.g. (1, 10) maps to (176,
// 182).
QPointF Ground(double x, double z) {
  return {kSplashWidth / 2.0 + kFocal * x / z, kHorizon + kGroundDepth / z};
}

// Pixels per world unit at depth z.
double UnitAt(double z) {
  // At z 4 a patch is 40 pixels wide, at z 54 about 3.
  return kFocal / z;
}

// Normalised distance test: true on or inside the axis-aligned ellipse with radii rx and rz about
// (cx, cz).
bool InEllipse(double x, double z, double cx, double cz, double rx, double rz) {
  const double dx = (x - cx) / rx;
  const double dz = (z - cz) / rz;
  return dx * dx + dz * dz <= 1;
}

enum class TPatchKind { Grass, Flowers, Bush, Water, Stones };

// The kind of patch (x, z) of the meadow: a pond, a rocky corner, shrubs around the trees and
// flowers scattered in the grass.
TPatchKind PatchKind(int x, int z) {
  // Regions are tested at the patch centre, and the order of tests sets priority: water, then
  // stones, then bushes, so overlapping regions take the earlier kind.
  const double cx = x + 0.5;
  const double cz = z + 0.5;
  if (InEllipse(cx, cz, 3.6, 9.2, 2.4, 1.7) || InEllipse(cx, cz, 5.2, 10.5, 1.6, 1.2)) {
    return TPatchKind::Water;
  }
  if (InEllipse(cx, cz, -4.6, 11.6, 1.6, 1.3)) return TPatchKind::Stones;
  if (InEllipse(cx, cz, -6.5, 8.0, 1.8, 1.3) || InEllipse(cx, cz, 6.0, 14.5, 1.6, 1.4) ||
      InEllipse(cx, cz, -16.0, 30.0, 9.0, 5.0)) {
    return TPatchKind::Bush;
  }
  // About 22 in every 100 remaining patches, picked by the hash of their coordinates, carry
  // flowers.
  if (Mix(x, z) % 100 < 22) return TPatchKind::Flowers;
  return TPatchKind::Grass;
}

QColor PatchColor(TPatchKind kind, int x, int z) {
  static const std::array<QColor, 4> grass{QColor(0x7C, 0xBF, 0x5A), QColor(0x6F, 0xB3, 0x4F),
                                           QColor(0x86, 0xC7, 0x65), QColor(0x76, 0xB9, 0x55)};
  // The arguments are swapped relative to PatchKind's call, so the shade comes from a different
  // hash value than the flower choice.
  const uint32_t h = Mix(z, x);
  switch (kind) {
    case TPatchKind::Water:
      // Two shades alternate on the hash's lowest bit, so pond, rocks and shrubs still read as
      // separate patches.
      return (h & 1) ? QColor(0x4F, 0x9F, 0xD3) : QColor(0x5C, 0xAB, 0xDB);
    case TPatchKind::Stones:
      return (h & 1) ? QColor(0xA3, 0xA2, 0x98) : QColor(0xB4, 0xB2, 0xA6);
    case TPatchKind::Bush:
      return (h & 1) ? QColor(0x4E, 0x94, 0x3C) : QColor(0x56, 0x9E, 0x42);
    case TPatchKind::Flowers:
      return QColor(0x9C, 0xCB, 0x5E);
    case TPatchKind::Grass:
      break;
  }
  // Plain grass takes one of four shades from the hash.
  return grass[h % grass.size()];
}

void PaintSky(QPainter& painter) {
  // The gradient and fill reach a few pixels past the horizon, under the hills, so no white gap
  // shows between sky and land.
  QLinearGradient sky(0, 0, 0, kHorizon + 10);
  sky.setColorAt(0, QColor(0x58, 0xA4, 0xDE));
  sky.setColorAt(0.6, QColor(0x9F, 0xD2, 0xF1));
  sky.setColorAt(1, QColor(0xE2, 0xF3, 0xFB));
  painter.fillRect(QRectF(0, 0, kSplashWidth, kHorizon + 12), sky);

  // The sun: a radial glow that fades to full transparency at its rim, then a solid disc on top.
  QRadialGradient glow(QPointF(294, 24), 38);
  glow.setColorAt(0, QColor(255, 246, 200, 230));
  glow.setColorAt(0.45, QColor(255, 240, 170, 120));
  glow.setColorAt(1, QColor(255, 240, 170, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(glow);
  painter.drawEllipse(QPointF(294, 24), 38, 38);
  painter.setBrush(QColor(0xFF, 0xE0, 0x7A));
  painter.drawEllipse(QPointF(294, 24), 12, 12);

  // Two soft clouds of three puffs each.
  painter.setBrush(QColor(255, 255, 255, 170));
  // Each entry is x, y and the vertical radius; each puff is 1.5 times wider than tall.
  for (const auto& [x, y, r] : {std::array<double, 3>{34, 104, 9},
                                {48, 100, 12},
                                {62, 105, 8},
                                {236, 112, 7},
                                {248, 108, 10},
                                {260, 112, 7}}) {
    painter.drawEllipse(QPointF(x, y), r * 1.5, r);
  }
}

void PaintHills(QPainter& painter) {
  painter.setPen(Qt::NoPen);
  // Two hill layers, far first; both close at y 145, and the ground fill painted next covers them
  // from y 137 down, so the join shows no gap.
  QPainterPath far;
  far.moveTo(0, 124);
  far.cubicTo(60, 104, 110, 110, 150, 122);
  far.cubicTo(190, 108, 260, 100, 320, 118);
  far.lineTo(320, 145);
  far.lineTo(0, 145);
  far.closeSubpath();
  painter.setBrush(QColor(0xA9, 0xD0, 0x95));
  painter.drawPath(far);

  QPainterPath near;
  near.moveTo(0, 134);
  near.cubicTo(70, 118, 120, 124, 180, 133);
  near.cubicTo(230, 124, 280, 122, 320, 130);
  near.lineTo(320, 145);
  near.lineTo(0, 145);
  near.closeSubpath();
  painter.setBrush(QColor(0x8C, 0xC2, 0x76));
  painter.drawPath(near);

  // A dark line of woods along the far hills.
  painter.setBrush(QColor(0x4D, 0x85, 0x46));
  for (int i = 0; i < 14; ++i) {
    // Fourteen tree tops from x 196, about every 8.5 pixels, with small hashed jitter in x, y and
    // radius.
    const double x = 196 + i * 8.5 + (Mix(i, 7) % 4);
    const double r = 4 + Mix(i, 3) % 3;
    painter.drawEllipse(QPointF(x, 119 - (Mix(i, 5) % 4)), r, r + 1);
  }
}

// A few flowers on a patch near enough to show them.
void PaintFlowers(QPainter& painter, int x, int z) {
  // Scale at the patch centre: from depth 18 on it is under 9 pixels per unit (160 / 18.5 ≈ 8.6),
  // too small for flowers.
  const double unit = UnitAt(z + 0.5);
  if (unit < 9) return;
  static const std::array<QColor, 3> petals{QColor(0xFF, 0xE1, 0x4D), QColor(0xFF, 0xFF, 0xFF),
                                            QColor(0xE8, 0x7A, 0xC8)};
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < 3; ++i) {
    // Three flowers per patch, each from its own hash; offsets of 0.2 to 0.79 keep every flower
    // inside its patch.
    const uint32_t h = Mix(x * 7 + i, z * 13 - i);
    const double fx = x + 0.2 + (h % 60) / 100.0;
    const double fz = z + 0.2 + ((h >> 8) % 60) / 100.0;
    const QPointF p = Ground(fx, fz);
    painter.setBrush(petals[(h >> 16) % petals.size()]);
    painter.drawEllipse(p, unit * 0.07, unit * 0.05);
  }
}

void PaintStones(QPainter& painter, int x, int z) {
  const double unit = UnitAt(z + 0.5);
  // Stones show only up to depth 26, where a unit is still at least 6 pixels (160 / 26.5 ≈ 6.04).
  if (unit < 6) return;
  const QPointF p = Ground(x + 0.5, z + 0.5);
  painter.setPen(QPen(QColor(0x6E, 0x6C, 0x64), 0.8));
  painter.setBrush(QColor(0xC9, 0xC6, 0xBA));
  painter.drawEllipse(QPointF(p.x() - unit * 0.12, p.y()), unit * 0.18, unit * 0.08);
}

void PaintGround(QPainter& painter) {
  // A base fill from just above the farthest row's far edge (y 137) hides any seam between hills
  // and patch grid; the image clips its overlong height.
  painter.fillRect(QRectF(0, kHorizon + kGroundDepth / kFarZ - 1, kSplashWidth, kSplashHeight),
                   QColor(0x86, 0xC2, 0x6A));
  // Rows are painted from the far one forward, so nearer patches and their flowers and stones
  // cover farther ones.
  for (int z = kFarZ - 1; z >= kNearZ; --z) {
    // At depth z the picture's half-width of 160 pixels spans z world units, so columns -z-2 to
    // z+1 cover the row with a margin; z 10 paints x -12 to 11.
    const int reach = z + 2;  // the columns that can appear at this depth
    // Grid lines fade into the distance, where patches are only a few pixels tall.
    const int lineAlpha = std::clamp(static_cast<int>(UnitAt(z) * 4), 0, 110);
    for (int x = -reach; x < reach; ++x) {
      QPolygonF patch;
      // The corners run far-left, far-right, near-right, near-left so the polygon does not cross
      // itself.
      patch << Ground(x, z + 1) << Ground(x + 1, z + 1) << Ground(x + 1, z) << Ground(x, z);
      const TPatchKind kind = PatchKind(x, z);
      painter.setPen(lineAlpha > 8 ? QPen(QColor(255, 255, 255, lineAlpha), 0.7) : QPen(Qt::NoPen));
      painter.setBrush(PatchColor(kind, x, z));
      painter.drawPolygon(patch);
      if (kind == TPatchKind::Flowers) PaintFlowers(painter, x, z);
      if (kind == TPatchKind::Stones) PaintStones(painter, x, z);
    }
  }
}

// A deciduous tree standing at ground point (x, z).
void PaintTree(QPainter& painter, double x, double z, double height) {
  // The tree's size follows the depth of its foot: height 2.1 at z 8.1 gives about 41 pixels tall
  // with a 3.7-pixel trunk.
  const QPointF foot = Ground(x, z);
  const double unit = UnitAt(z);
  const double h = height * unit;
  const double trunkW = std::max(1.5, h * 0.09);
  // Shadow, trunk, then the crown in layers of ellipses: dark ones at the back, the light
  // highlight last.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 45));
  painter.drawEllipse(QPointF(foot.x() + h * 0.08, foot.y()), h * 0.32, h * 0.07);
  painter.setBrush(QColor(0x6B, 0x47, 0x2A));
  painter.drawRect(QRectF(foot.x() - trunkW / 2, foot.y() - h * 0.45, trunkW, h * 0.45));
  const QColor dark(0x2F, 0x6E, 0x32);
  const QColor mid(0x3F, 0x8A, 0x3C);
  const QColor light(0x6D, 0xB0, 0x52);
  const double r = h * 0.26;
  const QPointF top(foot.x(), foot.y() - h * 0.62);
  painter.setBrush(dark);
  painter.drawEllipse(QPointF(top.x() - r * 0.75, top.y() + r * 0.35), r * 0.9, r * 0.85);
  painter.drawEllipse(QPointF(top.x() + r * 0.75, top.y() + r * 0.35), r * 0.9, r * 0.85);
  painter.setBrush(mid);
  painter.drawEllipse(QPointF(top.x(), top.y() - r * 0.2), r * 1.05, r);
  painter.drawEllipse(QPointF(top.x() - r * 0.45, top.y() + r * 0.45), r * 0.7, r * 0.6);
  painter.setBrush(light);
  painter.drawEllipse(QPointF(top.x() - r * 0.35, top.y() - r * 0.45), r * 0.42, r * 0.34);
}

void PaintTrees(QPainter& painter) {
  struct TTree {
    double x, z, height;
  };
  // Far to near, so nearer trees cover farther ones.
  const std::array<TTree, 9> trees{{{-19, 34, 3.4},
                                    {-13.5, 31, 3.0},
                                    {-17, 27, 3.2},
                                    {13, 21, 2.6},
                                    {-2.5, 19, 2.4},
                                    {6.4, 14.2, 2.3},
                                    {-10.2, 15, 2.0},
                                    {-6.6, 8.1, 2.1},
                                    {-7.4, 7.4, 1.6}}};
  for (const TTree& tree : trees) PaintTree(painter, tree.x, tree.z, tree.height);
}

// A bird on the wing, seen from below: two arched wings.
void PaintFlyingBird(QPainter& painter, QPointF center, double span, double lift) {
  // Two quadratic arcs meet at the centre; lift sets how high the wings rise as a share of the
  // span, and the tips droop 5 % of the span below the centre.
  QPainterPath wings;
  wings.moveTo(center.x() - span / 2, center.y() + span * 0.05);
  wings.quadTo(center.x() - span / 4, center.y() - span * lift, center.x(), center.y());
  wings.quadTo(center.x() + span / 4, center.y() - span * lift, center.x() + span / 2,
               center.y() + span * 0.05);
  // Round caps and joins soften the wing tips; the pen grows with the span but never drops below
  // 1.2 pixels.
  painter.setPen(QPen(QColor(0x27, 0x3A, 0x4A), std::max(1.2, span / 9), Qt::SolidLine,
                      Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(wings);
}

// The search of a young bird: dots like the trail the map view draws, from the nest to the bird.
void PaintTrail(QPainter& painter) {
  // The path starts just above the nest, which stands near (119, 226), and ends beside the first
  // flying bird at (212, 104).
  QPainterPath path(QPointF(118, 214));
  path.cubicTo(QPointF(150, 206), QPointF(132, 176), QPointF(170, 170));
  path.cubicTo(QPointF(204, 165), QPointF(182, 128), QPointF(208, 108));
  painter.setPen(QPen(QColor(0x27, 0x3A, 0x4A, 120), 0.8));
  painter.setBrush(QColor(255, 255, 255, 235));
  constexpr int kDots = 16;
  // Dots at t = 1/16 to 15/16 skip both ends; their radius shrinks from about 2.14 to 1.26 pixels
  // along the path.
  for (int i = 1; i < kDots; ++i) {
    const double t = static_cast<double>(i) / kDots;
    const double r = 2.2 - 1.0 * t;
    painter.drawEllipse(path.pointAtPercent(t), r, r);
  }
}

// A nest with eggs on a near patch and the parent bird beside it, turned towards it.
void PaintNestWithParent(QPainter& painter) {
  // The nest stands at depth 5.5, near (119, 226). The mirrored parent's 34 × 30 box starts 18
  // pixels to its right, so the bird faces the nest.
  const QPointF nest = Ground(-1.4, 5.5);
  PaintNest(painter, nest, 34, 3);
  PaintBird(painter, QRectF(nest.x() + 18, nest.y() - 30, 34, 30), kRobin, true);
}

void PaintFlock(QPainter& painter) {
  PaintFlyingBird(painter, QPointF(212, 104), 18, 0.45);
  PaintFlyingBird(painter, QPointF(250, 92), 12, 0.5);
  PaintFlyingBird(painter, QPointF(112, 94), 13, 0.4);
  PaintFlyingBird(painter, QPointF(134, 104), 9, 0.5);
}

// The outline of "ORNAVEL", centred on x 160 with its baseline at y 54. Made once: the font
// engine's outlines can move by a fraction of a pixel after other text was drawn, and the
// splash should be the same picture every time.
const QPainterPath& TitleOutline() {
  // A function-local static, built on first use and reused by every later splash.
  static const QPainterPath outline = [] {
    QFont font;
    font.setPixelSize(42);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    QPainterPath text;
    // addText places the baseline at y 0, so the translation below moves it to y 54 and centres
    // the bounding box on x 160.
    text.addText(0, 0, font, QStringLiteral("ORNAVEL"));
    text.translate(kSplashWidth / 2.0 - text.boundingRect().center().x(), 54);
    return text;
  }();
  return outline;
}

void PaintTitle(QPainter& painter) {
  const QPainterPath& text = TitleOutline();
  const QRectF bounds = text.boundingRect();
  painter.setPen(Qt::NoPen);
  // A translucent copy offset 2 pixels right and down, painted first, is the title's shadow.
  painter.setBrush(QColor(0x14, 0x3A, 0x5A, 70));
  painter.drawPath(text.translated(2, 2));
  QLinearGradient fill(0, bounds.top(), 0, bounds.bottom());
  fill.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
  fill.setColorAt(1, QColor(0xE3, 0xF1, 0xDA));
  painter.setPen(QPen(QColor(0x1D, 0x4A, 0x6E), 1.6));
  painter.setBrush(fill);
  painter.drawPath(text);

  // The subtitle starts from the painter's current font, changing only its size and weight.
  QFont subtitle = painter.font();
  subtitle.setPixelSize(14);
  subtitle.setBold(true);
  painter.setFont(subtitle);
  painter.setPen(QColor(0x1D, 0x4A, 0x6E));
  painter.drawText(QRectF(0, 60, kSplashWidth, 20), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("Simulace výběru hnízdiště"));
}

// A thin frame, so the borderless splash stands out from a white desktop.
void PaintBorder(QPainter& painter) {
  // With antialiasing off and the rectangle one pixel short, the 1-pixel frame stays crisp and
  // inside the image.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(QColor(0x2D, 0x5F, 0x7F), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(0, 0, kSplashWidth - 1, kSplashHeight - 1);
}

// ---------------------------------------------------------------------------------------------
// Tool-bar glyphs, drawn on the 19 × 19 pixel grid.

const QColor kGlyphOutline(0x1E, 0x3A, 0x22);

void PaintPlay(QPainter& painter, double left, double right, QColor fill) {
  QPolygonF triangle;
  // The tip at y 9.5 is the centre of the 19-pixel grid; left and right set the triangle's width.
  triangle << QPointF(left, 3.5) << QPointF(right, 9.5) << QPointF(left, 15.5);
  painter.setPen(QPen(kGlyphOutline, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(fill);
  painter.drawPolygon(triangle);
}

void PaintBar(QPainter& painter, double left, QColor fill) {
  painter.setPen(QPen(kGlyphOutline, 1));
  painter.setBrush(fill);
  // A 3 × 12 bar spanning y 3.5 to 15.5, the same height as the triangle.
  painter.drawRect(QRectF(left, 3.5, 3, 12));
}

// A bird with a raised wing, drawn for the 19-pixel grid, where the sitting bird of the
// larger pictures would read as a blob.
void PaintGlyphBird(QPainter& painter) {
  QPainterPath body;
  body.addEllipse(QPointF(8.6, 11.2), 5.6, 3.6);
  QPainterPath head;
  head.addEllipse(QPointF(13.6, 7.6), 2.9, 2.9);
  QPainterPath tail;
  tail.moveTo(4.4, 10.0);
  tail.lineTo(0.8, 7.2);
  tail.lineTo(1.6, 11.8);
  tail.lineTo(4.4, 13.2);
  tail.closeSubpath();
  // Body, head and tail are merged so one outline encloses them; the legs come first so the body
  // covers their tops.
  const QPainterPath outline = body.united(head).united(tail).simplified();
  const QColor ink(0x15, 0x35, 0x6A);
  painter.setPen(QPen(QColor(0xF2, 0xB1, 0x2E), 1.3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(7.5, 14.6), QPointF(7, 17.2));
  painter.drawLine(QPointF(10, 14.6), QPointF(10.5, 17.2));
  painter.setPen(QPen(ink, 1));
  painter.setBrush(QColor(0x2F, 0x6F, 0xC8));
  painter.drawPath(outline);
  QPolygonF beak;
  beak << QPointF(16.2, 6.6) << QPointF(18.6, 8.0) << QPointF(16.2, 9.0);
  painter.setBrush(QColor(0xF2, 0xB1, 0x2E));
  painter.setPen(QPen(QColor(0x8A, 0x5A, 0x10), 0.6));
  painter.drawPolygon(beak);
  // The raised wing is painted last, over the body, with its own outline.
  QPainterPath wing;
  wing.moveTo(5.6, 10.4);
  wing.cubicTo(6.2, 6.0, 8.0, 3.4, 10.2, 2.6);
  wing.cubicTo(10.6, 5.6, 10.6, 8.6, 11.4, 10.6);
  wing.closeSubpath();
  painter.setPen(QPen(ink, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(QColor(0x5C, 0x93, 0xDE));
  painter.drawPath(wing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(QPointF(14.3, 7.0), 1.1, 1.1);
  painter.setBrush(QColor(0x10, 0x10, 0x10));
  painter.drawEllipse(QPointF(14.5, 7.0), 0.55, 0.55);
}

void PaintGlyph(QPainter& painter, TGlyph glyph) {
  const QColor green(0x3C, 0xB0, 0x44);
  switch (glyph) {
    // Step is a narrower triangle followed by a bar; Run is a wider triangle alone.
    case TGlyph::Step:
      PaintPlay(painter, 3.5, 11.5, green);
      PaintBar(painter, 12.5, green);
      return;
    case TGlyph::Run:
      PaintPlay(painter, 5.5, 15.5, green);
      return;
    case TGlyph::Stop: {
      const QColor blue(0x2F, 0x6F, 0xC8);
      painter.setPen(QPen(QColor(0x14, 0x2E, 0x5A), 1));
      painter.setBrush(blue);
      painter.drawRect(QRectF(4.5, 3.5, 3.5, 12));
      painter.drawRect(QRectF(11, 3.5, 3.5, 12));
      return;
    }
    case TGlyph::Destroy: {
      const QColor red(0xD8, 0x2B, 0x20);
      // Each arm is drawn twice, first a wide dark stroke and then a narrower red one, which gives
      // the cross a dark border.
      painter.setPen(QPen(QColor(0x6E, 0x10, 0x0A), 4.2, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(QPointF(5, 5), QPointF(14, 14));
      painter.drawLine(QPointF(14, 5), QPointF(5, 14));
      painter.setPen(QPen(red, 2.4, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(QPointF(5, 5), QPointF(14, 14));
      painter.drawLine(QPointF(14, 5), QPointF(5, 14));
      return;
    }
    case TGlyph::Substep: {
      // A magnifier over a dotted trail: one step of one bird, looked at closely.
      painter.setPen(QPen(QColor(0x4A, 0x3A, 0x2A), 3, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(QPointF(12.2, 12.2), QPointF(16.3, 16.3));
      painter.setPen(QPen(QColor(0x2A, 0x2A, 0x2A), 1.4));
      painter.setBrush(QColor(0xE4, 0xF4, 0xFF));
      painter.drawEllipse(QPointF(7.8, 7.8), 6, 6);
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(0xC0, 0x3A, 0x20));
      for (const QPointF& dot : {QPointF(4.6, 10.4), QPointF(7.6, 8.2), QPointF(10.6, 5.2)}) {
        painter.drawEllipse(dot, 1.3, 1.3);
      }
      return;
    }
    case TGlyph::BirdsOn:
    case TGlyph::BirdsOff:
      PaintGlyphBird(painter);
      if (glyph == TGlyph::BirdsOff) {
        // The slash is doubled the same way: a white stroke under the red one separates it from
        // the bird.
        painter.setPen(QPen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(2.5, 16.5), QPointF(16.5, 2.5));
        painter.setPen(QPen(QColor(0xD8, 0x2B, 0x20), 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(2.5, 16.5), QPointF(16.5, 2.5));
      }
      return;
  }
}

QImage GlyphImage(TGlyph glyph) {
  // Premultiplied ARGB filled transparent, so only painted pixels show on the tool bar.
  QImage image(kGlyphSide, kGlyphSide, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  PaintGlyph(painter, glyph);
  return image;
}

}  // namespace

QPixmap SplashPicture() {
  // Opaque RGB32 filled white; the calls below paint back to front, so their order is the depth
  // order of the scene.
  QImage image(kSplashWidth, kSplashHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  PaintSky(painter);
  PaintHills(painter);
  PaintGround(painter);
  PaintTrees(painter);
  PaintTrail(painter);
  PaintNestWithParent(painter);
  PaintFlock(painter);
  PaintTitle(painter);
  PaintBorder(painter);
  // The painter is ended so drawing is finished before the image is converted.
  painter.end();
  return QPixmap::fromImage(image);
}

QPixmap EmblemPicture(int side) {
  // Transparent background; the SVG is scaled to fill the side × side square.
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // The desktop icon is the one drawing of the emblem; it is built into the program.
  QSvgRenderer emblem(QStringLiteral(":/ornavel/ornavel.svg"));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  emblem.render(&painter, QRectF(0, 0, side, side));
  painter.end();
  return QPixmap::fromImage(image);
}

QIcon ProgramIcon() {
  QIcon icon;
  // One pixmap per common size lets QIcon use an exact match instead of scaling a single image.
  for (int side : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(EmblemPicture(side));
  return icon;
}

QImage DisabledGlyphImage(const QImage& normal) {
  // Converted to non-premultiplied ARGB32 so pixel() returns true colour values for the lightness
  // test.
  const QImage source = normal.convertToFormat(QImage::Format_ARGB32);
  // How much of a pixel is "ink": opaque and not light. Light details (an eye, a lens) drop
  // out, as on the classic greyed glyphs.
  auto ink = [&source](int x, int y) -> double {
    // Pixels outside the image count as no ink, so the top row and left column get no relief from
    // beyond the edge.
    if (x < 0 || y < 0 || x >= source.width() || y >= source.height()) return 0;
    const QRgb pixel = source.pixel(x, y);
    // Luma weights of red, green and blue. Ink is full at lightness 175 or less and none at 235 or
    // more: the glyphs' blue 0x2F6FC8 gives about 102 and full ink, while white gives none.
    const double lightness = 0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel);
    return qAlpha(pixel) / 255.0 * std::clamp((235 - lightness) / 60, 0.0, 1.0);
  };
  QImage result(source.size(), QImage::Format_ARGB32);
  for (int y = 0; y < source.height(); ++y) {
    for (int x = 0; x < source.width(); ++x) {
      const double shape = ink(x, y);
      // The relief is the up-left neighbour's ink wherever this pixel lacks ink, which shows as a
      // white copy of the shape shifted one pixel down and right.
      const double relief = ink(x - 1, y - 1) * (1 - shape);
      const double alpha = shape + relief;
      // The grey level weights 128 for shape against 255 for relief: a full shape pixel is grey
      // 128 and a pure relief pixel white 255. Alpha never exceeds 1, since relief is at most 1 -
      // shape.
      const int level =
          alpha > 0 ? static_cast<int>(std::lround((128 * shape + 255 * relief) / alpha)) : 0;
      result.setPixel(x, y, qRgba(level, level, level, static_cast<int>(std::lround(alpha * 255))));
    }
  }
  return result;
}

QIcon ToolGlyph(TGlyph glyph) {
  const QImage normal = GlyphImage(glyph);
  QIcon icon;
  // Supplying the Disabled pixmap makes Qt show this relief image instead of deriving its own
  // greyed version.
  icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
  icon.addPixmap(QPixmap::fromImage(DisabledGlyphImage(normal)), QIcon::Disabled);
  return icon;
}

}  // namespace ornavel
