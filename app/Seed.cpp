/*
 * Reads and writes the core's global RandSeed; TSeedKeeper saves it when made and restores it when
 * destroyed.
 */
#include "app/Seed.h"

#include "core/Utilities.h"

namespace ornavel {

uint32_t Seed() {
  return RandSeed;
}

void SetSeed(uint32_t seed) {
  RandSeed = seed;
}

uint32_t SeedFromClock() {
  Randomize();
  return RandSeed;
}

TSeedKeeper::TSeedKeeper() : seed_(Seed()) {}

TSeedKeeper::~TSeedKeeper() {
  SetSeed(seed_);
}

}  // namespace ornavel
