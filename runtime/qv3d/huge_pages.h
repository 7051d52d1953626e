// Reserving large arrays on transparent huge pages. Not part of the public interface.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv3d {

// Asks for transparent huge pages for the whole 2 MB pages inside [data, data + bytes), before
// they are touched: faulting fresh memory in page by page costs more than filling it, and
// arrays reached all over miss the address translation caches on small pages.
inline void AdviseHugePages(const void* data, std::size_t bytes) {
  constexpr std::uintptr_t kHugePage = 2 << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const auto first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const auto last = (start + bytes) & ~(kHugePage - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

// Room for count items, on huge pages where they are large enough.
template <class T>
void ReserveOnHugePages(std::vector<T>& items, std::size_t count) {
  items.reserve(count);
  AdviseHugePages(items.data(), items.capacity() * sizeof(T));
}

} // namespace qv3d
