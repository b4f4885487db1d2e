#include "core/HugePages.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <cstdlib>

namespace ornavel {

void* AllocateLargeBlock(std::size_t bytes) {
  if (bytes < kHugePageBytes) {
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
  }
  const std::size_t rounded = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
  if (rounded < bytes) throw std::bad_alloc();
  void* block = std::aligned_alloc(kHugePageBytes, rounded);
  if (block == nullptr) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
  // Only advice: without huge pages the memory is simply used in small ones.
  ::madvise(block, rounded, MADV_HUGEPAGE);
#endif
  return block;
}

void FreeLargeBlock(void* block) noexcept {
  std::free(block);
}

}  // namespace ornavel
