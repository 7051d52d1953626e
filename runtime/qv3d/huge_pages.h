// Large arrays on transparent huge pages: reserving, allocating and faulting them in. Not part
// of the public interface.
#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace qv3d {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kSmallPage = 4096;

// Asks for transparent huge pages for the 2 MB ranges that [data, data + bytes) touches, before
// they are touched. Faulting fresh memory in 4 KB pages costs several times what filling it
// does (most of all under a hypervisor), and arrays reached all over miss the address
// translation caches on small pages. The ranges are rounded outwards because an array on the
// heap rarely starts on a 2 MB boundary: the kernel still gives a huge page to an edge range
// that nothing else has touched yet, and only the hint is shared with the neighbours.
inline void AdviseHugePages(const void* data, std::size_t bytes) {
  if (bytes < kHugePage) return;
  const auto start = reinterpret_cast<std::uintptr_t>(data) & ~(kHugePage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes + kHugePage - 1) &
                   ~(kHugePage - 1);
  ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

// Faults in the pages under [data, data + bytes) for writing, ahead of the writes, in one
// request rather than one fault at a time. A kernel that does not know the request leaves
// the pages to fault when they are written.
inline void PopulatePages(const void* data, std::size_t bytes) {
  const auto start = reinterpret_cast<std::uintptr_t>(data) & ~(kSmallPage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes + kSmallPage - 1) &
                   ~(kSmallPage - 1);
  ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
}

// Room for at least count items, on huge pages where they are large enough. A large capacity
// is rounded so that the allocation, with the allocator's page of bookkeeping, spans whole huge
// pages: the kernel then maps it on a huge-page boundary and none of it falls to small pages.
template <class T>
void ReserveOnHugePages(std::vector<T>& items, std::size_t count) {
  const std::size_t bytes = count * sizeof(T);
  if (bytes >= kHugePage) {
    const std::size_t whole = (bytes + kSmallPage + kHugePage - 1) / kHugePage * kHugePage;
    count = std::max(count, (whole - kSmallPage) / sizeof(T));
  }
  items.reserve(count);
  AdviseHugePages(items.data(), items.capacity() * sizeof(T));
}

// Fresh zeroed memory for bytes, a whole number of huge pages starting on a huge-page
// boundary, advised for huge pages; raises std::bad_alloc when the system has no room.
void* MapHugePages(std::size_t bytes);
void UnmapHugePages(void* data, std::size_t bytes) noexcept;

// Gives the arrays of 2 MB and more their own mappings on huge-page boundaries, so that all of
// them lies on huge pages wherever the heap stands; smaller ones come from the heap as usual.
template <class T>
struct THugePageAllocator {
  using value_type = T;

  THugePageAllocator() = default;
  template <class U>
  THugePageAllocator(const THugePageAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    if (n * sizeof(T) < kHugePage) return std::allocator<T>().allocate(n);
    return static_cast<T*>(MapHugePages(n * sizeof(T)));
  }

  void deallocate(T* data, std::size_t n) noexcept {
    if (n * sizeof(T) < kHugePage)
      std::allocator<T>().deallocate(data, n);
    else
      UnmapHugePages(data, n * sizeof(T));
  }

  template <class U>
  bool operator==(const THugePageAllocator<U>&) const noexcept {
    return true;
  }
};

// The library's own large working arrays.
template <class T>
using THugeVector = std::vector<T, THugePageAllocator<T>>;

// Room for count items of a type that plain zero bytes make (as points and indices), every
// byte zero. A large buffer is a fresh mapping, zero already, and takes up memory only where it
// is touched.
template <class T>
class THugeBuffer {
public:
  explicit THugeBuffer(std::size_t count)
      : count_(count), data_(THugePageAllocator<T>().allocate(count)) {
    if (count * sizeof(T) < kHugePage) std::memset(static_cast<void*>(data_), 0, count * sizeof(T));
  }
  ~THugeBuffer() { THugePageAllocator<T>().deallocate(data_, count_); }
  THugeBuffer(const THugeBuffer&) = delete;
  THugeBuffer& operator=(const THugeBuffer&) = delete;

  std::size_t size() const { return count_; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }

private:
  std::size_t count_;
  T* data_;
};

} // namespace qv3d
