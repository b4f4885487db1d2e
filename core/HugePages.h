// Memory for the large arrays a research-scale run reads at random (the map's grid, the bird
// pool): where the system offers huge pages they are asked for, so that random reads miss the
// address-translation cache far less often and fresh memory faults in 2 MiB at a time.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace ornavel {

inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// At least the bytes; memory of a huge page or more starts on a huge-page boundary. Raises
// std::bad_alloc. Freed with FreeLargeBlock.
void* AllocateLargeBlock(std::size_t bytes);
void FreeLargeBlock(void* block) noexcept;

template <class T>
class THugePageAllocator {
 public:
  using value_type = T;

  THugePageAllocator() = default;
  template <class U>
  THugePageAllocator(const THugePageAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(AllocateLargeBlock(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t) noexcept { FreeLargeBlock(p); }

  template <class U>
  bool operator==(const THugePageAllocator<U>&) const noexcept {
    return true;
  }
};

template <class T>
using TLargeVector = std::vector<T, THugePageAllocator<T>>;

}  // namespace ornavel
