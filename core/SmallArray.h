// A resizable array that keeps its first N values inside its owner, so the usual small sizes
// cost no allocation of their own; larger sizes move to the heap.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>

namespace ornavel {

template <class T, std::size_t N>
class TSmallArray {
 public:
  TSmallArray() = default;
  // The same values, with room for as many as the original has.
  TSmallArray(const TSmallArray& other) {
    reserve(other.capacity_);
    std::copy_n(other.data_, other.size_, data_);
    size_ = other.size_;
  }
  TSmallArray& operator=(const TSmallArray&) = delete;

  std::size_t size() const { return size_; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }

  // Room for n values without moving them later.
  void reserve(std::size_t n) {
    if (n > capacity_) Grow(n);
  }
  void push_back(const T& value) {
    // An array without room of its own (N = 0) starts with room for one.
    if (size_ == capacity_) Grow(std::max<std::size_t>(2 * capacity_, 1));
    data_[size_++] = value;
  }
  // Drops the values from n on.
  void truncate(std::size_t n) { size_ = std::min(size_, n); }

  // n copies of the value.
  void assign(std::size_t n, const T& value) {
    size_ = 0;
    resize(n, value);
  }
  // Keeps the first values; new ones are copies of the value.
  void resize(std::size_t n, const T& value) {
    if (n > capacity_) Grow(n);
    std::fill(data_ + std::min(size_, n), data_ + n, value);
    size_ = n;
  }

 private:
  void Grow(std::size_t n) {
    auto larger = std::make_unique<T[]>(n);
    std::copy_n(data_, size_, larger.get());
    heap_ = std::move(larger);
    data_ = heap_.get();
    capacity_ = n;
  }

  std::array<T, N> inline_{};
  std::unique_ptr<T[]> heap_;
  T* data_ = inline_.data();
  std::size_t size_ = 0;
  std::size_t capacity_ = N;
};

}  // namespace ornavel
