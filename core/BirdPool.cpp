#include "core/BirdPool.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "core/HugePages.h"
#include "core/Sanitizers.h"

namespace ornavel {

#if ORNAVEL_ADDRESS_SANITIZER
// The sanitizer watches every bird's lifetime on its own only when each bird has its own block.
void* AllocateBirdSlot(std::size_t bytes) {
  return ::operator new(bytes);
}
void ReleaseBirdSlot(void* slot, std::size_t) noexcept {
  ::operator delete(slot);
}
#else

namespace {

// Slots in sizes of 16-byte steps, cut from large blocks one after the other and kept on a free
// list per size when a bird dies. The blocks stay for the life of the program, so the memory of
// a population at its peak is reused by every later one. Any thread may create or free birds.
class TBirdPool {
 public:
  void* Allocate(std::size_t size) {
    const std::size_t kind = SizeClass(size);
    if (kind >= kSizeClasses) return ::operator new(size);
    std::lock_guard lock(mutex_);
    TSizeClass& slots = classes_[kind];
    if (slots.free != nullptr) {
      TFreeSlot* slot = slots.free;
      slots.free = slot->next;
      return slot;
    }
    const std::size_t slotBytes = (kind + 1) * kGranule;
    if (slots.end - slots.next < static_cast<std::ptrdiff_t>(slotBytes)) {
      slots.next = NewBlock();
      slots.end = slots.next + kBlockBytes;
    }
    void* slot = slots.next;
    slots.next += slotBytes;
    return slot;
  }

  void Release(void* slot, std::size_t size) noexcept {
    const std::size_t kind = SizeClass(size);
    if (kind >= kSizeClasses) {
      ::operator delete(slot);
      return;
    }
    std::lock_guard lock(mutex_);
    TSizeClass& slots = classes_[kind];
    slots.free = new (slot) TFreeSlot{slots.free};
  }

 private:
  struct TFreeSlot {
    TFreeSlot* next;
  };
  struct TSizeClass {
    TFreeSlot* free = nullptr;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
  };
  static constexpr std::size_t kGranule = 16;
  static constexpr std::size_t kSizeClasses = 32;
  static constexpr std::size_t kBlockBytes = kHugePageBytes * 2;

  static std::size_t SizeClass(std::size_t size) {
    return (std::max<std::size_t>(size, 1) - 1) / kGranule;
  }

  // A growing population touches fresh memory for every new bird; in huge pages that costs one
  // page fault per 2 MiB instead of one per 4 KiB.
  std::byte* NewBlock() {
    blocks_.emplace_back(static_cast<std::byte*>(AllocateLargeBlock(kBlockBytes)));
    return blocks_.back().get();
  }

  struct TFree {
    void operator()(std::byte* block) const { FreeLargeBlock(block); }
  };

  std::mutex mutex_;
  std::array<TSizeClass, kSizeClasses> classes_{};
  std::vector<std::unique_ptr<std::byte, TFree> > blocks_;
};

TBirdPool& BirdPool() {
  // Never destroyed: a bird may outlive every other static object.
  static TBirdPool* pool = new TBirdPool;
  return *pool;
}

}  // namespace

void* AllocateBirdSlot(std::size_t bytes) {
  return BirdPool().Allocate(bytes);
}
void ReleaseBirdSlot(void* slot, std::size_t bytes) noexcept {
  BirdPool().Release(slot, bytes);
}
#endif


}  // namespace ornavel
