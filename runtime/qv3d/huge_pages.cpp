// Zeroed buffers, large ones on their own huge-page mappings.
#include "huge_pages.h"

#include <cstdlib>

namespace qv3d {

namespace {

// Maps one huge page more than needed and gives back the unaligned ends, which works whether
// or not the kernel aligns large mappings by itself.
void* MapHugePages(std::size_t bytes) {
  const std::size_t length = RoundUp(bytes, kHugePage);
  void* mapped = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const auto aligned = RoundUp(start, kHugePage);
  if (aligned > start) ::munmap(mapped, aligned - start);
  const auto tail = aligned + length;
  if (start + length + kHugePage > tail)
    ::munmap(reinterpret_cast<void*>(tail), start + length + kHugePage - tail);
  ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

} // namespace

void* AllocateZeroed(std::size_t bytes) {
  if (bytes >= kHugePage) return MapHugePages(bytes);
  void* data = std::calloc(1, bytes == 0 ? 1 : bytes);
  if (!data) throw std::bad_alloc();
  return data;
}

void FreeZeroed(void* data, std::size_t bytes) noexcept {
  if (bytes >= kHugePage)
    ::munmap(data, RoundUp(bytes, kHugePage));
  else
    std::free(data);
}

} // namespace qv3d
