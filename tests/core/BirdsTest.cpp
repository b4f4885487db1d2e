/*
 * Exercises the bird strategies with GoogleTest: kind lookup and the factory, flight legs and
 * target choice, age, young and nests, sign memory, and the behaviour of Evo, Hatchery, Imprint
 * and ImprintProb birds. Most tests pin the random stream. They set the global RandSeed, draw
 * reference values with Random, RandomU, PoissonRandom or RandomPoint, and note the seed reached.
 * They then reset the seed, run the bird code, and expect both the same result and the same final
 * seed, so any change in the number or order of draws fails. SeedAfterDraws and FindSeed share
 * that global seed with the code under test, and TBirdWorld supplies the map, its definition and
 * the population records that tests adjust.
 */
#include "core/Birds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "tests/support/BirdScenarios.h"
#include "core/Map.h"
#include "core/Sanitizers.h"
#include "tests/support/TestSupport.h"

#if ORNAVEL_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace ornavel {
namespace {

using test::TBirdWorld;
using ::testing::ElementsAreArray;

// The seed left after n draws from the given one.
uint32_t SeedAfterDraws(uint32_t seed, int n) {
  // The caller's seed is saved and restored, so the helper only computes the seed n draws ahead
  // and never moves the stream itself.
  const uint32_t saved = RandSeed;
  RandSeed = seed;
  // The drawn values are discarded; only the advance of RandSeed matters.
  for (int i = 0; i < n; ++i) Random();
  const uint32_t result = RandSeed;
  RandSeed = saved;
  return result;
}

// The first seed for which the draws made by attempt() give true.
template <class Attempt>
uint32_t FindSeed(Attempt attempt) {
  // Tries seeds 1 to 999999 in order. attempt() may move RandSeed, so callers must set RandSeed to
  // the returned seed again before replaying the draws.
  for (uint32_t seed = 1; seed < 1000000; ++seed) {
    RandSeed = seed;
    if (attempt()) return seed;
  }
  // The failure is non-fatal, so the caller goes on with 0 as its seed.
  ADD_FAILURE() << "no seed found";
  return 0;
}

// The larger of the two axis differences, so each of the eight neighbours is at distance 1. For
// example, (2, 2) to (3, 1) gives max(1, 1) = 1.
int ChebyshevDistance(TPoint a, TPoint b) {
  return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

// Keeps the stored order rather than sorting, so tests can see how Remember, ForgetAt and
// CopyMemory arrange the slots.
std::vector<int32_t> MemoryOf(const TMemoryBird& bird) {
  std::vector<int32_t> signs;
  for (int32_t i = 0; i < bird.MemoryCount(); ++i) signs.push_back(bird.MemoryAt(i));
  return signs;
}

// CreateYoung returns the base type. The kind is compared with the parent's before the downcast to
// the concrete type the caller names, and release() hands ownership to the returned pointer.
template <class Bird>
std::unique_ptr<Bird> YoungOf(TBird& parent) {
  std::unique_ptr<TBird> young = parent.CreateYoung();
  EXPECT_EQ(young->Kind(), parent.Kind());
  return std::unique_ptr<Bird>(static_cast<Bird*>(young.release()));
}

// ---------------------------------------------------------------------------------------------
// Strategies by kind

TEST(BirdKinds, WordsNamesRecordsAndFactoryAgree) {
  TBirdWorld world(3, 3, 1);
  // The three arrays run parallel to kBirdKinds, whose order the loop assumes to be Evo, Hatchery,
  // Imprint, ImprintProb.
  const char* words[] = {"Evo", "Hatchery", "Imprint", "ImprintProb"};
  const char* names[] = {"Evoluce", "Filopatrie", "Vtištění", "Předurčené vtištění"};
  const TBirdParameters* records[] = {&world.population.Evo, &world.population.Hatchery,
                                      &world.population.Imprint, &world.population.ImprintProb};
  for (std::size_t i = 0; i < kBirdKinds.size(); ++i) {
    const TBirdKind kind = kBirdKinds[i];
    SCOPED_TRACE(words[i]);
    EXPECT_EQ(StrategyWord(kind), words[i]);
    EXPECT_EQ(StrategyName(kind), names[i]);
    EXPECT_EQ(StrategyFromWord(words[i]), kind);
    // Compares addresses, so StrategyParameters must return the record inside the population
    // itself.
    EXPECT_EQ(&StrategyParameters(world.population, kind), records[i]);

    auto bird = CreateBird(kind, world.map.get(), world.population);
    EXPECT_EQ(bird->Kind(), kind);
    EXPECT_EQ(bird->Parameters(), records[i]);
    EXPECT_EQ(bird->Map(), world.map.get());
    EXPECT_FALSE(bird->Nested());
    EXPECT_EQ(bird->GetPosition(), (TPoint{0, 0}));
    // Of the four kinds, only Hatchery has no memory-bird interface.
    EXPECT_EQ(bird->AsMemoryBird() == nullptr, kind == TBirdKind::Hatchery);
  }
  // Word lookup is exact: a different case or a trailing space finds no kind.
  EXPECT_EQ(StrategyFromWord("evo"), std::nullopt);
  EXPECT_EQ(StrategyFromWord("Evo "), std::nullopt);
}

// ---------------------------------------------------------------------------------------------
// Flight

class BirdFlight : public ::testing::Test {
 protected:
  // A fresh Evo bird at start whose first Fly aims at target, with the seed set for it.
  std::unique_ptr<TEvoBird> BirdAimingAt(TBirdWorld& world, TPoint start, TPoint target) {
    // A throwaway probe at the same start runs the first Fly for each candidate seed. The seed it
    // returns makes a fresh bird choose the same target.
    const uint32_t seed = FindSeed([&] {
      TEvoBird probe(world.map.get(), &world.population.Evo);
      probe.SetPosition(start);
      probe.Fly(1);
      return probe.Target() == target;
    });
    // Replaying the found seed makes the returned bird repeat the probe's draws on its own first
    // Fly(1).
    RandSeed = seed;
    auto bird = std::make_unique<TEvoBird>(world.map.get(), &world.population.Evo);
    bird->SetPosition(start);
    return bird;
  }
};

TEST_F(BirdFlight, LegsStopShortOfTheirTargetAndRoundStoredFloatStepsHalfToEven) {
  struct Case {
    const char* name;
    TPoint size;
    int32_t maxDist;
    TPoint start;
    TPoint target;
    std::vector<TPoint> points;  // where the bird stands on ticks 1 .. length-1
  };
  // Positions step from start toward target by a fraction per tick and are rounded half to even.
  // In "half step", (0,0) to (2,1) has length 2 and y moves 0.5 per tick, so tick 1 gives y = 0.5,
  // rounded to 0, giving (1,0). In "negative half step", 4 - 0.5 = 3.5 rounds to 4.
  const Case cases[] = {
      {"straight", {4, 1}, 3, {0, 0}, {3, 0}, {{1, 0}, {2, 0}}},
      // 0.5 rounds to 0, not away from zero
      {"half step", {5, 5}, 2, {0, 0}, {2, 1}, {{1, 0}}},
      {"half step across", {5, 5}, 2, {0, 0}, {1, 2}, {{0, 1}}},
      {"negative half step", {5, 5}, 2, {4, 4}, {2, 3}, {{3, 4}}},
      // 1/6 stored as a float lies above 1/6, so three steps pass one half
      {"float step", {7, 7}, 6, {0, 0}, {1, 6}, {{0, 1}, {0, 2}, {1, 3}, {1, 4}, {1, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBirdWorld world(c.size.x, c.size.y, 0);
    // maxDist bounds the target's offset, so it is set large enough to allow the case's target.
    world.population.Evo.maxDist = c.maxDist;
    auto bird = BirdAimingAt(world, c.start, c.target);
    std::vector<TPoint> points;
    // Ticks start at 1 to match the Fly(1) the probe made when the seed was chosen.
    for (std::size_t tick = 1; tick <= c.points.size(); ++tick) {
      bird->Fly(static_cast<int32_t>(tick));
      points.push_back(bird->GetPosition());
      // LegStart stays at the leg's first point for the whole leg.
      EXPECT_EQ(bird->LegStart(), c.start);
    }
    EXPECT_THAT(points, ElementsAreArray(c.points));
    // The length equals the Chebyshev distance to the target: 3, 2, 2, 2 and 6 in the cases above.
    // The bird stands only on ticks 1 to length - 1, never on the target.
    EXPECT_EQ(bird->LegLength(), static_cast<int32_t>(c.points.size()) + 1);
    // The next tick starts a new leg from the point reached.
    bird->Fly(0);
    // After the last intermediate point, the next Fly begins a fresh leg from where the bird
    // stands, not from the unreached target.
    EXPECT_EQ(bird->LegStart(), c.points.back());
    EXPECT_EQ(bird->LegStep(), 1);
  }
}

TEST_F(BirdFlight, ShortRangeStepsToARandomNeighbourEveryTick) {
  // A maxDist of 1, zero or negative all give a one-patch random walk. The corner starts check
  // that steps off the map are never taken.
  for (int32_t maxDist : {1, 0, -7}) {
    for (TPoint start : {TPoint{2, 2}, TPoint{0, 0}, TPoint{4, 4}}) {
      SCOPED_TRACE(testing::Message() << "maxDist " << maxDist << " from " << start.x);
      TBirdWorld world(5, 5, 0);
      world.population.Evo.maxDist = maxDist;
      TEvoBird bird(world.map.get(), &world.population.Evo);
      bird.SetPosition(start);
      RandSeed = 7;
      for (int tick = 1; tick <= 200; ++tick) {
        const TPoint before = bird.GetPosition();
        bird.Fly(tick);
        // Each tick must move the bird by exactly one in Chebyshev distance, so standing still
        // also fails.
        EXPECT_EQ(ChebyshevDistance(before, bird.GetPosition()), 1);
        EXPECT_TRUE(world.map->IsInside(bird.GetPosition()));
        EXPECT_EQ(bird.LegLength(), 1);
      }
    }
  }
}

TEST_F(BirdFlight, TargetsOutsideTheMapAreRedrawnPerAxisAllXBeforeY) {
  TBirdWorld world(10, 10, 0);
  world.population.Evo.maxDist = 3;
  for (uint32_t seed : {1u, 2u, 3u, 99u, 12345u}) {
    SCOPED_TRACE(seed);
    RandSeed = seed;
    TPoint expected;
    do {
      // Reference draw: the bird starts at (0, 0) with distance 3, so each coordinate is Random(7)
      // - 3. Negative values are redrawn on that axis only, x is settled before any y draw, and a
      // pair equal to the start is redrawn whole.
      do expected.x = Random(7) - 3;
      while (expected.x < 0);
      do expected.y = Random(7) - 3;
      while (expected.y < 0);
    } while (expected == TPoint{0, 0});
    // The seed after the reference draws; equality with the bird's final seed below shows it made
    // the same number of draws.
    const uint32_t seedAfter = RandSeed;

    RandSeed = seed;
    TEvoBird bird(world.map.get(), &world.population.Evo);
    bird.Fly(1);
    EXPECT_EQ(bird.Target(), expected);
    EXPECT_EQ(RandSeed, seedAfter);
  }
}

// On a 1 × 1 map there is no patch to fly to, so Fly must leave the bird in place and leave the
// seed at 42.
TEST_F(BirdFlight, WithoutAnyOtherReachablePatchTheBirdStaysAndDrawsNothing) {
  // A bird that found no target would search for ever: that must fail, not hang.
  test::FinishWithin(std::chrono::seconds(20), [] {
    TBirdWorld single(1, 1, 0);
    single.population.Evo.maxDist = 5;
    TEvoBird bird(single.map.get(), &single.population.Evo);
    RandSeed = 42;
    for (int tick = 1; tick <= 3; ++tick) bird.Fly(tick);
    EXPECT_EQ(bird.GetPosition(), (TPoint{0, 0}));
    EXPECT_EQ(RandSeed, 42u);

    // Empty bounds, and bounds out of reach of the bird.
    bird.ChooseTarget(1, 0, -1, 0, -1);
    // The call above has upper bounds below its lower bounds, so nothing can be chosen. Here the
    // bird at (20, 20) with distance 3 reaches no coordinate below 17, outside bounds 0 to 9, so
    // again no target is set and Fly moves nothing and draws nothing.
    bird.SetPosition(20, 20);
    bird.ChooseTarget(3, 0, 9, 0, 9);
    bird.Fly(1);
    EXPECT_EQ(bird.GetPosition(), (TPoint{20, 20}));
    EXPECT_EQ(RandSeed, 42u);
  });
}

TEST_F(BirdFlight, HugeRangeDrawsWithoutOverflow) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  TBirdWorld world(1, 1, 0);
  TEvoBird bird(world.map.get(), &world.population.Evo);
  // The bird stands at the extreme corner of the int32 range, with a distance of kMax on both
  // axes.
  bird.SetPosition(kMax, kMin);
  RandSeed = 5;
  // Reference: a uniform offset in [-d, d] from the full unsigned range, retried per axis.
  int64_t tx = 0;
  // The reference is computed in 64 bits, so kMax + offset cannot wrap. The offset is
  // RandomU(0xFFFFFFFFu) - kMax, and x is redrawn while it lies above the upper bound kMax.
  do tx = int64_t{kMax} + RandomU(0xFFFFFFFFu) - kMax;
  while (tx > kMax);
  int64_t ty = 0;
  // For y the start is kMin, so redraws happen while the result lies below the lower bound kMin.
  do ty = int64_t{kMin} + RandomU(0xFFFFFFFFu) - kMax;
  while (ty < kMin);
  const uint32_t seedAfter = RandSeed;

  RandSeed = 5;
  // Arguments are the distance, then the x bounds and the y bounds; here the bounds cover all of
  // int32.
  bird.ChooseTarget(kMax, kMin, kMax, kMin, kMax);
  EXPECT_EQ(bird.Target(), (TPoint{static_cast<int32_t>(tx), static_cast<int32_t>(ty)}));
  EXPECT_EQ(RandSeed, seedAfter);
  // The leg length derived from such a distant target must still be at least one tick.
  EXPECT_GE(bird.LegLength(), 1);
}

TEST_F(BirdFlight, ARangeFarBeyondTheMapDoesNotFreezeTheFlight) {
  // A range of a billion patches on a 20 × 15 map would need about 10^8 draws per axis.
  TBirdWorld world(20, 15, 0);
  // The 20 × 15 map is tiny against this range, so the test expects the bird to draw each axis
  // once inside the map instead of retrying.
  world.population.Evo.maxDist = 1000000000;
  TEvoBird bird(world.map.get(), &world.population.Evo);
  bird.SetPosition(4, 7);
  for (uint32_t seed : {1u, 8u, 77u}) {
    RandSeed = seed;
    bird.ChooseTarget(bird.MaxDist(), 0, 19, 0, 14);
    EXPECT_TRUE(world.map->IsInside(bird.Target()));
    EXPECT_NE(bird.Target(), bird.GetPosition());
    // Applies twice the seed update the test expects each Random draw to make, giving the seed
    // after exactly two draws.
    uint32_t twoDraws = seed;
    for (int i = 0; i < 2; ++i) twoDraws = twoDraws * 134775813u + 1u;
    EXPECT_EQ(RandSeed, twoDraws) << "one draw per axis";
  }
}

// ---------------------------------------------------------------------------------------------
// Age, young, nests

TEST(BirdLife, YoungCountIsAPoissonDrawFromFitnessAndYoungMean) {
  struct Case {
    double fitness;
    double youngMean;
  };
  TBirdWorld world(1, 1, 0);
  TEvoBird bird(world.map.get(), &world.population.Evo);
  // The bird reads fitness from its own patch, the single patch of the 1 × 1 map.
  for (const Case c : {Case{0, 5}, Case{80, 0}, Case{50, 3}, Case{100, 2.5}, Case{37, 1.7}}) {
    SCOPED_TRACE(testing::Message() << c.fitness << " " << c.youngMean);
    world.map->SetFitnessAt({0, 0}, c.fitness);
    world.population.Evo.youngMean = c.youngMean;
    for (uint32_t seed : {1u, 77u, 4000u}) {
      RandSeed = seed;
      // The mean is fitness percent times youngMean. For example, fitness 50 and youngMean 3 give
      // 0.5 × 3 = 1.5.
      const int32_t expected = PoissonRandom(c.fitness * 0.01 * c.youngMean);
      const uint32_t seedAfter = RandSeed;
      RandSeed = seed;
      EXPECT_EQ(bird.YoungCount(), expected);
      EXPECT_EQ(RandSeed, seedAfter);
      // A zero mean yields no young, yet PoissonRandom still consumes exactly one draw.
      if (c.fitness == 0 || c.youngMean == 0) {
        EXPECT_EQ(expected, 0);
        EXPECT_EQ(seedAfter, SeedAfterDraws(seed, 1));
      }
    }
  }
}

TEST(BirdLife, IsOldOnceAgeReachesTheStrategysAge) {
  struct Case {
    int32_t age;
    int generationsYoung;  // IncAge calls after which the bird is not yet old
  };
  TBirdWorld world(1, 1, 0);
  // A bird is old once Age reaches the record's age, and Age starts at 0. With age 3, two IncAge
  // calls leave it young and the third makes it old. An age of 1, 0 or -3 makes it old after the
  // first call.
  for (const Case c : {Case{1, 0}, Case{0, 0}, Case{-3, 0}, Case{3, 2}}) {
    SCOPED_TRACE(c.age);
    world.population.Hatchery.age = c.age;
    THatcheryBird bird(world.map.get(), &world.population.Hatchery);
    for (int g = 1; g <= c.generationsYoung; ++g) {
      bird.IncAge();
      EXPECT_FALSE(bird.IsOld());
    }
    bird.IncAge();
    EXPECT_TRUE(bird.IsOld());
    EXPECT_EQ(bird.Age(), c.generationsYoung + 1);
  }
}

TEST(BirdLife, NestTakesOnlyAFreePatchBelowTheLimit) {
  // The fourth argument caps the number of nests at two; the earlier arguments give a 3 × 1 map
  // without signs.
  TBirdWorld world(3, 1, 0, 2);
  Tmap& map = *world.map;
  THatcheryBird first(&map, &world.population.Hatchery);
  THatcheryBird second(&map, &world.population.Hatchery);
  first.SetPosition(1, 0);
  second.SetPosition(1, 0);
  EXPECT_TRUE(first.IsPatchFree());
  EXPECT_TRUE(first.Nest());
  EXPECT_TRUE(first.Nested());
  // The map records the nesting bird on the patch, and a second bird standing there is refused.
  EXPECT_EQ(map.BirdAt({1, 0}), &first);
  EXPECT_FALSE(second.IsPatchFree());
  EXPECT_FALSE(second.Nest());
  EXPECT_FALSE(second.Nested());
  EXPECT_EQ(map.BirdAt({1, 0}), &first);
  EXPECT_EQ(map.NestCount(), 1);

  // Leaving clears the patch but does not lower NestCount. After second nests, two nests have been
  // placed, so the limit counts nests ever placed, not nests held now.
  first.LeaveNest();
  EXPECT_FALSE(first.Nested());
  EXPECT_EQ(map.BirdAt({1, 0}), nullptr);
  EXPECT_TRUE(second.Nest());
  // The limit of two nests is reached: a free patch is refused, and no free patch is found.
  first.SetPosition(0, 0);
  // Patch (0, 0) is free but the limit is reached, so Nest fails. MoveToFreePatch also finds
  // nothing and leaves the position unchanged.
  EXPECT_FALSE(first.Nest());
  EXPECT_FALSE(first.MoveToFreePatch());
  EXPECT_EQ(first.GetPosition(), (TPoint{0, 0}));
}

TEST(BirdLife, DestroyingABirdFreesOnlyItsOwnNest) {
  TBirdWorld world(2, 1, 0);
  Tmap& map = *world.map;
  auto nested = std::make_unique<TEvoBird>(&map, &world.population.Evo);
  nested->SetPosition(0, 0);
  ASSERT_TRUE(nested->Nest());
  auto unnested = std::make_unique<TEvoBird>(&map, &world.population.Evo);
  unnested->SetPosition(0, 0);
  // Destroying a bird that only stands on an occupied patch must leave the owner's nest in place.
  unnested.reset();
  EXPECT_EQ(map.BirdAt({0, 0}), nested.get());
  // Destroying the owner removes its nest from the map.
  nested.reset();
  EXPECT_EQ(map.BirdAt({0, 0}), nullptr);
}

// Under the address sanitizer (of g++ or of clang) every bird goes back to it when it dies, so
// that a bird used after its death is reported instead of read from a pool.
TEST(BirdLife, ADeadBirdIsSeenByTheAddressSanitizer) {
#if ORNAVEL_ADDRESS_SANITIZER
  TBirdWorld world(2, 1, 0);
  for (TBirdKind kind : kBirdKinds) {
    std::unique_ptr<TBird> bird = CreateBird(kind, world.map.get(), world.population);
    // The address is kept before reset so it can be queried once the object is gone.
    const void* stale = bird.get();
    bird.reset();
    // The freed storage must be poisoned for each kind, so later reads are reported by the
    // sanitizer.
    EXPECT_TRUE(__asan_address_is_poisoned(stale)) << StrategyWord(kind);
  }
#else
  GTEST_SKIP() << "a build without the address sanitizer";
#endif
}

TEST(BirdLife, ABirdWhoseNestWasClearedLeavesAnotherBirdsNestAlone) {
  TBirdWorld world(2, 1, 0);
  Tmap& map = *world.map;
  auto stale = std::make_unique<TEvoBird>(&map, &world.population.Evo);
  TEvoBird leaving(&map, &world.population.Evo);
  stale->SetPosition(0, 0);
  leaving.SetPosition(1, 0);
  ASSERT_TRUE(stale->Nest());
  ASSERT_TRUE(leaving.Nest());
  // ClearNests empties the patches while both birds still count themselves as nested, as the check
  // on stale below shows.
  map.ClearNests();
  TEvoBird first(&map, &world.population.Evo);
  TEvoBird second(&map, &world.population.Evo);
  first.SetPosition(0, 0);
  second.SetPosition(1, 0);
  ASSERT_TRUE(first.Nest());
  ASSERT_TRUE(second.Nest());

  // leaving's patch now belongs to second, and LeaveNest must not remove second's nest.
  leaving.LeaveNest();
  EXPECT_FALSE(leaving.Nested());
  EXPECT_EQ(map.BirdAt({1, 0}), &second);
  // ClearNests did not reset the bird's own nested flag.
  EXPECT_TRUE(stale->Nested());
  stale.reset();
  // Destroying stale likewise leaves first's nest, since the map no longer holds stale on that
  // patch.
  EXPECT_EQ(map.BirdAt({0, 0}), &first);
}

TEST(BirdLife, ClearAndFreeTakesTheNestsOffTheMap) {
  TBirdWorld world(3, 3, 0);
  RandSeed = 3;
  TBirdLinkedList list;
  for (int i = 0; i < 4; ++i) {
    auto bird = CreateBird(TBirdKind::Evo, world.map.get(), world.population);
    // With seed 3, each of the four founders finds a free patch on the 3 × 3 map and nests there.
    ASSERT_TRUE(bird->PlaceInitially());
    // The list takes ownership through the released pointer and frees the birds in ClearAndFree.
    list.Add(bird.release());
  }
  EXPECT_EQ(world.map->NestCount(), 4);
  list.ClearAndFree();
  // With every nest gone, the mean nest fitness is 0.
  EXPECT_EQ(world.map->MeanNestFitness(), 0);
  for (int32_t x = 0; x < 3; ++x)
    for (int32_t y = 0; y < 3; ++y) EXPECT_EQ(world.map->BirdAt({x, y}), nullptr);
  EXPECT_EQ(world.map->NestCount(), 4);  // nests placed, not lowered by freeing
}

TEST(BirdLife, WithoutAMapTheBirdSaysNoMap) {
  TPopulationParameters population;
  population.Evo.maxSigns = 2;
  // A bird may be built without a map. Remember still works, because it touches no map, while each
  // listed call below must throw.
  TEvoBird bird(nullptr, &population.Evo);
  bird.Remember(1);
  // Runs one operation and requires an Error with the exact text "No Map."; an operation that
  // returns normally is a failure.
  const auto noMap = [](auto operation) {
    try {
      operation();
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "No Map.");
    }
  };
  noMap([&] { bird.Nest(); });
  noMap([&] { bird.LeaveNest(); });
  noMap([&] { bird.MoveToFreePatch(); });
  noMap([&] { bird.IsPatchFree(); });
  noMap([&] { bird.HasSign(0); });
  noMap([&] { bird.JumpToRandomPatch(); });
  noMap([&] { bird.YoungCount(); });
  noMap([&] { bird.FirstSign(); });
  noMap([&] { bird.MemoryNames(); });
  noMap([&] { bird.Fly(1); });
  noMap([&] { bird.SaveLine(); });
  // The failed calls must not have moved the bird.
  EXPECT_EQ(bird.GetPosition(), (TPoint{0, 0}));
}

// ---------------------------------------------------------------------------------------------
// Memory

TEST(BirdMemory, RemembersDistinctSignsUpToItsCapacity) {
  TBirdWorld world(1, 1, 8);
  world.population.Imprint.maxSigns = 3;
  TImprintBird bird(world.map.get(), &world.population.Imprint);
  // Capacity is taken from maxSigns when the bird is built.
  EXPECT_EQ(bird.Capacity(), 3);
  EXPECT_TRUE(bird.Remember(5));
  // A sign already held is refused, and so is any sign once memory is full.
  EXPECT_FALSE(bird.Remember(5));
  EXPECT_TRUE(bird.Remember(2));
  EXPECT_TRUE(bird.Remember(7));
  EXPECT_FALSE(bird.HasRoom());
  EXPECT_FALSE(bird.Remember(1));
  EXPECT_THAT(MemoryOf(bird), ElementsAreArray({5, 2, 7}));
  // Texts list the signs in index order.
  EXPECT_EQ(bird.MemoryNumbers(), " 2 5 7");
  // Both texts sort by sign number, while the slots keep insertion order {5, 2, 7}. Each entry is
  // preceded by a space.
  EXPECT_EQ(bird.MemoryNames(), " s2 s5 s7");
  EXPECT_EQ(bird.MemoryText(), " s2 s5 s7");

  // The last sign takes the forgotten one's place.
  bird.ForgetAt(0);
  // Forgetting slot 0 of {5, 2, 7} moves the last sign, 7, into it, giving {7, 2}.
  EXPECT_THAT(MemoryOf(bird), ElementsAreArray({7, 2}));
  EXPECT_FALSE(bird.Knows(5));
  EXPECT_TRUE(bird.Knows(7));
  bird.ClearMemory();
  EXPECT_EQ(bird.MemoryNumbers(), "");
  EXPECT_EQ(bird.MemoryNames(), "");

  // Capacity 0 and a negative maxSigns remember nothing.
  for (int32_t maxSigns : {0, -2}) {
    // A zero or negative maxSigns gives capacity 0, so nothing is remembered.
    world.population.Imprint.maxSigns = maxSigns;
    TImprintBird empty(world.map.get(), &world.population.Imprint);
    EXPECT_EQ(empty.Capacity(), 0);
    EXPECT_FALSE(empty.Remember(0));
  }
  // A negative size is refused and the capacity stays 3.
  EXPECT_FALSE(bird.SetMemorySize(-1));
  EXPECT_EQ(bird.Capacity(), 3);
  EXPECT_TRUE(bird.SetMemorySize(5));
  EXPECT_EQ(bird.Capacity(), 5);
  // The bird built earlier keeps capacity 5, while MaxSigns reads the record live, so it returns
  // the -2 set by the loop.
  EXPECT_EQ(bird.MaxSigns(), -2);  // the record's current value, not the capacity
}

TEST(BirdMemory, SubsetsAndSignsPresentIgnoreOrder) {
  TBirdWorld world(2, 1, 6);
  world.population.Evo.maxSigns = 4;
  TEvoBird a(world.map.get(), &world.population.Evo);
  TEvoBird b(world.map.get(), &world.population.Evo);
  // Empty memory is a subset of any memory and vacuously has all its signs present.
  EXPECT_TRUE(a.IsMemorySubsetOf(b));
  EXPECT_TRUE(a.AllRememberedSignsPresent());
  a.Remember(4);
  a.Remember(1);
  b.Remember(1);
  b.Remember(3);
  b.Remember(4);
  // Order is ignored: {4, 1} is within {1, 3, 4}, but not the other way round.
  EXPECT_TRUE(a.IsMemorySubsetOf(b));
  EXPECT_FALSE(b.IsMemorySubsetOf(a));

  // AllRememberedSignsPresent checks the bird's current patch. (0, 0) holds 1, 4 and 5, which
  // covers {4, 1}; (1, 0) holds only 1.
  world.SetSigns({0, 0}, {1, 4, 5});
  world.SetSigns({1, 0}, {1});
  EXPECT_TRUE(a.AllRememberedSignsPresent());
  a.SetPosition(1, 0);
  EXPECT_FALSE(a.AllRememberedSignsPresent());
}

TEST(BirdMemory, CopyKeepsTheOrderAndStopsAtTheCapacity) {
  TBirdWorld world(1, 1, 6);
  world.population.Evo.maxSigns = 3;
  TEvoBird parent(world.map.get(), &world.population.Evo);
  for (int32_t s : {4, 0, 5}) parent.Remember(s);
  TEvoBird same(world.map.get(), &world.population.Evo);
  // The copy keeps the parent's slot order.
  same.CopyMemory(parent);
  EXPECT_THAT(MemoryOf(same), ElementsAreArray({4, 0, 5}));

  world.population.Evo.maxSigns = 2;
  // The record is lowered before this bird is built, so its capacity is 2, and the copy stops
  // after the parent's first two signs.
  TEvoBird smaller(world.map.get(), &world.population.Evo);
  smaller.CopyMemory(parent);
  EXPECT_THAT(MemoryOf(smaller), ElementsAreArray({4, 0}));
}

TEST(BirdMemory, AHugeMaxSignsCostsOnlyWhatIsRemembered) {
  // A capacity of two thousand million signs: room taken for it would be gigabytes per bird.
  TBirdWorld world(3, 3, 4);
  world.SetSigns({1, 1}, {0, 1, 2, 3});
  TPopulationParameters& p = world.population;
  // Capacity follows maxSigns, but the bounds below show memory grows only with what is
  // remembered.
  p.Evo.maxSigns = p.Imprint.maxSigns = p.ImprintProb.maxSigns = 2000000000;
  p.Evo.mutation = p.ImprintProb.mutation = 1;
  RandSeed = 3;
  // 200 rounds per kind with full mutation. Each young can learn at most the map's four signs, so
  // its count stays at or below 4 while its capacity reports two thousand million.
  for (int i = 0; i < 200; ++i) {
    for (TBirdKind kind : {TBirdKind::Evo, TBirdKind::Imprint, TBirdKind::ImprintProb}) {
      std::unique_ptr<TBird> bird = CreateBird(kind, world.map.get(), p);
      bird->SetPosition(1, 1);
      std::unique_ptr<TBird> young = bird->CreateYoung();
      const TMemoryBird& memory = *young->AsMemoryBird();
      ASSERT_EQ(memory.Capacity(), 2000000000);
      ASSERT_LE(memory.MemoryCount(), 4);
    }
  }
  // A generation file may still name signs the map lacks; they are remembered as before, also
  // beyond the room taken for the map's signs.
  TEvoBird read(world.map.get(), &p.Evo);
  // Nine signs, including negative ones and ones the map lacks, are accepted in order, more than
  // the map's four.
  for (int32_t s : {0, 7, -3, 100000, 5, 6, 9, 10, 11}) EXPECT_TRUE(read.Remember(s));
  EXPECT_THAT(MemoryOf(read), ElementsAreArray({0, 7, -3, 100000, 5, 6, 9, 10, 11}));
  TEvoBird copy(world.map.get(), &p.Evo);
  copy.CopyMemory(read);
  EXPECT_THAT(MemoryOf(copy), ElementsAreArray({0, 7, -3, 100000, 5, 6, 9, 10, 11}));
}

// ---------------------------------------------------------------------------------------------
// Evo

TEST(EvoBird, WithoutMutationTheYoungCopiesItsParentExactly) {
  TBirdWorld world(4, 4, 5);
  world.population.Evo.maxSigns = 3;
  world.population.Evo.mutation = 0;
  TEvoBird parent(world.map.get(), &world.population.Evo);
  for (int32_t s : {3, 1}) parent.Remember(s);
  parent.SetPosition(2, 2);
  RandSeed = 11;
  // With mutation 0, the young copies {3, 1} in order and starts unnested.
  auto young = YoungOf<TEvoBird>(parent);
  EXPECT_THAT(MemoryOf(*young), ElementsAreArray({3, 1}));
  EXPECT_FALSE(young->Nested());
  // One draw per remembered sign, one per sign of the map, then the random patch (y, x).
  const uint32_t afterMutation = SeedAfterDraws(11, 2 + 5);
  RandSeed = afterMutation;
  // Replays RandomPoint from the seed after mutation to get the young's expected start.
  const TPoint start = world.map->RandomPoint();
  EXPECT_EQ(young->GetPosition(), start);
  // 7 + 2 = 9 draws in all, so the young makes no other draws.
  EXPECT_EQ(RandSeed, SeedAfterDraws(11, 2 + 5 + 2));

  // Founders remember nothing, and so do all their descendants.
  TEvoBird founder(world.map.get(), &world.population.Evo);
  // A founder placed initially nests and remembers nothing.
  ASSERT_TRUE(founder.PlaceInitially());
  EXPECT_TRUE(founder.Nested());
  EXPECT_EQ(founder.MemoryCount(), 0);
  // Without mutation, the empty memory passes through two generations.
  auto grandchild = YoungOf<TEvoBird>(*YoungOf<TEvoBird>(founder));
  EXPECT_EQ(grandchild->MemoryCount(), 0);
}

TEST(EvoBird, FullMutationForgetsAllAndLearnsTheLowestSigns) {
  TBirdWorld world(4, 4, 6);
  world.population.Evo.maxSigns = 3;
  world.population.Evo.mutation = 1;
  TEvoBird parent(world.map.get(), &world.population.Evo);
  for (int32_t s : {4, 5}) parent.Remember(s);
  RandSeed = 5;
  auto young = YoungOf<TEvoBird>(parent);
  // With full mutation, the parent's {4, 5} are dropped and the lowest signs fill the capacity of
  // 3.
  EXPECT_THAT(MemoryOf(*young), ElementsAreArray({0, 1, 2}));

  // A capacity lowered below the parent's memory keeps the parent's first signs.
  world.population.Evo.mutation = 0;
  world.population.Evo.maxSigns = 1;
  // The young's {0, 1, 2} is copied into a capacity of 1, which keeps only the first sign, 0.
  EXPECT_THAT(MemoryOf(*YoungOf<TEvoBird>(*young)), ElementsAreArray({0}));
}

TEST(EvoBird, WithoutMemoryItNestsOnTheFirstFreePatch) {
  TBirdWorld world(3, 3, 4);
  world.population.Evo.maxSigns = 0;
  world.population.Evo.mutation = 1;
  TEvoBird parent(world.map.get(), &world.population.Evo);
  auto young = YoungOf<TEvoBird>(parent);
  EXPECT_EQ(young->MemoryCount(), 0);
  // With nothing remembered, any free patch is acceptable.
  EXPECT_TRUE(young->WantsToNest(1));
  TEvoBird other(world.map.get(), &world.population.Evo);
  other.SetPosition(young->GetPosition());
  ASSERT_TRUE(other.Nest());
  // The same patch is refused once another bird nests on it.
  EXPECT_FALSE(young->WantsToNest(1));
}

TEST(EvoBird, WantsAFreePatchWithEveryRememberedSign) {
  TBirdWorld world(3, 1, 4);
  world.population.Evo.maxSigns = 2;
  TEvoBird bird(world.map.get(), &world.population.Evo);
  bird.Remember(3);
  bird.Remember(0);
  world.SetSigns({0, 0}, {0, 1, 3});
  world.SetSigns({1, 0}, {3});
  world.SetSigns({2, 0}, {0, 3});
  // (0, 0) holds 0, 1 and 3, which covers the remembered {3, 0}, and is free.
  EXPECT_TRUE(bird.WantsToNest(1));
  bird.SetPosition(1, 0);
  // (1, 0) lacks sign 0.
  EXPECT_FALSE(bird.WantsToNest(1));
  bird.SetPosition(2, 0);
  TEvoBird owner(world.map.get(), &world.population.Evo);
  owner.SetPosition(2, 0);
  ASSERT_TRUE(owner.Nest());
  // (2, 0) has both signs but is occupied.
  EXPECT_FALSE(bird.WantsToNest(1));
}

TEST(EvoBird, SaveLineListsFitnessAndMemoryInSignOrder) {
  TBirdWorld world(13, 8, 6);
  world.population.Evo.maxSigns = 3;
  TEvoBird bird(world.map.get(), &world.population.Evo);
  bird.SetPosition(12, 7);
  world.map->SetFitnessAt({12, 7}, 64);
  // The fields are kind, x, y, fitness, then the memory numbers. With nothing remembered, the line
  // ends in ", ".
  EXPECT_EQ(bird.SaveLine(), "Evo, 12, 7, 64, ");
  bird.Remember(5);
  bird.Remember(3);
  // Each number carries its own leading space, giving two spaces after the comma, in sign order: 3
  // before 5.
  EXPECT_EQ(bird.SaveLine(), "Evo, 12, 7, 64,  3 5");
  world.map->SetFitnessAt({12, 7}, 64.5);
  // Whole fitness values print without a decimal part, fractional ones with it.
  EXPECT_EQ(bird.SaveLine(), "Evo, 12, 7, 64.5,  3 5");

  world.population.Imprint.maxSigns = 2;
  TImprintBird imprint(world.map.get(), &world.population.Imprint);
  imprint.SetPosition(0, 1);
  imprint.Remember(4);
  // The Imprint line has the same shape; its patch fitness was never set and prints as 0.
  EXPECT_EQ(imprint.SaveLine(), "Imprint, 0, 1, 0,  4");
}

// ---------------------------------------------------------------------------------------------
// Hatchery

class HatcheryBird : public ::testing::Test {
 protected:
  // The parent stands at (4, 9) on a 10 × 12 map; ExpectedWait measures from that point.
  HatcheryBird() : world_(10, 12, 0), parent_(world_.map.get(), &world_.population.Hatchery) {
    parent_.SetPosition(4, 9);
  }

  // The waiting time a young made from the current seed gets.
  int32_t ExpectedWait() {
    // Draws the point a young would draw, then restores the seed, so the young's own creation
    // repeats the same draw.
    const uint32_t saved = RandSeed;
    const TPoint p = world_.map->RandomPoint();
    RandSeed = saved;
    // The wait is the Euclidean distance from (4, 9), truncated. For example, the point (7, 5)
    // gives sqrt(9 + 16) = 5 ticks.
    return static_cast<int32_t>(std::sqrt((p.x - 4.0) * (p.x - 4.0) + (p.y - 9.0) * (p.y - 9.0)));
  }

  TBirdWorld world_;
  THatcheryBird parent_;
};

TEST_F(HatcheryBird, YoungWaitsOnItsNatalPatchAndThenNestsThereWhenFree) {
  // Chooses a seed with a wait of at least 3, so the waiting phase spans several ticks.
  // ExpectedWait restores the seed, so the draw is repeated below.
  RandSeed = FindSeed([&] { return ExpectedWait() >= 3; });
  const int32_t wait = ExpectedWait();
  // The young hatches on the parent's patch and starts there, unnested.
  auto young = YoungOf<THatcheryBird>(parent_);
  EXPECT_EQ(young->WaitTicks(), wait);
  EXPECT_EQ(young->Hatch(), (TPoint{4, 9}));
  EXPECT_EQ(young->GetPosition(), (TPoint{4, 9}));
  EXPECT_FALSE(young->Nested());

  const uint32_t seed = RandSeed;
  // During the wait, Fly neither moves the bird nor draws, and the bird does not want to nest.
  for (int32_t tick = 1; tick <= wait; ++tick) {
    EXPECT_FALSE(young->WantsToNest(tick));
    young->Fly(tick);
  }
  EXPECT_EQ(young->GetPosition(), (TPoint{4, 9}));
  EXPECT_EQ(RandSeed, seed);
  // Just after the wait, the free natal patch is wanted; once the parent nests there, it no longer
  // is.
  EXPECT_TRUE(young->WantsToNest(wait + 1));
  ASSERT_TRUE(parent_.Nest());
  EXPECT_FALSE(young->WantsToNest(wait + 1));
}

TEST_F(HatcheryBird, EveryLegStartsFromTheNatalPatch) {
  for (int32_t maxDist : {0, 1}) {
    SCOPED_TRACE(maxDist);
    world_.population.Hatchery.maxDist = maxDist;
    // The same seed for both maxDist values makes the waits and walks reproducible.
    RandSeed = 17;
    auto young = YoungOf<THatcheryBird>(parent_);
    const int32_t wait = young->WaitTicks();
    for (int32_t tick = wait + 1; tick <= wait + 100; ++tick) {
      young->Fly(tick);
      // Each leg starts on the natal patch, and with a range of 0 or 1 the bird is always one step
      // from it.
      EXPECT_EQ(young->LegStart(), young->Hatch());
      EXPECT_EQ(ChebyshevDistance(young->GetPosition(), young->Hatch()), 1);
    }
  }
  // A longer range never takes the bird further than maxDist from its natal patch.
  world_.population.Hatchery.maxDist = 3;
  // Flight starts after the wait, and for up to 300 ticks the bird must stay within 3 of its natal
  // patch.
  auto young = YoungOf<THatcheryBird>(parent_);
  for (int32_t tick = young->WaitTicks() + 1; tick <= 300; ++tick) {
    young->Fly(tick);
    EXPECT_LE(ChebyshevDistance(young->GetPosition(), young->Hatch()), 3);
  }
}

TEST_F(HatcheryBird, FounderTakesItsNestAsNatalPatchAndDescribesIt) {
  TBirdWorld single(1, 1, 0);
  THatcheryBird founder(single.map.get(), &single.population.Hatchery);
  ASSERT_TRUE(founder.PlaceInitially());
  EXPECT_TRUE(founder.Nested());
  EXPECT_EQ(founder.Hatch(), (TPoint{0, 0}));
  // A founder has no natal waiting time.
  EXPECT_EQ(founder.WaitTicks(), 0);
  EXPECT_FALSE(founder.WantsToNest(1));  // its own nest occupies the patch
  THatcheryBird late(single.map.get(), &single.population.Hatchery);
  // The only patch is taken, so a second founder cannot be placed.
  EXPECT_FALSE(late.PlaceInitially());

  world_.map->SetFitnessAt({4, 9}, 80);
  // The Hatchery line has no memory field after the fitness.
  EXPECT_EQ(parent_.SaveLine(), "Hatchery, 4, 9, 80");
  auto young = YoungOf<THatcheryBird>(parent_);
  // A young's memory text shows its natal patch, which is the parent's position. SetHatch sets it
  // directly, as for a bird being restored.
  EXPECT_EQ(young->MemoryText(), "Hatch = [4, 9]");
  THatcheryBird restored(world_.map.get(), &world_.population.Hatchery);
  restored.SetHatch({7, 2});
  EXPECT_EQ(restored.MemoryText(), "Hatch = [7, 2]");
}

// ---------------------------------------------------------------------------------------------
// Imprint

TEST(ImprintBird, RemembersSignsOfTheNatalPatchUpToMaxSigns) {
  struct Case {
    const char* name;
    int32_t maxSigns;
    std::vector<int32_t> present;
    std::size_t remembered;
  };
  const Case cases[] = {
      {"fewer signs than maxSigns", 4, {1, 6}, 2},
      {"more signs than maxSigns", 3, {0, 2, 3, 5, 6}, 3},
      {"no signs", 3, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBirdWorld world(1, 1, 7);
    // Puts each listed sign on the single patch.
    for (int32_t s : c.present) world.map->SetSignAt({0, 0}, s, 1);
    world.population.Imprint.maxSigns = c.maxSigns;
    for (uint32_t seed : {1u, 2u, 3u}) {
      RandSeed = seed;
      TImprintBird founder(world.map.get(), &world.population.Imprint);
      ASSERT_TRUE(founder.PlaceInitially());
      // Whatever the seed, founder and young remember only present signs, capped by maxSigns: 2 of
      // 2, 3 of 5, or none.
      auto young = YoungOf<TImprintBird>(founder);
      for (const TImprintBird* bird : {&founder, young.get()}) {
        const std::vector<int32_t> memory = MemoryOf(*bird);
        EXPECT_EQ(memory.size(), c.remembered);
        for (int32_t s : memory) EXPECT_THAT(c.present, ::testing::Contains(s));
        EXPECT_TRUE(bird->AllRememberedSignsPresent());
      }
      // Frees the only patch so the next seed's founder can be placed.
      world.map->ClearNests();
    }
  }
}

TEST(ImprintBird, YoungImprintsOnItsParentsPatchThenStartsAnywhere) {
  TBirdWorld world(30, 30, 3);
  world.population.Imprint.maxSigns = 3;
  world.SetSigns({7, 8}, {0, 2});
  TImprintBird parent(world.map.get(), &world.population.Imprint);
  parent.SetPosition(7, 8);
  RandSeed = 9;
  // The young remembers the parent patch's signs {0, 2}, then begins on a randomly drawn patch.
  // With seed 9 on the 30 × 30 map, that patch is not (7, 8).
  auto young = YoungOf<TImprintBird>(parent);
  EXPECT_EQ(young->MemoryNumbers(), " 0 2");
  EXPECT_NE(young->GetPosition(), (TPoint{7, 8}));
  EXPECT_FALSE(young->Nested());
}

// ---------------------------------------------------------------------------------------------
// ImprintProb

TEST(ImprintProbBird, FoundersHaveNoProbabilitiesAndWriteThemAsZero) {
  TBirdWorld world(1, 1, 3);
  world.population.ImprintProb.maxSigns = 3;
  world.SetSigns({0, 0}, {0, 1, 2});
  world.map->SetFitnessAt({0, 0}, 50);
  TImprintProbBird founder(world.map.get(), &world.population.ImprintProb);
  EXPECT_NE(founder.Kind(), TBirdKind::Imprint);
  // The probability set before placement is discarded: PlaceInitially leaves the founder with all
  // zeros, as the saved line shows.
  founder.SetProbability(1, 0.75);
  ASSERT_TRUE(founder.PlaceInitially());
  EXPECT_EQ(founder.MemoryCount(), 0);
  // After the fitness come two fields, the memory numbers and then each sign as sign:probability.
  // The empty memory leaves ", ," with nothing between.
  EXPECT_EQ(founder.SaveLine(), "ImprintProb, 0, 0, 50, ,  0:0 1:0 2:0");

  founder.SetProbability(1, 1);
  founder.SetProbability(2, 0.5);
  founder.Remember(1);
  // Remembering sign 1 fills the memory field, and the probabilities field shows the values set
  // since placement.
  EXPECT_EQ(founder.SaveLine(), "ImprintProb, 0, 0, 50,  1,  0:0 1:1 2:0.5");
  EXPECT_EQ(founder.MemoryText(), " s1");
}

TEST(ImprintProbBird, FullMutationMovesEveryProbabilityAndClampsIt) {
  TBirdWorld world(3, 3, 3);
  world.population.ImprintProb.maxSigns = 3;
  world.population.ImprintProb.mutation = 1;
  TImprintProbBird parent(world.map.get(), &world.population.ImprintProb);
  const double start[] = {0.9, 0.1, 0.5};
  for (int32_t s = 0; s < 3; ++s) parent.SetProbability(s, start[s]);

  // Over 40 seeds, both clamps must be reached at least once. For example, 0.9 plus an amount of
  // 0.3 gives 1.2, which clamps to 1.
  bool clampedLow = false;
  bool clampedHigh = false;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    // Per sign: the chance draw, then the amount.
    RandSeed = seed;
    double expected[3];
    for (int32_t s = 0; s < 3; ++s) {
      Random();
      // With mutation 1 the chance draw always passes. The amount 2 × Random() - 1 is added to the
      // parent's probability and the sum is clamped to [0, 1].
      expected[s] = std::clamp(start[s] + (2 * Random() - 1), 0.0, 1.0);
    }
    RandSeed = seed;
    auto young = YoungOf<TImprintProbBird>(parent);
    for (int32_t s = 0; s < 3; ++s) {
      EXPECT_EQ(young->Probability(s), expected[s]);
      clampedLow |= young->Probability(s) == 0;
      clampedHigh |= young->Probability(s) == 1;
    }
  }
  EXPECT_TRUE(clampedLow);
  EXPECT_TRUE(clampedHigh);
}

TEST(ImprintProbBird, WithoutMutationTheYoungRemembersPresentSignsByProbability) {
  TBirdWorld world(5, 5, 4);
  world.population.ImprintProb.maxSigns = 4;
  world.population.ImprintProb.mutation = 0;
  world.SetSigns({2, 3}, {0, 1, 3});
  TImprintProbBird parent(world.map.get(), &world.population.ImprintProb);
  parent.SetPosition(2, 3);
  // Probabilities of 0 and 1 make each sign's outcome certain, whatever the draws.
  const double probabilities[] = {1, 0, 1, 1};
  for (int32_t s = 0; s < 4; ++s) parent.SetProbability(s, probabilities[s]);

  RandSeed = 21;
  auto young = YoungOf<TImprintProbBird>(parent);
  // Without mutation, the young's probabilities equal the parent's.
  for (int32_t s = 0; s < 4; ++s) EXPECT_EQ(young->Probability(s), probabilities[s]);
  // Sign 2 is absent and sign 1 never wins its draw.
  EXPECT_THAT(MemoryOf(*young), ElementsAreArray({0, 3}));
  // Four chance draws, one draw per present sign, two for the random patch.
  EXPECT_EQ(RandSeed, SeedAfterDraws(21, 4 + 3 + 2));

  // A full memory stops the draws.
  world.population.ImprintProb.maxSigns = 1;
  // Same seed with capacity 1: sign 0 fills the memory, so the draws for signs 1 and 3 are
  // skipped, giving 4 + 1 + 2 = 7 draws.
  RandSeed = 21;
  young = YoungOf<TImprintProbBird>(parent);
  EXPECT_THAT(MemoryOf(*young), ElementsAreArray({0}));
  EXPECT_EQ(RandSeed, SeedAfterDraws(21, 4 + 1 + 2));
}

TEST(ImprintProbBird, ProbabilitiesFollowTheSignsOfTheMapDefinition) {
  TBirdWorld world(2, 2, 2);
  TImprintProbBird bird(world.map.get(), &world.population.ImprintProb);
  // With two map signs, only indices 0 and 1 are accepted.
  EXPECT_FALSE(bird.SetProbability(2, 0.5));
  EXPECT_FALSE(bird.SetProbability(-1, 0.5));
  EXPECT_TRUE(bird.SetProbability(1, 0.25));
  // Each entry prints as a space and sign:probability, unset entries as 0.
  EXPECT_EQ(bird.ProbabilitiesText(), " 0:0 1:0.25");

  // More signs while the bird lives: new entries read as 0 and can be set.
  world.definition->SetNumberOfSigns(4);
  // Raising the sign count after the bird exists extends its probabilities; the new entries read 0
  // and can be set.
  EXPECT_EQ(bird.Probability(3), 0);
  EXPECT_EQ(bird.ProbabilitiesText(), " 0:0 1:0.25 2:0 3:0");
  EXPECT_TRUE(bird.SetProbability(3, 1));
  TImprintProbBird copy(world.map.get(), &world.population.ImprintProb);
  // The copy takes all four entries, including the one set after the extension.
  copy.CopyProbabilities(bird);
  EXPECT_EQ(copy.ProbabilitiesText(), " 0:0 1:0.25 2:0 3:1");
  world.population.ImprintProb.mutation = 1;
  RandSeed = 4;
  // Full mutation moves each entry, which must stay within [0, 1].
  copy.MutateProbabilities();
  for (int32_t s = 0; s < 4; ++s) {
    EXPECT_GE(copy.Probability(s), 0);
    EXPECT_LE(copy.Probability(s), 1);
  }
  // Clearing zeroes every entry and keeps all four signs listed.
  copy.ClearProbabilities();
  EXPECT_EQ(copy.ProbabilitiesText(), " 0:0 1:0 2:0 3:0");
}

}  // namespace
}  // namespace ornavel
