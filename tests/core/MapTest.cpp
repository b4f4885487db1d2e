/*
 * Tests the patch grid `Tmap`: its signs, fitness and nest pointers, landscape and fitness
 * generation, the binary map file, and the landscape and fitness pictures. Many tests set the
 * global `RandSeed`, make the draws they expect the map to make, reset the seed and run the map.
 * They then compare both the result and the final seed, so the order and number of draws is part
 * of what is checked. Damaged-file tests patch int32 fields of a valid file at fixed offsets.
 * `Snapshot` and `LoadTarget` prove that a failed load leaves every field, and the stored bird, as
 * it was. `ErrorOf` turns a thrown error into its message text, so messages are compared exactly.
 */
#include "core/Map.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <new>
#include <random>
#include <set>

#include "tests/support/MapScenarios.h"
#include "tests/support/TestSupport.h"

namespace ornavel {
namespace {

using test::DefinitionBuilder;
using test::ErrorOf;
using test::FillMap;
using test::MakeLandscapeType;

// --- helpers ----------------------------------------------------------------------------------

// The generator's state after n more draws.
uint32_t SeedAfter(uint32_t seed, int64_t draws) {
  // Each step multiplies by 134775813 and adds 1, wrapping modulo 2^32 through unsigned
  // arithmetic. Tests compare `RandSeed` with this to count how many draws a call made. For
  // example, `SeedAfter(0, 1)` is 1 and `SeedAfter(1, 1)` is 134775814.
  for (int64_t i = 0; i < draws; ++i) seed = seed * 134775813u + 1u;
  return seed;
}

// Distinct bird addresses that are never dereferenced.
TBird* FakeBird(int i) {
  // Callers must keep i below 64 so the address stays inside `storage`. Equal i gives an equal
  // pointer, which lets tests check which bird sits on a patch.
  static char storage[64];
  return reinterpret_cast<TBird*>(&storage[i]);
}


// The grid is indexed [x][y] and holds exactly what `SignAt` returns, including 3 for a sign index
// outside the grid. Two layers can therefore be compared whole with ==.
std::vector<std::vector<uint8_t>> SignGrid(const Tmap& map, int32_t sign) {
  std::vector<std::vector<uint8_t>> grid(map.SizeX(), std::vector<uint8_t>(map.SizeY()));
  for (int32_t x = 0; x < map.SizeX(); ++x) {
    for (int32_t y = 0; y < map.SizeY(); ++y) grid[x][y] = map.SignAt({x, y}, sign);
  }
  return grid;
}

// Only the value 1 is counted, so a sign index outside the grid (read as 3) counts zero patches
// rather than every patch.
int CountSign(const Tmap& map, int32_t sign) {
  int count = 0;
  for (const auto& column : SignGrid(map, sign)) {
    for (uint8_t v : column) count += v == 1;
  }
  return count;
}

// =============================================================================================
// Patch grid and nests

TEST(MapGrid, ClampPointMovesEachAxisIntoTheGrid) {
  struct Case {
    int32_t sizeX, sizeY;
    TPoint in, out;
  };
  // Each axis is clamped on its own. For example, (-5, 10) on 4 x 3 becomes (0, 2), because x is
  // raised to 0 and y is lowered to 3 - 1 = 2.
  const Case cases[] = {
      {4, 3, {-5, 10}, {0, 2}},
      {4, 3, {2, 1}, {2, 1}},
      {4, 3, {9, -1}, {3, 0}},
      {4, 3, {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}, {0, 2}},
      // Raised to 0 first, then lowered to size - 1: an empty grid gives -1.
      {0, 0, {5, -5}, {-1, -1}},
  };
  for (const Case& c : cases) {
    // A map without a definition, sized only through `Resize`; the third argument of `Resize` is
    // the number of signs.
    Tmap map(nullptr);
    map.Resize(c.sizeX, c.sizeY, 0);
    EXPECT_EQ(map.ClampPoint(c.in), c.out)
        << c.in.x << "," << c.in.y << " on " << c.sizeX << "x" << c.sizeY;
  }
}

TEST(MapGrid, EveryPatchOperationRefusesPointsOutsideTheGrid) {
  auto parameters = DefinitionBuilder(4, 3).Sign("a").Build();
  Tmap map(parameters.get());
  for (TPoint p : {TPoint{-1, 0}, TPoint{4, 0}, TPoint{0, 3}, TPoint{0, -1}}) {
    EXPECT_FALSE(map.IsInside(p));
    // Each operation is wrapped in a `std::function` so `ErrorOf` can run it and report its
    // message. Every one of the eleven must raise the same text.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { map.CheckPoint(p); },
             [&] { map.BirdAt(p); },
             [&] { map.SignAt(p, 0); },
             [&] { map.FitnessAt(p); },
             [&] { map.MainSignNames(p); },
             [&] { map.SubSignNames(p); },
             [&] { map.PresentSignCount(p); },
             [&] { map.PlaceNest(FakeBird(0), p); },
             [&] { map.RemoveNest(p); },
             [&] { map.SetSignAt(p, 0, 1); },
             [&] { map.SetFitnessAt(p, 1); },
         }) {
      EXPECT_EQ(ErrorOf(call), "Bod mimo mapu") << p.x << "," << p.y;
    }
  }
  // The refused `PlaceNest` calls did not raise the nest count, so the bounds check comes before
  // counting.
  EXPECT_EQ(map.NestCount(), 0);
  EXPECT_TRUE(map.IsInside({3, 2}));
  // `MaxX` and `MaxY` are the last valid indices, one less than the sizes 4 and 3.
  EXPECT_EQ(map.MaxX(), 3);
  EXPECT_EQ(map.MaxY(), 2);
}

TEST(MapGrid, SignAtOutsideTheIndexRangeIsThree) {
  auto parameters = DefinitionBuilder(2, 2).Sign("a").Sign("b").Build();
  Tmap map(parameters.get());
  map.SetSignAt({1, 1}, 1, 1);
  // Index -1 and index 2 (equal to the sign count) both give 3, a value distinct from absent (0)
  // and present (1).
  EXPECT_EQ(map.SignAt({1, 1}, -1), 3);
  EXPECT_EQ(map.SignAt({1, 1}, 2), 3);
  EXPECT_EQ(map.SignAt({1, 1}, 0), 0);
  EXPECT_EQ(map.SignAt({1, 1}, 1), 1);
  EXPECT_EQ(map.SignAt({0, 1}, 1), 0) << "patches do not share their signs";
}

TEST(MapGrid, SettingParametersAgainStartsFromAnEmptyGrid) {
  auto parameters = DefinitionBuilder(3, 2).Sign("a").Build();
  Tmap map(parameters.get());
  // Every patch gets fitness 70 and every sign present, so the reset below has something to clear.
  FillMap(
      map, [](TPoint) { return 70.0; }, [](TPoint, int32_t) { return true; });
  ASSERT_TRUE(map.PlaceNest(FakeBird(0), {1, 1}));

  // Passing the same definition again still rebuilds the grid: signs, fitness, birds and the nest
  // count all return to zero.
  map.SetParameters(parameters.get());
  EXPECT_EQ(map.NestCount(), 0);
  for (int32_t x = 0; x < 3; ++x) {
    for (int32_t y = 0; y < 2; ++y) {
      EXPECT_EQ(map.SignAt({x, y}, 0), 0);
      EXPECT_EQ(map.FitnessAt({x, y}), 0);
      EXPECT_EQ(map.BirdAt({x, y}), nullptr);
    }
  }

  // A negative width yields an empty grid, and a negative sign count yields no signs.
  map.Resize(-2, 5, -1);
  EXPECT_EQ(map.SizeX(), 0) << "a negative size makes an empty grid";
  EXPECT_EQ(map.NumberOfSigns(), 0);
  Tmap none(nullptr);
  EXPECT_EQ(none.SizeX(), 0);
  EXPECT_EQ(none.SizeY(), 0);
  EXPECT_EQ(none.NumberOfSigns(), 0);
}

TEST(MapGrid, SizesBeyondTheLimitsAreRefusedAndKeepTheGrid) {
  auto parameters = DefinitionBuilder(3, 2).Sign("a").Build();
  Tmap map(parameters.get());
  map.SetFitnessAt({2, 1}, 42);
  // Each row holds a width, a height and a sign count that `Resize` must refuse. These include a
  // product far past `int32` range and a single sign count of 1025.
  const std::array<std::array<int32_t, 3>, 4> tooLarge = {
      {{100000, 100000, 5},
       {std::numeric_limits<int32_t>::max(), 0, 0},
       {4096, 4097, 0},
       {1, 1, 1025}}};
  // The init-captures copy the bindings, because a C++17 lambda cannot capture structured bindings
  // directly.
  for (const auto& [x, y, signs] : tooLarge) {
    EXPECT_THAT(ErrorOf([&, x = x, y = y, signs = signs] { map.Resize(x, y, signs); }),
                ::testing::StartsWith("Map too large: "));
    // After each refusal the old 3 x 2 grid and its fitness 42 at (2, 1) are still there, so the
    // limit check runs before anything is freed.
    EXPECT_EQ(map.SizeX(), 3);
    EXPECT_EQ(map.FitnessAt({2, 1}), 42);
  }
  // The model's definition asks for a map through SetParameters.
  parameters->SetMapSizeX(100000);
  parameters->SetMapSizeY(100000);
  EXPECT_THAT(ErrorOf([&] { map.SetParameters(parameters.get()); }),
              ::testing::StartsWith("Map too large: 100000 x 100000 patches"));
  EXPECT_EQ(map.SizeY(), 2);

  TBitmap picture;
  picture.SetSize(2, 2);
  // `TBitmap` also refuses a size whose rows would overflow, and keeps its previous 2 x 2 size.
  EXPECT_THROW(picture.SetSize(std::numeric_limits<int32_t>::max(), 0), Error);
  EXPECT_EQ(picture.Width(), 2);
  // Stride 8 is two pixels of 3 bytes (6) padded up to a multiple of 4.
  EXPECT_EQ(picture.Stride(), 8);
}

TEST(MapGrid, SignNamesAndCountsFollowCategories) {
  auto parameters = DefinitionBuilder(2, 1)
                        .Sign("oak")
                        .Sign("moss", std::nullopt, TSignCategory::Sub)
                        .Sign("pine")
                        .Sign("fern", std::nullopt, TSignCategory::Sub)
                        .Build();
  Tmap map(parameters.get());
  for (int32_t s : {0, 1, 2}) map.SetSignAt({0, 0}, s, 1);
  // Names are joined in sign index order, each with a leading space, split by category.
  // `PresentSignCount` counts both categories, so the result is 3.
  EXPECT_EQ(map.MainSignNames({0, 0}), " oak pine");
  EXPECT_EQ(map.SubSignNames({0, 0}), " moss");
  EXPECT_EQ(map.PresentSignCount({0, 0}), 3);
  EXPECT_EQ(map.MainSignNames({1, 0}), "");
  EXPECT_EQ(map.PresentSignCount({1, 0}), 0);
}

TEST(MapGrid, SignIndexRangeIsClampedToTheGrid) {
  auto parameters = DefinitionBuilder(2, 2).NumberOfSigns(5).Build();
  Tmap map(parameters.get());
  EXPECT_EQ(map.FirstSignIndex(), 0);
  EXPECT_EQ(map.LastSignIndex(), 4);
  // Lowering the grid's sign count to 2 lowers the last index to 1 even though the definition has
  // 5.
  map.Resize(2, 2, 2);
  EXPECT_EQ(map.LastSignIndex(), 1);
  map.Resize(2, 2, 0);
  // With no signs, both ends of the range are -1.
  EXPECT_EQ(map.FirstSignIndex(), -1);
  EXPECT_EQ(map.LastSignIndex(), -1);
  // The one index visited reads as absent.
  EXPECT_EQ(map.PresentSignCount({0, 0}), 0);
  EXPECT_EQ(map.MainSignNames({0, 0}), "");
  EXPECT_EQ(map.SubSignNames({0, 0}), "");
}

TEST(MapGrid, RandomPresentSignPicksAPresentSignWithOneDraw) {
  auto parameters = DefinitionBuilder(2, 1).NumberOfSigns(5).Build();
  Tmap map(parameters.get());
  map.SetSignAt({0, 0}, 1, 1);
  map.SetSignAt({0, 0}, 3, 1);

  std::set<int32_t> seen;
  for (uint32_t seed = 0; seed < 50; ++seed) {
    RandSeed = seed;
    // The expected pick comes from one `Random(2)` draw over the two present signs in index order:
    // 0 picks sign 1 and 1 picks sign 3. The seed is then reset so the map repeats the same draw.
    const int32_t expected = Random(2) == 0 ? 1 : 3;
    RandSeed = seed;
    EXPECT_EQ(map.RandomPresentSign({0, 0}), expected);
    EXPECT_EQ(RandSeed, SeedAfter(seed, 1));
    seen.insert(expected);
  }
  // Across the 50 seeds both signs come up, so the choice really depends on the draw.
  EXPECT_EQ(seen, (std::set<int32_t>{1, 3}));

  RandSeed = 99;
  EXPECT_EQ(map.RandomPresentSign({1, 0}), 0) << "no sign present";
  // The draw is made even when the patch has no sign and the result is 0, which keeps later draws
  // in step.
  EXPECT_EQ(RandSeed, SeedAfter(99, 1)) << "the draw happens also without signs";
}

TEST(MapGrid, MeanFitnessOfNestsAndFreePatches) {
  auto parameters = DefinitionBuilder(2, 2).Build();
  Tmap map(parameters.get());
  // Fitness by patch is (0,0)=10, (0,1)=20, (1,0)=30, (1,1)=40, and with no nests every patch
  // counts as free: (10+20+30+40)/4 = 25.
  FillMap(map, [](TPoint p) { return 10.0 * (2 * p.x + p.y + 1); });  // 10 20 30 40
  EXPECT_EQ(map.MeanNestFitness(), 0) << "no nests";
  EXPECT_EQ(map.MeanFreeFitness(), 25);
  map.PlaceNest(FakeBird(0), {0, 1});
  map.PlaceNest(FakeBird(1), {1, 1});
  // Nests on 20 and 40 give a mean of 30; the free patches 10 and 30 give a mean of 20.
  EXPECT_EQ(map.MeanNestFitness(), 30);
  EXPECT_EQ(map.MeanFreeFitness(), 20);
  map.PlaceNest(FakeBird(2), {0, 0});
  map.PlaceNest(FakeBird(3), {1, 0});
  // Both means return 0 when their set is empty, rather than dividing by zero.
  EXPECT_EQ(map.MeanFreeFitness(), 0) << "no free patch";
}

TEST(MapNests, PlacementRespectsOccupationAndTheLimit) {
  auto parameters = DefinitionBuilder(3, 3).NestLimit(3).Build();
  Tmap map(parameters.get());
  EXPECT_TRUE(map.PlaceNest(FakeBird(0), {0, 0}));
  EXPECT_FALSE(map.PlaceNest(FakeBird(1), {0, 0})) << "occupied";
  EXPECT_EQ(map.NestCount(), 1);
  EXPECT_EQ(map.BirdAt({0, 0}), FakeBird(0));

  // Removing a nest frees the patch but keeps the count of nests placed.
  map.RemoveNest({0, 0});
  EXPECT_EQ(map.BirdAt({0, 0}), nullptr);
  // `NestCount` counts placements since the last clear, not current occupants. After the removal
  // it is still 1, and the next two placements raise it to 3, the limit.
  EXPECT_EQ(map.NestCount(), 1);
  EXPECT_TRUE(map.PlaceNest(FakeBird(1), {0, 0}));
  EXPECT_EQ(map.NestCount(), 2);
  EXPECT_TRUE(map.PlaceNest(FakeBird(2), {1, 0}));
  EXPECT_TRUE(map.NestsFull());
  // Once the limit of 3 is reached, even a free patch is refused.
  EXPECT_FALSE(map.PlaceNest(FakeBird(3), {2, 2})) << "limit reached on a free patch";
  map.RemoveNest({1, 0});
  EXPECT_FALSE(map.PlaceNest(FakeBird(3), {1, 0})) << "at most N placements between clears";
  // With the limit reached, `FindFreePatch` fails although free patches exist.
  EXPECT_EQ(ErrorOf([&] { map.FindFreePatch(); }), "Žádné volné pole.");

  // `ClearNests` empties every patch and resets the count, so placing works again.
  map.ClearNests();
  EXPECT_EQ(map.NestCount(), 0);
  EXPECT_EQ(map.BirdAt({0, 0}), nullptr);
  EXPECT_TRUE(map.PlaceNest(FakeBird(3), {1, 0}));
}

TEST(MapNests, RandomPointDrawsRowBeforeColumn) {
  auto parameters = DefinitionBuilder(7, 3).Build();
  Tmap map(parameters.get());
  for (uint32_t seed : {1u, 12345u, 0xdeadbeefu}) {
    RandSeed = seed;
    // The row is drawn before the column, with `Random(SizeY)` then `Random(SizeX)`; swapping them
    // would change every point.
    const int32_t y = Random(3);
    const int32_t x = Random(7);
    RandSeed = seed;
    EXPECT_EQ(map.RandomPoint(), (TPoint{x, y}));
  }
}

TEST(MapNests, FindFreePatchReturnsAFreePatch) {
  auto parameters = DefinitionBuilder(2, 2).Build();
  Tmap map(parameters.get());
  map.PlaceNest(FakeBird(0), {0, 0});
  map.PlaceNest(FakeBird(1), {1, 0});
  map.PlaceNest(FakeBird(2), {0, 1});
  // Only (1, 1) is free, and every seed must lead to it.
  for (uint32_t seed = 0; seed < 20; ++seed) {
    RandSeed = seed;
    EXPECT_EQ(map.FindFreePatch(), (TPoint{1, 1}));
  }
}

TEST(MapNests, NoFreePatchOnEmptyOrFullGrids) {
  // Sampling a grid without a free patch would never end: that must fail, not hang.
  test::FinishWithin(std::chrono::seconds(20), [] {
    auto empty = DefinitionBuilder(0, 0).Build();
    Tmap map(empty.get());
    EXPECT_EQ(ErrorOf([&] { map.FindFreePatch(); }), "Žádné volné pole.");
    RandSeed = 5;
    // On a 0 x 0 grid `RandomPoint` still returns (0, 0), which lies outside the grid.
    EXPECT_EQ(map.RandomPoint(), (TPoint{0, 0})) << "outside the grid";
    EXPECT_FALSE(map.IsInside(map.RandomPoint()));

    // A nest limit above the number of patches, as a general file may hold it.
    auto big = DefinitionBuilder(10, 10).NestLimit(100).Build();
    Tmap small(big.get());
    // The definition allows 100 nests, but the grid is resized to 2 x 2. Four placements fill
    // every patch while `NestsFull` stays false, so `FindFreePatch` must see the full grid itself.
    small.Resize(2, 2, 0);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(small.PlaceNest(FakeBird(i), {i / 2, i % 2}));
    EXPECT_FALSE(small.NestsFull());
    RandSeed = 77;
    EXPECT_EQ(ErrorOf([&] { small.FindFreePatch(); }), "Žádné volné pole.");
    // The unchanged seed shows that the full grid is detected before any point is drawn.
    EXPECT_EQ(RandSeed, 77u) << "refused before drawing";
    small.RemoveNest({1, 1});
    // Once (1, 1) is freed it is the only answer.
    EXPECT_EQ(small.FindFreePatch(), (TPoint{1, 1}));
  });
}

// =============================================================================================
// Landscape generation

// The spot map as the unoptimised rule defines it: every spot visits every cell.
std::vector<int32_t> ReferenceSpotMap(int32_t w, int32_t h) {
  // Cells are indexed x * h + y (column order) and summed in `int64`, because squared radii from
  // many spots can add up beyond `int32`.
  std::vector<int64_t> v(static_cast<std::size_t>(w) * h, 0);
  const double s = std::sqrt(double(w) * double(h));
  // Spot count is round(sqrt(w * h)); for 40 x 30, sqrt(1200) is about 34.64, which rounds to 35.
  const auto spots = static_cast<int32_t>(std::nearbyint(s));
  // Largest radius is round(0.2 * s) capped at half of each side. For 40 x 30 that is
  // min(round(6.93), 20, 15) = 7, and for a width of 1 it is 0.
  int32_t maxR = static_cast<int32_t>(std::nearbyint(s * 0.2));
  maxR = std::min(maxR, w / 2);
  maxR = std::min(maxR, h / 2);
  for (int32_t i = 0; i < spots; ++i) {
    // Three draws per spot in this order (radius, centre x, centre y). `TSpotMap` must consume the
    // same sequence for the values to match.
    const int64_t r = RandomRange(2, maxR);
    const int64_t cx = RandomRange(maxR, w - maxR);
    const int64_t cy = RandomRange(maxR, h - maxR);
    for (int32_t x = 0; x < w; ++x) {
      for (int32_t y = 0; y < h; ++y) {
        // g is r squared minus the squared distance to the centre, so cells on the circle's edge
        // add 0 and cells outside add nothing.
        const int64_t g = r * r - ((cx - x) * (cx - x) + (cy - y) * (cy - y));
        if (g >= 0) v[static_cast<std::size_t>(x) * h + y] += g;
      }
    }
  }
  int64_t m = 0;
  for (int64_t c : v) m = std::max(m, c);
  std::vector<int32_t> out(v.size(), 0);
  // Values are scaled so the largest becomes 255. When nothing was added (m = 0, as on an empty
  // grid) all stay 0 and the division is skipped.
  if (m > 0) {
    for (std::size_t i = 0; i < v.size(); ++i) {
      out[i] = static_cast<int32_t>(std::nearbyint(double(v[i]) / double(m) * 255));
    }
  }
  return out;
}

// Flattened x-major like the reference, so the two vectors line up cell by cell.
std::vector<int32_t> Values(const TSpotMap& map) {
  std::vector<int32_t> out;
  for (int32_t x = 0; x < map.Width(); ++x) {
    for (int32_t y = 0; y < map.Height(); ++y) out.push_back(map.Value(x, y));
  }
  return out;
}

TEST(MapSpotMap, MatchesTheFullRegionRuleWithTheSameDraws) {
  // Includes one-patch-wide regions (largest radius 0, so radii 0 or 1) and empty ones.
  const std::pair<int32_t, int32_t> sizes[] = {{1, 10},  {10, 1}, {1, 1}, {2, 2}, {7, 5},
                                               {40, 30}, {64, 9}, {0, 5}, {-3, 4}};
  for (auto [w, h] : sizes) {
    for (uint32_t seed : {0u, 42u, 0x9e3779b9u}) {
      RandSeed = seed;
      // Negative sizes are compared against the reference at size 0, so `TSpotMap` must treat them
      // as empty.
      const std::vector<int32_t> expected = ReferenceSpotMap(std::max(w, 0), std::max(h, 0));
      const uint32_t seedAfter = RandSeed;
      RandSeed = seed;
      const TSpotMap map(w, h);
      EXPECT_EQ(Values(map), expected) << w << "x" << h << " seed " << seed;
      // The same final seed shows the map made exactly the reference's draws, three per spot.
      EXPECT_EQ(RandSeed, seedAfter) << "three draws per spot";
    }
  }
  RandSeed = 3;
  const TSpotMap map(40, 30);
  const auto values = Values(map);
  EXPECT_EQ(*std::max_element(values.begin(), values.end()), 255);
  EXPECT_EQ(*std::min_element(values.begin(), values.end()), 0);
  // 35 spots times 3 draws is 105 steps.
  EXPECT_EQ(RandSeed, SeedAfter(3, 3 * 35)) << "round(sqrt(1200)) spots";
}

TEST(MapLandscape, RandomSubRectDrawsCentreThenTwoNormals) {
  Tmap map(nullptr);
  TLandscapeType type;
  type.MeanX = 6;
  type.MeanY = 3;
  type.Variance = 2.5;
  const TRect bounds{10, 20, 40, 50};
  for (uint32_t seed : {1u, 2u, 3u, 1000u}) {
    RandSeed = seed;
    // The centre comes first from two uniform draws within the bounds. Then each half size is
    // (normal * Variance + mean) / 2, rounded and floored at 0: a normal of 0 gives (0 * 2.5 + 6)
    // / 2 = 3 columns each side.
    const int32_t cx = RandomRange(10, 40);
    const int32_t cy = RandomRange(20, 50);
    const auto hw =
        std::max(static_cast<int32_t>(std::nearbyint((GaussRandom() * 2.5 + 6) / 2)), 0);
    const auto hh =
        std::max(static_cast<int32_t>(std::nearbyint((GaussRandom() * 2.5 + 3) / 2)), 0);
    RandSeed = seed;
    EXPECT_EQ(map.RandomSubRect(type, bounds),
              (TRect{std::max(10, cx - hw), std::max(20, cy - hh), std::min(40, cx + hw),
                     std::min(50, cy + hh)}));
    // Six steps in total means the two normal draws take two steps each after the two centre
    // draws.
    EXPECT_EQ(RandSeed, SeedAfter(seed, 6));
  }
}

TEST(MapLandscape, RandomSubRectEdgeCases) {
  Tmap map(nullptr);
  // Zero mean and variance make both half sizes 0, so the rectangle is a single cell.
  TLandscapeType zero;  // mean 0, variance 0: one column and one row
  for (uint32_t seed = 0; seed < 30; ++seed) {
    RandSeed = seed;
    const TRect r = map.RandomSubRect(zero, {0, 0, 9, 4});
    EXPECT_EQ(r.Left, r.Right);
    EXPECT_EQ(r.Top, r.Bottom);
    EXPECT_LT(r.Left, 9) << "the centre never lies on the right edge";
    EXPECT_LT(r.Top, 4);
  }
  TLandscapeType wide;
  wide.MeanX = 1000;
  wide.MeanY = -1000;  // negative half sizes become 0
  RandSeed = 8;
  // A half width of 500 is clipped to the bounds 3..9, and the negative mean gives a half height
  // of 0, so Top equals Bottom.
  const TRect r = map.RandomSubRect(wide, {3, 3, 9, 9});
  EXPECT_EQ(r.Left, 3);
  EXPECT_EQ(r.Right, 9);
  EXPECT_EQ(r.Top, r.Bottom);
}

// A definition with signs a, b, c and the given landscape types and script.
std::unique_ptr<TMapParameters> Definition(int32_t sizeX, int32_t sizeY,
                                           std::vector<TLandscapeType> types,
                                           std::vector<test::ScriptPlan> script) {
  DefinitionBuilder builder(sizeX, sizeY);
  // Signs a, b and c get indices 0, 1 and 2; only a and b have a colour.
  builder.Sign("a", TRGBColor(255, 0, 0)).Sign("b", TRGBColor(0, 255, 0)).Sign("c");
  for (auto& type : types) builder.Landscape(std::move(type));
  return builder.Script(std::move(script)).Build();
}

TEST(MapLandscape, LaterNodesSeeTheSignsOfEarlierOnes) {
  TLandscapeType first = MakeLandscapeType("first", TLandscapeShape::Rectangle, {"a"});
  TLandscapeType second = MakeLandscapeType("second", TLandscapeShape::Rectangle, {"b"});
  second.ConditionsNegative = {"a"};
  TLandscapeType third = MakeLandscapeType("third", TLandscapeShape::Rectangle, {"c"}, {"a"});
  third.ConditionsPositive = {"a"};
  // Nodes run in script order. First sets a everywhere, second is barred wherever a is present,
  // and third needs a, sets c and clears a.
  auto parameters = Definition(4, 3, {first, second, third},
                               {{"first", 1, {}}, {"second", 1, {}}, {"third", 1, {}}});
  Tmap map(parameters.get());
  map.GenerateLandscape();
  EXPECT_EQ(CountSign(map, 0), 0) << "cleared by the third node";
  EXPECT_EQ(CountSign(map, 1), 0) << "excluded by its condition";
  EXPECT_EQ(CountSign(map, 2), 12);
  EXPECT_EQ(map.StatusText(), "");
  // Generation ends by drawing the landscape picture at the map's width.
  EXPECT_EQ(map.LandscapeBitmap().Width(), 4) << "the picture is drawn";
}

TEST(MapLandscape, CountZeroPlacesNothingAndDrawsNothing) {
  TLandscapeType spot = MakeLandscapeType("spot", TLandscapeShape::Spot, {"a"});
  spot.GenerateSpotMap = true;
  TLandscapeType fill = MakeLandscapeType("fill", TLandscapeShape::Rectangle, {"b"});
  auto parameters = Definition(8, 8, {spot, fill}, {{"spot", 0, {{"fill", 1, {}}}}});
  Tmap map(parameters.get());
  RandSeed = 11;
  map.GenerateLandscape();
  // A node with count 0 runs neither itself nor its child, and spends no draws even though it
  // would make a spot map.
  EXPECT_EQ(CountSign(map, 0) + CountSign(map, 1), 0);
  EXPECT_EQ(RandSeed, 11u);
}

TEST(MapLandscape, TypesThatChangeNothingStillConsumeTheirDraws) {
  TLandscapeType inverted = MakeLandscapeType("inverted", TLandscapeShape::Spot, {"a"});
  inverted.AttitudeMin = 200;
  inverted.AttitudeMax = 100;
  TLandscapeType idle = MakeLandscapeType("idle", TLandscapeShape::Spot);
  for (const auto& type : {inverted, idle}) {
    auto parameters = Definition(12, 9, {type}, {{type.Title, 2, {}}});
    Tmap map(parameters.get());
    RandSeed = 5;
    // Two discarded spot maps advance the seed exactly as two placements should, even when a
    // placement sets nothing.
    for (int placement = 0; placement < 2; ++placement) TSpotMap spots(12, 9);
    const uint32_t expected = RandSeed;
    RandSeed = 5;
    map.GenerateLandscape();
    EXPECT_EQ(CountSign(map, 0), 0) << type.Title;
    // The inverted band (min above max) and a type with no signs still build one spot map per
    // placement, so later draws stay in step.
    EXPECT_EQ(RandSeed, expected) << type.Title << ": one spot map per placement";
  }
}

TEST(MapLandscape, SpotTypeSetsExactlyTheAttitudeBand) {
  TLandscapeType band = MakeLandscapeType("band", TLandscapeShape::Spot, {"a"});
  band.AttitudeMin = 128;
  band.AttitudeMax = 200;
  auto parameters = Definition(30, 20, {band}, {{"band", 1, {}}});
  Tmap map(parameters.get());
  RandSeed = 21;
  // With no random coordinates the landscape's first draws are the spot map's, so this map holds
  // the same values the node will see.
  const TSpotMap spots(30, 20);
  RandSeed = 21;
  map.GenerateLandscape();
  int inBand = 0;
  for (int32_t x = 0; x < 30; ++x) {
    for (int32_t y = 0; y < 20; ++y) {
      const bool in = spots.Value(x, y) >= 128 && spots.Value(x, y) <= 200;
      inBand += in;
      // The band is inclusive at both ends: a value of exactly 128 or 200 sets the sign.
      EXPECT_EQ(map.SignAt({x, y}, 0), in ? 1 : 0) << x << "," << y;
    }
  }
  EXPECT_GT(inBand, 0);
}

TEST(MapLandscape, ChildrenUseTheParentsRegionAndSpotMap) {
  // The parent cuts a random sub-area and a spot map; the spot-shaped child takes both over,
  // so it marks exactly the parent's patches.
  TLandscapeType parent = MakeLandscapeType("parent", TLandscapeShape::Spot, {"a"});
  parent.GenerateSpotMap = true;
  parent.GenerateCoordinates = true;
  parent.MeanX = 14;
  parent.MeanY = 10;
  parent.Variance = 1;
  TLandscapeType child = MakeLandscapeType("child", TLandscapeShape::Spot, {"b"});
  TLandscapeType box = MakeLandscapeType("box", TLandscapeShape::Rectangle, {"c"});
  auto parameters =
      Definition(40, 30, {parent, child, box}, {{"parent", 1, {{"child", 1, {}}, {"box", 1, {}}}}});
  Tmap map(parameters.get());
  RandSeed = 4;
  map.GenerateLandscape();
  EXPECT_GT(CountSign(map, 0), 0);
  // The spot child reuses the parent's region and spot map, so its sign b covers exactly the
  // patches of a.
  EXPECT_EQ(SignGrid(map, 1), SignGrid(map, 0));

  // The parent node's chosen rectangle is stored on the script node as `Bounds`, and the child
  // node gets the same `Bounds`.
  const TRect bounds = parameters->Script()->FirstChild->Bounds;
  EXPECT_EQ(parameters->Script()->FirstChild->FirstChild->Bounds, bounds);
  for (int32_t x = 0; x < 40; ++x) {
    for (int32_t y = 0; y < 30; ++y) {
      const bool inside =
          x >= bounds.Left && x <= bounds.Right && y >= bounds.Top && y <= bounds.Bottom;
      // The rectangle child fills the parent's whole inclusive rectangle, independent of the spot
      // shape.
      EXPECT_EQ(map.SignAt({x, y}, 2), inside ? 1 : 0) << x << "," << y;
    }
  }
  EXPECT_LT(CountSign(map, 2), 40 * 30) << "the sub-area is smaller than the map";
}

TEST(MapLandscape, SpotChildWithoutASpotMapAboveMakesItsOwn) {
  TLandscapeType box = MakeLandscapeType("box", TLandscapeShape::Rectangle);
  TLandscapeType spot = MakeLandscapeType("spot", TLandscapeShape::Spot, {"a"});
  auto parameters = Definition(25, 16, {box, spot}, {{"box", 1, {{"spot", 1, {}}}}});
  Tmap map(parameters.get());
  RandSeed = 9;
  const TSpotMap spots(25, 16);
  const uint32_t after = RandSeed;
  RandSeed = 9;
  // The box covers the whole map without drawing, so the spot child's own map matches one built
  // with seed 9, and the seed ends where that map left it.
  map.GenerateLandscape();
  EXPECT_EQ(RandSeed, after);
  for (int32_t x = 0; x < 25; ++x) {
    for (int32_t y = 0; y < 16; ++y) {
      // With the attitude band the helper gives, every spot value of 1 or more marks the patch.
      EXPECT_EQ(map.SignAt({x, y}, 0), spots.Value(x, y) >= 1 ? 1 : 0);
    }
  }
}

TEST(MapLandscape, FixedRectanglesAreClippedToTheMap) {
  struct Case {
    TRect rect;
    int expected;  // patches set on a 6 x 5 map
  };
  // Bounds are inclusive. On a 6 x 5 map, (-3, 2, 50, 3) clips to columns 0..5 and rows 2..3,
  // giving 6 * 2 = 12 patches; (4, -10, 5, 0) clips to columns 4..5 of row 0, giving 2.
  const Case cases[] = {
      {{-3, 2, 50, 3}, 12},  // reaches out on both sides
      {{4, -10, 5, 0}, 2},   // corner
      {{7, 0, 9, 4}, 0},     // wholly outside
      {{3, 3, 1, 1}, 0},     // inverted
      {{0, 0, 5, 4}, 30},    // exactly the map
  };
  for (const Case& c : cases) {
    TLandscapeType fixed = MakeLandscapeType("fixed", TLandscapeShape::Rectangle, {"a"});
    fixed.CoordinatesSetted = true;
    fixed.Left = c.rect.Left;
    fixed.Top = c.rect.Top;
    fixed.Right = c.rect.Right;
    fixed.Bottom = c.rect.Bottom;
    // A spot child inherits nothing and makes a spot map of the clipped size.
    TLandscapeType inner = MakeLandscapeType("inner", TLandscapeShape::Spot, {"b"});
    // The spot child must also survive the empty clipped rectangles of the outside and inverted
    // cases.
    auto parameters = Definition(6, 5, {fixed, inner}, {{"fixed", 1, {{"inner", 1, {}}}}});
    Tmap map(parameters.get());
    map.GenerateLandscape();
    EXPECT_EQ(CountSign(map, 0), c.expected)
        << c.rect.Left << "," << c.rect.Top << "," << c.rect.Right << "," << c.rect.Bottom;
  }
}

TEST(MapLandscape, LookupsOutsideAnInheritedSpotMapAreOutsideTheSpot) {
  // The parent's spot map covers a 4 x 3 area; the child's fixed rectangle is the whole map.
  TLandscapeType parent = MakeLandscapeType("parent", TLandscapeShape::Rectangle);
  parent.CoordinatesSetted = true;
  parent.Left = 10;
  parent.Top = 10;
  parent.Right = 13;
  parent.Bottom = 12;
  parent.GenerateSpotMap = true;
  TLandscapeType child = MakeLandscapeType("child", TLandscapeShape::Spot, {"a"});
  child.CoordinatesSetted = true;
  child.Right = 19;
  child.Bottom = 14;
  child.AttitudeMin = 0;  // every cell of the spot map belongs to the spot
  auto parameters = Definition(20, 15, {parent, child}, {{"parent", 1, {{"child", 1, {}}}}});
  Tmap map(parameters.get());
  map.GenerateLandscape();
  for (int32_t x = 0; x < 20; ++x) {
    for (int32_t y = 0; y < 15; ++y) {
      // The inherited 4 x 3 spot map is read at positions relative to the child's rectangle, which
      // starts at (0, 0). Only patches 0..3 by 0..2 fall inside it; every lookup beyond it counts
      // as outside the spot, even with `AttitudeMin` 0.
      EXPECT_EQ(map.SignAt({x, y}, 0), x < 4 && y < 3 ? 1 : 0) << x << "," << y;
    }
  }
}

TEST(MapLandscape, ErrorsNameTheMissingTypeOrSign) {
  TLandscapeType known = MakeLandscapeType("known", TLandscapeShape::Rectangle, {"a"});
  {
    auto parameters = Definition(3, 3, {known}, {{"known", 1, {}}, {"unknown", 1, {}}});
    Tmap map(parameters.get());
    // The unknown type is found only when its node is reached, so the first node's nine patches
    // are already set and the status names the failing node.
    EXPECT_EQ(ErrorOf([&] { map.GenerateLandscape(); }), "Landscape Type \"unknown\" Not Found.");
    EXPECT_EQ(CountSign(map, 0), 9) << "earlier placements stay";
    EXPECT_EQ(map.StatusText(), "Vytvářím krajinu: unknown");
  }
  {
    TLandscapeType ghost = MakeLandscapeType("ghost", TLandscapeShape::Rectangle, {"b"}, {"x"});
    auto parameters = Definition(3, 3, {known, ghost}, {{"known", 1, {}}});
    Tmap map(parameters.get());
    // Sign names of every type are resolved before any node runs, even for a type the script never
    // uses, so the map stays untouched.
    EXPECT_EQ(ErrorOf([&] { map.GenerateLandscape(); }), "Sign x Not Found.");
    EXPECT_EQ(CountSign(map, 0), 0) << "nothing changes";
  }
}

TEST(MapLandscape, MasksAndGridOfDifferentLengths) {
  TLandscapeType type = MakeLandscapeType("t", TLandscapeShape::Rectangle, {"a", "c"});
  type.ConditionsNegative = {"b"};
  auto parameters = Definition(3, 2, {type}, {{"t", 1, {}}});
  {
    Tmap map(parameters.get());
    // The sign masks are built for three signs but the grid has one. Only the overlapping sign a
    // is set, on all 6 patches.
    map.Resize(3, 2, 1);  // fewer signs than the masks
    map.GenerateLandscape();
    EXPECT_EQ(CountSign(map, 0), 6);
  }
  {
    Tmap map(parameters.get());
    // With six grid signs, the b at (0, 0) bars that patch, so a and c are set on the other 5.
    // Sign 5 lies beyond the masks and keeps its single mark.
    map.Resize(3, 2, 6);  // more signs than the masks: the extra ones are left alone
    map.SetSignAt({0, 0}, 1, 1);
    map.SetSignAt({1, 1}, 5, 1);
    map.GenerateLandscape();
    EXPECT_EQ(CountSign(map, 0), 5);
    EXPECT_EQ(CountSign(map, 2), 5);
    EXPECT_EQ(CountSign(map, 5), 1);
  }
}

// FNV-1a over bytes.
uint64_t Hash(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  // The hash is order-sensitive, so a moved or changed byte of the file changes it.
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string GenerateAndSave(uint32_t seed, const std::string& fileName) {
  auto parameters = test::RichDefinition(90, 60);
  Tmap map(parameters.get());
  RandSeed = seed;
  // The seed is set once before both generators, so landscape and fitness draw from one fixed
  // sequence.
  map.GenerateLandscape();
  map.GenerateFitness();
  map.SaveToFile(fileName);
  return test::ReadFile(fileName);
}

TEST(MapLandscape, AFixedSeedGivesTheSameMapFile) {
  test::TempDir dir;
  const std::string first = GenerateAndSave(2024, dir.File("a.mmap"));
  const std::string second = GenerateAndSave(2024, dir.File("b.mmap"));
  // The same seed gives byte-identical files, and a different seed gives a different file.
  EXPECT_EQ(first, second);
  EXPECT_NE(GenerateAndSave(2025, dir.File("c.mmap")), first);
  // Recorded once: a change here means the draws or their order changed.
  EXPECT_EQ(Hash(first), 0x4af44e56f6711f69u) << std::hex << Hash(first);
}

// =============================================================================================
// Fitness generation

std::vector<double> Fitness(const Tmap& map) {
  std::vector<double> out;
  for (int32_t x = 0; x < map.SizeX(); ++x) {
    // Flattened in column order, matching `BaseValues` where patch (x, y) is draw x * SizeY + y.
    for (int32_t y = 0; y < map.SizeY(); ++y) out.push_back(map.FitnessAt({x, y}));
  }
  return out;
}

// The base values of a map of n patches: one draw per patch in column order.
std::vector<int> BaseValues(uint32_t seed, int n) {
  RandSeed = seed;
  std::vector<int> base;
  for (int i = 0; i < n; ++i) base.push_back(RandomRange(0, 101));
  return base;
}

TEST(MapFitness, OneUniformDrawPerPatchInColumnOrder) {
  auto parameters = DefinitionBuilder(3, 4).Build();
  Tmap map(parameters.get());
  const std::vector<int> base = BaseValues(17, 12);
  RandSeed = 17;
  map.GenerateFitness();
  // The 12 patches of a 3 x 4 map take the 12 draws in column order, with no rule applied.
  EXPECT_EQ(Fitness(map), std::vector<double>(base.begin(), base.end()));
  EXPECT_EQ(map.StatusText(), "");
}

TEST(MapFitness, RulesAddUpBeforeClipping) {
  struct Case {
    std::vector<int32_t> modificators;
    std::function<int(int)> expected;  // from the base value
  };
  const Case cases[] = {
      {{100}, [](int) { return 100; }},
      {{-1000}, [](int) { return 0; }},
      // Clipping only after all rules: +200 then -150 is +50, never 100 - 150.
      {{200, -150}, [](int b) { return std::min(b + 50, 100); }},
      {{80, -50}, [](int b) { return std::min(b + 30, 100); }},
      {{-150, 120}, [](int b) { return std::max(b - 30, 0); }},
  };
  for (const Case& c : cases) {
    DefinitionBuilder builder(5, 4);
    // Empty positive and negative sign lists make a rule match every patch.
    for (int32_t m : c.modificators) builder.Modificator("m", {}, {}, m);
    auto parameters = builder.Build();
    Tmap map(parameters.get());
    const std::vector<int> base = BaseValues(3, 20);
    RandSeed = 3;
    map.GenerateFitness();
    const std::vector<double> fitness = Fitness(map);
    for (int i = 0; i < 20; ++i) {
      // Rules add up first and the result is clipped to 0..100. With base 70, +200 and -150 give
      // 120, which clips to 100; clipping after each rule would give 100 - 150, clipped to 0.
      EXPECT_EQ(fitness[i], c.expected(base[i])) << "patch " << i << " base " << base[i];
    }
  }
}

TEST(MapFitness, RulesMatchOnTheirSigns) {
  auto parameters = DefinitionBuilder(4, 4)
                        .Sign("wet")
                        .Sign("shade")
                        .Modificator("dry sun", {}, {"wet", "shade"}, 1000)
                        .Modificator("wet shade", {"wet", "shade"}, {}, -1000)
                        .Build();
  Tmap map(parameters.get());
  FillMap(
      map, [](TPoint) { return 0.0; },
      [](TPoint p, int32_t s) { return s == 0 ? p.x >= 2 : p.y >= 2; });
  const std::vector<int> base = BaseValues(8, 16);
  RandSeed = 8;
  map.GenerateFitness();
  for (int32_t x = 0; x < 4; ++x) {
    for (int32_t y = 0; y < 4; ++y) {
      // Dry sun (neither sign) adds 1000 and clips to 100, wet shade (both signs) subtracts 1000
      // and clips to 0, and mixed patches keep their base draw at index x * 4 + y.
      const double expected = x < 2 && y < 2 ? 100 : x >= 2 && y >= 2 ? 0 : base[x * 4 + y];
      EXPECT_EQ(map.FitnessAt({x, y}), expected) << x << "," << y;
    }
  }
}

TEST(MapFitness, UnknownSignChangesNothingAndEmptyMapDrawsNothing) {
  auto parameters = DefinitionBuilder(2, 2).Sign("a").Modificator("m", {"zz"}, {}, 5).Build();
  Tmap map(parameters.get());
  FillMap(map, [](TPoint) { return 42.0; });
  RandSeed = 1;
  // The unknown sign fails before any draw or change, so the fitness stays 42 and the seed stays
  // 1.
  EXPECT_EQ(ErrorOf([&] { map.GenerateFitness(); }), "Sign zz Not Found.");
  EXPECT_EQ(Fitness(map), std::vector<double>(4, 42.0));
  EXPECT_EQ(RandSeed, 1u);

  auto empty = DefinitionBuilder(0, 7).Modificator("m", {}, {}, 5).Build();
  Tmap none(empty.get());
  // A map with no columns makes no draws, though its rule would match everywhere.
  none.GenerateFitness();
  EXPECT_EQ(RandSeed, 1u);
}

// =============================================================================================
// Map file

// Everything a load may change, for comparing before and after.
struct Snapshot {
  int32_t sizeX, sizeY, numberOfSigns, nestCount;
  // Fitness is kept as raw bits so NaN equals itself and -0.0 differs from 0.0 when snapshots are
  // compared.
  std::vector<uint64_t> fitnessBits;
  std::vector<uint8_t> signs;
  std::vector<std::string> signRecords;
  int32_t mapSizeX, mapSizeY, parameterSigns, maxNestCnt;
  std::vector<std::string> drawOrder;
  // The defaulted == compares every field, so any changed value fails a comparison.
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot Take(const Tmap& map) {
  Snapshot s{map.SizeX(), map.SizeY(), map.NumberOfSigns(), map.NestCount(), {}, {}, {}, 0, 0, 0,
             0,           {}};
  for (int32_t x = 0; x < map.SizeX(); ++x) {
    for (int32_t y = 0; y < map.SizeY(); ++y) {
      s.fitnessBits.push_back(std::bit_cast<uint64_t>(map.FitnessAt({x, y})));
      for (int32_t i = 0; i < map.NumberOfSigns(); ++i) s.signs.push_back(map.SignAt({x, y}, i));
    }
  }
  // The map must have a definition here, since `Take` reads the definition's fields through the
  // pointer.
  const TMapParameters& p = *map.Parameters();
  for (int32_t i = 0; i < p.SignVisualizationCount(); ++i) {
    s.signRecords.push_back(p.SignVisualization(i)->FormatRecord());
  }
  s.mapSizeX = p.MapSizeX();
  s.mapSizeY = p.MapSizeY();
  s.parameterSigns = p.NumberOfSigns();
  s.maxNestCnt = p.MaxNestCnt();
  s.drawOrder = p.DrawOrder();
  return s;
}

int32_t Int32At(const std::string& bytes, std::size_t offset) {
  int32_t v;
  // `memcpy` reads an `int32` in native byte order from any offset, aligned or not.
  std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}

double DoubleAt(const std::string& bytes, std::size_t offset) {
  double v;
  // Reads the 8 bytes of a double in native byte order from any offset.
  std::memcpy(&v, bytes.data() + offset, 8);
  return v;
}

TEST(MapFile, LayoutOfASmallMap) {
  // Records of 31 + 31 + 32 + 32 bytes, as many as 30 + 31 + 32 + 33.
  auto parameters = DefinitionBuilder(2, 3)
                        .Sign("a", TRGBColor(0, 0, 0), TSignCategory::Sub)
                        .Sign("b", TRGBColor(0, 0, 0), TSignCategory::Sub)
                        .Sign("ab", TRGBColor(0, 0, 0), TSignCategory::Sub)
                        .Sign("cd", TRGBColor(0, 0, 0), TSignCategory::Sub)
                        .Build();
  Tmap map(parameters.get());
  FillMap(
      map, [](TPoint p) { return 10.0 * p.x + p.y + 0.5; },
      [](TPoint p, int32_t s) { return s == p.y; });
  test::TempDir dir;
  map.SaveToFile(dir.File("m.mmap"));
  const std::string bytes = test::ReadFile(dir.File("m.mmap"));
  // The file is a 16-byte header (width, height, sign count, record count), then four records each
  // with a 4-byte length before its text (126 text bytes in all), then six patches of 8 fitness
  // bytes and one byte per sign.
  ASSERT_EQ(bytes.size(), 16u + 4 * 4 + 126 + 6 * 12);
  EXPECT_EQ(bytes.size(), 230u);
  EXPECT_EQ(Int32At(bytes, 0), 2);
  EXPECT_EQ(Int32At(bytes, 4), 3);
  EXPECT_EQ(Int32At(bytes, 8), 4);
  EXPECT_EQ(Int32At(bytes, 12), 4);
  std::size_t offset = 16;
  for (int32_t length : {31, 31, 32, 32}) {
    EXPECT_EQ(Int32At(bytes, offset), length);
    offset += 4 + static_cast<std::size_t>(length);
  }
  // The first record's text starts at 20, right after the header and its 4-byte length.
  EXPECT_EQ(bytes.substr(20, 31), "Name=a; Category=Sub; Color=0; ");
  // Column by column: patch (1, 0) is the fourth.
  for (int i = 0; i < 6; ++i) {
    // Patches are stored column by column with 3 rows, so patch i is (i / 3, i % 3) and the
    // fourth, i = 3, is (1, 0).
    const int32_t x = i / 3, y = i % 3;
    EXPECT_EQ(DoubleAt(bytes, offset + 12 * i), 10.0 * x + y + 0.5) << i;
    for (int32_t s = 0; s < 4; ++s) {
      EXPECT_EQ(bytes[offset + 12 * i + 8 + s], s == y ? 1 : 0) << i << " sign " << s;
    }
  }
  EXPECT_EQ(map.StatusText(), "");
}

TEST(MapFile, RoundTripKeepsEveryBit) {
  auto source = DefinitionBuilder(5, 4)
                    .Sign("oak", TRGBColor(10, 20, 30))
                    .Sign("moss", std::nullopt, TSignCategory::Sub)
                    .Sign("fern", TRGBColor(1, 2, 3))
                    .NestLimit(7)
                    .Build();
  Tmap map(source.get());
  // Negative zero, a subnormal and NaN check that fitness is stored bit for bit.
  const double odd[] = {0.1, -0.0, 1e-310, std::numeric_limits<double>::quiet_NaN(), 1e300, -7};
  FillMap(
      map, [&](TPoint p) { return odd[(p.x * 4 + p.y) % 6] + (p.x * 4 + p.y) / 6 * 10; },
      [](TPoint p, int32_t s) { return (p.x + p.y + s) % 2 == 0; });
  map.PlaceNest(FakeBird(0), {1, 1});
  test::TempDir dir;
  map.SaveToFile(dir.File("m.mmap"));

  // A different definition and grid are replaced by the file's.
  auto target = DefinitionBuilder(3, 3).Sign("x").Sign("y").NestLimit(5).Build();
  Tmap loaded(target.get());
  loaded.LoadFromFile(dir.File("m.mmap"));
  Snapshot expected = Take(map);
  expected.nestCount = 0;    // nests are not stored
  // The loaded definition's nest limit becomes the file's patch count, 5 * 4 = 20.
  expected.maxNestCnt = 20;  // the nest limit becomes the number of patches
  // The draw order is rebuilt from the coloured records, oak (0) and fern (2); moss has no colour.
  expected.drawOrder = {"0", "2"};
  const Snapshot actual = Take(loaded);
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(loaded.BirdAt({1, 1}), nullptr);
  EXPECT_EQ(loaded.StatusText(), "");
  EXPECT_EQ(loaded.LandscapeBitmap().Width(), 5) << "the picture is redrawn";

  // Saving the loaded map reproduces the original file byte for byte.
  loaded.SaveToFile(dir.File("again.mmap"));
  EXPECT_EQ(test::ReadFile(dir.File("again.mmap")), test::ReadFile(dir.File("m.mmap")));
}

TEST(MapFile, OnlyExistingSignVisualizationsAreStored) {
  auto source =
      DefinitionBuilder(10, 10).Sign("a").Sign("b").NumberOfSigns(4).NestLimit(50).Build();
  Tmap map(source.get());
  test::TempDir dir;
  map.SaveToFile(dir.File("m.mmap"));
  // "Name=a; Category=Main; Color=none; " is 35 bytes.
  EXPECT_EQ(test::ReadFile(dir.File("m.mmap")).size(), 16u + 2 * (4 + 35) + 100 * 12);

  Tmap loaded(source.get());
  loaded.LoadFromFile(dir.File("m.mmap"));
  EXPECT_EQ(source->SignVisualizationCount(), 2);
  EXPECT_EQ(source->NumberOfSigns(), 4);
  EXPECT_EQ(loaded.NumberOfSigns(), 4);
  // Loading keeps the sign count 4 from the header rather than the two records, and sets the nest
  // limit to 10 * 10.
  EXPECT_EQ(source->MaxNestCnt(), 100);
}

TEST(MapFile, SaveFailuresReportAndLeaveNoFile) {
  auto parameters = DefinitionBuilder(2, 2).Sign("a").Build();
  Tmap map(parameters.get());
  test::TempDir dir;
  std::filesystem::create_directory(dir.File("folder"));
  for (const std::string& target : {dir.File("missing/m.mmap"), dir.File("folder")}) {
    // A missing parent directory and a target that is itself a directory both raise the saving
    // error, and the status keeps the saving text.
    EXPECT_EQ(ErrorOf([&] { map.SaveToFile(target); }), "Během ukládání mapy se vyskytla chyba.");
    EXPECT_EQ(map.StatusText(), "Ukládání mapy.");
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder")));
  // Only the folder remains in the directory, so a failed save leaves no partial file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// A valid file of a 3 x 2 map with 3 signs.
std::string SmallMapFile(const test::TempDir& dir) {
  auto parameters = DefinitionBuilder(3, 2)
                        .Sign("oak", TRGBColor(200, 10, 10))
                        .Sign("moss", std::nullopt, TSignCategory::Sub)
                        .Sign("reed", TRGBColor(0, 0, 250))
                        .Build();
  Tmap map(parameters.get());
  FillMap(
      map, [](TPoint p) { return 17.0 * p.x + p.y; },
      [](TPoint p, int32_t s) { return (p.x * 2 + p.y + s) % 3 == 0; });
  map.SaveToFile(dir.File("valid.mmap"));
  return test::ReadFile(dir.File("valid.mmap"));
}

std::string WithInt32(std::string bytes, std::size_t offset, int32_t value) {
  // Writes a native `int32` over bytes offset..offset+3 of a copy; the caller keeps offset + 4
  // within the string.
  std::memcpy(bytes.data() + offset, &value, 4);
  return bytes;
}

// A map file of the sizes with no sign records; the patches are the caller's to append.
std::string HeaderOnly(int32_t sizeX, int32_t sizeY, int32_t numberOfSigns) {
  // The record count at offset 12 stays 0 from the zero-filled string.
  return WithInt32(WithInt32(WithInt32(std::string(16, '\0'), 0, sizeX), 4, sizeY), 8,
                   numberOfSigns);
}

// A loaded map with content of its own, to see that a failed load changes nothing.
struct LoadTarget {
  // The target's grid, sign, fitness and nest at (0, 1) give every part of the state something to
  // lose if a failed load changed it.
  std::unique_ptr<TMapParameters> parameters =
      DefinitionBuilder(2, 2).Sign("keep", TRGBColor(1, 2, 3)).NestLimit(3).Build();
  Tmap map{parameters.get()};
  LoadTarget() {
    FillMap(
        map, [](TPoint p) { return p.x + 0.25; }, [](TPoint p, int32_t) { return p.y == 1; });
    map.PlaceNest(FakeBird(0), {0, 1});
  }
};

TEST(MapFile, DamagedFilesFailAndChangeNothing) {
  test::TempDir dir;
  const std::string valid = SmallMapFile(dir);
  const int32_t big = std::numeric_limits<int32_t>::max();
  // Offsets 0, 4, 8 and 12 are width, height, sign count and record count, and 16 is the first
  // record's length.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"header cut", valid.substr(0, 10)},
      {"records cut", valid.substr(0, 40)},
      {"patch block cut", valid.substr(0, valid.size() - 1)},
      {"negative width", WithInt32(valid, 0, -3)},
      {"negative sign count", WithInt32(valid, 8, -1)},
      {"negative record count", WithInt32(valid, 12, -1)},
      {"huge size", WithInt32(WithInt32(valid, 0, big), 4, big)},
      {"huge sign count", WithInt32(valid, 8, big)},
      {"huge record count", WithInt32(valid, 12, big)},
      {"negative record length", WithInt32(valid, 16, -5)},
      {"huge record length", WithInt32(valid, 16, big)},
      // 16 bytes: no patch to read, yet a width whose picture rows overflow.
      {"zero rows of a huge width", HeaderOnly(big, 0, 0)},
      {"zero columns of a huge height", HeaderOnly(0, big, 0)},
      // Every patch is in the file, but the map is beyond the limits.
      {"width beyond the limit", HeaderOnly(65537, 1, 0) + std::string(65537 * 8, '\0')},
      {"signs beyond the limit", HeaderOnly(0, 0, 1025)},
      {"garbage colour",
       [&] {
         std::string b = valid;
         const auto at = b.find("Color=") + 6;
         b[at] = 'x';
         return b;
       }()},
  };
  for (const auto& [name, bytes] : cases) {
    const std::string file = dir.File(std::string(name) + ".mmap");
    test::WriteFile(file, bytes);
    LoadTarget target;
    const Snapshot before = Take(target.map);
    EXPECT_EQ(ErrorOf([&] { target.map.LoadFromFile(file); }),
              "Vyskytla se chyba během nahrávání mapy ze souboru " + file)
        << name;
    // The full snapshot, the stored bird and the loading status show that a failed load leaves the
    // map as it was.
    EXPECT_EQ(Take(target.map), before) << name;
    EXPECT_EQ(target.map.BirdAt({0, 1}), FakeBird(0)) << name;
    EXPECT_EQ(target.map.StatusText(), "Nahrávání mapy.") << name;
  }
  LoadTarget target;
  // A missing file and a directory path fail with the same message naming the path.
  for (const std::string& file : {dir.File("missing.mmap"), dir.Path().string()}) {
    EXPECT_EQ(ErrorOf([&] { target.map.LoadFromFile(file); }),
              "Vyskytla se chyba během nahrávání mapy ze souboru " + file);
  }
}

// A width of 65536 with no rows loads: there are no patches to read, and the picture's stride of 3
// * 65536 fits. The same width plus one is refused above.
TEST(MapFile, TheWidestMapWithoutRowsLoadsAndDraws) {
  test::TempDir dir;
  test::WriteFile(dir.File("wide.mmap"), HeaderOnly(65536, 0, 0));
  LoadTarget target;
  target.map.LoadFromFile(dir.File("wide.mmap"));
  EXPECT_EQ(target.map.SizeX(), 65536);
  EXPECT_EQ(target.map.SizeY(), 0);
  EXPECT_EQ(target.map.LandscapeBitmap().Width(), 65536);
  EXPECT_EQ(target.map.LandscapeBitmap().Stride(), 3 * 65536);
  TBitmap fitness;
  target.map.DrawFitness(fitness, 1);
  // The fitness picture of a grid with no rows has height 0.
  EXPECT_EQ(fitness.Height(), 0);
  // No patch exists, so there is no free patch to find.
  EXPECT_THROW(target.map.FindFreePatch(), Error);
}

TEST(MapFile, MutatedFilesNeverCrashOrHalfLoad) {
  test::TempDir dir;
  const std::string valid = SmallMapFile(dir);
  const std::string file = dir.File("mutant.mmap");
  // A fixed generator seed makes the 3000 mutants the same on every run.
  std::mt19937 random(20240611);
  const int32_t interesting[] = {-1,
                                 0,
                                 1,
                                 3,
                                 255,
                                 1 << 16,
                                 std::numeric_limits<int32_t>::max(),
                                 std::numeric_limits<int32_t>::min()};
  int failures = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string bytes = valid;
    const int mutations = 1 + static_cast<int>(random() % 4);
    for (int m = 0; m < mutations; ++m) {
      switch (random() % 4) {
        case 0:  // one byte anywhere
          if (!bytes.empty()) bytes[random() % bytes.size()] = static_cast<char>(random());
          break;
        case 1:  // a size or length field, mostly near the front
          if (bytes.size() >= 4) {
            // The offset stays below bytes.size() - 3, so the four written bytes fit, and it lands
            // within the first 64 bytes, where the header and record lengths lie.
            const std::size_t at = random() % std::min<std::size_t>(bytes.size() - 3, 64);
            bytes = WithInt32(bytes, at, interesting[random() % std::size(interesting)]);
          }
          break;
        case 2:  // cut short
          // The new length is anything from 0 to the current size, so an empty file can result.
          bytes.resize(random() % (bytes.size() + 1));
          break;
        default:  // trailing garbage
          bytes.append(random() % 9, static_cast<char>(random()));
      }
    }
    // Replacing a file's content in place is slow on some file systems; a new file is not.
    std::filesystem::remove(file);
    test::WriteFile(file, bytes);
    LoadTarget target;
    const Snapshot before = Take(target.map);
    try {
      target.map.LoadFromFile(file);
    } catch (const Error& e) {
      ++failures;
      ASSERT_EQ(std::string(e.what()), "Vyskytla se chyba během nahrávání mapy ze souboru " + file);
      // `ASSERT` stops at the first mutant whose failed load changed the map, keeping the report
      // to that one case.
      ASSERT_EQ(Take(target.map), before) << "mutant " << i;
      continue;
    }
    // A successful load is consistent: the grid matches its sizes and the definition follows.
    const Snapshot after = Take(target.map);
    // A loaded grid holds width * height patches, each with one byte per sign, and the
    // definition's width and sign count agree with the grid.
    ASSERT_EQ(after.fitnessBits.size(), std::size_t(after.sizeX) * after.sizeY);
    ASSERT_EQ(after.signs.size(), after.fitnessBits.size() * after.numberOfSigns);
    ASSERT_EQ(after.mapSizeX, after.sizeX);
    ASSERT_EQ(after.parameterSigns, after.numberOfSigns);
    ASSERT_EQ(target.map.NestCount(), 0);
  }
  // Both bounds together show that the mix of mutations reaches both the failing and the loading
  // path.
  EXPECT_GT(failures, 1000) << "most mutants are damaged";
  EXPECT_LT(failures, 3000) << "some mutants still load";
}

// =============================================================================================
// Pictures

std::array<uint8_t, 3> PixelAt(const TBitmap& bitmap, int32_t x, int32_t y) {
  // `Pixel` points at the first of three bytes, in blue, green, red order.
  const uint8_t* p = bitmap.Pixel(x, y);
  return {p[0], p[1], p[2]};
}

TEST(MapPictures, LandscapePaintsTheLastPresentColouredSignOfTheDrawOrder) {
  // Signs: red, green, no colour, blue (blue is not in the draw order); the grid has 5 signs,
  // the definition 6 visualizations.
  auto parameters = DefinitionBuilder(7, 1)
                        .Sign("red", TRGBColor(255, 0, 0))
                        .Sign("green", TRGBColor(0, 255, 0))
                        .Sign("plain")
                        .Sign("blue", TRGBColor(0, 0, 255))
                        .Sign("gray", TRGBColor(9, 9, 9))
                        .Sign("beyond", TRGBColor(1, 1, 1))
                        .Build();
  parameters->ClearDrawOrder();
  // "nothing" names no sign and is skipped; "plain" has no colour; "beyond" is index 5, past the
  // grid's five signs.
  for (const char* name : {"red", "nothing", "green", "plain", "beyond"}) {
    parameters->AddToDrawOrder(name);
  }
  Tmap map(parameters.get());
  // The grid keeps five signs, so the sixth visualization never matches a patch.
  map.Resize(7, 1, 5);
  const std::vector<std::vector<int32_t>> present = {{}, {0}, {0, 1}, {1, 0}, {1, 2}, {3}, {4}};
  for (int32_t x = 0; x < 7; ++x) {
    for (int32_t s : present[x]) map.SetSignAt({x, 0}, s, 1);
  }
  TBitmap bitmap;
  map.DrawLandscape(bitmap);
  ASSERT_EQ(bitmap.Width(), 7);
  ASSERT_EQ(bitmap.Height(), 1);
  // 7 pixels of 3 bytes is 21, padded to 24.
  EXPECT_EQ(bitmap.Stride(), 24) << "rows padded to 4 bytes";
  using Px = std::array<uint8_t, 3>;  // blue, green, red
  const Px white{255, 255, 255}, red{0, 0, 255}, green{0, 255, 0};
  // The last present coloured sign in the draw order wins. x=2 and x=3 show green whatever order
  // the signs were set, and x=4 stays green because plain has no colour. Blue (x=5) and gray (x=6)
  // are not in the order, so those patches stay white.
  const Px expected[] = {white, red, green, green, green, white, white};
  for (int32_t x = 0; x < 7; ++x) EXPECT_EQ(PixelAt(bitmap, x, 0), expected[x]) << x;
  EXPECT_EQ(map.StatusText(), "");
}

TEST(MapPictures, WindowMeanAtCornersAndRounding) {
  auto parameters = DefinitionBuilder(3, 3).Build();
  Tmap map(parameters.get());
  FillMap(map, [](TPoint p) { return 10.0 * (p.x * 3 + p.y); });  // 0 .. 80
  EXPECT_EQ(map.WindowMeanFitness({0, 0}, 1), 20);                // (0 + 10 + 30 + 40) / 4
  EXPECT_EQ(map.WindowMeanFitness({2, 2}, 1), 60);                // (40 + 50 + 70 + 80) / 4
  // The full 3 x 3 window averages 0..80 to 40; radius 0 is the centre patch (1, 1) alone, also
  // 40.
  EXPECT_EQ(map.WindowMeanFitness({1, 1}, 1), 40);                // nine patches
  EXPECT_EQ(map.WindowMeanFitness({1, 1}, 0), 40);
  // A radius of 0 at (2, 0) is the single patch 10 * 6 = 60.
  EXPECT_EQ(map.WindowMeanFitness({2, 0}, -4), 60) << "a negative radius is 0";
  // (-9, 9) is clamped to (0, 2), whose fitness is 20.
  EXPECT_EQ(map.WindowMeanFitness({-9, 9}, 0), 20) << "corners are moved into the grid";
  // The largest radius covers the whole grid without overflow, giving the mean 40.
  EXPECT_EQ(map.WindowMeanFitness({1, 1}, std::numeric_limits<int32_t>::max()), 40);

  Tmap pair(nullptr);
  pair.Resize(2, 1, 0);
  const std::pair<double, double> ties[] = {{42, 43}, {43, 44}};
  const double rounded[] = {42, 44};  // 42.5 and 43.5 go to the even neighbour
  for (int i = 0; i < 2; ++i) {
    pair.SetFitnessAt({0, 0}, ties[i].first);
    pair.SetFitnessAt({1, 0}, ties[i].second);
    EXPECT_EQ(pair.WindowMeanFitness({0, 0}, 1), rounded[i]);
  }
  Tmap empty(nullptr);
  // A map with no patches gives 0.
  EXPECT_EQ(empty.WindowMeanFitness({0, 0}, 3), 0);
}

TEST(MapPictures, GreyLevelsRoundHalvesUp) {
  auto parameters = DefinitionBuilder(7, 1).Build();
  Tmap map(parameters.get());
  const double fitness[] = {30, 50, 70, 0, 100, 150, -20};
  // Level is floor(f * 255 / 100 + 0.5) clamped to 0..255. 30 gives 76.5, which becomes 77; 50
  // gives 127.5, which becomes 128; 150 gives 382.5, which clamps to 255; -20 clamps to 0.
  const uint8_t levels[] = {77, 128, 179, 0, 255, 255, 0};
  FillMap(map, [&](TPoint p) { return fitness[p.x]; });
  TBitmap bitmap;
  map.DrawFitness(bitmap, 0);
  for (int32_t x = 0; x < 7; ++x) {
    const uint8_t l = levels[x];
    EXPECT_EQ(PixelAt(bitmap, x, 0), (std::array<uint8_t, 3>{l, l, l})) << fitness[x];
  }
  EXPECT_EQ(map.StatusText(), "");
}

// Per pixel through WindowMeanFitness, the definition of the picture.
std::vector<uint8_t> ExpectedGrey(const Tmap& map, int32_t radius) {
  std::vector<uint8_t> out;
  for (int32_t y = 0; y < map.SizeY(); ++y) {
    for (int32_t x = 0; x < map.SizeX(); ++x) {
      // The same half-up rounding as the level table above, applied to each window mean.
      const double level = std::floor(map.WindowMeanFitness({x, y}, radius) * 255 / 100 + 0.5);
      out.push_back(static_cast<uint8_t>(std::clamp(level, 0.0, 255.0)));
    }
  }
  return out;
}

std::vector<uint8_t> DrawnGrey(Tmap& map, int32_t radius) {
  TBitmap bitmap;
  map.DrawFitness(bitmap, radius);
  std::vector<uint8_t> out;
  for (int32_t y = 0; y < map.SizeY(); ++y) {
    // Only the first byte is read, since a grey pixel has all three bytes equal.
    for (int32_t x = 0; x < map.SizeX(); ++x) out.push_back(bitmap.Pixel(x, y)[0]);
  }
  return out;
}

TEST(MapPictures, FitnessPictureEqualsTheWindowMeans) {
  auto parameters = DefinitionBuilder(37, 23).Build();
  Tmap map(parameters.get());
  std::mt19937 random(5);
  FillMap(map, [&](TPoint) { return static_cast<double>(random() % 101); });
  // Radius 50 exceeds both sides of the 37 x 23 grid, so every window is clipped to the whole map.
  for (int32_t radius : {0, 1, 2, 7, 50}) {
    EXPECT_EQ(DrawnGrey(map, radius), ExpectedGrey(map, radius)) << "radius " << radius;
  }
  // A fractional value takes the window walk.
  map.SetFitnessAt({3, 4}, 12.5);
  for (int32_t radius : {0, 3}) {
    EXPECT_EQ(DrawnGrey(map, radius), ExpectedGrey(map, radius)) << "radius " << radius;
  }
  Tmap empty(nullptr);
  TBitmap bitmap;
  // A map with no patches draws a picture of width 0.
  empty.DrawFitness(bitmap, 2);
  EXPECT_EQ(bitmap.Width(), 0);
}

}  // namespace
}  // namespace ornavel
