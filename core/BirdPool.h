// The memory of the birds: a pool of equal slots that keeps freed slots for the next birds. A
// generation frees and creates birds by the hundred thousand, and birds born together lie
// together. Any thread may take or give back slots.
#pragma once

#include <cstddef>

namespace ornavel {

// A slot of at least the bytes; raises std::bad_alloc.
void* AllocateBirdSlot(std::size_t bytes);
// Gives back a slot taken with the same number of bytes.
void ReleaseBirdSlot(void* slot, std::size_t bytes) noexcept;

}  // namespace ornavel
