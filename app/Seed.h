// The random generator's state as the front ends see it: set, taken from the clock, read, and
// kept across work that must leave the simulation as if it had never run. Only the core's
// generator and this file write the state.
#pragma once

#include <cstdint>

namespace ornavel {

uint32_t Seed();
void SetSeed(uint32_t seed);
// Seeds the generator from the clock and returns the state it chose.
uint32_t SeedFromClock();

// Puts the generator back as it was when the keeper was made, also when the scope ends by an
// error.
class TSeedKeeper {
 public:
  TSeedKeeper();
  ~TSeedKeeper();
  TSeedKeeper(const TSeedKeeper&) = delete;
  TSeedKeeper& operator=(const TSeedKeeper&) = delete;

 private:
  uint32_t seed_;
};

}  // namespace ornavel
