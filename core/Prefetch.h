// Fetching memory ahead of use. A walk over a large population would wait on memory for every
// bird and for the patch under it; fetching the bird some places ahead, and the patch of a nearer
// one (whose position is then in the cache), lets the walk run at the speed of memory instead.
#pragma once

#include <cstddef>

#include "core/BirdLinkedList.h"
#include "core/Birds.h"
#include "core/Map.h"

namespace ornavel {

// Asks the processor to fetch the cache line at the address ahead of a read; the address need
// not be valid. GCC drops a __builtin_prefetch it finds without effect once inlined into a
// caller, so on x86 the instruction is written out.
inline void PrefetchLine(const void* address) {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("prefetcht0 (%0)" : : "r"(address));
#else
  __builtin_prefetch(address);
#endif
}

// What a walk reads of the patch under each bird.
enum class TPatchReads {
  NestAndSigns,     // the nesting decisions
  Fitness,          // the statistics
  FitnessAndSigns,  // the young: their number and the signs they imprint on
};

class TPrefetch {
 public:
  // For a walk whose cursor stands on a bird of the list.
  template <TPatchReads reads>
  static void Ahead(const TBirdLinkedList& birds) {
    PrefetchLine(birds.Ahead(kBirdsAhead));
    Patch<reads>(birds.Ahead(kPatchesAhead));
  }

 private:
  static constexpr std::size_t kBirdsAhead = 16;
  static constexpr std::size_t kPatchesAhead = 8;

  // Nothing happens for no bird, a bird without a map or outside it.
  template <TPatchReads reads>
  static void Patch(const TBird* bird) {
    if (bird == nullptr || bird->Map() == nullptr) return;
    const Tmap& map = *bird->Map();
    const TPoint p = bird->GetPosition();
    if (!map.IsInside(p)) return;
    const std::size_t index = map.Index(p);
    if constexpr (reads == TPatchReads::NestAndSigns) PrefetchLine(map.birds_.data() + index);
    if constexpr (reads != TPatchReads::NestAndSigns) PrefetchLine(map.fitness_.data() + index);
    if constexpr (reads != TPatchReads::Fitness) PrefetchLine(map.SignsOf(index));
  }
};

}  // namespace ornavel
