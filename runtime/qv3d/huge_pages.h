// Large arrays on transparent huge pages: reserving, allocating and faulting them in. Not part
// of the public interface.
#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace qv3d {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kSmallPage = 4096;

// x rounded down or up to a multiple of unit, a power of two.
constexpr std::uintptr_t RoundDown(std::uintptr_t x, std::size_t unit) { return x & ~(unit - 1); }
constexpr std::uintptr_t RoundUp(std::uintptr_t x, std::size_t unit) {
  return RoundDown(x + unit - 1, unit);
}

// Asks for transparent huge pages for the 2 MB ranges that [data, data + bytes) touches, before
// they are touched. Faulting fresh memory in 4 KB pages costs several times what filling it
// does (most of all under a hypervisor), and arrays reached all over miss the address
// translation caches on small pages. The ranges are rounded outwards because an array on the
// heap rarely starts on a 2 MB boundary: the kernel still gives a huge page to an edge range
// that nothing else has touched yet, and only the hint is shared with the neighbours.
inline void AdviseHugePages(const void* data, std::size_t bytes) {
  if (bytes < kHugePage) return;
  const auto start = RoundDown(reinterpret_cast<std::uintptr_t>(data), kHugePage);
  const auto end = RoundUp(reinterpret_cast<std::uintptr_t>(data) + bytes, kHugePage);
  ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

// Faults in the pages under [data, data + bytes) for writing, ahead of the writes, in one
// request rather than one fault at a time. A kernel that does not know the request leaves
// the pages to fault when they are written.
inline void PopulatePages(const void* data, std::size_t bytes) {
  const auto start = RoundDown(reinterpret_cast<std::uintptr_t>(data), kSmallPage);
  const auto end = RoundUp(reinterpret_cast<std::uintptr_t>(data) + bytes, kSmallPage);
  ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
}

// Room for at least count items, on huge pages where they are large enough. A large capacity
// is rounded so that the allocation, with the allocator's page of bookkeeping, spans whole huge
// pages: the kernel then maps it on a huge-page boundary and none of it falls to small pages.
template <class T>
void ReserveOnHugePages(std::vector<T>& items, std::size_t count) {
  const std::size_t bytes = count * sizeof(T);
  if (bytes >= kHugePage) {
    const std::size_t whole = RoundUp(bytes + kSmallPage, kHugePage);
    count = std::max(count, (whole - kSmallPage) / sizeof(T));
  }
  items.reserve(count);
  AdviseHugePages(items.data(), items.capacity() * sizeof(T));
}

// Zeroed room for bytes: of 2 MB and more, a fresh mapping of whole huge pages on a huge-page
// boundary (so all of it lies on huge pages wherever the heap stands), smaller from the heap.
// Raises std::bad_alloc when the system has no room.
void* AllocateZeroed(std::size_t bytes);
void FreeZeroed(void* data, std::size_t bytes) noexcept;

// Room for count items of a type that plain zero bytes make (as points and indices), every
// byte zero. A large buffer takes up memory only where it is touched.
template <class T>
class THugeBuffer {
public:
  explicit THugeBuffer(std::size_t count) : count_(count), data_(Allocate(count)) {}
  ~THugeBuffer() { FreeZeroed(data_, count_ * sizeof(T)); }
  THugeBuffer(const THugeBuffer&) = delete;
  THugeBuffer& operator=(const THugeBuffer&) = delete;

  std::size_t size() const { return count_; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }

private:
  static T* Allocate(std::size_t count) {
    if (count > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateZeroed(count * sizeof(T)));
  }

  std::size_t count_;
  T* data_;
};

} // namespace qv3d
