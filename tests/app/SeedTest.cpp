/*
 * Checks that a TSeedKeeper puts back, at the end of its scope, the seed in force when it was
 * made, even after draws, a new seed or an exception, and that nested keepers each restore their
 * own.
 */
#include "app/Seed.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/Utilities.h"

namespace ornavel {
namespace {

TEST(SeedTest, KeeperRestoresAfterDrawsAndAfterAnError) {
  SetSeed(1234);
  {
    TSeedKeeper keeper;
    Random(10);
    SetSeed(99);
    Random(10);
  }
  EXPECT_EQ(Seed(), 1234u);

  try {
    TSeedKeeper keeper;
    Random(10);
    throw std::runtime_error("cut short");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Seed(), 1234u);
}

TEST(SeedTest, NestedKeepersRestoreTheirOwnState) {
  SetSeed(7);
  {
    TSeedKeeper outer;
    SetSeed(8);
    {
      TSeedKeeper inner;
      SetSeed(9);
    }
    EXPECT_EQ(Seed(), 8u);
  }
  EXPECT_EQ(Seed(), 7u);
}

TEST(SeedTest, TheClockSeedIsTheStateTheGeneratorGoesOnFrom) {
  const uint32_t seed = SeedFromClock();
  EXPECT_EQ(Seed(), seed);
  const int32_t draw = Random(1000000);
  // Setting the clock seed again must repeat the draw that was made from it.
  SetSeed(seed);
  EXPECT_EQ(Random(1000000), draw) << "a run reproduced from the seed a summary names";
}

}  // namespace
}  // namespace ornavel
